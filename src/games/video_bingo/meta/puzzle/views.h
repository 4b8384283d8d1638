// The collection's screens: the root view that fills the asset library, the board of six pieces, the map of
// eleven locations on its pages with the marker and ticket counter, the tooltip and the reward dialog.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/routine.h"
#include "engine/animation/tweens.h"
#include "engine/input/pointer.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/ui/widgets.h"
#include "games/video_bingo/meta/node_map.h"
#include "games/video_bingo/meta/puzzle/puzzle.h"
#include "games/video_bingo/screens/dialog_bases.h"
#include "games/video_bingo/views/references.h"
#include "games/video_bingo/views/view_bases.h"

namespace com::qorgames::videobingo::meta::collection1 {

// Declared ahead because ProgressionMapView holds a reference to the dialog, whose class comes
// near the end.
class PanelPuzzleRewardView;

// The pictures and looks that the collection's views take, listed in the scene.
class AssetContainer final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<AssetContainer>& type);

  // Owned here and matched by index with SpriteNames, so an insertion, removal or reorder in one
  // list must be made in the other. The root mediator passes both to the asset library in one
  // call.
  std::vector<Core::Own<Engine::Sprite>> Sprites;
  // The names of the pictures, in the order of the list.
  std::vector<std::string> SpriteNames;
  // Plain names, handed to the asset library one at a time and independent of the order of the
  // sprites.
  std::vector<std::string> Materials;
};

// Knows nothing of its mediator: it only raises TestSignal, and the mediator does the work.
class MetagameCollection_1View final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<MetagameCollection_1View>& type);
  bool InitView() override;
  // A test control of the authored scene; nothing is paid.
  void OnButton();

  // May be unset; the mediator then skips filling the library and still initialises the views.
  Core::Ref<AssetContainer> _assets;
  // Null until InitView creates it. OnButton tests for that, so an early press does nothing.
  // Running InitView again would replace the signal and drop its listeners.
  Core::Own<injection::Signal<>> TestSignal;
};

// Depends on a fixed order: Init stores the collaborators, OnInit uses them without a null check,
// and Cleanup undoes the subscription.
class MetagameCollection_1Mediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<MetagameCollection_1Mediator>& type);
  void Init(MetagameCollection_1View& view, MetagameCollectionAssets& assets,
            ShowPuzzleRewardPanel& showReward);
  void OnInit() override;
  void Cleanup() override;

 private:
  void OnTest();

  // Borrowed, not owned; stays null until Init, which is why Cleanup tests it.
  MetagameCollection_1View* root = nullptr;
  MetagameCollectionAssets* assets = nullptr;
  Core::Ref<ShowPuzzleRewardPanel> showReward;
  // Kept between presses, so each test amount is twice the one before.
  std::int64_t _state = 1;
};

class PuzzlePieceView final : public VBSceneView, public Engine::ITapHandler {
 public:
  static void Describe(Core::TypeTable<PuzzlePieceView>& type);
  bool InitView() override;
  void Cleanup() override;
  void OnTap(const Engine::Pointer& pointer) override;
  // Both flags must hold. They start false, so a new piece takes no taps until it has been
  // initialised and also made responsive.
  bool AcceptsTap() const override { return initialised && Responsive; }
  void ShowHighlight(bool val);
  void SetImage(const Engine::Sprite& spr);
  void SetGray(bool gray);

  std::int32_t _puzzleId = 0;
  std::int32_t gridX = 0;
  std::int32_t gridY = 0;
  // The switch for this one piece, set from outside; the private flag beside it tells whether the
  // view is ready at all.
  bool Responsive = false;
  Core::Own<injection::Signal<>> Clicked;
  Core::Ref<Engine::Node> Highlight;
  Core::Ref<Engine::Image> PuzzlePieceImage;

 private:
  // Private so that other classes cannot declare the view ready; they can affect taps only through
  // Responsive.
  bool initialised = false;
};

class PuzzlePieceMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<PuzzlePieceMediator>& type);
  // The last argument is a pointer where the others are references, so the signature allows it to
  // be null.
  void Init(PuzzlePieceView& view, MetagameCollectionAssets& assets, RestorePuzzleState& restore,
            PuzzlePanelResponsiveness& panelResponsive, PuzzlePieceHighlight& highlight,
            PuzzlePieceClicked& clicked, CommonGameObjectRefs* commonGameObjectRefs);
  void OnInit() override;
  void Cleanup() override;

 private:
  void OnRestore(PuzzleStateVO state);
  // Stores the value for later clicks; it does not touch the piece's own Responsive flag.
  void OnPanelResponsive(bool value) { _canClickPiece = value; }
  void OnHighlight(std::int32_t id, bool on);
  void OnClicked();

  PuzzlePieceView* piece = nullptr;
  MetagameCollectionAssets* assets = nullptr;
  Core::Ref<RestorePuzzleState> restore;
  Core::Ref<PuzzlePanelResponsiveness> panelResponsive;
  Core::Ref<PuzzlePieceHighlight> highlight;
  Core::Ref<PuzzlePieceClicked> clicked;
  CommonGameObjectRefs* commonGameObjectRefs = nullptr;
  // A gate for the whole panel, on top of the piece's own. It starts open, so clicks are not held
  // back here before the first panel signal.
  bool _canClickPiece = true;
};

// Holds the board's pieces and moves them; the decisions come from PuzzleMediator, which calls
// these methods when signals arrive and subscribes to the view's own signals.
class PuzzleView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<PuzzleView>& type);
  bool InitView() override;
  void Cleanup() override;

  void ShowQuick();
  void ShowAnimate();
  void HideQuick();
  void HideAnimate();
  // Unlike the animated form, this one lets the caller choose whether the pieces are padded.
  void ShowPiecesPositionQuick(const std::vector<std::int32_t>& order, bool pad);
  void ShowPiecesPositionAnimated(const std::vector<std::int32_t>& order);
  void SwapPieces(std::int32_t a, std::int32_t b);
  // Every piece to its home without gaps.
  void AnimateToClosestPosition();
  void ShowCloseButton(bool val);
  void ShowCompleteButton(bool val);
  void SetResponsiveness(std::int32_t id, bool value);
  void SetAllResponsive(bool val);
  void SetPieceGrayed(std::int32_t id, bool gray);
  // Throw for an id that no piece carries.
  PuzzlePieceView& GetPiecebyId(std::int32_t id) const;
  std::int32_t GetPieceIndex(std::int32_t id) const;
  Engine::Vec3 GetPositionPadded(std::int32_t id, bool pad) const;
  void OnCloseClick();
  void SetBackToBingo(bool shown);

  // GetPiecebyId and GetPieceIndex look pieces up by id and throw when none matches, so callers
  // need an id that is on the board.
  std::vector<Core::Ref<PuzzlePieceView>> Pieces;
  Core::Ref<Engine::Label> TxtTitle;
  Core::Ref<Engine::Button> CloseBtn1;
  Core::Ref<Engine::Button> CloseBtn2;
  Core::Ref<Engine::Node> TxtHelp;
  Core::Ref<Engine::Node> _OverlayBG;
  // The board itself, shown and hidden.
  Core::Ref<Engine::Node> panel;
  // Borrowed and null at first, as the view has no Init of its own to receive it.
  MetaGameObjectRefs* metaGameObjectRefs = nullptr;
  // The view's three signals are owned here, while the mediators' injected ones are held by
  // reference. A listener must therefore be removed while the view still exists.
  Core::Own<injection::Signal<>> AnimationComplete;
  Core::Own<injection::Signal<>> Closed;
  Core::Own<injection::Signal<>> SetPuzzleState;
  std::vector<Engine::Vec3> _positions;
  std::vector<std::int32_t> _initOrder;

 private:
  // Takes the order by value because the routine can outlive the call: a reference to the caller's
  // list could dangle after the first wait.
  Core::Routine Deal(std::vector<std::int32_t> order);
};

// Stands between the shared puzzle signals and the board: commands from outside go to the view,
// and the view's own events go back out as signals. It also keeps the current order of the pieces.
class PuzzleMediator final : public VBSceneMediator {
 public:
  static constexpr char ROUTINES[] = "com.qorgames.videobingo.meta.collection1.PuzzleMediator";

  static void Describe(Core::TypeTable<PuzzleMediator>& type);
  void Init(PuzzleView& view, MetagameCollection1Model& model, MetaGameObjectRefs& refs,
            RestorePuzzleState& restore, ShowPuzzlePanel& showPuzzle, PuzzlePieceGrayed& grayed,
            PuzzlePieceResponsive& responsive, SwapPieces& swap, SwapAnimComplete& swapDone,
            PuzzleComplete& complete, PuzzlePanelClosed& closed, PuzzleInit& init);
  void OnInit() override;
  void Cleanup() override;
  // The slot of a piece in the order on the board.
  std::int32_t GetIndex(std::int32_t pcId) const;

 private:
  void OnPuzzleState(PuzzleStateVO state);
  void OnShowPanel(bool show, bool quick);
  // This handler and the next two pass straight through and use board unchecked, so Init must have
  // run before their signals are connected.
  void OnGrayed(std::int32_t id, bool gray) { board->SetPieceGrayed(id, gray); }
  void OnResponsive(std::int32_t id, bool value) { board->SetResponsiveness(id, value); }
  // The board's method shares its name with the injected signal's type; the call here goes to the
  // view, not to the signal.
  void OnSwap(std::int32_t first, std::int32_t second) { board->SwapPieces(first, second); }
  // Carries no data: listeners learn that the swap has finished, not which pieces moved.
  void OnSwapAnimation() { swapDone->Dispatch(); }
  void OnComplete();
  void OnClosed();
  void OnDealt();
  Core::Routine Snap();

  PuzzleView* board = nullptr;
  MetagameCollection1Model* model = nullptr;
  MetaGameObjectRefs* refs = nullptr;
  // Kept as members because OnInit, Cleanup and the handlers are not given the signals again.
  // Cleanup needs the very objects that OnInit subscribed to.
  Core::Ref<RestorePuzzleState> restore;
  Core::Ref<ShowPuzzlePanel> showPuzzle;
  Core::Ref<PuzzlePieceGrayed> grayed;
  Core::Ref<PuzzlePieceResponsive> responsive;
  Core::Ref<SwapPieces> swap;
  Core::Ref<SwapAnimComplete> swapDone;
  Core::Ref<PuzzleComplete> complete;
  Core::Ref<PuzzlePanelClosed> closed;
  Core::Ref<PuzzleInit> init;
  // The index is the slot and the value the piece id, as GetIndex reads it. With 2, 0, 1 piece 2
  // lies in slot 0 and piece 1 in slot 2.
  std::vector<std::int32_t> _order;
};

// One page of the map. Showing or hiding it switches its whole node, so the quick forms need no
// state of their own.
class MapLocationGroupView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<MapLocationGroupView>& type);
  void ShowQuick() { GetNode().SetActive(true); }
  void HideQuick() { GetNode().SetActive(false); }
  void ShowAnimate();
  void UpdateSinglePageMap();

  std::int32_t Extra = 0;
  // Null until set from outside; anything in the view that reads the model depends on that having
  // happened.
  MetagameCollection1Model* metaModel = nullptr;
};

class MapLocationGroupMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<MapLocationGroupMediator>& type);
  void Init(MapLocationGroupView& view, MetagameCollection1Model& model);
  void OnInit() override;

 private:
  MapLocationGroupView* group = nullptr;
  MetagameCollection1Model* model = nullptr;
};

// Holds the pages and the paging state as public fields, which ProgressionMapMediator works with;
// the view itself has no access to the model.
class ProgressionMapView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<ProgressionMapView>& type);
  bool InitView() override;
  void Cleanup() override;
  void ShowQuick();
  void ShowAnimate();
  void HideQuick();
  void HideAnimate();
  void MoveToScreen(std::int32_t screenIndex);
  void EnablePrevBtn(bool enable);
  void EnableNextBtn(bool enable);
  void EnableArrowButtons(bool enable);

  bool IsSinglePageMap = false;
  std::vector<Core::Ref<MapLocationGroupView>> MapScreens;
  Core::Ref<Engine::Button> PrevBtn;
  Core::Ref<Engine::Button> NextBtn;
  // A page named by enum, not an index into MapScreens, so convert with care when passing it to
  // MoveToScreen.
  ENUM_MAP_SCREEN MapScreenOnTLCComplete = ENUM_MAP_SCREEN::FIRST_PAGE;
  bool ShowProgressIndicators = true;
  Core::Ref<Engine::Node> _InProgressMarker;
  Core::Ref<Engine::Node> _ProgressMeterMarker;
  Core::Ref<Engine::Image> _SliderCollectibleCounter;
  Core::Ref<Engine::Label> _TxtCollectibleCounter;
  Core::Ref<PanelPuzzleRewardView> _RewardDialog;
  std::vector<Engine::Vec3> MarkerPositions;
  Core::Own<injection::Signal<>> SignalShown;
  // References to pages, not copies: switching a page on or off through this list affects the same
  // node as through MapScreens.
  std::vector<Core::Ref<MapLocationGroupView>> screensToShow;
  std::int32_t availableScreens = 0;
  // Starts at -1 because 0 is a valid page index; test for it before indexing a list of pages.
  std::int32_t activeScreen = -1;
};

// Joins the model's progress to the map view. Signals and the arrow buttons come in here, and the
// Update methods each bring one part of the view in line, so a change of progress may concern
// several of them.
class ProgressionMapMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<ProgressionMapMediator>& type);
  void Init(ProgressionMapView& view, MetagameCollection1Model& model, MetagameCollectionAssets& assets,
            CollectionsModel& collections, ShowDialogSignal& showDialog, MetaGameBinder& binder,
            ShowProgressionPanel& showProgression, MapUpdate& mapUpdate, ShowPuzzleRewardPanel& showReward);
  void OnInit() override;
  void Cleanup() override;

  // The two flags mirror the view's four methods: show or hide, and quick or animated.
  void OnShowProgressionPanel(bool show, bool quick);
  void OnMapUpdate();
  void UpdateMapScreen();
  void SetAvailableScreens();
  std::int32_t GetScreenNumber() const;
  void UpdateNavigationBtns();
  void UpdateCollectibleCounter();
  void UpdateMarker();
  void ShowMapProgressionElements(bool show);
  // Shares ownership of the data, so the sender may let go of it right after the dispatch, as the
  // root mediator's routine does when it ends.
  void ShowRewardDialog(std::shared_ptr<PuzzleCompletePanelVO> vo);
  void OnClickNext();
  void OnClickPrev();

 private:
  ProgressionMapView* map = nullptr;
  MetagameCollection1Model* model = nullptr;
  MetagameCollectionAssets* assets = nullptr;
  CollectionsModel* collections = nullptr;
  Core::Ref<ShowDialogSignal> showDialog;
  MetaGameBinder* binder = nullptr;
  Core::Ref<ShowProgressionPanel> showProgression;
  Core::Ref<MapUpdate> mapUpdate;
  // The same signal type that the root mediator dispatches after a press of the test button.
  Core::Ref<ShowPuzzleRewardPanel> showReward;
};

// Handles both the press and release pair and the tap, so one touch can reach it through several
// calls. The private fields carry what has happened from one call to the next.
class MapLocationView final : public VBSceneView, public Engine::IPressHandler, public Engine::ITapHandler {
 public:
  // The hold that separates a long press from a tap. Raising it makes the tooltip slower to
  // appear, lowering it turns slow taps into long presses.
  static constexpr float LONGPRESS_DURATION = 0.5f;

  static void Describe(Core::TypeTable<MapLocationView>& type);
  bool InitView() override;
  void Cleanup() override;
  void UpdateObjectState(ENUM_NODE_PROGRESSION_STATUS state);
  void OnPress(const Engine::Pointer& pointer) override;
  void OnRelease(const Engine::Pointer& pointer) override;
  void OnTap(const Engine::Pointer& pointer) override;

  std::int32_t id = 0;
  Core::Ref<Engine::Node> LockedObj;
  Core::Ref<Engine::Node> UnlockeObj;
  Core::Ref<Engine::Node> CompletedObj;
  // Two separate signals, so the mediator can answer a tap and a hold differently without knowing
  // about timing.
  Core::Own<injection::Signal<>> Clicked;
  Core::Own<injection::Signal<>> LongPressed;

 private:
  Core::Routine CheckLongPress();

  bool _isLongPressed = false;
  bool _isClicked = false;
  // Kept as a member because the press that starts the timer and the release that ends the touch
  // are different calls.
  Core::Handle pressTimer;
};

class MapLocationMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<MapLocationMediator>& type);
  void Init(MapLocationView& view, MetagameCollection1Model& model, CollectionsModel& collections,
            MapUpdate& mapUpdate, ProgressionPanelResponsiveness& panelResponsive,
            MapLocationClicked& clicked, ShowTooltip& showTooltip);
  void OnInit() override;
  void Cleanup() override;
  // The tooltip's text for the location as it stands.
  std::string TooltipText() const;

  // The location's own switch, closed at first, beside the panel's, which starts open. Keep them
  // apart: merging them would lose the location's state whenever the panel is blocked and freed.
  bool Responsive = false;
  bool PanelResponsive = true;

 private:
  void OnMapUpdate();
  // Changes only the panel's flag, so the location's own setting survives.
  void OnPanelResponsive(bool value) { PanelResponsive = value; }
  void OnClicked();
  void OnLongPressed();

  MapLocationView* location = nullptr;
  MetagameCollection1Model* model = nullptr;
  CollectionsModel* collections = nullptr;
  Core::Ref<MapUpdate> mapUpdate;
  Core::Ref<ProgressionPanelResponsiveness> panelResponsive;
  Core::Ref<MapLocationClicked> clicked;
  Core::Ref<ShowTooltip> showTooltip;
};

class TooltipView final : public VBSceneView {
 public:
  // Child names of the authored scene; renaming a node there calls for the same change here.
  static constexpr char NAME_BACKGROUND[] = "Background";
  static constexpr char NAME_TEXT[] = "Text";

  static void Describe(Core::TypeTable<TooltipView>& type);
  bool InitView() override;
  void SetText(const std::string& text);
  // The quick forms switch the node at once; the timed display belongs to the mediator.
  void ShowQuick() { GetNode().SetActive(true); }
  void HideQuick() { GetNode().SetActive(false); }
  void ShowAnimate();

  Core::Ref<Engine::Image> _bg;
  Core::Ref<Engine::Label> _text;
};

class TooltipMediator final : public VBSceneMediator {
 public:
  static constexpr float TOOLTIP_DURATION = 2.0f;

  static void Describe(Core::TypeTable<TooltipMediator>& type);
  void Init(TooltipView& view, ShowTooltip& showTooltip);
  void OnInit() override;
  void Cleanup() override;

 private:
  // Takes its own copy of the text, so the sender's string need not live as long as the tooltip is
  // shown.
  void OnShowTooltip(std::string text, glm::vec3 position);

  TooltipView* tooltip = nullptr;
  Core::Ref<ShowTooltip> showTooltip;
  // Held between calls so that a later one, such as Cleanup, can still reach the running
  // animation.
  Core::Handle _anim;
};

class PanelPuzzleRewardView final : public DialogSceneView {
 public:
  static void Describe(Core::TypeTable<PanelPuzzleRewardView>& type);

  Core::Ref<Engine::Image> ImgReward;
  Core::Ref<Engine::Label> TxtReward;
  Core::Ref<Engine::Label> TxtCoins;
  Core::Ref<Engine::Node> coinAnimStartMarker;
  Core::Ref<Engine::Button> BtnClose;
  // Borrowed and null at first, unlike the scene references above it.
  VBAudioController* vbAudioController = nullptr;
};

// Works through the dialog base's hooks: OnInit and Cleanup frame the mediator's life, OnShow and
// OnHide each appearance. State for one showing belongs in the latter pair.
class PanelPuzzleRewardMediator final : public DialogSceneViewMediator {
 public:
  static void Describe(Core::TypeTable<PanelPuzzleRewardMediator>& type);
  // The last two arguments are pointers and may be null by their type, whereas the view and signal
  // must exist.
  void Init(PanelPuzzleRewardView& view, PuzzleRewardPanelClosed& closed, DialogManager* dialogManager,
            CommonGameObjectRefs* commonGameObjectRefs);
  void OnInit() override;
  void Cleanup() override;
  void OnShow() override;
  void OnHide() override;
  // Static because the duration depends on the amount alone; it can be worked out without a panel.
  static float GetCoinsDuration(std::int64_t coins);

 private:
  void OnClose();

  PanelPuzzleRewardView* reward = nullptr;
  Core::Ref<PuzzleRewardPanelClosed> closed;
  DialogManager* dialogManager = nullptr;
  CommonGameObjectRefs* commonGameObjectRefs = nullptr;
};

// Covers AssetContainer and the eight views declared here; the mediators are not registered
// through it.
void RegisterViews(Core::TypeRegistry& registry);

}  // namespace com::qorgames::videobingo::meta::collection1

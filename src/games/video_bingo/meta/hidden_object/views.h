// The hidden-object rooms' screens: the reference cache and the map's status message; the room screen with
// its rooms, the objects in them and the sidebar slots; the hint button and the first-time tutorial; the map
// of levels with its nodes and the decoration dialog.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/routine.h"
#include "engine/animation/skeleton.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/ui/widgets.h"
#include "games/video_bingo/meta/hidden_object/hidden_object.h"
#include "games/video_bingo/meta/node_map.h"
#include "games/video_bingo/screens/dialog_bases.h"
#include "games/video_bingo/views/view_bases.h"

namespace com::qorgames::videobingo {
// Only declared here, because the header passes this model by reference and keeps it as a pointer;
// code that uses its members needs the full definition.
class CollectionsModel;
}

namespace com::qorgames::videobingo::meta::hiddenobject {

// SetText takes the place, the status and the requirement together, while SetStatusText carries
// the status alone. Hiding is a private routine, so callers give text and leave the timing to this
// component.
class StatusMessage final : public Engine::Component {
 public:
  // The key carries the class's own name, so a routine filed under it does not share a group with
  // those of the other screens here.
  static constexpr char COROUTINE_MANAGER_NAME[] = "com.qorgames.videobingo.meta.hiddenobject.statusMessage";
  // A double in seconds, the same type that HideAfterSeconds takes.
  static constexpr double HIDE_AFTER_SECONDS = 3.0;

  static void Describe(Core::TypeTable<StatusMessage>& type);
  void SetText(const std::string& location, const std::string& statusText, const std::string& required);
  void SetStatusText(const std::string& text);

  Core::Ref<Engine::Label> locationName;
  Core::Ref<Engine::Label> status;
  Core::Ref<Engine::Label> collectibleReq;

 private:
  Core::Routine HideAfterSeconds(double seconds);
  // Kept between calls, so that a later message can reach the hiding routine that an earlier one
  // started.
  Core::Handle hide;
};

// Templates and sprites are owned by the public lists, and the private maps hold bare pointers for
// lookup by name. The lists therefore have to outlive any lookup through the maps.
class HiddenObjectReferenceCache final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<HiddenObjectReferenceCache>& type);
  void Init();
  // Reported and thrown for a name that is not there.
  const Engine::Template& GetPrefabByName(const std::string& name) const;
  // The sprite comes back writable although the method is const, so a change made through it
  // reaches the others who use that sprite.
  Engine::Sprite& GetSpriteByName(const std::string& name) const;
  // Null for a name that is not there.
  Engine::Skeleton* GetSkeletalAnimByName(const std::string& name) const;

  // Removing an owned template or sprite from these two lists leaves its map entry pointing at
  // nothing valid, so the maps have to be emptied or rebuilt with them.
  std::vector<Core::Own<Engine::Template>> Prefabs;
  std::vector<Core::Own<Engine::Sprite>> Sprites;
  // Skeletons are referred to and not owned, and they have no map beside the two below, so a
  // lookup by name has just this list to go by.
  std::vector<Core::Ref<Engine::Skeleton>> skeletalAnims;
  Core::Ref<StatusMessage> statusMessage;

 private:
  // Neither map owns what it points at; the pointers borrow from the lists above.
  std::map<std::string, const Engine::Template*> prefabMap;
  std::map<std::string, Engine::Sprite*> spriteMap;
};

// Declared ahead because the room and game views hold references to these types, which are defined
// further down.
class HiddenObjectItemView;
class HiddenObjectSidebarItemView;

// One room scene, made from its template when a level opens.
class HiddenObjectLevelView final : public VBView {
 public:
  static void Describe(Core::TypeTable<HiddenObjectLevelView>& type);
  bool InitView() override;
  // Takes the objects' descriptions and not their views, so each has to be matched to a view in
  // the room, which is what Find is for.
  void HideObjects(const std::vector<MetaObjectInfo>& objects);
  // Offers the objects in order: the first five enter the sidebar, the others wait in the queue, shown but
  // not tappable. An object without a place in the room is skipped.
  void InitLevel(const std::vector<MetaObjectInfo>& objects);
  void ShowNextItemInQueue();
  // The room goes: its scene object is destroyed.
  void ResetLevel();
  void Cleanup() override;

  // Stays 0 until it is set. Sidebar slots receive a room template id beside the object, because
  // an object's description alone does not tell them the room.
  std::int32_t roomTemplateId = 0;
  std::vector<Core::Ref<HiddenObjectItemView>> hiddenObjects;
  // The objects that did not fit into the sidebar. With eight objects that all have a place in the
  // room, five enter the sidebar and three wait here.
  std::vector<Core::Ref<HiddenObjectItemView>> objectMediatorQueue;

 private:
  // Returns a pointer so that an id without a view has an answer; callers must test it, as
  // InitLevel has to when it skips an object without a place.
  HiddenObjectItemView* Find(std::int32_t id) const;
};

// Brings the next queued object into the sidebar when a slot is free again, and takes the room away at a
// reset.
class HiddenObjectLevelMediator final : public VBMediator {
 public:
  static void Describe(Core::TypeTable<HiddenObjectLevelMediator>& type);
  void Init(HiddenObjectLevelView& view, ShowNextItemInQueue& nextItem, ResetHiddenObjectLevel& reset);
  void OnInit() override;
  void Cleanup() override;

 private:
  void OnShowNextItemInQueue();
  void OnResetLevel();

  // Null until Init has run, so the handlers must not be connected before that.
  HiddenObjectLevelView* level = nullptr;
  Core::Ref<ShowNextItemInQueue> showNextItemInQueue;
  Core::Ref<ResetHiddenObjectLevel> resetHiddenObjectLevel;
};

// Holds the fixed parts of the screen and the owned room templates, while the room in play is a
// separate view that the mediator refers to. Replacing a room therefore leaves the sidebar, the
// buttons and the completion animation in place.
class HiddenObjectGameView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<HiddenObjectGameView>& type);
  bool InitView() override;
  void InitChildViews(Engine::Node& root);
  // Gives the object to the first free sidebar slot; with none free nothing happens.
  void InitNextSidebarItem(const MetaObjectInfo& objectInfo, std::int32_t roomTemplateId);
  // The sidebar's keys go to the phone's place for them; the objects' list moves only while the game has
  // its own toolbar.
  void SetPhoneLayout();
  void ResetLevel();
  // What follows the animation is passed in as an action without arguments, so the view need not
  // know the next step. The mediator's OnFanfareAnimationComplete has that shape.
  Core::Routine PlayLevelCompleteAnim(Core::Action<> callback);
  void Cleanup() override;
  // The result can be null when no cache is assigned, so test it before use.
  HiddenObjectReferenceCache* AssetList() const { return _assets.Get(); }

  Core::Ref<Engine::Node> sidebarItemsTransform;
  Core::Ref<Engine::Node> sidebarButtonsTransform;
  Core::Ref<Engine::Node> phoneButtonsAnchorTransform;
  Core::Ref<Engine::Node> roomsParentTransform;
  // Shown on a phone only.
  Core::Ref<Engine::Node> rightSidebarPanel;
  // Owned templates, from which a room is made when its level opens. They must stay alive for as
  // long as another level can be opened.
  std::vector<Core::Own<Engine::Template>> levelTemplateViews;
  std::vector<Core::Ref<HiddenObjectSidebarItemView>> sidebarItemViews;
  Core::Ref<Engine::Button> backgroundButton;
  Core::Ref<Engine::Label> sidebarTitleText;
  Core::Ref<Engine::Button> backToBingoButton;
  Core::Ref<Engine::Skeleton> levelCompleteAnim;
  Core::Ref<HiddenObjectReferenceCache> _assets;
  // This view has no Init, so these two pointers are null until someone else sets them. The
  // mediator receives objects of the same two types in its own Init.
  ConfigModel* configModel = nullptr;
  MetaGameObjectRefs* metaGameObjectRefs = nullptr;
};

// Drives a level from opening to completion and reset. Steps that may have to wait, such as
// opening the room, starting the level and continuing after it, are routines, and the others are
// plain handlers that run to their end at once.
class HiddenObjectGameMediator final : public VBSceneMediator {
 public:
  // One key for this mediator's routines, so that they can be stopped together without touching
  // those of the hint or the sidebar.
  static constexpr char COROUTINE_KEY[] =
      "com.qorgames.videobingo.meta.hiddenobject.HiddenObjectGameMediator";

  static void Describe(Core::TypeTable<HiddenObjectGameMediator>& type);
  void Init(HiddenObjectGameView& view, MetaHiddenObjectModel& model, MetaHiddenObjectAssets& assets,
            ConfigModel& configModel, INodeProgressionModel& nodeProgression, MetaGameObjectRefs& refs,
            OnHiddenObjectClick& objectClick, ShowMissedClickHintSignal& missedClick,
            ShowSidebarItem& sidebarItem, OpenProgressionMiniGame& open, LevelCompleteSignal& levelComplete,
            ResetHiddenObjectLevel& reset, ShowDecorativeOptionsDialog& decorations);
  void OnInit() override;
  void Cleanup() override;
  void OnBackgroundClicked();
  void OnBackToBingoButtonPressed();
  // Null before the first room is open, and a caller should expect the same once the room's scene
  // object has been destroyed.
  HiddenObjectLevelView* CurrentLevel() const { return currentLevelView.Get(); }

 private:
  void OpenMinigame();
  Core::Routine OpenRoom(double delay);
  Core::Routine StartLevel();
  void OnLevelComplete();
  void OnFanfareAnimationComplete();
  Core::Routine Continue();
  void ResetLevel();
  // The description arrives by value, so the handler may keep using it whatever happens to the
  // sender's copy.
  void OnShowSidebarItem(MetaObjectInfo info);
  void OnHiddenObjectClicked(std::int32_t id);

  HiddenObjectGameView* game = nullptr;
  MetaHiddenObjectModel* model = nullptr;
  MetaHiddenObjectAssets* assets = nullptr;
  ConfigModel* configModel = nullptr;
  INodeProgressionModel* nodeProgression = nullptr;
  MetaGameObjectRefs* refs = nullptr;
  Core::Ref<OnHiddenObjectClick> objectClick;
  Core::Ref<ShowMissedClickHintSignal> missedClick;
  Core::Ref<ShowSidebarItem> sidebarItem;
  Core::Ref<OpenProgressionMiniGame> open;
  Core::Ref<LevelCompleteSignal> levelComplete;
  Core::Ref<ResetHiddenObjectLevel> reset;
  Core::Ref<ShowDecorativeOptionsDialog> decorations;
  // A reference without ownership: the room view destroys its own scene object in ResetLevel, and
  // this must not be taken as keeping it alive.
  Core::Ref<HiddenObjectLevelView> currentLevelView;
};

// One tappable object in a room. The view does not call its mediator; it raises its own three
// signals, so other views can ask for a change of state through the view alone.
class HiddenObjectItemView final : public VBSceneView {
 public:
  // The found animation has a second state that undoes it, so a skeleton that has played can be
  // brought back for another level.
  static constexpr char FOUND_STATE[] = "HiddenObjectFound";
  static constexpr char RESET_STATE[] = "HiddenObjectFoundReset";

  static void Describe(Core::TypeTable<HiddenObjectItemView>& type);
  bool InitView() override;
  // Separate from ToggleItem, because a queued object has to be visible and yet not tappable; a
  // single switch could not express that.
  void ToggleItemInteractable(bool on);
  void ToggleItem(bool on);
  void ResetLevel();

  Core::Ref<Engine::Button> button;
  Core::Ref<Engine::Skeleton> foundAnimation;
  std::int32_t id = 0;
  // Empty until an object is assigned. Test it before reading, since an id of 0 by itself does not
  // say whether the view is in use.
  std::optional<MetaObjectInfo> objectInfo;
  // Asks the mediator to offer the object, to put it into the sidebar, or to hide it.
  Core::Own<injection::Signal<MetaObjectInfo>> initItemSignal =
      Core::Make<injection::Signal<MetaObjectInfo>>();
  // Carries no object, unlike initItemSignal, so the receiver has to take the description from
  // objectInfo. It is made together with the view and so exists before a listener is added.
  Core::Own<injection::Signal<>> sidebarSignal = Core::Make<injection::Signal<>>();
  Core::Own<injection::Signal<>> hideSignal = Core::Make<injection::Signal<>>();
};

// Stands between one object's view and the rest of the game: the view's signals come in, and the
// click, sidebar and completion signals link it to the other mediators.
class HiddenObjectItemMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<HiddenObjectItemMediator>& type);
  // The common references come as a pointer where the other arguments are references, so that one
  // may be null.
  void Init(HiddenObjectItemView& view, MetaHiddenObjectModel& model, MetaHiddenObjectAssets& assets,
            OnHiddenObjectClick& objectClick, ShowSidebarItem& sidebarItem,
            LevelCompleteSignal& levelComplete, ResetHiddenObjectLevel& reset,
            CommonGameObjectRefs* commonRefs);
  void OnInit() override;
  void Cleanup() override;
  void OnHiddenObjectClicked();

 private:
  // The three methods match the view's three signals: this one takes the description, and the
  // other two take nothing.
  void InitItem(MetaObjectInfo info);
  void HideItem();
  void InitSidebarItem();
  // Takes the found object off the searched list; the level is complete once the list is empty.
  void CheckIfLastHiddenObject();

  HiddenObjectItemView* item = nullptr;
  MetaHiddenObjectModel* model = nullptr;
  MetaHiddenObjectAssets* assets = nullptr;
  Core::Ref<OnHiddenObjectClick> objectClick;
  Core::Ref<ShowSidebarItem> sidebarItem;
  Core::Ref<LevelCompleteSignal> levelComplete;
  Core::Ref<ResetHiddenObjectLevel> reset;
  CommonGameObjectRefs* commonRefs = nullptr;
};

// One slot of the sidebar, used again for object after object. A new object replaces the name,
// icon and id of the one before it, so nothing from the last one may be left behind.
class HiddenObjectSidebarItemView final : public VBSceneView {
 public:
  static constexpr char CROSS_OUT_STATE[] = "HiddenObjectCrossOut";
  static constexpr char CROSS_OUT_RESET_STATE[] = "HiddenObjectCrossOutReset";

  static void Describe(Core::TypeTable<HiddenObjectSidebarItemView>& type);
  bool InitView() override;
  // Needs the room's template id beside the object, because the icon nodes are kept in separate
  // lists for ships, planes and cars.
  void InitSidebarItem(const MetaObjectInfo& objectInfo, std::int32_t roomTemplateId);
  // Shows the icon in place of the slot's previous one; none shows no icon.
  void SetIcon(const Core::Ref<Engine::Node>& icon);
  void SetName(const std::string& name);
  void ResetLevel();
  void Cleanup() override;

  Core::Ref<Engine::Label> text;
  Core::Ref<Engine::Skeleton> foundAnimation;
  std::vector<Core::Ref<Engine::Node>> shipItems;
  std::vector<Core::Ref<Engine::Node>> planeItems;
  std::vector<Core::Ref<Engine::Node>> carItems;
  // The click signal brings nothing but an id, so this is what a slot has to compare with it to
  // know whether its own object was found.
  std::int32_t id = 0;

 private:
  // Remembered so that SetIcon can take the previous icon away before it shows the next one.
  Core::Ref<Engine::Node> currentIcon;
};

// Links a found object to the queue. The click signal comes in with an id, the removal runs as a
// routine so that it can take time, and nextItem is the signal by which a waiting object is called
// into the sidebar.
class HiddenObjectSidebarItemMediator final : public VBSceneMediator {
 public:
  static constexpr char COROUTINE_KEY[] =
      "com.qorgames.videobingo.meta.hiddenobject.HiddenObjectSidebarItemMediator";

  static void Describe(Core::TypeTable<HiddenObjectSidebarItemMediator>& type);
  void Init(HiddenObjectSidebarItemView& view, OnHiddenObjectClick& objectClick,
            ShowNextItemInQueue& nextItem, ResetHiddenObjectLevel& reset);
  void OnInit() override;
  void Cleanup() override;

 private:
  void OnHiddenObjectClickSignal(std::int32_t id);
  Core::Routine RemoveSidebarItem();

  HiddenObjectSidebarItemView* slot = nullptr;
  Core::Ref<OnHiddenObjectClick> objectClick;
  Core::Ref<ShowNextItemInQueue> nextItem;
  Core::Ref<ResetHiddenObjectLevel> reset;
};

class HiddenObjectHintView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<HiddenObjectHintView>& type);
  bool InitView() override;
  void ShowHintButton(bool on);
  void ToggleHintButtonInteractable(bool on);
  void ToggleHint(bool on);
  void SetHintCooldownLabel(float seconds);
  // Needs to know whether a hint is available as well as whether to show the message, since there
  // are two missed-click nodes to choose between.
  void ToggleMissedClickHint(bool on, bool hintAvailable);
  void Cleanup() override;

  Core::Ref<Engine::Button> hintButton;
  Core::Ref<Engine::Node> hintCooldown;
  Core::Ref<Engine::Label> hintCooldownValueText;
  Core::Ref<Engine::Node> missedClickHint1;
  Core::Ref<Engine::Node> missedClickHint2;
  Core::Ref<Engine::Node> hintOverlay;
  Core::Ref<Engine::Node> hintHighlight;
  bool _isShowingHint = false;
};

// Shows one searched object through the overlay for a while, and puts it back where it was when the hint ends
// or the room is reset, whichever comes first.
class HiddenObjectHintMediator final : public VBSceneMediator {
 public:
  // Two keys make two groups of routines, so that one can be stopped while the other runs on.
  static constexpr char HINT_COROUTINE_NAME[] = "com.qorgames.videobingo.meta.hiddenobject.hintcoroutine";
  static constexpr char COROUTINE_KEY[] = "com.qorgames.videobingo.meta.HiddenObjectHintMediator";

  static void Describe(Core::TypeTable<HiddenObjectHintMediator>& type);
  void Init(HiddenObjectHintView& view, MetaHiddenObjectModel& model, ShowMissedClickHintSignal& missedClick,
            OnHiddenObjectClick& objectClick, OpenProgressionMiniGame& open,
            LevelCompleteSignal& levelComplete, ResetHiddenObjectLevel& reset);
  void OnInit() override;
  void Cleanup() override;
  void OnHintButtonPressed();

 private:
  void OnOpenMinigame();
  void OnShowMissedClickHintSignal();
  // Sets a flag whichever object was clicked and ends nothing by itself; a hint that is running
  // has to look at the flag and then finish.
  void OnHiddenObjectClickSignal(std::int32_t) { interruptHint = true; }
  void OnLevelComplete();
  void ResetLevel();
  void EndHint();
  // The cooldown has a method to begin and another to resume, both given seconds, so a countdown
  // that was cut short can go on from the time left.
  Core::Routine BeginHintCooldown(float seconds);
  Core::Routine ResumeHintCooldown(float seconds);
  Core::Routine ShowHint();
  Core::Routine ShowMissedClickHint();

  HiddenObjectHintView* hint = nullptr;
  MetaHiddenObjectModel* model = nullptr;
  Core::Ref<ShowMissedClickHintSignal> missedClick;
  Core::Ref<OnHiddenObjectClick> objectClick;
  Core::Ref<OpenProgressionMiniGame> open;
  Core::Ref<LevelCompleteSignal> levelComplete;
  Core::Ref<ResetHiddenObjectLevel> reset;
  bool interruptHint = false;
  bool isShowingMissedClickHint = false;
  Core::Handle display;
  // The object being shown and the parent it came from. Both are needed to put it back, because a
  // moved node no longer tells where it hung before.
  Core::Ref<Engine::Node> hinted;
  Core::Ref<Engine::Node> hintedParent;
};

// The first-time tutorial of level 1: the sidebar, the room and the hint button in timed steps, 24 s in all.
class HiddenObjectFTUEView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<HiddenObjectFTUEView>& type);
  bool InitView() override;
  // A routine, as the tutorial's steps are timed. The mediator's method of the same name is a
  // plain one, from which this can be started.
  Core::Routine BeginFTUE();

  std::vector<Core::Ref<Engine::Node>> ftuePanels;
  Core::Ref<Engine::Node> inputBlocker;
  Core::Ref<Engine::Node> backgroundOverlay;
  Core::Ref<Engine::Node> sidebarOverlay;
  Core::Ref<Engine::Node> sidebarButtonOverlay;
  Core::Ref<Engine::Node> ftueSidebarItem;
  Core::Ref<Engine::Node> ftueGameItem;
  Core::Ref<Engine::Node> ftueHintItem;

 private:
  // The index is unsigned and counts from 0, so it has to be below the size of ftuePanels.
  void ShowPanel(std::size_t index, bool shown);
};

class HiddenObjectFTUEMediator final : public VBSceneMediator {
 public:
  static constexpr char COROUTINE_KEY[] =
      "com.qorgames.videobingo.meta.hiddenobject.HiddenObjectFTUEMediator";

  static void Describe(Core::TypeTable<HiddenObjectFTUEMediator>& type);
  void Init(HiddenObjectFTUEView& view, MetaHiddenObjectModel& model, INodeProgressionModel& progression,
            OpenProgressionMiniGame& open);
  void OnInit() override;
  void Cleanup() override;

 private:
  void BeginFTUE();

  HiddenObjectFTUEView* ftue = nullptr;
  MetaHiddenObjectModel* model = nullptr;
  INodeProgressionModel* progression = nullptr;
  Core::Ref<OpenProgressionMiniGame> open;
};

// One level on the map, with a node for each of its two decorations. SetOption and
// PlayCompletionFx take the option's number, and the private routines take the same number with a
// delay, so that the picture can change in step with the effect.
class MetaProgressionNodeView final : public NodeSceneView {
 public:
  static void Describe(Core::TypeTable<MetaProgressionNodeView>& type);
  bool InitView() override;
  void UpdateStatus(ENUM_NODE_PROGRESSION_STATUS status) override;
  void SetOption(std::int32_t option);
  void PlayCompletionFx(std::int32_t option);
  void Cleanup() override;

  Core::Ref<Engine::Node> option1;
  Core::Ref<Engine::Node> option2;
  bool _AddOnOption = true;
  Core::Ref<Engine::Node> _LockIcon;
  Core::Ref<Engine::Node> _CurProgressIcon;
  Core::Ref<Engine::Node> inProgressFxRef;
  Core::Ref<Engine::Node> completionFxRef;
  // The view has no Init, so both pointers are null until they are set from outside. Its mediator
  // is given objects of the same types.
  INodeProgressionModel* progressionModel = nullptr;
  MetaHiddenObjectAssets* assetManager = nullptr;

 private:
  void ShowInProgressFx();
  Core::Routine ChangeState(std::int32_t option, double seconds);
  Core::Routine ApplyOption(std::int32_t option, double seconds);
};

class MetaProgressionNodeMediator final : public NodeSceneViewMediator {
 public:
  static void Describe(Core::TypeTable<MetaProgressionNodeMediator>& type);
  void Init(MetaProgressionNodeView& view, INodeProgressionModel& progression, MetaHiddenObjectAssets& assets,
            CommonGameObjectRefs* commonRefs);
  void OnInit() override;

 private:
  MetaProgressionNodeView* node = nullptr;
  INodeProgressionModel* progression = nullptr;
  MetaHiddenObjectAssets* assets = nullptr;
};

// Declared ahead because the map view refers to the dialog, which is defined at the end of the
// header.
class DecorativeOptionsDialog;

class MetaProgressionMapView final : public ProgressionMapSceneView {
 public:
  static void Describe(Core::TypeTable<MetaProgressionMapView>& type);
  void ShowDecorativeOptionsDialog();
  void Cleanup() override;

  Core::Ref<DecorativeOptionsDialog> decorativeOptionsDialog;
  Core::Ref<HiddenObjectReferenceCache> referenceCache;
  // Null until it is set from outside; ShowDecorativeOptionsDialog must not count on it before
  // then.
  ShowDialogSignal* showDialogSignal = nullptr;
};

// Adds the decoration steps to the general map mediator: a choice goes out through onSelectOption,
// the reply comes back as options, and decoratedLevel ties the two together across the wait.
class MetaProgressionMapMediator final : public ProgressionMapSceneViewMediator {
 public:
  static void Describe(Core::TypeTable<MetaProgressionMapMediator>& type);
  void Init(MetaProgressionMapView& view, INodeProgressionModel& progression, OnUpdateProgressionData& update,
            OpenProgressionMiniGame& open, EnableUIInteraction& enable, MetaGameBinder& binder,
            OnSelectDecorativeOption& onSelectOption, ProcessMetaSpinResult& processResult,
            MetaHiddenObjectModel& model, ShowDialogSignal& showDialog,
            ShowDecorativeOptionsDialog& showDecorations, CollectionsModel& collections,
            MetaGameObjectRefs& refs);
  void OnInit() override;
  void Cleanup() override;
  void OnClickNode(NodeSceneView& node) override;

 private:
  void ProcessSpinResult();
  // The options arrive by value, so the handler has its own copy for as long as it works with
  // them.
  void OnLevelOptionReceived(OptionsVO options);
  // What the completion of the level decorated last paid rises over its node.
  void FloatPayout(std::int32_t level, std::int64_t payout);
  void ShowDecorativeOptions();
  // The node's status message, moved beside the node.
  void ShowStatusMessage(NodeSceneView& node);
  void SetNodeTooltip(NodeSceneView& node);

  MetaProgressionMapView* mapView = nullptr;
  Core::Ref<OnSelectDecorativeOption> onSelectOption;
  Core::Ref<ProcessMetaSpinResult> processResult;
  MetaHiddenObjectModel* hiddenObjectModel = nullptr;
  ShowDialogSignal* showDialog = nullptr;
  Core::Ref<ShowDecorativeOptionsDialog> showDecorations;
  CollectionsModel* collections = nullptr;
  MetaGameObjectRefs* refs = nullptr;
  // The level whose decoration was chosen and whose completion has not yet replied, or 0.
  std::int32_t decoratedLevel = 0;
};

// Each option has one button and a list of nodes, which lets the same dialog hold different
// pictures for the same two choices.
class DecorativeOptionsDialog final : public DialogSceneView {
 public:
  static void Describe(Core::TypeTable<DecorativeOptionsDialog>& type);
  void Cleanup() override;

  Core::Ref<Engine::Button> option1;
  Core::Ref<Engine::Button> option2;
  std::vector<Core::Ref<Engine::Node>> options1;
  std::vector<Core::Ref<Engine::Node>> options2;
};

// Turns the two buttons into one numbered choice, which leaves through optionsSignal.
class DecorativeOptionsDialogMediator final : public DialogSceneViewMediator {
 public:
  static void Describe(Core::TypeTable<DecorativeOptionsDialogMediator>& type);
  void Init(DecorativeOptionsDialog& view, OnSelectDecorativeOption& optionsSignal,
            MetaHiddenObjectModel& model, CommonGameObjectRefs* commonRefs, DialogManager* dialogManager);
  void OnInit() override;
  void Cleanup() override;
  void OnShow() override;
  // A button's click passes no argument, so each button needs its own method to supply the number.
  // The numbers start at 1, like the names option1 and option2.
  void OnSelectOption1() { Select(1); }
  void OnSelectOption2() { Select(2); }

 private:
  void Select(std::int32_t option);
  void ResetAll();

  DecorativeOptionsDialog* dialog = nullptr;
  Core::Ref<OnSelectDecorativeOption> optionsSignal;
  MetaHiddenObjectModel* model = nullptr;
  // These two come into Init as pointers and may be null, unlike the view, the signal and the
  // model, which come as references.
  CommonGameObjectRefs* commonRefs = nullptr;
  DialogManager* dialogManager = nullptr;
};

}  // namespace com::qorgames::videobingo::meta::hiddenobject

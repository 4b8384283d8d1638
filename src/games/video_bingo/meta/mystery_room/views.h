// The mystery room's screens: the art and script lookups; the dialog box that plays the scripts, the two
// first-time screens (the detective's name and the telegram) and the hint button; the game screen that makes
// a room for each level, the room with its item places, and each item; and the item list, the level panel and
// the level's reward panel.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/routine.h"
#include "engine/animation/skeleton.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/ui/input_field.h"
#include "engine/ui/widgets.h"
#include "games/video_bingo/meta/mystery_room/mystery_room.h"
#include "games/video_bingo/screens/dialog_bases.h"
#include "games/video_bingo/views/view_bases.h"

namespace com::qorgames::videobingo {
class VBAudioController;
}

namespace com::qorgames::videobingo::meta::mystery {

// Art and scripts

struct CharacterMap {
  static void Describe(Core::TypeTable<CharacterMap>& type);
  // Must be unique in the list: MetaMysteryAssetReferences::Init throws std::invalid_argument for
  // an id that the art gives twice.
  std::int32_t CharId = 0;
  std::string CharName;
  // The entry owns its sprite, while the lookup maps of MetaMysteryAssetReferences keep plain
  // pointers to sprites. Replacing or clearing this after Init would leave such a pointer
  // dangling.
  Core::Own<Engine::Sprite> CharSprite;
};

// One item's picture inside a room. The key needs to be distinct only within its own RoomMap,
// because the lookup goes by room first and then by item.
struct SpriteKeyMapping {
  static void Describe(Core::TypeTable<SpriteKeyMapping>& type);
  std::int32_t Key = 0;
  Core::Own<Engine::Sprite> Sprite;
};

struct RoomMap {
  static void Describe(Core::TypeTable<RoomMap>& type);
  std::int32_t RoomId = 0;
  std::string RoomName;
  Core::Own<Engine::Sprite> RoomBGSprite;
  std::vector<SpriteKeyMapping> RoomSprites;
};

// A first-time picture by id. A dialog line names one through its own FtueId, and GetFTUESprite
// turns an id into the sprite or throws.
struct FTUEMap {
  static void Describe(Core::TypeTable<FTUEMap>& type);
  std::int32_t FTUEId = 0;
  Core::Own<Engine::Sprite> FTUESprite;
};

// The art as it is authored: flat lists that own their sprites. Searching by id goes through the
// maps that MetaMysteryAssetReferences builds in Init, so an entry added to these lists later is
// not found by itself.
struct MetaMysterySpriteMapping {
  static void Describe(Core::TypeTable<MetaMysterySpriteMapping>& type);
  std::vector<CharacterMap> CharacterMap;
  std::vector<RoomMap> RoomItemsMap;
  std::vector<FTUEMap> FTUESpriteMap;
};

// One line of a script; speaker 0 is the detective.
struct MetaGameDialogInfo {
  static void Describe(Core::TypeTable<MetaGameDialogInfo>& type);
  std::int32_t CharacterId = 0;
  std::string Dialog;
  std::int32_t FtueId = 0;
  bool canShowEnlargeItem = false;
  bool canShowZoomItem = false;
  bool canShowSkip = false;
  bool canShowCollectible = false;
};

// Two separate scripts for one level, which is why LoadMetaGameDialogDataByLevelID needs a dialog
// type besides the level id.
struct MetaGameIntroOutroData {
  static void Describe(Core::TypeTable<MetaGameIntroOutroData>& type);
  std::int32_t levelId = 0;
  std::vector<MetaGameDialogInfo> introDialogInfo;
  std::vector<MetaGameDialogInfo> outroDialogInfo;
};

struct MetaGameFTUEData {
  static void Describe(Core::TypeTable<MetaGameFTUEData>& type);
  std::int32_t levelId = 0;
  std::vector<MetaGameDialogInfo> ftueData;
};

// The script of one item. Its lines are nested under the item and the item under a room in
// MetaGameRoomData, so finding them takes both ids, as LoadRoomDataByRoomIDLevelID does.
struct RoomItemInfo {
  static void Describe(Core::TypeTable<RoomItemInfo>& type);
  bool canShowEnlargeItem = false;
  std::int32_t ItemId = 0;
  std::vector<MetaGameDialogInfo> roomDialogInfo;
};

struct MetaGameRoomData {
  static void Describe(Core::TypeTable<MetaGameRoomData>& type);
  std::int32_t roomId = 0;
  std::vector<RoomItemInfo> roomData;
};

// Root of the authored scripts, split by what finds them: a level id for the intro, outro and
// first-time lines, and a room id with an item id for the lines of an item.
struct MetaGameMysteryDialogConfigScriptableObject {
  static void Describe(Core::TypeTable<MetaGameMysteryDialogConfigScriptableObject>& type);
  std::vector<MetaGameIntroOutroData> MetaScreenIntroOutroData;
  std::vector<MetaGameFTUEData> MetaGameFTUEData;
  std::vector<MetaGameRoomData> MetaGameRoomData;
};

// The item script in hand. The lines are held by value, so they stay as they are when the authored
// lists or metaGameDialogData change.
struct RoomData {
  std::int32_t roomId = 0;
  std::int32_t itemId = 0;
  std::vector<MetaGameDialogInfo> dialogData;
};

// Keeps art and scripts twice over: the public members own the authored data, and the private maps
// index the art by id or name. Init must run before the lookups can find anything. The scripts
// work differently: a Load call chooses one, and the getters then read what was chosen, so the
// component holds state that its callers share.
class MetaMysteryAssetReferences final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<MetaMysteryAssetReferences>& type);
  // Throws std::invalid_argument for an id or a name that the art gives twice.
  void Init();
  // Each lookup that finds nothing reports the miss and throws it.
  const Engine::Template& GetPrefabByName(const std::string& prefabName) const;
  // Returns a copy of the name, unlike the sprite lookups beside it, which hand out references to
  // sprites that this component keeps.
  std::string GetCharacterNameById(std::int32_t charId) const;
  Engine::Sprite& GetCharacterSpriteById(std::int32_t charId) const;
  Engine::Sprite& GetRoomBGSprite(std::int32_t roomId) const;
  Engine::Sprite& GetFTUESprite(std::int32_t ftueId) const;
  Engine::Sprite& GetRoomObjectById(std::int32_t roomId, std::int32_t objectId) const;
  // Returns nothing: the chosen script is left in the component for the getters below, so a caller
  // loads first and reads afterwards. A second load by another caller replaces what the first one
  // would go on reading.
  void LoadMetaGameDialogDataByLevelID(std::int32_t levelId, MetaGameDialogType dialogType);
  void LoadRoomDataByRoomIDLevelID(std::int32_t roomId, std::int32_t itemId);
  const MetaGameDialogInfo& GetMetaGameDialogDataByIndex(std::int32_t count) const;
  // A reference to the member and not a copy. Elements and iterators taken from it become invalid
  // once the vector is filled again, so copy a line that has to outlive the next load.
  const std::vector<MetaGameDialogInfo>& GetMetaGameDialogDataList() const { return metaGameDialogData; }
  // This and the item id are 0 until roomData has been filled, so 0 by itself does not show that a
  // room's script was loaded.
  std::int32_t GetRoomId() const { return roomData.roomId; }
  std::int32_t GetItemId() const { return roomData.itemId; }

  Core::Own<Engine::Sprite> CollectibleSprite;
  Core::Own<Engine::Template> RoomPrefab;
  std::vector<Core::Own<Engine::Template>> Prefabs;
  MetaMysterySpriteMapping SpriteMapping;
  MetaGameMysteryDialogConfigScriptableObject dialogConfigScriptableObject;
  std::vector<MetaGameDialogInfo> metaGameDialogData;
  RoomData roomData;
  bool canShowEnlargeItem = false;

 protected:
  void OnDestroy() override;

 private:
  // Plain pointers into the owned art above. The maps own nothing, so they have to be emptied or
  // rebuilt whenever that art is released or replaced.
  std::map<std::string, const Engine::Template*> prefabs;
  std::map<std::int32_t, Engine::Sprite*> characters;
  std::map<std::int32_t, Engine::Sprite*> rooms;
  std::map<std::int32_t, Engine::Sprite*> ftue;
  // Room id first, then item id. Item 3 of room 1 and item 3 of room 2 are therefore separate
  // entries, and neither counts as a duplicate of the other.
  std::map<std::int32_t, std::map<std::int32_t, Engine::Sprite*>> items;
};

// Dialogs, first-time screens and hints

class MetaGameMysteryDialogView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<MetaGameMysteryDialogView>& type);
  bool InitView() override;
  void ShowDialog();
  void HideDialog();
  void ReseteDialogInfo();
  // The pictures are pointers, so a line can come without one of them. Portrait, large and
  // collectible have the same type and stand side by side, so swapping two of them still compiles
  // and shows the wrong picture; the zoomed one comes last, after the skip flag.
  void SetDialogInfo(const std::string& detectiveName, std::int32_t speakerId, const std::string& speakerName,
                     std::string line, Engine::Sprite* portrait, Engine::Sprite* large,
                     Engine::Sprite* collectible, bool canSkip, Engine::Sprite* zoomed);
  void ToggleDetectivePanel(bool toggle);
  void ToggleSuspectPanel(bool toggle);
  void Cleanup() override;

  bool ShowDialogOnTimerBasic = false;
  Core::Ref<Engine::Node> detectivePanel;
  Core::Ref<Engine::Node> suspectPanel;
  Core::Ref<Engine::Label> detectiveName;
  Core::Ref<Engine::Label> detectiveDialog;
  Core::Ref<Engine::Image> detectiveImageHolder;
  Core::Ref<Engine::Label> suspectName;
  Core::Ref<Engine::Label> suspectDialog;
  Core::Ref<Engine::Image> suspectImageHolder;
  Core::Ref<Engine::Node> itemImageHolder;
  Core::Ref<Engine::Image> itemSpriteHolder;
  Core::Ref<Engine::Image> collectibleSpriteHolder;
  Core::Ref<Engine::Node> ftueImageHolder;
  Core::Ref<Engine::Image> ftueSpriteHolder;
  Core::Ref<Engine::Button> DetectiveSkip;
  Core::Ref<Engine::Button> SuspectSkip;
  Core::Ref<Engine::Button> TaptoContinue;
};

// Plays a script line by line. Either of two signals starts one, ShowMetaDialog or
// ShowItemSelectionFeedBack; NextLine steps through it by tap or by timer; Skip and Finish lead to
// its end, which is announced through MetaGameMysteryDialogCompleted with the type of the script.
// Other mediators wait for that signal, so a script that ended without it would leave them
// waiting.
class MetaGameMysteryDialogMediator final : public VBSceneMediator {
 public:
  // Names this class's group of coroutines for CoroutineManager. Each mediator uses its own class
  // name, because removing a group by a key that two classes shared would also stop the routines
  // of the other.
  static constexpr char COROUTINE_KEY[] =
      "com.qorgames.videobingo.meta.mystery.MetaGameMysteryDialogMediator";
  static constexpr double DialogWaitTime = 1;
  static constexpr double DialogCompleteDispatchWaitTime = 0.5;

  static void Describe(Core::TypeTable<MetaGameMysteryDialogMediator>& type);
  // Called by the injector, so the parameter list is the list of dependencies. References are
  // required, while commonRefs is a pointer and may be null, so it has to be tested before use.
  void Init(MetaGameMysteryDialogView& view, MetaMysteryModel& model, MetaMysteryAssets& assets,
            ShowMetaDialog& showMetaDialog, ShowItemSelectionFeedBack& showFeedBack,
            MetaGameMysteryDialogCompleted& completed, CommonGameObjectRefs* commonRefs);
  void OnInit() override;
  void Cleanup() override;
  void NextLine();
  void Skip();

 private:
  void OnShowMetaDialog(MetaGameDialogVO vo);
  void OnShowFeedBack(MetaGameItemSelectionFeedBackVO vo);
  void Finish();
  Core::Routine NextLineLater();
  Core::Routine DispatchCompleted(MetaGameDialogType type);
  void PlaySound(const std::string& name);

  MetaGameMysteryDialogView* dialog = nullptr;
  MetaMysteryModel* model = nullptr;
  MetaMysteryAssets* assets = nullptr;
  Core::Ref<ShowMetaDialog> showMetaDialog;
  Core::Ref<ShowItemSelectionFeedBack> showFeedBack;
  Core::Ref<MetaGameMysteryDialogCompleted> completed;
  CommonGameObjectRefs* commonRefs = nullptr;
  // Empty while no script has been started. An optional keeps that case apart from the enum's own
  // zero value, which is a real type of script.
  std::optional<MetaGameDialogType> dialogType;
  // The position in the current script, in the form that GetMetaGameDialogDataByIndex takes. It
  // has to go back to 0 for each new script, or the next one would start partway through.
  std::int32_t count = 0;
  // The next line of a timed script; a finished script stops it, so that it cannot finish that script again
  // or skip a line of the one after.
  Core::Handle lineTimer;
};

CORE_ENUM(MetaFtueScreen, CharacterSelction = 0, Telegram = 1);

// One class serves both first-time screens, and metaFtueScreen tells them apart. The input field
// and the name label matter to the name screen, so code that touches them should check which
// screen is up.
class MetaGameMysteryFTUEDialogView final : public DialogSceneView {
 public:
  static void Describe(Core::TypeTable<MetaGameMysteryFTUEDialogView>& type);
  void OnLoad() override;
  void OnHide() override;
  void RemovePopup();

  Core::Ref<Engine::Button> ButtonClose;
  Core::Ref<Engine::InputField> characterInputField;
  Core::Ref<Engine::Label> CharacterName;
  MetaFtueScreen metaFtueScreen = MetaFtueScreen::CharacterSelction;
  DialogManager* dialogManager = nullptr;
  // Made together with the view, so the mediator can add its listener without a null test. The
  // view owns the signal, and it dies with the view.
  Core::Own<injection::Signal<>> CharacterNameSignal = Core::Make<injection::Signal<>>();
};

class MetaGameMysteryFTUEDialogMediator final : public DialogSceneViewMediator {
 public:
  static void Describe(Core::TypeTable<MetaGameMysteryFTUEDialogMediator>& type);
  void Init(MetaGameMysteryFTUEDialogView& view, MetaMysteryModel& model, OnMetaFTUEPopupClosed& closed,
            DialogManager* dialogManager);
  void OnInit() override;
  void Cleanup() override;
  void OnClose();
  void OnUnload() override;

 private:
  void OnCharacterName();

  MetaGameMysteryFTUEDialogView* ftue = nullptr;
  MetaMysteryModel* model = nullptr;
  Core::Ref<OnMetaFTUEPopupClosed> closed;
  DialogManager* dialogManager = nullptr;
};

// The hint button and two pop-ups, each of which may be missing from the layout: the show and hide
// calls pass through SetShown, which skips an unset reference. ShowDialog and HideDialog switch
// the view's own node instead of one part.
class MetaGameMysteryHintView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<MetaGameMysteryHintView>& type);
  void ShowHintButton() { SetShown(hintButton, true); }
  void HideHintButton() { SetShown(hintButton, false); }
  // Usable for false, unusable for true.
  void ToggleHintButton(bool toggle);
  void ShowCollectiblePopUp() { SetShown(collectCollectiblePopUp, true); }
  void HideCollectiblePopUp() { SetShown(collectCollectiblePopUp, false); }
  // There is no counterpart that hides this dialog again, unlike the button and the collectible
  // pop-up.
  void ShowTlcCompleteDialog() { SetShown(tlcCompleteDialog, true); }
  void ShowDialog() { GetNode().SetActive(true); }
  void HideDialog() { GetNode().SetActive(false); }

  Core::Ref<Engine::Button> hintButton;
  Core::Ref<Engine::Node> collectCollectiblePopUp;
  Core::Ref<Engine::Node> tlcCompleteDialog;

 private:
  // Two overloads because a button is a component, whose node has to be switched, while a plain
  // node is switched directly. Both do nothing for an unset reference.
  static void SetShown(const Core::Ref<Engine::Button>& part, bool shown) {
    if (part) part->GetNode().SetActive(shown);
  }
  static void SetShown(const Core::Ref<Engine::Node>& part, bool shown) {
    if (part) part->SetActive(shown);
  }
};

// Decides when the hint button can be used by following the rest of the room: clicks on items,
// scripts starting and ending, changes to the level's numbers and its completion. A new signal
// that blocks or frees the hint needs a listener in OnInit and its removal in Cleanup.
class MetaGameMysteryHintMediator final : public VBSceneMediator {
 public:
  static constexpr char COROUTINE_KEY[] = "com.qorgames.videobingo.meta.mystery.MetaGameMysteryHintMediator";

  static void Describe(Core::TypeTable<MetaGameMysteryHintMediator>& type);
  void Init(MetaGameMysteryHintView& view, MetaMysteryModel& model, CollectionsModel& collections,
            PlayerModel& playerModel, OnMysteryObjectClick& objectClick,
            MetaGameMysteryDialogCompleted& dialogCompleted, UpdateLevelInfoSignal& levelInfo,
            ShowMetaDialog& showMetaDialog, MysteryLevelCompletionSignal& levelCompletion,
            OnTLCCompleteSignal& tlcComplete, ShowHintGlow& showHintGlow,
            UpdateCollectibleInfoSignal& collectibleInfo, MetaGameObjectRefs& refs);
  void OnInit() override;
  void Cleanup() override;
  void OnHintClicked();

 private:
  Core::Routine Hint();
  void OnObjectClick(std::int32_t id);
  void OnDialogCompleted(MetaGameDialogType type);
  void OnLevelInfo();
  void OnShowMetaDialog(MetaGameDialogVO vo);
  void OnLevelCompletion(bool isNodeComplete);
  void OnTLCComplete();
  std::int32_t SessionThreshold() const;

  MetaGameMysteryHintView* hint = nullptr;
  MetaMysteryModel* model = nullptr;
  CollectionsModel* collections = nullptr;
  PlayerModel* playerModel = nullptr;
  Core::Ref<OnMysteryObjectClick> objectClick;
  Core::Ref<MetaGameMysteryDialogCompleted> dialogCompleted;
  Core::Ref<UpdateLevelInfoSignal> levelInfo;
  Core::Ref<ShowMetaDialog> showMetaDialog;
  Core::Ref<MysteryLevelCompletionSignal> levelCompletion;
  Core::Ref<OnTLCCompleteSignal> tlcComplete;
  Core::Ref<ShowHintGlow> showHintGlow;
  Core::Ref<UpdateCollectibleInfoSignal> collectibleInfo;
  MetaGameObjectRefs* refs = nullptr;
  // Empty until a hint has been given, so code that reads it has to allow for a level without one.
  std::optional<HintInfo> lastHint;
};

// Screen, room and items

class MysteryLevelRewardView;

class MysteryGameView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<MysteryGameView>& type);
  bool InitView() override;
  // A plain pointer that the view does not give away; it is null when the layout has no asset
  // references set, so callers test it first.
  MetaMysteryAssetReferences* AssetList() const { return assetReferences.Get(); }
  void Cleanup() override;

  Core::Ref<Engine::Node> RoomObjectMarker;
  Core::Ref<Engine::Node> RoomLoadingObject;
  Core::Ref<Engine::Node> roomObject;
  // The reward view is defined near the end of this header. The forward declaration above is
  // enough for a Ref member, but code that calls its methods needs the full definition.
  Core::Ref<MysteryLevelRewardView> RewardDialog;
  Core::Ref<MetaMysteryAssetReferences> assetReferences;
};

// Turns signals into changes of the whole screen: loading a room, processing a result and showing
// the reward. LoadRoom is a coroutine that takes a delay, while MakeRoom is a plain call, so the
// part that builds the room runs without a pause in the middle.
class MysteryGameMediator final : public VBSceneMediator {
 public:
  static constexpr char COROUTINE_KEY[] = "com.qorgames.videobingo.meta.mystery.MysteryGameMediator";

  static void Describe(Core::TypeTable<MysteryGameMediator>& type);
  void Init(MysteryGameView& view, MetaMysteryModel& model, MetaMysteryAssets& assets,
            ProcessMysterySpinResult& process, ShowMysteryLevelRewardPanel& showReward,
            LoadMysteryRoomSignal& loadRoom, OnTLCCompleteSignal& tlcComplete, ShowDialogSignal& showDialog,
            MetaGameObjectRefs& refs);
  void OnInit() override;
  void Cleanup() override;

 private:
  void OnProcess();
  void OnShowReward(std::shared_ptr<MetaMysteryRewardVO> vo);
  Core::Routine LoadRoom(double delay);
  void MakeRoom();

  MysteryGameView* game = nullptr;
  MetaMysteryModel* model = nullptr;
  MetaMysteryAssets* assets = nullptr;
  Core::Ref<ProcessMysterySpinResult> process;
  Core::Ref<ShowMysteryLevelRewardPanel> showReward;
  Core::Ref<LoadMysteryRoomSignal> loadRoom;
  Core::Ref<OnTLCCompleteSignal> tlcComplete;
  Core::Ref<ShowDialogSignal> showDialog;
  MetaGameObjectRefs* refs = nullptr;
  // Starts at -1, so that a comparison with a first level id of 0 or more finds a difference.
  std::int32_t currentLevelID = -1;
};

class MysteryRoomObjectView;

class MysteryRoomView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<MysteryRoomView>& type);
  bool InitView() override;
  void InitItemViews();
  // Takes a reference, which fits GetRoomBGSprite: a missing background throws during that lookup
  // and cannot arrive here as null.
  void SetBGSprite(Engine::Sprite& bgSprite);
  void ShowFade();
  void HideFade();
  void UnloadRoom();
  // The view of an item; null, and reported, for an id that the room's layout has no place for.
  MysteryRoomObjectView* ItemView(std::int32_t itemId) const;

  Core::Ref<Engine::Image> ImageBackground;
  std::vector<Core::Ref<Engine::Node>> RoomObjects;
  std::int32_t RoomId = 0;
  std::vector<Core::Ref<MysteryRoomObjectView>> ItemViews;
  Core::Ref<Engine::Node> fade;
};

// Drives the room as a whole, while each item has its own mediator below. It holds the model, the
// completion signal and the object references that CompleteLevel takes as arguments.
class MysteryRoomMediator final : public VBSceneMediator {
 public:
  static constexpr char COROUTINE_KEY[] = "com.qorgames.videobingo.meta.mystery.MysteryRoomMediator";

  static void Describe(Core::TypeTable<MysteryRoomMediator>& type);
  void Init(MysteryRoomView& view, MetaMysteryModel& model, MetaMysteryAssets& assets,
            StartMysteryLevelSignal& start, UpdateMysteryRoomSignal& update, UpdateLevelInfoSignal& levelInfo,
            MysteryLevelCompletionSignal& levelCompletion, MetaGameObjectRefs& refs);
  void OnInit() override;
  void Cleanup() override;

 private:
  void OnStartLevel();
  void OnUpdateRoom();

  MysteryRoomView* room = nullptr;
  MetaMysteryModel* model = nullptr;
  MetaMysteryAssets* assets = nullptr;
  Core::Ref<StartMysteryLevelSignal> start;
  Core::Ref<UpdateMysteryRoomSignal> update;
  Core::Ref<UpdateLevelInfoSignal> levelInfo;
  Core::Ref<MysteryLevelCompletionSignal> levelCompletion;
  MetaGameObjectRefs* refs = nullptr;
};

// Raises the level's completion once, hiding the way back to bingo and the help button first.
void CompleteLevel(MetaMysteryModel& model, MysteryLevelCompletionSignal& completion,
                   MetaGameObjectRefs* refs);

class MysteryRoomObjectView final : public VBSceneView {
 public:
  // The skeleton's state names for an item that has been found and for its way back to the start.
  // They have to match the names in the animation data exactly.
  static constexpr char FOUND_STATE[] = "HiddenObjectFound";
  static constexpr char RESET_STATE[] = "HiddenObjectFoundReset";

  static void Describe(Core::TypeTable<MysteryRoomObjectView>& type);
  bool InitView() override;
  void InitItem(const MysteryItemInfo& info);
  void SetItemSprite(Engine::Sprite& img);
  void UpdateStatus(ENUM_NODE_PROGRESSION_STATUS status);
  void OnItemClicked();
  void ShowAwardText(const Engine::Template& prefabObj, const std::string& text);
  void EnableItem(bool isEnabled);
  void ResetItem();
  void ShowItem(bool show);
  void Cleanup() override;

  std::int32_t ItemID = 0;
  Core::Ref<Engine::Image> ItemImage;
  Core::Ref<Engine::Button> button;
  Core::Ref<Engine::Skeleton> foundAnimation;
  // Not owned, and null until something sets it, so it needs a test before use.
  MetaMysteryModel* mysteryModel = nullptr;
  // Empty until the item has been given its data. Code that runs before InitItem, such as an early
  // tap or status change, must allow for that.
  std::optional<MysteryItemInfo> ItemInfo;
  Core::Own<injection::Signal<>> InitItemSignal = Core::Make<injection::Signal<>>();
};

// One of these exists for each item, all on the same signals. OnObjectClick and the hint glow
// therefore carry data saying which item is meant, and an instance has to ignore what is meant for
// another. Its own data arrives later than OnInit, through the view's InitItemSignal.
class MysteryRoomObjectMediator final : public VBSceneMediator {
 public:
  // One key for the class, shared by the mediators of all items, so it cannot single out the
  // routines of one item. The two handles below do that.
  static constexpr char COROUTINE_KEY[] = "com.qorgames.videobingo.meta.mystery.MysteryRoomObjectMediator";

  static void Describe(Core::TypeTable<MysteryRoomObjectMediator>& type);
  void Init(MysteryRoomObjectView& view, MetaMysteryModel& model, MetaMysteryAssets& assets,
            UpdateMysteryRoomSignal& update, ResetMysteryRoomSignal& reset, ShowHintGlow& hintGlow,
            OnMysteryObjectClick& objectClick, ShowItemSelectionFeedBack& showFeedBack,
            MetaGameMysteryDialogCompleted& dialogCompleted, UpdateLevelInfoSignal& levelInfo,
            MysteryLevelCompletionSignal& levelCompletion, MetaGameObjectRefs& refs,
            CommonGameObjectRefs* commonRefs);
  void OnInit() override;
  void Cleanup() override;
  void OnTap();

 private:
  void OnInitItem();
  void ApplyStatus();
  void OnObjectClick(std::int32_t id);
  void OnDialogCompleted(MetaGameDialogType type);
  void OnHintGlow(HintInfo info);
  void OnReset();
  void DestroyGlow();
  Core::Routine FeedBackLater();
  Core::Routine GlowFor(double seconds);

  MysteryRoomObjectView* item = nullptr;
  MetaMysteryModel* model = nullptr;
  MetaMysteryAssets* assets = nullptr;
  Core::Ref<UpdateMysteryRoomSignal> update;
  Core::Ref<ResetMysteryRoomSignal> reset;
  Core::Ref<ShowHintGlow> hintGlow;
  Core::Ref<OnMysteryObjectClick> objectClick;
  Core::Ref<ShowItemSelectionFeedBack> showFeedBack;
  Core::Ref<MetaGameMysteryDialogCompleted> dialogCompleted;
  Core::Ref<UpdateLevelInfoSignal> levelInfo;
  Core::Ref<MysteryLevelCompletionSignal> levelCompletion;
  MetaGameObjectRefs* refs = nullptr;
  CommonGameObjectRefs* commonRefs = nullptr;
  // The hint's glow and the routine that times it belong together: DestroyGlow removes the node,
  // and a routine left running past that point would act on a glow that is gone or on a newer one.
  Core::Ref<Engine::Node> glow;
  Core::Handle glowRoutine;
  Core::Handle feedBackRoutine;
};

// Panels

class MysteryItemMenuObjectView;

// The list of items to find. Showing and hiding switch the whole node, so the entries keep their
// own state while the list is out of sight.
class MysteryItemMenuView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<MysteryItemMenuView>& type);
  bool InitView() override;
  void ShowDialog() { GetNode().SetActive(true); }
  void HideDialog() { GetNode().SetActive(false); }

  std::vector<Core::Ref<MysteryItemMenuObjectView>> MenuItemViews;
};

class MysteryItemMenuMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<MysteryItemMenuMediator>& type);
  void Init(MysteryItemMenuView& view, MetaMysteryModel& model, CollectionsModel& collections,
            StartMysteryLevelSignal& start, ShowItemSelectionFeedBack& showFeedBack,
            MetaGameMysteryDialogCompleted& dialogCompleted, UpdateCollectibleInfoSignal& collectibleInfo,
            ShowMetaDialog& showMetaDialog, MysteryLevelCompletionSignal& levelCompletion,
            OnTLCCompleteSignal& tlcComplete, MetaGameObjectRefs& refs);
  void OnInit() override;
  void Cleanup() override;

 private:
  void OnStartLevel();
  void OnScriptAboutToPlay();
  // Both signals mean the same to the list, that a script is about to play, so they share one
  // reaction. The unused parameter has to stay, because a listener must accept what its signal
  // carries.
  void OnShowFeedBack(MetaGameItemSelectionFeedBackVO) { OnScriptAboutToPlay(); }
  void OnShowMetaDialog(MetaGameDialogVO) { OnScriptAboutToPlay(); }
  void OnDialogCompleted(MetaGameDialogType type);
  void OnCollectibleInfo(bool show);
  void OnLevelCompletion(bool isNodeComplete);
  void OnTLCComplete();
  void ShowButtons(bool shown);

  MysteryItemMenuView* menu = nullptr;
  MetaMysteryModel* model = nullptr;
  CollectionsModel* collections = nullptr;
  Core::Ref<StartMysteryLevelSignal> start;
  Core::Ref<ShowItemSelectionFeedBack> showFeedBack;
  Core::Ref<MetaGameMysteryDialogCompleted> dialogCompleted;
  Core::Ref<UpdateCollectibleInfoSignal> collectibleInfo;
  Core::Ref<ShowMetaDialog> showMetaDialog;
  Core::Ref<MysteryLevelCompletionSignal> levelCompletion;
  Core::Ref<OnTLCCompleteSignal> tlcComplete;
  MetaGameObjectRefs* refs = nullptr;
};

class MysteryItemMenuObjectView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<MysteryItemMenuObjectView>& type);
  // Entries get their data later, through InitItem, so this runs while ItemInfo is still empty.
  bool InitView() override;
  void InitItem(const MysteryItemInfo& itemInfo);
  void SetItemName(const std::string& value);
  void UpdateStatus(ENUM_NODE_PROGRESSION_STATUS status);
  void SetItemFound();
  void ResetItem();
  void StartPulse();
  void StopPulse();
  // Reads the routine's handle and keeps no flag of its own, so the answer cannot fall out of step
  // when the pulse ends or is cancelled.
  bool IsPulsing() const { return pulse.IsActive(); }
  void Cleanup() override;

  std::int32_t ItemId = 0;
  std::optional<MysteryItemInfo> ItemInfo;
  Core::Ref<Engine::Label> ItemNameText;
  Core::Ref<Engine::Node> ItemFoundMarker;
  Core::Own<injection::Signal<>> InitItemSignal = Core::Make<injection::Signal<>>();

 private:
  Core::Routine Pulse();
  Core::Handle pulse;
};

// Mirrors the room's items in the list. It listens to the same update, click and reset signals as
// MysteryRoomObjectMediator, so a status change reaches the item in the room and its entry here
// without either knowing the other.
class MysteryItemMenuObjectMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<MysteryItemMenuObjectMediator>& type);
  void Init(MysteryItemMenuObjectView& view, MetaMysteryModel& model, UpdateMysteryRoomSignal& update,
            OnMysteryObjectClick& objectClick, ResetMysteryRoomSignal& reset);
  void OnInit() override;
  void Cleanup() override;

 private:
  void OnFill();
  void ApplyStatus();
  void OnObjectClick(std::int32_t id);
  void OnReset();

  MysteryItemMenuObjectView* entry = nullptr;
  MetaMysteryModel* model = nullptr;
  Core::Ref<UpdateMysteryRoomSignal> update;
  Core::Ref<OnMysteryObjectClick> objectClick;
  Core::Ref<ResetMysteryRoomSignal> reset;
};

class MysteryLevelInfoView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<MysteryLevelInfoView>& type);
  void ShowLevelInfo(bool show) { GetNode().SetActive(show); }
  // Three plain integers in the order pick, award, count; swapping two of them compiles and puts
  // the numbers under the wrong labels. UpdateCollectibleCount exists for a change to the total
  // alone.
  void SetLevelInfo(std::int32_t collectibleForPick, std::int32_t award, std::int32_t collectibleCount);
  void UpdateCollectibleCount(std::int32_t count);

  Core::Ref<Engine::Label> TotalCollectibleText;
  Core::Ref<Engine::Label> CollectibleForPickText;
  Core::Ref<Engine::Label> TokenAwardText;
};

// Listens to LoadMysteryRoomSignal as MysteryGameMediator also does, so it should take its numbers
// from the models and not rely on the new room being built already.
class MysteryLevelInfoMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<MysteryLevelInfoMediator>& type);
  void Init(MysteryLevelInfoView& view, MetaMysteryModel& model, CollectionsModel& collections,
            LoadMysteryRoomSignal& loadRoom, UpdateLevelInfoSignal& levelInfo,
            OnTLCCompleteSignal& tlcComplete);
  void OnInit() override;
  void Cleanup() override;

 private:
  void OnLoadRoom(bool loadNewRoom);
  void OnLevelInfo();
  void OnTLCComplete();

  MysteryLevelInfoView* panel = nullptr;
  MetaMysteryModel* model = nullptr;
  CollectionsModel* collections = nullptr;
  Core::Ref<LoadMysteryRoomSignal> loadRoom;
  Core::Ref<UpdateLevelInfoSignal> levelInfo;
  Core::Ref<OnTLCCompleteSignal> tlcComplete;
};

// Adds nothing to its base, but as a type of its own it lets the mediator below ask the injector
// for this very panel and for the closed signal that goes with it.
class MysteryLevelRewardView final : public LevelRewardDialogView {
 public:
  static void Describe(Core::TypeTable<MysteryLevelRewardView>& type) { type.Base<LevelRewardDialogView>(); }
};

class MysteryLevelRewardMediator final : public LevelRewardDialogMediator {
 public:
  static void Describe(Core::TypeTable<MysteryLevelRewardMediator>& type);
  void Init(MysteryLevelRewardView& view, MysteryLevelRewardPanelClosed& closed,
            DialogManager* dialogManager) {
    // The text names this class because the work sits in the shared base, where a log entry could
    // not otherwise tell which panel failed to clean up.
    Keep(view, closed, dialogManager, "[MysteryLevelRewardMediator]: Cleanup: Error");
  }
};

}  // namespace com::qorgames::videobingo::meta::mystery

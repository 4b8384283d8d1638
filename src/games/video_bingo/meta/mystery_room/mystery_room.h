// The mystery room: a detective story of levels, each a room in which a few hidden items are to be found by
// tapping them. The backend says which items are open to a find; each find is posted at once, and a room
// whose items are all found plays its outro, is posted as complete, shows its payout and opens the next
// level's room. Scripted dialogs run through it: an intro and an outro per level, a script per found item,
// and a first-time telegram to the detective whose name the player types. The client keeps a small record
// of its own (the name, whether the intro and outro were seen, skips and hints) that the backend stores and
// sends back.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "games/video_bingo/meta/commands.h"
#include "games/video_bingo/meta/frame.h"
#include "games/video_bingo/meta/panels.h"
#include "games/video_bingo/meta/records.h"
#include "games/video_bingo/round/payloads.h"

namespace com::qorgames::videobingo {
class CollectionsModel;
class ScreenTransition;
}  // namespace com::qorgames::videobingo

namespace com::qorgames::videobingo::meta::mystery {

class MetaMysteryAssetReferences;

struct MetaMysteryConstants {
  static constexpr std::int32_t MAX_OBJECTS_TO_DISPLAY = 5;
  static constexpr std::int32_t FADE_PF_ROOM_LEVEL = 8;
  static constexpr float ROOM_LOADINGSCREEN_DURATION = 0.5f;
  static constexpr char PREFAB_AWARD_TEXT[] = "PfItemAwardText";
  static constexpr char PREFAB_HINT_GLOW[] = "PfHintItem";
  static constexpr char DEFAULT_CHARACTER_NAME[] = "Detective Marlowe";
};

// The detective name travels form-escaped: its UTF-8 bytes percent-encoded, a blank as "+".
std::string EscapeCharacterName(const std::string& name);
std::string UnescapeCharacterName(const std::string& escaped);

struct MysteryItemInfo {
  static void Describe(Core::TypeTable<MysteryItemInfo>& type);
  std::int32_t id = 0;
  std::string name;
  std::int32_t award = 0;
  std::int32_t collectiblesRequired = 0;
};

struct MetaMysteryLevelInfo {
  static void Describe(Core::TypeTable<MetaMysteryLevelInfo>& type);
  std::int32_t id = 0;
  std::int32_t roomId = 0;
  std::string name;
  std::int32_t award = 0;
  std::int32_t collectiblesRequired = 0;
  bool isStretchGoal = false;
  std::int32_t hintRefreshTime = 0;
  std::int32_t hintRevealTime = 0;
  std::vector<MysteryItemInfo> items;
};

struct MetaMysteryGameEngine : VBMetaGameEngine {
  static void Describe(Core::TypeTable<MetaMysteryGameEngine>& type);
  std::string ToString() const;
  std::vector<MetaMysteryLevelInfo> nodes;
};

struct MysteryItemState {
  static void Describe(Core::TypeTable<MysteryItemState>& type);
  std::int32_t id = 0;
  bool IsFound = false;
};

// The client's own record, which the backend stores and sends back.
struct MetaMysterySaveData {
  static void Describe(Core::TypeTable<MetaMysterySaveData>& type);
  std::int32_t levelId = -1;
  std::vector<MysteryItemState> itemsState;
  std::string characterName;
  bool isIntroComplete = false;
  bool isOutroComplete = false;
  bool isNodeComplete = false;
  std::int32_t SkipCountForLevel = 0;
  std::int32_t HintCountForLevel = 0;
};

struct MetaMysteryMiniGameSpinParams : VBMiniGameSpinParams {
  static void Describe(Core::TypeTable<MetaMysteryMiniGameSpinParams>& type);
  void SetCurrentNodeComplete() override { currentNodeComplete = true; }
  std::int32_t GetCurrentMetagameLevel() const override { return currentLevel ? currentLevel->id : 0; }
  std::string ToString() const;

  bool currentNodeComplete = false;
  bool isSubLevelComplete = false;
  std::optional<MetaMysteryLevelInfo> currentLevel;
  std::vector<std::int32_t> itemsFound;
  MetaMysterySaveData saveData;
};

struct MetaMysterySessionState : TypedLumoSessionState<MetaMysteryMiniGameSpinParams> {
  static void Describe(Core::TypeTable<MetaMysterySessionState>& type) {
    type.Attribute(Weft::SDK::Utils::Json::JsonSerializationAttribute())
        .Base<TypedLumoSessionState<MetaMysteryMiniGameSpinParams>>();
  }
  Core::Value ToValue() const override {
    return Weft::SDK::Utils::Json::JsonHelpers::JsonPreSerialize(*this);
  }
};

using MetaMysterySpinResult = MetaNodeSpinResult<MetaMysterySaveData>;

struct MetaMysterySpinResultVO
    : MetaMoveReplyVO<MetaMysterySpinResultVO, MetaMysterySpinResult, MetaMysterySessionState> {
  static void Describe(Core::TypeTable<MetaMysterySpinResultVO>& type);
};

class MetaMysteryMiniGameRoot final : public IMiniGameRoot {
 public:
  MetaMysteryMiniGameRoot() : rootObject(std::make_shared<MetaMysterySessionState>()) {}
  IMiniGameSpinParams* GetMiniGameSpinParams() override { return &rootObject->miniGameSpinParams; }
  MetaMysteryMiniGameSpinParams& Params() { return rootObject->miniGameSpinParams; }
  MetaMysterySessionState* GetLumoSessionState() const { return rootObject.get(); }
  Core::Value ToValue() const override;

  std::shared_ptr<MetaMysterySessionState> rootObject;
  std::string engineConfig = "useSUMM";
  std::int32_t tokensBet = 100;
};

CORE_ENUM(MetaGameDialogType, Intro = 0, Outro = 1, Ftue = 2, SelectionFeedBack = 3);

struct MetaGameDialogVO {
  using DialogType = MetaGameDialogType;
  std::int32_t levelID = 0;
  DialogType dialogType = DialogType::Intro;
};

struct MetaGameItemSelectionFeedBackVO {
  std::int32_t roomID = 0;
  std::int32_t itemID = 0;
};

struct MetaMysteryRewardVO : MetaLevelRewardVO {
  using MetaLevelRewardVO::MetaLevelRewardVO;
};

struct HintInfo {
  std::int32_t itemId = 0;
};

class MetaMysteryModel final : public MetagameModel {
 public:
  const MetaMysteryLevelInfo* GetLevelInfo(std::int32_t level) const;
  const MetaMysteryLevelInfo* GetCurrentLevelInfo() const { return GetLevelInfo(currentLevel); }
  const MysteryItemInfo* GetItemInfo(std::int32_t level, std::int32_t itemId) const;
  std::int32_t GetAwardForLevel(std::int32_t level) const;
  std::int32_t GetRoomId(std::int32_t level) const;
  std::int32_t GetCurrentRoomId() const { return GetRoomId(currentLevel); }
  std::int32_t GetCollectiblesRequiredForLevel(std::int32_t level) const override;
  // Throws std::out_of_range for an item that the statuses do not name.
  ENUM_NODE_PROGRESSION_STATUS GetItemStatusForLevel(std::int32_t level, std::int32_t itemID) const;
  ENUM_NODE_PROGRESSION_STATUS GetItemStatus(std::int32_t itemID) const {
    return GetItemStatusForLevel(currentLevel, itemID);
  }
  void UpdateRoomData();
  void AddItemFound(std::int32_t itemId);
  bool AllRoomObjectsFound() const;
  void ResetOnNodeComplete() override;
  void ResetOnSave() override;

  // What one find costs: the level's requirement over its items; 0 for a level with none.
  std::int32_t PickCost() const;
  // Whether the collectibles held reach the requirement over MAX_OBJECTS_TO_DISPLAY.
  static bool CanAffordPick(std::int32_t held, std::int32_t required) {
    return held >= required / MetaMysteryConstants::MAX_OBJECTS_TO_DISPLAY;
  }
  // Copies a reply into the model, in the order the game reads it.
  void ApplyResult(std::shared_ptr<MetaMysterySpinResultVO> result);

  // The level's completion is posted once: true for the first claim of a level, and again only after a
  // reply to that completion has left the same level current, a few times at most.
  bool ClaimCompletion();
  void ReleaseCompletion(std::int32_t level);

  Core::Value ToValue() const;

  std::shared_ptr<MetaMysteryGameEngine> engineConfig;
  std::shared_ptr<MetaMysterySpinResultVO> resultVO;
  std::optional<std::map<std::int32_t, std::string>> subLevelStatus;
  std::optional<MetaMysterySaveData> saveData;
  std::int32_t RoomId = 0;
  std::vector<std::int32_t> activeItemsInRoom;
  std::vector<std::int32_t> itemsFound;
  std::map<std::int32_t, ENUM_NODE_PROGRESSION_STATUS> currentItemsStatus;
  bool IsIntroComplete = false;
  bool IsOutroComplete = false;
  std::string CharacterName;
  std::int32_t SkipCountForLevel = 0;
  std::int32_t HintCountForLevel = 0;
  // The item whose found-item script is yet to end, 0 for none; the room is not completed under it. A clue
  // tapped just as the previous clue's script ends takes it over, so that only its own script's end clears
  // it.
  std::int32_t findScriptItem = 0;
  bool FindScriptPending() const { return findScriptItem != 0; }

 private:
  std::int32_t claimedLevel = -1;
  std::int32_t claims = 0;
};

class MetaMysteryAssets final : public Core::Object {
 public:
  Core::Ref<MetaMysteryAssetReferences> References;
};

class ProcessMysterySpinResult final : public injection::Signal<> {};
class MysteryLevelCompletionSignal final : public injection::Signal<bool> {};
class LoadMysteryRoomSignal final : public injection::Signal<bool> {};
class StartMysteryLevelSignal final : public injection::Signal<> {};
class UpdateMysteryRoomSignal final : public injection::Signal<> {};
class OnMysteryObjectClick final : public injection::Signal<std::int32_t> {};
class UpdateLevelInfoSignal final : public injection::Signal<> {};
class ResetMysteryRoomSignal final : public injection::Signal<> {};
class ShowMysteryLevelRewardPanel final : public injection::Signal<std::shared_ptr<MetaMysteryRewardVO>> {};
class MysteryLevelRewardPanelClosed final : public injection::Signal<> {};
class ShowMetaDialog final : public injection::Signal<MetaGameDialogVO> {};
class ShowItemSelectionFeedBack final : public injection::Signal<MetaGameItemSelectionFeedBackVO> {};
class MetaGameMysteryDialogCompleted final : public injection::Signal<MetaGameDialogType> {};
class ShowHintGlow final : public injection::Signal<HintInfo> {};
class UpdateCollectibleInfoSignal final : public injection::Signal<bool> {};

class MetagameMystery final : public MetaGameBinder {
 public:
  static void Describe(Core::TypeTable<MetagameMystery>& type);
  void Inject(IVBNetworkService& network) { networkService = &network; }
  void InstallBindings(Core::Container& container) override;
  void InstallViewMediatorBindings(MetaGameViewMediatorBinder& binder) override;
  void InitSpinService() override;
  NodeProgressionScreenInfo GetProgressionScreenInfo() const override { return {8, 1}; }
  std::int32_t GetFTUEInfoCount() const override { return 1; }
  void UnbindInjections() override;

 private:
  Core::Ref<Core::Container> container;
  IVBNetworkService* networkService = nullptr;
};

class InitMetaMysteryCommand final : public InitMetaGameCommand {
 public:
  static void Describe(Core::TypeTable<InitMetaMysteryCommand>& type);
  void Init(MetaMysteryModel& model) { this->model = &model; }

 protected:
  void ExtractConfigData() override;

 private:
  MetaMysteryModel* model = nullptr;
};

class ShowMetaMysteryCommand final : public MetaGameShowCommand {
 public:
  static void Describe(Core::TypeTable<ShowMetaMysteryCommand>& type);
  void Init(InitMetaGameSignal& initMetaGame) { this->initMetaGame = &initMetaGame; }
  void Execute() override;

 private:
  InitMetaGameSignal* initMetaGame = nullptr;
};

class UpdateMetaMysterySessionStateCommand final : public UpdateMetaGameSessionStateCommand {
 public:
  static void Describe(Core::TypeTable<UpdateMetaMysterySessionStateCommand>& type) {
    type.Base<UpdateMetaGameSessionStateCommand>();
  }
  void Execute() override;
};

class MetaMysterySpinResultCommand final : public MetaGameSpinResultCommand {
 public:
  static constexpr char COROUTINE_KEY[] = "com.qorgames.videobingo.meta.mystery.MetaMysterySpinResultCommand";

  static void Describe(Core::TypeTable<MetaMysterySpinResultCommand>& type);
  void Init(MetaMysteryModel& model, ProcessMysterySpinResult& process,
            ShowMysteryLevelRewardPanel& showReward, MysteryLevelRewardPanelClosed& rewardClosed,
            OnMetaFTUEPopupClosed& ftueClosed, NodeStatus& nodeStatus, MetaGameObjectRefs& refs,
            CollectionsModel& collections);
  void Execute() override;

 private:
  void OnFTUEClosed();
  void ShowReward();
  void OnRewardClosed();
  Core::Routine After(double seconds, void (MetaMysterySpinResultCommand::*next)());
  void Finish();

  MetaMysteryModel* model = nullptr;
  std::shared_ptr<MetaMysterySpinResultVO> result;
  ProcessMysterySpinResult* process = nullptr;
  ShowMysteryLevelRewardPanel* showReward = nullptr;
  MysteryLevelRewardPanelClosed* rewardClosed = nullptr;
  OnMetaFTUEPopupClosed* ftueClosed = nullptr;
  NodeStatus* nodeStatus = nullptr;
  MetaGameObjectRefs* refs = nullptr;
  CollectionsModel* collections = nullptr;
};

class MysteryRoomCommand final : public VBCommand {
 public:
  static constexpr char COROUTINE_KEY[] = "com.qorgames.videobingo.meta.mystery.MysteryRoomCommand";

  static void Describe(Core::TypeTable<MysteryRoomCommand>& type);
  void Init(bool loadNewRoom, MetaMysteryModel& model, ResetMysteryRoomSignal& reset,
            StartMysteryLevelSignal& start, UpdateMysteryRoomSignal& update, ShowMetaDialog& showDialog,
            MetaGameMysteryDialogCompleted& dialogCompleted, OnTLCCompleteSignal& tlcComplete,
            PlayerModel& playerModel, CommonGameObjectRefs* commonRefs);
  void Execute() override;

 private:
  Core::Routine Room();
  void OnDialogCompleted(MetaGameDialogType type);
  void Release() override;

  bool loadNewRoom = false;
  MetaMysteryModel* model = nullptr;
  ResetMysteryRoomSignal* reset = nullptr;
  StartMysteryLevelSignal* start = nullptr;
  // The screen's, which may go while the room waits to be shown.
  Core::Ref<UpdateMysteryRoomSignal> update;
  Core::Ref<ShowMetaDialog> showDialog;
  Core::Ref<MetaGameMysteryDialogCompleted> dialogCompleted;
  OnTLCCompleteSignal* tlcComplete = nullptr;
  PlayerModel* playerModel = nullptr;
  CommonGameObjectRefs* commonRefs = nullptr;
};

class OnMetaMysteryNodeCompletionCommand final : public OnMetaProgressNodeComplete {
 public:
  static void Describe(Core::TypeTable<OnMetaMysteryNodeCompletionCommand>& type);
  void Init(bool isNodeComplete, MetaMysteryModel& model, INodeProgressionModel& nodes,
            ShowMetaDialog& showDialog, MetaGameMysteryDialogCompleted& dialogCompleted,
            VbSendAnalytics& analytics);
  void Execute() override;

 protected:
  Core::Routine DispatchResult(std::shared_ptr<IMetaSpinResultVO> result, bool hasException,
                               bool checkForIntroMilestone) override;

 private:
  void OnOutroCompleted(MetaGameDialogType type);
  void Post();

  bool isNodeComplete = false;
  MetaMysteryModel* model = nullptr;
  INodeProgressionModel* nodes = nullptr;
  ShowMetaDialog* showDialog = nullptr;
  MetaGameMysteryDialogCompleted* dialogCompleted = nullptr;
  VbSendAnalytics* analytics = nullptr;
  std::shared_ptr<MetaMysteryMiniGameRoot> root;
  std::int32_t postedLevel = 0;
};

class SaveMetaMysteryDataCommand final : public MetaGameSaveProgressCommand {
 public:
  static void Describe(Core::TypeTable<SaveMetaMysteryDataCommand>& type);
  void Init(MetaMysteryModel& model) { this->model = &model; }
  void Execute() override;

 private:
  MetaMysteryModel* model = nullptr;
};

void Register(Core::TypeRegistry& registry);

}  // namespace com::qorgames::videobingo::meta::mystery

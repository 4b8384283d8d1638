// The hidden-object rooms: a map of twelve levels on two screens, each opened by the collectibles ("Pearls")
// won in the rounds. An open level's room lists up to five objects in a sidebar; taps find them, and when
// none is left the player picks one of two decorations for the level's node and the level is posted as
// complete. Leaving posts the room's unfound objects and the hint's cool-down, so that a room resumes where
// it was left.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "games/video_bingo/meta/commands.h"
#include "games/video_bingo/meta/frame.h"
#include "games/video_bingo/meta/records.h"
#include "games/video_bingo/round/records.h"

namespace com::qorgames::videobingo::meta::hiddenobject {

class HiddenObjectReferenceCache;

struct MetagameHiddenObjectConstants {
  static constexpr char COMPLETION_FX[] = "Completion-FX";
  static constexpr char INPROGRESS_FX[] = "InProgress-FX";
  static constexpr char COMPLETION_PARTICLE[] = "RevealParticl _Jan18";
  static constexpr std::int32_t MAX_OBJECTS_TO_DISPLAY = 5;
  static constexpr float HINT_DISPLAY_DURATION = 6.0f;
  static constexpr float HINT_TEXTDISPLAY_DURATION = 3.0f;
  static constexpr char PREFAB_AWARD_TEXT[] = "PfHiddenObjectFloatText";
  static constexpr char AWARD_TEXT_STRING[] = "{0}";
  static constexpr char LOCKED_STATUS_TEXT[] = "Collect more Pearls to unlock!";
  static constexpr char UNLOCKED_STATUS_TEXT[] = "{0} Pearls left";
  static constexpr char COMPLETED_STATUS_TEXT[] = "{0} from\n{1}";
};

struct ObjectState {
  static void Describe(Core::TypeTable<ObjectState>& type);
  std::int32_t id = 0;
  bool IsHidden = false;
};

struct RevealedObject {
  static void Describe(Core::TypeTable<RevealedObject>& type);
  std::int32_t id = 0;
};

struct MetaHiddenObjectSaveData {
  static void Describe(Core::TypeTable<MetaHiddenObjectSaveData>& type);
  std::vector<ObjectState> objectsState;
  std::int32_t levelId = -1;
  float currentCoolDownTime = 0;
  std::map<std::int32_t, std::int32_t> options;
};

// What a level and a hidden object of the configuration share.
struct MetaInfo {
  static void Describe(Core::TypeTable<MetaInfo>& type);
  std::int32_t id = 0;
  std::int32_t award = 0;
  std::string name;
};

// `id` is the object's number in its room scene, `award` the tokens shown when it is found, `name` its
// sidebar label.
struct MetaObjectInfo : MetaInfo {
  static void Describe(Core::TypeTable<MetaObjectInfo>& type);
};

// `name` is the room's title; the level's own `award` is carried and not used.
struct MetaLevelInfo : MetaInfo {
  static void Describe(Core::TypeTable<MetaLevelInfo>& type);
  std::int32_t collectiblesRequired = 0;
  std::int32_t roomId = 0;
  std::vector<MetaObjectInfo> objects;
  bool isStretchGoal = false;
  std::int32_t refreshTime = 0;
  std::string locationName;
};

struct MetaHiddenObjectGameEngine : VBMetaGameEngine {
  static void Describe(Core::TypeTable<MetaHiddenObjectGameEngine>& type);
  std::string ToString() const;
  std::vector<MetaLevelInfo> nodes;
};

// The game asks for its configuration with the round's own client configuration; this record adds nothing
// to it.
struct VBMetaHiddenObjectClientConfig : VBClientConfig {
  static void Describe(Core::TypeTable<VBMetaHiddenObjectClientConfig>& type);
};

// The levels and milestones of the game as they are authored.
struct HiddenObjectConfig {
  static void Describe(Core::TypeTable<HiddenObjectConfig>& type);
  std::vector<MetaLevelInfo> nodes;
  std::vector<VBMilestoneDataVO> milestones;
};

// Holds the authored configuration in the scene; writing it out is not done by the game.
class HiddenObjectConfigGenerator final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<HiddenObjectConfigGenerator>& type);
  void GenerateJSON() {}

  HiddenObjectConfig config;
};

struct MetaHiddenObjectMiniGameSpinParams : VBMiniGameSpinParams {
  static void Describe(Core::TypeTable<MetaHiddenObjectMiniGameSpinParams>& type);
  void SetCurrentNodeComplete() override { currentNodeComplete = true; }
  std::int32_t GetCurrentMetagameLevel() const override { return currentLevel ? currentLevel->id : 0; }

  bool currentNodeComplete = false;
  MetaHiddenObjectSaveData saveData;
  std::optional<MetaLevelInfo> currentLevel;
  std::vector<RevealedObject> revealedObjectIds;
};

struct MetaHiddenObjectSessionState : TypedLumoSessionState<MetaHiddenObjectMiniGameSpinParams> {
  static void Describe(Core::TypeTable<MetaHiddenObjectSessionState>& type) {
    type.Attribute(Weft::SDK::Utils::Json::JsonSerializationAttribute())
        .Base<TypedLumoSessionState<MetaHiddenObjectMiniGameSpinParams>>();
  }
  Core::Value ToValue() const override {
    return Weft::SDK::Utils::Json::JsonHelpers::JsonPreSerialize(*this);
  }
};

using MetaHiddenObjectSpinResult = MetaNodeSpinResult<MetaHiddenObjectSaveData>;

struct MetaHiddenObjectSpinResultVO
    : MetaMoveReplyVO<MetaHiddenObjectSpinResultVO, MetaHiddenObjectSpinResult,
                      MetaHiddenObjectSessionState> {
  static void Describe(Core::TypeTable<MetaHiddenObjectSpinResultVO>& type);
};

class MetaHiddenObjectMiniGameRoot final : public IMiniGameRoot {
 public:
  MetaHiddenObjectMiniGameRoot() : rootObject(std::make_shared<MetaHiddenObjectSessionState>()) {}
  IMiniGameSpinParams* GetMiniGameSpinParams() override { return &rootObject->miniGameSpinParams; }
  MetaHiddenObjectMiniGameSpinParams& Params() { return rootObject->miniGameSpinParams; }
  Core::Value ToValue() const override;

  std::shared_ptr<MetaHiddenObjectSessionState> rootObject;
  std::string engineConfig = "useSUMM";
  std::int32_t tokensBet = 100;
};

struct OptionsVO {
  std::int32_t levelId = 0;
  std::int32_t selectedOption = 0;
};

class HiddenObjectItemView;

class MetaHiddenObjectModel final : public MetagameModel {
 public:
  void AddRevealedObject(RevealedObject revealed);
  void ResetOnNodeComplete() override;
  void ResetOnSave() override;
  // The room scene number, from 1, of the current level; 0 when it has no level of the configuration.
  std::int32_t GetRoomTemplateId() const;
  std::string GetRoomName(std::int32_t level) const;
  std::string GetLocationName(std::int32_t level) const;
  std::int32_t GetCollectiblesRequiredForLevel(std::int32_t level) const override;
  void UpdateDecorativeOptions(const std::optional<std::map<std::int32_t, std::int32_t>>& options);
  const MetaLevelInfo* GetLevel(std::int32_t level) const;
  bool IsRevealed(std::int32_t id) const;

  std::shared_ptr<MetaHiddenObjectGameEngine> engineConfig;
  std::shared_ptr<MetaHiddenObjectSpinResultVO> resultVO;
  std::map<std::int32_t, std::int32_t> selectedDecorativeOptions;
  bool isFTUEAvailable = false;
  std::int32_t backgroundClickCount = 0;
  bool isHintAvailable = false;
  float hintCooldownDuration = 0;
  float currentHintCooldownTime = 0;
  std::vector<Core::Ref<HiddenObjectItemView>> activeObjectsInLevel;
  std::vector<RevealedObject> revealedObjects;
  std::int32_t hintsUsedInCurrentLevel = 0;
};

// Recorded texts to play without a backend. The switch is off: nothing plays them. The texts are JSON with
// single-quoted strings.
struct MockData {
  static bool IsActive() { return false; }
  static std::string GetMiniGameConfigData();
  static std::string GetMiniGameMoveData();
  static std::string GetMiniGameSaveData() { return ""; }
  static std::string GetMiniGameNodeCompletionData() { return ""; }
};

class MetaHiddenObjectAssets final : public Core::Object {
 public:
  Core::Ref<HiddenObjectReferenceCache> References;
};

class ProcessMetaSpinResult final : public injection::Signal<> {};
class LevelCompleteSignal final : public injection::Signal<> {};
class OnHiddenObjectClick final : public injection::Signal<std::int32_t> {};
class ShowMissedClickHintSignal final : public injection::Signal<> {};
class ShowSidebarItem final : public injection::Signal<MetaObjectInfo> {};
class ShowNextItemInQueue final : public injection::Signal<> {};
class ResetHiddenObjectLevel final : public injection::Signal<> {};
class ShowDecorativeOptionsDialog final : public injection::Signal<> {};
class OnSelectDecorativeOption final : public injection::Signal<OptionsVO> {};

class MetagameHiddenObject final : public MetaGameBinder {
 public:
  static void Describe(Core::TypeTable<MetagameHiddenObject>& type) { type.Base<MetaGameBinder>(); }
  void InstallBindings(Core::Container& container) override;
  void InstallViewMediatorBindings(MetaGameViewMediatorBinder& binder) override;
  std::int32_t GetFTUEInfoCount() const override { return 1; }
  NodeProgressionScreenInfo GetProgressionScreenInfo() const override { return {6, 2}; }
  void UnbindInjections() override;

 private:
  Core::Ref<Core::Container> container;
};

class InitMetaHiddenObjectCommand final : public InitMetaGameCommand {
 public:
  static void Describe(Core::TypeTable<InitMetaHiddenObjectCommand>& type);
  void Init(MetaHiddenObjectModel& model) { this->model = &model; }

 protected:
  void ExtractConfigData() override;

 private:
  MetaHiddenObjectModel* model = nullptr;
};

class ShowMetaHiddenObjectCommand final : public MetaGameShowCommand {
 public:
  static constexpr char COROUTINE_KEY[] =
      "com.qorgames.videobingo.meta.hiddenobject.ShowMetaHiddenObjectCommand";

  static void Describe(Core::TypeTable<ShowMetaHiddenObjectCommand>& type);
  void Init(InitMetaGameSignal& initMetaGame) { this->initMetaGame = &initMetaGame; }
  void Execute() override;
  // For development, nothing calls it: the recorded reply goes the way of a fetched one half a second on,
  // with no backend asked.
  void UseTestData();

 private:
  InitMetaGameSignal* initMetaGame = nullptr;
};

class MetaHiddenObjectSpinResultCommand final : public MetaGameSpinResultCommand {
 public:
  static void Describe(Core::TypeTable<MetaHiddenObjectSpinResultCommand>& type);
  void Init(NodeStatus& nodeStatus, MetaHiddenObjectModel& model, ProcessMetaSpinResult& process);
  void Execute() override;

 private:
  NodeStatus* nodeStatus = nullptr;
  MetaHiddenObjectModel* model = nullptr;
  ProcessMetaSpinResult* process = nullptr;
};

class OnMetaHiddenObjectNodeCompletionCommand final : public OnMetaProgressNodeComplete {
 public:
  static void Describe(Core::TypeTable<OnMetaHiddenObjectNodeCompletionCommand>& type);
  void Init(INodeProgressionModel& progression, VbSendAnalytics& analytics, MetaHiddenObjectModel& model);
  void Execute() override;

 protected:
  Core::Routine DispatchResult(std::shared_ptr<IMetaSpinResultVO> result, bool hasException,
                               bool checkForIntroMilestone) override;

 private:
  INodeProgressionModel* progressionModel = nullptr;
  VbSendAnalytics* vbSendAnalytics = nullptr;
  MetaHiddenObjectModel* hiddenObjectModel = nullptr;
};

class SaveMetaHiddenObjectDataCommand final : public MetaGameSaveProgressCommand {
 public:
  static void Describe(Core::TypeTable<SaveMetaHiddenObjectDataCommand>& type);
  void Init(MetaHiddenObjectModel& model) { this->model = &model; }
  void Execute() override;

 private:
  // Reads the save's reply; the family's callback then takes it, or its absence as a failure.
  static std::shared_ptr<IMetaSpinResultVO> OnSaveCallback(const Core::Value& reply);

  MetaHiddenObjectModel* model = nullptr;
};

// The typed state is asked for once the shared state's routine has ended, so that the two replies cannot race
// and the typed one is the state kept.
class UpdateMetaHiddenObjectSessionStateCommand final : public UpdateMetaGameSessionStateCommand {
 public:
  static void Describe(Core::TypeTable<UpdateMetaHiddenObjectSessionStateCommand>& type) {
    type.Base<UpdateMetaGameSessionStateCommand>();
  }

 protected:
  bool RequestTypedState() override;
};

class UpdateSelectedDecorativeOptionCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<UpdateSelectedDecorativeOptionCommand>& type);
  void Init(OptionsVO vo, MetaHiddenObjectModel& model, MetaNodeCompletionSignal& nodeCompletion);
  void Execute() override;

 private:
  OptionsVO vo;
  MetaHiddenObjectModel* model = nullptr;
  MetaNodeCompletionSignal* nodeCompletionSignal = nullptr;
};

void Register(Core::TypeRegistry& registry);

}  // namespace com::qorgames::videobingo::meta::hiddenobject

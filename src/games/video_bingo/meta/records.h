// The records that every meta game shares on the mini-game endpoint: the move and state parameters, the
// session state that carries them, and a meta game's engine configuration. Each game derives its own from
// these and adds its members.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/type_table.h"
#include "core/value.h"
#include "games/video_bingo/round/meta_models.h"
#include "games/video_bingo/round/network_service.h"
#include "games/video_bingo/round/protocol.h"

namespace com::qorgames::videobingo::meta {

// The wire's maps keyed by node or collectible id, which arrive as objects whose member names are the ids; an
// entry of another kind, or a name that is no id, is left out.
std::map<std::int32_t, std::string> StatusMapOf(const Core::Value& map);
std::map<std::int32_t, std::int32_t> CountMapOf(const Core::Value& map);
Core::Value ToWireMap(const std::map<std::int32_t, std::string>& map);

// The meta state inside a session state, and the move that a POST sends.
struct VBMiniGameSpinParams : IMiniGameSpinParams {
  static void Describe(Core::TypeTable<VBMiniGameSpinParams>& type);

  std::string GetMiniGameEngine() const override { return engineName; }
  std::string GetMiniGameType() const override { return type; }
  void SetMiniGameEngine(const std::string& name) override { engineName = name; }
  void SetMiniGameType(const std::string& name) override { type = name; }
  void SetOption(E_MetaGameOptions option) override;
  void SetCurrentNodeComplete() override {}
  bool IsTlcFTUEActive() const override { return isTlcFTUE; }
  void SetTlcFTUEActive(bool active) override { isTlcFTUE = active; }
  std::int32_t GetCurrentMetagameLevel() const override { return 0; }
  bool IsMetaGameComplete() const override { return metaGameCompletionTriggered; }
  const std::map<std::int32_t, std::string>& GetLevelStatus() const override;
  void SetLevelStatus(const std::map<std::int32_t, std::string>& statuses) { status = ToWireMap(statuses); }
  // None when the state has no sub-nodes.
  std::optional<std::map<std::int32_t, std::string>> SubLevelStatus() const;
  std::string ToString() const;

  std::string type;
  std::string engineName;
  std::int32_t totalBingosCalled = 0;
  std::int32_t tokensEarned = 0;
  bool isTlcFTUE = false;
  std::string metaGameOption;
  bool metaGameCompletionTriggered = false;
  // Node id to status text; read in increasing order of node.
  Core::Value status = Core::Value::Map();
  Core::Value subLevelStatus;

 private:
  mutable std::map<std::int32_t, std::string> levelStatus;
};

// The bingo session's state with the meta game's members, whatever form its parameters take.
struct MetagameSessionStateData : SessionState, ILumoSessionState {
  static void Describe(Core::TypeTable<MetagameSessionStateData>& type);

  // None when the state has none.
  std::optional<std::map<std::int32_t, std::int32_t>> GetCollectibles() const;
  std::int32_t GetCollectiblesRequired() const { return collectiblesRequired; }
  std::int32_t TotalBingos() const { return totalBingos; }
  std::int32_t TotalCards() const { return totalCards; }
  bool IsFreeRoundEnabled() const { return freeRoundEnabled; }
  const std::string& GetGameEngineVersion() const { return gameVersion; }
  // The state as it is sent.
  virtual Core::Value ToValue() const;

  Core::Value collectibles;
  std::int32_t collectiblesRequired = 0;
  std::int32_t totalBingos = 0;
  std::int32_t totalCards = 0;
  std::string gameVersion;
  bool freeRoundEnabled = false;
};

// The session state with its parameters kept as they came, read by each caller as its own type.
struct MetagameSessionState : MetagameSessionStateData {
  static void Describe(Core::TypeTable<MetagameSessionState>& type);

  // The parameters read anew as T, a new object each call; null when the state has none or they do not fit.
  template <class T>
  std::shared_ptr<T> GetMiniGameSpinParams() const {
    if (!miniGameState.IsMap()) return nullptr;
    std::shared_ptr<T> params = IVBNetworkService::ConvertOrNull<T>(miniGameState);
    if (params) LeaveParamsBreadcrumb(params->ToString());
    return params;
  }
  // The parameters as the shared record, read once.
  IMiniGameSpinParams* GetMiniGameSpinParams() override;
  Core::Value ToValue() const override;

  Core::Value miniGameState;

 private:
  void LeaveParamsBreadcrumb(const std::string& text) const;

  std::shared_ptr<VBMiniGameSpinParams> shared;
};

// A session state whose parameters are read at once as the game's typed record, which the commands edit in
// place and which travels with the state.
template <class TParams>
struct TypedLumoSessionState : MetagameSessionStateData {
  static void Describe(Core::TypeTable<TypedLumoSessionState>& type) {
    type.Attribute(Weft::SDK::Utils::Json::JsonSerializationAttribute())
        .template Base<MetagameSessionStateData>()
        .Field("miniGameSpinParams", &TypedLumoSessionState::miniGameSpinParams,
               Weft::SDK::Utils::Json::JsonPropertyAttribute{"miniGameState"});
  }
  IMiniGameSpinParams* GetMiniGameSpinParams() override { return &miniGameSpinParams; }
  Core::Value ToValue() const override {
    return Weft::SDK::Utils::Json::JsonHelpers::JsonPreSerialize(*this);
  }

  TParams miniGameSpinParams;
};

struct VBLumoSessionState : TypedLumoSessionState<VBMiniGameSpinParams> {
  static void Describe(Core::TypeTable<VBLumoSessionState>& type) {
    type.Attribute(Weft::SDK::Utils::Json::JsonSerializationAttribute())
        .Base<TypedLumoSessionState<VBMiniGameSpinParams>>();
  }
  Core::Value ToValue() const override {
    return Weft::SDK::Utils::Json::JsonHelpers::JsonPreSerialize(*this);
  }
};

// What a move of a node game wins: its tokens, the nodes' statuses after it, whether it completed the meta
// game, and the game's own save data.
template <class SaveData>
struct MetaNodeSpinResult {
  static void Describe(Core::TypeTable<MetaNodeSpinResult>& type) {
    using Weft::SDK::Utils::Json::JsonPropertyAttribute;
    type.Attribute(Weft::SDK::Utils::Json::JsonSerializationAttribute())
        .Field("tokensEarned", &MetaNodeSpinResult::tokensEarned)
        .Field("levelStatus", &MetaNodeSpinResult::levelStatus, JsonPropertyAttribute{"status"})
        .Field("metaGameCompletionTriggered", &MetaNodeSpinResult::metaGameCompletionTriggered)
        .Field("saveData", &MetaNodeSpinResult::saveData, JsonPropertyAttribute{"clientData"});
  }
  std::map<std::int32_t, std::string> LevelStatus() const { return StatusMapOf(levelStatus); }

  std::int32_t tokensEarned = 0;
  Core::Value levelStatus = Core::Value::Map();
  bool metaGameCompletionTriggered = false;
  std::optional<SaveData> saveData;
};

// A meta game's reply to a move: its wins, the session state after it, whether it completed the meta game,
// and its payout. Each game's reply derives from it with its own records, and its Describe starts from
// DescribeReply.
template <class Self, class Wins, class State>
struct MetaMoveReplyVO : IMetaSpinResultVO {
  std::optional<std::map<std::int32_t, std::int32_t>> GetCollectibles() const override {
    return newSessionState.GetCollectibles();
  }
  std::int64_t GetTokenBalance() const override { return newSessionState.TokenBalance; }
  bool IsTLCCompleted() const override { return isMetaGameCompleted; }
  std::int32_t GetCurrentLevel() const override {
    return newSessionState.miniGameSpinParams.GetCurrentMetagameLevel();
  }
  Core::Value ToValue() const override {
    return Weft::SDK::Utils::Json::JsonHelpers::JsonPreSerialize(static_cast<const Self&>(*this));
  }

  Wins metaGameWins;
  State newSessionState;
  bool isMetaGameCompleted = false;
  std::int32_t totalPayout = 0;

 protected:
  static Core::TypeTable<Self>& DescribeReply(Core::TypeTable<Self>& type) {
    using Weft::SDK::Utils::Json::JsonPropertyAttribute;
    return type.Attribute(Weft::SDK::Utils::Json::JsonSerializationAttribute())
        .Field("metaGameWins", &MetaMoveReplyVO::metaGameWins)
        .Field("newSessionState", &MetaMoveReplyVO::newSessionState, JsonPropertyAttribute{"newGameState"})
        .Field("isMetaGameCompleted", &MetaMoveReplyVO::isMetaGameCompleted,
               JsonPropertyAttribute{"metaGameCompletionTriggered"})
        .Field("totalPayout", &MetaMoveReplyVO::totalPayout);
  }
};

// What the client data of a meta engine tells the bingo screens.
struct VBMetaGameEngineClientData {
  static void Describe(Core::TypeTable<VBMetaGameEngineClientData>& type);

  std::string metagameButtonType;
  bool enableNodeProgression = false;
  std::string inProgressInfoText;
  bool showActualProgress = false;
};

// A meta game's engine configuration, the first of the engine configuration's "miniGameEngines".
struct VBMetaGameEngine {
  static void Describe(Core::TypeTable<VBMetaGameEngine>& type);

  const std::optional<VBMetaGameEngineClientData>& GetMetagameClientData() const { return clientData; }
  std::string ToString() const;

  std::string type;
  std::string id;
  std::string metaGameVersion;
  std::optional<VBMetaGameEngineClientData> clientData;
};

// The engine configuration's meta engine read as T; null when there is none or it does not fit.
template <class T>
std::shared_ptr<T> ReadMiniGameEngine(const IVBNetworkService& network) {
  const VbEngineConfig* config = network.GetVBConfig();
  if (config == nullptr) return nullptr;
  try {
    return IVBNetworkService::ConvertOrNull<T>(config->GetMiniGameEngine());
  } catch (const std::out_of_range&) {
    return nullptr;
  }
}

// A meta game's milestone record, as the zombie lanes read their waves.
struct MilestoneData {
  static void Describe(Core::TypeTable<MilestoneData>& type);
  std::string ToString() const;

  std::int32_t id = 0;
  std::int32_t levelId = 0;
  std::string name;
  std::int32_t enemiesToKill = 0;
};

// What a node's tooltip shows, and where.
struct NodeTooltipVO {
  explicit NodeTooltipVO(std::string status, glm::vec3 position = glm::vec3(0))
      : nodeStatus(std::move(status)), markerPos(position) {}
  NodeTooltipVO(std::string name, std::string status, std::string required, glm::vec3 position = glm::vec3(0))
      : nodeName(std::move(name)),
        nodeStatus(std::move(status)),
        collectiblesReq(std::move(required)),
        markerPos(position) {}

  std::string nodeName;
  std::string nodeStatus;
  std::string collectiblesReq;
  glm::vec3 markerPos{0};
};

CORE_ENUM(ENUM_META_FTUE_SCREEN, WAGER = 0, MAIN_GAME = 1, META_GAME = 2);

}  // namespace com::qorgames::videobingo::meta

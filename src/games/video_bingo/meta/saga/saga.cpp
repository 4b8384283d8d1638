#include "games/video_bingo/meta/saga/saga.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/json.h"
#include "games/video_bingo/services/logging.h"
#include "weft/json/json_attributes.h"

namespace com::qorgames::videobingo::meta::hiddenobject {
namespace {

using Weft::SDK::Utils::Json::JsonPropertyAttribute;
using Weft::SDK::Utils::Json::JsonSerializationAttribute;
using Weft::SDK::Utils::Json::JsonHelpers::JsonPreSerialize;

std::string SagaTemplateName(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace

void SagaSubNodeInfo::Describe(Core::TypeTable<SagaSubNodeInfo>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("id", &SagaSubNodeInfo::id)
      .Field("award", &SagaSubNodeInfo::award)
      .Field("collectiblesRequired", &SagaSubNodeInfo::collectiblesRequired);
}

void MetagameSagaLevelInfo::Describe(Core::TypeTable<MetagameSagaLevelInfo>& type) {
  using Self = MetagameSagaLevelInfo;
  type.Attribute(JsonSerializationAttribute())
      .Field("id", &Self::id)
      .Field("award", &Self::award)
      .Field("name", &Self::name)
      .Field("collectiblesRequired", &Self::collectiblesRequired)
      .Field("isStretchGoal", &Self::isStretchGoal)
      .Field("subNodes", &Self::subNodes);
}

const SagaSubNodeInfo* MetagameSagaLevelInfo::SubNode(std::int32_t subId) const {
  const auto found = std::ranges::find(subNodes, subId, &SagaSubNodeInfo::id);
  return found != subNodes.end() ? &*found : nullptr;
}

void MetaSagaSaveData::Describe(Core::TypeTable<MetaSagaSaveData>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("completedNodeId", &MetaSagaSaveData::completedNodeId)
      .Field("completedSubNodeId", &MetaSagaSaveData::completedSubNodeId)
      .Field("isNodeComplete", &MetaSagaSaveData::isNodeComplete);
}

void MetaSagaGameEngine::Describe(Core::TypeTable<MetaSagaGameEngine>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Base<VBMetaGameEngine>()
      .Field("nodes", &MetaSagaGameEngine::nodes);
}

std::string MetaSagaGameEngine::ToString() const {
  return Core::ToJson(JsonPreSerialize(*this));
}

void MetaSagaMiniGameSpinParams::Describe(Core::TypeTable<MetaSagaMiniGameSpinParams>& type) {
  using Self = MetaSagaMiniGameSpinParams;
  type.Attribute(JsonSerializationAttribute())
      .Base<VBMiniGameSpinParams>()
      .Field("currentNodeComplete", &Self::currentNodeComplete, JsonPropertyAttribute{"isComplete"})
      .Field("isSubLevelComplete", &Self::isSubLevelComplete)
      .Field("currentLevel", &Self::currentLevel)
      .Field("currentSubLevel", &Self::currentSubLevel)
      .Field("saveData", &Self::saveData, JsonPropertyAttribute{"clientData"})
      .Field("levelAward", &Self::levelAward);
}

void MetaSagaSpinResult::Describe(Core::TypeTable<MetaSagaSpinResult>& type) {
  using Self = MetaSagaSpinResult;
  type.Attribute(JsonSerializationAttribute())
      .Field("tokensEarned", &Self::tokensEarned)
      .Field("levelStatus", &Self::levelStatus, JsonPropertyAttribute{"status"})
      .Field("metaGameCompletionTriggered", &Self::metaGameCompletionTriggered)
      .Field("saveData", &Self::saveData, JsonPropertyAttribute{"clientData"});
}

void MetaSagaSpinResultVO::Describe(Core::TypeTable<MetaSagaSpinResultVO>& type) {
  using Self = MetaSagaSpinResultVO;
  type.Attribute(JsonSerializationAttribute())
      .Field("metaGameWins", &Self::metaGameWins)
      .Field("newSessionState", &Self::newSessionState, JsonPropertyAttribute{"newGameState"})
      .Field("isMetaGameCompleted", &Self::isMetaGameCompleted,
             JsonPropertyAttribute{"metaGameCompletionTriggered"})
      .Field("totalPayout", &Self::totalPayout);
}

Core::Value MetaSagaSpinResultVO::ToValue() const {
  return JsonPreSerialize(*this);
}

Core::Value MetaSagaMiniGameRoot::ToValue() const {
  return Core::Value::Map({{"state", rootObject ? rootObject->ToValue() : Core::Value::Null()},
                           {"engineConfig", engineConfig},
                           {"tokensBet", tokensBet}});
}

// Asset references

void MetaSagaAssetReferences::Describe(Core::TypeTable<MetaSagaAssetReferences>& type) {
  type.Base<Engine::Component>()
      .Field("Prefabs", &MetaSagaAssetReferences::Prefabs)
      .Field("giftsSprite", &MetaSagaAssetReferences::giftsSprite)
      .Field("nodeCompleteSprites", &MetaSagaAssetReferences::nodeCompleteSprites);
}

void MetaSagaAssetReferences::Init() {
  prefabMap.clear();
  spriteMap.clear();
  for (const Core::Own<Engine::Template>& prefab : Prefabs) {
    if (prefab) prefabMap[SagaTemplateName(prefab->AssetName())] = prefab.Get();
  }
  for (std::size_t i = 0; i < nodeCompleteSprites.size(); ++i) {
    if (nodeCompleteSprites[i]) spriteMap[static_cast<std::int32_t>(i) + 1] = nodeCompleteSprites[i].Get();
  }
}

const Engine::Template& MetaSagaAssetReferences::GetPrefabByName(const std::string& name) const {
  const auto found = prefabMap.find(name);
  if (found == prefabMap.end()) {
    const LogException error(
        fmt::format("[MetaSagaAssetReferences]: Prefab with id {} could not be found", name));
    VBLog::LogHandledException(error);
    throw error;
  }
  return *found->second;
}

Engine::Sprite* MetaSagaAssetReferences::GetGiftSpriteByIndex(std::int32_t index) const {
  if (index < 0 || index >= static_cast<std::int32_t>(giftsSprite.size())) return nullptr;
  return giftsSprite[static_cast<std::size_t>(index)].Get();
}

Engine::Sprite* MetaSagaAssetReferences::GetNodeCompleteSpriteById(std::int32_t id) const {
  const auto found = spriteMap.find(id);
  return found != spriteMap.end() ? found->second : nullptr;
}

void MetaSagaAssetReferences::OnDestroy() {
  prefabMap.clear();
  spriteMap.clear();
  Prefabs.clear();
  Engine::Component::OnDestroy();
}

// Model

void MetaSagaModel::ApplyResult(std::shared_ptr<MetaSagaSpinResultVO> result) {
  resultVO = std::move(result);
  SetCurrentLevel(resultVO->GetCurrentLevel());
  SetMetaGameComplete(resultVO->metaGameWins.metaGameCompletionTriggered);
  const MetaSagaMiniGameSpinParams& params = resultVO->Params();
  if (!params.currentSubLevel) return;
  currentSubLevel = params.currentSubLevel;
  subLevelStatus = params.SubLevelStatus().value_or(std::map<std::int32_t, std::string>{});
  saveData = params.saveData;
}

const MetagameSagaLevelInfo* MetaSagaModel::GetLevelInfo(std::int32_t level) const {
  if (engineConfig == nullptr) return nullptr;
  const auto found = std::ranges::find(engineConfig->nodes, level, &MetagameSagaLevelInfo::id);
  return found != engineConfig->nodes.end() ? &*found : nullptr;
}

std::string MetaSagaModel::GetNodeName(std::int32_t level) const {
  const MetagameSagaLevelInfo* info = GetLevelInfo(level);
  return info != nullptr ? info->name : std::string();
}

std::int32_t MetaSagaModel::GetCollectiblesRequiredForLevel(std::int32_t level) const {
  const MetagameSagaLevelInfo* info = GetLevelInfo(level);
  return info != nullptr ? info->collectiblesRequired : 0;
}

std::int32_t MetaSagaModel::GetAwardForLevel(std::int32_t level) const {
  const MetagameSagaLevelInfo* info = GetLevelInfo(level);
  return info != nullptr ? info->award : 0;
}

std::int64_t MetaSagaModel::GetLevelAwards(std::int32_t level) const {
  if (resultVO == nullptr || !resultVO->Params().levelAward) return 0;
  const auto& awards = *resultVO->Params().levelAward;
  const auto found = awards.find(level);
  return found != awards.end() ? found->second : 0;
}

// A status that the reply does not name reads as LOCKED.
ENUM_NODE_PROGRESSION_STATUS MetaSagaModel::GetNodeStatus(std::int32_t nodeID) const {
  if (GetLevelInfo(CurrentLevel()) == nullptr || resultVO == nullptr)
    return ENUM_NODE_PROGRESSION_STATUS::LOCKED;
  const std::map<std::int32_t, std::string> statuses = resultVO->metaGameWins.LevelStatus();
  const auto found = statuses.find(nodeID);
  return found != statuses.end() ? ParseNodeStatus(found->second) : ENUM_NODE_PROGRESSION_STATUS::LOCKED;
}

ENUM_NODE_PROGRESSION_STATUS MetaSagaModel::GetSubNodeStatusForLevel(std::int32_t level,
                                                                     std::int32_t subLevel) const {
  if (GetLevelInfo(level) == nullptr) return ENUM_NODE_PROGRESSION_STATUS::LOCKED;
  const auto found = subLevelStatus.find(subLevel);
  return found != subLevelStatus.end() ? ParseNodeStatus(found->second)
                                       : ENUM_NODE_PROGRESSION_STATUS::LOCKED;
}

std::int32_t MetaSagaModel::GetCompletedSubNodeID() const {
  std::int32_t completed = -1;
  for (const auto& [id, status] : subLevelStatus) {
    if (ParseNodeStatus(status) == ENUM_NODE_PROGRESSION_STATUS::COMPLETED) completed = id;
  }
  return completed;
}

std::int32_t MetaSagaModel::GetTotalLevelCount() const {
  return resultVO != nullptr ? static_cast<std::int32_t>(resultVO->metaGameWins.LevelStatus().size()) : 0;
}

}  // namespace com::qorgames::videobingo::meta::hiddenobject

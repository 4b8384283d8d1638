#include "games/video_bingo/meta/records.h"

#include <fmt/core.h>

#include "core/json.h"
#include "games/video_bingo/services/logging.h"
#include "weft/json/json_attributes.h"

namespace com::qorgames::videobingo::meta {
namespace {

using Weft::SDK::Utils::Json::JsonPropertyAttribute;
using Weft::SDK::Utils::Json::JsonSerializationAttribute;
using Weft::SDK::Utils::Json::JsonHelpers::JsonPreSerialize;

}  // namespace

void VBMiniGameSpinParams::Describe(Core::TypeTable<VBMiniGameSpinParams>& type) {
  using Self = VBMiniGameSpinParams;
  type.Attribute(JsonSerializationAttribute())
      .Field("type", &Self::type)
      .Field("engineName", &Self::engineName)
      .Field("totalBingosCalled", &Self::totalBingosCalled, JsonPropertyAttribute{"totalBingoCalled"})
      .Field("tokensEarned", &Self::tokensEarned)
      .Field("isTlcFTUE", &Self::isTlcFTUE)
      .Field("metaGameOption", &Self::metaGameOption)
      .Field("metaGameCompletionTriggered", &Self::metaGameCompletionTriggered)
      .Field("levelStatus", &Self::levelStatus, JsonPropertyAttribute{"status"})
      .Field("subLevelstatus", &Self::subLevelstatus, JsonPropertyAttribute{"subLevelStatus"});
}

void VBMiniGameSpinParams::SetOption(E_MetaGameOptions option) {
  if (option == E_MetaGameOptions::Click) metaGameOption = "click";
  if (option == E_MetaGameOptions::Save) metaGameOption = "save";
}

std::string VBMiniGameSpinParams::ToString() const {
  return fmt::format("{{type: {}, engineName: {}, totalBingoCalled: {}, tokensEarned: {}, isTlcFTUE: {}}}",
                     type, engineName, totalBingosCalled, tokensEarned, isTlcFTUE ? "True" : "False");
}

void MetagameSessionStateData::Describe(Core::TypeTable<MetagameSessionStateData>& type) {
  using Self = MetagameSessionStateData;
  type.Attribute(JsonSerializationAttribute())
      .Base<SessionState>()
      .Field("collectibles", &Self::collectibles)
      .Field("collectiblesRequired", &Self::collectiblesRequired)
      .Field("totalBingos", &Self::totalBingos, JsonPropertyAttribute{"totalNumberOfBingosAchieved"})
      .Field("totalCards", &Self::totalCards, JsonPropertyAttribute{"totalNumberOfCardsPlayed"})
      .Field("gameVersion", &Self::gameVersion)
      .Field("freeRoundEnabled", &Self::freeRoundEnabled, JsonPropertyAttribute{"isFreeRoundActive"});
}

Core::Value MetagameSessionStateData::ToValue() const {
  return JsonPreSerialize(*this);
}

void MetagameSessionState::Describe(Core::TypeTable<MetagameSessionState>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Base<MetagameSessionStateData>()
      .Field("miniGameState", &MetagameSessionState::miniGameState);
}

IMiniGameSpinParams* MetagameSessionState::GetMiniGameSpinParams() {
  if (!shared) shared = GetMiniGameSpinParams<VBMiniGameSpinParams>();
  return shared.get();
}

Core::Value MetagameSessionState::ToValue() const {
  return JsonPreSerialize(*this);
}

void MetagameSessionState::LeaveParamsBreadcrumb(const std::string& text) const {
  VBLog::LeaveBreadcrumb("Type:" + text + "\nData:" + Core::ToJson(miniGameState));
}

void VBMetaGameEngineClientData::Describe(Core::TypeTable<VBMetaGameEngineClientData>& type) {
  using Self = VBMetaGameEngineClientData;
  type.Attribute(JsonSerializationAttribute())
      .Field("metagameButtonType", &Self::metagameButtonType)
      .Field("enableNodeProgression", &Self::enableNodeProgression)
      .Field("inProgressInfoText", &Self::inProgressInfoText)
      .Field("showActualProgress", &Self::showActualProgress);
}

void VBMetaGameEngine::Describe(Core::TypeTable<VBMetaGameEngine>& type) {
  using Self = VBMetaGameEngine;
  type.Attribute(JsonSerializationAttribute())
      .Field("type", &Self::type)
      .Field("id", &Self::id)
      .Field("metaGameVersion", &Self::metaGameVersion, JsonPropertyAttribute{"gameVersion"})
      .Field("clientData", &Self::clientData);
}

std::string VBMetaGameEngine::ToString() const {
  return fmt::format("{{type: {}, id: {}, gameVersion: {}, clientData: {}}}", type, id, metaGameVersion,
                     clientData ? Core::ToJson(JsonPreSerialize(*clientData)) : "null");
}

void MilestoneData::Describe(Core::TypeTable<MilestoneData>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("id", &MilestoneData::id)
      .Field("levelId", &MilestoneData::levelId, JsonPropertyAttribute{"levelCompleteID"})
      .Field("name", &MilestoneData::name)
      .Field("enemiesToKill", &MilestoneData::enemiesToKill);
}

std::string MilestoneData::ToString() const {
  return fmt::format("{{name: {}, id: {}, levelCompleteID: {}, enemiesToKill: {}}}", name, id, levelId,
                     enemiesToKill);
}

}  // namespace com::qorgames::videobingo::meta

/*
 * Turns meta game records into wire values and back, through the field tables that the Describe
 * methods fill and a few converters between id-keyed objects and ordered maps. Status and
 * collectible maps stay in the records as raw values and are converted when a getter asks for
 * them. A session state keeps its move parameters raw too, converts them to a typed record on
 * request and logs each successful reading.
 */
#include "games/video_bingo/meta/records.h"

#include <fmt/core.h>

#include <charconv>

#include "core/json.h"
#include "games/video_bingo/services/logging.h"
#include "weft/json/json_attributes.h"

namespace com::qorgames::videobingo::meta {
namespace {

using Weft::SDK::Utils::Json::JsonPropertyAttribute;
using Weft::SDK::Utils::Json::JsonSerializationAttribute;
using Weft::SDK::Utils::Json::JsonHelpers::JsonPreSerialize;

// Accepts a name only if the whole of it is a decimal number that fits 32 bits: "12" gives 12,
// while "12a" stops before the end, and an empty or too large name sets the error.
std::optional<std::int32_t> IdOf(const std::string& name) {
  std::int32_t id = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), id);
  if (error != std::errc() || end != name.data() + name.size()) return std::nullopt;
  return id;
}

}  // namespace

std::map<std::int32_t, std::string> StatusMapOf(const Core::Value& map) {
  std::map<std::int32_t, std::string> statuses;
  if (!map.IsMap()) return statuses;
  // Keys become numbers, so the result runs 2 before 10 whatever the order of the members. Names
  // that parse to the same id, such as "7" and "07", share one entry, and the later one read wins.
  for (const auto& [name, value] : map.Members()) {
    const std::optional<std::int32_t> id = IdOf(name);
    if (id && value.IsText()) statuses[*id] = value.Text();
  }
  return statuses;
}

std::map<std::int32_t, std::int32_t> CountMapOf(const Core::Value& map) {
  std::map<std::int32_t, std::int32_t> counts;
  if (!map.IsMap()) return counts;
  for (const auto& [name, value] : map.Members()) {
    const std::optional<std::int32_t> id = IdOf(name);
    if (id && value.IsInteger()) counts[*id] = value.ToInt32();
  }
  return counts;
}

// Writes ids as plain decimal names, which StatusMapOf reads back to the same ids.
Core::Value ToWireMap(const std::map<std::int32_t, std::string>& map) {
  Core::Value wire = Core::Value::Map();
  for (const auto& [id, text] : map) wire.Set(std::to_string(id), text);
  return wire;
}

void VBMiniGameSpinParams::Describe(Core::TypeTable<VBMiniGameSpinParams>& type) {
  using Self = VBMiniGameSpinParams;
  // The attribute on a field gives its name on the wire where that differs from the member's. The
  // levelStatus cache is not listed, since it is derived from status.
  type.Attribute(JsonSerializationAttribute())
      .Field("type", &Self::type)
      .Field("engineName", &Self::engineName)
      .Field("totalBingosCalled", &Self::totalBingosCalled, JsonPropertyAttribute{"totalBingoCalled"})
      .Field("tokensEarned", &Self::tokensEarned)
      .Field("isTlcFTUE", &Self::isTlcFTUE)
      .Field("metaGameOption", &Self::metaGameOption)
      .Field("metaGameCompletionTriggered", &Self::metaGameCompletionTriggered)
      .Field("status", &Self::status)
      .Field("subLevelStatus", &Self::subLevelStatus);
}

const std::map<std::int32_t, std::string>& VBMiniGameSpinParams::GetLevelStatus() const {
  // Rebuilt on every call, so changes to status show up at once. The returned reference is to this
  // one member, so a later call replaces what an earlier caller still holds; copy it to keep the
  // old statuses.
  levelStatus = StatusMapOf(status);
  return levelStatus;
}

std::optional<std::map<std::int32_t, std::string>> VBMiniGameSpinParams::SubLevelStatus() const {
  // A missing map and an empty one stay distinct: an object with no usable entries yields an empty
  // map, not nullopt.
  if (!subLevelStatus.IsMap()) return std::nullopt;
  return StatusMapOf(subLevelStatus);
}

void VBMiniGameSpinParams::SetOption(E_MetaGameOptions option) {
  // An option other than these two leaves the earlier text in place.
  if (option == E_MetaGameOptions::Click) metaGameOption = "click";
  if (option == E_MetaGameOptions::Save) metaGameOption = "save";
}

std::string VBMiniGameSpinParams::ToString() const {
  // Doubled braces print as single ones. The status maps, the option and the completion flag are
  // left out of this text.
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

std::optional<std::map<std::int32_t, std::int32_t>> MetagameSessionStateData::GetCollectibles() const {
  if (!collectibles.IsMap()) return std::nullopt;
  return CountMapOf(collectibles);
}

// Each derived state overrides this with the same body, because *this has the static type of the
// class whose method runs, and that type selects the field table.
Core::Value MetagameSessionStateData::ToValue() const {
  return JsonPreSerialize(*this);
}

void MetagameSessionState::Describe(Core::TypeTable<MetagameSessionState>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Base<MetagameSessionStateData>()
      .Field("miniGameState", &MetagameSessionState::miniGameState);
}

IMiniGameSpinParams* MetagameSessionState::GetMiniGameSpinParams() {
  // Only a successful reading is kept: a null result is tried again on the next call, while later
  // changes to miniGameState do not reach a record already held. The record stays owned by this
  // state, so the pointer must not outlive it.
  if (!shared) shared = GetMiniGameSpinParams<VBMiniGameSpinParams>();
  return shared.get();
}

Core::Value MetagameSessionState::ToValue() const {
  return JsonPreSerialize(*this);
}

void MetagameSessionState::LeaveParamsBreadcrumb(const std::string& text) const {
  // Puts the typed reading beside the raw parameters, so that a field lost or altered in
  // conversion can be seen in the log.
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
  // Client data is optional, so its absence is printed as null rather than dereferenced.
  return fmt::format("{{type: {}, id: {}, gameVersion: {}, clientData: {}}}", type, id, metaGameVersion,
                     clientData ? Core::ToJson(JsonPreSerialize(*clientData)) : "null");
}

void MilestoneData::Describe(Core::TypeTable<MilestoneData>& type) {
  // The level travels as "levelCompleteID", and ToString prints it under that name as well.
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

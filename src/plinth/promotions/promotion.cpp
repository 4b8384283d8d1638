/*
 * Gives typed access to a promotion's metadata, checks trigger conditions against values and
 * counts down the remaining time. Triggers and unlock levels are parsed on first use and kept, so
 * a later change to metaData does not reach them. GetDynamicTrigger has to find a trigger before
 * GetDynamicTriggerData returns anything. The countdown has no clock of its own: it advances only
 * when UpdateTime is told how much time has passed.
 */
#include "plinth/promotions/promotion.h"

#include "core/json_mapping.h"
#include "core/text.h"
#include "plinth/logger/qor_log.h"

namespace Plinth::Promotions {

void SingleStringOperand::Describe(Core::TypeTable<SingleStringOperand>& type) {
  type.Field("Operand1", &SingleStringOperand::Operand1)
      .Field("DataOperator", &SingleStringOperand::DataOperator);
}

bool SingleStringOperand::IsMatch(std::string_view value, bool ignoreCase) const {
  return Promotion::ApplyDataOperator(DataOperator, value, Operand1, ignoreCase);
}

void TriggerCondition::Describe(Core::TypeTable<TriggerCondition>& type) {
  type.Field("Operand1", &TriggerCondition::Operand1)
      .Field("Operand2", &TriggerCondition::Operand2)
      .Field("DataOperator", &TriggerCondition::DataOperator);
}

bool TriggerCondition::IsMatch(std::int64_t value) const {
  return Promotion::ApplyDataOperator(DataOperator, value, Operand1, Operand2);
}

// GetDynamicTriggerData reads its JSON by these names, so they must match the metadata's keys;
// SubLobbyID is spelled unlike GameId and LobbyId.
void DynamicTriggerData::Describe(Core::TypeTable<DynamicTriggerData>& type) {
  type.Field("GameId", &DynamicTriggerData::GameId)
      .Field("LobbyId", &DynamicTriggerData::LobbyId)
      .Field("SubLobbyID", &DynamicTriggerData::SubLobbyID)
      .Field("Tokens", &DynamicTriggerData::Tokens)
      .Field("Medallions", &DynamicTriggerData::Medallions);
}

Promotion::Promotion(PromotionDetails details) : PromotionDetails(std::move(details)) {
  // A value without members, such as an absent one, becomes an empty map, so the lookups by name
  // meet a map.
  if (AssetBundleUrls.Members().empty()) AssetBundleUrls = Core::Value::Map();
  if (metaData.Members().empty()) metaData = Core::Value::Map();
}

// Copies the details alone: what Promotion itself adds starts from its defaults. Tag is one of the
// details and is cleared separately, so a copy of a store promotion no longer carries "STORE".
Promotion::Promotion(const Promotion& promotion) : Promotion(PromotionDetails(promotion)) {
  Tag.clear();
}

bool Promotion::ApplyDataOperator(DataOperators dataOperator, std::int64_t value, std::int64_t lValue,
                                  std::int64_t rValue) {
  // rValue matters only to the two range operators; the others compare with lValue.
  switch (dataOperator) {
    case DataOperators::EqualTo:
      return value == lValue;
    case DataOperators::LessThan:
      return value < lValue;
    case DataOperators::MoreThan:
      return value > lValue;
    case DataOperators::Between:
      // Both bounds belong to the range: with 5 and 10, the values 5 and 10 match. If lValue is
      // the larger, nothing does.
      return lValue <= value && value <= rValue;
    case DataOperators::NotBetween:
      return value <= lValue || value >= rValue;
  }
  // Reached only by a value outside the enumerators above, which then matches nothing.
  QorLog::LogError("GetResultOfOperator : Operator not defined");
  return false;
}

bool Promotion::ApplyDataOperator(DataOperators, std::string_view value, std::string_view lValue,
                                  bool ignoreCase) {
  return ignoreCase ? Core::EqualsIgnoreCase(value, lValue) : value == lValue;
}

bool Promotion::TryGetMetaData(std::string_view dataName, Core::Value& value) const {
  // An empty name counts as absent without a lookup. The caller's value is overwritten even when
  // the result is false.
  value = dataName.empty() ? Core::Value() : metaData[dataName];
  return !value.IsAbsent();
}

std::string Promotion::GetCustomSaleName() const {
  std::string saleName;
  if (!TryGetMetaData(PromotionConstants::SALE_FIELD_NAME, saleName)) {
    QorLog::LogError(
        "Promotion : GetCustomSaleName - Failed to read field customSale in metadata for promotion - {0}",
        Label());
  }
  return saleName;
}

bool Promotion::IsPersistent() const {
  bool isPersistent = false;
  // A missing flag counts as persistent; only a field that is read as false gives false.
  return !TryGetMetaData(PromotionConstants::PERSISTENT, isPersistent) || isPersistent;
}

std::int64_t Promotion::GetUserLevel() const {
  std::int64_t level = 0;
  // A missing level is logged but not signalled, so the caller cannot tell it from a stored 0.
  if (!TryGetMetaData(PromotionConstants::USER_LEVEL, level)) {
    QorLog::LogDebug("Promotion : ReadUserLevel - Failed to read field level in metadata for promotion - {0}",
                     Label());
  }
  return level;
}

std::int64_t Promotion::GetImpressionCount() const {
  std::int64_t count = 0;
  if (!TryGetMetaData(PromotionConstants::IMPRESSION_COUNT, count)) {
    QorLog::LogError(
        "Promotion : ReadImpressionCount - Failed to read field  impressions in metadata for promotion - {0}",
        Label());
  }
  return count;
}

std::int64_t Promotion::GetImpressionPeriodInMinutes() const {
  std::int64_t minutes = 0;
  if (!TryGetMetaData(PromotionConstants::IMPRESSION_PERIOD, minutes)) {
    QorLog::LogError(
        "Promotion : ReadImpressionPeriodFromMetaData - Failed to read field impressionPeriod in metadata "
        "for promotion - {0}",
        Label());
  }
  return minutes;
}

const std::vector<PromotionTriggers>& Promotion::GetPromotionTriggers() {
  // The optional records that reading took place, so an empty result is kept too and bad names are
  // logged once.
  if (!triggerList) triggerList = ReadTriggers();
  return *triggerList;
}

std::vector<PromotionTriggers> Promotion::ReadTriggers() {
  const Core::Value& names = metaData[PromotionConstants::TRIGGERS];
  // Without an array the dynamic trigger is not looked up either, and the result is empty.
  if (!names.IsArray()) {
    QorLog::LogDebug(
        "Promotion : GetPromotionTriggersInternal - No data for field triggers in promotion metadata");
    return {};
  }

  std::vector<PromotionTriggers> triggers;
  for (const Core::Value& name : names.Items()) {
    // An unknown name is skipped, so one bad entry does not cost the others.
    if (const auto trigger = Core::ParseEnum<PromotionTriggers>(Core::ToText(name), true)) {
      triggers.push_back(*trigger);
    } else {
      QorLog::LogError(
          "Promotion : ReadPromotionTriggersFromMetaData - Failed to read trigger {0} in metadata for "
          "promotion - {1}",
          name, Label());
    }
  }
  // The call in the condition sets the dynamicTrigger that is then appended. A trigger that the
  // array names as well occurs twice.
  if (GetDynamicTrigger() != PromotionTriggers::None) triggers.push_back(dynamicTrigger);
  return triggers;
}

PromotionTriggers Promotion::GetDynamicTrigger() {
  // Only a found trigger is remembered; after None, the next call reads the metadata again.
  if (dynamicTrigger != PromotionTriggers::None) return dynamicTrigger;
  const std::string name = Core::ToText(metaData[PromotionConstants::DYNAMIC_TRIGGER]);
  if (const auto trigger = Core::ParseEnum<PromotionTriggers>(name)) {
    dynamicTrigger = *trigger;
  } else if (!name.empty()) {
    QorLog::LogDebug(
        "ReadPromotionDynamicTriggerFromMetaData : Cannot read dynamic trigger {0} in promotion {1}", name,
        Label());
  }
  return dynamicTrigger;
}

const DynamicTriggerData* Promotion::GetDynamicTriggerData() {
  // This does not read the trigger itself. Until GetDynamicTrigger has found one, directly or
  // through GetPromotionTriggers, the result is null, even when the metadata holds conditions.
  if (dynamicTrigger == PromotionTriggers::None) return nullptr;
  const Core::Value& conditions = metaData[PromotionConstants::DYNAMIC_TRIGGER_DATA];
  if (!dynamicTriggerData && conditions.HasValue()) {
    try {
      // If parsing throws, the optional stays empty, so the next call tries again and logs again.
      dynamicTriggerData = Core::FromJson<DynamicTriggerData>(Core::ToJson(conditions));
    } catch (const std::exception& error) {
      QorLog::LogError("GetDynamicTriggerData : Could not read trigger data for {0}, error - {1}", Label(),
                       error.what());
    }
  }
  return dynamicTriggerData ? &*dynamicTriggerData : nullptr;
}

const std::vector<std::int64_t>& Promotion::GetPromotionUnlockLevels() {
  if (!unLockLevels) unLockLevels = ReadUnlockLevels();
  return *unLockLevels;
}

std::vector<std::int64_t> Promotion::ReadUnlockLevels() const {
  std::string json;
  // Unlike the triggers, the levels are a string that holds JSON: "[5,10]" gives 5 and 10. A
  // missing or empty string gives no levels and no log entry.
  if (!TryGetMetaData(PromotionConstants::TRIGGER_USER_LEVELS, json) || json.empty()) return {};
  try {
    return Core::FromJson<std::vector<std::int64_t>>(json);
  } catch (const std::exception&) {
    QorLog::LogError(
        "Promotion : ReadPromotionUnlockLevelsFromMetaData -  Failed to read field unlocklevel in metadata "
        "for promotion - {0}",
        Label());
    return {};
  }
}

std::string ToString(PromotionTriggers trigger) {
  return Core::EnumName(trigger);
}
std::string ToString(PromotionType type) {
  return Core::EnumName(type);
}

// Only stores the callback and the seconds. The parameter hides the member of the same name, hence
// the explicit this.
void Promotion::StartPromotionTimer(Core::TimeSpan duration, Core::Action<std::string> onTimeUp) {
  this->onTimeUp = std::move(onTimeUp);
  remainingTimeForPromotion = Utils::CommonUtils::TotalSecondsFromSpan(duration);
  QorLog::LogDebug("PromotionTimer Started - Name : {0} duration : {1}", Name, remainingTimeForPromotion);
}

void Promotion::UpdateTimeRemaining(Core::TimeSpan duration) {
  remainingTimeForPromotion = Utils::CommonUtils::TotalSecondsFromSpan(duration);
  QorLog::LogDebug("UpdateTimeRemaining - Name {0} : duration : {1}", Name, remainingTimeForPromotion);
}

void Promotion::UpdateTime(std::int64_t timeElapsed) {
  if (remainingTimeForPromotion >= 0) remainingTimeForPromotion -= timeElapsed;
  // At the end listeners get 0, not the overshoot: 2 seconds left and 3 elapsed would give -1.
  if (IsTimerRunning()) return NotifyTimeRemaining.Raise(remainingTimeForPromotion);
  NotifyTimeRemaining.Raise(0);
  EndCountdown();
}

void Promotion::StopPromotionTimer() {
  // Dropped before EndCountdown, which would otherwise report to the owner that the time is up.
  onTimeUp = nullptr;
  EndCountdown();
}

void Promotion::EndCountdown() {
  QorLog::LogDebug("PromotionTimer Ended - Id = {0} Name {1}", Id, Name);
  remainingTimeForPromotion = 0;
  // Listeners are dropped with each countdown, so they must be added again for the next one.
  NotifyTimeRemaining.Clear();
  // Called last, so the handler finds the remaining time already at 0.
  onTimeUp(Id);
}

}  // namespace Plinth::Promotions

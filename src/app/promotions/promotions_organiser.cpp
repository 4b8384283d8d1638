/*
 * Runs one feature's promotions as timed periods with a limited number of showings.
 * SetUpPromotions files them under their triggers, StartProgress resumes or opens periods for
 * those the player's level allows, and the one-second ticker counts them down. A trigger event
 * walks its promotions in priority order and announces the first that is available and passes the
 * level, data and impression checks. Periods and impressions change in saveData first and reach
 * the remote preferences through SaveProgress while saveDataToRemote is set.
 * InitPromotionsOrganizer, FetchSaveData and SetUpPromotions have to come before StartProgress,
 * which works on what they fill in.
 */
#include "app/promotions/promotions_organiser.h"

#include <algorithm>
#include <limits>

#include "core/json.h"
#include "host/common.h"

namespace Qor::Modules::Promotions {
namespace {

using Common::Logger::QorLog;
using Common::Logger::QorLogChannel;
using Plinth::Promotions::PromotionType;
using Plinth::Promotions::PromotionEventConstants::GAME_ID;
using Plinth::Promotions::PromotionEventConstants::LOBBY_ID;
using Plinth::Promotions::PromotionEventConstants::MEDALLIONS;
using Plinth::Promotions::PromotionEventConstants::SUB_LOBBY_ID;
using Plinth::Promotions::PromotionEventConstants::TOKENS;

// The shortest remainder worth counting down: with a second or less left GetTimeRemaining gives
// the old period up, and StartTimerForPromotion refuses to start a timer.
constexpr std::int64_t kOneSecond = Core::kTicksPerSecond;
// Taken off a promotion's end: one that ends at 20:00 UTC is cut off at 19:55.
constexpr std::int64_t kCutOffMargin = 5 * Core::kTicksPerMinute;
// One day, used when a promotion's own period is below one minute or does not fit 32 bits.
constexpr std::int64_t kDefaultPeriodMinutes = 1440;

std::string Span(std::int64_t ticks) {
  return Core::TimeSpan::FromTicks(ticks).ToString();
}

// A record may come back from the preferences as a map, or as the JSON text of one.
Core::Value AsMap(const Core::Value& record) {
  // The map is handed back without a clone, so whoever wants to change it has to clone it first,
  // as WriteEntry does.
  if (record.IsMap()) return record;
  if (record.IsText()) {
    if (std::optional<Core::Value> parsed = Core::TryParseJson(record.Text()); parsed && parsed->IsMap())
      return *parsed;
  }
  // Unreadable text and other kinds of value become an empty record, so callers can look up a key
  // without checking the kind first.
  return Core::Value::Map();
}

}  // namespace

int SortPromotionsByPriority::Compare(const Promotion* x, const Promotion* y) const {
  // Settled before order is applied, so a null promotion stays in front in a descending sort too.
  // Two nulls compare equal, which a strict ordering needs.
  if (x == nullptr || y == nullptr) return x == y ? 0 : (x == nullptr ? -1 : 1);
  // Priorities 1010 and 2000 give -1 here; a descending order of -1 turns that into 1, which puts
  // 2000 first.
  const int compared = x->Priority < y->Priority ? -1 : (x->Priority > y->Priority ? 1 : 0);
  return compared * order;
}

// The evaluator

bool DynamicTriggerEvaluator::IsTriggerValid(PromotionTriggers trigger, const TriggerPayload& data,
                                             Promotion& promotion) {
  if (trigger == PromotionTriggers::None) return false;
  // The event must carry a non-empty map and be the very trigger the promotion is set up for. A
  // refusal up to here leaves the data of the previous call in place.
  if (!data.IsMap() || trigger != promotion.GetDynamicTrigger() || data.Size() == 0) return false;
  // Both members have to be set before the switch, because the checks it calls take no arguments
  // and read them.
  eventData = data;
  const Plinth::Promotions::DynamicTriggerData* conditions = promotion.GetDynamicTriggerData();
  // Without conditions the stored ones are reset to empty, so those of the promotion judged before
  // cannot answer for this one.
  dynamicTriggerData = conditions != nullptr ? *conditions : Plinth::Promotions::DynamicTriggerData{};
  if (conditions == nullptr) return false;
  QorLog::LogDebug(QorLogChannel::Promotions(), "IsTriggerValid : dynamic trigger {0} event data : {1}",
                   trigger, Core::ToJson(data));
  switch (trigger) {
    case PromotionTriggers::Lobby_SubLobby_Enter:
      return IsSubLobbyEntered();
    case PromotionTriggers::Store_Closed_FromLobby:
      return IsStoreClosedFromLobby();
    case PromotionTriggers::Store_Closed_FromGame:
      return IsStoreClosedFromGame();
    case PromotionTriggers::Player_Tokens_Low:
      return ArePlayerTokensLow();
    case PromotionTriggers::Player_Medallions_Low:
      return ArePlayerMedallionsLow();
    default:
      QorLog::LogError(QorLogChannel::Promotions(),
                       "IsTriggerValid : Cannot determine dynamic trigger for promotion " + promotion.Name);
      return false;
  }
}

bool DynamicTriggerEvaluator::Matches(
    const char* key, const std::optional<Plinth::Promotions::SingleStringOperand>& operand) const {
  if (!operand) return false;
  // A condition that accepts ANY passes before the event is looked at, so it holds even when the
  // event lacks the key.
  if (operand->IsMatch(ANY, true)) return true;
  const Core::Value& value = eventData[key];
  return value.IsText() && operand->IsMatch(value.Text(), false);
}

bool DynamicTriggerEvaluator::Meets(
    const char* key, const std::optional<Plinth::Promotions::TriggerCondition>& condition) const {
  // A value that is absent or not readable as an integer fails, and so does a missing condition:
  // an event without a token balance is not taken for a low one.
  const std::optional<std::int64_t> value = eventData[key].TryInt64();
  return condition && value && condition->IsMatch(*value);
}

bool DynamicTriggerEvaluator::IsSubLobbyEntered() const {
  return Matches(SUB_LOBBY_ID, dynamicTriggerData.SubLobbyID);
}
bool DynamicTriggerEvaluator::IsStoreClosedFromLobby() const {
  return Matches(LOBBY_ID, dynamicTriggerData.LobbyId);
}
bool DynamicTriggerEvaluator::IsStoreClosedFromGame() const {
  return Matches(GAME_ID, dynamicTriggerData.GameId);
}
bool DynamicTriggerEvaluator::ArePlayerTokensLow() const {
  return Meets(TOKENS, dynamicTriggerData.Tokens);
}
bool DynamicTriggerEvaluator::ArePlayerMedallionsLow() const {
  return Meets(MEDALLIONS, dynamicTriggerData.Medallions);
}

// The organiser

PromotionsOrganiser::PromotionsOrganiser(Plinth::Utils::IQorTime& time,
                                         Services::RemotePreference::IRemotePreferenceService& preferences,
                                         Plinth::Progressions::IProgressionsModel& progressions,
                                         IPromotionTriggerSubscriptions& triggerSubscriptions,
                                         IDynamicTriggerEvaluator& evaluator, Engine::Device& device)
    : time(time),
      preferences(preferences),
      progressions(progressions),
      triggerSubscriptions(triggerSubscriptions),
      evaluator(evaluator),
      ticker(this, &PromotionsOrganiser::TimeTicker),
      triggerHandler(this, &PromotionsOrganiser::OnPromotionEventTriggered) {
  // Added once for the organiser's lifetime and left in place by CleanUp, which is why OnAppFocus
  // returns early when there are no promotions.
  device.FocusChanged.Add(this, &PromotionsOrganiser::OnAppFocus);
}

void PromotionsOrganiser::InitPromotionsOrganizer(const std::string& key, const std::string& dataKey,
                                                  bool reset) {
  featureKey = key;
  saveDataKey = dataKey;
  autoReset = reset;
  // Taking the ticker off before adding it keeps a repeated initialisation from subscribing twice,
  // which would count every countdown down two seconds for each one that passes.
  time.SubscribeToOneSecondTickerEvent(ticker, false);
  time.SubscribeToOneSecondTickerEvent(ticker, true);
}

std::vector<PromotionTriggers> PromotionsOrganiser::GetAvailableTriggerList() const {
  std::vector<PromotionTriggers> triggers;
  // The list follows the order in which SetUpPromotions first met each trigger, not the order of
  // the enum.
  for (const auto& [trigger, promotions] : triggerPromotionMap) triggers.push_back(trigger);
  return triggers;
}

// Records

Core::Value PromotionsOrganiser::Record(const std::string& id) const {
  return AsMap(saveData[id]);
}

std::int64_t PromotionsOrganiser::ReadEntry(const Promotion& promotion, const char* key) const {
  // Compares the text rather than the pointer. The choice affects only the logging; both entries
  // are read in the same way.
  const bool isStart = std::string_view(key) == START_DATE;
  if (!saveData.Contains(promotion.Id)) {
    QorLog::LogDebug(QorLogChannel::Promotions(),
                     isStart ? "GetStartTime : featureKey = " + featureKey +
                                   " - StartDate not found for promotion = " + promotion.Name
                             : "GetImpressionCount : featureKey = " + featureKey +
                                   " - impressions not found for promotion = " + promotion.Name);
    // Zero stands for "nothing recorded": GetTimeRemaining reads it as no period yet, and the
    // impression checks as none used.
    return 0;
  }
  const Core::Value record = Record(promotion.Id);
  if (!record.Contains(key)) {
    // Only a missing start is an error. GetTimeRemaining opens a period with the start alone, so a
    // record without impressions is normal until the first one is counted.
    if (isStart) {
      QorLog::LogError(QorLogChannel::Promotions(), "GetStartTime : featureKey = " + featureKey +
                                                        " - StartDate not found in previously saved data");
    }
    return 0;
  }
  return record[key].TryInt64().value_or(0);
}

void PromotionsOrganiser::WriteEntry(const std::string& id, const char* key, std::int64_t value) {
  const bool isStart = std::string_view(key) == START_DATE;
  Core::Value record = saveData.Contains(id) ? Record(id) : Core::Value::Map();
  // These branches only choose what to log. The entry is written in each case, so an unreadable
  // record is replaced by one that holds just this key.
  if (saveData.Contains(id) && record.Size() == 0) {
    QorLog::LogDebug(
        QorLogChannel::Promotions(),
        isStart ? "SetStartTime : featureKey = " + featureKey + " - StartDate not found in saved data"
                : "SetImpressionCount : featureKey = " + featureKey +
                      " - impressions not found in previously saved data");
  } else if (saveData.Contains(id) && !record.Contains(key)) {
    if (isStart) {
      QorLog::LogError(QorLogChannel::Promotions(), "SetStartTime : featureKey = " + featureKey +
                                                        " - StartDate not found in previously saved data");
    } else {
      QorLog::LogDebug(QorLogChannel::Promotions(), "SetImpressionCount : featureKey = " + featureKey +
                                                        " - impressions not found in previously saved data");
    }
  }
  // A fresh record, so that the saved copy of the old one is never changed behind its back.
  record = record.Clone();
  record.Set(key, value);
  saveData.Set(id, record);
}

// Loading and saving

void PromotionsOrganiser::FetchSaveData() {
  Core::Value stored;
  // Both keys must be set before the preferences are asked; with either one empty the data simply
  // starts out as an empty map.
  if (!featureKey.empty() && !saveDataKey.empty() &&
      preferences.TryGetRemotePreferenceValue(featureKey, saveDataKey, stored) && stored.HasValue()) {
    // Cloned because WriteEntry and StartProgress change saveData in place, and those changes
    // should reach the preferences only through SaveProgress. Stored text is parsed into a map of
    // its own.
    saveData = stored.IsMap() ? stored.Clone() : AsMap(stored);
    if (saveData.Size() == 0) {
      QorLog::LogDebug(QorLogChannel::Promotions(), "FetchFeatureSaveData : featureKey = " + featureKey +
                                                        " - Previous save data was not present");
    }
    QorLog::LogDebug(QorLogChannel::Promotions(), "FetchFeatureSaveData : featureKey = " + featureKey +
                                                      " - Previous save data found " +
                                                      Core::ToJson(saveData));
    return;
  }
  saveData = Core::Value::Map();
  QorLog::LogDebug(QorLogChannel::Promotions(), "FetchFeatureSaveData : featureKey = " + featureKey +
                                                    " - Create save data as it started for first time");
}

void PromotionsOrganiser::SaveProgress() {
  // Callers may call this freely: without a pending change nothing is sent and the waiting
  // callback stays where it is.
  if (!saveDataToRemote) return;
  const auto finish = [this](bool saved) {
    // Success and failure both read the preferences again, so saveData ends up as what they hold
    // now and not as what was meant to be saved.
    FetchSaveData();
    // Cleared before the callback runs, because OnDataSaveComplete may start new periods that set
    // the flag again. Clearing it afterwards would lose that request.
    saveDataToRemote = false;
    // The callback is taken out of the member before it is called, which leaves room for a
    // StartProgress inside it to install the next one.
    onFeatureDataSaved.Take()(saved);
  };
  preferences.SetRemotePreferenceValue(
      featureKey, saveDataKey, saveData.Clone(), {this, [finish] { finish(true); }},
      {this, [this, finish] {
         QorLog::LogDebug(QorLogChannel::Promotions(),
                          "SaveProgress : featureKey = " + featureKey + " - data could not be saved");
         finish(false);
       }});
}

PromotionSaveData PromotionsOrganiser::GetSaveData() const {
  // The flag stays set until the save has finished, so a caller gets either settled data or an
  // absent value, not a half-way state.
  return saveDataToRemote ? Core::Value() : saveData;
}

// Set-up

void PromotionsOrganiser::SetUpPromotions(const PromotionList& promotions,
                                          const std::vector<std::string>& externalIds,
                                          Core::Action<bool> onReady,
                                          Core::Action<PromotionTriggers> onNotFound) {
  OnPromotionNotFound = onNotFound;
  // An empty list leaves earlier promotions untouched and only leads to a false answer below.
  if (!promotions.empty()) {
    availablePromotions = promotions;
    if (!externalIds.empty()) externallyInitialisedPromotions = externalIds;
    for (const Core::Own<Promotion>& promotion : availablePromotions) {
      // Everything starts out unavailable. An id that is already known keeps its flag, since
      // try_emplace does not overwrite.
      promotionAvailabilityMap.try_emplace(promotion->Id, false);
      for (const PromotionTriggers trigger : promotion->GetPromotionTriggers()) {
        auto entry = std::ranges::find(triggerPromotionMap, trigger,
                                       &decltype(triggerPromotionMap)::value_type::first);
        if (entry == triggerPromotionMap.end()) {
          triggerPromotionMap.emplace_back(trigger, PromotionList{});
          entry = std::prev(triggerPromotionMap.end());
        }
        // Promotions are appended to whatever the trigger already has, so a second set-up needs
        // CleanUp first or they would be listed twice.
        entry->second.push_back(promotion);
      }
    }
    // GetActivePromotionForTrigger takes the first match, so this order decides who wins. The
    // stable sort keeps equal priorities in the order they were handed in.
    for (auto& [trigger, list] : triggerPromotionMap)
      std::ranges::stable_sort(list, SortPromotionsByPriority(true));
  }
  // Ready also means that the save keys were set beforehand and that at least one promotion has a
  // trigger; without these nothing could be saved or shown.
  onReady(!promotions.empty() && !featureKey.empty() && !saveDataKey.empty() && !triggerPromotionMap.empty());
}

void PromotionsOrganiser::SetExternallyProcessedTriggers(PromotionTriggers trigger) {
  if (IsExternallyProcessed(trigger)) {
    QorLog::LogDebug(
        QorLogChannel::Promotions(),
        "SetExternallyProcessedTriggers : featureKey = {0} - Trying to add {1} trigger multiple times",
        featureKey, trigger);
    return;
  }
  externallyProcessedTriggers.push_back(trigger);
}

void PromotionsOrganiser::ListenToAvailableTriggers(bool listen, std::int32_t priority) {
  if (listen) {
    triggerSubscriptions.SubscribeToTriggers(featureKey, triggerHandler, priority);
  } else {
    triggerSubscriptions.UnsubscribeFromTriggers(featureKey, triggerHandler);
  }
}

void PromotionsOrganiser::CleanUp() {
  ListenToAvailableTriggers(false, -1);
  // The ticker comes back only through InitPromotionsOrganizer, so a cleaned organiser has to be
  // initialised again before its countdowns move.
  time.SubscribeToOneSecondTickerEvent(ticker, false);
  for (const Core::Own<Promotion>& promotion : PromotionList(availablePromotions))
    promotion->StopPromotionTimer();
  availablePromotions.clear();
  timeOverPromotions.clear();
  externallyProcessedTriggers.clear();
  externallyInitialisedPromotions.clear();
  triggerPromotionMap.clear();
  promotionAvailabilityMap.clear();
  // Only the local copy is emptied. The stored record stays, and FetchSaveData can read it back.
  saveData = Core::Value::Map();
}

Core::Own<Promotion> PromotionsOrganiser::Find(const std::string& id) const {
  const auto found =
      std::ranges::find(availablePromotions, id, [](const Core::Own<Promotion>& each) { return each->Id; });
  return found != availablePromotions.end() ? *found : nullptr;
}

// Periods

void PromotionsOrganiser::StartProgress(Core::Action<bool> onSaved, const std::string& promotionId) {
  // Replaces the callback that was waiting, so there is one at a time.
  onFeatureDataSaved = onSaved;
  PromotionList chosen;
  if (!promotionId.empty()) {
    if (Core::Own<Promotion> promotion = Find(promotionId)) chosen.push_back(promotion);
  } else if (!timeOverPromotions.empty()) {
    // The queue is emptied before the loop, so ids queued while these periods start are kept for
    // the next round.
    for (const std::string& id : std::exchange(timeOverPromotions, {})) {
      if (Core::Own<Promotion> promotion = Find(id)) {
        chosen.push_back(promotion);
      } else {
        QorLog::LogError(QorLogChannel::Promotions(), "FetchFeatureSaveData : featureKey = " + featureKey +
                                                          " - Promotion = " + id +
                                                          " not found after time out ");
      }
    }
  } else {
    // With no id and nothing queued this is the first start, which tries every promotion.
    chosen = availablePromotions;
  }
  for (const Core::Own<Promotion>& promotion : chosen) {
    bool justUnlocked = false;
    // A running countdown is left alone, so calling this again neither restarts a period nor
    // resets its impressions.
    if (!IsPromotionAvailableForUserLevel(*promotion, justUnlocked) || promotion->IsTimerRunning()) continue;
    StartPeriod(*promotion);
  }
  // The ids are gathered first, because removing records while walking the members would disturb
  // the walk.
  std::vector<std::string> ids;
  for (const auto& [id, record] : saveData.Members()) ids.push_back(id);
  for (const std::string& id : ids) {
    // Drops records of promotions that are no longer offered. With availablePromotions still empty
    // this would drop all of them, so the set-up has to come first.
    if (!Find(id)) {
      saveData.Remove(id);
      saveDataToRemote = true;
    }
  }
  // SaveProgress does nothing when there is no change, so the callback gets its success here
  // instead.
  if (!saveDataToRemote) onFeatureDataSaved.Take()(true);
  SaveProgress();
}

void PromotionsOrganiser::StartPeriod(Promotion& promotion) {
  const std::int64_t length = GetTimeDuration(promotion).Ticks();
  StartTimerForPromotion(promotion, GetTimeRemaining(promotion, length));
}

Core::TimeSpan PromotionsOrganiser::GetTimeDuration(const Promotion& promotion) const {
  std::int64_t minutes = promotion.GetImpressionPeriodInMinutes();
  // Checked before the minimum, so that a value outside 32 bits is logged as an error while a
  // merely small one is corrected silently.
  if (minutes > std::numeric_limits<std::int32_t>::max() ||
      minutes < std::numeric_limits<std::int32_t>::min()) {
    QorLog::LogError(QorLogChannel::Promotions(),
                     "GetTimeDuration : featureKey = " + featureKey +
                         " - cannot convert impressionPeriod to integer - the value is out of range");
    minutes = kDefaultPeriodMinutes;
  }
  // Zero and negative periods also last a day; a period of 60 stays 60 minutes.
  if (minutes < 1) minutes = kDefaultPeriodMinutes;
  return Core::TimeSpan::FromTicks(minutes * Core::kTicksPerMinute);
}

std::int64_t PromotionsOrganiser::GetTimeRemaining(Promotion& promotion, std::int64_t length) {
  const std::int64_t start = ReadEntry(promotion, START_DATE);
  // Kept for the availability event that StartTimerForPromotion raises right after this.
  featureStartTime = start;
  const std::int64_t now = time.UtcNow().Ticks();
  const std::int64_t cutOff = promotion.To.ToUniversalTime().Ticks() - kCutOffMargin;
  std::int64_t remaining = 0;
  std::int64_t end = 0;
  // Resumes the recorded period: with 1440 minutes begun 1000 minutes ago, 440 are left. A start
  // of 0 means there is none to resume.
  if (start > 0 && start + length - now > kOneSecond) {
    remaining = start + length - now;
    end = start + length;
  } else {
    // No new period may begin at or after the cut-off. The 0 makes StartTimerForPromotion report
    // the promotion as unavailable, and the old record is kept.
    if (now >= cutOff) {
      QorLog::LogError(
          QorLogChannel::Promotions(),
          "GetTimeRemaining : featureKey = {0} with promotion {1}, Promotion is invalid, current time = {2} "
          "promo end time = {3}",
          featureKey, promotion.Name, Span(now), Span(cutOff));
      return 0;
    }
    // Removing the whole record drops its impressions as well, so the new period counts from zero
    // again.
    saveData.Remove(promotion.Id);
    WriteEntry(promotion.Id, START_DATE, now);
    featureStartTime = now;
    saveDataToRemote = true;
    remaining = length;
    end = now + length;
  }
  // Trims a period that would outlast the promotion. At 12:00 with a full day to run and a cut-off
  // at 19:55, 7 hours 55 minutes remain. For a resumed period past its cut-off the result is zero
  // or negative, which the timer start refuses.
  if (end >= cutOff) {
    remaining = cutOff - now;
    QorLog::LogDebug(
        QorLogChannel::Promotions(),
        "GetTimeRemaining : featureKey = {0} with promotion = {1} - Adjust end time as promotion duration "
        "is greater than promo validity, remainingTime = {2}",
        featureKey, promotion.Name, remaining);
  }
  return remaining;
}

void PromotionsOrganiser::StartTimerForPromotion(Promotion& promotion, std::int64_t remaining) {
  if (remaining > kOneSecond && !promotion.IsTimerRunning()) {
    promotion.StartPromotionTimer(Core::TimeSpan::FromTicks(remaining),
                                  {this, &PromotionsOrganiser::OnPromotionTimerOver});
    // Still reported as unavailable: the organiser itself passes only false, and true has to come
    // from outside through this public method. A resumed period with its impressions used up runs
    // its timer but asks for no initialising.
    SetPromotionAvailability(promotion.Id, false, true, HasImpressionsRemaining(promotion, false));
    return;
  }
  QorLog::LogError(
      QorLogChannel::Promotions(),
      "StartTimerForPromotion : featureKey = {0} - Timer failed for promotion = {1}, remaining time = {2}, "
      "timer running = {3}",
      featureKey, promotion.Name, Span(remaining), promotion.IsTimerRunning());
  // Reached when too little time is left or a timer already runs. Either way the promotion ends up
  // unavailable and stopped.
  SetPromotionAvailability(promotion.Id, false, true, false);
  promotion.StopPromotionTimer();
}

void PromotionsOrganiser::OnPromotionTimerOver(const std::string& promotionId) {
  QorLog::LogDebug(QorLogChannel::Promotions(), "OnPromotionTimerOver : Timer over for " + promotionId);
  SetPromotionAvailability(promotionId, false, true, false);
  // Without automatic reset no new period follows, and OnTimeUp waits until the last running
  // countdown has ended.
  if (!autoReset) {
    const bool anyRunning = std::ranges::any_of(
        availablePromotions, [](const Core::Own<Promotion>& each) { return each->IsTimerRunning(); });
    if (!anyRunning) OnTimeUp.Raise();
    return;
  }
  if (promotionId.empty()) return;
  // The pending save will reload saveData when it finishes, which could wipe out a period opened
  // now, so the id waits in the queue.
  if (saveDataToRemote) {
    timeOverPromotions.push_back(promotionId);
    // A callback that is already waiting is not displaced; only a save without one gets the
    // handler that works off the queue.
    if (!onFeatureDataSaved) onFeatureDataSaved = {this, &PromotionsOrganiser::OnDataSaveComplete};
    return;
  }
  StartProgress({this, &PromotionsOrganiser::OnDataSaveComplete}, promotionId);
}

void PromotionsOrganiser::OnDataSaveComplete(bool saved) {
  QorLog::LogDebug(QorLogChannel::Promotions(), "OnDataSaveComplete : featureKey = {0} data was saved = {1}",
                   featureKey, saved);
  // The empty id makes StartProgress take the queued promotions. The check matters, since with an
  // empty queue it would go through all of them.
  if (!timeOverPromotions.empty()) StartProgress({}, "");
}

void PromotionsOrganiser::TimeTicker(std::int32_t elapsed) {
  // Over a copy: a countdown's end may clean the organiser up. The ticker says how many seconds passed.
  for (const Core::Own<Promotion>& promotion : PromotionList(availablePromotions)) {
    // A report of zero or less still counts as one second, so a countdown cannot stall or run
    // backwards.
    promotion->UpdateTime(std::max<std::int32_t>(elapsed, 1));
  }
}

void PromotionsOrganiser::OnAppFocus(bool hasFocus) {
  if (!hasFocus || availablePromotions.empty()) return;
  const std::int64_t now = time.UtcNow().Ticks();
  for (const Core::Own<Promotion>& promotion : PromotionList(availablePromotions)) {
    if (!promotion->IsTimerRunning()) continue;
    // The same cut-off as when the period began.
    const std::int64_t cutOff = promotion->To.ToUniversalTime().Ticks() - kCutOffMargin;
    // Worked out again from the recorded start, because the ticks counted while the app was in the
    // background may not match the time that really passed.
    const std::int64_t end =
        std::min(ReadEntry(*promotion, START_DATE) + GetTimeDuration(*promotion).Ticks(), cutOff);
    QorLog::LogDebug(QorLogChannel::Promotions(), "OnAppFocus : Update Time remaining {0} for promotion {1}",
                     end - now, promotion->Name);
    // Zero or negative when the period ended while the app was out of focus.
    promotion->UpdateTimeRemaining(Core::TimeSpan::FromTicks(end - now));
  }
}

// Impressions and availability

bool PromotionsOrganiser::HasImpressionsRemaining(const Promotion* promotion) {
  return promotion != nullptr && HasImpressionsRemaining(*promotion, false);
}

bool PromotionsOrganiser::HasImpressionsRemaining(const Promotion& promotion, bool count) {
  const std::int64_t allowed = promotion.GetImpressionCount();
  std::int64_t used = ReadEntry(promotion, IMPRESSIONS);
  // With 3 allowed, 0 to 2 used leaves one to show and 3 does not. An allowance of 0 never passes.
  if (used >= allowed) {
    QorLog::LogDebug(QorLogChannel::Promotions(),
                     "HasImpressions : featureKey = {0}, promotion = {1}, impressions = {2} of {3}",
                     featureKey, promotion.Name, used, allowed);
    return false;
  }
  // Changes only saveData. The caller has to set saveDataToRemote, or the count is not sent.
  if (count) WriteEntry(promotion.Id, IMPRESSIONS, ++used);
  if (used == allowed) {
    QorLog::LogDebug(QorLogChannel::Promotions(),
                     featureKey + " HasImpressions : Max impressions reached for " + promotion.Name);
  }
  // Still true when this call used up the last impression, as that is the one about to be shown.
  return true;
}

bool PromotionsOrganiser::ForceMaxImpressionsForPromotion(Promotion& promotion) {
  const std::int64_t allowed = promotion.GetImpressionCount();
  // False tells the caller that nothing changed and no save is needed.
  if (ReadEntry(promotion, IMPRESSIONS) >= allowed) return false;
  WriteEntry(promotion.Id, IMPRESSIONS, allowed);
  // Marks the change but does not send it; that takes a later SaveProgress.
  saveDataToRemote = true;
  return true;
}

void PromotionsOrganiser::SetPromotionAvailability(const std::string& promotionId, bool available,
                                                   bool notify, bool shouldInitialise) {
  const auto entry = promotionAvailabilityMap.find(promotionId);
  // Only ids registered by SetUpPromotions are accepted, so a late call after CleanUp is logged
  // and raises no event.
  if (promotionId.empty() || entry == promotionAvailabilityMap.end()) {
    QorLog::LogError(QorLogChannel::Promotions(),
                     "SetPromotionAvailability : Trying to set unrecognised promotion");
    return;
  }
  // Stored before the event is raised, so a handler that sets the flag again has the last word.
  entry->second = available;
  if (notify) {
    OnPromotionAvailabilityStatus.Raise(
        PromotionAvailabilityStatusInfo{.PromotionId = promotionId,
                                        .IsAvailable = available,
                                        .StartTime = featureStartTime,
                                        .ShouldInitialise = shouldInitialise});
  }
}

bool PromotionsOrganiser::IsAvailable(const Promotion& promotion) const {
  const auto entry = promotionAvailabilityMap.find(promotion.Id);
  return entry != promotionAvailabilityMap.end() && entry->second;
}

// Choice

bool PromotionsOrganiser::IsPromotionAvailableForUserLevel(Promotion& promotion, bool& justUnlocked) const {
  justUnlocked = false;
  const std::optional<Plinth::Progressions::Progression> progression = progressions.GetDefaultProgression();
  if (!progression) return false;
  const std::int64_t level = progression->Level;
  // True only on exactly the required level: a promotion for level 10 is just unlocked at 10 and
  // merely available at 12.
  justUnlocked = level == promotion.GetUserLevel();
  return level >= promotion.GetUserLevel();
}

bool PromotionsOrganiser::IsPromotionAvailableForLevelUnlockTrigger(Promotion& promotion) const {
  const std::optional<Plinth::Progressions::Progression> progression = progressions.GetDefaultProgression();
  if (!progression) return false;
  // The level has to be in the list itself: with levels 5 and 10, a player at 7 does not pass.
  return std::ranges::find(promotion.GetPromotionUnlockLevels(), std::int64_t{progression->Level}) !=
         promotion.GetPromotionUnlockLevels().end();
}

bool PromotionsOrganiser::IsExternallyProcessed(PromotionTriggers trigger) const {
  return std::ranges::find(externallyProcessedTriggers, trigger) != externallyProcessedTriggers.end();
}

bool PromotionsOrganiser::ShouldShowPromotionForTrigger(Promotion& promotion, PromotionTriggers trigger,
                                                        const TriggerPayload& eventData) {
  const bool external = IsExternallyProcessed(trigger);
  if (trigger == promotion.GetDynamicTrigger()) {
    // Only a promotion's dynamic trigger needs event data; its other triggers skip this whole
    // block.
    if (!eventData.IsMap() || eventData.Size() == 0) {
      QorLog::LogDebug(
          QorLogChannel::Promotions(),
          "ShouldShowPromotionForTrigger : Dynamic trigger = {0}, promotion {1} has no event data", trigger,
          promotion.Name);
      return false;
    }
    const bool match = evaluator.IsTriggerValid(trigger, eventData, promotion);
    QorLog::LogDebug(
        QorLogChannel::Promotions(),
        "ShouldShowPromotionForTrigger : Dynamic trigger = {0}, promotion {1}, event data match : {2}",
        trigger, promotion.Name, match);
    if (!match) return false;
  }
  bool justUnlocked = false;
  // A level-up uses the exact unlock levels when the promotion has some. Other triggers, and
  // promotions without such levels, need only the minimum level.
  const bool levelPasses = trigger == PromotionTriggers::PlayerLevelUp && CanPromoBeUnlocked(promotion)
                               ? IsPromotionAvailableForLevelUnlockTrigger(promotion)
                               : IsPromotionAvailableForUserLevel(promotion, justUnlocked);
  if (!levelPasses) return false;
  // Comes last because it may count an impression, which must not be spent on a promotion that
  // another check refuses. For externally processed triggers it only looks.
  return HasImpressionsRemaining(promotion, !external);
}

Core::Own<Promotion> PromotionsOrganiser::GetActivePromotionForTrigger(PromotionTriggers trigger,
                                                                       const TriggerPayload& eventData) {
  QorLog::LogDebug(QorLogChannel::Promotions(),
                   "GetActivePromotionForTrigger - event = {0}, event data = {1}", trigger,
                   eventData.HasValue() ? Core::ToJson(eventData) : std::string("null"));
  const auto entry =
      std::ranges::find(triggerPromotionMap, trigger, &decltype(triggerPromotionMap)::value_type::first);
  if (entry == triggerPromotionMap.end()) return nullptr;
  for (const Core::Own<Promotion>& promotion : PromotionList(entry->second)) {
    if (!IsAvailable(*promotion)) {
      QorLog::LogDebug(
          QorLogChannel::Promotions(),
          "GetActivePromotionForTrigger : feature = {0}, Do not process {1} as {2} is not available",
          featureKey, trigger, promotion->Name);
      continue;
    }
    // The walk ends at the first match, so at most one promotion is charged an impression for each
    // event.
    if (ShouldShowPromotionForTrigger(*promotion, trigger, eventData)) return promotion;
  }
  return nullptr;
}

void PromotionsOrganiser::OnPromotionEventTriggered(PromotionTriggers trigger,
                                                    const TriggerPayload& eventData) {
  // These triggers are left to the feature, which asks through QueryForFeaturePromotion instead.
  if (IsExternallyProcessed(trigger)) return;
  // Periods unlocked by the new level are started before the choice, so a handler that marks such
  // a promotion available at once lets it take part in this same event.
  if (trigger == PromotionTriggers::PlayerLevelUp) StartUnlockedPromotions();
  if (Core::Own<Promotion> promotion = GetActivePromotionForTrigger(trigger, eventData)) {
    saveDataToRemote = true;
    QorLog::LogDebug(QorLogChannel::Promotions(),
                     "OnPromotionEventTriggered : feature = {0}, event = {1}, promotion = {2}", featureKey,
                     trigger, promotion->Name);
    // Raised before the save, so changes a handler makes, such as ForceMaxImpressionsForPromotion,
    // go out with the same record.
    OnPromotionAvailableToShow.Raise(promotion, trigger);
    SaveProgress();
    return;
  }
  QorLog::LogDebug(QorLogChannel::Promotions(),
                   "OnPromotionEventTriggered : feature = {0} - event = {1}, valid promotion not found",
                   featureKey, trigger);
  OnPromotionNotFound(trigger);
}

void PromotionsOrganiser::StartUnlockedPromotions() {
  bool any = false;
  for (const Core::Own<Promotion>& promotion : availablePromotions) {
    bool justUnlocked = false;
    if (IsPromotionAvailableForUserLevel(*promotion, justUnlocked) && justUnlocked &&
        !promotion->IsTimerRunning()) {
      // Borrows the time-over queue, so that one StartProgress without an id starts all of them
      // and saves once.
      timeOverPromotions.push_back(promotion->Id);
      any = true;
    }
  }
  if (any) StartProgress({}, "");
}

Core::Own<Promotion> PromotionsOrganiser::QueryForFeaturePromotion(PromotionTriggers trigger) {
  // No event data is passed, so promotions that have this as their dynamic trigger are passed
  // over.
  Core::Own<Promotion> promotion = GetActivePromotionForTrigger(trigger, {});
  if (promotion) {
    // The trigger has to be registered through SetExternallyProcessedTriggers: for those the
    // search above leaves the count alone, and it is added here.
    HasImpressionsRemaining(*promotion, true);
    saveDataToRemote = true;
  }
  return promotion;
}

PromotionList PromotionsOrganiser::GetUnlockedPromotionsForTrigger(PromotionTriggers trigger) {
  PromotionList unlocked;
  const auto entry =
      std::ranges::find(triggerPromotionMap, trigger, &decltype(triggerPromotionMap)::value_type::first);
  if (entry == triggerPromotionMap.end()) return unlocked;
  for (const Core::Own<Promotion>& promotion : entry->second) {
    bool justUnlocked = false;
    // Only the level is tested. Availability and impressions are not, so the result can hold
    // promotions that cannot be shown now.
    if (IsPromotionAvailableForUserLevel(*promotion, justUnlocked)) unlocked.push_back(promotion);
  }
  return unlocked;
}

Core::Own<Promotion> PromotionsOrganiser::GetHighestPrecedencePromotion() {
  PromotionList candidates;
  for (const Core::Own<Promotion>& promotion : availablePromotions) {
    const bool external = std::ranges::find(externallyInitialisedPromotions, promotion->Id) !=
                          externallyInitialisedPromotions.end();
    // Externally initialised promotions stay candidates even after their impressions are used up;
    // the others drop out.
    if (IsAvailable(*promotion) && promotion->IsPersistent() &&
        (HasImpressionsRemaining(*promotion, false) || external)) {
      QorLog::LogDebug(QorLogChannel::Promotions(), "HUD Promotion Name = " + promotion->Name);
      candidates.push_back(promotion);
    }
  }
  if (candidates.empty()) {
    QorLog::LogDebug(QorLogChannel::Promotions(),
                     "GetPromotionWithHighestPrecedence " + featureKey + " - No promotions are available");
    return nullptr;
  }
  Core::Own<Promotion> chosen = candidates.front();
  if (candidates.size() > 1) {
    std::ranges::stable_sort(candidates, SortPromotionsByPriority(true));
    chosen = candidates.front();
    for (const Core::Own<Promotion>& candidate : candidates) {
      // Among equal priorities the one that ends first wins: of two at 1010 ending on the 3rd and
      // the 1st, the second is chosen, whatever a candidate at 2000 says.
      if (candidate->Priority == candidates.front()->Priority && candidate->To < chosen->To)
        chosen = candidate;
    }
  }
  QorLog::LogDebug(QorLogChannel::Promotions(),
                   "GetPromotionWithHighestPrecedence " + featureKey + " - Promotion Name : " + chosen->Name);
  return chosen;
}

}  // namespace Qor::Modules::Promotions

// Keeps one promotion feature's promotions: their periods and countdowns, the impressions of each period,
// which of them may be shown for a trigger, and the record of all that in the player's remote preferences.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/preferences/remote_preferences.h"
#include "app/promotions/promotion_events.h"
#include "engine/device/device.h"
#include "plinth/progressions/progressions_model.h"
#include "plinth/utils/qor_time.h"

namespace Qor::Modules::Promotions {

using Plinth::Promotions::PromotionList;

// Promotion id to a record of "StartDate" (ticks of the period's start) and "impressions" (of this period).
using PromotionSaveData = Core::Value;

struct PromotionAvailabilityStatusInfo {
  std::string PromotionId;
  bool IsAvailable = false;
  // In UTC ticks, and 0 when no period has been recorded.
  std::int64_t StartTime = 0;
  // The feature should make the promotion ready: have its pop-up at hand.
  bool ShouldInitialise = false;
};

// The bases lie 1000 apart and smaller values win, so a daily bonus goes before a sale and a sale
// before events.
enum class BasePriority : std::int32_t { DailyBonus = 1000, Sale = 2000, Events = 3000 };

namespace PriorityGenerator {
inline constexpr std::int32_t WEIGHT_MULTIPLIER = 10;
// A sale of weight 5 gets 2000 + 5 * 10 = 2050. Weights from 0 to 99 stay within their own base; a
// daily bonus of weight 100 would reach 2000 and tie with a sale.
inline std::int32_t GetPriority(BasePriority baseValue, std::int32_t weight) {
  return static_cast<std::int32_t>(baseValue) + weight * WEIGHT_MULTIPLIER;
}
}  // namespace PriorityGenerator

// Orders promotions by priority, the smaller first; a missing one comes before any other.
struct SortPromotionsByPriority {
  explicit SortPromotionsByPriority(bool ascending) : order(ascending ? 1 : -1) {}
  int Compare(const Promotion* x, const Promotion* y) const;
  bool operator()(const Core::Own<Promotion>& x, const Core::Own<Promotion>& y) const {
    return Compare(x.Get(), y.Get()) < 0;
  }

  // Either 1 or -1, multiplied into the result of Compare.
  std::int32_t order;
};

// Whether a trigger's data matches what a promotion's dynamic trigger asks for.
class IDynamicTriggerEvaluator {
 public:
  virtual ~IDynamicTriggerEvaluator() = default;
  // May keep state between calls, as the implementation below does, so the answer belongs to one
  // trigger and one promotion at a time.
  virtual bool IsTriggerValid(PromotionTriggers trigger, const TriggerPayload& eventData,
                              Promotion& promotion) = 0;
};

class DynamicTriggerEvaluator final : public Core::Object, public IDynamicTriggerEvaluator {
 public:
  // The text offered to a condition to find out whether it accepts every value.
  static constexpr char ANY[] = "Any";

  bool IsTriggerValid(PromotionTriggers trigger, const TriggerPayload& eventData,
                      Promotion& promotion) override;
  // These read the data of the last IsTriggerValid.
  bool IsSubLobbyEntered() const;
  bool IsStoreClosedFromLobby() const;
  bool IsStoreClosedFromGame() const;
  bool ArePlayerTokensLow() const;
  bool ArePlayerMedallionsLow() const;

 private:
  // For conditions on text, such as a lobby or game id. No condition means no match.
  bool Matches(const char* key, const std::optional<Plinth::Promotions::SingleStringOperand>& operand) const;
  // For conditions on whole numbers, such as a token balance. Both the value and the condition
  // have to be there.
  bool Meets(const char* key, const std::optional<Plinth::Promotions::TriggerCondition>& condition) const;

  // Replaced together with eventData by each IsTriggerValid that gets past its first checks, so
  // one evaluator should not judge two promotions at the same time.
  Plinth::Promotions::DynamicTriggerData dynamicTriggerData;
  TriggerPayload eventData;
};

class IPromotionsOrganiser {
 public:
  virtual ~IPromotionsOrganiser() = default;

  // Comes first: loading, saving and the readiness answer of SetUpPromotions all depend on the two
  // keys.
  virtual void InitPromotionsOrganizer(const std::string& featureKey, const std::string& saveDataKey,
                                       bool autoReset) = 0;
  virtual std::vector<PromotionTriggers> GetAvailableTriggerList() const = 0;
  virtual void FetchSaveData() = 0;
  // An empty id means the promotions whose time ran out, or all of them when none are waiting. The
  // callback hears true at once if there was nothing to save.
  virtual void StartProgress(Core::Action<bool> onSaved, const std::string& promotionId) = 0;
  virtual void SaveProgress() = 0;
  virtual PromotionList GetUnlockedPromotionsForTrigger(PromotionTriggers trigger) = 0;
  // The priority matters only when listening starts; it is ignored when listening ends.
  virtual void ListenToAvailableTriggers(bool listen, std::int32_t priority) = 0;
  // Whether the impressions were raised to the allowed number, so that the record must be saved.
  virtual bool ForceMaxImpressionsForPromotion(Promotion& promotion) = 0;
  virtual void SetExternallyProcessedTriggers(PromotionTriggers trigger) = 0;
  // Counts an impression for the promotion it returns but does not save it, so SaveProgress has to
  // follow. Null when none can be shown.
  virtual Core::Own<Promotion> QueryForFeaturePromotion(PromotionTriggers trigger) = 0;
  // Answers before it returns.
  virtual void SetUpPromotions(const PromotionList& promotions, const std::vector<std::string>& externalIds,
                               Core::Action<bool> onReady, Core::Action<PromotionTriggers> onNotFound) = 0;
  virtual void CleanUp() = 0;
  // Absent while changes wait to be saved.
  virtual PromotionSaveData GetSaveData() const = 0;
  virtual void SetPromotionAvailability(const std::string& promotionId, bool available, bool notify,
                                        bool shouldInitialise) = 0;
  // Looks only at available, persistent promotions, whatever their triggers, and returns null when
  // there are none.
  virtual Core::Own<Promotion> GetHighestPrecedencePromotion() = 0;
  virtual bool HasImpressionsRemaining(const Promotion* promotion) = 0;

  Core::Event<Core::Own<Promotion>, PromotionTriggers> OnPromotionAvailableToShow;
  Core::Event<PromotionAvailabilityStatusInfo> OnPromotionAvailabilityStatus;
  // Raised only without automatic reset, once no countdown is running any more.
  Core::Event<> OnTimeUp;
};

class PromotionsOrganiser final : public Core::Object, public IPromotionsOrganiser, public Core::IDisposable {
 public:
  static constexpr char START_DATE[] = "StartDate";
  static constexpr char IMPRESSIONS[] = "impressions";

  PromotionsOrganiser(Plinth::Utils::IQorTime& time,
                      Services::RemotePreference::IRemotePreferenceService& preferences,
                      Plinth::Progressions::IProgressionsModel& progressions,
                      IPromotionTriggerSubscriptions& triggerSubscriptions,
                      IDynamicTriggerEvaluator& evaluator, Engine::Device& device);

  void InitPromotionsOrganizer(const std::string& featureKey, const std::string& saveDataKey,
                               bool autoReset) override;
  std::vector<PromotionTriggers> GetAvailableTriggerList() const override;
  void FetchSaveData() override;
  void StartProgress(Core::Action<bool> onSaved, const std::string& promotionId) override;
  void SaveProgress() override;
  PromotionList GetUnlockedPromotionsForTrigger(PromotionTriggers trigger) override;
  void ListenToAvailableTriggers(bool listen, std::int32_t priority) override;
  bool ForceMaxImpressionsForPromotion(Promotion& promotion) override;
  void SetExternallyProcessedTriggers(PromotionTriggers trigger) override;
  Core::Own<Promotion> QueryForFeaturePromotion(PromotionTriggers trigger) override;
  void SetUpPromotions(const PromotionList& promotions, const std::vector<std::string>& externalIds,
                       Core::Action<bool> onReady, Core::Action<PromotionTriggers> onNotFound) override;
  void CleanUp() override;
  PromotionSaveData GetSaveData() const override;
  void SetPromotionAvailability(const std::string& promotionId, bool available, bool notify,
                                bool shouldInitialise) override;
  Core::Own<Promotion> GetHighestPrecedencePromotion() override;
  bool HasImpressionsRemaining(const Promotion* promotion) override;
  // Ends the subscriptions to ticks and triggers and stops the timers, so none of them calls back
  // into a disposed organiser.
  void Dispose() override { CleanUp(); }

  // Not read by the organiser itself.
  bool IsAutoReset = false;

 private:
  // Records
  Core::Value Record(const std::string& id) const;
  std::int64_t ReadEntry(const Promotion& promotion, const char* key) const;
  // Works on a clone of the record and puts that back whole, keeping the record's other entry.
  void WriteEntry(const std::string& id, const char* key, std::int64_t value);

  // Periods
  void StartPeriod(Promotion& promotion);
  Core::TimeSpan GetTimeDuration(const Promotion& promotion) const;
  // Does more than read: when no period can be resumed it writes a new record and marks the data
  // for saving. Zero or less means that no timer may start.
  std::int64_t GetTimeRemaining(Promotion& promotion, std::int64_t length);
  void StartTimerForPromotion(Promotion& promotion, std::int64_t remaining);
  void OnPromotionTimerOver(const std::string& promotionId);
  void OnDataSaveComplete(bool saved);
  void TimeTicker(std::int32_t elapsed);
  void OnAppFocus(bool hasFocus);
  // With count set, an impression is used up as part of the check.
  bool HasImpressionsRemaining(const Promotion& promotion, bool count);

  // Choice
  bool IsAvailable(const Promotion& promotion) const;
  // False as well when the player's progression is not known.
  bool IsPromotionAvailableForUserLevel(Promotion& promotion, bool& justUnlocked) const;
  bool IsPromotionAvailableForLevelUnlockTrigger(Promotion& promotion) const;
  static bool CanPromoBeUnlocked(Promotion& promotion) {
    return !promotion.GetPromotionUnlockLevels().empty();
  }
  bool IsExternallyProcessed(PromotionTriggers trigger) const;
  bool ShouldShowPromotionForTrigger(Promotion& promotion, PromotionTriggers trigger,
                                     const TriggerPayload& eventData);
  Core::Own<Promotion> GetActivePromotionForTrigger(PromotionTriggers trigger,
                                                    const TriggerPayload& eventData);
  void OnPromotionEventTriggered(PromotionTriggers trigger, const TriggerPayload& eventData);
  void StartUnlockedPromotions();
  Core::Own<Promotion> Find(const std::string& id) const;

  // The five references are borrowed, so what they refer to has to outlive the organiser.
  Plinth::Utils::IQorTime& time;
  Services::RemotePreference::IRemotePreferenceService& preferences;
  Plinth::Progressions::IProgressionsModel& progressions;
  IPromotionTriggerSubscriptions& triggerSubscriptions;
  IDynamicTriggerEvaluator& evaluator;

  std::string featureKey;
  std::string saveDataKey;
  // Belongs to the promotion GetTimeRemaining handled last, not to the feature as a whole.
  std::int64_t featureStartTime = 0;
  bool autoReset = false;
  // Set by a change to saveData that has to be sent, and cleared only when a save finishes,
  // whether it succeeded or not.
  bool saveDataToRemote = false;
  PromotionSaveData saveData = Core::Value::Map();
  std::vector<PromotionTriggers> externallyProcessedTriggers;
  std::vector<std::string> externallyInitialisedPromotions;
  PromotionList availablePromotions;
  // Ids waiting for a new period, because a save was pending when their time ran out or because a
  // level-up unlocked them.
  std::vector<std::string> timeOverPromotions;
  // A vector of pairs rather than a map, which keeps the triggers in the order they were
  // registered. Each list is sorted by priority.
  std::vector<std::pair<PromotionTriggers, PromotionList>> triggerPromotionMap;
  // Holds an entry for each promotion that was set up. A missing id counts as unavailable.
  std::map<std::string, bool> promotionAvailabilityMap;
  // Waits for the end of one save and is emptied when it is called.
  Core::Action<bool> onFeatureDataSaved;
  Core::Action<PromotionTriggers> OnPromotionNotFound;
  // This and triggerHandler are members because the same object has to be passed again to
  // unsubscribe.
  Plinth::Utils::IQorTime::OneSecondEvent ticker;
  TriggerCallback triggerHandler;
};

}  // namespace Qor::Modules::Promotions

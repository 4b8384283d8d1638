#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/date_time.h"
#include "core/event.h"
#include "core/type_table.h"
#include "engine/render/sprite.h"
#include "plinth/promotions/promotion_types.h"
#include "plinth/utils/common_utils.h"

namespace Plinth::Promotions {

CORE_ENUM(DataOperators, EqualTo, LessThan, MoreThan, Between, NotBetween);

// A condition on a text. It tests equality, whatever its operator.
struct SingleStringOperand {
  static void Describe(Core::TypeTable<SingleStringOperand>& type);

  bool IsMatch(std::string_view value, bool ignoreCase) const;

  std::string Operand1;
  DataOperators DataOperator = DataOperators::EqualTo;
};

// A condition on a number.
struct TriggerCondition {
  static void Describe(Core::TypeTable<TriggerCondition>& type);

  bool IsMatch(std::int64_t value) const;

  std::int64_t Operand1 = 0;
  std::int64_t Operand2 = 0;
  DataOperators DataOperator = DataOperators::EqualTo;
};

// What a dynamic trigger asks of its event's data; see PromotionEventConstants.
struct DynamicTriggerData {
  static void Describe(Core::TypeTable<DynamicTriggerData>& type);

  std::optional<SingleStringOperand> GameId;
  std::optional<SingleStringOperand> LobbyId;
  std::optional<SingleStringOperand> SubLobbyID;
  std::optional<TriggerCondition> Tokens;
  std::optional<TriggerCondition> Medallions;
};

// What the backend says about a promotion.
struct PromotionDetails {
  std::string Id;
  bool Enabled = false;
  std::int32_t Priority = 0;
  // In UTC.
  Core::DateTime From;
  Core::DateTime To;
  PromoAction Action;

  // Store promotions only. A picture that could not be had has an empty entry.
  std::map<ImageType, Core::Own<Engine::Sprite>> Images;
  std::string Tag;

  // Pop-ups only.
  std::string Name;
  std::string AssetValue;
  PromotionType PromoType = PromotionType::Store;
  std::vector<SaleTimerConfiguration> SalesTimerConfigs;
  Core::Value AssetBundleUrls;
  Core::Value metaData;
};

// An offer for a window of time: a sale in the store, or a pop-up. Metadata that is missing or of the wrong
// kind is logged and reads as empty.
class Promotion final : public Core::Object, public PromotionDetails {
 public:
  explicit Promotion(PromotionDetails details);
  // Shares the pictures and the maps. The tag, the countdown and the trigger state are not taken over.
  explicit Promotion(const Promotion& promotion);

  // A value on a bound satisfies both Between and NotBetween.
  static bool ApplyDataOperator(DataOperators dataOperator, std::int64_t value, std::int64_t lValue,
                                std::int64_t rValue);
  static bool ApplyDataOperator(DataOperators dataOperator, std::string_view value, std::string_view lValue,
                                bool ignoreCase);

  bool TryGetMetaData(std::string_view dataName, Core::Value& value) const;
  // Only for a value of exactly that type.
  template <class T>
  bool TryGetMetaData(std::string_view dataName, T& value) const {
    value = T{};
    return !dataName.empty() && Utils::CommonUtils::TryGetValue(metaData, dataName, value);
  }

  std::string GetCustomSaleName() const;
  // True unless the metadata says false.
  bool IsPersistent() const;
  std::int64_t GetUserLevel() const;
  std::int64_t GetImpressionCount() const;
  std::int64_t GetImpressionPeriodInMinutes() const;
  // The listed triggers and then the dynamic one; without a list, not even that.
  const std::vector<PromotionTriggers>& GetPromotionTriggers();
  PromotionTriggers GetDynamicTrigger();
  // Null until one of the two functions above has found the dynamic trigger.
  const DynamicTriggerData* GetDynamicTriggerData();
  const std::vector<std::int64_t>& GetPromotionUnlockLevels();

  // The countdown is in whole seconds, and the caller drives it with UpdateTime. `onTimeUp` gets the id.
  void StartPromotionTimer(Core::TimeSpan duration, Core::Action<std::string> onTimeUp);
  void UpdateTimeRemaining(Core::TimeSpan duration);
  void UpdateTime(std::int64_t timeElapsed);
  void StopPromotionTimer();
  bool IsTimerRunning() const { return remainingTimeForPromotion > 0; }

  // Carries the seconds left. The end of the countdown removes every handler.
  Core::Event<std::int64_t> NotifyTimeRemaining;
  // The trigger under which the promotion is being shown.
  PromotionTriggers CurrentActiveTrigger = PromotionTriggers::None;
  bool IsRegularFeature = false;
  // Where its pop-up was found: the screen's asset id, and the bundle that holds it. Set once downloaded.
  std::string assetId;
  std::string bundleId;

 private:
  const std::string& Label() const { return Name.empty() ? Id : Name; }
  std::vector<PromotionTriggers> ReadTriggers();
  std::vector<std::int64_t> ReadUnlockLevels() const;
  void EndCountdown();

  std::optional<std::vector<PromotionTriggers>> triggerList;
  PromotionTriggers dynamicTrigger = PromotionTriggers::None;
  std::optional<DynamicTriggerData> dynamicTriggerData;
  std::optional<std::vector<std::int64_t>> unLockLevels;
  std::int64_t remainingTimeForPromotion = 0;
  Core::Action<std::string> onTimeUp;
};

using PromotionList = std::vector<Core::Own<Promotion>>;

}  // namespace Plinth::Promotions

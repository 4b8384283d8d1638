#include "app/analytics/gilded_engine.h"

#include "app/ads_medallions/ads_medallions.h"
#include "app/gilded_engine/model.h"
#include "app/gilded_engine/signals.h"
#include "app/users/brightwell_user.h"
#include "core/text.h"

namespace Qor::Modules::Analytics {
namespace {

using AnalyticDataUtils::ConcatData;

constexpr char kGroup[] = "GENGINE";
constexpr char kOriginKey[] = "gldn_from_where";

}  // namespace

GildedEngineAnalyticsAggregator::GildedEngineAnalyticsAggregator(
    Core::SignalBus& bus, GeneralDataAnalyticsAggregator& general,
    Plinth::Analytics::IAnalyticsService& analyticsService, GildedEngine::IGildedEngineModel& model,
    BrightwellUsers::IBrightwellUser& user, PurchaseAnalyticsAggregator& purchases)
    : Aggregator(bus, general, analyticsService), model(model), user(user), purchases(purchases) {
  On<GldnTriggerSignal>([this] {
    _gldnRequestedTimeStamp = RealSeconds();
    _fromWhere = StoredOrigin();
    this->user.DeleteSessionValue(kOriginKey);
    if (!_fromWhere || Core::Trim(*_fromWhere).empty()) {
      _fromWhere = GeneralDataAnalyticsAggregator::LobbyLocation;
      _trigger = "gldn_tap";
    } else {
      _trigger = "popup";
    }
    SendMachine("TRIGGER", std::nullopt, MachineEventData());
  });
  On<GldnEnterSignal>([this](const GldnEnterSignal& signal) {
    const float now = RealSeconds();
    DataPoints data = MachineEventData();
    Add(data, "load_ms", (now - _gldnRequestedTimeStamp) * 1000.0f);
    SendMachine("ENTER", signal.IsAdEligible ? std::optional<std::string>("ADELIGIBLE") : std::nullopt,
                std::move(data));
  });
  On<GldnConfigSignal>([this] {
    DataPoints data = MachineEventData();
    if (_fromWhere && !_fromWhere->empty()) data["from_where"] = *_fromWhere;
    Send(kGroup, "CONFIGURATION", std::nullopt, std::move(data));
  });
  On<GldnDropRequestedSignal>([this] {
    DataPoints machine = GetGildedEngineDataPoints();
    Add(machine, "ui_element", "gengine_collect");
    Add(machine, "gengine_used", 1);
    SendMachine("BUTTON", "CLICK", ConcatData(machine, GetTierAndGlobalDataPoints()));
  });
  On<GldnCollectedSignal>([this](const GldnCollectedSignal& signal) {
    DataPoints data = MachineEventData();
    Add(data, "coins_gained", signal.Reward);
    SendMachine("REWARD", std::nullopt, std::move(data));
  });
  On<GldnCloseSignal>([this] { SendMachine("CLOSE", std::nullopt, MachineEventData()); });
  On<GldnPurchaseBeginSignal>([this](const GldnPurchaseBeginSignal& signal) {
    _lastTapArea = signal.TapArea;
    SendPurchase("BEGIN", this->purchases.PurchaseBegin(signal));
  });
  On<GldnPurchaseSuccessSignal>([this](const GldnPurchaseSuccessSignal& signal) {
    SendPurchase("SUCCESS", this->purchases.PurchaseSuccess(signal));
  });
  On<GldnPurchaseFailSignal>([this](const GldnPurchaseFailSignal& signal) {
    SendPurchase("FAIL", this->purchases.PurchaseFail(signal));
  });
  On<GldnPurchaseCancelledSignal>([this] { SendPurchase("CANCEL", this->purchases.PurchaseCancelled()); });
  On<GldnAdsButtonPressedSignal>([this] { SendAdvert("CLICK"); });
  On<GldnAdsPopupClosedSignal>([this] { SendAdvert("CLOSE"); });
  On<GldnAdsShowButtonPressedSignal>([this] { SendAdvert("SHOW"); });
  On<GldnAdsRewardedSignal>([this] { SendAdvert("VIDEOADSUNAVAILABLE"); });
}

std::optional<std::string> GildedEngineAnalyticsAggregator::StoredOrigin() const {
  const std::string origin = user.GetSessionValue<std::string>(kOriginKey);
  return origin.empty() ? std::nullopt : std::optional(origin);
}

// The configuration always has six prizes; a shorter list would leave its two keys out.
DataPoints GildedEngineAnalyticsAggregator::GetGildedEngineDataPoints() const {
  DataPoints data = {{"trigger", _trigger}};
  const auto& rewards = model.CurrentMachineConfig().Rewards;
  if (rewards.size() > 4) {
    Add(data, "max_base_prize", rewards[4]);
    Add(data, "min_base_prize", rewards[3]);
  }
  return data;
}

DataPoints GildedEngineAnalyticsAggregator::GetTierAndGlobalDataPoints() const {
  DataPoints data = ConcatData(general.GetGeneralDatapoints(), general.GetGildedEngineJackpotDataPoints(),
                               general.GetBalanceDatapoints(), general.GetProgressionDatapoints(),
                               general.GetAppLocationDataPoints());
  Add(data, "tier", model.PreviousArtTier());
  return data;
}

DataPoints GildedEngineAnalyticsAggregator::MachineEventData() const {
  return ConcatData(GetGildedEngineDataPoints(), GetTierAndGlobalDataPoints());
}

// With the origin of the visit in "from_where".
void GildedEngineAnalyticsAggregator::SendMachine(const char* code, std::optional<std::string> subcode,
                                                  DataPoints data) const {
  data["from_where"] = _fromWhere;
  Send(kGroup, code, std::move(subcode), std::move(data));
}

void GildedEngineAnalyticsAggregator::SendAdvert(const char* subcode) {
  _fromWhere = StoredOrigin();
  SendMachine("ADDROP", subcode, MachineEventData());
}

void GildedEngineAnalyticsAggregator::SendPurchase(const char* subcode, const DataPoints& purchase) {
  DataPoints data = ConcatData(purchase, GetTierAndGlobalDataPoints());
  Add(data, "tap_area", _lastTapArea);
  Send(kGroup, purchases.PurchaseEventCode, subcode, std::move(data));
}

}  // namespace Qor::Modules::Analytics

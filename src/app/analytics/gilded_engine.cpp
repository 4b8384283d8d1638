/*
 * Turns the signals of a visit to the machine into "GENGINE" events. GldnTriggered opens the
 * visit: it records the time, the origin and the trigger, which the later handlers reuse, so those
 * events depend on it having run first. Most machine events merge the prize data with the general
 * blocks and pass through SendMachine, which stamps the origin on them. Purchases take their own
 * part from the purchase aggregator and go out through SendPurchase, while adverts read the stored
 * origin again before sending.
 */
#include "app/analytics/gilded_engine.h"

#include "app/ads_medallions/ads_medallions.h"
#include "app/gilded_engine/model.h"
#include "app/gilded_engine/signals.h"
#include "app/users/brightwell_user.h"
#include "core/text.h"

namespace Qor::Modules::Analytics {
namespace {

using AnalyticDataUtils::ConcatData;

}  // namespace

GildedEngineAnalyticsAggregator::GildedEngineAnalyticsAggregator(
    Core::SignalBus& bus, GeneralDataAnalyticsAggregator& general,
    Plinth::Analytics::IAnalyticsService& analyticsService, GildedEngine::IGildedEngineModel& model,
    BrightwellUsers::IBrightwellUser& user, PurchaseAnalyticsAggregator& purchases)
    : Aggregator(bus, general, analyticsService), model(model), user(user), purchases(purchases) {
  // A handler without a parameter gives the compiler nothing to deduce the signal from, so such a
  // signal is named explicitly; the others follow from the handler.
  Listen<GldnTriggerSignal>(&GildedEngineAnalyticsAggregator::GldnTriggered);
  Listen(&GildedEngineAnalyticsAggregator::GldnEntered);
  Listen<GldnConfigSignal>(&GildedEngineAnalyticsAggregator::GldnConfigured);
  Listen<GldnDropRequestedSignal>(&GildedEngineAnalyticsAggregator::GldnDropRequested);
  Listen(&GildedEngineAnalyticsAggregator::GldnCollected);
  Listen<GldnCloseSignal>(&GildedEngineAnalyticsAggregator::GldnClosed);
  Listen(&GildedEngineAnalyticsAggregator::GldnPurchaseBegin);
  Listen(&GildedEngineAnalyticsAggregator::GldnPurchaseSuccess);
  Listen(&GildedEngineAnalyticsAggregator::GldnPurchaseFail);
  Listen<GldnPurchaseCancelledSignal>(&GildedEngineAnalyticsAggregator::GldnPurchaseCancelled);
  Listen<GldnAdsButtonPressedSignal>(&GildedEngineAnalyticsAggregator::GldnAdsButtonPressed);
  Listen<GldnAdsPopupClosedSignal>(&GildedEngineAnalyticsAggregator::GldnAdsPopupClosed);
  Listen<GldnAdsShowButtonPressedSignal>(&GildedEngineAnalyticsAggregator::GldnAdsShowButtonPressed);
  Listen<GldnAdsRewardedSignal>(&GildedEngineAnalyticsAggregator::GldnAdsRewarded);
}

void GildedEngineAnalyticsAggregator::GldnTriggered() {
  // Start of the loading time that GldnEntered reports.
  _gldnRequestedTimeStamp = RealSeconds();
  _fromWhere = StoredOrigin();
  // The origin has to be read before this line. Deleting it keeps one popup's origin from being
  // taken for that of the next visit.
  this->user.DeleteSessionValue(GldnFromWhere);
  // A blank origin counts as none. With "  " stored the visit is "lobby" and "gldn_tap"; with
  // "abc" stored it is "abc" and "popup".
  if (!_fromWhere || Core::Trim(*_fromWhere).empty()) {
    _fromWhere = GeneralDataAnalyticsAggregator::LobbyLocation;
    _trigger = "gldn_tap";
  } else {
    _trigger = "popup";
  }
  // MachineEventData reads _trigger, so it must be called after the branch above has set it.
  SendMachine("TRIGGER", std::nullopt, MachineEventData());
}

void GildedEngineAnalyticsAggregator::GldnEntered(const GldnEnterSignal& signal) {
  // Read before the data is gathered, so that the gathering does not add to the loading time.
  const float now = RealSeconds();
  DataPoints data = MachineEventData();
  // Seconds to milliseconds: triggered at 12.0 and entered at 13.5 gives 1500. With no trigger
  // before it, the start is 0 and the whole clock reading is sent.
  Add(data, "load_ms", (now - _gldnRequestedTimeStamp) * 1000.0f);
  SendMachine("ENTER", signal.IsAdEligible ? std::optional<std::string>("ADELIGIBLE") : std::nullopt,
              std::move(data));
}

void GildedEngineAnalyticsAggregator::GldnConfigured() {
  DataPoints data = MachineEventData();
  // Sent without SendMachine, which would overwrite "from_where" even with null. Here the app's
  // location stays in place when the visit has no origin.
  if (_fromWhere && !_fromWhere->empty()) data["from_where"] = *_fromWhere;
  Send(GldnEventGroup, "CONFIGURATION", std::nullopt, std::move(data));
}

void GildedEngineAnalyticsAggregator::GldnDropRequested() {
  DataPoints machine = GetGildedEngineDataPoints();
  Add(machine, "ui_element", "gengine_collect");
  // A fixed count of one for each drop request.
  Add(machine, "gengine_used", 1);
  SendMachine("BUTTON", "CLICK", ConcatData(machine, GetTierAndGlobalDataPoints()));
}

void GildedEngineAnalyticsAggregator::GldnCollected(const GldnCollectedSignal& signal) {
  DataPoints data = MachineEventData();
  // The reward travels beside the balances, which are left as the model gives them at this moment.
  Add(data, "coins_gained", signal.Reward);
  SendMachine("REWARD", std::nullopt, std::move(data));
}

void GildedEngineAnalyticsAggregator::GldnClosed() {
  SendMachine("CLOSE", std::nullopt, MachineEventData());
}

void GildedEngineAnalyticsAggregator::GldnPurchaseBegin(const GldnPurchaseBeginSignal& signal) {
  // Kept because SendPurchase puts it into the later outcome events too. It must be set before the
  // BEGIN event is sent.
  _lastTapArea = signal.TapArea;
  SendPurchase("BEGIN", this->purchases.PurchaseBegin(signal));
}

void GildedEngineAnalyticsAggregator::GldnPurchaseSuccess(const GldnPurchaseSuccessSignal& signal) {
  SendPurchase("SUCCESS", this->purchases.PurchaseSuccess(signal));
}

void GildedEngineAnalyticsAggregator::GldnPurchaseFail(const GldnPurchaseFailSignal& signal) {
  SendPurchase("FAIL", this->purchases.PurchaseFail(signal));
}

void GildedEngineAnalyticsAggregator::GldnPurchaseCancelled() {
  // Nothing from the signal is passed on, so the purchase part comes entirely from the purchase
  // aggregator.
  SendPurchase("CANCEL", this->purchases.PurchaseCancelled());
}

void GildedEngineAnalyticsAggregator::GldnAdsButtonPressed() {
  SendAdvert("CLICK");
}

void GildedEngineAnalyticsAggregator::GldnAdsPopupClosed() {
  SendAdvert("CLOSE");
}

void GildedEngineAnalyticsAggregator::GldnAdsShowButtonPressed() {
  SendAdvert("SHOW");
}

void GildedEngineAnalyticsAggregator::GldnAdsRewarded() {
  SendAdvert("VIDEOADSUNAVAILABLE");
}

// Turns an empty session value into null. A blank one passes through here; GldnTriggered does its
// own trimming.
std::optional<std::string> GildedEngineAnalyticsAggregator::StoredOrigin() const {
  const std::string origin = user.GetSessionValue<std::string>(GldnFromWhere);
  return origin.empty() ? std::nullopt : std::optional(origin);
}

// The configuration always has six prizes; a shorter list would leave its two keys out.
DataPoints GildedEngineAnalyticsAggregator::GetGildedEngineDataPoints() const {
  // The trigger is an empty string until the first GldnTriggered.
  DataPoints data = {{"trigger", _trigger}};
  const auto& rewards = model.CurrentMachineConfig().Rewards;
  // Index 4 is the highest one read, so five entries are enough for both keys, and with four
  // neither is sent although index 3 exists.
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
  // Goes into the merged result, so the games aggregator's shared dictionary does not gain the
  // key.
  Add(data, "tier", model.PreviousArtTier());
  return data;
}

DataPoints GildedEngineAnalyticsAggregator::MachineEventData() const {
  return ConcatData(GetGildedEngineDataPoints(), GetTierAndGlobalDataPoints());
}

// With the origin of the visit in "from_where".
void GildedEngineAnalyticsAggregator::SendMachine(const char* code, std::optional<std::string> subcode,
                                                  DataPoints data) const {
  // Assignment replaces the app's location that the merged blocks brought along. A null origin
  // replaces it as well.
  data["from_where"] = _fromWhere;
  Send(GldnEventGroup, code, std::move(subcode), std::move(data));
}

void GildedEngineAnalyticsAggregator::SendAdvert(const char* subcode) {
  // The result is kept, so machine events after this advert carry the same origin, or null when
  // the session holds none.
  _fromWhere = StoredOrigin();
  SendMachine("ADDROP", subcode, MachineEventData());
}

// Leaves "from_where" as the merged blocks have it, since the visit's origin is not applied to
// purchases.
void GildedEngineAnalyticsAggregator::SendPurchase(const char* subcode, const DataPoints& purchase) {
  DataPoints data = ConcatData(purchase, GetTierAndGlobalDataPoints());
  // Null until a purchase has begun; afterwards the area of the latest one.
  Add(data, "tap_area", _lastTapArea);
  Send(GldnEventGroup, purchases.PurchaseEventCode, subcode, std::move(data));
}

}  // namespace Qor::Modules::Analytics

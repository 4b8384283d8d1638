/*
 * Turns signals about the carousel, promotion pop-ups, marketing messages, pushes and gifts into
 * analytics events. Each aggregator subscribes in its constructor; a handler then gathers data
 * points, joins them with blocks from the shared general aggregator and passes them to Send with a
 * group, a code and an optional subcode. The Swrve aggregator also keeps a start time between
 * signals, so the order of its signals affects the load time it reports. Where current-event data
 * is added, a thrown exception is logged and a smaller event is still sent.
 */
#include "app/analytics/marketing.h"

#include "app/analytics/marketing_signals.h"
#include "app/deep_links/link_source.h"
#include "app/gift/gift_service.h"
#include "app/promotions/promotion_assets.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Modules::Analytics {
namespace {

using AnalyticDataUtils::ConcatData;

}  // namespace

// The carousel: the general block and its own keys.

JumbotronAnalyticsAgregator::JumbotronAnalyticsAgregator(
    Core::SignalBus& bus, GeneralDataAnalyticsAggregator& general,
    Plinth::Analytics::IAnalyticsService& analyticsService)
    : Aggregator(bus, general, analyticsService) {
  // The signal type is deduced from the handler's parameter, so changing that parameter changes
  // what is listened to.
  Listen(&JumbotronAnalyticsAgregator::JumbotronTriggered);
  Listen(&JumbotronAnalyticsAgregator::JumbotronShow);
  Listen(&JumbotronAnalyticsAgregator::JumbotronSwipe);
  Listen(&JumbotronAnalyticsAgregator::JumbotronClosed);
  Listen(&JumbotronAnalyticsAgregator::JumbotronButtonClicked);
  Listen(&JumbotronAnalyticsAgregator::JumbotronConfigFail);
}

void JumbotronAnalyticsAgregator::JumbotronTriggered(const JumbotronTriggerSignal& signal) {
  SendCarousel("TRIGGER", std::nullopt, {{"popup_id", signal.CampaignId}});
}

void JumbotronAnalyticsAgregator::JumbotronShow(const JumbotronShowSignal& signal) {
  SendCarousel("SHOW", std::nullopt, {{"popup_id", signal.CampaignId}});
}

void JumbotronAnalyticsAgregator::JumbotronSwipe(const JumbotronSwipeSignal& signal) {
  // A swipe has the code CLICK and no subcode, while a button press below has the code BUTTON with
  // the subcode CLICK.
  SendCarousel("CLICK", std::nullopt, {{"ui_element", signal.ActionID}, {"popup_id", signal.CampaignId}});
}

void JumbotronAnalyticsAgregator::JumbotronClosed(const JumbotronClosedSignal& signal) {
  SendCarousel("CLOSE", std::nullopt, {{"popup_id", signal.CampaignId}});
}

void JumbotronAnalyticsAgregator::JumbotronButtonClicked(const JumbotronButtonClickedSignal& signal) {
  SendCarousel("BUTTON", "CLICK", {{"popup_id", signal.CampaignId}, {"ui_element", signal.buttonName}});
}

void JumbotronAnalyticsAgregator::JumbotronConfigFail(const AnnouncementConfigFailSignal& signal) {
  SendCarousel("CONFIGURATION", "FAIL", {{"popup_id", signal.CampaignId}, {"ui_element", signal.uiElement}});
}

// Adds just the general block to the caller's keys; location, balance and progression are not part
// of carousel events.
void JumbotronAnalyticsAgregator::SendCarousel(const char* code, std::optional<std::string> subcode,
                                               const DataPoints& added) {
  Send(JumbotronEventGroup, code, std::move(subcode), ConcatData(general.GetGeneralDatapoints(), added));
}

// Promotion pop-ups

PromotionAssetAnalyticsAggregator::PromotionAssetAnalyticsAggregator(
    Core::SignalBus& bus, GeneralDataAnalyticsAggregator& general,
    Plinth::Analytics::IAnalyticsService& analyticsService)
    : Aggregator(bus, general, analyticsService) {
  // The handles are kept because Dispose has to cancel them.
  subscriptions = {Listen(&PromotionAssetAnalyticsAggregator::OnPromotionAssetAvailable),
                   Listen(&PromotionAssetAnalyticsAggregator::OnPromotionAssetLoaded),
                   Listen(&PromotionAssetAnalyticsAggregator::OnPromotionAssetShown),
                   Listen(&PromotionAssetAnalyticsAggregator::OnPromotionAssetClose),
                   Listen(&PromotionAssetAnalyticsAggregator::OnPromotionAssetClick)};
}

void PromotionAssetAnalyticsAggregator::Dispose() {
  // Cancelling comes before clearing, as the handles are gone afterwards. A second Dispose finds
  // an empty list and does nothing.
  for (Core::Handle& subscription : subscriptions) subscription.Cancel();
  subscriptions.clear();
}

void PromotionAssetAnalyticsAggregator::OnPromotionAssetAvailable(
    const PromotionAssetAvailableSignal& signal) {
  ProcessAnalytics(signal.promoID, {}, "AVAILABLE", std::nullopt);
}

void PromotionAssetAnalyticsAggregator::OnPromotionAssetLoaded(const PromotionAssetLoadedSignal& signal) {
  ProcessAnalytics(signal.PromotionId, {}, "ASSETDOWNLOAD", std::nullopt);
}

void PromotionAssetAnalyticsAggregator::OnPromotionAssetShown(const PromotionAssetShownSignal& signal) {
  ProcessAnalytics(signal.PromotionId, {}, "SHOW", std::nullopt);
}

void PromotionAssetAnalyticsAggregator::OnPromotionAssetClose(const PromotionAssetCloseSignal& signal) {
  ProcessAnalytics(signal.PromotionId, {}, "CLOSE", std::nullopt);
}

void PromotionAssetAnalyticsAggregator::OnPromotionAssetClick(const PromotionAssetClickSignal& signal) {
  ProcessAnalytics(signal.PromotionId, {{"ui_element", signal.ButtonName}}, "BUTTON", "CLICK");
}

// Common path of the five handlers. The extra keys are used by the click alone, which adds
// ui_element; the others pass an empty set.
void PromotionAssetAnalyticsAggregator::ProcessAnalytics(const std::string& promoId, const DataPoints& extra,
                                                         const char* code,
                                                         std::optional<std::string> subcode) {
  DataPoints data = {{"popup_id", promoId}, {"trigger", WEFT_TRIGGER}};
  if (!extra.empty()) data = ConcatData(data, extra);
  // The blocks are collected at the moment of sending, so they show the balance and location as
  // they are now, not as they were when the promotion became available.
  data = ConcatData(data, general.GetAppLocationDataPoints(), general.GetGeneralDatapoints(),
                    general.GetBalanceDatapoints(), general.GetProgressionDatapoints());
  Send(EVENT_GROUP, code, std::move(subcode), std::move(data));
}

// Marketing messages and pushes

SwrveAnalyticsAggregator::SwrveAnalyticsAggregator(Core::SignalBus& bus,
                                                   GeneralDataAnalyticsAggregator& general,
                                                   Plinth::Analytics::IAnalyticsService& analyticsService,
                                                   EventsDataAnalyticsAggregator& events)
    : Aggregator(bus, general, analyticsService), events(events) {
  Listen(&SwrveAnalyticsAggregator::SwrvePopupTriggered);
  Listen(&SwrveAnalyticsAggregator::SwrvePopupShown);
  Listen(&SwrveAnalyticsAggregator::SwrveUserClick);
  Listen(&SwrveAnalyticsAggregator::SwrvePopupClosed);
  // This handler and the next take no parameter, so the signal type cannot be deduced and has to
  // be named.
  Listen<SwrvePushOpenedSignal>(&SwrveAnalyticsAggregator::SwrvePushClicked);
  Listen<SwrveStartupTimeoutSignal>(&SwrveAnalyticsAggregator::SwrveTimeout);
}

void SwrveAnalyticsAggregator::SwrvePopupTriggered(const SwrvePopupTriggeredSignal& signal) {
  // Starts the clock that SwrvePopupShown reads. A second trigger before the show overwrites the
  // first, so the time runs from the latest one.
  _loadingTimeSeconds = RealSeconds();
  Send(SwrveEventGroup, "TRIGGER", std::nullopt, GetSwrveDatapoints(signal.CampaignId));
}

void SwrveAnalyticsAggregator::SwrvePopupShown(const SwrvePopupShownSignal& signal) {
  DataPoints data = GetSwrveDatapoints(signal.CampaignId);
  // Reads the start time and resets it in one step, so the same trigger is not measured twice.
  // With a trigger at 12.0 and a show at 12.5, MillisecondsSince receives 12.0 and 12.5, and 0.0
  // is left behind.
  Add(data, "load_ms", MillisecondsSince(std::exchange(_loadingTimeSeconds, 0.0f), RealSeconds()));
  Send(SwrveEventGroup, "SHOW", std::nullopt, std::move(data));
}

void SwrveAnalyticsAggregator::SwrveUserClick(const SwrvePopupUserClickSignal& signal) {
  DataPoints data = GetSwrveDatapoints(signal.CampaignId);
  Add(data, "ui_element", signal.ButtonName);
  Send(SwrveEventGroup, "BUTTON", "CLICK", std::move(data));
}

void SwrveAnalyticsAggregator::SwrvePopupClosed(const SwrvePopupClosedSignal& signal) {
  Send(SwrveEventGroup, "CLOSE", "FAIL", GetSwrveDatapoints(signal.CampaignId));
}

void SwrveAnalyticsAggregator::SwrvePushClicked() {
  // The time is taken before the data is gathered, so the work in GetPushDataPoints does not count
  // towards load_ms.
  const float now = RealSeconds();
  DataPoints data = GetPushDataPoints();
  Add(data, "load_ms", MillisecondsSince(std::exchange(_loadingTimeSeconds, 0.0f), now));
  Send(PushNotificationGroup, "SHOW", std::nullopt, std::move(data));
}

void SwrveAnalyticsAggregator::SwrveTimeout() {
  // Shares the start time with the pop-ups: unless a trigger overwrites it, the next show or
  // opened push is measured from this timeout.
  _loadingTimeSeconds = RealSeconds();
  Send(SwrveEventGroup, "CONFIGURATION", "FAIL", GetTimeoutDataPoints());
}

// Puts the caller's keys ahead of the four general blocks, so pop-up, timeout and push events
// share the same context.
DataPoints SwrveAnalyticsAggregator::CommonBlocks(const DataPoints& first) {
  return ConcatData(first, general.GetAppLocationDataPoints(), general.GetGeneralDatapoints(),
                    general.GetBalanceDatapoints(), general.GetProgressionDatapoints());
}

DataPoints SwrveAnalyticsAggregator::GetSwrveDatapoints(std::int32_t campaignId) {
  return CommonBlocks({{"popup_id", campaignId}, {"trigger", "pop_up"}});
}

DataPoints SwrveAnalyticsAggregator::GetTimeoutDataPoints() {
  return CommonBlocks({{"trigger", "timeout"}});
}

DataPoints SwrveAnalyticsAggregator::GetPushDataPoints() {
  // Built outside the try block so that the handler below can still return it.
  const DataPoints trigger = {{"trigger", "push_notification"}};
  try {
    // If either part throws, the whole result is dropped, including common blocks that were
    // already gathered. The push event then goes out with its trigger and load_ms alone.
    return ConcatData(CommonBlocks(trigger), events.GetCurrentEventsData());
  } catch (const std::exception& error) {
    Plinth::QorLog::LogError("{0} {1}", error.what(), "SwrveAnalyticsAggregator.GetPushDataPoints");
    return trigger;
  }
}

// Gifts

GiftAnalyticsAggregator::GiftAnalyticsAggregator(Core::SignalBus& bus,
                                                 GeneralDataAnalyticsAggregator& general,
                                                 Plinth::Analytics::IAnalyticsService& analyticsService,
                                                 EventsDataAnalyticsAggregator& events)
    : Aggregator(bus, general, analyticsService), events(events) {
  Listen(&GiftAnalyticsAggregator::GiftClaimed);
  Listen(&GiftAnalyticsAggregator::GiftClaimFailed);
}

void GiftAnalyticsAggregator::GiftClaimed(const GiftClaimedSignal& signal) {
  DataPoints data = GetGiftDatapoints(signal.CampaignId, signal.SourceName);
  // Any currency other than exactly "token" is reported under gengine_gained: 500 of "token" gives
  // coins_gained 500, while "Token" would give gengine_gained 500.
  Add(data, signal.GiftCurrency == "token" ? "coins_gained" : "gengine_gained", signal.GiftAmount);
  Send(GetEventGroupString(signal.Source), "REWARD", std::nullopt, std::move(data));
}

void GiftAnalyticsAggregator::GiftClaimFailed(const GiftClaimFailedSignal& signal) {
  DataPoints data = GetGiftDatapoints(signal.CampaignId, signal.SourceName);
  Add(data, "error", signal.Reason);
  // Same group and code as a successful claim; the subcode FAIL and the error key set it apart.
  Send(GetEventGroupString(signal.Source), "REWARD", "FAIL", std::move(data));
}

// Reports a gift under the channel it came through. A source other than the carousel or a push
// falls through to SourceSwrve, so a new enumerator lands there until it gets a line of its own.
std::string GiftAnalyticsAggregator::GetEventGroupString(Services::DeepLinks::DeepLinkSource source) {
  using Services::DeepLinks::DeepLinkSource;
  if (source == DeepLinkSource::Jumbotron) return SourceJumbotron;
  if (source == DeepLinkSource::PushNotification) return SourcePush;
  return SourceSwrve;
}

DataPoints GiftAnalyticsAggregator::GetGiftDatapoints(std::int32_t campaignId,
                                                      const std::string& sourceName) {
  DataPoints data;
  try {
    // The assignment happens after all blocks have been gathered, so an exception leaves data
    // empty rather than half filled.
    data = ConcatData(general.GetGeneralDatapoints(), general.GetAppLocationDataPoints(),
                      general.GetBalanceDatapoints(), general.GetProgressionDatapoints(),
                      events.GetCurrentEventsData());
  } catch (const std::exception& error) {
    Plinth::QorLog::LogError("{0} {1}", error.what(), "GiftAnalyticsAggregator.GetGiftDatapoints");
  }
  // Added outside the try block, so the campaign and the source are reported even when the shared
  // blocks could not be gathered.
  Add(data, CampaignId, campaignId);
  Add(data, "ui_element", sourceName);
  return data;
}

}  // namespace Qor::Modules::Analytics

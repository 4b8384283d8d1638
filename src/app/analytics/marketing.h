// Reports marketing content: the announcement carousel, promotion pop-ups, marketing messages and pushes, and
// gifts redeemed from a link.
#pragma once

#include "app/analytics/events_data.h"
#include "app/analytics/general.h"
#include "app/analytics/marketing_signals.h"
#include "app/gift/gift_service.h"
#include "app/promotions/promotion_assets.h"
#include "core/container.h"

namespace Qor::Services::DeepLinks {
// Fixing the underlying type lets the enum be passed by value here without including its full
// definition, which has to name the same std::int32_t.
enum class DeepLinkSource : std::int32_t;
}

namespace Qor::Modules::Analytics {

// Needs no EventsDataAnalyticsAggregator, unlike the two classes below that deal with numeric
// campaign ids; the jumbotron signals carry their id as text.
class JumbotronAnalyticsAgregator final : public Aggregator {
 public:
  static constexpr char JumbotronEventGroup[] = "JUMBOTRON";

  JumbotronAnalyticsAgregator(Core::SignalBus& bus, GeneralDataAnalyticsAggregator& general,
                              Plinth::Analytics::IAnalyticsService& analyticsService);

 private:
  void JumbotronTriggered(const JumbotronTriggerSignal& signal);
  void JumbotronShow(const JumbotronShowSignal& signal);
  void JumbotronSwipe(const JumbotronSwipeSignal& signal);
  void JumbotronClosed(const JumbotronClosedSignal& signal);
  void JumbotronButtonClicked(const JumbotronButtonClickedSignal& signal);
  void JumbotronConfigFail(const AnnouncementConfigFailSignal& signal);
  // A subcode of std::nullopt stands for an event without one, which is not the same as an empty
  // text.
  void SendCarousel(const char* code, std::optional<std::string> subcode, const DataPoints& added);
};

// Keeps handles to its subscriptions so that listening can end through Dispose, before the object
// itself is destroyed.
class PromotionAssetAnalyticsAggregator final : public Aggregator, public Core::IDisposable {
 public:
  // The same text as SwrveEventGroup, so the group alone does not tell a promotion pop-up from a
  // marketing message.
  static constexpr char EVENT_GROUP[] = "POPUP";
  static constexpr char WEFT_TRIGGER[] = "Weft";

  PromotionAssetAnalyticsAggregator(Core::SignalBus& bus, GeneralDataAnalyticsAggregator& general,
                                    Plinth::Analytics::IAnalyticsService& analyticsService);

  // Stops listening to the promotion pop-ups.
  void Dispose() override;

 private:
  void OnPromotionAssetAvailable(const PromotionAssetAvailableSignal& signal);
  void OnPromotionAssetLoaded(const PromotionAssetLoadedSignal& signal);
  void OnPromotionAssetShown(const PromotionAssetShownSignal& signal);
  void OnPromotionAssetClose(const PromotionAssetCloseSignal& signal);
  void OnPromotionAssetClick(const PromotionAssetClickSignal& signal);
  void ProcessAnalytics(const std::string& promoId, const DataPoints& extra, const char* code,
                        std::optional<std::string> subcode);

  std::vector<Core::Handle> subscriptions;
};

class SwrveAnalyticsAggregator final : public Aggregator {
 public:
  static constexpr char SwrveEventGroup[] = "POPUP";
  // Equal to GiftAnalyticsAggregator::SourcePush but a separate literal, so changing one leaves
  // the other as it was.
  static constexpr char PushNotificationGroup[] = "PUSHNOTIFICATION";

  SwrveAnalyticsAggregator(Core::SignalBus& bus, GeneralDataAnalyticsAggregator& general,
                           Plinth::Analytics::IAnalyticsService& analyticsService,
                           EventsDataAnalyticsAggregator& events);

 private:
  void SwrvePopupTriggered(const SwrvePopupTriggeredSignal& signal);
  void SwrvePopupShown(const SwrvePopupShownSignal& signal);
  void SwrveUserClick(const SwrvePopupUserClickSignal& signal);
  void SwrvePopupClosed(const SwrvePopupClosedSignal& signal);
  // This and SwrveTimeout take no parameter because their signals are empty structs, so a
  // subscription has to name the signal type itself.
  void SwrvePushClicked();
  void SwrveTimeout();
  DataPoints CommonBlocks(const DataPoints& first);
  DataPoints GetSwrveDatapoints(std::int32_t campaignId);
  DataPoints GetTimeoutDataPoints();
  DataPoints GetPushDataPoints();

  // Held by reference, so the events aggregator has to outlive this object;
  // GiftAnalyticsAggregator has the same need.
  EventsDataAnalyticsAggregator& events;
  float _loadingTimeSeconds = 0;
};

class GiftAnalyticsAggregator final : public Aggregator {
 public:
  // The three source texts repeat the group texts of the classes above, so a gift can be reported
  // under the channel that brought it.
  static constexpr char SourceSwrve[] = "POPUP";
  static constexpr char SourceJumbotron[] = "JUMBOTRON";
  static constexpr char SourcePush[] = "PUSHNOTIFICATION";
  static constexpr char GiftFailReason[] = "error";
  static constexpr char CampaignId[] = "popup_id";

  GiftAnalyticsAggregator(Core::SignalBus& bus, GeneralDataAnalyticsAggregator& general,
                          Plinth::Analytics::IAnalyticsService& analyticsService,
                          EventsDataAnalyticsAggregator& events);

  // Static because the answer depends on the link's source alone, so callers need no aggregator to
  // ask.
  static std::string GetEventGroupString(Services::DeepLinks::DeepLinkSource source);

 private:
  void GiftClaimed(const GiftClaimedSignal& signal);
  void GiftClaimFailed(const GiftClaimFailedSignal& signal);
  DataPoints GetGiftDatapoints(std::int32_t campaignId, const std::string& sourceName);

  EventsDataAnalyticsAggregator& events;
};

}  // namespace Qor::Modules::Analytics

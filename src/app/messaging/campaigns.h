// A campaign: the backend's pop-up promotions of the sale "Campaign", run as one promotions feature, whose
// promotions for the announcement trigger also reach the lobby's announcements.
#pragma once

#include <cstdint>

#include "app/promotions/promotions_feature_service.h"
#include "core/signal_bus.h"
#include "plinth/orchestration/task.h"
#include "plinth/promotions/promotion_service.h"

namespace Qor::Modules::Campaigns {

using Promotions::PromotionList;

class ICampaignService {
 public:
  virtual ~ICampaignService() = default;

  virtual Plinth::Promotions::SaleType SaleType() const = 0;
  virtual bool IsFeatureRunning() const = 0;
  virtual void InitialiseCampaigns(Core::Action<bool> onCampaignInitialised) = 0;
  // Empty while the feature does not run.
  virtual PromotionList GetAnnouncementCampaigns() = 0;
};

class CampaignService final : public Core::Object, public ICampaignService, public Core::IDisposable {
 public:
  static constexpr char SAVE_DATA_KEY[] = "CampaignsData";

  CampaignService(Core::SignalBus& bus, Plinth::Promotions::IPromotionService& promotionService,
                  Core::Own<Promotions::IPromotionsFeatureService> featureService);

  Plinth::Promotions::SaleType SaleType() const override { return Plinth::Promotions::SaleType::Campaign; }
  bool IsFeatureRunning() const override { return running; }
  void InitialiseCampaigns(Core::Action<bool> onCampaignInitialised) override;
  PromotionList GetAnnouncementCampaigns() override;
  void Dispose() override;

  // The campaign's time left, as its feature reports it.
  Core::Event<std::int64_t> TimeRemainingForSale;

 private:
  void OnInitialised(bool result);
  void OnPromosUpdated();
  void StopFeature();
  void OnLogout();

  Core::SignalBus& bus;
  Plinth::Promotions::IPromotionService& promotionService;
  Core::Own<Promotions::IPromotionsFeatureService> featureService;
  Core::Action<bool> pendingCallback;
  Core::Scope runningSubscriptions;
  Core::Handle logoutSubscription;
  bool running = false;
};

class InitCampaignsTask final : public Plinth::Orchestration::TimedAbstractTask {
 public:
  explicit InitCampaignsTask(ICampaignService& campaigns) : campaigns(campaigns) {}

  void Execute() override;

 private:
  ICampaignService& campaigns;
};

}  // namespace Qor::Modules::Campaigns

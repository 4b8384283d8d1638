/*
 * Runs the campaign promotions as one feature and passes its state on to the app.
 * InitialiseCampaigns stores the caller's callback and starts the feature service, whose answer
 * arrives in OnInitialised; there the running flag is set, the subscriptions are made and the
 * callback is run. Stopping and logging out clear the flag again, after which
 * GetAnnouncementCampaigns returns an empty list. InitCampaignsTask wraps the start as a step of
 * the app's orchestration.
 */
#include "app/messaging/campaigns.h"

#include "app/analytics/marketing_signals.h"
#include "host/common.h"

namespace Qor::Modules::Campaigns {
namespace {

using Common::Logger::QorLog;
using Common::Logger::QorLogChannel;
using Plinth::Promotions::PromotionTriggers;
using Plinth::Promotions::PromotionType;

// Used both to set the feature up and to query promotions in OnPromosUpdated, so the two stay in
// step.
const std::vector<PromotionType> kAllowedTypes{PromotionType::PopUp};

std::string FeatureName() {
  return Core::EnumName(Plinth::Promotions::SaleType::Campaign);
}

}  // namespace

CampaignService::CampaignService(Core::SignalBus& bus,
                                 Plinth::Promotions::IPromotionService& promotionService,
                                 Core::Own<Promotions::IPromotionsFeatureService> featureService)
    : bus(bus), promotionService(promotionService), featureService(std::move(featureService)) {
  // Needs this-> because the parameter of the same name has already been moved from.
  this->featureService->OnFeatureStopped.Add(this, &CampaignService::StopFeature);
  promotionService.PromosUpdated.Add(this, &CampaignService::OnPromosUpdated);
}

void CampaignService::InitialiseCampaigns(Core::Action<bool> onCampaignInitialised) {
  // Stored before the mode check, since the early way out also answers through OnInitialised.
  pendingCallback = std::move(onCampaignInitialised);
  if (featureService->CurrentLoadingMode() != Plinth::AssetLoading::BundleLoadingMode::DownloadFromRemote)
    return OnInitialised(false);
  featureService->SetUpFeature(FeatureName(), SAVE_DATA_KEY, Plinth::Promotions::SaleType::Campaign, {},
                               kAllowedTypes, true);
  featureService->InitialiseFeature({this, &CampaignService::OnInitialised});
}

void CampaignService::OnInitialised(bool result) {
  running = result;
  QorLog::LogDebug(QorLogChannel::Promotions(), "Campaigns Service Initialised : {0}", result);
  if (result) {
    // Drops the subscriptions of an earlier start, so that a repeated one does not raise
    // TimeRemainingForSale twice.
    runningSubscriptions.Clear();
    featureService->NotifyPromotionAvailability.Add(&runningSubscriptions,
                                                    [](const Core::Own<Promotions::Promotion>&, bool) {});
    featureService->TimeRemainingForPromotion.Add(
        &runningSubscriptions, [this](std::int64_t remaining) { TimeRemainingForSale.Raise(remaining); });
    logoutSubscription.Cancel();
    // Kept outside runningSubscriptions, so that a logout is still heard after StopFeature has
    // cleared those.
    logoutSubscription = featureService->OnUserLogout.Add(this, &CampaignService::OnLogout);
  }
  // Emptied before the call, so the callback runs once and may itself start another
  // initialisation.
  if (Core::Action<bool> callback = std::exchange(pendingCallback, {})) callback(result);
}

PromotionList CampaignService::GetAnnouncementCampaigns() {
  if (!running) return {};
  return featureService->GetAvailablePromotionsFromTriggers(PromotionTriggers::Announcement);
}

// Does not look at running: the signals go out on each update, one per promotion, even while the
// feature is stopped.
void CampaignService::OnPromosUpdated() {
  for (const Core::Own<Promotions::Promotion>& promotion :
       promotionService.GetAllPromotionsOfTypeBySaleName(kAllowedTypes, FeatureName())) {
    bus.Fire(Analytics::PromotionAssetAvailableSignal{promotion->Id});
  }
}

void CampaignService::StopFeature() {
  if (running) runningSubscriptions.Clear();
  running = false;
  QorLog::LogDebug(QorLogChannel::Promotions(), "Campaigns Service Stopped");
}

void CampaignService::OnLogout() {
  StopFeature();
  logoutSubscription.Cancel();
}

void CampaignService::Dispose() {
  OnLogout();
  featureService->OnFeatureStopped.RemoveAll(this);
  promotionService.PromosUpdated.RemoveAll(this);
}

void InitCampaignsTask::Execute() {
  TimedAbstractTask::Execute();
  try {
    // Ignores the result, so a feature that does not start still completes the task and does not
    // hold up what follows.
    campaigns.InitialiseCampaigns({this, [this](bool) { Complete(); }});
  } catch (const std::exception& error) {
    QorLog::LogError(QorLogChannel::Promotions(), "InitCampaigns : Campaigns could not be initialised {0}",
                     error.what());
    Complete();
  }
}

}  // namespace Qor::Modules::Campaigns

/*
 * Offers machines for a limited time in return for a rewarded video, and watches the time left on
 * them. FetchDataModel fills isEnabled, skus and settings from the configuration, and the
 * availability queries combine these with the inventory and the state of the adverts.
 * ShowRewardVideoAds remembers the product while its callbacks lead to a congratulation popup or
 * an error dialog, and UnlockMachine announces that product. A timer runs while somebody listens;
 * its ticks report the seconds left and drop expired items. Init has to run first, as the
 * dependencies are null until then.
 */
#include "app/ads_temp_unlock/temp_unlock_service.h"

#include "app/ads_temp_unlock/temp_unlock_popups.h"

#include <algorithm>
#include <cmath>

#include "core/format.h"
#include "core/json_mapping.h"
#include "core/timer.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Modules::AdsTempUnlockSlotMachine {
namespace {

using Plinth::QorLog;
namespace Signals = Analytics;

// Removes the first equal entry only, so a listener added twice stays registered once after one
// removal. A listener that is not in the list is ignored.
template <class Listener>
void RemoveOne(std::vector<Listener>& listeners, const Listener& listener) {
  const auto found = std::ranges::find(listeners, listener);
  if (found != listeners.end()) listeners.erase(found);
}

// A missing key throws instead of giving an empty string, so FetchDataModel stops at that point
// with the feature still off. The raw text is logged before it is parsed, which shows the value
// even when the JSON turns out to be bad.
std::string Read(const Plinth::FeatureConfig::IFeatureConfigModel& config, const char* key) {
  std::string text;
  if (!config.TryGetConfigValueAsString(key, text)) throw std::runtime_error(std::string("Missing ") + key);
  QorLog::AdsLog("{0}: {1}", key, text);
  return text;
}

}  // namespace

void AdsTempUnlockSlotMachineSettingsModel::Describe(
    Core::TypeTable<AdsTempUnlockSlotMachineSettingsModel>& type) {
  type.Field("RewardDurationInMin", &AdsTempUnlockSlotMachineSettingsModel::RewardDurationInMin);
}

std::string CountdownText(std::int32_t seconds) {
  // Negative time shows as 00:00:00. For 3725 seconds the parts are 3725 / 3600 = 1, 3725 / 60 %
  // 60 = 62 % 60 = 2 and 3725 % 60 = 5, which gives 01:02:05. The hours are not wrapped at a day.
  const std::int32_t shown = std::max(0, seconds);
  return Core::Format("{0:00}:{1:00}:{2:00}", shown / 3600, shown / 60 % 60, shown % 60);
}

// The analytics

void AdsTempUnlockGamesAnalyticsService::TriggerFeatureAvailableSignal() {
  bus.Fire(Signals::AdsTempUnlockGameFeatureAvailableAnalyticSignal{});
}
void AdsTempUnlockGamesAnalyticsService::TriggerAdsUnlockButtonClickedSignal(const std::string& gameName) {
  bus.Fire(Signals::AdsTempUnlockGameAdsUnlockButtonClickedAnalyticSignal{gameName});
}
void AdsTempUnlockGamesAnalyticsService::TriggerClosePopupButtonClickedSignal(const std::string& gameName) {
  bus.Fire(Signals::AdsTempUnlockGameClosePopupButtonClickedAnalyticSignal{gameName});
}
void AdsTempUnlockGamesAnalyticsService::TriggerShowAdsButtonClickedSignal(const std::string& gameName) {
  bus.Fire(Signals::AdsTempUnlockGameShowAdsButtonClickedAnalyticSignal{gameName});
}
void AdsTempUnlockGamesAnalyticsService::TriggerAdsWasDisplayedShownSignal(const std::string& gameName) {
  bus.Fire(Signals::AdsTempUnlockAdsWasDisplayedAnalyticSignal{gameName});
}
void AdsTempUnlockGamesAnalyticsService::TriggerAdsShowingCompleteSignal(const std::string& gameName,
                                                                         std::int32_t rewardDurationInMin) {
  bus.Fire(Signals::AdsTempUnlockAdsShowingCompleteAnalyticSignal{gameName, rewardDurationInMin});
}
void AdsTempUnlockGamesAnalyticsService::TriggerAdsShowingCloseSignal(const std::string& gameName) {
  bus.Fire(Signals::AdsTempUnlockAdsShowingCloseAnalyticSignal{gameName});
}
void AdsTempUnlockGamesAnalyticsService::TriggerAdsShowingFailSignal(const std::string& gameName,
                                                                     const std::string& failureDetails) {
  bus.Fire(Signals::AdsTempUnlockAdsShowingFailAnalyticSignal{gameName, failureDetails});
}

// The service

void AdsTempUnlockSlotMachineService::Describe(Core::TypeTable<AdsTempUnlockSlotMachineService>& type) {
  type.Inject(&AdsTempUnlockSlotMachineService::Init);
}

void AdsTempUnlockSlotMachineService::Init(
    HostNotifications::IHostNotificationsService& notifications, BrightwellUsers::IBrightwellUser& appUser,
    Ads::IAdsDataModel& ads, Ads::IAdsRewardedVideoService& videos,
    Plinth::ScreenManagement::IPopupService& popups, Plinth::FeatureConfig::IFeatureConfigModel& config,
    Sublobby::ISublobbyActivationModel& halls, Plinth::Inventory::IInventoryService& items,
    Plinth::ScreenManagement::IScreenManager& screens, AdsTempUnlockGamesAnalyticsService& report) {
  hostNotifications = &notifications;
  user = &appUser;
  adsDataModel = &ads;
  rewardedVideos = &videos;
  popupService = &popups;
  featureConfig = &config;
  sublobby = &halls;
  inventory = &items;
  screenManager = &screens;
  analytics = &report;
}

void AdsTempUnlockSlotMachineService::FetchDataModel() {
  QorLog::LeaveBreadcrumbTrail();
  // Switched off first, so that an early return or a throw from Read or FromJson leaves the
  // feature off, even if an earlier fetch had turned it on.
  isEnabled = false;
  if (!adsDataModel->AdsEnabled() || !adsDataModel->RewardVideoEnabled()) return;
  const auto config =
      Core::FromJson<Ads::AdsPlacementFeatureConfigAdMob>(Read(*featureConfig, ConfigDataModelFeatureKey));
  // A disabled placement returns before the other two keys are read, so they may be absent then.
  if (!config.enabled) return;
  // The feature is on only once all three keys are read: without its settings it would offer an unlock of no
  // length.
  auto machines =
      Core::FromJson<std::vector<std::string>>(Read(*featureConfig, ConfigSlotsDataModelFeatureKey));
  skus = std::move(machines);
  settings = Core::FromJson<AdsTempUnlockSlotMachineSettingsModel>(
      Read(*featureConfig, settingsDataModelFeatureKey));
  isEnabled = true;
}

// An expired item that is still in the inventory does not count as held, so its machine can be
// offered again before the item is dropped.
bool AdsTempUnlockSlotMachineService::IsHeld(const std::string& sku) const {
  return inventory->IsInventoryItemContains(sku) && !inventory->IsItemExpired(sku);
}

bool AdsTempUnlockSlotMachineService::HasAvailableSlotMachinesForTempUnlock() const {
  if (skus.empty()) return false;
  // One machine not held is enough: with three skus and two held, 2 < 3 is true, and with all
  // three held it is false.
  return std::ranges::count_if(skus, [this](const std::string& sku) { return IsHeld(sku); }) <
         static_cast<std::ptrdiff_t>(skus.size());
}

bool AdsTempUnlockSlotMachineService::IsFeatureAvailable() const {
  // isEnabled alone is not enough, because the adverts and the inventory can change after
  // FetchDataModel. The video is asked about last, once the other conditions hold.
  return adsDataModel->AdsEnabled() && adsDataModel->RewardVideoEnabled() && isEnabled &&
         HasAvailableSlotMachinesForTempUnlock() &&
         rewardedVideos->IsAdAvailableForPlacementName(PlacementName, UiElement);
}

bool AdsTempUnlockSlotMachineService::CanSlotMachineTempUnlock(const std::string& sku) const {
  return IsFeatureAvailable() && std::ranges::count(skus, sku) > 0 && !IsHeld(sku);
}

bool AdsTempUnlockSlotMachineService::IsFTUEComplete() const {
  return user->IsFTUEComplete(FTUEKey);
}

void AdsTempUnlockSlotMachineService::CompleteFTUE() {
  user->CompleteFTUE(FTUEKey);
}

// Introduces the feature on the first configured machine only. It does not ask CanFTUEShow, so
// that is up to the caller. If no hall machine has that sku, nothing is shown and the introduction
// stays incomplete for a later call.
void AdsTempUnlockSlotMachineService::ShowSublobbyFTUE() {
  if (skus.empty()) return;
  for (const auto& machine : sublobby->Machines()) {
    if (!machine || !machine->Product || machine->Product->Sku() != skus.front()) continue;
    const Rewards::MachinePtr product = machine->Product;
    hostNotifications->ShowNotification(
        HostNotificationSublobbyKey, HostNotifications::HostNotificationType::AdsTempUnlockSlotMachine,
        {.OnCloseCallback = {this, [this, product] { ShowAdsTempUnlockPopup(product); }},
         .BlockTouches = true,
         .AutoClose = true,
         .AutoCloseBlockTouches = false,
         .CloseOnAnyAction = false,
         .Args = {Core::Value(product->GameName())}});
    // Marked complete as soon as the notification is requested, not when it closes.
    CompleteFTUE();
    return;
  }
}

// params has to hold the type that the popup takes out of the std::any: a Rewards::MachinePtr for
// the two product popups, and nothing for the expiry one.
void AdsTempUnlockSlotMachineService::ShowPopup(const std::string& name, std::any params) {
  popupService->ShowModalScreen(name, {.enqueue = false,
                                       .paramsObject = std::move(params),
                                       .hasOwnDarkOverlay = false,
                                       .showSpinner = true,
                                       .showOverlayOnload = true});
}

void AdsTempUnlockSlotMachineService::ShowAdsTempUnlockPopup(const Rewards::MachinePtr& product) {
  analytics->TriggerAdsUnlockButtonClickedSignal(product->GameName());
  ShowPopup(WatchAdsPopupName, product);
}

void AdsTempUnlockSlotMachineService::ShowRewardVideoAds(const Rewards::MachinePtr& product) {
  showingVideoAdsSlotMachineProduct = product;
  analytics->TriggerAdsWasDisplayedShownSignal(product->GameName());
  const std::string name = product->GameName();
  rewardedVideos->ShowRewardVideoAd(
      PlacementName, UiElement, product->GameId(),
      {this,
       [this, name](const std::string&) {
         RewardVideoAdsShown.Raise();
         analytics->TriggerAdsShowingCompleteSignal(name, settings.RewardDurationInMin);
         // The inventory is fetched again after a completed video, and the congratulation waits
         // for the result. If the fetch fails, only the spinner goes away. The product stays
         // remembered on this path, which lets UnlockMachine announce it.
         inventory->GetInventory({this,
                                  [this](const Plinth::Inventory::InventoryList&) {
                                    screenManager->HideSpinner();
                                    ShowPopup(WatchAdsCongratulationPopupName,
                                              showingVideoAdsSlotMachineProduct);
                                  }},
                                 {this, [this] { screenManager->HideSpinner(); }});
       }},
      {this,
       [this, name](const std::string& message) {
         analytics->TriggerAdsShowingFailSignal(name, message);
         screenManager->HideSpinner();
         RewardVideoAdsShowFailed.Raise();
         // No reward follows a failed video, so the product is forgotten and UnlockMachine then
         // raises nothing. The close callback does the same.
         showingVideoAdsSlotMachineProduct.reset();
         popupService->ShowMessageDialog(ShowingAdsFailedDialogTitle, ShowingAdsFailedDialogMessage);
       }},
      {this, [this, name] {
         analytics->TriggerAdsShowingCloseSignal(name);
         screenManager->HideSpinner();
         RewardVideoAdsCloseButton.Raise();
         showingVideoAdsSlotMachineProduct.reset();
       }});
  screenManager->ShowSpinner();
}

void AdsTempUnlockSlotMachineService::ShowTimeExpiredPopup() {
  ShowPopup(TimeExpiredPopupName, {});
}

void AdsTempUnlockSlotMachineService::UnlockMachine() {
  // No product is remembered before the first video or after a failed or closed one, and the call
  // then does nothing.
  if (showingVideoAdsSlotMachineProduct)
    TempUnlockSlotMachineAvailable.Raise(showingVideoAdsSlotMachineProduct->Sku());
}

void AdsTempUnlockSlotMachineService::AddTimeTickListener(
    const TempUnlockedSlotMachineLeftTimeTickDelegate& listener) {
  tickListeners.push_back(listener);
  StartTicker();
}

void AdsTempUnlockSlotMachineService::AddTimeExpiredListener(
    const TempUnlockedSlotMachineIsExpiredDelegate& listener) {
  expiredListeners.push_back(listener);
  StartTicker();
}

void AdsTempUnlockSlotMachineService::RemoveTimeTickListener(
    const TempUnlockedSlotMachineLeftTimeTickDelegate& listener) {
  RemoveOne(tickListeners, listener);
  StopTickerWhenUnused();
}

void AdsTempUnlockSlotMachineService::RemoveTimeExpiredListener(
    const TempUnlockedSlotMachineIsExpiredDelegate& listener) {
  RemoveOne(expiredListeners, listener);
  StopTickerWhenUnused();
}

void AdsTempUnlockSlotMachineService::StartTicker() {
  if (eventsTimer.IsActive()) return;
  eventsTimer = Core::Every(1, {this, &AdsTempUnlockSlotMachineService::OnTimerTick});
}

void AdsTempUnlockSlotMachineService::StopTickerWhenUnused() {
  // Removing the last tick listener must not stop the timer while an expiry listener still waits,
  // so both lists have to be empty.
  if (tickListeners.empty() && expiredListeners.empty()) eventsTimer.Cancel();
}

void AdsTempUnlockSlotMachineService::OnTimerTick() {
  // The items are read first and dropped afterwards, and the listeners are called over copies, since a
  // listener may remove itself.
  std::vector<std::pair<std::string, std::int32_t>> counting;
  std::vector<std::string> expired;
  for (const Plinth::Inventory::InventoryItem& item : inventory->InventoryItems()) {
    // Items with no remaining time are passed over; the rest are counted even if they are not in
    // skus.
    if (!item.remainingTime) continue;
    // Truncation goes towards zero: 1.9 gives 1 and only counts, 0.4 gives 0 and both counts and
    // expires, and -1.2 gives -1 and only expires. Listeners therefore can see a final zero but no
    // negative time.
    const auto seconds =
        static_cast<std::int32_t>(std::trunc(inventory->GetTemporaryItemRemainingTimeInSec(item.productId)));
    if (seconds >= 0) counting.emplace_back(item.productId, seconds);
    if (seconds <= 0) expired.push_back(item.productId);
  }
  const auto ticks = tickListeners;
  for (const auto& [sku, seconds] : counting) {
    for (const auto& listener : ticks) listener(sku, seconds);
  }
  if (expired.empty()) return;
  for (const std::string& sku : expired) inventory->RemoveLocalItem(sku);
  ShowTimeExpiredPopup();
  // Copied only now, so that expiry listeners added or removed by the tick listeners above are
  // taken into account. The popup is requested once however many items expired, and the items are
  // already dropped when these listeners run.
  const auto expiries = expiredListeners;
  for (const std::string& sku : expired) {
    for (const auto& listener : expiries) listener(sku);
    TimeExpired.Raise(sku);
  }
}

void AdsTempUnlockSlotMachineInstaller::InstallBindings(Core::Container& container) {
  BindPopupPresenters(container);
  container.Bind<AdsTempUnlockSlotMachineService>().As<IAdsTempUnlockSlotMachineService>().Eager();
  container.Bind<AdsTempUnlockGamesAnalyticsService>().As<IAdsTempUnlockAnalyticsService>();
  // These are the signals that the analytics service fires, one for each of its Trigger methods.
  container.DeclareSignal<Signals::AdsTempUnlockGameFeatureAvailableAnalyticSignal,
                          Signals::AdsTempUnlockGameAdsUnlockButtonClickedAnalyticSignal,
                          Signals::AdsTempUnlockGameClosePopupButtonClickedAnalyticSignal,
                          Signals::AdsTempUnlockGameShowAdsButtonClickedAnalyticSignal,
                          Signals::AdsTempUnlockAdsWasDisplayedAnalyticSignal,
                          Signals::AdsTempUnlockAdsShowingCompleteAnalyticSignal,
                          Signals::AdsTempUnlockAdsShowingCloseAnalyticSignal,
                          Signals::AdsTempUnlockAdsShowingFailAnalyticSignal>();
}

}  // namespace Qor::Modules::AdsTempUnlockSlotMachine

/*
 * Runs one feature's promotions, from finding them to answering the triggers they are shown for.
 * Initialisation is a chain of callbacks: the promotions are filtered or looked up, their assets
 * are requested, the organiser loads its record, and then listening begins. Having no usable
 * promotion, or an organiser that cannot set up, ends the chain in FailInitialisation. Afterwards
 * the organiser picks a promotion for a trigger, the asset service shows it, and the answer goes
 * out on the signal bus, where CheckPlayerTokensTask waits for one. SetUpFeature has to come
 * first, because the name and the allowed types steer the later steps.
 */
#include "app/promotions/promotions_feature_service.h"

#include <algorithm>

#include "core/json.h"
#include "core/text.h"
#include "engine/net/network.h"
#include "host/common.h"

namespace Qor::Modules::Promotions {
namespace {

using Common::Logger::QorLog;
using Common::Logger::QorLogChannel;

// Decides both which ids go to the organiser as externally initialised and whether the HUD shows a
// timer, so a type added here changes both.
bool IsTimedSale(PromotionType type) {
  return type == PromotionType::FlashSale || type == PromotionType::ProgressiveSale;
}

// The standard form of a time span: [-][d.]hh:mm:ss[.fffffff].
std::string SpanText(std::int64_t ticks) {
  const bool negative = ticks < 0;
  // Negating in unsigned arithmetic gives the right magnitude even for the lowest 64-bit value,
  // which would overflow if it were negated as a signed number.
  const std::uint64_t whole =
      negative ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
  const std::uint64_t seconds = whole / Core::kTicksPerSecond;
  const std::uint64_t fraction = whole % Core::kTicksPerSecond;
  std::string text = negative ? "-" : "";
  // Days appear only when there are some: 93784 seconds is one day and 7384 seconds over, written
  // 1.02:03:04, while 7384 seconds alone is 02:03:04.
  if (const std::uint64_t days = seconds / 86400) text += std::to_string(days) + ".";
  const auto padded = [](std::uint64_t value, std::size_t digits) {
    std::string digitsText = std::to_string(value);
    // The size test keeps the unsigned subtraction from wrapping round when the number already has
    // enough digits.
    return std::string(digits > digitsText.size() ? digits - digitsText.size() : 0, '0') + digitsText;
  };
  text += padded(seconds / 3600 % 24, 2) + ":" + padded(seconds / 60 % 60, 2) + ":" + padded(seconds % 60, 2);
  // A fraction of zero is left out; otherwise the padding keeps its leading zeros, so 5 ticks
  // become .0000005 and not .5.
  if (fraction != 0) text += "." + padded(fraction, 7);
  return text;
}

}  // namespace

// Hooks up the events that can arrive at any time in the service's life. The organiser's own
// events are added later, during initialisation, because they come and go with each run. The user
// service is needed just for its logout event and is not kept.
PromotionsFeatureService::PromotionsFeatureService(
    Plinth::Promotions::IPromotionService& promotionService, IPromotionAssetService& promotionAssetService,
    Services::RemotePreference::IRemotePreferenceService& remotePreferences,
    Core::Own<IPromotionsOrganiser> promotionsOrganiser, Plinth::Authentication::IUserService& userService,
    Plinth::Utils::IQorTime& qorTime, IPromotionTriggerSubscriptions& triggerSubscriptions,
    Core::SignalBus& signalBus)
    : promotionService(promotionService),
      promotionAssetService(promotionAssetService),
      remotePreferences(remotePreferences),
      promotionsOrganiser(std::move(promotionsOrganiser)),
      qorTime(qorTime),
      triggerSubscriptions(triggerSubscriptions),
      signalBus(signalBus) {
  userService.LogoutFinished.Add(this, &PromotionsFeatureService::OnLogoutFinished);
  promotionService.PromotionsCleared.Add(this, &PromotionsFeatureService::StopFeature);
  signalBus.Subscribe<PromoDeeplinkCompletedSignal>(this,
                                                    &PromotionsFeatureService::OnPromoDeeplinkCompleted);
  signalBus.Subscribe<OnPromoFailedToShowSignal>(this, &PromotionsFeatureService::OnPromoFailedToShow);
}

// Stores the settings and starts nothing. The name matters most: it is the key for looking up
// promotions and for matching the signals that other features fire on the same bus.
void PromotionsFeatureService::SetUpFeature(const std::string& name, const std::string& dataKey,
                                            SaleType type,
                                            const std::vector<PromotionTriggers>& externalTriggers,
                                            const std::vector<PromotionType>& allowedTypes, bool autoReset) {
  featureName = name;
  saveDataKey = dataKey;
  saleType = type;
  isAutoReset = autoReset;
  if (!allowedTypes.empty()) allowedPromotionTypes = allowedTypes;
  if (!externalTriggers.empty()) externallyProcessedTriggers = externalTriggers;
}

// A linear search through the configured types. With an empty list nothing is allowed, so the
// promotions handed to InitialiseFeature would all be dropped.
bool PromotionsFeatureService::IsAllowed(PromotionType type) const {
  return std::ranges::find(allowedPromotionTypes, type) != allowedPromotionTypes.end();
}

// Takes the stored callback out of its field before calling it, so one request is answered once,
// and a callback that asks for initialisation again can store a new one.
void PromotionsFeatureService::CallBack(bool result) {
  if (Core::Action<bool> callback = onFeatureInitialised.Take()) callback(result);
}

// Starts from a list the caller already has. What is left after filtering makes
// FindAvailablePromotions return early; if nothing is left, that method asks the promotion service
// instead.
void PromotionsFeatureService::InitialiseFeature(const PromotionList& promotions,
                                                 Core::Action<bool> callback) {
  // An empty list is refused here without touching the stored callback or the present state, and
  // OnFeatureStopped is not raised.
  if (promotions.empty()) return callback(false);
  // Only the allowed kinds, so that the wait for their downloads ends.
  availablePromotions.clear();
  for (const Core::Own<Promotion>& promotion : promotions) {
    if (IsAllowed(promotion->PromoType)) availablePromotions.push_back(promotion);
  }
  InitialiseFeature(callback);
}

// Answers through the callback, which may run before this returns or much later, once downloads
// and the organiser are done.
void PromotionsFeatureService::InitialiseFeature(Core::Action<bool> callback) {
  onFeatureInitialised = callback;
  // A feature that has already started is not set up twice; the caller gets true at once.
  if (isFeatureInitialised) {
    isFeatureRunning = true;
    return CallBack(true);
  }
  FindAvailablePromotions();
  const bool anyTriggers = std::ranges::any_of(availablePromotions, [](const Core::Own<Promotion>& each) {
    return !each->GetPromotionTriggers().empty();
  });
  // Promotions without a single trigger among them could never be chosen, so that counts as a
  // failure just like having none. One promotion with a trigger is enough to go on.
  if (availablePromotions.empty() || !anyTriggers) return FailInitialisation();
  DownloadAssets();
}

// Fills availablePromotions from the promotion service unless it already holds something. When
// nothing is found the list stays empty, and the caller turns that into a failed initialisation.
void PromotionsFeatureService::FindAvailablePromotions() {
  if (!availablePromotions.empty()) {
    QorLog::LogDebug(QorLogChannel::Promotions(),
                     "FindAvailablePromotions : feature = " + featureName +
                         " Process promotions for feature only once for the session");
    return;
  }
  PromotionList found = promotionService.GetAllPromotionsOfTypeBySaleName(allowedPromotionTypes, featureName);
  if (found.empty()) return;
  availablePromotions = std::move(found);
  // Timed sales are noted by id, and InitialiseOrganiser passes these ids on to the organiser
  // beside the promotions themselves.
  for (const Core::Own<Promotion>& promotion : availablePromotions) {
    if (IsTimedSale(promotion->PromoType)) externallyInitialisedPromotions.push_back(promotion->Id);
  }
}

// Requests the assets of the promotions and moves on to the organiser when the last request has
// answered. The counters are shared by the callbacks and outlive this method, since answers may
// come after it returns.
void PromotionsFeatureService::DownloadAssets() {
  struct Count {
    std::size_t pending = 0;
    std::size_t downloaded = 0;
  };
  // Pending starts at the full number, not at one per request made, so an answer that arrives
  // during the loop cannot bring it to zero early.
  const auto count = std::make_shared<Count>(Count{.pending = availablePromotions.size()});
  const std::size_t total = availablePromotions.size();
  const auto onReady = [this, count, total](bool ready, const std::string&) {
    --count->pending;
    if (ready) {
      ++count->downloaded;
    } else {
      QorLog::LogError(QorLogChannel::Promotions(), "DownloadAssets : featureName = " + featureName +
                                                        " - Failed to download weft popup bundle");
    }
    if (count->pending > 0) return;
    // With three promotions of which one fails, pending goes from 3 to 0 while downloaded reaches
    // 2, so the flag is false.
    isAllAssetsReady = count->downloaded == total;
    if (!isAllAssetsReady) {
      QorLog::LogError(QorLogChannel::Promotions(),
                       "InitialiseFeature : feature = " + featureName + " - Assets failed to download");
    }
    // Reached after failed downloads too: a missing asset is logged and does not keep the other
    // promotions from starting.
    InitialiseOrganiser();
  };
  // Loops over a copy, because the last answer may come inside the loop and lead to CleanUp, which
  // clears availablePromotions.
  for (const Core::Own<Promotion>& promotion : PromotionList(availablePromotions)) {
    if (IsAllowed(promotion->PromoType)) {
      promotionAssetService.RegisterPromotionForAssetDownload(promotion, {this, onReady});
    } else {
      QorLog::LogError(
          QorLogChannel::Promotions(),
          "DownloadAssets : featureName = {0} - Trying to initiate download on unsupported type = {1} from "
          "promotion = {2}",
          featureName, promotion->PromoType, promotion->Name);
      // Counted as a failed download, since without an answer for this promotion pending would
      // never reach zero and initialisation would hang.
      onReady(false, "");
    }
  }
}

// Names the organiser's record and fetches it before the promotions are set up. Handlers go into
// organiserSubscriptions, so that CleanUp can drop them together. The last action given to
// SetUpPromotions answers a trigger as not shown, with no promotion attached.
void PromotionsFeatureService::InitialiseOrganiser() {
  promotionsOrganiser->InitPromotionsOrganizer(featureName, saveDataKey, isAutoReset);
  promotionsOrganiser->FetchSaveData();
  promotionsOrganiser->OnTimeUp.Add(&organiserSubscriptions, [this] { CleanUp(); });
  promotionsOrganiser->SetUpPromotions(
      availablePromotions, externallyInitialisedPromotions,
      {this, &PromotionsFeatureService::OnOrganiserReady},
      {this, [this](PromotionTriggers trigger) { PromotionProcessed(nullptr, trigger, false); }});
}

void PromotionsFeatureService::OnOrganiserReady(bool ready) {
  if (!ready) {
    QorLog::LogError(QorLogChannel::Promotions(),
                     "SetUpPromotions : feature = " + featureName + " - promotions failed to initialise");
    return FailInitialisation();
  }
  // Added before StartProgress, so that a status raised while progress starts is not missed.
  promotionsOrganiser->OnPromotionAvailabilityStatus.Add(
      &organiserSubscriptions,
      [this](const PromotionAvailabilityStatusInfo& info) { OnPromotionAvailabilityStatus(info); });
  promotionsOrganiser->StartProgress({this, [this] { StartFeature(); }}, "");
}

void PromotionsFeatureService::StartFeature() {
  // Guards against a second call from the organiser, which would add the handler below again and
  // so handle each trigger twice.
  if (isFeatureInitialised) {
    QorLog::LogDebug(QorLogChannel::Promotions(), "InitialiseOrganiser : featureName = " + featureName +
                                                      " - Trying to re-initialise feature ");
    return;
  }
  QorLog::LogDebug(QorLogChannel::Promotions(),
                   "InitialiseOrganiser : featureName = " + featureName + " - Feature STARTED");
  // The handler has to be in place before the organiser starts to listen, or a trigger heard at
  // once would get no answer.
  promotionsOrganiser->OnPromotionAvailableToShow.Add(
      &organiserSubscriptions, [this](const Core::Own<Promotion>& promotion, PromotionTriggers trigger) {
        OnPromotionAvailableToShow(promotion, trigger);
      });
  promotionsOrganiser->ListenToAvailableTriggers(true, -1);
  const std::vector<PromotionTriggers> available = promotionsOrganiser->GetAvailableTriggerList();
  // Of the triggers the feature wants to process itself, just those the organiser really has are
  // marked. They are the ones meant for QueryAndShowPromotion.
  for (const PromotionTriggers trigger : externallyProcessedTriggers) {
    if (std::ranges::find(available, trigger) != available.end())
      promotionsOrganiser->SetExternallyProcessedTriggers(trigger);
  }
  // Both flags are set before the callback, so that it already finds the feature running.
  isFeatureInitialised = true;
  isFeatureRunning = true;
  CallBack(true);
}

// The callback is answered before CleanUp and still sees the promotions; listeners of
// OnFeatureStopped come last and find them cleared.
void PromotionsFeatureService::FailInitialisation() {
  isFeatureRunning = false;
  CallBack(false);
  CleanUp();
  OnFeatureStopped.Raise();
}

// Triggers and their answers

bool PromotionsFeatureService::QueryAndShowPromotion(PromotionTriggers trigger) {
  // The result tells whether the organiser had a promotion, not whether a pop-up appeared: one of
  // another type, or one without an asset, still returns true after its trigger was answered as
  // not shown.
  const Core::Own<Promotion> promotion = promotionsOrganiser->QueryForFeaturePromotion(trigger);
  if (!promotion) return false;
  OnPromotionAvailableToShow(promotion, trigger);
  promotionsOrganiser->SaveProgress();
  return true;
}

// Either answers the trigger as not shown or opens the pop-up and leaves the trigger open. An open
// trigger is answered later by the pop-up closing, by its deep link completing or by the signal
// that it failed to show, whichever is first.
void PromotionsFeatureService::OnPromotionAvailableToShow(const Core::Own<Promotion>& promotion,
                                                          PromotionTriggers trigger) {
  QorLog::LogDebug(QorLogChannel::Promotions(), "OnPromotionAvailableToShow : promotion - {0}, trigger - {1}",
                   promotion ? promotion->Name : std::string(), trigger);
  if (!promotion) {
    PromotionProcessed(nullptr, trigger, false);
    QorLog::LogError(QorLogChannel::Promotions(),
                     "OnPromotionAvailableToShow : feature = " + featureName + " - Promotion was not found");
    return;
  }
  if (promotion->PromoType != PromotionType::PopUp) {
    // Not a pop-up, so nothing will be shown: the trigger is answered all the same.
    PromotionProcessed(nullptr, trigger, false);
    return;
  }
  activePromotion = promotion;
  activeTrigger = trigger;
  // This marks the trigger as open. PromotionProcessed sets it back to None, and the later
  // handlers test it to avoid a second answer.
  promotion->CurrentActiveTrigger = trigger;
  if (promotion->assetId.empty()) {
    PromotionProcessed(promotion, trigger, false);
    QorLog::LogError(QorLogChannel::Promotions(),
                     "OnPromotionAvailableToShow : feature = " + featureName +
                         " - Asset not available and event was triggered for promotion " + promotion->Name);
    return;
  }
  promotionAssetService.ShowWeftPopUp(
      featureName, promotion, Core::EnumName(trigger),
      {this, [this](const std::string& feature, const Core::Own<Promotion>& shown) {
         OnWeftPopUpClose(feature, shown);
       }});
}

// The single place where a trigger's answer is fired. The promotion may be null when none was
// found or nothing is to be shown.
void PromotionsFeatureService::PromotionProcessed(const Core::Own<Promotion>& promotion,
                                                  PromotionTriggers trigger, bool shown) {
  QorLog::LogDebug(QorLogChannel::Promotions(),
                   "Promotion Processed : promotion - {0}, trigger - {1}, shown - {2}",
                   promotion ? promotion->Name : std::string(), trigger, shown);
  // Reset before the signal goes out, so that a handler that leads back here finds the trigger
  // answered. The trigger came in by value, so the signal still carries the right one.
  if (promotion) promotion->CurrentActiveTrigger = PromotionTriggers::None;
  signalBus.Fire(OnTriggerProcessedSignal{trigger, shown});
}

// Counts a completed deep link as shown. Signals for another feature, or without a promotion, are
// ignored.
void PromotionsFeatureService::OnPromoDeeplinkCompleted(const PromoDeeplinkCompletedSignal& signal) {
  if (signal.featureKey != featureName || !signal.activePromotion) return;
  // A trigger is answered once: a pop-up that was closed before its link completed has been answered.
  if (signal.activePromotion->CurrentActiveTrigger == PromotionTriggers::None) return;
  PromotionProcessed(signal.activePromotion, signal.activePromotion->CurrentActiveTrigger, true);
}

void PromotionsFeatureService::OnPromoFailedToShow(const OnPromoFailedToShowSignal& signal) {
  if (signal.featureKey != featureName) return;
  // The signal may come without a promotion; the one last picked for showing then stands in, and
  // its open trigger is the one answered.
  Core::Own<Promotion> promotion = signal.activePromotion ? signal.activePromotion : activePromotion;
  if (!promotion || promotion->CurrentActiveTrigger == PromotionTriggers::None) return;
  PromotionProcessed(promotion, promotion->CurrentActiveTrigger, false);
}

// Serves both the pop-up's own close callback and availability changes from the organiser. It
// settles an open trigger first, then retires the promotion if it has no impressions left.
void PromotionsFeatureService::OnWeftPopUpClose(const std::string&, const Core::Own<Promotion>& promotion) {
  if (!promotion) return;
  // Closed by its own button or the back key: the trigger waits for an answer still.
  if (promotion->CurrentActiveTrigger != PromotionTriggers::None) {
    PromotionProcessed(promotion, promotion->CurrentActiveTrigger, true);
  }
  // With impressions left the promotion stays available and can be picked again; otherwise
  // listeners are told and the organiser marks it unavailable.
  if (promotionsOrganiser->HasImpressionsRemaining(promotion.Get())) return;
  NotifyPromotionAvailability.Raise(promotion, false);
  promotionsOrganiser->SetPromotionAvailability(promotion->Id, false, false, false);
}

// Handles two kinds of report: a plain change of availability, which is passed on, and a request
// to get a promotion ready, which may need a download. Ids that are not in the list are ignored.
void PromotionsFeatureService::OnPromotionAvailabilityStatus(const PromotionAvailabilityStatusInfo& info) {
  const auto found = std::ranges::find(availablePromotions, info.PromotionId,
                                       [](const Core::Own<Promotion>& each) { return each->Id; });
  if (found == availablePromotions.end()) return;
  // A copy of the handle, because handlers called below may clear the list and leave the iterator
  // dangling.
  const Core::Own<Promotion> promotion = *found;
  if (!info.ShouldInitialise) {
    NotifyPromotionAvailability.Raise(promotion, info.IsAvailable);
    // Also settles a trigger still open and checks the impressions, so listeners may hear a second
    // notice with false when none remain.
    OnWeftPopUpClose(featureName, promotion);
    return;
  }
  // A bundle that is already present needs no request, so the promotion becomes available straight
  // away.
  if (!promotion->bundleId.empty() && promotionAssetService.IsBundleAvailable(promotion->bundleId)) {
    promotionsOrganiser->SetPromotionAvailability(promotion->Id, true, false, false);
    NotifyPromotionAvailability.Raise(promotion, true);
    return;
  }
  DownloadPromotionAsset(promotion);
}

void PromotionsFeatureService::DownloadPromotionAsset(const Core::Own<Promotion>& promotion) {
  // Holds its own handle to the promotion, as the download may finish after the list has changed.
  // Success and failure take the same path, so the organiser and the listeners hear of both.
  const auto answer = [this, promotion](bool ready, const std::string&) {
    if (!ready)
      QorLog::LogError(QorLogChannel::Promotions(),
                       "DownloadPromotionAsset : Failed to download asset for " + promotion->Name);
    promotionsOrganiser->SetPromotionAvailability(promotion->Id, ready, false, false);
    NotifyPromotionAvailability.Raise(promotion, ready);
  };
  // A promotion that cannot be requested is reported as a failed download, not dropped in silence.
  if (promotion->Id.empty() || !IsAllowed(promotion->PromoType)) return answer(false, "");
  promotionAssetService.RegisterPromotionForAssetDownload(promotion, {this, answer});
}

// The HUD

bool PromotionsFeatureService::IsPersistentOnHUD() {
  // Asks the organiser afresh and stores the result, which ShouldShowTimerOnHUD reads. The running
  // countdown relay is left alone.
  highestPrecedencePromotion = promotionsOrganiser->GetHighestPrecedencePromotion();
  return highestPrecedencePromotion && highestPrecedencePromotion->IsPersistent();
}

bool PromotionsFeatureService::ShouldShowTimerOnHUD() {
  // The order matters: the first call refreshes the promotion and, when true, guarantees that it
  // is not null for the second.
  return IsPersistentOnHUD() && IsTimedSale(highestPrecedencePromotion->PromoType);
}

// More than a getter: it also moves the countdown relay to the promotion it returns. The old relay
// stops first, so two countdowns never reach the HUD together, and with no promotion none runs.
Core::Own<Promotion> PromotionsFeatureService::GetHighestPrecedencePromotion() {
  StopRelayingTime();
  highestPrecedencePromotion = promotionsOrganiser->GetHighestPrecedencePromotion();
  if (!highestPrecedencePromotion) return nullptr;
  RelayTime(highestPrecedencePromotion);
  return highestPrecedencePromotion;
}

void PromotionsFeatureService::RelayTime(const Core::Own<Promotion>& promotion) {
  relayedPromotion = promotion;
  timeRelay = promotion->NotifyTimeRemaining.Add(
      this, [this](std::int64_t seconds) { TimeRemainingForPromotion.Raise(seconds); });
}

void PromotionsFeatureService::StopRelayingTime() {
  // The subscription is cancelled before the promotion that owns the event is released.
  timeRelay.Cancel();
  relayedPromotion = nullptr;
}

PromotionList PromotionsFeatureService::GetAvailablePromotionsFromTriggers(PromotionTriggers trigger) {
  return promotionsOrganiser->GetUnlockedPromotionsForTrigger(trigger);
}

Plinth::AssetLoading::BundleLoadingMode PromotionsFeatureService::CurrentLoadingMode() const {
  return promotionAssetService.CurrentLoadingMode();
}

void PromotionsFeatureService::ProcessOnDemandDashboardReadyTrigger(bool primary) {
  QorLog::LogDebug(QorLogChannel::Promotions(), "ProcessOnDemandFeatureReady : primary trigger {0}", primary);
  triggerSubscriptions.ProcessOnDemandDashboardReadyTrigger(featureName, primary);
}

void PromotionsFeatureService::ShowFeatureOfTypePopup() {
  // Passes on the last pop-up picked, with its trigger. The promotion is null if none was picked
  // since the last CleanUp.
  OnFeaturePromotionAvailableToShow.Raise(activePromotion, activeTrigger);
}

// Ending

void PromotionsFeatureService::CleanUp() {
  // Cleared first, so that nothing the organiser raises while it cleans up comes back into this
  // service.
  organiserSubscriptions.Clear();
  promotionsOrganiser->CleanUp();
  StopRelayingTime();
  availablePromotions.clear();
  isAllAssetsReady = false;
  isFeatureInitialised = false;
  activePromotion = nullptr;
}

void PromotionsFeatureService::StopFeature() {
  CleanUp();
  OnFeatureStopped.Raise();
}

// Listeners hear of the logout in any case; the feature is stopped only if it had started or still
// holds promotions, as it does during downloads.
void PromotionsFeatureService::OnLogoutFinished() {
  OnUserLogout.Raise();
  // The next player must get neither these promotions nor their record.
  if (isFeatureInitialised || !availablePromotions.empty()) {
    isFeatureRunning = false;
    StopFeature();
  }
}

// Raises the same event as a logout, so listeners of OnUserLogout let go in either case, and then
// leaves the signal bus.
void PromotionsFeatureService::Dispose() {
  OnUserLogout.Raise();
  signalBus.Unsubscribe<PromoDeeplinkCompletedSignal>(this,
                                                      &PromotionsFeatureService::OnPromoDeeplinkCompleted);
  signalBus.Unsubscribe<OnPromoFailedToShowSignal>(this, &PromotionsFeatureService::OnPromoFailedToShow);
}

// Diagnostics

void PromotionsFeatureService::DeleteFeatureSaveData() {
  remotePreferences.DeleteRemotePreference(
      featureName,
      {this,
       [this] {
         QorLog::LogDebug(QorLogChannel::Promotions(),
                          "DeleteFeatureSaveData : featureName = " + featureName +
                              " - Delete promotion feature data successful");
       }},
      {this, [this] {
         QorLog::LogError(QorLogChannel::Promotions(),
                          "DeleteFeatureSaveData : featureName = " + featureName +
                              " - Delete promotion feature data failed");
       }});
}

// Builds a tab-separated table with one row for each saved record whose promotion is still
// available. Without a save map or promotions it returns a short message instead.
std::string PromotionsFeatureService::GetSaveDataForDisplay() const {
  const PromotionSaveData saveData = promotionsOrganiser->GetSaveData();
  if (!saveData.IsMap()) return "Save data not available!";
  if (availablePromotions.empty()) return "Promotions are not available!";
  std::string text = "\nNAME\t\t\tTIME_LEFT\t\t\tIMPRESSIONS\n";
  for (const auto& [id, stored] : saveData.Members()) {
    // A record may be a map or JSON text. Text that cannot be parsed becomes an empty map, so its
    // row shows a start and impressions of zero.
    const Core::Value record = stored.IsMap()
                                   ? stored
                                   : Core::TryParseJson(stored.IsText() ? stored.Text() : std::string())
                                         .value_or(Core::Value::Map());
    const auto found =
        std::ranges::find(availablePromotions, id, [](const Core::Own<Promotion>& each) { return each->Id; });
    if (found == availablePromotions.end()) {
      QorLog::LogError(QorLogChannel::Promotions(), "GetSaveDataForDisplay : feature " + featureName +
                                                        ", promotion not available for previous save " + id);
      continue;
    }
    const Promotion& promotion = **found;
    const std::int64_t start = record["StartDate"].TryInt64().value_or(0);
    // Start plus period minus now, in ticks: a period of 60 minutes begun 45 minutes ago leaves
    // 00:15:00, and one begun 90 minutes ago gives -00:30:00.
    const std::int64_t left =
        start + promotion.GetImpressionPeriodInMinutes() * Core::kTicksPerMinute - qorTime.UtcNow().Ticks();
    text += promotion.Name + "\t\t" + SpanText(left) + "\t\t" +
            Core::ToText(record["impressions"].TryInt64().value_or(0)) + "/" +
            Core::ToText(promotion.GetImpressionCount()) + "\n";
  }
  return text;
}

// Tasks

FetchPromotionsTask::FetchPromotionsTask(const std::string& cleanCacheText,
                                         Plinth::Promotions::IPromotionService& promotionService)
    : promotionService(promotionService), cleanCache(Core::ToLower(cleanCacheText) == "true") {}

void FetchPromotionsTask::Execute() {
  // Checked before the base class starts, so without a network the task fails at once and leaves
  // the cache untouched.
  if (!Engine::Network::Current().IsReachable()) return FetchPromotionsFail();
  TimedAbstractTask::Execute();
  // The cache has to be emptied before the request, or the request could be met from the old
  // promotions.
  if (cleanCache) promotionService.CleanCache();
  promotionService.GetTodayPromotionsAsync({this, [this] { Complete(); }},
                                           {this, &FetchPromotionsTask::FetchPromotionsFail});
}

void CheckPlayerTokensTask::Execute() {
  TimedAbstractTask::Execute();
  // Subscribed before the check, because the answer may be fired while CheckIfTokensLow is still
  // running.
  waiting = bus.Subscribe<OnTriggerProcessedSignal>(this, &CheckPlayerTokensTask::OnTriggerProcessed);
  promotionEvents.CheckIfTokensLow(balance.GetBalance("token"));
}

void CheckPlayerTokensTask::OnTriggerProcessed(const OnTriggerProcessedSignal& signal) {
  // Several features may answer one trigger: the first answer ends the wait.
  if (signal.trigger != PromotionTriggers::Player_Tokens_Low || !waiting.IsActive()) return;
  // Cancelled before completing, so that another answer fired during Complete is ignored.
  waiting.Cancel();
  Complete();
}

// Uses a threshold found earlier, then the configured one, then the default. With a limit of 500 a
// balance of 500 meets the condition and 501 does not.
bool PlayerLowOnTokensCondition::isMet() {
  std::int64_t limit = threshold;
  if (limit <= 0) {
    std::int64_t configured = 0;
    if (featureConfig.TryGetConfigValueAsLong("messaging.lowOnTokensThreshold", configured)) {
      limit = configured;
      // Only a positive value is remembered. Zero or less serves for this call and is read again
      // next time, and so is a missing value, so a setting that arrives later still takes effect.
      if (configured > 0) threshold = configured;
    } else {
      limit = DefaultThreshold;
    }
  }
  return balance.GetBalance("token") <= limit;
}

}  // namespace Qor::Modules::Promotions

/*
 * Takes a promotion from registration to an open, filled pop-up. PromotionAssetService queues
 * registrations and has the loader work on one at a time; the pop-up download writes the asset id
 * and bundle id into the promotion, and ShowWeftPopUp relies on both. Showing loads the bundle,
 * puts the promotion on a waiting list and opens a modal screen, and OnScreenLoaded later finds
 * the promotion again by the screen's id. The loader keeps its working data in members that later
 * requests overwrite, so the download callbacks and button handlers hold their own copies.
 */
#include "app/promotions/promotion_assets.h"

#include "app/promotions/popup_initializer.h"
#include "core/routine.h"
#include "core/text.h"
#include "host/common.h"
#include "plinth/screens/popup_view.h"

namespace Qor::Modules::Promotions {
namespace {

using Common::Logger::QorLog;
using Common::Logger::QorLogChannel;
using Plinth::Promotions::PromotionType;

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole text is returned. A text
// that ends in a slash gives an empty name.
std::string FileNameOf(const std::string& url) {
  return url.substr(url.rfind('/') + 1);
}

}  // namespace

// The loader

PromotionAssetLoader::PromotionAssetLoader(Plinth::AssetLoading::IAssetLoadingService& assetLoadingService,
                                           Plinth::ScreenManagement::IPopupService& popUpService,
                                           Plinth::ScreenManagement::IScreenModel& screenModel,
                                           Core::SignalBus& signalBus)
    : assetLoadingService(assetLoadingService),
      popUpService(popUpService),
      screenModel(screenModel),
      signalBus(signalBus) {}

// Prepares the loader for one download. It must run before DownloadWeftPopUpBundle, which uses the
// promotion, the platform key and the asset id set here.
void PromotionAssetLoader::InitialiseAssetLoader(const Core::Own<Promotion>& promotion) {
  currentLoadingPromotion = promotion;
  if (platformKey.empty()) platformKey = "android";
  if (promotion->IsRegularFeature) return;
  // Cleared before the checks, so that a pop-up that fails one of them does not keep the ids of
  // the one before.
  popUpAssetId.clear();
  popUpHash.clear();
  const Core::Value& url = promotion->AssetBundleUrls[platformKey];
  if (promotion->PromoType != PromotionType::PopUp || !url.HasValue()) return;
  const std::string fileName = FileNameOf(url.ToText());
  const std::vector<std::string> parts = Core::Split(fileName, '.');
  // Exactly four parts are needed: "spring.ab12.x.y" gives the asset id "spring" and the hash
  // "ab12", while "spring.ab12.y" has three and leaves both empty.
  if (parts.size() != 4) return;
  popUpAssetId = parts[0];
  popUpHash = parts[1];
  bundleID = fileName;
}

void PromotionAssetLoader::DownloadFeatureBundle(const std::string& bundleId, Core::Action<bool> onComplete) {
  assetLoadingService.DownloadBundle(
      bundleId,
      {this,
       [onComplete, bundleId] {
         onComplete(true);
         QorLog::LogDebug(QorLogChannel::Promotions(),
                          "PromotionsAssetLoader : LoadFeatureBundle, Load succeeded for " + bundleId);
       }},
      {this, [onComplete, bundleId](const std::string& error) {
         onComplete(false);
         QorLog::LogError(QorLogChannel::Promotions(),
                          "PromotionsAssetLoader : DownloadFeatureBundle, Download failed for " + bundleId +
                              ", with error " + error);
       }});
}

// A missing or empty address is answered at once with an empty id. Once a download has been asked
// for, both outcomes are answered with the asset id.
void PromotionAssetLoader::DownloadWeftPopUpBundle(AssetReadyCallback onReady) {
  const Core::Value& url =
      currentLoadingPromotion ? currentLoadingPromotion->AssetBundleUrls[platformKey] : Core::Value();
  if (!url.HasValue()) {
    QorLog::LogError(QorLogChannel::Promotions(),
                     "PromotionsAssetLoader : DownloadWeftPopUpBundleBundle Load failed as bundle for " +
                         platformKey + " does not exist");
    return onReady(false, "");
  }
  const std::string address = url.ToText();
  if (address.empty()) {
    QorLog::LogError(QorLogChannel::Promotions(),
                     "PromotionsAssetLoader: DownloadWeftPopUpBundle - Asset bundle URL is empty");
    return onReady(false, "");
  }
  // Copied, because the next InitialiseAssetLoader replaces both members and the callbacks may run
  // later.
  const Core::Own<Promotion> promotion = currentLoadingPromotion;
  const std::string assetId = popUpAssetId;
  const auto failed = [onReady, assetId](const std::string&) {
    QorLog::LogError(QorLogChannel::Promotions(),
                     "PromotionsAssetLoader: DownloadWeftPopUpBundleBundle - Load failed " + assetId);
    onReady(false, assetId);
  };
  // A throw from the call itself is answered like a failed download. Without an answer the queue
  // in PromotionAssetService would wait on this promotion for ever.
  try {
    assetLoadingService.DownloadBundleFromURL(address,
                                              {this,
                                               [promotion, assetId, onReady](const std::string& bundle) {
                                                 // Both ids are stored before the answer goes out,
                                                 // since a feature that shows the pop-up from within
                                                 // onReady needs them.
                                                 promotion->assetId = assetId;
                                                 promotion->bundleId = bundle;
                                                 onReady(true, assetId);
                                               }},
                                              {this, failed});
  } catch (const std::exception& error) {
    // An address whose file name holds no version.
    failed(error.what());
  }
}

// Loads the bundle and opens the screen only when that has succeeded. The promotion must have been
// downloaded before, as its asset id and bundle id come from there.
void PromotionAssetLoader::ShowWeftPopUp(const std::string& feature, const Core::Own<Promotion>& promotion,
                                         const std::string& triggerName, PopUpClosedCallback onClosed) {
  // The one shown, whichever was downloaded last.
  signalBus.TryFire(Analytics::PromotionAssetLoadedSignal{promotion->Id});
  const auto loaded = [this, feature, promotion, triggerName, onClosed] {
    if (promotion->assetId.empty()) return;
    featureName = feature;
    currentTriggerName = triggerName;
    onWeftPopUpClosed = onClosed;
    // On the list before the screen is asked for, because OnScreenLoaded looks there for the
    // promotion. Screens are enqueued, so several promotions can be waiting.
    displayPromotionWaitingList.push_back(promotion);
    popUpService.ShowModalScreen(promotion->assetId,
                                 {.enqueue = true,
                                  .screenShownCallback = {this, &PromotionAssetLoader::OnScreenLoaded},
                                  .hasOwnDarkOverlay = false,
                                  .showSpinner = true,
                                  .showOverlayOnload = true});
  };
  const auto failed = [this, feature, promotion](const std::string& error) {
    QorLog::LogError(QorLogChannel::Promotions(),
                     "Unable to Load the bundle for Promotion :: " + promotion->Id + ", Name :: " +
                         promotion->Name + ",  BundleID :: " + promotion->bundleId + ", Error :: " + error);
    // Tells the feature, which would otherwise wait for the pop-up for ever.
    signalBus.Fire(OnPromoFailedToShowSignal{feature, promotion});
  };
  assetLoadingService.LoadBundle(promotion->bundleId, {this, loaded}, {this, failed});
}

void PromotionAssetLoader::OnScreenLoaded() {
  debugInfo.clear();
  const std::string screenId = screenModel.CurrentQueuedPopupId();
  // Reset first, so that without a match ForceClosePopup reports an empty promotion and does not
  // unload the bundle of an earlier pop-up.
  currentDisplayPromotion = nullptr;
  // Takes the oldest match. With "spring", "summer", "spring" waiting and the screen "spring", the
  // first goes and "summer", "spring" remain for later screens.
  const auto waiting =
      std::ranges::find_if(displayPromotionWaitingList,
                           [&](const Core::Own<Promotion>& each) { return each->assetId == screenId; });
  if (waiting != displayPromotionWaitingList.end()) {
    currentDisplayPromotion = *waiting;
    displayPromotionWaitingList.erase(waiting);
  }
  if (!currentDisplayPromotion) {
    QorLog::LogError(QorLogChannel::Promotions(),
                     "PromotionsAssetLoader : OnScreenLoaded - Promotion was not found for screen : " +
                         (screenId.empty() ? std::string("empty") : screenId) +
                         ", and asset cannot be populated");
    return ForceClosePopup(featureName);
  }
  currentPopUp = currentDisplayPromotion->assetId;
  if (currentDisplayPromotion->PromoType != PromotionType::PopUp) return;
  if (currentPopUp.empty() || screenId.empty()) {
    QorLog::LogError(
        QorLogChannel::Promotions(),
        "PromotionsAssetLoader: OnScreenLoaded - Screen asset name or promotion asset was empty.");
    return ForceClosePopup(featureName);
  }
  if (currentPopUp != screenId) {
    QorLog::LogError(QorLogChannel::Promotions(),
                     "PromotionsAssetLoader: OnScreenLoaded - Screen asset name " + screenId +
                         " and promotion asset name " + currentPopUp + " do not match.");
    return ForceClosePopup(featureName);
  }
  // The id stands in for a missing name: no name, id "p7" and pop-up "spring" give "p7::spring".
  const std::string& name =
      currentDisplayPromotion->Name.empty() ? currentDisplayPromotion->Id : currentDisplayPromotion->Name;
  debugInfo = name + "::" + currentPopUp;
  // A missing pop-up node leaves the component null as well, so one check covers both.
  Engine::Node* popup = screenModel.CurrentQueuedPopupTransform();
  auto* component =
      popup != nullptr ? popup->GetInChildren<Refrain::InAppMessage::InAppPopupComponent>() : nullptr;
  if (component == nullptr) {
    QorLog::LogError(
        QorLogChannel::Promotions(),
        "PromotionsAssetLoader: OnScreenLoaded - InAppPopupComponent cannot be found for " + debugInfo);
    return ForceClosePopup(featureName);
  }
  // Copies for the handlers below, which outlive this call; another screen may have changed the
  // members by the time a button is pressed.
  const std::string feature = featureName;
  const Core::Own<Promotion> promotion = currentDisplayPromotion;
  try {
    auto& initializer = assetLoadingService.InstantiateComponent<WeftPopUpInitializer>(component->GetNode());
    initializer.PopulateWeftPopupUIData(
        feature, promotion, {this, [this, feature, promotion] { OnDeeplinkExecuted(feature, promotion); }},
        {this, &PromotionAssetLoader::OnPopUpClosed});
    // Sent after the filling, so a pop-up whose filling throws is not reported as shown, and
    // before the button handlers are added, so clicks are reported after it.
    signalBus.TryFire(Analytics::PromotionAssetShownSignal{promotion->Id});
    initializer.OnButtonClicked.Add(this, [this, promotion](const std::string& button) {
      signalBus.TryFire(Analytics::PromotionAssetClickSignal{promotion->Id, button});
    });
    initializer.OnDismissButtonClicked.Add(
        this, [this, promotion] { signalBus.TryFire(Analytics::PromotionAssetCloseSignal{promotion->Id}); });
  } catch (const std::exception& error) {
    QorLog::LogError(QorLogChannel::Promotions(),
                     " PromotionAssetLoader: OnScreenLoaded - Cannot show weft popup for Promotion " +
                         promotion->Name + ", " + error.what());
    ForceClosePopup(feature);
  }
}

// The failure is reported even if the node or its view is missing and there is nothing to close.
void PromotionAssetLoader::ForceClosePopup(const std::string& feature) {
  if (Engine::Node* popup = screenModel.CurrentQueuedPopupTransform()) {
    if (auto* view = popup->Get<Plinth::ScreenManagement::PopupScreenView>()) view->StartClosePopup();
  }
  const Core::Own<Promotion> promotion = currentDisplayPromotion;
  if (promotion) UnloadAsset(promotion->bundleId);
  signalBus.Fire(OnPromoFailedToShowSignal{feature, promotion});
}

void PromotionAssetLoader::OnDeeplinkExecuted(const std::string& feature,
                                              const Core::Own<Promotion>& promotion) {
  signalBus.Fire(PromoDeeplinkCompletedSignal{feature, promotion});
}

// The bundle is released before the feature is told. Without a promotion there is nothing to
// unload, but the feature still hears of the closing.
void PromotionAssetLoader::OnPopUpClosed(const std::string& feature, const Core::Own<Promotion>& promotion) {
  if (promotion) UnloadAsset(promotion->bundleId);
  onWeftPopUpClosed(feature, promotion);
}

bool PromotionAssetLoader::IsBundleLoaded(const std::string& bundleId) const {
  return assetLoadingService.BundleIsLoaded(bundleId);
}

bool PromotionAssetLoader::IsBundleAvailable(const std::string& bundleId) const {
  return assetLoadingService.IsBundleInCache(bundleId);
}

Plinth::AssetLoading::BundleLoadingMode PromotionAssetLoader::CurrentLoadingMode() const {
  return assetLoadingService.CurrentLoadingMode();
}

void PromotionAssetLoader::UnloadAsset(const std::string& bundleId) {
  if (!bundleId.empty()) assetLoadingService.UnloadBundle(bundleId, true);
}

// The queue

PromotionAssetService::PromotionAssetService(IPromotionAssetLoader& promotionAssetLoader)
    : promotionAssetLoader(promotionAssetLoader) {}

// Starts the routine only if none is running; otherwise the entry waits for the running one to
// reach it.
void PromotionAssetService::RegisterPromotionForAssetDownload(const Core::Own<Promotion>& promotion,
                                                              AssetReadyCallback onAssetReady) {
  promotionsToProcess.push_back({promotion, onAssetReady});
  if (!isProcessingPromotion) {
    // Set before the start, so that a registration made from a callback within the routine's first
    // step does not start a second one.
    isProcessingPromotion = true;
    Core::StartRoutine(this, ProcessQueue());
  }
}

Core::Routine PromotionAssetService::ProcessQueue() {
  while (!promotionsToProcess.empty()) {
    // A copy, as pop_front destroys the front element.
    const PromotionQueue entry = promotionsToProcess.front();
    promotionsToProcess.pop_front();
    // Must come before ProcessPromotion: an unknown type is answered within that call, and setting
    // the flag afterwards would undo the answer and leave the loop waiting.
    isDownLoadInProgress = true;
    ProcessPromotion(entry);
    while (isDownLoadInProgress) co_await Core::NextFrame();
  }
  isProcessingPromotion = false;
}

void PromotionAssetService::ProcessPromotion(const PromotionQueue& entry) {
  // Stored first, because OnWeftPopupReady takes the callback from here and may run before this
  // method returns.
  promotionInProcess = entry;
  promotionAssetLoader.InitialiseAssetLoader(entry.Promotion);
  const Core::Own<Promotion>& promotion = entry.Promotion;
  if (promotion->IsRegularFeature && !promotion->bundleId.empty()) {
    const std::string bundleId = promotion->bundleId;
    promotionAssetLoader.DownloadFeatureBundle(
        bundleId, {this, [this, bundleId](bool ready) { OnWeftPopupReady(ready, bundleId); }});
  } else if (promotion->PromoType == Plinth::Promotions::PromotionType::PopUp) {
    promotionAssetLoader.DownloadWeftPopUpBundle({this, &PromotionAssetService::OnWeftPopupReady});
  } else {
    // Answered as not ready, so that neither the feature nor the queue waits for ever.
    QorLog::LogError(QorLogChannel::Promotions(),
                     "ProcessPromotion : Cannot process promotion asset for unknown type");
    OnWeftPopupReady(false, "");
  }
}

void PromotionAssetService::OnWeftPopupReady(bool ready, const std::string& id) {
  if (!ready)
    QorLog::LogError(QorLogChannel::Promotions(), "OnWeftPopupReady, Asset was not loaded for " + id);
  if (promotionInProcess) promotionInProcess->OnAssetReady(ready, id);
  // Cleared last, so the next entry replaces promotionInProcess only after this callback has
  // returned.
  isDownLoadInProgress = false;
}

}  // namespace Qor::Modules::Promotions

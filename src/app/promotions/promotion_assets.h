// Brings the promotion pop-ups' bundles to the device, one at a time, and opens, checks and fills each
// pop-up when a promotion is to be shown.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "app/promotions/promotion_events.h"
#include "core/signal_bus.h"
#include "plinth/assets/asset_loading_service.h"
#include "plinth/screens/popup_service.h"
#include "plinth/screens/screen_model.h"

namespace Qor::Modules::Analytics {

// What the analytics hear of a promotion's pop-up, by the promotion's id.
struct PromotionAssetLoadedSignal {
  std::string PromotionId;
};
// Sent once the pop-up has been filled without an exception.
struct PromotionAssetShownSignal {
  std::string PromotionId;
};
struct PromotionAssetClickSignal {
  std::string PromotionId;
  // As the pop-up's initializer passes it to OnButtonClicked.
  std::string ButtonName;
};
struct PromotionAssetCloseSignal {
  std::string PromotionId;
};

}  // namespace Qor::Modules::Analytics

namespace Qor::Modules::Promotions {

class WeftPopUpInitializer;

// Ready or not, and the pop-up's asset id (a regular feature's bundle id); empty when no address was usable.
using AssetReadyCallback = Core::Action<bool, std::string>;
// The feature's name and the promotion.
using PopUpClosedCallback = Core::Action<std::string, Core::Own<Promotion>>;

// InitialiseAssetLoader names the promotion that the next DownloadWeftPopUpBundle works on, so the
// two are called as a pair. ShowWeftPopUp takes its promotion as a parameter and does not depend
// on which was downloaded last.
class IPromotionAssetLoader {
 public:
  virtual ~IPromotionAssetLoader() = default;

  virtual void InitialiseAssetLoader(const Core::Own<Promotion>& promotion) = 0;
  virtual void DownloadFeatureBundle(const std::string& bundleId, Core::Action<bool> onComplete) = 0;
  // May answer before it returns, when the address is missing or empty.
  virtual void DownloadWeftPopUpBundle(AssetReadyCallback onReady) = 0;
  virtual void ShowWeftPopUp(const std::string& featureName, const Core::Own<Promotion>& promotion,
                             const std::string& triggerName, PopUpClosedCallback onClosed) = 0;
  virtual bool IsBundleLoaded(const std::string& bundleId) const = 0;
  // Looks in the service's cache, while IsBundleLoaded asks whether the bundle is loaded.
  virtual bool IsBundleAvailable(const std::string& bundleId) const = 0;
  virtual Plinth::AssetLoading::BundleLoadingMode CurrentLoadingMode() const = 0;
  virtual void UnloadAsset(const std::string& bundleId) = 0;
};

// The features' way to the loader. Registration goes through a queue; the other calls are passed
// straight on, even while a download is running.
class IPromotionAssetService {
 public:
  virtual ~IPromotionAssetService() = default;

  // Two registrations of one promotion download it twice, one after the other.
  virtual void RegisterPromotionForAssetDownload(const Core::Own<Promotion>& promotion,
                                                 AssetReadyCallback onAssetReady) = 0;
  virtual void ShowWeftPopUp(const std::string& featureName, const Core::Own<Promotion>& promotion,
                             const std::string& triggerName, PopUpClosedCallback onClosed) = 0;
  virtual bool IsBundleLoaded(const std::string& bundleId) const = 0;
  virtual bool IsBundleAvailable(const std::string& bundleId) const = 0;
  virtual Plinth::AssetLoading::BundleLoadingMode CurrentLoadingMode() const = 0;
  virtual void UnloadAsset(const std::string& bundleId) = 0;
};

// Holds the data of the download in progress and of the pop-up on display in separate members, so
// a download can go on while another promotion is shown.
class PromotionAssetLoader final : public Core::Object,
                                   public IPromotionAssetLoader,
                                   public Core::IDisposable {
 public:
  static constexpr char debugInfoFormat[] = "{0}::{1}";

  PromotionAssetLoader(Plinth::AssetLoading::IAssetLoadingService& assetLoadingService,
                       Plinth::ScreenManagement::IPopupService& popUpService,
                       Plinth::ScreenManagement::IScreenModel& screenModel, Core::SignalBus& signalBus);

  void InitialiseAssetLoader(const Core::Own<Promotion>& promotion) override;
  void DownloadFeatureBundle(const std::string& bundleId, Core::Action<bool> onComplete) override;
  void DownloadWeftPopUpBundle(AssetReadyCallback onReady) override;
  void ShowWeftPopUp(const std::string& featureName, const Core::Own<Promotion>& promotion,
                     const std::string& triggerName, PopUpClosedCallback onClosed) override;
  bool IsBundleLoaded(const std::string& bundleId) const override;
  bool IsBundleAvailable(const std::string& bundleId) const override;
  Plinth::AssetLoading::BundleLoadingMode CurrentLoadingMode() const override;
  void UnloadAsset(const std::string& bundleId) override;
  // A screen that reports after this finds no promotion and is force-closed as failed.
  void Dispose() override { displayPromotionWaitingList.clear(); }

 private:
  void OnScreenLoaded();
  // Also unloads the bundle of currentDisplayPromotion, which must therefore be set or reset
  // first.
  void ForceClosePopup(const std::string& featureName);
  void OnDeeplinkExecuted(const std::string& featureName, const Core::Own<Promotion>& promotion);
  void OnPopUpClosed(const std::string& featureName, const Core::Own<Promotion>& promotion);

  // The four services are held by reference and must outlive the loader.
  Plinth::AssetLoading::IAssetLoadingService& assetLoadingService;
  Plinth::ScreenManagement::IPopupService& popUpService;
  Plinth::ScreenManagement::IScreenModel& screenModel;
  Core::SignalBus& signalBus;

  // Set by InitialiseAssetLoader; empty before the first call, which DownloadWeftPopUpBundle
  // answers as not ready.
  Core::Own<Promotion> currentLoadingPromotion;
  // Promotions whose screens were asked for but have not reported yet, oldest first. The same
  // asset id may occur more than once.
  std::vector<Core::Own<Promotion>> displayPromotionWaitingList;
  Core::Own<Promotion> currentDisplayPromotion;
  std::string currentTriggerName;
  std::string platformKey;
  std::string popUpAssetId;
  std::string popUpHash;
  std::string bundleID;
  std::string currentPopUp;
  std::string featureName;
  // Of the latest request, for every pop-up still to open.
  PopUpClosedCallback onWeftPopUpClosed;
  std::string debugInfo;
};

// Serialises downloads with one routine that takes the entries in order of registration and checks
// a flag once a frame until the loader has answered.
class PromotionAssetService final : public Core::Object, public IPromotionAssetService {
 public:
  explicit PromotionAssetService(IPromotionAssetLoader& promotionAssetLoader);

  void RegisterPromotionForAssetDownload(const Core::Own<Promotion>& promotion,
                                         AssetReadyCallback onAssetReady) override;
  // Does not wait for the queue, so the promotion must already have been answered as ready.
  void ShowWeftPopUp(const std::string& featureName, const Core::Own<Promotion>& promotion,
                     const std::string& triggerName, PopUpClosedCallback onClosed) override {
    promotionAssetLoader.ShowWeftPopUp(featureName, promotion, triggerName, std::move(onClosed));
  }
  bool IsBundleLoaded(const std::string& bundleId) const override {
    return promotionAssetLoader.IsBundleLoaded(bundleId);
  }
  bool IsBundleAvailable(const std::string& bundleId) const override {
    return promotionAssetLoader.IsBundleAvailable(bundleId);
  }
  Plinth::AssetLoading::BundleLoadingMode CurrentLoadingMode() const override {
    return promotionAssetLoader.CurrentLoadingMode();
  }
  void UnloadAsset(const std::string& bundleId) override { promotionAssetLoader.UnloadAsset(bundleId); }

 private:
  struct PromotionQueue {
    Core::Own<Promotion> Promotion;
    AssetReadyCallback OnAssetReady;
  };

  // Runs until the queue is empty, then ends; the next registration starts it anew. Entries added
  // meanwhile are still taken by the same run.
  Core::Routine ProcessQueue();
  void ProcessPromotion(const PromotionQueue& entry);
  // Each route of ProcessPromotion has to end here, or the queue stops at that entry.
  void OnWeftPopupReady(bool ready, const std::string& id);

  IPromotionAssetLoader& promotionAssetLoader;
  // True while ProcessQueue runs, over all its entries.
  bool isProcessingPromotion = false;
  // True for one entry, from before ProcessPromotion until OnWeftPopupReady has called back.
  bool isDownLoadInProgress = false;
  // The entry being answered. It keeps the last one after the queue has emptied.
  std::optional<PromotionQueue> promotionInProcess;
  std::deque<PromotionQueue> promotionsToProcess;
};

}  // namespace Qor::Modules::Promotions

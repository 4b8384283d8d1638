#pragma once

#include <string>
#include <vector>

#include "plinth/assets/image_loading_service.h"
#include "plinth/promotions/promotion_service.h"
#include "weft/families/promotions_models.h"

namespace Plinth::Promotions {

// What the promotion service shares with its mock: it turns the backend's records into the list, and watches
// the promotion that ends first, by the device's clock and while the app has the focus.
class ExpiringPromotions : public Core::Object, public IPromotionService {
 public:
  // The longest timer.
  static constexpr int RefreshTimeInDays = 30;

  const PromotionList& Promotions() const override { return promotions; }

 protected:
  using Record = Weft::SDK::promotions::Model::PromotionV1PromotionModel;
  using PromotionCallback = Core::Action<Core::Own<Promotion>>;

  ExpiringPromotions(AssetLoading::IImageLoadingService& imageLoadingService, Engine::Device& device,
                     std::string imageFolder);

  // Empties the list, and fills it when the last record has been converted.
  void GetPromotionsFromWeftPromotions(const std::vector<Record>& records, Core::Action<> done);
  // May answer later, or with no promotion.
  virtual void GetPromotionFromWeftPromotion(const Record& record, PromotionCallback callback) = 0;
  void ProcessStorePromotion(const Record& record, PromotionCallback callback);
  static void ProcessPopUpPromotion(const Record& record, const PromotionCallback& callback);

  // Starts the watch anew.
  void OnPromosUpdated();
  void CancelTimer() { timer.Cancel(); }
  // Whether the watch goes on when the focus returns.
  virtual bool ShouldResume() const { return true; }

 private:
  void SetTimer();
  void OnTimerExpires();
  void OnAppFocus(bool hasFocus);

  AssetLoading::IImageLoadingService& imageLoadingService;
  std::string imageFolder;
  PromotionList promotions;
  Core::Own<Promotion> earliestToEnd;
  Core::Handle timer;
};

}  // namespace Plinth::Promotions

#pragma once

#include <string>
#include <vector>

#include "plinth/promotions/expiring_promotions.h"

namespace Plinth::Promotions::Mock {

// Needs no backend: every fetch makes up two store promotions, which end 10 and 25 seconds later.
class PromotionServiceMock final : public ExpiringPromotions {
 public:
  static constexpr char ImageFolderName[] = "promotionsMock";

  // The first promotion shows shop.png, tile.png and popup.png from the folder at that address.
  PromotionServiceMock(AssetLoading::IImageLoadingService& imageLoadingService, Engine::Device& device,
                       std::string pictureFolderUrl);

  void CleanCache() override {}
  void GetTodayPromotionsAsync(Core::Action<PromotionList> callback, Core::Action<> error = {}) override;
  void GetPromotionByIdAsync(const std::string& id, PromotionCallback callback,
                             Core::Action<> error = {}) override;

  // These three throw std::logic_error.
  PromotionList GetAllPromotionsOfTypeBySaleName(const std::vector<PromotionType>& allowedTypes,
                                                 const std::string& saleNamePrefix) const override;
  PromotionList GetAllPromotionsBySaleName(const std::string& saleNamePrefix) const;
  void UpdatedUserPromotionDetails(Promotion& promotion, Core::DateTime startTime, Core::Action<> callback);

 private:
  std::vector<Record> MakeUpRecords() const;
  void GetPromotionFromWeftPromotion(const Record& record, PromotionCallback callback) override {
    ProcessStorePromotion(record, callback);
  }

  std::string pictureFolderUrl;
};

}  // namespace Plinth::Promotions::Mock

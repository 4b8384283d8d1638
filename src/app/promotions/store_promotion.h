// The store's promotion of the day, on the buy button's badge and in the store's header, and the dialog that
// says once a day that a token deal is on.
#pragma once

#include <string>

#include "app/promotions/promotion_view.h"
#include "core/runtime.h"
#include "host/shop_service.h"
#include "plinth/assets/asset_loading_service.h"
#include "plinth/orchestration/task.h"
#include "plinth/promotions/promotion_service.h"
#include "plinth/screens/popup_service.h"
#include "plinth/views/presenter.h"

namespace Qor::Modules::Promotions {

// Shows the enabled store promotion of the greatest value, kept until one of greater value comes or it ends.
class StorePromotionPresenter final : public UI::Presenter<IPromotionView> {
 public:
  explicit StorePromotionPresenter(Plinth::Promotions::IPromotionService& promotionService)
      : _promotionService(promotionService) {}

  void RegisterView(IPromotionView& registered) override;
  void Dispose() override;
  void OnPromotionsUpdated();
  void OnPromotionEnds(const std::string& promotionId);

 private:
  Plinth::Promotions::IPromotionService& _promotionService;
  Core::Own<Plinth::Promotions::Promotion> _mainPromo;
};

class LoadStorePromotionTask final : public Plinth::Orchestration::TimedAbstractTask {
 public:
  static constexpr char ContainedPromotionAssetName[] = "TextPromo_Prefab";
  static constexpr std::int32_t minimumShowIntervalMinutes = 1440;
  static constexpr char ShopFromPromoPopupTrigger[] = "ShopFromPromoPopup";

  static void Describe(Core::TypeTable<LoadStorePromotionTask>& type);

  void Execute() override;
  void PromotionLoaded();

 private:
  void Init(Plinth::Promotions::IPromotionService& promotions,
            Plinth::ScreenManagement::IPopupService& popups,
            Plinth::AssetLoading::IAssetLoadingService& assets, Shop::IShopService& shop);
  void ShowDialog(Engine::Node* content);

  Core::Ref<Plinth::Promotions::IPromotionService> _networkPromotionService;
  Core::Ref<Plinth::ScreenManagement::IPopupService> _popupService;
  Core::Ref<Plinth::AssetLoading::IAssetLoadingService> _assets;
  Core::Ref<Shop::IShopService> _shopService;
  Core::DateTime lastShownDate =
      Core::UtcNow().ToLocalTime() - Core::TimeSpan::FromMinutes(minimumShowIntervalMinutes);
};

}  // namespace Qor::Modules::Promotions

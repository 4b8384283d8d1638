// The shop as the app binds it; its interface is the one that games see.
#pragma once

#include <any>
#include <string>

#include "host/shop_service.h"  // IWYU pragma: export

namespace Plinth::ScreenManagement {
class IPopupService;
}

namespace Qor::Modules::Shop {

// Whichever shop is open closes when another opens.
class ShopService final : public Core::Object, public IShopService {
 public:
  ShopService(std::string shopPopupName, Plinth::ScreenManagement::IPopupService& popupService)
      : shopPopupName(std::move(shopPopupName)), popupService(popupService) {}

  void OpenShop(const std::string& trigger, const std::string& popupId, Core::Action<> onShowCallback,
                std::any paramsObject, ShopPopupParams popupParams) override;
  void CloseShop() override { CloseShopEvent.Raise(); }

 private:
  std::string shopPopupName;
  Plinth::ScreenManagement::IPopupService& popupService;
};

}  // namespace Qor::Modules::Shop

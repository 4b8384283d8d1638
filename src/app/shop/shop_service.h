// The shop as the app binds it; its interface is the one that games see.
#pragma once

#include <any>
#include <string>

#include "core/signal_bus.h"
#include "host/shop_service.h"  // IWYU pragma: export

namespace Plinth::ScreenManagement {
class IPopupService;
}
namespace Plinth::Purchases {
class IPurchaseService;
struct PurchaseStatusInfo;
}  // namespace Plinth::Purchases
namespace Plinth::Balance {
class IBalanceService;
class IBalanceModel;
}  // namespace Plinth::Balance

namespace Qor::Modules::Shop {

// Whichever shop is open closes when another opens. The tokens of a completed bundle show at once, whether or
// not its shop is still open, and the backend's figure follows.
class ShopService final : public Core::Object, public IShopService {
 public:
  ShopService(std::string shopPopupName, Plinth::ScreenManagement::IPopupService& popupService,
              Plinth::Purchases::IPurchaseService& purchaseService,
              Plinth::Balance::IBalanceService& balances, Plinth::Balance::IBalanceModel& balanceModel,
              Core::SignalBus& bus);

  void OpenShop(const std::string& trigger, const std::string& popupId, Core::Action<> onShowCallback,
                std::any paramsObject, ShopPopupParams popupParams) override;
  void CloseShop() override { CloseShopEvent.Raise(); }

 private:
  void OnPurchaseStatus(const Plinth::Purchases::PurchaseStatusInfo& info);

  std::string shopPopupName;
  Plinth::ScreenManagement::IPopupService& popupService;
  Plinth::Balance::IBalanceService& balances;
  Plinth::Balance::IBalanceModel& balanceModel;
  Core::SignalBus& bus;
};

}  // namespace Qor::Modules::Shop

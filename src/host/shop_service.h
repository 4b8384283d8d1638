// The popup in which tokens are bought, as a game asks for it; the app binds it.
#pragma once

#include <any>
#include <string>

#include "core/event.h"

namespace Qor::Modules::Shop {

struct ShopPopupParams {
  Core::Action<> OnPopupClose;
};

// Opens and closes the popup in which tokens are bought.
class IShopService {
 public:
  virtual ~IShopService() = default;

  virtual void OpenShop(const std::string& trigger, const std::string& popupId = {},
                        Core::Action<> onShowCallback = {}, std::any paramsObject = {},
                        ShopPopupParams popupParams = {}) = 0;
  virtual void CloseShop() = 0;

  Core::Event<> CloseShopEvent;
};

}  // namespace Qor::Modules::Shop

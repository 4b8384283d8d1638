// The boost purchases as the round asks for them: the store or the credit balance sells the boost that the
// player chose, and calls back exactly once.
#pragma once

#include <optional>
#include <string>

#include "core/callback.h"
#include "games/video_bingo/services/container_manager.h"

namespace com::qorgames::videobingo {

// The outcome, and the product when there was one.
using BoostPurchaseCallback = Core::Action<bool, const std::optional<PurchaseProductInfo>&>;
using BoostPurchaseFail = Core::Action<const std::string&>;

class IBingoBoostPurchaseService {
 public:
  virtual ~IBingoBoostPurchaseService() = default;
  virtual void Init() = 0;
  virtual void QueryForWagerScreenPurchase(BoostPurchaseCallback callback, BoostPurchaseFail reportFail) = 0;
  virtual void QueryForExtraDaubsPurchase(BoostPurchaseCallback callback, BoostPurchaseFail reportFail) = 0;
  virtual void QueryForExtraBallsPurchase(BoostPurchaseCallback callback, BoostPurchaseFail reportFail) = 0;
  virtual void QueryForSingleDaubPurchase(BoostPurchaseCallback callback, BoostPurchaseFail reportFail) = 0;
};

}  // namespace com::qorgames::videobingo

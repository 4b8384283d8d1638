/*
 * Looks up products and sells them to games through the framework's store. A lookup ends in a
 * boost product or in an error. A purchase goes through the framework's dialog, then the bought
 * item is consumed, and only then does the game get its transaction id; a failure leads to a
 * dialog that can start the same purchase again.
 */
#include "app/game_integration/purchase_adapters.h"

namespace Qor::Services {

using Modules::Purchases::BoostProduct;
using Modules::Purchases::BoostPtr;

Plinth::Purchases::ProductList NetworkServices::NetworkStoreService::Products() const {
  return store != nullptr ? store->Products() : Plinth::Purchases::ProductList();
}

void NetworkServices::NetworkStoreService::GetProductBySkuAsync(const std::string& sku,
                                                                Core::Action<BoostPtr> onCompleted,
                                                                Core::Action<> onError) {
  if (store == nullptr) {
    onError();
    return;
  }
  const auto onProduct = [onCompleted, onError](const Plinth::Purchases::ProductPtr& product) {
    // The cast gives null for a missing product and for one that is not a BoostProduct, and both
    // end in onError.
    if (const BoostPtr boost = std::dynamic_pointer_cast<BoostProduct>(product)) {
      onCompleted(boost);
    } else {
      onError();
    }
  };
  store->GetProductBySkuAsync(sku, {this, onProduct}, {this, onError});
}

void Purchases::InteractivePurchaseService::PurchaseItem(const BoostPtr& product, const BoostOffer& offer) {
  const auto onBought = [=, this](const std::string& transactionId, const std::string&) {
    // Passed for both callbacks of ConsumeItem, so the game gets its transaction id whichever of
    // them is called.
    const Core::Action<> complete(this, [=] { offer.completeCallback(transactionId); });
    inventory.ConsumeItem(product->Id(), complete, complete);
  };
  const auto retry = [=, this] { PurchaseItem(product, offer); };
  const auto onError = [=, this](const std::string& error) {
    // Runs at each failed try, before the player chooses. Two failures followed by Cancel give two
    // calls of failedCallback and one of cancelledCallback.
    offer.failedCallback(error);
    popups.ShowYesNoDialog("Purchase Error", "Your purchase has failed", "Retry", "Cancel",
                           {.yesCallback = {this, retry}, .noCallback = offer.cancelledCallback});
  };
  purchase->PurchaseItem(product,
                         {.title = offer.title,
                          .message = offer.message,
                          .productArt = offer.productArt,
                          .footNote = offer.footNote,
                          .cancelButtonText = "No Thanks",
                          .showSpinner = false},
                         {.successMessage = offer.successMessage,
                          .completeCallback = {this, onBought},
                          .cancelledCallback = offer.cancelledCallback,
                          .errorCallback = {this, onError}});
}

}  // namespace Qor::Services

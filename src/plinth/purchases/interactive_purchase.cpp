/*
 * Puts a question to the player, hands an accepted product to the purchase service and turns the
 * statuses that come back into one of the caller's callbacks. The three entry points differ only
 * in the popup they show: each begins with TryBegin, and each popup leads to Accept or Cancel. The
 * product and the outcome in progress are shared by all steps, and CleanUp resets them before an
 * error, cancel or complete callback runs.
 */
#include "plinth/purchases/interactive_purchase.h"

#include "core/format.h"
#include "plinth/screens/popup_service.h"
#include "plinth/screens/screen_manager.h"
#include "plinth/utils/common_utils.h"

namespace Plinth::Purchases {
namespace {

// A product without a price is shown with a default ProductPrice, so the dialog's text can be
// built without a null check at each use.
ProductPrice PriceToShow(const IStoreProduct& product) {
  return product.Price() != nullptr ? *product.Price() : ProductPrice();
}

}  // namespace

void InteractivePurchaseService::PurchaseItem(const ProductPtr& product, PurchaseOutcome outcome,
                                              const PurchaseQuestion& question) {
  // On false the outcome has been answered already, and no popup may be shown: its buttons would
  // act on the other purchase.
  if (!TryBegin(product, std::move(outcome))) return;
  const ProductPrice price = PriceToShow(*product);
  popupService.ShowYesNoDialog(
      "Purchase product", Core::Format(PurchaseMessage, product->Name(), price.amount, price.currencyCode),
      question.purchaseButtonText, question.cancelButtonText,
      {.yesCallback = {this, &InteractivePurchaseService::Accept},
       .noCallback = {this, &InteractivePurchaseService::Cancel},
       .showSpinner = question.showSpinner});
}

void InteractivePurchaseService::PurchaseItem(const ProductPtr& product, const PurchaseOffer& offer,
                                              PurchaseOutcome outcome) {
  if (!TryBegin(product, std::move(outcome))) return;
  const ScreenManagement::MultiusePopUpParams dialog{
      .Type = ScreenManagement::PopUpType::TwoButtons,
      .Title = offer.title,
      .Text = offer.message,
      .FootNote = offer.footNote,
      .NegativeButtonText = offer.cancelButtonText,
      .PositiveButtonText = Utils::CommonUtils::GetPriceForProduct(PriceToShow(*product).amount),
      .MiddleGameObject = offer.productArt,
      .NegativeButtonClicked = {this, &InteractivePurchaseService::Cancel},
      .PositiveButtonClicked = {this, &InteractivePurchaseService::Accept},
      .CloseButtonClicked = {this, &InteractivePurchaseService::Cancel}};
  popupService.ShowModalScreen("Canvas_UI_MultiusePopup",
                               {.enqueue = false, .paramsObject = dialog, .showSpinner = offer.showSpinner});
}

void InteractivePurchaseService::PurchaseItem(
    const std::string& popupName, const std::shared_ptr<InteractivePurchasePopupParams>& paramsObject,
    const ProductPtr& product, PurchaseOutcome outcome, bool showSpinner) {
  if (!TryBegin(product, std::move(outcome))) return;
  // Parameters that are used again must not buy twice.
  paramsObject->StartPurchase.RemoveAll(this);
  paramsObject->CancelPurchase.RemoveAll(this);
  paramsObject->StartPurchase.Add(this, &InteractivePurchaseService::Accept);
  paramsObject->CancelPurchase.Add(this, &InteractivePurchaseService::Cancel);
  popupService.ShowModalScreen(popupName,
                               {.enqueue = false, .paramsObject = paramsObject, .showSpinner = showSpinner});
}

// Claims the service for one purchase. When it is taken, only the new caller's cancelledCallback
// runs, and the product and outcome of the running purchase stay untouched.
bool InteractivePurchaseService::TryBegin(const ProductPtr& product, PurchaseOutcome outcome) {
  if (PurchaseInProgress()) {
    outcome.cancelledCallback();
    return false;
  }
  productInProgress = product;
  currentOutcome = std::move(outcome);
  return true;
}

void InteractivePurchaseService::Accept() {
  // A copy, since an immediate error ends the purchase in progress.
  const ProductPtr product = productInProgress;
  // Null once CleanUp has run, so a late press of the button buys nothing.
  if (product == nullptr) return;
  screenManager.ShowSpinner();
  purchaseService.PurchaseItem(product, {this, &InteractivePurchaseService::OnStatus});
}

void InteractivePurchaseService::Cancel() {
  CleanUp().cancelledCallback();
}

void InteractivePurchaseService::OnStatus(const PurchaseStatusInfo& status) {
  switch (status.PurchaseStatus) {
    case PurchaseStatus::Error:
      return CleanUp().errorCallback(status.Message);
    case PurchaseStatus::Cancelled:
      return Cancel();
    case PurchaseStatus::Completed:
      return AnnounceSuccess(status);
    // Interim steps: the spinner from Accept stays up until an ending status arrives.
    case PurchaseStatus::Started:
    case PurchaseStatus::Pending:
      return;
  }
}

void InteractivePurchaseService::AnnounceSuccess(const PurchaseStatusInfo& status) {
  // The spinner goes before the message is shown, but the purchase counts as in progress until the
  // player closes it. A PurchaseItem call made meanwhile is cancelled.
  screenManager.HideSpinner();
  const auto onClose = [this, status] {
    CleanUp().completeCallback(status.NativeStoreTransactionID, status.OrderId);
  };
  popupService.ShowMessageDialog("Purchase Complete!", currentOutcome.successMessage,
                                 {.onClose = {this, onClose}});
}

// Ends the purchase and hands its callbacks to the caller. The state is reset before the callback
// runs, so a callback may start the next purchase and TryBegin will accept it.
PurchaseOutcome InteractivePurchaseService::CleanUp() {
  productInProgress = nullptr;
  // The message stays, for a deferred purchase that completes after its time limit.
  PurchaseOutcome outcome = std::exchange(currentOutcome, {.successMessage = currentOutcome.successMessage});
  screenManager.HideSpinner();
  return outcome;
}

}  // namespace Plinth::Purchases

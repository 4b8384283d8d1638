#pragma once

#include <memory>
#include <string>

#include "core/event.h"
#include "plinth/purchases/purchase_service.h"

namespace Engine {
class Node;
}

namespace Plinth::ScreenManagement {
class IPopupService;
class IScreenManager;
}  // namespace Plinth::ScreenManagement

namespace Plinth::Purchases {

// How an interactive purchase ends. One of the callbacks runs.
struct PurchaseOutcome {
  std::string successMessage;
  // Gets the transaction's id and the order's, once the player has closed the success message.
  Core::Action<std::string, std::string> completeCallback;
  Core::Action<> cancelledCallback;
  Core::Action<std::string> errorCallback;
};

// A plain question that names the product and its price.
struct PurchaseQuestion {
  std::string purchaseButtonText = "Purchase";
  std::string cancelButtonText = "Cancel";
  bool showSpinner = true;
};

// A dialog with a picture, and the price on its button.
struct PurchaseOffer {
  std::string title;
  std::string message;
  Core::Ref<Engine::Node> productArt;
  std::string footNote;
  std::string cancelButtonText = "Cancel";
  bool showSpinner = true;
};

// A popup of the caller's own design gets a shared pointer to this, and raises one of the events.
struct InteractivePurchasePopupParams {
  virtual ~InteractivePurchasePopupParams() = default;

  Core::Event<> StartPurchase;
  Core::Event<> CancelPurchase;
};

// Asks the player, buys behind a spinner and announces the success. While one purchase is in progress,
// another is cancelled at once.
class IInteractivePurchaseService {
 public:
  virtual ~IInteractivePurchaseService() = default;

  virtual void PurchaseItem(const ProductPtr& product, PurchaseOutcome outcome,
                            const PurchaseQuestion& question = {}) = 0;
  virtual void PurchaseItem(const ProductPtr& product, const PurchaseOffer& offer,
                            PurchaseOutcome outcome) = 0;
  virtual void PurchaseItem(const std::string& popupName,
                            const std::shared_ptr<InteractivePurchasePopupParams>& paramsObject,
                            const ProductPtr& product, PurchaseOutcome outcome, bool showSpinner = true) = 0;
};

// Each consumer gets one of its own: ask for a Core::Own.
class InteractivePurchaseService final : public Core::Object, public IInteractivePurchaseService {
 public:
  static constexpr char PurchaseMessage[] = "Would you like to purchase {0} for {1} {2}?";

  InteractivePurchaseService(ScreenManagement::IPopupService& popupService,
                             ScreenManagement::IScreenManager& screenManager,
                             IPurchaseService& purchaseService)
      : popupService(popupService), screenManager(screenManager), purchaseService(purchaseService) {}

  bool PurchaseInProgress() const { return productInProgress != nullptr; }

  void PurchaseItem(const ProductPtr& product, PurchaseOutcome outcome,
                    const PurchaseQuestion& question = {}) override;
  void PurchaseItem(const ProductPtr& product, const PurchaseOffer& offer, PurchaseOutcome outcome) override;
  void PurchaseItem(const std::string& popupName,
                    const std::shared_ptr<InteractivePurchasePopupParams>& paramsObject,
                    const ProductPtr& product, PurchaseOutcome outcome, bool showSpinner = true) override;

 private:
  bool TryBegin(const ProductPtr& product, PurchaseOutcome outcome);
  void Accept();
  void Cancel();
  void OnStatus(const PurchaseStatusInfo& status);
  void AnnounceSuccess(const PurchaseStatusInfo& status);
  PurchaseOutcome CleanUp();

  ScreenManagement::IPopupService& popupService;
  ScreenManagement::IScreenManager& screenManager;
  IPurchaseService& purchaseService;
  ProductPtr productInProgress;
  PurchaseOutcome currentOutcome;
};

}  // namespace Plinth::Purchases

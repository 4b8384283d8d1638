// The debug console's page of the store: loads the catalogue, steps through it and buys the selected product
// in the ways that the app can.
#pragma once

#include <cstdint>
#include <string>

#include "app/debug_pages/diagnostics.h"
#include "plinth/purchases/store_product.h"

namespace Plinth::Purchases {
struct PurchaseStatusInfo;
class IInteractivePurchaseService;
}  // namespace Plinth::Purchases

namespace Qor::DebugPanel {

class PurchaseSROptions final : public NotifyOnPropertyChangedSROptions {
 public:
  static constexpr char Category[] = "Purchases";

  enum class PurchaseKind { Verified, SkippingVerification, VerifiedWithoutConsumption };

  void LoadAvailableProducts();
  void LoadOnlyShopProducts();
  // By -1, +1, or 0 after a load, which steps forward.
  void StepSelection(std::int32_t increment);
  std::string AvailableProduct() const;

  void InteractivePurchase();
  void Purchase(PurchaseKind kind);
  void ConsumeAllPendingNativePurchases();
  // What a load does with the products that it gets.
  void TakeProducts(const Plinth::Purchases::ProductList& products);

  const Plinth::Purchases::ProductList& Products() const { return _allAvailableProducts; }
  std::int32_t SelectedIndex() const { return _selectedAvailableProductIndex; }

 protected:
  void AddOptions(Engine::Debug::OptionContainer& container) override;

 private:
  // The selected product, after the selection signal; null, with a warning, when none is loaded.
  Plinth::Purchases::ProductPtr StartWithSelected();
  std::string SelectedSku() const;
  void OnStatus(PurchaseKind kind, const Plinth::Purchases::ProductPtr& product,
                const Plinth::Purchases::PurchaseStatusInfo& info);
  void VerifyWithoutConsumption(const Plinth::Purchases::ProductPtr& product,
                                const Plinth::Purchases::PurchaseStatusInfo& info);
  static void ReloadBundleBalance(const Plinth::Purchases::ProductPtr& product);
  template <class Signal>
  static void Fire(const Signal& signal);

  Plinth::Purchases::ProductList _allAvailableProducts;
  std::int32_t _selectedAvailableProductIndex = 0;
  // Of the interactive purchase, which asks, buys and answers over several frames.
  Core::Own<Plinth::Purchases::IInteractivePurchaseService> interactivePurchase;
};

}  // namespace Qor::DebugPanel

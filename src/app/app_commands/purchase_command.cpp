/*
 * Carries a purchase from a SKU to the closing of the final popup. The product is fetched, a price
 * in tokens or medallions is checked against the balance, and the purchase service then reports
 * statuses until one is final. The spinner shown at the start has to be hidden on each way out,
 * and each way out ends in Finish. After a completed purchase, showing the popup plays the effects
 * and records the gains, and closing it sends those gains to the analytics, so the two steps
 * depend on that order.
 */
#include "app/analytics/lobby_signals.h"
#include "app/app_commands/installer.h"
#include "app/app_commands/signals.h"
#include "app/store/balance_products.h"
#include "core/type_table.h"
#include "host/vfx_service.h"
#include "plinth/balance/balance_model.h"
#include "plinth/balance/balance_service.h"
#include "plinth/logger/qor_log.h"
#include "plinth/purchases/purchase_service.h"
#include "plinth/purchases/store_service.h"
#include "plinth/screens/popup_service.h"
#include "plinth/screens/screen_manager.h"
#include "plinth/views/command.h"

namespace Qor::Services::AppCommands {
namespace {

// Buys a product by its SKU, and thanks the player or says what went wrong.
class PurchaseProductCommand final : public Brightwell::Commands::BaseCommand<PurchaseProductSignal> {
 public:
  PurchaseProductCommand(Plinth::Purchases::IStoreService& store,
                         Plinth::Purchases::IPurchaseService& purchases,
                         Plinth::Balance::IBalanceService& balanceService,
                         Plinth::Balance::IBalanceModel& balances,
                         Plinth::ScreenManagement::IScreenManager& screens,
                         Plinth::ScreenManagement::IPopupService& popups, Modules::FX::IVFXService& effects)
      : store(store),
        purchases(purchases),
        balanceService(balanceService),
        balances(balances),
        screens(screens),
        popups(popups),
        effects(effects) {}

  void Execute(const PurchaseProductSignal& request) override {
    Plinth::QorLog::LeaveBreadcrumbTrail();
    // Copied because the callbacks below can run after Execute has returned, when the reference
    // may no longer be valid.
    signal = request;
    // Stays up through the product lookup and through the Started and Pending statuses.
    screens.ShowSpinner();
    store.GetProductBySkuAsync(signal.ProductSKU, {Core::Own(this), &PurchaseProductCommand::ProductReceived},
                               {Core::Own(this), &PurchaseProductCommand::ProductRetrieveError});
  }

 private:
  void ProductReceived(const Plinth::Purchases::ProductPtr& product);
  void ProductRetrieveError(const std::string& error);
  void OnPurchaseStatusChanged(const Plinth::Purchases::PurchaseStatusInfo& info);
  void OnPurchaseCompleted(const std::string& transactionId);
  void ShowDelivery();
  void ShowGain(const std::string& balanceType, std::int64_t amount);
  // Tells the analytics only; the player's message comes from ShowErrorPopup, so a failure path
  // needs both calls.
  void ReportFailure(const std::string& error) {
    Report<Modules::Analytics::PurchaseCommandFailSignal>({.ErrorDescription = error});
  }
  void ShowErrorPopup(const std::string& text) { popups.ShowMessageDialog("Purchase Error!", text); }

  // The purchase service goes on reporting other transactions to its last caller.
  void Finish() {
    // Called before Retire, because the callback belongs to this command's own copy of the signal.
    signal.OnCompletedCallback();
    Retire();
  }

  // Puts the source, source name and campaign of the request in front of the step's own data. Step
  // cannot be deduced from the decltype parameter, so callers name it, and in return they can pass
  // a braced list such as {product}.
  template <class Step>
  void Report(decltype(Step::PurchaseSignal) step) {
    SignalBus->Fire(Step{{signal.SingalSource, signal.SourceName, signal.CampaignId}, std::move(step)});
  }

  Plinth::Purchases::IStoreService& store;
  Plinth::Purchases::IPurchaseService& purchases;
  Plinth::Balance::IBalanceService& balanceService;
  Plinth::Balance::IBalanceModel& balances;
  Plinth::ScreenManagement::IScreenManager& screens;
  Plinth::ScreenManagement::IPopupService& popups;
  Modules::FX::IVFXService& effects;
  PurchaseProductSignal signal;
  // Set once the product has passed the null and balance checks, and read by ShowDelivery when the
  // popup appears.
  Plinth::Purchases::ProductPtr fetchedProduct;
  // Gathered in parts: OnPurchaseCompleted sets the transaction id, ShowGain the amounts, and the
  // popup's closing sends the whole.
  Modules::Analytics::PurchaseSuccessSignal success;
};

// The exception is logged and not thrown, so an unknown product costs the player the effect but
// the popup can still close and finish the command.
void ReportNotImplemented(const std::string& text) {
  Plinth::QorLog::LogError(text);
  Plinth::QorLog::LogHandledException(std::logic_error(text));
}

void PurchaseProductCommand::ProductReceived(const Plinth::Purchases::ProductPtr& product) {
  // A lookup that succeeds without a product ends like a failed one, with an empty error text in
  // the report.
  if (!product) return ProductRetrieveError({});
  const Plinth::Purchases::ProductPrice* price = product->Price();
  const std::string currency = price != nullptr ? price->currencyCode : "";
  // A product without a price has an empty currency here, so price is not dereferenced and the
  // check is skipped. Other currencies skip it too. With a price of 500 tokens, a balance of 499
  // is refused and one of 500 goes on, since only a price above the balance fails.
  if ((currency == "token" || currency == "medallion") &&
      price->amount > static_cast<double>(balances.GetBalance(currency))) {
    ShowErrorPopup("You don't have enough " + currency + (currency == "token" ? "s." : "."));
    screens.HideSpinner();
    return Finish();
  }
  // Stored before PurchaseItem, so that it is in place however soon a Completed status arrives.
  fetchedProduct = product;
  Report<Modules::Analytics::PurchaseCommandBeginSignal>({product});
  purchases.PurchaseItem(product, {Core::Own(this), &PurchaseProductCommand::OnPurchaseStatusChanged});
}

void PurchaseProductCommand::ProductRetrieveError(const std::string& error) {
  ReportFailure(error);
  ShowErrorPopup("Product not found.");
  screens.HideSpinner();
  Finish();
}

void PurchaseProductCommand::OnPurchaseStatusChanged(const Plinth::Purchases::PurchaseStatusInfo& info) {
  using Plinth::Purchases::PurchaseStatus;
  Plinth::QorLog::LeaveBreadcrumbTrail("{0} {1}", signal.ProductSKU, Core::EnumName(info.PurchaseStatus));
  // These two are not final: the spinner stays and the command waits for the next status.
  if (info.PurchaseStatus == PurchaseStatus::Started || info.PurchaseStatus == PurchaseStatus::Pending)
    return;
  screens.HideSpinner();
  // Returns without Finish, because the command must live until the thank-you popup has been
  // closed.
  if (info.PurchaseStatus == PurchaseStatus::Completed)
    return OnPurchaseCompleted(info.NativeStoreTransactionID);
  // The player ended the purchase, so it is reported as cancelled and no error popup is shown.
  // Every status not handled above or here counts as a failure.
  if (info.PurchaseStatus == PurchaseStatus::Cancelled) {
    Report<Modules::Analytics::PurchaseCommandCancelledSignal>({});
  } else {
    ShowErrorPopup("We couldn't complete your purchase. Please, try again later.");
    ReportFailure(info.Message);
  }
  Finish();
}

void PurchaseProductCommand::OnPurchaseCompleted(const std::string& transactionId) {
  success.TransactionId = transactionId;
  // Reads success when the popup closes, not when this callback is made, so the amounts that
  // ShowDelivery records in between are included.
  const Core::Action<> closed(Core::Own(this), [this] {
    Report<Modules::Analytics::PurchaseCommandCompleteSignal>(success);
    Finish();
  });
  popups.ShowMessageDialog(
      "Thank you!", "Your purchase is ready!",
      {.onClose = closed, .dialogShownCallback = {this, &PurchaseProductCommand::ShowDelivery}});
}

// Chooses what to show by the product's actual class. The pointer is not null here, which typeid
// below relies on: ProductReceived turns a null product away before any purchase starts.
void PurchaseProductCommand::ShowDelivery() {
  const Plinth::Purchases::IStoreProduct* product = fetchedProduct.get();
  if (const auto* currency = dynamic_cast<const Plinth::Purchases::VirtualCurrencyProduct*>(product)) {
    ShowGain(currency->BalanceType(), currency->BalanceAmount());
  } else if (const auto* bundle = dynamic_cast<const Modules::Purchases::BundleProduct*>(product)) {
    // A bundle of 1000 tokens with 5 medallions calls ShowGain twice. The extra medallions are
    // shown only beside tokens; ShowGain assigns its amount, so a second medallion gain would
    // replace the first.
    ShowGain(bundle->BalanceType(), bundle->BalanceAmount());
    if (bundle->BalanceType() == "token" && bundle->Medallions() > 0)
      ShowGain("medallion", bundle->Medallions());
  } else if (const auto* reward =
                 dynamic_cast<const Modules::Rewards::BrightwellBalanceRewardProduct*>(product)) {
    const std::string type = reward->BalanceType();
    if (type == "token" || type == "medallion") return ShowGain(type, reward->BalanceAmount());
    ReportNotImplemented("Not implemented fetched product balance type: " + type);
  } else {
    ReportNotImplemented(
        Core::Format("Not implemented fetched product type: {0}", Core::ShortName(typeid(*product))));
  }
}

// Treats every type other than "token" as medallions, both for the effect and for the recorded
// amount.
void PurchaseProductCommand::ShowGain(const std::string& balanceType, std::int64_t amount) {
  const bool isTokens = balanceType == "token";
  effects.RequestViewportRelativeVFX(
      {0, 0.5f}, isTokens ? Modules::FX::VFXType::Tokens : Modules::FX::VFXType::Medallions);
  (isTokens ? success.TokensGained : success.MedallionsGained) = amount;
  // Started without waiting: the popup and the final report do not depend on the balance having
  // arrived.
  balanceService.LoadBalanceAsync(balanceType, nullptr);
}

}  // namespace

void BindPurchaseCommand(Core::Container& container) {
  Brightwell::Commands::BindSignalToCommand<PurchaseProductSignal, PurchaseProductCommand>(container);
}

}  // namespace Qor::Services::AppCommands

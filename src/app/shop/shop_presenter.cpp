// The shop's logic: access, the catalogue, the purchase and its outcome, and the report of each step.
#include <set>

#include "app/analytics/location_util.h"
#include "app/balance/balance_effects.h"
#include "app/flows/states.h"
#include "app/gilded_engine/gilded_engine_service.h"
#include "app/hud/hud_controller.h"
#include "app/messaging/messaging_service.h"
#include "app/shop/shop_helper.h"
#include "app/shop/shop_view.h"
#include "core/routine.h"
#include "core/type_registry.h"
#include "engine/net/network.h"
#include "host/vfx_service.h"
#include "plinth/balance/balance_model.h"
#include "plinth/balance/balance_service.h"
#include "plinth/feature_config/feature_config_model.h"
#include "plinth/logger/qor_log.h"
#include "plinth/purchases/purchase_service.h"
#include "plinth/screens/popup_service.h"
#include "plinth/screens/screen_manager.h"
#include "plinth/ui/navigation.h"
#include "plinth/utils/coroutine_proxy.h"

namespace Qor::Modules::Shop {
namespace {

using Plinth::QorLog;
using Plinth::Purchases::PurchaseStatus;
using Plinth::Purchases::PurchaseStatusInfo;
namespace Signals = Analytics;
namespace States = Brightwell::BrightwellState;

// Drives one opening of the shop. RegisterView checks access and asks for the catalogue,
// OnCatalogReady fills and opens the view, and a tap starts a purchase whose status reports decide
// whether the shop closes. Dispose then tidies up according to the three flags at the end, which
// record how far this opening got. The balance is not updated here, but in ShopService, which does
// not depend on the shop being open.
class ShopPresenter final : public UI::Presenter<ShopView> {
 public:
  static constexpr char StoreAccess[] = "store.isEnabled";

  ShopPresenter(ShopHelper& shopHelper, Plinth::FeatureConfig::IFeatureConfigModel& featureConfig,
                Plinth::ScreenManagement::IScreenManager& screenManager,
                Plinth::ScreenManagement::IPopupService& popupService,
                Plinth::Purchases::IPurchaseService& purchaseService,
                Plinth::Balance::IBalanceService& balanceService, FX::IVFXService& vfxService,
                Core::SignalBus& signalBus, Hud::IHudController& hudController,
                GildedEngine::IGildedEngineService& gildedEngine, Messaging::IMessagingService& messaging,
                Navigation::INavigationService& navigation, Analytics::LocationUtil& locationUtil,
                Plinth::Utils::CoroutineProxy& routines)
      : shopHelper(shopHelper),
        featureConfig(featureConfig),
        screenManager(screenManager),
        popupService(popupService),
        purchaseService(purchaseService),
        balanceService(balanceService),
        vfxService(vfxService),
        signalBus(signalBus),
        hudController(hudController),
        gildedEngine(gildedEngine),
        messaging(messaging),
        navigation(navigation),
        locationUtil(locationUtil),
        routines(routines) {}

  void RegisterView(ShopView& registered) override {
    Presenter::RegisterView(registered);
    // Set before the access check, because Dispose restores the previous screen in every case,
    // even when access was refused.
    hudController.SetScreen("STORE");
    if (!HasAccess()) return;
    QorLog::BeginUserFlow(ShopCrashAnalyticsFlow::Shopping);
    // Remembers that the flow was begun, so that Dispose does not end one that a refused shop
    // never started.
    flowBegun = true;
    shopHelper.GetProducts({this, &ShopPresenter::OnCatalogReady},
                           {this, &ShopPresenter::ShowShopNotAvailable});
  }

  void Dispose() override {
    // The shop can be closed under a purchase, as when the app moves on to a hall that the player had tapped
    // just before. The purchase completes without the shop, and its spinner must not stay to block every
    // touch.
    if (spinnerShown) HideSpinner();
    // Tells listeners whether this visit ended in a purchase; purchased is set only by a Completed
    // status.
    signalBus.Fire(Signals::ShopClosedSignal{.AfterPurchase = purchased});
    if (flowBegun) QorLog::EndUserFlow(ShopCrashAnalyticsFlow::Shopping);
    hudController.SetPreviousScreen();
    // The campaigns offer something to a player who leaves the store; one who has just bought is offered
    // nothing. Marketing has heard of the purchase itself.
    if (!purchased) {
      // The locations are read now and passed along as values, because the routine can still be
      // running after this presenter is gone.
      routines.StartCoroutine(ReportClose(navigation.CurrentLocation(), locationUtil.CurrentLocation(),
                                          messaging, screenManager));
    }
    Presenter::Dispose();
  }

 private:
  // A missing switch counts as off: the shop must not stay up unfilled and unopened.
  bool HasAccess() {
    bool isEnabled = false;
    featureConfig.TryGetConfigValueAsBool(StoreAccess, isEnabled);
    if (!isEnabled || purchaseService.Status() == Plinth::Purchases::PurchaseServiceStatus::NotAvailable) {
      ShowShopNotAvailable();
      return false;
    }
    return true;
  }

  void HideSpinner() {
    spinnerShown = false;
    screenManager.HideSpinner();
  }

  // Gives 0 when there is no view, so signals can be sent even then.
  std::int64_t TimeLeft() const { return view ? view->PromoMsLeft() : 0; }

  void OnCatalogReady(const ShopHelper::Products& products) {
    signalBus.Fire(Signals::ShopDisplayedSignal{});
    std::vector<BundlePtr> bundles;
    // Only bundles are shown. Products of other kinds from the catalogue are left out without
    // notice.
    for (const Plinth::Purchases::ProductPtr& product : products) {
      if (auto bundle = std::dynamic_pointer_cast<Purchases::BundleProduct>(product))
        bundles.push_back(bundle);
    }
    // A set, so that a promotion shared by many bundles counts once.
    std::set<std::string> promotions;
    bool anyWithoutPromotion = false;
    for (const BundlePtr& bundle : bundles) {
      if (!bundle->HasPromo()) {
        anyWithoutPromotion = true;
        continue;
      }
      for (const std::string& id : bundle->PromoData()->PromotionsApplied) promotions.insert(id);
    }
    // Multipliers are shown only if they tell bundles apart. Three bundles that all carry
    // promotion A give one id and none without a promotion, so false. If one of the three has no
    // promotion, or one carries B instead, the result is true.
    const bool showMultiplierIfPromo =
        promotions.size() >= 2 || (promotions.size() == 1 && anyWithoutPromotion);
    view->PopulateProducts(bundles, showMultiplierIfPromo, gildedEngine.MachineIsUnlocked());
    // Subscribed before the popup opens, so that the first tap already has a listener.
    view->ProductSelected.Add(this, &ShopPresenter::OnProductSelected);
    view->OpenPopup();
  }

  void OnProductSelected(const Signals::ShopElementSelectedSignal& selected) {
    // Read once and kept, so that the two checks below agree even if the connection changes in
    // between. Otherwise a tap could both start a purchase and report a network error, or do
    // neither.
    const bool reachable = Engine::Network::Current().IsReachable();
    // A copy, because the incoming signal is const and the remaining promotion time has to be
    // added before it is passed on.
    Signals::ShopElementSelectedSignal signal = selected;
    signal.TimeLeft = TimeLeft();
    signalBus.Fire(signal);
    QorLog::LeaveBreadcrumbTrail(selected.Product->Sku());
    // Shown before the purchase starts, so that a status arriving at once finds a spinner to hide
    // and does not leave one behind.
    screenManager.ShowSpinner();
    spinnerShown = true;
    // Copied because the purchase callback needs the product after the selection signal is gone.
    const Plinth::Purchases::ProductPtr product = selected.Product;
    if (reachable) {
      // The backend checks every receipt of the store.
      constexpr bool SkipReceiptVerification = false;
      purchaseService.PurchaseItem(
          product,
          {this, [this, product](const PurchaseStatusInfo& info) { OnPurchaseStatusChanged(info, product); }},
          SkipReceiptVerification);
    }
    // Fired without a connection as well, so the failure that ShowNetworkError reports also has a
    // beginning in analytics.
    signalBus.Fire(Signals::ShopPurchaseBeginSignal{.PurchaseSignal = {product}, .TimeLeft = TimeLeft()});
    if (!reachable) ShowNetworkError();
  }

  void OnPurchaseStatusChanged(const PurchaseStatusInfo& info, const Plinth::Purchases::ProductPtr& product) {
    QorLog::LogDebug("OnPurchaseStatusChanged, {0}", ToString(info.PurchaseStatus));
    QorLog::LeaveBreadcrumbTrail("{0} {1}", product->Sku(), ToString(info.PurchaseStatus));
    switch (info.PurchaseStatus) {
      // Not final states: the spinner stays and the shop waits for another status.
      case PurchaseStatus::Started:
      case PurchaseStatus::Pending:
        return;
      case PurchaseStatus::Completed:
        HideSpinner();
        // Set before the popup starts to close, because Dispose reads it to choose the closing
        // report and to hold back the campaign offers.
        purchased = true;
        TriggerPurchaseSuccessSignal(info, product);
        ShowThankYou();
        return view->StartClosePopup();
      // The only final outcome that leaves the shop open, so the player can pick again.
      case PurchaseStatus::Cancelled:
        HideSpinner();
        signalBus.Fire(Signals::ShopPurchaseCancelledSignal{.TimeLeft = TimeLeft()});
        return ShowDialog("ShowPurchaseCancelled", "Purchase Cancelled", "Your purchase was cancelled.");
      // The failure signal carries the message from the purchase service, while the player sees a
      // general text.
      case PurchaseStatus::Error:
        HideSpinner();
        ShowDialog("ShowPurchaseError", "Error!", "Your purchase could not be completed.");
        view->StartClosePopup();
        signalBus.Fire(Signals::ShopPurchaseFailSignal{.PurchaseSignal = {.ErrorDescription = info.Message},
                                                       .TimeLeft = TimeLeft()});
        return;
    }
  }

  void TriggerPurchaseSuccessSignal(const PurchaseStatusInfo& info,
                                    const Plinth::Purchases::ProductPtr& product) {
    const auto bundle = std::dynamic_pointer_cast<Purchases::BundleProduct>(product);
    // A product that is not a bundle sends neither the messaging event nor the completed signal.
    if (!bundle) return;
    // A bundle can hold medallions beside its main currency, and the report adds them up. With 20
    // extra medallions and a main balance of 5000 tokens it reports 5000 tokens and 20 medallions;
    // with a main balance of 100 medallions it reports 0 tokens and 120 medallions.
    std::int64_t medallions = bundle->Medallions();
    std::int64_t tokens = 0;
    if (bundle->BalanceType() == "token") {
      tokens = bundle->BalanceAmount();
    } else if (bundle->BalanceType() == "medallion") {
      medallions += bundle->BalanceAmount();
    }
    messaging.TriggerInappEvent(Messaging::InAppTriggerEvents::PurchaseCompleted);
    signalBus.Fire(Signals::ShopPurchaseCompletedSignal{
        .PurchaseSignal = {.TokensGained = tokens,
                           .MedallionsGained = medallions,
                           .TransactionId = info.NativeStoreTransactionID},
        .TimeLeft = TimeLeft()});
  }

  // method is not shown to the player: it goes into the breadcrumb trail to tell which dialog was
  // raised.
  void ShowDialog(const char* method, const std::string& title, const std::string& message,
                  Plinth::ScreenManagement::MessageDialogOptions options = {}) {
    QorLog::LeaveBreadcrumbTrail(method);
    popupService.ShowMessageDialog(title, message, std::move(options));
  }

  void ShowShopNotAvailable() {
    ShowDialog("ShowShopNotAvailable", "Error!", "Purchasing is not available at this time.",
               {.onClose = {this, [this] {
                              // The view may already be gone when the player dismisses the dialog,
                              // hence the test.
                              if (view) view->StartClosePopup();
                            }}});
  }

  // Ends the purchase attempt that OnProductSelected began without a connection: it takes down the
  // spinner, explains, closes the shop and reports the failure.
  void ShowNetworkError() {
    HideSpinner();
    ShowDialog("ShowNetworkError", "Purchasing Not available",
               "Purchasing is currently not available. Please try again later.");
    view->StartClosePopup();
    signalBus.Fire(Signals::ShopPurchaseFailSignal{.PurchaseSignal = {.ErrorDescription = "No network"},
                                                   .TimeLeft = TimeLeft()});
  }

  void ShowThankYou() {
    // The dialog may wait in the queue behind whatever is on screen, so the shop service reads the balance as
    // the purchase completes; the tokens fly when it shows. It outlives the shop, so it holds nothing of this
    // presenter.
    FX::IVFXService& effects = vfxService;
    ShowDialog("ShowThankYou", "Thank you!", "Your new Chips are in your account and ready to go!",
               {.dialogShownCallback = Core::Action<>::Unowned(
                    [&effects] { effects.RequestViewportRelativeVFX({0, 0.5f}, FX::VFXType::Tokens); }),
                .enqueue = true});
  }

  // Static, with the strings taken by value, because a routine outlives the call that started it:
  // references to temporary strings would dangle after the wait. The services are references and
  // must stay alive until it ends. A location that matches none of the four sends nothing.
  static Core::Routine ReportClose(std::string location, std::string where,
                                   Messaging::IMessagingService& messaging,
                                   Plinth::ScreenManagement::IScreenManager& screens) {
    namespace Events = Messaging::InAppTriggerEvents;
    namespace Keys = Messaging::InappTriggerPayloadKeys;
    if (location == States::DASHBOARD) {
      messaging.TriggerInappEvent(Events::StoreClosedFromLobby, {{Keys::StoreClosedLobbyLocation, "Main"}});
    } else if (location == States::SUBLOBBY) {
      messaging.TriggerInappEvent(Events::StoreClosedFromLobby, {{Keys::StoreClosedLobbyLocation, where}});
    } else if (location == States::GILDED_ENGINE) {
      messaging.TriggerInappEvent(Events::StoreClosedFromGame,
                                  {{Keys::StoreClosedGameLocation, "GILDED_ENGINE"}});
    } else if (location == States::GAME) {
      // Touches are held back for half a second before the event goes out. The two calls belong
      // together: a path that left between them would keep the screen blocked.
      screens.BlockTouches();
      co_await Core::Seconds(0.5);
      screens.AllowTouches();
      messaging.TriggerInappEvent(Events::StoreClosedFromGame, {{Keys::StoreClosedGameLocation, where}});
    }
  }

  ShopHelper& shopHelper;
  Plinth::FeatureConfig::IFeatureConfigModel& featureConfig;
  Plinth::ScreenManagement::IScreenManager& screenManager;
  Plinth::ScreenManagement::IPopupService& popupService;
  Plinth::Purchases::IPurchaseService& purchaseService;
  [[maybe_unused]] Plinth::Balance::IBalanceService& balanceService;
  FX::IVFXService& vfxService;
  Core::SignalBus& signalBus;
  Hud::IHudController& hudController;
  GildedEngine::IGildedEngineService& gildedEngine;
  Messaging::IMessagingService& messaging;
  Navigation::INavigationService& navigation;
  Analytics::LocationUtil& locationUtil;
  Plinth::Utils::CoroutineProxy& routines;
  // Stays false when access was refused.
  bool flowBegun = false;
  // While a purchase of this shop is under way.
  bool spinnerShown = false;
  // Set on a Completed status and never reset, so a single purchase decides how this opening of
  // the shop is reported.
  bool purchased = false;
};

}  // namespace

ShopService::ShopService(std::string shopPopupName, Plinth::ScreenManagement::IPopupService& popupService,
                         Plinth::Purchases::IPurchaseService& purchaseService,
                         Plinth::Balance::IBalanceService& balances,
                         Plinth::Balance::IBalanceModel& balanceModel, Core::SignalBus& bus)
    : shopPopupName(std::move(shopPopupName)),
      popupService(popupService),
      balances(balances),
      balanceModel(balanceModel),
      bus(bus) {
  // Listens to all purchases for the service's whole life, so one that completes after the shop
  // has closed still reaches the balance.
  purchaseService.PurchaseStatusChanged.Add(this, &ShopService::OnPurchaseStatus);
}

// Acts only on completed purchases of bundles. It updates the shown token balance at once and then
// reloads it, so the local sum is only a bridge until the loaded value arrives.
void ShopService::OnPurchaseStatus(const PurchaseStatusInfo& info) {
  if (info.PurchaseStatus != PurchaseStatus::Completed) return;
  const auto bundle = std::dynamic_pointer_cast<Purchases::BundleProduct>(info.Product);
  if (!bundle) return;
  // The backend has paid by now; the screen shows it without a roll-up that would lag behind.
  if (bundle->BalanceType() == "token" && bundle->BalanceAmount() > 0) {
    // Has to be fired before the adjustment, since the effect to be skipped is the one that the
    // adjustment would set off.
    bus.Fire(Balance::SkipBalanceFxSignal{"token"});
    balanceModel.AdjustBalance(bundle->BalanceAmount(), "token");
  }
  // Runs for every completed bundle, even one whose main currency is not tokens, and waits for no
  // result.
  balances.LoadBalanceAsync("token", nullptr);
}

// The two strings and the std::any are unnamed and ignored; only the callback and the popup
// parameters have an effect.
void ShopService::OpenShop(const std::string&, const std::string&, Core::Action<> onShowCallback, std::any,
                           ShopPopupParams popupParams) {
  // Raised before the new popup is queued, so that its listeners react to the old shop and not to
  // the new one.
  CloseShopEvent.Raise();
  popupService.ShowModalScreen(shopPopupName, {.enqueue = true,
                                               .paramsObject = std::move(popupParams),
                                               .screenShownCallback = std::move(onShowCallback),
                                               .hasOwnDarkOverlay = false,
                                               .showSpinner = false,
                                               .showOverlayOnload = true});
}

void ShopUIModuleInstaller::Describe(Core::TypeTable<ShopUIModuleInstaller>& type) {
  type.Field("shopPopupName", &ShopUIModuleInstaller::_shopPopupName);
}

void ShopUIModuleInstaller::InstallBindings(Core::Container& container) {
  UI::BindViewToPresenter<ShopView, ShopPresenter>(container);
  container.Bind<ShopHelper>();
  // Created eagerly, because its constructor subscribes to the purchase status. If it were created
  // only when first asked for, purchases completed before that would not update the balance.
  container.Bind<ShopService>().As<IShopService>().With(_shopPopupName).Eager();
  // Declares the signals that the presenter fires. Add a new shop signal here as well.
  container.DeclareSignal<Signals::ShopDisplayedSignal, Signals::ShopClosedSignal,
                          Signals::ShopElementSelectedSignal, Signals::ShopPurchaseBeginSignal,
                          Signals::ShopPurchaseCompletedSignal, Signals::ShopPurchaseCancelledSignal,
                          Signals::ShopPurchaseFailSignal>();
}

// Makes these types known to the registry. ShopPresenter is not among them, as it is bound to its
// view in InstallBindings.
void Register(Core::TypeRegistry& registry) {
  registry.Add<ShopView, BrightwellProductItemView, ShopTriggeredSignalProxy, OpenShopButton, BonusCodeView,
               DealView, ShopUIModuleInstaller>();
}

}  // namespace Qor::Modules::Shop

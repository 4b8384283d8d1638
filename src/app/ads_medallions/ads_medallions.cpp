/*
 * Offers a free medallion for watching an advert. The button shows while the service says that one
 * is available; the first popup asks for the advert, and a granted reward leads to a second popup,
 * after a move to the machine if the player is elsewhere. Pressing its drop button credits one
 * medallion and signals the drop. Views raise events, presenters pass them to the service or the
 * balance, and the service raises UpdateFeatureVisibility when its own triggers may have changed
 * the answer.
 */
#include "app/ads_medallions/ads_medallions.h"

#include "app/analytics/lobby_signals.h"
#include "app/flows/states.h"
#include "app/gilded_engine/gilded_engine_service.h"
#include "app/gilded_engine/medallions.h"
#include "app/gilded_engine/signals.h"
#include "app/users/brightwell_user.h"
#include "core/container.h"
#include "core/signal_bus.h"
#include "core/type_registry.h"
#include "engine/scene/node.h"
#include "plinth/assets/asset_loading_service.h"
#include "plinth/balance/balance_model.h"
#include "plinth/orchestration/orchestrator.h"
#include "plinth/screens/popup_service.h"
#include "plinth/ui/iris_service.h"
#include "plinth/ui/navigation.h"

namespace Qor::Modules::AdsMedallions {

void AdsMedallionsService::Describe(Core::TypeTable<AdsMedallionsService>& type) {
  type.Inject(&AdsMedallionsService::Init);
}

void AdsMedallionsService::Init(
    BrightwellUsers::IBrightwellUser& appUser, Ads::IAdsDataModel& adsDataModel, Core::SignalBus& bus,
    UI::Iris::IUIIrisService& irisService, Plinth::AssetLoading::IAssetLoadingService& assetLoading,
    Navigation::INavigationService& navigationService, Plinth::Orchestration::IOrchestrator& appOrchestrator,
    Ads::IAdsRewardedVideoService& rewardedVideoService,
    Plinth::ScreenManagement::IPopupService& popupService, GildedEngine::IGildedEngineService& machineService,
    Plinth::Balance::IBalanceModel& balanceModel, FreeMedallions::IFreeMedallionsService& free) {
  user = &appUser;
  adsData = &adsDataModel;
  signalBus = &bus;
  iris = &irisService;
  assets = &assetLoading;
  navigation = &navigationService;
  orchestrator = &appOrchestrator;
  rewardedVideo = &rewardedVideoService;
  popups = &popupService;
  machine = &machineService;
  balances = &balanceModel;
  freeMedallions = &free;
  // Both subscriptions exist because HasAvailableMedallion depends on the balance and on whether a
  // drop is running; the buttons would otherwise keep an outdated state.
  balances->BalanceUpdated.Add(this, &AdsMedallionsService::OnBalanceUpdated);
  machine->DropFinished.Add(this, [this] { UpdateFeatureVisibility.Raise(); });
}

void AdsMedallionsService::OnBalanceUpdated(const std::string& balanceId, std::int64_t, std::int64_t) {
  if (balanceId == MedallionsBalanceName) UpdateFeatureVisibility.Raise();
}

// Every condition must hold. The offer is for players who have run out: a balance of 0 passes, a
// balance of 1 hides it, and so does a free medallion from elsewhere or a drop in progress.
bool AdsMedallionsService::HasAvailableMedallion() const {
  // Filled by AnyFreeMedallionAvailable but not used; only its yes or no matters here.
  std::string location;
  return adsData->AdsEnabled() && adsData->RewardVideoEnabled() &&
         rewardedVideo->IsAdAvailableForPlacementName(PlacementName, UiElement) && machine->IsActive() &&
         machine->MachineIsInInventory() && balances->GetBalance(MedallionsBalanceName) <= 0 &&
         !freeMedallions->AnyFreeMedallionAvailable(location) && user->IsFTUEComplete("gldnFirstEntry") &&
         !machine->DropInProgress();
}

void AdsMedallionsService::TriggerAdsMedallionAd() {
  rewardedVideo->ShowRewardVideoAd(
      PlacementName, UiElement, FromWhere,
      {this, [this](const std::string&) { Core::StartRoutine(this, RewardRoutine()); }},
      {this,
       [this](const std::string& message) {
         popups->ShowMessageDialog("Free Drop", message,
                                   {.buttonText = "OK",
                                    .hasOwnDarkOverlay = false,
                                    .enqueue = false,
                                    .showSpinner = true,
                                    .closeOnClick = true});
       }},
      {});
}

Core::Routine AdsMedallionsService::RewardRoutine() {
  signalBus->Fire<Analytics::GldnAdsRewardedSignal>();
  // Already at the machine, so the popup opens at once and its button needs no delay.
  if (navigation->CurrentLocation() == Brightwell::BrightwellState::GILDED_ENGINE) {
    ShowRewardPopup(false);
    co_return;
  }
  signalBus->Fire<Analytics::GldnTriggerSignal>();
  iris->Close(1);
  // Matches the closing time of the iris, so loading and the change of place happen behind a
  // closed screen.
  co_await Core::Seconds(1);
  // Drops a subscription left from an earlier reward, so that one arrival cannot open two popups.
  // The new one is made before loading starts, to be in place when the location changes.
  arrival.Cancel();
  arrival = navigation->LocationChanged.Add(this, [this](const std::string&, const std::string& destination) {
    // Other destinations are passed over and the wait goes on; reaching the machine ends it, so
    // later visits do not open the popup again.
    if (destination != Brightwell::BrightwellState::GILDED_ENGINE) return;
    arrival.Cancel();
    ShowRewardPopup(true);
  });
  assets->LoadBundle(GildedEngineBundle,
                     {this,
                      [this] {
                        // The app may have moved on while the bundle loaded. The machine's own loading takes
                        // the bundle again, so this load's count is given back either way.
                        if (orchestrator->CanFire(Brightwell::BrightwellTrigger::LOAD_GILDED_ENGINE))
                          orchestrator->Fire(Brightwell::BrightwellTrigger::LOAD_GILDED_ENGINE);
                        assets->UnloadBundle(GildedEngineBundle, false);
                      }},
                     {this, [this](const std::string&) {
                        // The player stays where they are, so the screen is opened again. The
                        // arrival subscription is kept, and the popup then appears when the player
                        // next reaches the machine.
                        iris->Open(0.5f);
                        assets->UnloadBundle(GildedEngineBundle, false);
                      }});
}

void AdsMedallionsService::ShowRewardPopup(bool delayButtonShow) {
  popups->ShowModalScreen(AdsMedallionsRewardPopupName,
                          {.enqueue = false,
                           .paramsObject = AdsMedallionsRewardPopupShowArguments{delayButtonShow},
                           .hasOwnDarkOverlay = true,
                           .showSpinner = true,
                           .showOverlayOnload = true});
}

void AdsMedallionsButtonPresenter::RegisterView(AdsMedallionsButtonView& registered) {
  Presenter::RegisterView(registered);
  // Subscribes first and then updates once by hand, because the events report changes and not the
  // present state.
  service->UpdateFeatureVisibility.Add(&subscriptions, [this] { UpdateView(); });
  UpdateView();
  signalBus->Subscribe<Ads::AdsRewardedVideoAvailableSignal>(&subscriptions, [this](const auto& signal) {
    // Only news of an available advert triggers a new check; when one becomes unavailable, the
    // button keeps its state until another event.
    if (signal.Available) UpdateView();
  });
}

void AdsMedallionsButtonPresenter::UpdateView() {
  if (!view) return;
  bool visible = service->HasAvailableMedallion();
  // The button at the machine has a further condition: the player must have completed the
  // "adsMedallions" step.
  if (view->AdsMedallionsButtonLocation() == ButtonLocation::Machine)
    visible = visible && user->IsFTUEComplete("adsMedallions");
  view->SetVisible(visible);
}

// Called when the view is destroyed; without it the service and the signal bus would go on calling
// for a view that no longer exists.
void AdsMedallionsButtonPresenter::Dispose() {
  subscriptions.Clear();
}

void AdsMedallionsButtonView::Describe(Core::TypeTable<AdsMedallionsButtonView>& type) {
  type.Base<Engine::Component>()
      .Inject(&AdsMedallionsButtonView::Init)
      .Field("content", &AdsMedallionsButtonView::content)
      .Field("_buttonLocation", &AdsMedallionsButtonView::_buttonLocation);
}

void AdsMedallionsButtonView::SetVisible(bool visible) {
  if (content) content->SetActive(visible);
}

void AdsMedallionsButtonView::OnDestroy() {
  if (presenter) presenter->Dispose();
}

void AdsMedallionsPopupPresenter::RegisterView(AdsMedallionsPopupView& registered) {
  Presenter::RegisterView(registered);
  // The popup knows nothing of adverts: its event is turned into the service call here.
  registered.AdRequested.Add(this, [this] { service.TriggerAdsMedallionAd(); });
}

void AdsMedallionsPopupView::Describe(Core::TypeTable<AdsMedallionsPopupView>& type) {
  type.Base<PopupScreenView>()
      .Inject(&AdsMedallionsPopupView::Init)
      .Method("WatchVideoButtonPressed", &AdsMedallionsPopupView::WatchVideoButtonPressed)
      .Method("CloseButtonPressed", &AdsMedallionsPopupView::CloseButtonPressed);
}

void AdsMedallionsPopupView::Init(Core::Own<UI::Presenter<AdsMedallionsPopupView>> popupPresenter,
                                  Core::SignalBus& bus) {
  presenter = std::move(popupPresenter);
  signalBus = &bus;
}

void AdsMedallionsPopupView::OnStart() {
  signalBus->Fire<Analytics::GldnAdsButtonPressedSignal>();
  PopupScreenView::OnStart();
  presenter->RegisterView(*this);
}

void AdsMedallionsPopupView::WatchVideoButtonPressed() {
  // Raised before the popup closes, while its presenter is still there to hear it.
  AdRequested.Raise();
  signalBus->Fire<Analytics::GldnAdsShowButtonPressedSignal>();
  ClosePopup();
}

void AdsMedallionsPopupView::CloseButtonPressed() {
  signalBus->Fire<Analytics::GldnAdsPopupClosedSignal>();
}

void AdsMedallionsRewardPopupPresenter::RegisterView(AdsMedallionsRewardPopupView& registered) {
  Presenter::RegisterView(registered);
  registered.DropRequested.Add(this, &AdsMedallionsRewardPopupPresenter::OnDropRequested);
}

void AdsMedallionsRewardPopupPresenter::OnDropRequested() {
  // The medallion is credited before the drop is signalled, so a balance of 0 is already 1 when
  // the machine is asked to use it.
  balances.AdjustBalance(1, AdsMedallionsService::MedallionsBalanceName);
  signalBus.Fire<GildedEngine::DropMedallionSignal>();
}

void AdsMedallionsRewardPopupView::Describe(Core::TypeTable<AdsMedallionsRewardPopupView>& type) {
  type.Base<PopupScreenView>()
      .Inject(&AdsMedallionsRewardPopupView::Init)
      .Method("RequestDrop", &AdsMedallionsRewardPopupView::RequestDrop)
      .Field("dropButtonObject", &AdsMedallionsRewardPopupView::dropButtonObject)
      .Field("dropButton", &AdsMedallionsRewardPopupView::dropButton);
}

void AdsMedallionsRewardPopupView::SetParams(const std::any& paramsObject) {
  // The pointer form of any_cast gives null for another type, in which case the current arguments
  // stay as they are.
  if (const auto* given = std::any_cast<AdsMedallionsRewardPopupShowArguments>(&paramsObject))
    arguments = *given;
  SetUpDelayedButton();
}

void AdsMedallionsRewardPopupView::OnStart() {
  // The parameters may have arrived before the start; clearing the mark lets the delay begin again
  // from here. If they arrive later, SetParams sets it up.
  delayedButtonSetUp = false;
  SetUpDelayedButton();
  PopupScreenView::OnStart();
  presenter->RegisterView(*this);
}

void AdsMedallionsRewardPopupView::SetUpDelayedButton() {
  // The mark keeps a second call from starting another wait beside the first.
  if (!arguments.DelayButtonShow || delayedButtonSetUp) return;
  delayedButtonSetUp = true;
  StartRoutine(ShowButtonLater());
}

Core::Routine AdsMedallionsRewardPopupView::ShowButtonLater() {
  if (dropButtonObject) dropButtonObject->SetActive(false);
  co_await Core::Seconds(4.5f);
  // Checked again, since the object may have gone during the 4.5 seconds.
  if (dropButtonObject) dropButtonObject->SetActive(true);
}

void AdsMedallionsRewardPopupView::RequestDrop() {
  if (dropButton) {
    if (!dropButton->interactable) return;
    // Disabled before the event is raised, so a second press returns above and does not credit
    // another medallion.
    dropButton->SetInteractable(false);
  }
  DropRequested.Raise();
  StartClosePopup();
}

void AdsMedallionsInstaller::Describe(Core::TypeTable<AdsMedallionsInstaller>& type) {
  type.Base<InstallerComponent>();
}

void AdsMedallionsInstaller::InstallBindings(Core::Container& container) {
  UI::BindViewToPresenter<AdsMedallionsPopupView, AdsMedallionsPopupPresenter>(container);
  UI::BindViewToPresenter<AdsMedallionsRewardPopupView, AdsMedallionsRewardPopupPresenter>(container);
  UI::BindViewToPresenter<AdsMedallionsButtonView, AdsMedallionsButtonPresenter>(container);
  // Created eagerly, so that its balance and drop subscriptions exist without waiting for a view
  // to ask for the service.
  container.Bind<AdsMedallionsService>().As<AdsMedallionsService, IAdsMedallionsService>().Eager();
  container.DeclareSignal<Analytics::GldnAdsRewardedSignal, Analytics::GldnAdsButtonPressedSignal,
                          Analytics::GldnAdsShowButtonPressedSignal, Analytics::GldnAdsPopupClosedSignal>();
}

void Register(Core::TypeRegistry& registry) {
  // Lists the installer and the views; the service and the presenters are bound in the container
  // instead.
  registry.Add<AdsMedallionsInstaller, AdsMedallionsButtonView, AdsMedallionsPopupView,
               AdsMedallionsRewardPopupView>();
}

}  // namespace Qor::Modules::AdsMedallions

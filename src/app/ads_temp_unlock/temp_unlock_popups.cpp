/*
 * Connects the popups and countdown labels of a temporarily opened machine to the advert service,
 * the inventory and the machine configuration. Each popup view hands itself to its presenter in
 * OnStart; the presenter listens to the view's clicks, opens the popup, and drops its listeners in
 * Dispose, which the view calls from OnDestroy. The offer and the congratulation receive their
 * machine through SetParams, which therefore has to come before the start. Running countdowns keep
 * no clock of their own: they read the remaining seconds from the inventory once, then follow the
 * service's ticks and ignore those for another sku.
 */
#include "app/ads_temp_unlock/temp_unlock_popups.h"

#include "app/analytics/location_util.h"
#include "app/flows/states.h"
#include "app/games/game_configuration.h"
#include "app/hud/hud_controller.h"
#include "app/sublobby/activation_service.h"
#include "core/format.h"
#include "core/routine.h"
#include "core/timer.h"
#include "core/type_registry.h"
#include "host/play_signals.h"
#include "plinth/logger/qor_log.h"
#include "plinth/orchestration/orchestrator.h"

namespace Qor::Modules::AdsTempUnlockSlotMachine {
namespace {

using Plinth::QorLog;
namespace States = Brightwell::BrightwellState;
namespace Triggers = Brightwell::BrightwellTrigger;

// Counted from the press of the play button, not from the end of the popup's closing, which
// nothing here waits for. A closing animation longer than this would be overtaken by the choice of
// the machine.
constexpr double kChooseMachineAfterSeconds = 2;

// The button may be missing from a popup's layout, in which case the call does nothing.
void SetInteractable(const Core::Ref<Engine::Button>& button, bool interactable) {
  if (button) button->SetInteractable(interactable);
}

// The authored text holds {0} for the machine's name.
void FormatWithName(const Core::Ref<Engine::Label>& label, const std::any& params,
                    Rewards::MachinePtr& product) {
  // The pointer form of any_cast gives null for an empty any or another type, where the reference
  // form would throw. A popup opened without a machine therefore still opens.
  const auto* given = std::any_cast<Rewards::MachinePtr>(&params);
  // Assigned in both cases, so a machine left from an earlier call does not survive parameters
  // that hold none.
  product = given != nullptr ? *given : nullptr;
  // The result replaces the pattern in the label: "{0} is open" with a machine called Comet
  // becomes "Comet is open". The placeholder is then gone, so the name can be filled in once per
  // label.
  if (label && product) label->text = Core::Format(label->text, product->GameName());
}

// Narrows to the 32-bit count that the ticks and labels use. Its limit of 2,147,483,647 seconds is
// about 68 years, far beyond a temporary unlock.
std::int32_t SecondsLeft(const Plinth::Inventory::IInventoryService& inventory, const std::string& sku) {
  return static_cast<std::int32_t>(inventory.GetTemporaryItemRemainingTimeInSec(sku));
}

// Runs the offer's buttons through the stages of an advert. A press on watch disables both
// buttons; a failed show enables both again; an advert closed without its reward enables close at
// once, but watch not until another advert is reported for this placement.
class AdsTempUnlockSlotMachineWatchAdsPopupPresenter final
    : public UI::Presenter<AdsTempUnlockSlotMachineWatchAdsPopupView> {
 public:
  AdsTempUnlockSlotMachineWatchAdsPopupPresenter(AdsTempUnlockSlotMachineService& service,
                                                 AdsTempUnlockGamesAnalyticsService& analytics,
                                                 Core::SignalBus& bus)
      : service(service), analytics(analytics), bus(bus) {}

  void RegisterView(AdsTempUnlockSlotMachineWatchAdsPopupView& registered) override {
    // Comes first because the handlers added below work through view, which the base class keeps.
    Presenter::RegisterView(registered);
    registered.SetData(service.Settings().RewardDurationInMin);
    registered.WatchAdsVideoButtonClicked.Add(this, &AdsTempUnlockSlotMachineWatchAdsPopupPresenter::OnWatch);
    registered.CloseButtonClicked.Add(this, &AdsTempUnlockSlotMachineWatchAdsPopupPresenter::OnClose);
    // The popup closes when the service reports the advert as shown, not at the press, so until
    // then it stays up with its buttons disabled.
    service.RewardVideoAdsShown.Add(this, [this] { view->StartClosePopup(); });
    // Without this a failed show would leave the player in a popup whose buttons are both dead.
    service.RewardVideoAdsShowFailed.Add(this, [this] { view->SetButtonsInteractable(true); });
    service.RewardVideoAdsCloseButton.Add(
        this, &AdsTempUnlockSlotMachineWatchAdsPopupPresenter::OnClosedWithoutReward);
    // Opened last, when the duration is on the label and the listeners are in place.
    registered.OpenPopup();
  }

  // The service is held by reference and is not owned, so its events can outlast this popup; a
  // listener left behind would be called on a destroyed presenter. The view is checked because
  // disposal may come before any view was registered.
  void Dispose() override {
    availability.Cancel();
    if (view) {
      view->WatchAdsVideoButtonClicked.RemoveAll(this);
      view->CloseButtonClicked.RemoveAll(this);
    }
    service.RewardVideoAdsShown.RemoveAll(this);
    service.RewardVideoAdsShowFailed.RemoveAll(this);
    service.RewardVideoAdsCloseButton.RemoveAll(this);
    Presenter::Dispose();
  }

 private:
  // Gives an empty name when the popup has no machine, so the close click can still be reported.
  std::string GameName() const { return view->SlotMachineReward ? view->SlotMachineReward->GameName() : ""; }

  void OnWatch() {
    if (!view->SlotMachineReward) return;
    // Disabled before the advert is requested, so a second press cannot ask for another while the
    // first is pending.
    view->SetButtonsInteractable(false);
    analytics.TriggerShowAdsButtonClickedSignal(GameName());
    service.ShowRewardVideoAds(view->SlotMachineReward);
  }

  // Reports the click and nothing more; the closing of the popup is not started by this handler.
  void OnClose() { analytics.TriggerClosePopupButtonClickedSignal(GameName()); }

  void OnClosedWithoutReward() {
    view->SetCloseButtonInteractable(true);
    // Drops a wait left from an earlier advert, so closing two adverts in a row still leaves one
    // subscription.
    availability.Cancel();
    availability = bus.Subscribe<Ads::AdsRewardedVideoAvailableSignal>(
        this, [this](const Ads::AdsRewardedVideoAvailableSignal& signal) {
          // The signal is shared by the game's advert placements, so one meant for another
          // placement must not enable this button.
          if (signal.PlacementName != AdsTempUnlockSlotMachineService::PlacementName) return;
          // One report is enough; the next wait begins when another advert is closed without its
          // reward.
          availability.Cancel();
          view->SetWatchVideoButtonInteractable(true);
        });
  }

  AdsTempUnlockSlotMachineService& service;
  AdsTempUnlockGamesAnalyticsService& analytics;
  Core::SignalBus& bus;
  Core::Handle availability;
};

// Shows the time left on the opened machine and closes itself if the player does nothing. The
// unlocking is done in Dispose, not in the button handler, so it does not depend on which way the
// popup was closed.
class AdsTempUnlockSlotMachineCongratulationPopupPresenter final
    : public UI::Presenter<AdsTempUnlockSlotMachineCongratulationPopupView> {
 public:
  static constexpr double WaitingTimeBeforeClosingInSec = 30;

  AdsTempUnlockSlotMachineCongratulationPopupPresenter(AdsTempUnlockSlotMachineService& service,
                                                       Core::SignalBus& bus,
                                                       Plinth::Inventory::IInventoryService& inventory)
      : service(service), bus(bus), inventory(inventory) {}

  void RegisterView(AdsTempUnlockSlotMachineCongratulationPopupView& registered) override {
    Presenter::RegisterView(registered);
    registered.PlayGameButtonClicked.Add(this, &AdsTempUnlockSlotMachineCongratulationPopupPresenter::OnPlay);
    // Added before the first reading below, so no tick is missed between the two.
    service.AddTimeTickListener(Tick());
    registered.OpenPopup();
    // Fills the label at once instead of leaving its authored text up until the first tick
    // arrives.
    if (registered.SlotMachineReward)
      registered.UpdateTimerCountDown(SecondsLeft(inventory, registered.SlotMachineReward->Sku()));
    // The handle is kept so that Dispose can stop the wait when the popup goes away before the
    // time is up.
    autoClose = registered.StartRoutine(AutoClose());
  }

  void Dispose() override {
    // Stopped first: the routine uses view without a check when it resumes, so it must not wake
    // after disposal.
    autoClose.Cancel();
    if (view) view->PlayGameButtonClicked.RemoveAll(this);
    service.RemoveTimeTickListener(Tick());
    // The machine is read before the base class disposes, while the view is still known. It stays
    // null if no view was ever registered.
    const Rewards::MachinePtr machine = view ? view->SlotMachineReward : nullptr;
    // An item whose time ran out while the popup stood open is not unlocked any more.
    if (machine && !inventory.IsItemExpired(machine->Sku())) service.UnlockMachine();
    Presenter::Dispose();
  }

 private:
  // A new delegate is built for each add and each remove, so the service has to match listeners by
  // object and method. A lambda in its place could not be found again for removal.
  TempUnlockedSlotMachineLeftTimeTickDelegate Tick() {
    return {this, &AdsTempUnlockSlotMachineCongratulationPopupPresenter::OnTick};
  }

  // The service ticks for whichever machines are unlocked, so a tick for another sku must not
  // overwrite this label.
  void OnTick(const std::string& sku, std::int32_t seconds) {
    if (view && view->SlotMachineReward && sku == view->SlotMachineReward->Sku())
      view->UpdateTimerCountDown(seconds);
  }

  Core::Routine AutoClose() {
    co_await Core::Seconds(WaitingTimeBeforeClosingInSec);
    // Disabled before closing starts, so a late press cannot start the play path while the popup
    // is already leaving.
    view->SetButtonsInteractable(false);
    view->StartClosePopup();
  }

  void OnPlay() {
    view->SetButtonsInteractable(false);
    view->StartClosePopup();
    // Without a machine the popup still closes, but there is nothing to choose in the hall.
    if (!view->SlotMachineReward) return;
    // The hall chooses the machine after the popup has gone, so this wait belongs to the bus, not to the
    // popup.
    Core::After(kChooseMachineAfterSeconds, {&bus, [&bus = bus, sku = view->SlotMachineReward->Sku()] {
                                               // The sku was copied at the press, because the view
                                               // that holds the machine may be gone two seconds
                                               // later.
                                               bus.Fire(Sublobby::ChooseSublobbySlotMachineSignal{sku});
                                             }});
  }

  AdsTempUnlockSlotMachineService& service;
  Core::SignalBus& bus;
  Plinth::Inventory::IInventoryService& inventory;
  Core::Handle autoClose;
};

// Decides where the player goes from the machine being played now, not from parameters: with no
// current machine the popup just closes, otherwise the player is taken out of the game to its hall
// or to the dashboard.
class AdsTempUnlockSlotMachineTimeExpiredPopupPresenter final
    : public UI::Presenter<AdsTempUnlockSlotMachineTimeExpiredPopupView> {
 public:
  AdsTempUnlockSlotMachineTimeExpiredPopupPresenter(Plinth::Orchestration::IOrchestrator& orchestrator,
                                                    Sublobby::ISublobbyActivationService& halls,
                                                    Analytics::LocationUtil& location,
                                                    Hud::IHudController& hud,
                                                    Games::GameConfigurationHelper& games)
      : orchestrator(orchestrator), halls(halls), location(location), hud(hud), games(games) {}

  void RegisterView(AdsTempUnlockSlotMachineTimeExpiredPopupView& registered) override {
    Presenter::RegisterView(registered);
    registered.ButtonClicked.Add(this, &AdsTempUnlockSlotMachineTimeExpiredPopupPresenter::OnButton);
    registered.OpenPopup();
  }

  void Dispose() override {
    if (view) view->ButtonClicked.RemoveAll(this);
    Presenter::Dispose();
  }

 private:
  // The configuration is delivered through a callback, so the choice between closing and leaving
  // is made when it arrives, and the machine may be null.
  void OnButton() {
    games.GetCurrentMachineConfig({this, [this](const Rewards::MachinePtr& machine) {
                                     if (!machine) return view->StartClosePopup();
                                     view->StartRoutine(GoToLobby());
                                   }});
  }

  // Leaves the game in two steps: it asks the HUD to go back, waits a second, then looks at where
  // the player has ended up. Still in GAME on a machine with a hall, the player is sent to that
  // hall; in another state, or with no hall named, the dashboard is loaded if the orchestrator
  // accepts that trigger now.
  Core::Routine GoToLobby() {
    QorLog::LeaveBreadcrumbTrail("GoToLobby");
    hud.GoBackToLobby();
    // Gives the HUD's request time to change the state; checked at once, the state could still be
    // GAME although the player is on the way out.
    co_await Core::Seconds(1);
    // Asked again instead of reusing the earlier answer, since the return to the lobby may have
    // changed the current machine.
    games.GetCurrentMachineConfig(
        {this, [this](const Rewards::MachinePtr& machine) {
           if (machine && !machine->Sublobby().empty() && orchestrator.State() == States::GAME) {
             return halls.LoadSublobby(machine->Sublobby(), location.CurrentLocation());
           }
           // Going back to the lobby may already have taken the player there.
           if (orchestrator.CanFire(Triggers::LOAD_DASHBOARD_INTERNAL))
             orchestrator.Fire(Triggers::LOAD_DASHBOARD_INTERNAL);
         }});
  }

  Plinth::Orchestration::IOrchestrator& orchestrator;
  Sublobby::ISublobbyActivationService& halls;
  Analytics::LocationUtil& location;
  Hud::IHudController& hud;
  Games::GameConfigurationHelper& games;
};

}  // namespace

// The offer

void AdsTempUnlockSlotMachineWatchAdsPopupView::Describe(
    Core::TypeTable<AdsTempUnlockSlotMachineWatchAdsPopupView>& type) {
  using Self = AdsTempUnlockSlotMachineWatchAdsPopupView;
  // The strings are the keys by which fields and methods are found here. A member can be renamed
  // freely, but a string must change together with whatever refers to it.
  type.Base<PopupScreenView>()
      .Inject(&Self::Init)
      .Field("text", &Self::_text)
      .Field("timerCountDownText", &Self::_timerCountDownText)
      .Field("watchVideoButton", &Self::_watchVideoButton)
      .Method("OnWatchVideoButtonClick", &Self::OnWatchVideoButtonClick)
      .Method("OnCloseButtonClicked", &Self::OnCloseButtonClicked);
}

void AdsTempUnlockSlotMachineWatchAdsPopupView::SetParams(const std::any& paramsObject) {
  FormatWithName(_text, paramsObject, SlotMachineReward);
}

void AdsTempUnlockSlotMachineWatchAdsPopupView::UpdateTimerCountDown(std::int32_t seconds) {
  if (_timerCountDownText) _timerCountDownText->text = CountdownText(seconds);
}

void AdsTempUnlockSlotMachineWatchAdsPopupView::SetButtonsInteractable(bool interactable) {
  SetWatchVideoButtonInteractable(interactable);
  SetCloseButtonInteractable(interactable);
}

void AdsTempUnlockSlotMachineWatchAdsPopupView::SetWatchVideoButtonInteractable(bool interactable) {
  SetInteractable(_watchVideoButton, interactable);
}

// CloseButton is inherited from the base popup, so this view does not list it among its own
// fields.
void AdsTempUnlockSlotMachineWatchAdsPopupView::SetCloseButtonInteractable(bool interactable) {
  SetInteractable(CloseButton, interactable);
}

// Registration comes after the base class has started, because the presenter opens the popup
// during that call.
void AdsTempUnlockSlotMachineWatchAdsPopupView::OnStart() {
  PopupScreenView::OnStart();
  presenter->RegisterView(*this);
}

void AdsTempUnlockSlotMachineWatchAdsPopupView::OnDestroy() {
  // The presenter is empty if it was never injected or has already been reset by OnRetire.
  // Disposal precedes the base call, so the listeners are removed from a view that is still whole.
  if (presenter) presenter->Dispose();
  PopupScreenView::OnDestroy();
}

// The congratulation

void AdsTempUnlockSlotMachineCongratulationPopupView::Describe(
    Core::TypeTable<AdsTempUnlockSlotMachineCongratulationPopupView>& type) {
  using Self = AdsTempUnlockSlotMachineCongratulationPopupView;
  type.Base<PopupScreenView>()
      .Inject(&Self::Init)
      .Field("text", &Self::_text)
      .Field("timerCountDownText", &Self::_timerCountDownText)
      .Field("playGameButton", &Self::_playGameButton)
      .Method("OnPlayGameButtonClick", &Self::OnPlayGameButtonClick);
}

// The presenter reads the machine while registering to set the first countdown. If this ran after
// the start, the label would keep its authored text until the next tick.
void AdsTempUnlockSlotMachineCongratulationPopupView::SetParams(const std::any& paramsObject) {
  FormatWithName(_text, paramsObject, SlotMachineReward);
}

void AdsTempUnlockSlotMachineCongratulationPopupView::UpdateTimerCountDown(std::int32_t seconds) {
  if (_timerCountDownText) _timerCountDownText->text = CountdownText(seconds);
}

void AdsTempUnlockSlotMachineCongratulationPopupView::SetButtonsInteractable(bool interactable) {
  SetInteractable(_playGameButton, interactable);
  SetInteractable(CloseButton, interactable);
}

void AdsTempUnlockSlotMachineCongratulationPopupView::OnStart() {
  PopupScreenView::OnStart();
  presenter->RegisterView(*this);
}

void AdsTempUnlockSlotMachineCongratulationPopupView::OnDestroy() {
  // Disposing the presenter is also what unlocks the machine while its item is still valid, so
  // this call must not be skipped.
  if (presenter) presenter->Dispose();
  PopupScreenView::OnDestroy();
}

// The end

void AdsTempUnlockSlotMachineTimeExpiredPopupView::Describe(
    Core::TypeTable<AdsTempUnlockSlotMachineTimeExpiredPopupView>& type) {
  using Self = AdsTempUnlockSlotMachineTimeExpiredPopupView;
  // No label is bound and no machine is taken: the presenter asks for the current machine itself
  // when the button is pressed.
  type.Base<PopupScreenView>().Inject(&Self::Init).Method("OnButtonClick", &Self::OnButtonClick);
}

void AdsTempUnlockSlotMachineTimeExpiredPopupView::OnStart() {
  PopupScreenView::OnStart();
  presenter->RegisterView(*this);
}

void AdsTempUnlockSlotMachineTimeExpiredPopupView::OnDestroy() {
  if (presenter) presenter->Dispose();
  PopupScreenView::OnDestroy();
}

// The tile's countdown

void AdsTempUnlockSlotMachineSublobbyTimerView::Describe(
    Core::TypeTable<AdsTempUnlockSlotMachineSublobbyTimerView>& type) {
  using Self = AdsTempUnlockSlotMachineSublobbyTimerView;
  type.Base<Component>().Inject(&Self::Init).Field("timerCountDownText", &Self::_timerCountDownText);
}

void AdsTempUnlockSlotMachineSublobbyTimerView::Init(AdsTempUnlockSlotMachineService& unlocks,
                                                     Plinth::Inventory::IInventoryService& items) {
  // The parameters carry other names than in the class declaration, since names equal to the
  // members would hide them in this body.
  service = unlocks;
  inventory = items;
}

// Can be called again to point the same tile at another machine. The sku is replaced first, as
// both the reading below and the tick filter depend on it.
void AdsTempUnlockSlotMachineSublobbyTimerView::SetData(const std::string& slotMachineSku) {
  _slotMachineSku = slotMachineSku;
  UpdateTimerCountDown(SecondsLeft(*inventory, _slotMachineSku));
  const TempUnlockedSlotMachineLeftTimeTickDelegate listener{this, &Self::OnTick};
  // Removed before it is added, so a tile that is set twice is still told of each tick once.
  service->RemoveTimeTickListener(listener);
  service->AddTimeTickListener(listener);
}

void AdsTempUnlockSlotMachineSublobbyTimerView::UpdateTimerCountDown(std::int32_t seconds) {
  if (_timerCountDownText) _timerCountDownText->text = CountdownText(seconds);
}

void AdsTempUnlockSlotMachineSublobbyTimerView::OnTick(const std::string& sku, std::int32_t seconds) {
  if (sku == _slotMachineSku) UpdateTimerCountDown(seconds);
}

void AdsTempUnlockSlotMachineSublobbyTimerView::OnDestroy() {
  // The service is empty if the view was never injected. Otherwise the listener must go, or the
  // next tick would reach a destroyed component.
  if (service) service->RemoveTimeTickListener({this, &Self::OnTick});
}

// The top bar's countdown

void TopBarAdsTempUnlockSlotMachineTimerItem::Describe(
    Core::TypeTable<TopBarAdsTempUnlockSlotMachineTimerItem>& type) {
  type.Base<TopBar::TopBarItem>().Inject(&Self::Init).Field("timerCountDownText", &Self::_timerCountDownText);
}

void TopBarAdsTempUnlockSlotMachineTimerItem::Init(Plinth::Inventory::IInventoryService& items,
                                                   Games::GameConfigurationHelper& configurations,
                                                   AdsTempUnlockSlotMachineService& unlocks,
                                                   Core::SignalBus& signals) {
  inventory = items;
  games = configurations;
  service = unlocks;
  bus = signals;
  // A machine is known only once it has been entered, which may be after the bar took its screen.
  signals.Subscribe<Games::GameEnteredSignal>(this, [this] {
    if (!_masterActive) Show();
  });
}

// Does not show anything yet: it asks for the current machine, and the base item is shown in
// ShowFor if that machine qualifies.
void TopBarAdsTempUnlockSlotMachineTimerItem::Show() {
  games->GetCurrentMachineConfig({this, &Self::ShowFor});
}

// Shows the countdown for a machine held temporarily with time left. With no machine, one that is
// not a temporary item, or one already expired, it returns before the base item is shown.
void TopBarAdsTempUnlockSlotMachineTimerItem::ShowFor(const Rewards::MachinePtr& machine) {
  if (!machine) {
    _masterActive = false;
    return;
  }
  // Taken once, however often the item is shown. The handler reads _gameSku when the signal
  // arrives, not when it was subscribed, so one subscription also serves a machine set later.
  if (!gameTriggered.IsActive()) {
    gameTriggered =
        bus->Subscribe<Games::GameTriggeredSignal>(this, [this](const Games::GameTriggeredSignal& game) {
          // While counting for machine A, a signal for A changes nothing and a signal for B takes
          // the countdown away.
          if (game.GameId != _gameSku) Hide();
        });
  }
  // Set before the inventory is asked, so the tick filter and the game handler already compare
  // with the newest machine.
  _gameSku = machine->Sku();
  if (!inventory->IsItemTemporary(_gameSku) || inventory->IsItemExpired(_gameSku)) {
    _masterActive = false;
    return;
  }
  _masterActive = true;
  UpdateTimerCountDown(SecondsLeft(*inventory, _gameSku));
  TopBarItem::Show();
  const TempUnlockedSlotMachineLeftTimeTickDelegate listener{this, &Self::OnTick};
  // Showing the item twice for the same machine must not leave two listeners, hence the removal
  // first.
  service->RemoveTimeTickListener(listener);
  service->AddTimeTickListener(listener);
  // Ends the check of an earlier showing, so one timer runs at a time. The new one looks once a
  // second, so the countdown can stay up for about a second after the item stops being temporary.
  ownedCheck.Cancel();
  ownedCheck = Core::Every(1, {this, [this] {
                                 if (!inventory->IsItemTemporary(_gameSku)) Hide();
                               }});
}

void TopBarAdsTempUnlockSlotMachineTimerItem::Hide() {
  if (!_masterActive) return;
  TopBarItem::Hide();
  // Ends what ShowFor started. With this handle cancelled, the next ShowFor finds it inactive and
  // subscribes anew.
  gameTriggered.Cancel();
  ownedCheck.Cancel();
  service->RemoveTimeTickListener({this, &Self::OnTick});
}

// The bar is already up when a machine starts from its hall, so its screen's items are only made active: that
// is when the countdown looks for a machine to count down too.
void TopBarAdsTempUnlockSlotMachineTimerItem::SetActive(bool active) {
  if (active) return Show();
  if (_masterActive) Hide();
}

void TopBarAdsTempUnlockSlotMachineTimerItem::UpdateTimerCountDown(std::int32_t seconds) {
  if (_timerCountDownText) _timerCountDownText->text = CountdownText(seconds);
}

void TopBarAdsTempUnlockSlotMachineTimerItem::OnTick(const std::string& sku, std::int32_t seconds) {
  if (sku == _gameSku) UpdateTimerCountDown(seconds);
}

void TopBarAdsTempUnlockSlotMachineTimerItem::OnDestroy() {
  if (service) service->RemoveTimeTickListener({this, &Self::OnTick});
}

// Pairs each popup view with its presenter. It has to live here because the presenters are in an
// unnamed namespace and cannot be named elsewhere. The two countdown views are absent, as they
// work without a presenter and receive their services through Init.
void BindPopupPresenters(Core::Container& container) {
  UI::BindViewToPresenter<AdsTempUnlockSlotMachineWatchAdsPopupView,
                          AdsTempUnlockSlotMachineWatchAdsPopupPresenter>(container);
  UI::BindViewToPresenter<AdsTempUnlockSlotMachineCongratulationPopupView,
                          AdsTempUnlockSlotMachineCongratulationPopupPresenter>(container);
  UI::BindViewToPresenter<AdsTempUnlockSlotMachineTimeExpiredPopupView,
                          AdsTempUnlockSlotMachineTimeExpiredPopupPresenter>(container);
}

// Lists the types that describe themselves through a TypeTable. Presenters do not belong here:
// they are bound in the container above.
void Register(Core::TypeRegistry& registry) {
  registry.Add<AdsTempUnlockSlotMachineInstaller, AdsTempUnlockSlotMachineWatchAdsPopupView,
               AdsTempUnlockSlotMachineCongratulationPopupView, AdsTempUnlockSlotMachineTimeExpiredPopupView,
               AdsTempUnlockSlotMachineSublobbyTimerView, TopBarAdsTempUnlockSlotMachineTimerItem>();
}

}  // namespace Qor::Modules::AdsTempUnlockSlotMachine

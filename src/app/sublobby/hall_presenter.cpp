/*
 * Runs a visit to the hall, from the view's registration to the start of a game or the retreat to
 * the dashboard. RegisterView hooks up the view and asks for the machines; the answer leads either
 * to OnMachinesFetched, which fills the view and announces the hall, or to OnFetchFailed. A tap
 * closes the iris, stops the layout and loads the game once the HUD is hidden. A logged user flow
 * spans the visit.
 */
#include "app/sublobby/hall_presenter.h"

#include <algorithm>

#include "app/flows/states.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Modules::Sublobby {

using Plinth::QorLog;

namespace SublobbyCrashAnalyticsFlow {
constexpr QorLog::Flow Sublobby{"SUBLOBBY"};
}

void SublobbyPresenter::RegisterView(SublobbyView& registered) {
  QorLog::LeaveBreadcrumbTrail();
  iris.Open();
  Presenter::RegisterView(registered);
  view->OnMachineUnlockedEvent.Add(this, [this](const std::string& sku) { user.UnlockMachine(sku); });
  view->OnMachineClickedEvent.Add(this, &SublobbyPresenter::OnMachineClicked);
  // Begun before the fetch, so that a fetch that fails at once has a flow to mark as failed.
  QorLog::BeginUserFlow(SublobbyCrashAnalyticsFlow::Sublobby);
  activationService.FetchMachines({this, &SublobbyPresenter::OnMachinesFetched},
                                  {this, &SublobbyPresenter::OnFetchFailed});
  // Bound to the view itself, since these changes concern only its tiles and need nothing from the
  // presenter.
  tempUnlock.TempUnlockSlotMachineAvailable.Add(&registered, &SublobbyView::TempUnlockSlotMachine);
  tempUnlock.TimeExpired.Add(&registered, &SublobbyView::LockTempUnlockedSlotMachine);
}

void SublobbyPresenter::Dispose() {
  // Without a registered view no flow was begun, so there is none to end.
  if (view) QorLog::EndUserFlow(SublobbyCrashAnalyticsFlow::Sublobby);
}

void SublobbyPresenter::OnMachinesFetched() {
  view->SetItems(model.Machines());
  OfferTempUnlocks();
  messaging.TriggerInappEvent(Messaging::InAppTriggerEvents::SubLobbyEnter,
                              {{"SublobbyID", model.SublobbyId()}},
                              {.locations = {Messaging::MessagingAppLocations::Sublobby}});
  // Says that the machines are listed, not that their tiles stand: the view adds those one by one
  // from the end of the frame on.
  signalBus.Fire(SubLobbyOpenedSignal{model.SublobbyId()});
}

void SublobbyPresenter::OfferTempUnlocks() {
  if (tempUnlock.CanFTUEShow()) tempUnlock.ShowSublobbyFTUE();
  if (!tempUnlock.IsFeatureAvailable()) return;
  const std::vector<std::string> offered = tempUnlock.SlotMachinesSkuWithTempUnlockAbility();
  const auto isOffered = [&](const MachineModel& machine) {
    return std::ranges::count(offered, machine->Product->Sku()) > 0;
  };
  // Reported only if this hall holds an offered machine. With "a" and "b" on offer and only "c" in
  // the hall, nothing is sent.
  if (std::ranges::any_of(model.Machines(), isOffered)) tempUnlockAnalytics.FireFeatureAvailable();
}

void SublobbyPresenter::OnFetchFailed() {
  QorLog::FailUserFlow(SublobbyCrashAnalyticsFlow::Sublobby);
  const auto leave = [this] {
    // Asked when the dialog closes rather than when it opens, because the flow may have moved on
    // in between.
    if (orchestrator.CanFire(Brightwell::BrightwellTrigger::LOAD_DASHBOARD_INTERNAL)) {
      orchestrator.Fire(Brightwell::BrightwellTrigger::LOAD_DASHBOARD_INTERNAL);
    }
  };
  popupService.ShowMessageDialog("Oops", "We couldn't load the machines.", {.onClose = {this, leave}});
}

void SublobbyPresenter::OnMachineClicked(const std::string& gameId, Engine::Vec2 position,
                                         std::int32_t index) {
  // The iris closes on the tapped tile's horizontal place, but always at half height.
  iris.Close(Engine::Vec2(position.x, 0.5f));
  view->StartGame();
  hud.Hide({this, [this, gameId, index] {
              // Hall "abc" gives the location "abc_sublobby".
              games.LoadGame(gameId, model.SublobbyId() + SublobbyBundleFileSuffix::SUBLOBBY, index);
            }});
}

}  // namespace Qor::Modules::Sublobby

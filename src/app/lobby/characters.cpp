/*
 * Runs the lobby's guests and its host. A guest's animator drives the rest of it: the end of a
 * state sends a walker on, and a winning choice sets off the chips. The host's view ties her
 * bubble to the notifications service and passes clicks to the host service.
 */
#include "app/lobby/characters.h"

#include "app/analytics/lobby_signals.h"
#include "app/lobby/scene_proxies.h"
#include "plinth/scene_helpers/state_notifiers.h"

namespace Qor::Modules::Characters {

void LobbyCharacterController::Describe(Core::TypeTable<LobbyCharacterController>& table) {
  using Self = LobbyCharacterController;
  table.Base<Component>()
      .Field("type", &Self::type)
      .Field("animator", &Self::animator)
      .Field("chipsParticles", &Self::chipsParticles)
      .Field("chipsSfx", &Self::chipsSfx)
      .Field("linearPathController", &Self::linearPathController);
}

void LobbyCharacterController::OnStart() {
  // An idle guest is set playing once and kept at it. A walker moves each time its animator
  // reports the end of a state, so without that behaviour nothing here sends it on.
  if (type == CharacterType::Idle) {
    animator->SetTrigger("Play");
    animator->SetBool("KeepPlaying", true);
  } else if (auto* idleState = animator->Behaviour<Plinth::Animation::NotifyOnStateAnimEnd>()) {
    idleState->StateAnimEnd.Add(this, &LobbyCharacterController::MoveToNextPathPoint);
  }
  if (auto* playingState = animator->Behaviour<RandomTrigger>()) {
    playingState->ChoiceTriggered.Add(this, &LobbyCharacterController::OnChoiceTriggered);
  }
}

void LobbyCharacterController::OnChoiceTriggered(const std::string& triggerName) {
  // Matches any trigger with "Win" in its name, such as "BigWin". The case counts, so "win" does
  // not match.
  if (triggerName.find("Win") != std::string::npos) TriggerChipsFx();
}

void LobbyCharacterController::TriggerChipsFx() {
  if (chipsParticles) chipsParticles->Play();
  if (chipsSfx) chipsSfx->Play();
}

void HostView::Describe(Core::TypeTable<HostView>& type) {
  type.Base<Component>()
      .Inject(&HostView::Init)
      .Field("exclamationBubble", &HostView::exclamationBubble)
      .Method("OnClick", &HostView::OnClick);
}

void HostView::Init(HostService::IHostService& hostService,
                    HostNotifications::IHostNotificationsService& notificationsService,
                    Core::SignalBus& signalBus, BrightwellUsers::IBrightwellUser& user,
                    FreeMedallions::IFreeMedallionsService& freeMedallionsService) {
  this->hostService = hostService;
  this->notificationsService = notificationsService;
  this->signalBus = signalBus;
  this->user = user;
  this->freeMedallionsService = freeMedallionsService;
}

void HostView::OnStart() {
  notificationsService->PendingNotificationsAvailable.Add(this, &HostView::OnPendingNotificationsAvailable);
  std::string location;
  // The call fills in location when it finds something. Free medallions come first, and the
  // "champagne" step is completed only on a start without them, after "dashboardSecond" is
  // complete.
  if (freeMedallionsService->AnyFreeMedallionAvailable(location)) {
    freeMedallionsService->ShowNotification(true, location);
  } else if (user->IsFTUEComplete("dashboardSecond") && !user->IsFTUEComplete("champagne")) {
    user->CompleteFTUE("champagne");
  }
  // Read last, so that a notification added by the steps above shows in the bubble as well.
  SetExclamationActive(notificationsService->HasPendingNotifications());
}

void HostView::OnDestroy() {
  // The reference is empty if the view goes before Init has run.
  if (freeMedallionsService) freeMedallionsService->RemoveNotification();
}

void HostView::OnClick() {
  signalBus->Fire<Analytics::HostTriggeredSignal>();
  hostService->TriggerHostAction();
  // Hides the bubble whatever is still pending. It returns when the service next announces a
  // notification.
  SetExclamationActive(false);
}

void HostView::SetExclamationActive(bool value) {
  if (exclamationBubble) exclamationBubble->SetActive(value);
}

}  // namespace Qor::Modules::Characters

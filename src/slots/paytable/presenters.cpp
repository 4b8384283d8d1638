/*
 * Opens the paytable in a fixed order of spin button, camera hook, host event and view event, and
 * passes page turns on as events. The views answer those events and call back through the
 * executor. Closing has two halves: ClosePaytable starts it and FinishClosing ends it, at once for
 * the plain presenter and after the camera's return for the stepper.
 */
#include "slots/paytable/presenters.h"

#include <stdexcept>

#include "slots/logging/log.h"

namespace Qor::Slots::GameFeatures::Paytable {

void PaytablePM::ShowPaytable() {
  spinButton.Disable();
  BeginOpening();
  publishOpened();
  showing = true;
  try {
    OnShowPaytableRequested.Raise();
  } catch (...) {
    // A handler that throws would leave the spin button off, so the opening is undone before the
    // exception goes on to the caller.
    ClosePaytable();
    throw;
  }
}

void PaytablePM::ClosePaytable() {
  // Cleared before BeginClosing, because the stepper's camera callback finishes the closing only
  // when IsShowing is false.
  showing = false;
  publishClosed();
  BeginClosing();
}

void PaytablePM::FinishClosing() {
  spinButton.Enable();
  OnClosePaytableRequested.Raise();
}

void PaytablePM::PageForward() {
  publishClicked(1);
  OnPageForwardRequested.Raise();
}

void PaytablePM::PageBackward() {
  publishClicked(-1);
  OnPageBackwardRequested.Raise();
}

void PaytableStepperPM::Init(MainAnimator::Stepper::IMainStepperAnimatorPresenter& presenter) {
  mainAnimator = presenter;
  if (presenter.IsReady()) return WatchCamera();
  waitForAnimator = presenter.OnAnimatorInitialized.Add(this, &PaytableStepperPM::WatchCamera);
}

void PaytableStepperPM::WatchCamera() {
  // Ends the wait after one call, so that a repeated event cannot add a second camera handler.
  waitForAnimator.Cancel();
  mainAnimator->Animator()->CameraAnimationCompleteStateExit.Add(this, [this] {
    if (!IsShowing()) FinishClosing();
  });
}

void PaytableStepperPM::MoveCamera(bool toPaytable) {
  mainAnimator->Animator()->Component().SetBool("Paytable", toPaytable);
}

PaytableDynamicTextResolver::PaytableDynamicTextResolver(IPaytablePM& pm) {
  firstOpening = pm.OnShowPaytableRequested.Add(this, &PaytableDynamicTextResolver::ReportUnresolved);
}

void PaytableDynamicTextResolver::RegisterDynamicText(const std::string& id, TextFieldWrapper text) {
  // emplace keeps the first text when the id is taken.
  if (!paytableDynamicTexts.emplace(id, DynamicTextWrapper{std::move(text)}).second) {
    throw std::invalid_argument("The paytable has two dynamic texts with the id " + id);
  }
}

void PaytableDynamicTextResolver::ResolveDynamicText(const std::string& id, const std::string& value) {
  const auto found = paytableDynamicTexts.find(id);
  if (found == paytableDynamicTexts.end()) return;
  found->second.textField.SetText(value);
  found->second.isResolved = true;
}

void PaytableDynamicTextResolver::ReportUnresolved() {
  // Cancelled first, so that later openings log nothing.
  firstOpening.Cancel();
  for (const auto& [id, text] : paytableDynamicTexts) {
    if (!text.isResolved) Log::ERROR("Unresolved dynamic text in paytable with id : {0}", id);
  }
}

void PaytableInstaller::InstallBindings(Core::Container& container) {
  // Every reel type but STEPPER gets the presenter that closes at once.
  if (reelConfigType == ReelConfigType::STEPPER) {
    container.Bind<PaytableStepperPM>().As<IPaytablePM, IPaytableExecutor>();
  } else {
    container.Bind<PaytablePM>().As<IPaytablePM, IPaytableExecutor>();
  }
  container.Bind<PaytableOpenButtonPM>().As<IPaytableOpenButtonPM, IPaytableOpenButtonExecutor>();
  container.Bind<PaytableModel>().As<IPaytableModel>();
  container.Bind<PaylinesModel>().As<IPaylinesModel>();
  container.Bind<PaytableDynamicTextResolver>().As<IPaytableDynamicTextResolver>();
}

void PaytableMonoInstaller::Describe(Core::TypeTable<PaytableMonoInstaller>& type) {
  using Self = PaytableMonoInstaller;
  type.Base<Engine::InstallerComponent>().Field("reelConfigType", &Self::reelConfigType);
}

}  // namespace Qor::Slots::GameFeatures::Paytable

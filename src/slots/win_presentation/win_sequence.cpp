/*
 * Lets a running win sequence be skipped once, and binds the model together with two callbacks
 * that start and complete it, so that users of the callbacks need not know the model.
 */
#include "slots/win_presentation/win_sequence.h"

namespace Qor::Slots::WinSequence {

void WinSequenceModel::RequestSkipWinSequence(Skip::SkipWinSequenceBehaviour behaviour) {
  if (state != WinSequenceState::ACTIVE) return;
  // Set before raising, so a listener that asks again is turned away.
  state = WinSequenceState::SKIPPED;
  SkipEvent.Raise(behaviour);
}

void WinSequenceInstaller::InstallBindings(Core::Container& container) {
  container.Bind<WinSequenceModel>().As<IWinSequenceModel>();
  container.BindMethod<StartWinSequence>([](Core::Container& game) {
    return StartWinSequence(&game.Resolve<IWinSequenceModel>(), &IWinSequenceModel::StartWinSequence);
  });
  container.BindMethod<CompleteWinSequence>([](Core::Container& game) {
    return CompleteWinSequence(&game.Resolve<IWinSequenceModel>(), &IWinSequenceModel::CompleteWinSequence);
  });
}

}  // namespace Qor::Slots::WinSequence

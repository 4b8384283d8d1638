#include "slots/win_presentation/register.h"

#include "slots/sequences/registry.h"
#include "slots/win_presentation/scheduler.h"
#include "slots/win_presentation/win_sequence.h"

namespace Qor::Slots {

void RegisterWinPresentation(Core::TypeRegistry& registry) {
  registry.Add<WinPresentation::System::WinPresentationMonoInstaller>();
  RFKTask<WinSequence::StartWinSequence>(registry, "TriggerStartWinSequence");
  RFKTask<WinSequence::CompleteWinSequence>(registry, "TriggerCompleteWinSequence");
}

}  // namespace Qor::Slots

#include "slots/message_display/register.h"

#include "slots/message_display/tasks.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots {

void RegisterMessageDisplay(Core::TypeRegistry& registry) {
  using namespace MessageDisplay;
  registry.Add<MessageDisplayView>();

  const auto config = RFKParameter<DisplayMessageVO>("Config");
  RFKTask<DisplayMessageTask>(registry, "DisplayMessage", {config});
  RFKTask<DisplayMessageWithFirstWinlineIconsTask>(registry, "DisplayMessageWithFirstWinlineIcons", {config});
}

}  // namespace Qor::Slots

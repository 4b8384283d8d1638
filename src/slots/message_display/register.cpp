/*
 * Adds the message bar component and its two sequence tasks to the type registry.
 */
#include "slots/message_display/register.h"

#include "slots/message_display/tasks.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots {

void RegisterMessageDisplay(Core::TypeRegistry& registry) {
  using namespace MessageDisplay;
  registry.Add<MessageDisplayView>();

  // Both tasks take the same "Config" parameter, so a field added to DisplayMessageVO reaches
  // both; they differ only in how they display the finished message.
  const auto config = RFKParameter<DisplayMessageVO>("Config");
  RFKTask<DisplayMessageTask>(registry, "DisplayMessage", {config}).Description =
      "Will display a message to a MessageDisplayPresenter specified by id";
  RFKTask<DisplayMessageWithFirstWinlineIconsTask>(registry, "DisplayMessageWithFirstWinlineIcons", {config})
      .Description =
      "Will display a message to a MessageDisplayPresenter specified by id and will show the icons of the "
      "first winline";
}

}  // namespace Qor::Slots

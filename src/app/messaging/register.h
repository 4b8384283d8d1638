#pragma once

#include "core/type_registry.h"

namespace Qor::Modules::Messaging {

// Marketing messages, their pop-up and the lobby's announcements.
void RegisterMarketing(Core::TypeRegistry& registry);

}  // namespace Qor::Modules::Messaging

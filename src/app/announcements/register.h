#pragma once

#include "core/type_registry.h"

namespace Qor::Modules::Messaging::Announcements {

// The lobby's announcements: their service, banner and carousels.
void Register(Core::TypeRegistry& registry);

}  // namespace Qor::Modules::Messaging::Announcements

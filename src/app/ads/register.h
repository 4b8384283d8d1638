/*
 * Declares the call that adds the advert types to a registry.
 */
#pragma once

#include "core/type_registry.h"

namespace Qor::Modules {

void RegisterAds(Core::TypeRegistry& registry);

}  // namespace Qor::Modules

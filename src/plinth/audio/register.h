/*
 * Declares the function that registers the audio module's installer type.
 */
#pragma once

#include "core/type_registry.h"

namespace Plinth {

void RegisterAudio(Core::TypeRegistry& registry);

}  // namespace Plinth

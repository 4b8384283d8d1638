/*
 * Declares the call that makes the audio types known to a registry.
 */
#pragma once

#include "core/type_registry.h"

namespace Engine {

void RegisterAudio(Core::TypeRegistry& registry);

}  // namespace Engine

/*
 * Declares the call that registers the audio types and tasks.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterAudio(Core::TypeRegistry& registry);

}  // namespace Qor::Slots

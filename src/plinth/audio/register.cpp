/*
 * Adds the audio installer, which brings in the module's bindings, to the registry.
 */
#include "plinth/audio/register.h"

#include "plinth/audio/audio_manager_installer.h"

namespace Plinth {

void RegisterAudio(Core::TypeRegistry& registry) {
  registry.Add<AudioManager::AudioManagerInstaller>();
}

}  // namespace Plinth

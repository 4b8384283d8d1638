/*
 * Adds the audio asset and component types to a type registry.
 */
#include "engine/audio/register.h"

#include "engine/audio/sound_source.h"

namespace Engine {

void RegisterAudio(Core::TypeRegistry& registry) {
  registry.Add<SoundClip, AudioMixer, SoundSource>();
}

}  // namespace Engine

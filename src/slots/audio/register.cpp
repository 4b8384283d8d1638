#include "slots/audio/register.h"

#include "engine/content/notation.h"
#include "slots/audio/animation_driven_audio.h"
#include "slots/audio/audio_clips.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots {
namespace {

Core::Value ExpandClipMap(const Core::Value& authored, Engine::IPackContext& context) {
  if (!authored.IsMap()) context.Fail(authored, "expected a map from sound id to sound");
  Core::Value pairs = Core::Value::Array();
  for (const auto& [id, clip] : authored.Members()) {
    pairs.Add(Core::Value::Map({{"enumValue", id}, {"audioClip", clip}}));
  }
  return Core::Value::Map({{"innerList", pairs}});
}

Core::Value ExpandAudioConfiguration(const Core::Value& authored, Engine::IPackContext&) {
  if (!authored["audios"].IsMap()) return authored;
  Core::Value audios = Core::Value::Array();
  for (const auto& [id, sound] : authored["audios"].Members()) {
    Core::Value entry =
        sound.IsMap() ? Core::Value::Map(sound.Members()) : Core::Value::Map({{"AudioClip", sound}});
    entry.Set("Id", id);
    audios.Add(entry);
  }
  return Core::Value::Map({{"audios", audios}});
}

}  // namespace

void RegisterAudio(Core::TypeRegistry& registry) {
  using namespace Audio;
  // The app's own audio installer has the same name.
  registry.AddAs<AudioInstaller>("SlotsAudioInstaller")
      .Add<AudioSourceInit, AnimationDrivenAudioConfiguration, AnimationDrivenAudioPlayer>();
  Engine::AddNotation<AudioClipMap>(registry, &ExpandClipMap);
  Engine::AddNotation<AnimationDrivenAudioConfiguration>(registry, &ExpandAudioConfiguration);
}

}  // namespace Qor::Slots

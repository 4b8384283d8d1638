/*
 * Makes the audio components, tasks and condition known to the type registry, so that authored
 * content can use them. Two notations let authors write sounds as a map keyed by id, and the
 * expanders turn that map into a list of entries. RegisterAudio is the way in and hooks up both
 * parts.
 */
#include "slots/audio/register.h"

#include "engine/content/notation.h"
#include "slots/audio/tasks.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots {
namespace {

// With one sound, {"spin": clipA} becomes {"innerList": [{"enumValue": "spin", "audioClip":
// clipA}]}. An empty map gives an empty list.
Core::Value ExpandClipMap(const Core::Value& authored, Engine::IPackContext& context) {
  if (!authored.IsMap()) context.Fail(authored, "expected a map from sound id to sound");
  Core::Value pairs = Core::Value::Array();
  for (const auto& [id, clip] : authored.Members()) {
    pairs.Add(Core::Value::Map({{"enumValue", id}, {"audioClip", clip}}));
  }
  return Core::Value::Map({{"innerList", pairs}});
}

// A bare sound is short for an entry with just a clip: {"win": clipA} under "audios" becomes
// [{"AudioClip": clipA, "Id": "win"}].
Core::Value ExpandAudioConfiguration(const Core::Value& authored, Engine::IPackContext&) {
  // Anything but a map, such as a list already written in full, is returned unchanged.
  if (!authored["audios"].IsMap()) return authored;
  Core::Value audios = Core::Value::Array();
  for (const auto& [id, sound] : authored["audios"].Members()) {
    Core::Value entry =
        sound.IsMap() ? Core::Value::Map(sound.Members()) : Core::Value::Map({{"AudioClip", sound}});
    // Set after the members are copied, so that the map's key decides the id.
    entry.Set("Id", id);
    audios.Add(entry);
  }
  return Core::Value::Map({{"audios", audios}});
}

void RegisterAudioTasks(Core::TypeRegistry& registry) {
  using namespace Audio::Tasks;
  // Parameters are listed in the order of the constructor's leading arguments, so a change to one
  // must be made in the other.
  RFKTask<FadeBackgroundMusicTask>(registry, "FadeBackgroundMusic",
                                   {RFKParameter<float>("Seconds"), RFKParameter<float>("Target Volume"),
                                    RFKParameter<Engine::Curve>("Fade curve")});
  // This task and the next set and clear the mute on the music source; they do not stop playback.
  RFKTask<PauseBackgroundMusicTask>(registry, "PauseBackgroundMusicTasks");
  RFKTask<ResumeBackgroundMusicTask>(registry, "ResumeBackgroundMusic");
  // The best paying line is chosen when MaxWin is set; otherwise the first line counts.
  RFKTask<PlayAllWinLineSfxTask>(
      registry, "PlayAllWinLineSfxTask",
      {RFKParameter<std::string>("PrioritySymbolId"), RFKParameter<bool>("Skipable"),
       RFKParameter<bool>("ScatterBucks"), RFKParameter<bool>("MaxWin")})
      .Description =
      "Will play the sound configured for the symbol of the highest paying winline. If PrioritySymbolId is "
      "set, will play the sound of that symbol instead if present in the reels.";
  RFKTask<PlayAudioClipLoopTask>(registry, "PlayAudioClipLoop", {RFKParameter<std::string>("Audio ID")})
      .Description = "Start playing audio clip, the audio clip must be configured";
  RFKTask<StopAudioClipLoopTask>(registry, "StopAudioClipLoop", {RFKParameter<std::string>("Audio ID")})
      .Description = "Stop playing audio clip";
  RFKTask<PlayAnimationDrivenAudioTask>(registry, "PlayAnimationDrivenAudio",
                                        {RFKParameter<std::string>("audioId")});
  RFKTask<PlayAudioClipTask>(registry, "PlayAudioClip");
  RFKCondition<HasScatterWinLineCondition>(registry, "HasScatterWinLine");
}

}  // namespace

void RegisterAudio(Core::TypeRegistry& registry) {
  using namespace Audio;
  // The app's own audio installer has the same name.
  registry.AddAs<AudioInstaller>("SlotsAudioInstaller")
      .Add<AudioSourceInit, AnimationDrivenAudioConfiguration, AnimationDrivenAudioPlayer>();
  Engine::AddNotation<AudioClipMap>(registry, &ExpandClipMap);
  Engine::AddNotation<AnimationDrivenAudioConfiguration>(registry, &ExpandAudioConfiguration);
  RegisterAudioTasks(registry);
}

}  // namespace Qor::Slots

/*
 * Sets up what Ember777 adds to the engine: its installers, its sequence tasks, and the fanfare
 * and helper types. The module installer binds the fanfare and the line end caps, while the scene
 * installer binds the win message found in the scene. Both tasks complete inside Execute, so
 * neither holds up its sequence.
 */
#include "games/ember777_rfk/register.h"

#include "engine/scene/context.h"
#include "engine/scene/scene.h"
#include "games/ember777_rfk/fanfare.h"
#include "games/ember777_rfk/helpers.h"
#include "slots/audio/animation_driven_audio.h"
#include "slots/audio/audio_sources.h"
#include "slots/installers/module_installer.h"
#include "slots/sequences/registry.h"
#include "slots/sequences/task.h"
#include "slots/win_lines/paylines.h"

namespace Qor::Slots::RFK_Ember777 {
namespace {

// The title's own module, "Ember777 Features": the one fanfare of the game, and the caps of its drawn lines.
class Ember777Installer final : public Installers::RFKConfigurationInstaller {
 public:
  static void Describe(Core::TypeTable<Ember777Installer>& type) { type.Base<RFKConfigurationInstaller>(); }

  void InstallBindings(Core::Container& container) override {
    // The interface and the class lead to the same object, so whoever asks for either sees the
    // same record of shown lines.
    container.Bind<Ember777FanFare>().As<IEmber777FanFare, Ember777FanFare>();
    container.Bind<Games::Shared::VectorPaylines::LineEndCaps>();
  }
};

// Binds the scene's win message. The fanfare is the module installer's: a second binding here would make a
// second fanfare whose shown lines disagree with the first's.
class ShowFanfareMono final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<ShowFanfareMono>& type) {
    type.Base<Engine::InstallerComponent>().Field("winMessage", &ShowFanfareMono::winMessage);
  }

  void InstallBindings(Core::Container& container) override {
    // A message that is not set on the component is looked for below this node, inactive nodes
    // included, because it may be hidden while bindings are installed. If there is none, no
    // presenter is bound here.
    if (!winMessage) winMessage = GetNode().GetInChildren<WinMessageEmber777>(Engine::Inactive::Include);
    if (winMessage) {
      container.BindInstance(*winMessage).As<WinPresentation::Features::WinLines::IWinMessagePresenter>();
    }
  }

  Core::Ref<WinMessageEmber777> winMessage;
};

class PlayReelStopAudioTask final : public Sequences::AbstractTask {
 public:
  PlayReelStopAudioTask(const std::string& audioIdStop,
                        Audio::AnimationDrivenAudioConfiguration& configuration,
                        Audio::IAudioSources& sources)
      : sources(sources) {
    // The entry is copied, so the configuration is not read again after construction. The loop
    // does not stop at a match: of two entries with the same Id, the later one is played.
    for (const Audio::AnimationDrivenAudioVO& audio : configuration.audios) {
      if (audio.Id == audioIdStop) entry = audio;
    }
  }

  void Execute() override {
    // An id without an entry plays nothing, but the task must still complete. It does not wait for
    // the clip to end.
    if (entry) sources.SoundEffects().PlayOneShot(entry->AudioClip, entry->Volume);
    Complete();
  }

 private:
  Audio::IAudioSources& sources;
  std::optional<Audio::AnimationDrivenAudioVO> entry;
};

class ShowAllPaylinesTask final : public Sequences::AbstractTask {
 public:
  explicit ShowAllPaylinesTask(IPaylinesHighlightPresenter& paylines) : paylines(paylines) {}

  void Execute() override {
    paylines.ShowAllPaylines();
    Complete();
  }

 private:
  IPaylinesHighlightPresenter& paylines;
};

}  // namespace

void Register(Core::TypeRegistry& registry) {
  registry.AddAs<Ember777Installer>("Ember777Installer");
  registry.AddAs<ShowFanfareMono>("ShowFanfareMono");
  RegisterFanfare(registry);
  RegisterHelpers(registry);
  // The parameter has the name and type of the constructor's first argument; ShowAllPaylinesTask
  // needs none.
  RFKTask<PlayReelStopAudioTask>(registry, "PlayReelStopAudio", {RFKParameter<std::string>("audioIdStop")});
  RFKTask<ShowAllPaylinesTask>(registry, "ShowAllPaylinesTask");
}

}  // namespace Qor::Slots::RFK_Ember777

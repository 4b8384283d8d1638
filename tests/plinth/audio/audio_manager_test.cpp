/*
 * Boots an audio manager on a small mixer of three groups and checks its volumes, group lookup,
 * source routing and independent sources. Boot instantiates the scene with the fixture's container
 * passed in, runs the init task and returns the container of the scene's own context, from which a
 * test resolves its services. Volumes outlive a boot through Engine::Preferences, which belong to
 * the fixture's container.
 */
#include "engine/register.h"
#include "plinth/analytics/signals.h"
#include "plinth/audio/audio_manager_installer.h"
#include "plinth/audio/register.h"
#include "support/engine/content.h"
#include "support/engine/scene_test.h"

namespace Plinth::AudioManager {
namespace {

// Music is the one group with an authored level, and its -6 decibels serve as the ceiling in the
// first test. Each parameter is the group's name followed by Volume.
constexpr std::string_view kAudioScene = R"(
Mixer:
  type: AudioMixer
  groups:
    - {name: Master, parameter: MasterVolume}
    - {name: Music, parent: Master, parameter: MusicVolume, decibels: -6}
    - {name: FX, parent: Master, parameter: FXVolume}
Audio:
  Context:
  AudioManagerInstaller: {gameAudioMixer: Mixer, useAudioMixerGroupsInitial: true}
)";

void RegisterWithAudio(Core::TypeRegistry& registry) {
  Engine::Register(registry);
  RegisterAudio(registry);
}

class AudioManagerTest : public Testing::SceneTest {
 protected:
  AudioManagerTest() : SceneTest({.registerTypes = RegisterWithAudio}) {}

  // Each call is a new run of the app, with a mixer of its own and the same stored preferences.
  Core::Container& Boot() {
    const auto audio = Testing::PackYaml(kAudioScene, app.Types())->Load<Engine::Template>("Audio");
    Core::Container& services =
        audio->Instantiate(nullptr, &container).Require<Engine::Context>().GetContainer();
    services.DeclareSignal<Analytics::TaskStartedSignal, Analytics::TaskCompletedSignal>();
    services.Create<InitAudioManagerServiceTask>()->Execute();
    return services;
  }
};

TEST_F(AudioManagerTest, VolumesStayWithinTheAuthoredLevelAndSurviveARestart) {
  auto& service = Boot().Resolve<AudioManagerService>();
  // The 3 is saved as given under MusicVolume, yet the group itself stops at its authored -6
  // decibels: the limit holds for the mixer and not for the stored value.
  service.SetVolumeGroupNormalized(3, "Music");
  EXPECT_EQ(service.GetVolumeGroup("Music"), -6);
  EXPECT_EQ(container.Resolve<Engine::Preferences>().GetFloat("MusicVolume"), 3);
  service.SetVolumeGroupNormalized(0.1f, "FX");
  EXPECT_FALSE(service.SwitchSound());

  auto& restarted = Boot().Resolve<IAudioManagerService>();
  EXPECT_FLOAT_EQ(restarted.GetVolumeGroupNormalized("FX"), 0.1f);
  EXPECT_TRUE(restarted.IsMuted());
  // Initializing again must leave the muted state alone. If it cleared it, the SwitchSound below
  // would mute and return false.
  restarted.Initialize();
  EXPECT_TRUE(restarted.SwitchSound());
  EXPECT_EQ(restarted.GetVolumeNormalized(), 1);
}

TEST_F(AudioManagerTest, AnUnknownGroupIsAnErrorInTheLog) {
  auto& service = Boot().Resolve<AudioManagerService>();
  EXPECT_FALSE(service.GetAudioMixerGroup("Voice"));
  EXPECT_TRUE(TakeError("No such audio mixer group named Voice in audio mixer Mixer"));
  // The -3 goes nowhere and the level reads as 0. The volume calls look for the parameter
  // VoiceVolume, so their errors carry that name instead of Voice.
  service.SetVolumeGroup(-3, "Voice");
  EXPECT_EQ(service.GetVolumeGroup("Voice"), 0);
  EXPECT_TRUE(TakeError("No such exposed float named VoiceVolume in audio mixer Mixer"));
  EXPECT_TRUE(TakeError("No such audio mixer group named VoiceVolume"));
}

TEST_F(AudioManagerTest, SourcesThatAreNotOnThisMixerGoToTheEffectsGroup) {
  auto& service = Boot().Resolve<AudioManagerService>();
  Engine::Node& instance = scene.CreateNode("Popup");
  auto& own = instance.Add<Engine::SoundSource>();
  own.output = service.GetAudioMixerGroup("Music");
  auto& foreign = instance.Add<Engine::SoundSource>();
  // A second boot has another mixer, so this Music group is a different object from the one above.
  // Routing has to tell them apart by mixer, as their names are equal.
  foreign.output = Boot().Resolve<IAudioManagerService>().GetAudioMixerGroup("Music");
  auto& hidden = instance.CreateChild("Hidden").Add<Engine::SoundSource>();
  // An inactive child with no output set checks that routing also reaches hidden nodes.
  hidden.GetNode().SetActive(false);

  service.RouteAudioSources(instance);
  EXPECT_EQ(own.output, service.GetAudioMixerGroup("Music"));
  EXPECT_EQ(foreign.output, service.GetAudioMixerGroup("FX"));
  EXPECT_EQ(hidden.output, service.GetAudioMixerGroup("FX"));
}

TEST_F(AudioManagerTest, IndependentSourcesStartOnTheMasterGroupAndAreDestroyedOnRemoval) {
  auto& sources = Boot().Resolve<IAudioSources>();
  const Core::Ref<Engine::SoundSource> source = sources.GetIndependentAudioSource();
  EXPECT_EQ(source->output->Name(), "Master");
  sources.RemoveAudioSource(source);
  // The reference is tested after a step, since the removal need not take effect within the call.
  // Holding a Ref must not keep the source alive.
  Step();
  EXPECT_FALSE(source);
}

}  // namespace
}  // namespace Plinth::AudioManager

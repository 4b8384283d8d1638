// The sound layers that animations and flows play by id, beside the music of the machine.
#include <gmock/gmock.h>

#include "slots/audio/animation_driven_audio.h"
#include "slots/audio/tasks.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots::Audio {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

class AudioLayersTest : public Testing::MachineTest {
 protected:
  // The flow is pasted in as the value of the last key, so it has to be YAML in braces on one
  // line. The default keeps the base flow unchanged.
  void OpenWithSounds(std::string_view flow = "{type: GameFlow, extends: slots/BaseFlow}") {
    OpenYaml(std::string(R"(
Game:
  extends: test_video/test_video_game
  MasterInstaller:
    General:
      AudioConfiguration:
        audios: {Theme: {AudioClip: fanfare, Volume: 0.5}, Bass: {AudioClip: coins, Volume: 0.8}, Hum: coins, Buzz: fanfare}
  AnimationDrivenAudioPlayer:
  flow: )") + std::string(flow) +
             "\n");
  }

  AnimationDrivenAudioPlayer& Player() const { return Machine().Require<AnimationDrivenAudioPlayer>(); }
  IAudioSources& Sources() const { return Get<IAudioSources>(); }

  // The clips that loop, each on its own source.
  std::vector<std::string> Looping() const {
    // Walks all sound sources below the machine, so shared and independent loops are both found. A
    // source that is playing once, or that has no clip, is left out.
    std::vector<std::string> clips;
    for (const auto* source : Machine().GetAllInChildren<Engine::SoundSource>()) {
      if (source->IsPlaying() && source->loop && source->Clip()) clips.push_back(source->Clip()->AssetName());
    }
    return clips;
  }

  bool Noted(std::string_view part) const {
    return std::ranges::any_of(notes,
                               [&](const std::string& note) { return note.find(part) != std::string::npos; });
  }
};

TEST_F(AudioLayersTest, EachMusicLayerPlaysAtItsTracksVolumeTimesThePlayersMultiplier) {
  OpenWithSounds();
  IAudioSource& secondary = Sources().AnimationDrivenSoundSecondaryMusic();
  Player().PlaySecondaryMusic("Bass");
  // Starting the layer sets the source's volume at once and copies the same 0.8 to the player's
  // multiplier. The product of the two is applied from the next frame on, hence 0.64 after the
  // step.
  EXPECT_FLOAT_EQ(secondary.Volume(), 0.8f);
  EXPECT_FLOAT_EQ(Player().SecondaryMusicVolume, 0.8f);
  Step();
  EXPECT_EQ(secondary.Clip()->AssetName(), "coins");
  EXPECT_TRUE(secondary.IsPlaying());
  EXPECT_TRUE(secondary.Loop());
  EXPECT_FLOAT_EQ(secondary.Volume(), 0.8f * 0.8f) << "the multiplier starts at the track's volume";

  // As an animation track moves it.
  Player().SecondaryMusicVolume = 0.5f;
  Step();
  // The track's own 0.8 times the new multiplier of 0.5.
  EXPECT_FLOAT_EQ(secondary.Volume(), 0.4f);
  EXPECT_FALSE(Sources().AnimationDrivenSoundMusic().IsPlaying()) << "the first layer is another source";

  Player().StopSecondaryMusic();
  Step();
  EXPECT_FALSE(secondary.IsPlaying());
  EXPECT_FALSE(secondary.Loop());

  IAudioSource& music = Sources().AnimationDrivenSoundMusic();
  music.SetVolume(1);
  // An id without a clip must leave the source as it was, which the volume of 1 set just before
  // makes visible.
  Player().PlayMusicOneShot("Unknown");
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_FLOAT_EQ(music.Volume(), 1);
  Player().PlayMusicOneShot("Theme");
  Step();
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_FALSE(music.Loop()) << "played once";
  EXPECT_FLOAT_EQ(music.Volume(), 0.5f);
  EXPECT_FLOAT_EQ(music.ConfiguredVolume, 0.5f);
}

TEST_F(AudioLayersTest, OneSharedLoopAtATimeAndIndependentLoopsEachOnASourceOfItsOwn) {
  OpenWithSounds();
  IAudioSource& effects = Sources().AnimationDrivenSoundEffects();
  Player().PlayAudioClipLoop("Hum");
  Player().PlayAudioClipLoop("Buzz");
  Step();
  EXPECT_EQ(effects.Clip()->AssetName(), "fanfare") << "the second loop replaces the first";
  EXPECT_THAT(Looping(), ElementsAre("fanfare"));
  // Moves the volume off its default first, so the check for 1 after the stop shows that stopping
  // restores it and also drops the clip.
  effects.SetVolume(0.3f);
  Player().StopAudioClip();
  Step();
  EXPECT_FALSE(effects.IsPlaying());
  EXPECT_FALSE(effects.Clip());
  EXPECT_FLOAT_EQ(effects.Volume(), 1);

  // The baseline for the two counts below: two loops add two sources, and the refused second Hum
  // adds none.
  const std::size_t sources = Machine().GetAllInChildren<Engine::SoundSource>().size();
  Player().PlayIndependentAudioClipLoop("Hum");
  Player().PlayIndependentAudioClipLoop("Buzz");
  Player().PlayIndependentAudioClipLoop("Hum");
  Step();
  EXPECT_TRUE(Noted("The audio clip with id Hum is already playing."));
  EXPECT_THAT(Looping(), UnorderedElementsAre("coins", "fanfare"));
  EXPECT_EQ(Machine().GetAllInChildren<Engine::SoundSource>().size(), sources + 2);

  Player().StopIndependentAudioClipLoop("Hum");
  Step();
  EXPECT_THAT(Looping(), ElementsAre("fanfare"));
  Player().StopAllIndependentAudioClipLoops();
  Step();
  EXPECT_THAT(Looping(), IsEmpty());
  EXPECT_EQ(Machine().GetAllInChildren<Engine::SoundSource>().size(), sources)
      << "the sources are handed back";
  // Everything has been stopped already, so this leaves a note and has nothing else to do.
  Player().StopIndependentAudioClipLoop("Buzz");
  EXPECT_TRUE(Noted("The audio clip with id Buzz is not playing therefore cannot stop it."));
}

TEST_F(AudioLayersTest, AFlowMutesTheMusicWhileItPlaysOnAndPlaysAVoiceChosenWhenItRuns) {
  OpenWithSounds(
      R"({type: GameFlow, extends: slots/BaseFlow, sequences: {beforeSpin: [PauseBackgroundMusicTasks], afterStop: [ResumeBackgroundMusic]}})");
  IAudioSource& music = Sources().Music();
  // An unregistered id still gives a clip, an empty placeholder, which is enough here because the
  // checks read the mute and playing flags and not the sound.
  music.PlayLoop(Get<IAudioClipModel>().GetAudioClip("Unknown"));
  std::vector<bool> mutedWhileSpinning;
  BeforeFrame.Add(&owner, [&] {
    // Both flags are needed: music that was paused or stopped instead of muted would fail here.
    if (State() == "SPINNING") mutedWhileSpinning.push_back(music.Mute() && music.IsPlaying());
  });
  backend.ForceOutcome("loss");
  ASSERT_TRUE(Play());
  // A check on each element passes for an empty list, so this one first makes sure that some
  // spinning frames were seen.
  ASSERT_FALSE(mutedWhileSpinning.empty());
  EXPECT_THAT(mutedWhileSpinning, testing::Each(true));
  EXPECT_FALSE(music.Mute());
  EXPECT_TRUE(music.IsPlaying());

  RandomAudioClipProvider voices;
  // With no voices to choose from, the provider gives the empty placeholder clip and not null.
  EXPECT_EQ(voices.GetRandomVoice()->AssetName(), "Empty");
  voices.voices = {Engine::SoundClip::Silent("hello", 4410), Engine::SoundClip::Silent("goodbye", 4410)};
  std::vector<std::string> drawn;
  // The task holds the provider and not a clip, and asks it on each Execute. One task run twenty
  // times therefore makes twenty choices.
  const auto play = Game().Create<Tasks::PlayAudioClipTask>(Tasks::AudioClipProvider(&owner, [&] {
    drawn.push_back(voices.GetRandomVoice()->AssetName());
    return voices.voices.front();
  }));
  IAudioSource& effects = Sources().SoundEffects();
  for (int round = 0; round < 20; ++round) play->Execute();
  EXPECT_TRUE(effects.IsPlaying());
  EXPECT_EQ(drawn.size(), 20u) << "a voice is chosen each time the task runs";
  // Were both voices equally likely, twenty draws in a row of the first would have a chance of
  // about one in a million.
  EXPECT_THAT(drawn, testing::Each(std::string("hello"))) << "the last voice is never drawn";
}

}  // namespace
}  // namespace Qor::Slots::Audio

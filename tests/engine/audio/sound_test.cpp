/*
 * Checks sound at two levels. The fixture's tests play clips on a SoundSource and follow them by
 * stepped frames, reading positions and the list of audible sounds instead of listening to a
 * device. The renderer test feeds such a sound straight to SoundRenderer and compares the mixed
 * samples. A sound's id ties one submission to the next.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>

#include "engine/audio/sound_source.h"
#include "support/engine/content.h"
#include "support/engine/scene_test.h"

namespace Engine {
namespace {

class SoundTest : public Testing::SceneTest {
 protected:
  SoundSource& source = scene.CreateNode("Speaker").Add<SoundSource>();
  // One second long, so sample counts and times convert easily: 33075 samples are 0.75 s.
  Core::Own<SoundClip> second = SoundClip::Silent("second", 44100);
};

TEST_F(SoundTest, PlaysPausesAndEndsOnTheFrameClockWhateverTheTimeScale) {
  runtime.timeScale = 0;
  source.SetClip(second);
  source.PlayDelayed(0.5f);
  EXPECT_TRUE(source.IsPlaying());
  // At 60 frames a second the delay takes 30 frames, which leaves 15 frames of sound, or 0.25 s.
  // The source counts as playing during the delay.
  Step(45);
  source.Pause();
  Step(100);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 0.25, 0.001);

  source.UnPause();
  // 15 + 44 = 59 frames, one short of the clip's end. The next two pass it.
  Step(44);
  EXPECT_TRUE(source.IsPlaying());
  Step(2);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(SoundTest, ALoopStartsWhereItWasSetAndOtherwiseFromTheBeginning) {
  source.SetClip(second);
  source.loop = true;
  source.SetTimeSamples(33075);
  source.Play();
  // 0.75 + 0.5 s wraps round to 0.25.
  Step(30);
  EXPECT_NEAR(source.Time(), 0.25, 0.001);
  source.Play();
  EXPECT_EQ(source.Time(), 0);

  // Six frames are 0.1 s, so the position goes back 0.2 s from 0 and wraps to 0.8.
  source.pitch = -2;
  Step(6);
  EXPECT_NEAR(source.Time(), 0.8, 0.001);
  source.GetNode().SetActive(false);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(SoundTest, OneShotsOverlapAndGoThroughTheMixer) {
  const auto bundle = Testing::PackYaml(R"(
sounds: {beep: {bells: c6/4}}
Mixer:
  type: AudioMixer
  groups: [{name: Master, parameter: MasterVolume}, {name: FX, parent: Master, decibels: -20}]
)",
                                        app.Types());
  const auto mixer = bundle->Load<AudioMixer>("Mixer");
  const auto beep = bundle->Load<SoundClip>("beep");
  source.output = mixer->FindGroups("FX").front();
  // FX at -20 decibels is a factor of 0.1, so this shot is heard at 0.5 * 0.1 = 0.05.
  source.PlayOneShot(beep, 0.5f);
  source.PlayOneShot(beep);
  source.PlayOneShot(nullptr);

  const std::vector<AudibleSound> heard = SoundSystem::Current().Audible();
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_FLOAT_EQ(heard[0].gain, 0.05f);
  EXPECT_EQ(heard[0].waveform->samples.size(), static_cast<std::size_t>(beep->samples));
  // Played from the file's own bytes, not from a second copy of them.
  const std::string_view file = beep->file->Bytes();
  const auto* samples = reinterpret_cast<const char*>(heard[0].waveform->samples.data());
  EXPECT_TRUE(samples > file.data() && samples < file.data() + file.size());

  // Silencing the parent group takes the shots off the audible list, yet their time runs on and
  // they end as usual.
  EXPECT_TRUE(mixer->SetParameter("MasterVolume", kSilentDecibels));
  EXPECT_THAT(SoundSystem::Current().Audible(), testing::IsEmpty());
  EXPECT_TRUE(source.IsPlaying());
  StepSeconds(beep->Length() + 0.05);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(SoundTest, FallsBackToSilenceWithoutADevice) {
  // SDL picks its driver by this variable. "dummy" is its driver that needs no hardware.
  setenv("SDL_AUDIODRIVER", "absent", 1);
  EXPECT_FALSE(SoundSystem::Current().OpenDevice());
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_TRUE(SoundSystem::Current().OpenDevice());
  unsetenv("SDL_AUDIODRIVER");
}

TEST(SoundRendererTest, ResamplesKeepsItsPlaceAndFadesOut) {
  // At half the output rate, one sample spans two stereo frames and the frame between is
  // interpolated. 16384 is 0.5 of full scale, and the gain makes it 0.25.
  const auto wave =
      std::make_shared<Waveform>(Waveform::Copied({0, 16384}, 1, SoundRenderer::kFrequency / 2));
  const AudibleSound sound{.id = 1, .waveform = wave, .gain = 0.5f, .loop = true};
  SoundRenderer renderer;
  std::vector<float> output(6);
  renderer.Submit({&sound, 1});
  renderer.Render(output);
  EXPECT_THAT(output, testing::ElementsAre(0, 0, 0.125f, 0.125f, 0.25f, 0.25f));
  // The same id goes on from its place: halfway back to the loop's start, then 0, then up again.
  renderer.Submit({&sound, 1});
  renderer.Render(output);
  EXPECT_THAT(output, testing::ElementsAre(0.125f, 0.125f, 0, 0, 0.125f, 0.125f));

  // A sound left out of the submission fades from its last level instead of stopping dead, which
  // would click.
  renderer.Submit({});
  output.resize(2000);
  renderer.Render(output);
  EXPECT_NEAR(output.front(), 0.25, 0.01);
  EXPECT_EQ(*std::max_element(output.begin() + 1000, output.end()), 0);
}

}  // namespace
}  // namespace Engine

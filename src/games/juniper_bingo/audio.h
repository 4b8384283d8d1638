// Everything the bingo scene plays: the three music loops, named effects, and the caller's voice.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/routine.h"
#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "games/juniper_bingo/events.h"
#include "games/shared/event_manager.h"
#include "host/presentation_services.h"

namespace Games::JuniperBingo {

class IBingoStateModel;

using ClipTable = std::map<std::string, Core::Ref<Engine::SoundClip>>;

// Plays a clip once on a temporary node, and removes the node when the clip is over.
void PlayOneShot(Engine::Node& where, const Core::Own<Engine::SoundClip>& clip,
                 const Core::Ref<Engine::MixerGroup>& group, float volume, bool atOrigin = false);

class BingoMusic final : public Engine::Component, public IBingoEventListener {
 public:
  static void Describe(Core::TypeTable<BingoMusic>& type);

  void Init(Qor::Services::AudioManager::IAudioManagerService& audio);
  void CheckMusic();
  void StopAll();
  bool HandleEvent(const IBingoEvent& evt) override;
  bool CleanupListeners() override { return true; }

  Core::Ref<Engine::Node> setupMusic;
  Core::Ref<Engine::Node> playMusic;
  Core::Ref<Engine::Node> resultsMusic;

 private:
  void OnCreate() override;
  void OnStart() override;
  void PlayMusic(const Core::Ref<Engine::Node>& music);

  // Describes nothing by itself but is of the same reference type as the three public nodes, so it
  // can stand for one of them, and for none at all until it is first assigned.
  Core::Ref<Engine::Node> curMusic;
  bool paused = false;
};

class BingoUISoundController final : public Engine::Component, public IBingoEventListener {
 public:
  static void Describe(Core::TypeTable<BingoUISoundController>& type);

  void Init(IBingoStateModel& stateModel, Qor::Services::AudioManager::IAudioManagerService& audio);
  void PlaySoundTypeWithDelay(const std::string& name, float delay);
  void FadeMusic(float targetVolume);
  void UnpauseMusic();
  void CheckAmbientPlaying();
  void SetWidgetAudioSourceChannel();
  bool HandleEvent(const IBingoEvent& evt) override;
  bool CleanupListeners() override;

  Core::Ref<Engine::SoundSource> musicAudioSource;
  std::vector<std::string> clipNames;
  std::vector<Core::Own<Engine::SoundClip>> clipList;
  bool pausesMusic = false;

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  // The name is taken by value on purpose. A coroutine copies its parameters into its own frame,
  // whereas a reference would still point at the caller's string after the delay, when that string
  // may be gone. PlaySoundTypeWithDelay can take a reference because it is an ordinary function.
  Core::Routine PlayLater(std::string name, float delay);
  Core::Routine Fade(float targetVolume);

  // Maps a name to a position, not to a clip, so whatever list is read with that position must
  // keep its order while the map is in use. Looking up an unknown name with operator[] would add
  // it with position 0, so find or contains is the right way to test a name.
  std::map<std::string, std::size_t> table;
  Core::Ref<IBingoStateModel> stateModel;
  Core::Ref<Engine::MixerGroup> effects;
  Core::Ref<Engine::MixerGroup> music;
  Core::Handle fading;
};

class BingoVocalCaller final : public Engine::Component, public IBingoEventListener {
 public:
  static void Describe(Core::TypeTable<BingoVocalCaller>& type);

  void Init(Qor::Services::AudioManager::IAudioManagerService& audio);
  void CallBall(const BingoBall& ball);
  void CallBingo(std::int32_t bingoStyle);
  void CallBonusBingo();
  void PlaySoundTypeWithDelay(const std::string& name, float delay);
  bool HandleEvent(const IBingoEvent& evt) override;
  bool CleanupListeners() override;

  float timeBetweenClips = 0.2f;
  float clipVolume = 5;
  std::vector<Core::Own<Engine::SoundClip>> audio_numbers;
  std::vector<Core::Own<Engine::SoundClip>> audio_letters;
  std::vector<Core::Own<Engine::SoundClip>> bingo_clips;
  Core::Own<Engine::SoundClip> bonus_bingo_clip;
  std::vector<std::string> general_clip_names;
  std::vector<Core::Own<Engine::SoundClip>> general_clips;

 private:
  void OnCreate() override;
  // Runs the same removal that can be called from outside, so the removal has to tolerate being
  // run more than once.
  void OnDestroy() override { CleanupListeners(); }
  // Takes no parameters, so what it is to say must already be stored in the component before it
  // starts. Fields that it reads again after a suspension show any change made meanwhile.
  Core::Routine SayCall();
  // By value for the same reason as in the sound controller above: the string has to outlive the
  // wait.
  Core::Routine PlayLater(std::string name, float delay);

  std::map<std::string, std::size_t> voiceLines;
  Core::Own<Engine::SoundClip> letterClip;
  Core::Own<Engine::SoundClip> numberClip;
  Core::Ref<Engine::MixerGroup> effects;
  Core::Handle calling;
};

using Shared::EventManager;

// A development switch that mutes everything: in a development build it outlives its scene and holds the
// listener's volume at 0 while `SoundOff` is set and at 1 otherwise. A release build leaves it idle.
class SoundDebug final : public Engine::Component {
 public:
  // The string is the registered name of the field and is independent of the member's name in C++.
  // Renaming the member alone leaves the registered name as it was.
  static void Describe(Core::TypeTable<SoundDebug>& type) {
    type.Base<Engine::Component>().Field("SoundOff", &SoundDebug::SoundOff);
  }
  bool SoundOff = false;

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
};

// Plays named effects and looping sounds on requests of the named-event bus.
class SoundController final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<SoundController>& type);

  void Init(Qor::Services::AudioManager::IAudioManagerService& audio);
  void PlaySoundType(const std::string& name);

  std::vector<std::string> clipNames;
  std::vector<Core::Own<Engine::SoundClip>> clipList;

 private:
  void OnCreate() override;
  void OnPlaySound(const Shared::EventParams& param);
  void OnPlayLooping(const Shared::EventParams& param);
  void OnStopLooping(const Shared::EventParams& param);
  // The reference to the loop is copied into the coroutine's frame, so the fade keeps its own even
  // if the caller assigns another node to the variable it passed.
  Core::Routine FadeOut(Core::Ref<Engine::Node> loop, float seconds);

  // As in BingoUISoundController, a lookup with operator[] would quietly create an entry at
  // position 0 for a name that is not there.
  std::map<std::string, std::size_t> table;
  Core::Ref<Engine::MixerGroup> effects;
};

}  // namespace Games::JuniperBingo

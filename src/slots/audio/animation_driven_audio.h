// Sounds that animations, views and tasks play by an authored id.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "slots/audio/audio_sources.h"

namespace Qor::Slots::Audio {

struct AnimationDrivenAudioVO {
  static void Describe(Core::TypeTable<AnimationDrivenAudioVO>& type);
  // Under the clip's own name.
  static AnimationDrivenAudioVO FromClip(const Audio::AudioClip& clip) { return {clip->AssetName(), clip}; }

  std::string Id;
  Audio::AudioClip AudioClip;
  float Volume = 1;
};

// Its sounds are authored by id: `audios: {Intro: fanfare, Theme: {AudioClip: theme, Volume: 0.5}}`.
class AnimationDrivenAudioConfiguration final : public Engine::Asset {
 public:
  static void Describe(Core::TypeTable<AnimationDrivenAudioConfiguration>& type);

  std::vector<AnimationDrivenAudioVO> audios;
};

class IAnimationDrivenAudioPlayerController {
 public:
  virtual ~IAnimationDrivenAudioPlayerController() = default;

  // Does nothing for an unknown id.
  virtual void PlayOneShotClip(const std::string& id) = 0;

  // Gives the track's volume.
  virtual float PlayMusic(const std::string& id) = 0;
  virtual void PlayMusicOneShot(const std::string& id) = 0;
  virtual void PlayMusicWithoutChangingVolume(const std::string& id) = 0;
  // As a multiple of the track's volume.
  virtual void ChangeMusicVolume(float newVolume) = 0;
  virtual void StopMusic() = 0;

  virtual float PlaySecondaryMusic(const std::string& id) = 0;
  virtual void ChangeSecondaryMusicVolume(float newVolume) = 0;
  virtual void StopSecondaryMusic() = 0;

  // One such loop plays at a time.
  virtual void StopAudioClip() = 0;
  virtual void PlayAudioClipLoop(const std::string& id) = 0;

  // These loops have a source each.
  virtual void PlayIndependentAudioClipLoop(const std::string& id) = 0;
  virtual void StopIndependentAudioClipLoop(const std::string& id) = 0;
  virtual void StopAllIndependentAudioClipLoops() = 0;
};

class IAddFeatureAudio {
 public:
  virtual ~IAddFeatureAudio() = default;
  // An id that is taken keeps its sound.
  virtual void AddAnimationDrivenFeatureAudio(const AnimationDrivenAudioVO& audio) = 0;
};

class AnimationDrivenAudioPlayerController final : public Core::Object,
                                                   public IAnimationDrivenAudioPlayerController,
                                                   public IAddFeatureAudio {
 public:
  AnimationDrivenAudioPlayerController(AnimationDrivenAudioConfiguration* configuration,
                                       IAudioSources& audioSources);

  void AddAnimationDrivenFeatureAudio(const AnimationDrivenAudioVO& audio) override;

  void PlayOneShotClip(const std::string& id) override;
  float PlayMusic(const std::string& id) override;
  void PlayMusicOneShot(const std::string& id) override;
  void PlayMusicWithoutChangingVolume(const std::string& id) override;
  void ChangeMusicVolume(float newVolume) override;
  void StopMusic() override;
  float PlaySecondaryMusic(const std::string& id) override;
  void ChangeSecondaryMusicVolume(float newVolume) override;
  void StopSecondaryMusic() override;
  void StopAudioClip() override;
  void PlayAudioClipLoop(const std::string& id) override;
  void PlayIndependentAudioClipLoop(const std::string& id) override;
  void StopIndependentAudioClipLoop(const std::string& id) override;
  void StopAllIndependentAudioClipLoops() override;

 private:
  // An unknown id is an error in the log, and gives no clip at volume 0.
  AnimationDrivenAudioVO Lookup(const std::string& id) const;
  void StartTrack(IAudioSource& layer, const std::string& id) const;
  void StartLoop(IAudioSource& source, const std::string& id) const;
  void Release(IAudioSource& source);

  IAudioSources& audioSources;
  std::map<std::string, AnimationDrivenAudioVO> audioVos;
  std::map<std::string, Core::Ref<IAudioSource>> independentSources;
};

// What an animation calls to make a sound. Its tracks may also move the two volumes, to fade the music.
class AnimationDrivenAudioPlayer final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<AnimationDrivenAudioPlayer>& type);
  void Init(IAnimationDrivenAudioPlayerController& audioPlayerController);

  void PlayAudioClip(const std::string& id) { controller->PlayOneShotClip(id); }
  void PlayAudioClipLoop(const std::string& id) { controller->PlayAudioClipLoop(id); }
  void PlayMusic(const std::string& id) { MusicVolume = controller->PlayMusic(id); }
  void PlayMusicOneShot(const std::string& id) { controller->PlayMusicOneShot(id); }
  void PlayMusicWithoutChangingVolume(const std::string& id) {
    controller->PlayMusicWithoutChangingVolume(id);
  }
  void PlaySecondaryMusic(const std::string& id) {
    SecondaryMusicVolume = controller->PlaySecondaryMusic(id);
  }
  void StopAudioClip() { controller->StopAudioClip(); }
  void StopMusic() { controller->StopMusic(); }
  void StopSecondaryMusic() { controller->StopSecondaryMusic(); }
  void ChangeMusicVolume(float volume) { controller->ChangeMusicVolume(volume); }
  void ChangeSecondaryMusicVolume(float volume) { controller->ChangeSecondaryMusicVolume(volume); }
  void PlayIndependentAudioClipLoop(const std::string& id) { controller->PlayIndependentAudioClipLoop(id); }
  void StopIndependentAudioClipLoop(const std::string& id) { controller->StopIndependentAudioClipLoop(id); }
  void StopAllIndependentAudioClipLoops() { controller->StopAllIndependentAudioClipLoops(); }

  float MusicVolume = 1;
  float SecondaryMusicVolume = 1;

 private:
  void PassOnVolumes();

  Core::Ref<IAnimationDrivenAudioPlayerController> controller;
  std::optional<float> passedMusicVolume;
  std::optional<float> passedSecondaryVolume;
};

}  // namespace Qor::Slots::Audio

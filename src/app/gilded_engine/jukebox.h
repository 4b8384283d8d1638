// The big-prize machine's sound player: sounds and music by id, sounds on small rings of sources so that one
// can overlap itself, music changed by a fade out, a switch and a fade in.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/gilded_engine/update_mgr.h"
#include "core/routine.h"
#include "engine/audio/sound_source.h"
#include "engine/scene/component.h"

namespace Plinth::AudioManager {
class IAudioManagerService;
}

namespace Qor::Modules::GildedEngine {

// One sound that the jukebox plays by id.
struct JukeboxSoundEffect {
  static void Describe(Core::TypeTable<JukeboxSoundEffect>& type);

  std::string id;
  Core::Own<Engine::SoundClip> clip;
  // The played volume is 1 plus this.
  float volumeAdjust = 0;
  // Extra voices.
  std::int32_t repeatCount = 0;
  std::int32_t priority = 0;
  bool autoAssetBundled = false;
};

struct JukeboxMusic {
  static void Describe(Core::TypeTable<JukeboxMusic>& type);

  std::string id;
  Core::Own<Engine::SoundClip> clip;
  float volumeAdjust = 0;
  bool noLoop = false;
  bool autoAssetBundled = false;
};

// Hands out clips by key, so that clips can be supplied from outside the scene that names them.
class IAssetExposer {
 public:
  virtual ~IAssetExposer() = default;
  virtual void GetExposedAssetKeys(std::vector<std::string>& list) const = 0;
  virtual Core::Own<Engine::SoundClip> GetExposedAsset(const std::string& key) const = 0;
  virtual void SetExposedAsset(const std::string& key, const Core::Own<Engine::SoundClip>& value) = 0;
};

class Jukebox final : public Engine::Component, public IAssetExposer {
 public:
  using SoundEffect = JukeboxSoundEffect;
  using Music = JukeboxMusic;

  static constexpr float kDefaultMusicBlendTime = 1.2f;

  static void Describe(Core::TypeTable<Jukebox>& type);
  // The jukebox that is running; one without sounds when there is none.
  static Jukebox& Inst();

  void Init(Plinth::AudioManager::IAudioManagerService& audioManagerService);

  // Plays nothing, and gives null, while sounds are paused or muted and for an unknown id.
  Engine::SoundSource* PlaySFX(const std::string& name, float pitch = 1);
  Engine::SoundSource* PlaySFXLoop(const std::string& name, float volume, float pitch);
  void FadeOutSFX(const std::string& name, float fadeSeconds);
  void PreloadSFX(const std::string& key);
  // Counted: as many unmutes as mutes.
  void GlobalMute(bool flag);
  void MuteSFXOnly(bool flag);
  void PauseSFX(bool pause);

  // An empty name is silence.
  void PlayMusic(const std::string& name, float fadeSeconds = kDefaultMusicBlendTime);
  void PlayNoMusic(float fadeSeconds) { PlayMusic("", fadeSeconds); }
  void PlayLastAttemptedMusic();
  void PauseMusic(bool pause);
  bool IsMusicPlaying() const { return musicSource && musicSource->IsPlaying(); }
  Engine::SoundSource* GetCurrentMusic() const { return musicSource.Get(); }
  const std::string& LastPlayedMusic() const { return lastPlayedMusic; }

  void StoreIdMaps(bool warnOnDuplicate);

  // Always on; there is no switch.
  bool MusicEnabled() const { return true; }
  void SetMusicEnabled(bool) {}
  bool SoundEnabled() const { return true; }
  void SetSoundEnabled(bool) {}
  bool IsIPodMusicPlaying() const { return false; }

  // Of the sounds and musics marked to be supplied from outside.
  void GetExposedAssetKeys(std::vector<std::string>& list) const override;
  Core::Own<Engine::SoundClip> GetExposedAsset(const std::string& key) const override;
  // Also for every jukebox of that name in the scene.
  void SetExposedAsset(const std::string& key, const Core::Own<Engine::SoundClip>& value) override;

  std::vector<SoundEffect> sfx;
  std::vector<Music> music;
  std::string initialMusic = "default";
  Core::Ref<Engine::MixerGroup> sfxChannel;
  Core::Ref<Engine::MixerGroup> musicChannel;

 private:
  // One sound with its ring of sources.
  struct AudioData {
    // Plays the first source's clip once, silent, and stops it, when that source is not playing.
    void Preload();

    SoundEffect effect;
    std::vector<Core::Ref<Engine::SoundSource>> sources;
    std::size_t nextToPlay = 0;
  };

  void OnCreate() override;
  void OnStart() override;
  // The initial music, once an update manager can blend it in.
  Core::Routine StartInitialMusic();
  void OnUpdate() override;
  void OnDestroy() override;

  void TakeSources();
  AudioData BuildAudioData(const SoundEffect& effect);
  Engine::SoundSource* Play(AudioData& data, float pitch);
  bool SoundsAllowed() const { return pauseSFX <= 0 && muteSfxCount == 0 && mapsBuilt; }
  void MusicError(const std::string& message);
  // Routines on the update manager's real-time list, which ends them with this object.
  void StartOnUpdateMgr(SteppedRoutine routine);
  SteppedRoutine FadeOut(Core::Ref<Engine::SoundSource> source, float fadeSeconds);
  SteppedRoutine PlayBackwardsOnce(Core::Ref<Engine::SoundSource> source);
  SteppedRoutine BlendMusicTo(std::optional<Music> next, float fadeSeconds);

  std::map<std::string, AudioData> idToData;
  std::map<std::string, Music> idToMusic;
  bool mapsBuilt = false;
  Core::Ref<Engine::SoundSource> musicSource;
  std::string lastPlayedMusic;
  std::optional<std::optional<Music>> onDeck;
  float onDeckSeconds = 0;
  bool blendingMusic = false;
  std::int32_t muteCount = 0;
  std::int32_t muteSfxCount = 0;
  std::int32_t pauseSFX = 0;
  bool firstFrame = true;
  bool recursionGuard = false;
};

}  // namespace Qor::Modules::GildedEngine

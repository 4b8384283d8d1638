// Plays the game's music, the caller's voice and its effects, by name from the asset manager's catalogue.
// At most three effect sources play at once; a ducking clip lowers every other sound while it plays.
#pragma once

#include <string>
#include <vector>

#include "core/routine.h"
#include "engine/audio/sound_source.h"
#include "games/video_bingo/services/asset_manager.h"
#include "games/video_bingo/services/container_manager.h"
#include "games/video_bingo/views/bingo_number.h"
#include "games/video_bingo/views/view_bases.h"

namespace com::qorgames::videobingo {

// The names of the game's clips.
namespace VBAudioClips {
inline constexpr char CLICK[] = "Click";
inline constexpr char DAUB_BAD[] = "DabBad";
inline constexpr char DAUB_GOOD[] = "DabGood";
inline constexpr char CARD_DEAL[] = "CardDeal";
inline constexpr char CARD_FLIP[] = "CardFlip";
inline constexpr char BALL_HOPPER_COUNT[] = "BallHopperCount";
inline constexpr char EXTRA_BALLS[] = "ExtraBalls";
inline constexpr char FANFARE[] = "Fanfare";
inline constexpr char BINGO[] = "Bingo";
inline constexpr char DOUBLE_BINGO[] = "DoubleBingo";
inline constexpr char TRIPLE_BINGO[] = "TripleBingo";
inline constexpr char MEGA_BINGO[] = "MegaBingo";
inline constexpr char BONUS_BALL[] = "BonusBall";
inline constexpr char BONUS_BINGO[] = "BonusBingo";
inline constexpr char LETS_PLAY_BINGO[] = "LetsPlayBingo";
inline constexpr char WILD_BALL[] = "WildBall";
inline constexpr char MEGA_WIN[] = "MegaWin";
inline constexpr char TOKEN_COLLECTION[] = "TokenCollection";
inline constexpr char TOKEN_COLLECTION_SMALL[] = "TokenCollectionSmall";
inline constexpr char THEME_MUSIC[] = "ThemeMusic";
inline constexpr char SFX_JACKPOT[] = "SFX_Jackpot";
inline constexpr char SFX_ROCKET[] = "SFX_Rocket";
inline constexpr char SFX_WILDBALL[] = "SFX_WildBall";
inline constexpr char SFX_INCREASEBET[] = "SFX_IncreaseBet";
inline constexpr char SFX_DECREASEBET[] = "SFX_DecreaseBet";
inline constexpr char DAUB_COLLECTIBLE[] = "SFX_CollectibleDaub";
inline constexpr char DAUB_COLLECTIBLE_REACHED[] = "SFX_CollectibleDaub_Reached";
}  // namespace VBAudioClips

class VBAudioController final : public VBSceneMonoBehaviour {
 public:
  static constexpr int MAX_SFX_POOL_SIZE = 3;

  static void Describe(Core::TypeTable<VBAudioController>& type);
  void Inject(AssetManager& newAssetManager, IContainerManager& newContainerManager);

  // Routes the sources and mutes voice and effects until the game unmutes them.
  void Init() override;
  void PauseSound(bool isPause);
  void PauseVocals(bool isPause);
  void PauseMusic(bool isPause);
  void PlayAmbientMusic();

  void PlaySound(const std::string& clipName, bool loop = false);
  void PlaySound(const Core::Own<Engine::SoundClip>& audioClip, float volume, bool loop, bool isDucking);
  // `callback` runs once the clip has played, or at once when there is no such clip.
  void PlaySound(const std::string& clipName, Core::Action<> callback);
  void PlaySound(const Core::Own<Engine::SoundClip>& audioClip, float volume, Core::Action<> callback,
                 bool isDucking);
  void PlaySoundDelayed(const std::string& clipName, float delay);
  void PlayOneshot(const std::string& clipName, float vScale);
  void StopSound(const std::string& clipName, bool isFadeOut);

  void PlayVocal(const std::string& clipName);
  void PlayVocal(const Core::Own<Engine::SoundClip>& audioClip);
  void PlayVocal(const std::string& clipName, Core::Action<> callback);
  void PlayVocal(const Core::Own<Engine::SoundClip>& audioClip, Core::Action<> callback);
  Core::Routine PlayVocalDelayed(std::string clipName, float delay);
  void PlayCalledNumber(const BingoNumber& bingoNumber);

  bool IsDucking() const { return highPriorityClipCount > 0; }
  const std::vector<Core::Ref<Engine::SoundSource>>& Pool() const { return sfxAudioSourcePool; }

  Core::Ref<Engine::SoundSource> _AmbientMusic;
  Core::Ref<Engine::SoundSource> _Vocals;
  Core::Ref<Engine::SoundSource> _GameSounds;
  float min_Sfx_Volume = 0.2f;
  float min_Ambient_Volume = 0.1f;

 protected:
  void OnDestroy() override;

 private:
  Engine::SoundSource& GetAvailableSFXAudioSource();
  void LowerOtherClipVolume(const Core::Own<Engine::SoundClip>& clip);
  void ResetAllClipVolume(const Core::Own<Engine::SoundClip>& clip);
  void Release(const Core::Own<Engine::SoundClip>& clip);
  Core::Routine FadeOutAudioVolume(float startVolume, float endVolume, Core::Ref<Engine::SoundSource> source);
  Core::Routine DelayedCallback(float time, Core::Action<> callback, bool isDucking,
                                Core::Own<Engine::SoundClip> clip);
  const AudioAsset* Find(const std::string& clipName) const;

  AssetManager* assetManager = nullptr;
  IContainerManager* containerManager = nullptr;
  float defaultVolGame = 1;
  float ambientVolume = 1;
  std::vector<float> sfxVolume;
  std::vector<Core::Ref<Engine::SoundSource>> sfxAudioSourcePool;
  int highPriorityClipCount = 0;
};

}  // namespace com::qorgames::videobingo

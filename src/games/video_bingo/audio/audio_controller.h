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
// The strings in this list are lookup keys and have to match the catalogue letter for letter; an
// identifier may differ from its key, as DAUB_BAD does from "DabBad".
inline constexpr char BALL_HOPPER_COUNT[] = "BallHopperCount";
inline constexpr char CARD_DEAL[] = "CardDeal";
inline constexpr char CARD_FLIP[] = "CardFlip";
inline constexpr char CLICK[] = "Click";
inline constexpr char DAUB_BAD[] = "DabBad";
inline constexpr char DAUB_GOOD[] = "DabGood";
inline constexpr char EXTRA_BALLS[] = "ExtraBalls";
inline constexpr char FANFARE[] = "Fanfare";
inline constexpr char FIREWORKLAUNCH[] = "FireworkLaunch";
inline constexpr char SFX_GOLDCARD_BETELIGIBLE[] = "SFX_GoldCard_BetEligible";
inline constexpr char SFX_GOLDCARD_BETINELIGIBLE[] = "SFX_GoldCard_BetIneligible";
inline constexpr char MEGA_WIN[] = "MegaWin";
inline constexpr char SFX_DECREASEBET[] = "SFX_DecreaseBet";
inline constexpr char SFX_INCREASEBET[] = "SFX_IncreaseBet";
inline constexpr char SFX_JACKPOT[] = "SFX_Jackpot";
inline constexpr char TOKEN_COLLECTION[] = "TokenCollection";
inline constexpr char TOKEN_COLLECTION_SMALL[] = "TokenCollectionSmall";
inline constexpr char TRIPLE_BLOOP[] = "TripleBloop";
inline constexpr char BINGO[] = "Bingo";
inline constexpr char BONUS_BALL[] = "BonusBall";
inline constexpr char BONUS_BINGO[] = "BonusBingo";
inline constexpr char DOUBLE_BINGO[] = "DoubleBingo";
inline constexpr char LETS_PLAY_BINGO[] = "LetsPlayBingo";
inline constexpr char MEGA_BINGO[] = "MegaBingo";
inline constexpr char TRIPLE_BINGO[] = "TripleBingo";
inline constexpr char WILD_BALL[] = "WildBall";
inline constexpr char PUZZLE_PIECE_ADDED[] = "PuzzlePieceAdded";
inline constexpr char DAUB_COLLECTIBLE[] = "SFX_CollectibleDaub";
inline constexpr char DAUB_COLLECTIBLE_REACHED[] = "SFX_CollectibleDaub_Reached";
inline constexpr char THEME_MUSIC[] = "ThemeMusic";
inline constexpr char SFX_ROCKET[] = "SFX_Rocket";
inline constexpr char SFX_WILDBALL[] = "SFX_WildBall";
inline constexpr char MUSIC_COLLECTION_COMPLETION_FANFARE[] = "MUSIC_Collection_Completion_Fanfare";
inline constexpr char SFX_META_BINGO[] = "SFX_MetaBingo";
// Identifier and key share no word here, so search for both when tracing where this sound is used.
inline constexpr char TLC_PUMPKIN_DROP[] = "SFX_ZombieKill";
inline constexpr char TLC_OPEN_CLOSE[] = "SFX_TlcOpenClose";
inline constexpr char TLC_KILL_STREAK[] = "SFX_KillStreak";
inline constexpr char SFX_TLC_COIN_REWARD[] = "SFX_Coin_Reward";
inline constexpr char HIDDEN_OBJECT_LOCATION_UNLOCKED[] = "SFX_LocationUnlocked";
inline constexpr char TLC_PATHFINDER_LEVEL_COMPLETE[] = "SFX_PF_LevelComplete";
inline constexpr char HIDDEN_OBJECT_FOUND[] = "SFX_HiddenObjectFound";
inline constexpr char DECORATIVE_SELECTED[] = "SFX_DecorativeSelected";
inline constexpr char TLC_SAGA_NODE_COMPLETE[] = "SFX_Saga_NodeComplete";
inline constexpr char TLC_SAGA_SUBNODE_COMPLETE[] = "SFX_Saga_Subnode_Complete";
inline constexpr char TLC_SAGA_NODE_UNLOCKED[] = "SFX_Saga_Node_Unlocked";
inline constexpr char TLC_SAGA_SUBNODE_UNLOCKED[] = "SFX_Saga_Subnode_Unlocked";
inline constexpr char TLC_SAGA_MAP_PANNING[] = "SFX_Saga_Map_Panning";
inline constexpr char TLC_CAMERA_CLICK[] = "SFX_Camera_Click";
inline constexpr char TLC_LEVEL_COMPLETE[] = "SFX_Level_Complete";
inline constexpr char TLC_TILEPUZZLE_SELECT_TILE[] = "SFX_Puzzle_SelectTile";
inline constexpr char TLC_TILEPUZZLE_SWAP_TILE[] = "SFX_Puzzle_SwapTile";
inline constexpr char TLC_TILEPUZZLE_PUZZLE_COMPLETE[] = "SFX_Puzzle_Complete";
inline constexpr char TLC_TILEPUZZLE_MAP_OPEN_CLOSE[] = "SFX_ProgressionOpenClose";
inline constexpr char TLC_TILEPUZZLE_NODE_COMPLETE[] = "SFX_Node_Complete";
inline constexpr char TLC_TILEPUZZLE_NODE_APPEAR[] = "SFX_Node_Appear";
inline constexpr char TLC_MYSTERY_ITEM_FOUND[] = "SFX_Mystery_ItemFound";
inline constexpr char TLC_MYSTERY_TEXT_BOX[] = "SFX_Mystery_Text_Box";
inline constexpr char TLC_MYSTERY_TEXT_BOX_NEW_TEXT[] = "SFX_Mystery_Text_Box_New_Text";
inline constexpr char TLC_DICE_SINGLE_CANDY_COLLECTED[] = "SFX_Single_Candy_Found";
inline constexpr char TLC_DICE_MULTIPLE_CANDY_COLLECTED[] = "SFX_Multiple_Candy_Found";
inline constexpr char TLC_DICE_COINS_FOUND[] = "SFX_Coins_Found";
inline constexpr char TLC_DICE_BUCKET_FULL[] = "SFX_A_Bucket_Full";
inline constexpr char TLC_DICE_EXTRA_ITEM[] = "SFX_Extra_Item";
inline constexpr char TLC_DICE_ROLL[] = "SFX_Dice_Roll";
inline constexpr char TLC_DICE_BOUNCE[] = "SFX_Dice_Bounce";
inline constexpr char TLC_NPC_DICE_WALKING[] = "SFX_Walking";
inline constexpr char TLC_PLOTFILL_SEED_SOWN[] = "SFX_Seed_Sown";
inline constexpr char TLC_PLOTFILL_ANIM_WATER[] = "SFX_AddWater_Animation";
inline constexpr char TLC_PLOTFILL_ANIM_GROW[] = "SFX_CropGrow_Animation";
// This key and the next differ mainly in word order, SFX_CropAddBasket and SFX_CropBasket_Add, but
// they ask for two separate catalogue entries.
inline constexpr char TLC_PLOTFILL_CROP_BASKET[] = "SFX_CropAddBasket";
inline constexpr char TLC_PLOTFILL_ADD_BASKET[] = "SFX_CropBasket_Add";
inline constexpr char TLC_PLOTFILL_BASKET_FULL[] = "SFX_Basket_Full";
inline constexpr char TLC_PLOTFILL_BASKET_REWARD[] = "SFX_Basket_Coin_Reward";
inline constexpr char TLC_RACE_NPC_RUN[] = "SFX_NPC_Run";
inline constexpr char TLC_RACE_COLLECTIBLE_FLY_UP[] = "SFX_Collectible_Fly_Up";
inline constexpr char TLC_RACE_COLLECTIBLE_FLY_DOWN[] = "SFX_Collectible_Fly_Down";
inline constexpr char TLC_RACE_DRINKS_FED_ANIM[] = "SFX_Drinks_Fed";
inline constexpr char TLC_RACE_PODIUM_UPDATE[] = "SFX_Podium_Update";
inline constexpr char TLC_RACE_BET_WON[] = "SFX_Bet_Won";
inline constexpr char TLC_RACE_BAG_APPEAR[] = "SFX_Bag_Appear";
}  // namespace VBAudioClips

// Holds one source for music, one for voice and a growing pool for effects, which starts as
// _GameSounds alone. The three sources are fields registered in Describe and must be set before
// Init, which uses them unchecked. Waits for the end of a clip run as routines of this component.
class VBAudioController final : public VBSceneMonoBehaviour {
 public:
  // Counts _GameSounds too, so at most two sources are added beside it.
  static constexpr int MAX_SFX_POOL_SIZE = 3;

  static void Describe(Core::TypeTable<VBAudioController>& type);
  // Keeps bare pointers to both, so they have to outlive this component, and Init needs them set.
  void Inject(AssetManager& newAssetManager, IContainerManager& newContainerManager);

  // Routes the sources and mutes voice and effects until the game unmutes them.
  void Init() override;
  // Mutes instead of halting: clips run on unheard, and their callbacks still come at the usual
  // time.
  void PauseSound(bool isPause);
  void PauseVocals(bool isPause);
  void PauseMusic(bool isPause);
  void PlayAmbientMusic();

  void PlaySound(const std::string& clipName, bool loop = false);
  // Does not itself lower other sounds: `isDucking` only lets this clip keep `volume` while
  // another one ducks. The lowering is done by the overloads that call this one.
  void PlaySound(const Core::Own<Engine::SoundClip>& audioClip, float volume, bool loop, bool isDucking);
  // `callback` runs once the clip has played, or at once when there is no such clip.
  void PlaySound(const std::string& clipName, Core::Action<> callback);
  void PlaySound(const Core::Own<Engine::SoundClip>& audioClip, float volume, Core::Action<> callback,
                 bool isDucking);
  void PlaySoundDelayed(const std::string& clipName, float delay);
  // `vScale` is handed to the source as it is; the catalogue's volume for the clip is not used.
  void PlayOneshot(const std::string& clipName, float vScale);
  // Acts on the effect pool only, so music and voice go on. With `isFadeOut` the call does not
  // wait: a routine lowers the volume over the next frames and then stops the source.
  void StopSound(const std::string& clipName, bool isFadeOut);

  void PlayVocal(const std::string& clipName);
  // There is a single voice source, so a new line takes the place of the one set before.
  void PlayVocal(const Core::Own<Engine::SoundClip>& audioClip);
  void PlayVocal(const std::string& clipName, Core::Action<> callback);
  // The wait is timed by the clip's length and not tied to the source, so `callback` comes even if
  // another vocal has replaced this one.
  void PlayVocal(const Core::Own<Engine::SoundClip>& audioClip, Core::Action<> callback);
  // Hands the routine back instead of starting it on this component. An unknown name ends it
  // before the wait for `delay` begins.
  Core::Routine PlayVocalDelayed(std::string clipName, float delay);
  void PlayCalledNumber(const BingoNumber& bingoNumber);

  // True from the start of the first ducking clip until the wait for the last one is over.
  bool IsDucking() const { return highPriorityClipCount > 0; }
  const std::vector<Core::Ref<Engine::SoundSource>>& Pool() const { return sfxAudioSourcePool; }

  Core::Ref<Engine::SoundSource> _AmbientMusic;
  Core::Ref<Engine::SoundSource> _Vocals;
  Core::Ref<Engine::SoundSource> _GameSounds;
  // The level of the other effect sources while a clip ducks, as an absolute volume and not a
  // factor: a sound at 0.5 drops to 0.2, not to 0.1.
  float min_Sfx_Volume = 0.2f;
  float min_Ambient_Volume = 0.1f;

 protected:
  void OnDestroy() override;

 private:
  Engine::SoundSource& GetAvailableSFXAudioSource();
  void LowerOtherClipVolume(const Core::Own<Engine::SoundClip>& clip);
  void ResetAllClipVolume(const Core::Own<Engine::SoundClip>& clip);
  void Release(const Core::Own<Engine::SoundClip>& clip);
  // The routines take their parameters by value, because the arguments at the call may be gone
  // before the routine ends.
  Core::Routine FadeOutAudioVolume(float startVolume, float endVolume, Core::Ref<Engine::SoundSource> source);
  Core::Routine DelayedCallback(float time, Core::Action<> callback, bool isDucking,
                                Core::Own<Engine::SoundClip> clip);
  // Null for an unknown name and for an entry without a clip, so callers need not test the clip of
  // a result that is not null.
  const AudioAsset* Find(const std::string& clipName) const;

  AssetManager* assetManager = nullptr;
  IContainerManager* containerManager = nullptr;
  float defaultVolGame = 1;
  // The music's volume from before ducking, meaningful only while IsDucking() holds.
  float ambientVolume = 1;
  // Real volumes of the effect sources during ducking, under the same index as in
  // sfxAudioSourcePool; emptied when they are restored.
  std::vector<float> sfxVolume;
  std::vector<Core::Ref<Engine::SoundSource>> sfxAudioSourcePool;
  int highPriorityClipCount = 0;
};

}  // namespace com::qorgames::videobingo

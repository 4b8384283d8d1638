// The deuces wild machine: one hand after another, deal, hold, draw, payout and the double game, on the scene
// objects it finds by name. The flow moves on as the card animations call back, and through the machine's
// global messages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/container.h"
#include "core/enum.h"
#include "core/routine.h"
#include "engine/audio/sound_clip.h"
#include "engine/render/label.h"
#include "engine/scene/component.h"
#include "games/deuces_wild/model.h"
#include "games/deuces_wild/views.h"
#include "games/shared/serializable_dictionary.h"
#include "host/game_activation.h"
#include "host/network_services.h"
#include "host/presentation_services.h"

namespace Engine {
class SoundSource;
}

namespace Games::DeucesWild {

class DWButton;

CORE_ENUM(SoundName, None, BackgroundLoop, BetBtnClick, CardClick, DealClick, DoubleGame, DoubleWin, FlipBack,
          FlipDone, FlipFront, IntroLoop, Lose, TokenIncrease, Win);

// The machine's sounds by name, authored with its scene.
class DWEnumSoundClipDictionary final
    : public Shared::SerializableDictionary<SoundName, Core::Own<Engine::SoundClip>> {
 public:
  static void Describe(Core::TypeTable<DWEnumSoundClipDictionary>& type);
};

// The hand names that the pay table's rows and the cheats use.
namespace DWEvent {
inline constexpr const char* ROYAL_FLUSH = "ROYAL_FLUSH";
inline constexpr const char* NATURAL_ROYAL_FLUSH = "NATURAL_ROYAL_FLUSH";
inline constexpr const char* WILD_ROYAL_FLUSH = "WILD_ROYAL_FLUSH";
inline constexpr const char* STRAIGHT_FLUSH = "STRAIGHT_FLUSH";
inline constexpr const char* FIVE_OF_A_KIND = "FIVE_OF_A_KIND";
inline constexpr const char* FOUR_OF_A_KIND = "FOUR_OF_A_KIND";
inline constexpr const char* FULL_HOUSE = "FULL_HOUSE";
inline constexpr const char* FLUSH = "FLUSH";
inline constexpr const char* STRAIGHT = "STRAIGHT";
inline constexpr const char* THREE_OF_A_KIND = "THREE_OF_A_KIND";
inline constexpr const char* TWO_PAIR = "TWO_PAIR";
inline constexpr const char* JACKS_OR_BETTER = "JACKS_OR_BETTER";
inline constexpr const char* FOUR_WILD_CARDS = "FOUR_WILD_CARDS";
inline constexpr const char* CUSTOM_DEBUG_HAND = "CUSTOM_DEBUG_HAND";
}  // namespace DWEvent

class DeucesWild final : public Engine::Component, public Shared::Poker::PokerTableSounds {
 public:
  static void Describe(Core::TypeTable<DeucesWild>& type);

  void Init(Qor::Modules::Games::IGameActivationService& gameActivationService,
            Qor::Services::ScreenManagerService::IScreenModel& screenModel, Core::Container& instantiator,
            Qor::Services::NetworkServices::IBalanceModel& balanceModel,
            Qor::Services::NetworkServices::IBalanceService& balanceService,
            // Absent under a host without the app's mixer.
            Qor::Services::AudioManager::IAudioManagerService* audioManagerService);

  void Deal();
  void IncreaseBet();
  void DecreaseBet();
  void togglePayout();
  // The name of the card that was tapped: "Card" and its number.
  void ToggleCardHold(const std::string& sender);
  void RemoveAllHolds();

  void PlayDeal() { Play(SoundName::DealClick); }
  void PlayFlip() override { Play(SoundName::FlipFront); }
  void PlayBetClick() { Play(SoundName::CardClick); }
  void PlayCardHold() { Play(SoundName::CardClick); }
  void PlayDoubleGame() { Play(SoundName::DoubleGame); }
  void PlayDoubleGameWin() { Play(SoundName::DoubleWin); }
  void PlayDoubleGameLose() { Play(SoundName::Lose); }
  void PlayLose() { Play(SoundName::Lose); }
  void PlayWin() { Play(SoundName::Win); }
  void PlayToken() { Play(SoundName::TokenIncrease); }
  void PlayFlipComplete() override { Play(SoundName::FlipDone); }
  void PlayIntroAudio();
  void PlayMainMusicAudio();
  void DelayedDoubleWinSFX() { Play(SoundName::DoubleWin); }
  void DelayedDoubleLoseSFX() { Play(SoundName::Lose); }
  void DelayedDoublePushSFX() { Play(SoundName::DoubleGame); }

  // Cheats, which act only in development builds.
  void Cheat(const std::string& name);
  static std::string GetRankName(std::int32_t rank);
  static DWCardRef NextCardRank(const DWCard& card);
  static std::string GetSuitName(char suit);
  static DWCardRef NextCardSuit(const DWCard& card);

  void UpdateScoreText(std::int64_t amount);
  bool IsPayoutShown() const;
  DWPoker* Poker() const { return poker.Get(); }
  const std::string& SelectedCheat() const { return selectedCheat; }
  bool IsDoubleGame() const { return isDoubleGame; }
  bool IsWaitingForDraw() const { return secondDeal; }
  bool CanDeal() const;

  Core::Own<DWEnumSoundClipDictionary> gameSounds;
  Core::Ref<Engine::SoundSource> audioSource;
  Core::Ref<Engine::SoundSource> musicSource;
  float scoreTextScale = 1.3f;

 private:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

  void Play(SoundName sound);
  void PlayOn(Engine::SoundSource* source, SoundName sound);
  Core::Routine FadeIntro();
  void OnFlipNextCard(const std::string& = {});
  void OnFlippedLastCard();
  void FlipAllCardsBack();
  void OnFlipBackComplete(const std::string& = {});
  void OnShrinkComplete(const std::string& = {});
  void OnLaunchDoubleGame(const std::string& = {});
  void OnFinishDoubleGame(const std::string& = {});
  void OnNoThanksSelected(const std::string& = {});
  void OnShowPopup(const std::string& popup);
  void CheckDoubleGameState(std::int32_t number);
  void tokensUpdated(std::int64_t oldValue, std::int64_t newValue,
                     Qor::Services::NetworkServices::BalanceType);
  Core::Routine AnimateWinnings(std::int64_t winnings, float delay);
  Core::Routine Later(float seconds, void (DeucesWild::*step)());
  Core::Routine FlipAfter(float seconds);
  void ToggleBetAlpha(bool showFull, bool forceImmediate);
  void ToggleDealAlpha(bool showFull, bool forceImmediate);
  void ShowBetControls();
  void ShowDealControl();
  void SetBetAlpha(float alpha);
  void StopMachineRoutines();

  Qor::Modules::Games::IGameActivationService* _gameActivationService = nullptr;
  Qor::Services::ScreenManagerService::IScreenModel* _screenModel = nullptr;
  Core::Container* _instantiatior = nullptr;
  Qor::Services::NetworkServices::IBalanceModel* _balanceModel = nullptr;
  Qor::Services::NetworkServices::IBalanceService* _balanceService = nullptr;

  Core::Own<DWPoker> poker;
  DWDoubleGame* doubleGame = nullptr;
  DWCards hand;
  Core::Ref<DwPokerMessageUI> messageUI;
  Core::Ref<DwPokerDoubleGameUI> doubleGameUI;
  Core::Ref<DwPokerPayoutUI> payout;
  std::vector<Core::Ref<DwPokerPlayingCard>> playingCards;
  Core::Ref<Engine::Node> dgGO;
  Core::Ref<DWButton> dealBtn;
  Core::Ref<DWButton> betPlusBtn;
  Core::Ref<DWButton> betMinusBtn;
  Core::Ref<Engine::Node> betCenterBtn;
  Core::Ref<Engine::Label> betText;
  Core::Ref<Engine::Label> scoreText;

  bool firstDeal = true;
  bool secondDeal = false;
  bool openingDeal = true;
  bool isDoubleGame = false;
  bool doubleGamePrompt = false;
  bool disableCardSelection = false;
  bool fadeIntroComplete = false;
  std::int32_t flipCardIndex = 0;
  std::int32_t flipCount = 0;
  std::int32_t shrinkCount = 0;
  std::int64_t currentHandWinning = 0;
  std::int64_t oldBalance = 0;
  bool betAtMin = false;
  bool betAtMax = false;
  bool betWasTooHigh = false;
  bool animate = true;
  bool allowCheats = false;
  std::string selectedCheat;
  DWCards cheatHand;
  DWCards cards;
  Core::Scope routines{this};
};

}  // namespace Games::DeucesWild

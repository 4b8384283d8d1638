// The bonus-token poker machine: one hand after another, deal, hold, draw, payout with the tokens riding on
// the cards, and the double game, on the scene objects it finds by name. The flow moves on as the card
// animations call back, and through the machine's global messages.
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
#include "games/quarry_poker/model.h"
#include "games/quarry_poker/views.h"
#include "games/shared/serializable_dictionary.h"
#include "host/game_activation.h"
#include "host/network_services.h"
#include "host/presentation_services.h"

namespace Engine {
class SoundSource;
}

namespace Games::QuarryPoker {

class QVPButton;

CORE_ENUM(SoundName, None, BetClick, CardClick, DoubleGame, DoubleGameLoss, DoubleGameWin, FlipBack, FlipDone,
          FlipFront, IntroLoop, Lose, TokenIncrease, Win);

// The machine's sounds by name, authored with its scene.
class EnumSoundClipDictionary final
    : public Shared::SerializableDictionary<SoundName, Core::Own<Engine::SoundClip>> {
 public:
  static void Describe(Core::TypeTable<EnumSoundClipDictionary>& type);
};

class QuarryVideoPoker final : public Engine::Component, public Shared::Poker::PokerTableSounds {
 public:
  static void Describe(Core::TypeTable<QuarryVideoPoker>& type);

  void Init(Qor::Modules::Games::IGameActivationService& gameActivationService,
            Qor::Services::ScreenManagerService::IScreenModel& screenModel, Core::Container& instantiator,
            Qor::Services::NetworkServices::IBalanceModel& balanceModel,
            Qor::Services::NetworkServices::IBalanceService& balanceService,
            // Absent under a host without the app's mixer.
            Qor::Services::AudioManager::IAudioManagerService* audioManagerService);

  void Deal();
  void IncreaseBet();
  void DecreaseBet();
  void ShowPayout();
  void HidePayout();
  // The name of the card that was tapped: "Card" and its number.
  void ToggleCardHold(const std::string& sender);
  void RemoveAllHolds();

  void PlayFlip() override { Play(SoundName::FlipFront); }
  void PlayBetClick() { Play(SoundName::CardClick); }
  void PlayCardHold() { Play(SoundName::CardClick); }
  void PlayDoubleGame() { Play(SoundName::DoubleGame); }
  void PlayDoubleGameWin() { Play(SoundName::DoubleGameWin); }
  void PlayDoubleGameLose() { Play(SoundName::DoubleGameLoss); }
  void PlayLose() { Play(SoundName::Lose); }
  void PlayWin() { Play(SoundName::Win); }
  void PlayToken() { Play(SoundName::TokenIncrease); }
  void PlayFlipComplete() override { Play(SoundName::FlipDone); }
  void PlayIntroAudio();
  void PlayMainMusicAudio();

  // Cheats, which act only in development builds.
  void Cheat(const std::string& name);
  static std::string GetRankName(std::int32_t rank);
  static CardRef NextCardRank(const Card& card);
  static std::string GetSuitName(CardSuit suit);
  static CardRef NextCardSuit(const Card& card);

  void UpdateScoreText(std::int64_t amount);
  bool IsPayoutShown() const;
  QvpPoker* Poker() const { return poker.Get(); }
  const std::string& SelectedCheat() const { return selectedCheat; }
  bool IsDoubleGame() const { return isDoubleGame; }
  bool IsWaitingForDraw() const { return secondDeal; }
  bool CanDeal() const;

  Core::Own<EnumSoundClipDictionary> gameSounds;
  Core::Ref<Engine::SoundSource> audioSource;
  Core::Ref<Engine::SoundSource> musicSource;
  bool showScore = true;

 private:
  void OnStart() override;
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
  void OnToggleCheat(const std::string& = {});
  void SetCardButtonsEnabled(bool enabled);
  void CheckDoubleGameState(std::int32_t number);
  void tokensUpdated(std::int64_t oldValue, std::int64_t newValue,
                     Qor::Services::NetworkServices::BalanceType);
  Core::Routine CountUp(std::int64_t increase);
  void CreditWin();
  Core::Routine Later(float seconds, void (QuarryVideoPoker::*step)());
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

  Core::Own<QvpPoker> poker;
  QvpDoubleGame* doubleGame = nullptr;
  QvpCards hand;
  Core::Ref<QvpMessageUI> messageUI;
  Core::Ref<QvpDoubleGameUI> doubleGameUI;
  Core::Ref<QvpPayoutUI> payout;
  std::vector<Core::Ref<QvpPlayingCard>> playingCards;
  Core::Ref<Engine::Node> dgGO;
  Core::Ref<QVPButton> dealBtn;
  // The stars that sparkle around DEAL while it can be pressed, and their resting frame.
  Core::Ref<Engine::Node> dealAnimation;
  Core::Own<Engine::Sprite> dealAnimationIdle;
  Core::Ref<QVPButton> betPlusBtn;
  Core::Ref<QVPButton> betMinusBtn;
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
  // The final hand's win waits to be credited until its last card has turned.
  bool winPending = false;
  bool allowCheats = false;
  std::string selectedCheat;
  QvpCards cheatHand;
  QvpCards cards;
  Core::Scope routines{this};
  Core::Scope countUp{this};
};

}  // namespace Games::QuarryPoker

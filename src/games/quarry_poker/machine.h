// The bonus-token poker machine: one hand after another, deal, hold, draw, payout with the tokens riding on
// the cards, and the double game, on the scene objects it finds by name. The flow moves on as the card
// animations call back, and through the machine's global messages.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/enum.h"
#include "engine/audio/sound_clip.h"
#include "games/quarry_poker/buttons.h"
#include "games/quarry_poker/model.h"
#include "games/quarry_poker/views.h"
#include "games/shared/poker/forced_hands.h"
#include "games/shared/poker/machine.h"
#include "games/shared/serializable_dictionary.h"

namespace Games::QuarryPoker {

CORE_ENUM(SoundName, None, BetClick, CardClick, DoubleGame, DoubleGameLoss, DoubleGameWin, FlipBack, FlipDone,
          FlipFront, IntroLoop, Lose, TokenIncrease, Win);

// The machine's sounds by name, authored with its scene.
class EnumSoundClipDictionary final
    : public Shared::SerializableDictionary<SoundName, Core::Own<Engine::SoundClip>> {
 public:
  static void Describe(Core::TypeTable<EnumSoundClipDictionary>& type);
};

// What the shared hand flow plays with at this table.
struct QuarryPokerTypes {
  using Card = QuarryPoker::Card;
  using Cards = QvpCards;
  using Model = QvpPoker;
  using DoubleGame = QvpDoubleGame;
  using CardView = QvpPlayingCard;
  using MessageUI = QvpMessageUI;
  using DoubleGameUI = QvpDoubleGameUI;
  using PayoutUI = QvpPayoutUI;
  using Button = QVPButton;
  using SoundName = QuarryPoker::SoundName;
  using Sounds = EnumSoundClipDictionary;
  static constexpr bool Card::* kHold = &Card::Hold;
  static constexpr const char* kEventName = "QVPEvent";
  // The sound of each of the table's cues, in the cues' order.
  static constexpr std::array<SoundName, Shared::Poker::kPokerCueCount> kSounds = [] {
    using S = SoundName;
    return std::array<SoundName, Shared::Poker::kPokerCueCount>{
        S::FlipFront, S::CardClick, S::CardClick,     S::DoubleGame, S::DoubleGameWin, S::DoubleGameLoss,
        S::Lose,      S::Win,       S::TokenIncrease, S::FlipDone,   S::IntroLoop,     S::IntroLoop};
  }();
  static const auto& Bets() { return Qvp::BETS; }
};

class QuarryVideoPoker final : public Shared::Poker::PokerMachine<QuarryPokerTypes> {
 public:
  static void Describe(Core::TypeTable<QuarryVideoPoker>& type);
  QuarryVideoPoker() { warnOfMissingSounds = true; }

  void ShowPayout();
  void HidePayout();
  // The pay table's button, as an event's handler.
  void ShowPayoutScreen() { ShowPayout(); }

  static std::string GetRankName(std::int32_t rank);
  static CardRef NextCardRank(const Card& card);
  static std::string GetSuitName(CardSuit suit);
  static CardRef NextCardSuit(const Card& card);
  // The hands that the cheats force, in the order of the cheat menu.
  static std::span<const Shared::Poker::ForcedHand> ForcedHands();

  bool showScore = true;

 private:
  const QvpCards* FirstDeal() override;
  const QvpCards& SecondDeal() override;
  void DealRefused() override { QorLog::FailUserFlow(Shared::Poker::kDealFlow); }
  void OnFlippedLastCard() override;
  void CheckDoubleGameState(std::int32_t number) override;
  void tokensUpdated(std::int64_t oldValue, std::int64_t newValue, BalanceType type) override;
  QvpCards ForcedHand(const std::string& name) const override;
  void SetUpBalance(Engine::Node& balance) override;
  void FindOwnParts(Engine::Node& root) override;
  void AddOwnListeners() override;
  void DealShown() override;
  void DealDimmed() override;
  void StopMachineRoutines() override;

  void OnToggleCheat(const std::string& = {});
  void SetCardButtonsEnabled(bool enabled);
  Core::Routine CountUp(std::int64_t increase);

  // The stars that sparkle around DEAL while it can be pressed, and their resting frame.
  Core::Ref<Engine::Node> dealAnimation;
  Core::Own<Engine::Sprite> dealAnimationIdle;
  Core::Scope countUp{this};
};

}  // namespace Games::QuarryPoker

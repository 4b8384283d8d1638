// The deuces wild machine: one hand after another, deal, hold, draw, payout and the double game, on the scene
// objects it finds by name. The flow moves on as the card animations call back, and through the machine's
// global messages.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/enum.h"
#include "engine/audio/sound_clip.h"
#include "games/deuces_wild/buttons.h"
#include "games/deuces_wild/model.h"
#include "games/deuces_wild/views.h"
#include "games/shared/poker/forced_hands.h"
#include "games/shared/poker/machine.h"
#include "games/shared/serializable_dictionary.h"

namespace Games::DeucesWild {

CORE_ENUM(SoundName, None, BackgroundLoop, BetBtnClick, CardClick, DealClick, DoubleGame, DoubleWin, FlipBack,
          FlipDone, FlipFront, IntroLoop, Lose, TokenIncrease, Win);

// The machine's sounds by name, authored with its scene.
class DWEnumSoundClipDictionary final
    : public Shared::SerializableDictionary<SoundName, Core::Own<Engine::SoundClip>> {
 public:
  static void Describe(Core::TypeTable<DWEnumSoundClipDictionary>& type);
};

// The machine's event names: the double game's moments, the hand names that the pay table's rows and the
// cheats use, and the cards' selections.
namespace DWEvent {
using namespace Shared::Poker::PokerEventNames;
inline constexpr const char* NATURAL_ROYAL_FLUSH = "NATURAL_ROYAL_FLUSH";
inline constexpr const char* WILD_ROYAL_FLUSH = "WILD_ROYAL_FLUSH";
inline constexpr const char* FIVE_OF_A_KIND = "FIVE_OF_A_KIND";
inline constexpr const char* FOUR_WILD_CARDS = "FOUR_WILD_CARDS";
}  // namespace DWEvent

// What the shared hand flow plays with at this table.
struct DeucesWildTypes {
  using Card = DWCard;
  using Cards = DWCards;
  using Model = DWPoker;
  using DoubleGame = DWDoubleGame;
  using CardView = DwPokerPlayingCard;
  using MessageUI = DwPokerMessageUI;
  using DoubleGameUI = DwPokerDoubleGameUI;
  using PayoutUI = DwPokerPayoutUI;
  using Button = DWButton;
  using SoundName = Games::DeucesWild::SoundName;
  using Sounds = DWEnumSoundClipDictionary;
  static constexpr bool DWCard::* kHold = &DWCard::mHold;
  static constexpr const char* kEventName = "DWEvent";
  // The sound of each of the table's cues, in the cues' order.
  static constexpr std::array<SoundName, Shared::Poker::kPokerCueCount> kSounds = [] {
    using S = SoundName;
    return std::array<SoundName, Shared::Poker::kPokerCueCount>{
        S::FlipFront, S::CardClick, S::CardClick,     S::DoubleGame, S::DoubleWin, S::Lose,
        S::Lose,      S::Win,       S::TokenIncrease, S::FlipDone,   S::IntroLoop, S::BackgroundLoop};
  }();
  static const auto& Bets() { return DW::BETS; }
};

class DeucesWild final : public Shared::Poker::PokerMachine<DeucesWildTypes> {
 public:
  static void Describe(Core::TypeTable<DeucesWild>& type);

  void togglePayout();

  void PlayDeal() { PlayOn(audioSource.Get(), SoundName::DealClick); }
  void DelayedDoubleWinSFX() { PlayOn(audioSource.Get(), SoundName::DoubleWin); }
  void DelayedDoubleLoseSFX() { PlayOn(audioSource.Get(), SoundName::Lose); }
  void DelayedDoublePushSFX() { PlayOn(audioSource.Get(), SoundName::DoubleGame); }

  static std::string GetRankName(std::int32_t rank);
  static DWCardRef NextCardRank(const DWCard& card);
  static std::string GetSuitName(char suit);
  static DWCardRef NextCardSuit(const DWCard& card);
  // The hands that the cheats force, in the order of the cheat menu.
  static std::span<const Shared::Poker::ForcedHand> ForcedHands();

  float scoreTextScale = 1.3f;

 private:
  void OnUpdate() override;

  void DealPressed() override;
  void DealRefused() override { QorLog::CancelUserFlow(Shared::Poker::kDealFlow); }
  void Dealt() override { animate = true; }
  void CardTurned(std::size_t index) override;
  void OnFlippedLastCard() override;
  void CheckDoubleGameState(std::int32_t number) override;
  void tokensUpdated(std::int64_t oldValue, std::int64_t newValue, BalanceType type) override;
  DWCards ForcedHand(const std::string& name) const override;
  void SetUpBalance(Engine::Node& balance) override;
  void FindOwnParts(Engine::Node& root) override;

  Core::Routine AnimateWinnings(std::int64_t winnings, float delay);

  bool animate = true;
  Core::Ref<Engine::Node> upperGUI;
  Core::Ref<DWCameraAnchor> upperGUIAnchor;
};

}  // namespace Games::DeucesWild

// What the deuces wild machine shows: its cards, the double game laid out on them, the messages and result
// popups, and the sliding pay table. Their animations are content, and content calls back into them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "games/deuces_wild/cards.h"
#include "games/shared/poker/views.h"

namespace Games::DeucesWild {

using Shared::Poker::PlayClip;
using Shared::Poker::ShowNode;
namespace DwPokerEvents = Shared::Poker::PokerEvents;

// A card drawn whole from one sprite per card, found by name.
class DwPokerPlayingCard final : public Shared::Poker::PokerPlayingCard<DWCard, &DWCard::isHiLightCard> {
 public:
  static void Describe(Core::TypeTable<DwPokerPlayingCard>& type);

  void Reset(bool showBack) override;
  void ReflectSimCard(const DWCardRef& shown, bool doubleGame, bool firstDeal, bool openingDeal) override;
  void FlipCardUp() override;
  // Shows the picked card of a double.
  void DoubleGameSelection(const DWCardRef& picked);
  void ToggleBonus(bool bonus);
  std::int32_t getRank() const { return card ? card->mRank : 0; }
  // "h14", "s2"; "cardback" for the back.
  static std::string SpriteName(const DWCard& card);
  void SetSprite(const std::string& name);
  void SetFaceDownAlpha(float alpha) override;

  // The faces and the back, found by their names.
  std::vector<Core::Own<Engine::Sprite>> sprites;

 private:
  std::string cardType;
};

class DwPokerDoubleGameUI final : public Shared::Poker::PokerDoubleGameUI<DwPokerPlayingCard> {
 public:
  static void Describe(Core::TypeTable<DwPokerDoubleGameUI>& type);
};

class DwPokerMessageUI final : public Shared::Poker::PokerMessageUI {
 public:
  static void Describe(Core::TypeTable<DwPokerMessageUI>& type);
  DwPokerMessageUI() { bonusTokensAddedText = "BONUS TOKENS ADDED TO DECK!"; }
};

class DwPokerPayoutUI final : public Shared::Poker::PokerPayoutUI<DwPokerPlayingCard> {
 public:
  static void Describe(Core::TypeTable<DwPokerPayoutUI>& type);
  DwPokerPayoutUI() : PokerPayoutUI("DWEvent", 0) {}

  void OnPayoutSelected(const std::string& name) override;
};

// Tells the machine that a result popup has appeared, by the popup's name.
class DwPokerHandResultPopup final : public Shared::Poker::PokerHandResultPopup {
 public:
  static void Describe(Core::TypeTable<DwPokerHandResultPopup>& type);
};

}  // namespace Games::DeucesWild

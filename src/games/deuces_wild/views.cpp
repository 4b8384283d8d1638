/*
 * Draws a card by looking its name up among the card's sprites, and fills the pay table's example
 * hands by the same names. ReflectSimCard works out and stores the face name, and FlipCardUp later
 * puts that face, or the back, on the card. An example hand goes straight to SetSprite and leaves
 * the stored name alone. The double game, message and result popup classes add no more than their
 * registration here.
 */
#include "games/deuces_wild/views.h"

#include <algorithm>

#include "core/runtime.h"
#include "core/type_table.h"
#include "engine/scene/node.h"

namespace Games::DeucesWild {

void DwPokerPlayingCard::Describe(Core::TypeTable<DwPokerPlayingCard>& type) {
  type.Base<PokerPlayingCard>().Field("sprites", &DwPokerPlayingCard::sprites);
}

// A rank of -1 is drawn as a 2: suit 'h' with rank -1 gives "h2", and with rank 14 it gives "h14".
std::string DwPokerPlayingCard::SpriteName(const DWCard& card) {
  return std::string(1, card.mSuit) + std::to_string(card.mRank == -1 ? 2 : card.mRank);
}

void DwPokerPlayingCard::SetSprite(const std::string& name) {
  if (!CardSprite) return;
  // The first sprite with the name is taken, and null entries are passed over. With no match the
  // card keeps the sprite it had.
  for (const auto& sprite : sprites) {
    if (sprite && sprite->AssetName() == name) {
      CardSprite->sprite = sprite;
      return;
    }
  }
}

void DwPokerPlayingCard::SetFaceDownAlpha(float alpha) {
  if (CardSprite) CardSprite->alpha = alpha;
}

void DwPokerPlayingCard::Reset(bool showBack) {
  isHeld = false;
  ShowNode(HoldOverlay, false);
  ShowNode(CardOverlay, false);
  // A width of 0 makes the bonus overlay invisible without switching its node off.
  if (BonusOverlay) BonusOverlay->SetLocalScale(Engine::Vec3(0, 1, 1));
  if (showBack) SetSprite("cardback");
}

void DwPokerPlayingCard::ReflectSimCard(const DWCardRef& shown, bool doubleGame, bool firstDeal,
                                        bool openingDeal) {
  PokerPlayingCard::ReflectSimCard(shown, doubleGame, firstDeal, openingDeal);
  // This stores the name; FlipCardUp is what puts it on the card, so the two must run in this
  // order.
  cardType = card ? SpriteName(*card) : "cardback";
}

void DwPokerPlayingCard::FlipCardUp() {
  // The opening deal shows the face whatever isFlipBack says.
  if (isOpeningDeal) {
    SetSprite(cardType);
  } else {
    SetSprite(isFlipBack ? "cardback" : cardType);
  }
}

void DwPokerPlayingCard::DoubleGameSelection(const DWCardRef& picked) {
  ReflectSimCard(picked, true, false, false);
  FlipCardUp();
}

void DwPokerPlayingCard::ToggleBonus(bool bonus) {
  if (!bonus && BonusOverlay && BonusOverlay->ActiveSelf()) {
    Core::Log(Core::LogLevel::Debug, "Hide Bonus Overlay");
    PlayClip(BonusOverlay, "BonusFlipOut");
  }
}

void DwPokerDoubleGameUI::Describe(Core::TypeTable<DwPokerDoubleGameUI>& type) {
  type.Base<PokerDoubleGameUI>();
}

void DwPokerMessageUI::Describe(Core::TypeTable<DwPokerMessageUI>& type) {
  type.Base<PokerMessageUI>();
}

void DwPokerPayoutUI::Describe(Core::TypeTable<DwPokerPayoutUI>& type) {
  type.Base<PokerPayoutUI>();
}

void DwPokerPayoutUI::OnPayoutSelected(const std::string& name) {
  // One example hand: the names that select it, the button row to mark and the five cards to show.
  // Rows may repeat, as 7 does for STRAIGHT and TWO_PAIR.
  struct Example {
    std::vector<std::string> names;
    std::int32_t row;
    std::vector<std::string> cards;
  };
  static const std::vector<Example> examples = {
      {{"ROYAL_FLUSH", "NATURAL_ROYAL_FLUSH"}, 0, {"h14", "h13", "h12", "h11", "h10"}},
      {{"WILD_ROYAL_FLUSH"}, 1, {"h14", "h13", "d2", "h11", "h10"}},
      {{"FIVE_OF_A_KIND"}, 2, {"s3", "h3", "d3", "c3", "d2"}},
      {{"STRAIGHT_FLUSH"}, 3, {"s10", "s9", "s8", "s7", "s6"}},
      {{"FOUR_OF_A_KIND"}, 4, {"s3", "h3", "d3", "c3", ""}},
      {{"FULL_HOUSE"}, 5, {"s14", "h14", "d9", "h9", "s9"}},
      {{"FLUSH"}, 6, {"h14", "h11", "h7", "h6", "h3"}},
      {{"STRAIGHT"}, 7, {"h11", "c10", "d9", "h8", "c7"}},
      {{"TWO_PAIR"}, 7, {"s14", "h14", "c7", "d7", ""}},
      {{"THREE_OF_A_KIND"}, 8, {"c12", "h12", "s12", "", ""}},
      {{"JACKS_OR_BETTER"}, 8, {"h11", "c11", "", "", ""}},
      {{"FOUR_WILD_CARDS"}, 9, {"h2", "s2", "d2", "c2", ""}},
  };
  // Runs before the search, so a name without an example still resets the rows, while the hand
  // stays as it was.
  ResetAlphas();
  for (const Example& example : examples) {
    if (std::ranges::find(example.names, name) == example.names.end()) continue;
    SetButtonAlpha(example.row);
    // Stops at the shorter of the two lists. For TWO_PAIR the first four cards get their faces at
    // alpha 1, and the fifth, whose name is empty, gets the back at 0.5.
    for (std::size_t i = 0; i < hand.size() && i < example.cards.size(); ++i) {
      if (!hand[i]) continue;
      // A card that does not count shows its back, faded.
      hand[i]->SetSprite(example.cards[i].empty() ? "cardback" : example.cards[i]);
      hand[i]->SetFaceDownAlpha(example.cards[i].empty() ? 0.5f : 1.0f);
    }
    return;
  }
}

void DwPokerHandResultPopup::Describe(Core::TypeTable<DwPokerHandResultPopup>& type) {
  type.Base<PokerHandResultPopup>();
}

}  // namespace Games::DeucesWild

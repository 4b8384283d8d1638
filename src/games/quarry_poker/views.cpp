/*
 * Draws the poker cards from plain card numbers and shows sample hands for the pay table.
 * PokerCardUi turns a number into a suit sprite, a rank text and a background, and remembers the
 * last number so that only changed parts are redrawn. QvpPlayingCard decides when the face, the
 * back or the token badge appears, and passes its card on to its PokerCardUi. QvpPayoutUI drives
 * the same cards directly with fixed numbers when a row of the table is picked.
 */
#include "games/quarry_poker/views.h"

#include <array>

#include "core/format.h"
#include "core/runtime.h"
#include "core/type_table.h"
#include "engine/render/canvas.h"
#include "engine/scene/node.h"
#include "games/shared/runtime_utils.h"

namespace Games::QuarryPoker {
void PokerCardUi::Describe(Core::TypeTable<PokerCardUi>& type) {
  type.Base<Engine::Component>().Field("sprites", &PokerCardUi::sprites);
}

// A child that is not found leaves its pointer null, and the drawing methods skip that part.
void PokerCardUi::OnCreate() {
  using Shared::RuntimeUtils;
  if (Engine::Node* suit = RuntimeUtils::FindChild(&GetNode(), std::string("Suit")))
    suitSprite = suit->Get<Engine::Image>();
  if (Engine::Node* rank = RuntimeUtils::FindChild(&GetNode(), std::string("Rank")))
    rankText = rank->Get<Engine::Label>();
  if (Engine::Node* back = RuntimeUtils::FindChild(&GetNode(), std::string("CardBack")))
    cardBack = back->Get<Engine::Image>();
}

void PokerCardUi::SetSprite(Engine::Image* image, const std::string& name) const {
  if (image == nullptr) return;
  // An unknown name leaves the image with the sprite it had.
  for (const auto& sprite : sprites) {
    if (sprite && sprite->AssetName() == name) {
      image->sprite = sprite;
      return;
    }
  }
}

void PokerCardUi::SetCard(std::int32_t value) {
  // lastcard starts at -2, so the first SetCard(-1) from OnStart is not taken for a repeat and the
  // back is drawn.
  if (value == lastcard) return;
  if (value < 0) {
    ShowCardFace(false);
  } else {
    const auto suit = static_cast<CardSuit>(value / 13);
    const auto face = static_cast<Shared::Cards::CardFace>(value % 13);
    // Card 37 is suit 2 and face 11, the king of hearts. Coming from 38, the ace of hearts, only
    // the rank changes; coming from the back, both parts are updated and then made visible.
    if (lastcard < 0 || lastcard / 13 != value / 13) UpdateSuit(suit);
    if (lastcard < 0 || lastcard % 13 != value % 13) UpdateCardRank(face);
    if (lastcard < 0) ShowCardFace(true);
  }
  lastcard = card = value;
}

void PokerCardUi::ShowCardFace(bool showFace) {
  if (suitSprite != nullptr) suitSprite->SetEnabled(showFace);
  if (rankText != nullptr) rankText->SetEnabled(showFace);
  // One image serves as the background of both sides, so its sprite is swapped rather than hidden.
  SetSprite(cardBack, showFace ? "card_blank" : "card_back");
}

void PokerCardUi::UpdateSuit(CardSuit suit) {
  static const std::array<const char*, 4> kSuits = {"suit_clubs", "suit_diamonds", "suit_hearts",
                                                    "suit_spades"};
  const auto index = static_cast<std::int32_t>(suit);
  if (index < 0 || index > 3) return;
  SetSprite(suitSprite, kSuits[static_cast<std::size_t>(index)]);
  SetSuitColor(suit);
}

void PokerCardUi::SetSuitColor(CardSuit suit) {
  if (rankText == nullptr) return;
  switch (suit) {
    case CardSuit::Clubs:
    case CardSuit::Spades:
      rankText->color = Engine::Color(0, 0, 0, 1);
      break;
    case CardSuit::Diamonds:
    case CardSuit::Hearts:
      rankText->color = Engine::Color(0.80784315f, 0, 0, 1);
      break;
  }
}

void PokerCardUi::UpdateCardRank(Shared::Cards::CardFace cardRank) {
  if (rankText != nullptr) rankText->text = GetCardFace(cardRank);
}

std::string PokerCardUi::GetCardFace(Shared::Cards::CardFace cardRank) {
  if (cardRank == Shared::Cards::CardFace::Ten) return "10";
  // A negative face becomes a huge unsigned index, so the one test below catches both ends of the
  // range.
  const auto index = static_cast<std::size_t>(cardRank);
  if (index >= std::char_traits<char>::length(CardRanks)) return {};
  return std::string(1, CardRanks[index]);
}

void QvpPlayingCard::Describe(Core::TypeTable<QvpPlayingCard>& type) {
  type.Base<PokerPlayingCard>().Field("pokerCard", &QvpPlayingCard::pokerCard);
}

void QvpPlayingCard::SetFaceDownAlpha(float alpha) {
  if (auto* group = GetNode().Get<Engine::Group>()) {
    group->alpha = alpha;
  } else if (CardSprite) {
    CardSprite->alpha = alpha;
  }
}

void QvpPlayingCard::Reset(bool) {
  isHeld = false;
  ShowNode(HoldOverlay, false);
  ShowNode(CardOverlay, false);
  if (BonusOverlay) {
    // The badge is left at zero width and inactive, since ToggleBonus ignores a positive amount
    // while the badge is active.
    BonusOverlay->SetLocalScale(Engine::Vec3(0, 1, 1));
    BonusOverlay->SetActive(false);
  }
  if (pokerCard) pokerCard->SetCard(-1);
}

void QvpPlayingCard::FlipCardUp() {
  // During the opening deal the flip-back and token steps are skipped and the face is simply
  // drawn. A flip back ends early, with the token flipped out and the back shown.
  if (!isOpeningDeal) {
    if (isFlipBack) {
      ToggleBonus(0);
      if (pokerCard) pokerCard->SetCard(-1);
      return;
    }
    // A token rides on the card's face; the double game shows none.
    if (!isDoubleGame && card) ToggleBonus(card->Bonus);
  }
  if (CardSprite) CardSprite->GetNode().SetActive(false);
  if (pokerCard && card) pokerCard->SetCard(*card);
}

// The picked card passed in is not used; the face comes from the card already set on this view,
// which must be in place before the call.
void QvpPlayingCard::DoubleGameSelection(const CardRef&) {
  FlipCardUp();
}

void QvpPlayingCard::ToggleBonus(std::int32_t bonus) {
  if (!BonusOverlay) return;
  if (bonus > 0) {
    if (BonusOverlay->ActiveSelf()) return;
    BonusOverlay->SetActive(true);
    BonusOverlay->SetLocalScale(Engine::Vec3(0, 1, 1));
    if (auto* label = BonusOverlay->GetInChildren<Engine::Label>(Engine::Inactive::Include))
      label->text = Core::FormatNumber(bonus, "#,#");
    PlayClip(BonusOverlay, "BonusFlipIn");
  } else if (BonusOverlay->ActiveSelf()) {
    PlayClip(BonusOverlay, "BonusFlipOut");
  }
}

void QvpPlayingCard::HideBonus() {
  if (!BonusOverlay) return;
  BonusOverlay->SetLocalScale(Engine::Vec3(0, 1, 1));
  BonusOverlay->SetActive(false);
}

void QvpDoubleGameUI::Describe(Core::TypeTable<QvpDoubleGameUI>& type) {
  type.Base<PokerDoubleGameUI>();
}

void QvpMessageUI::Describe(Core::TypeTable<QvpMessageUI>& type) {
  type.Base<PokerMessageUI>();
}

void QvpPayoutUI::Describe(Core::TypeTable<QvpPayoutUI>& type) {
  type.Base<PokerPayoutUI>();
}

void QvpPayoutUI::OnPayoutSelected(const std::string& name) {
  struct Example {
    const char* name;
    std::int32_t row;
    std::array<std::int32_t, 5> cards;
  };
  // Card numbers, 13 times the suit (clubs, diamonds, hearts, spades) plus the face; -1 for the back. The
  // rows are the cells of the three-by-three table.
  static const std::array<Example, 9> examples = {{
      {"ROYAL_FLUSH", Qvp::GetPayoutKey(Qvp::RoyalStraightFlush), {38, 37, 36, 35, 34}},
      {"STRAIGHT_FLUSH", Qvp::GetPayoutKey(Qvp::StraightFlush), {47, 46, 45, 44, 43}},
      {"FOUR_OF_A_KIND", Qvp::GetPayoutKey(Qvp::FourOfKind), {1, 14, 27, 40, -1}},
      {"FULL_HOUSE", Qvp::GetPayoutKey(Qvp::FullHouse), {51, 38, 20, 33, 46}},
      {"FLUSH", Qvp::GetPayoutKey(Qvp::Flush), {38, 35, 31, 30, 26}},
      {"STRAIGHT", Qvp::GetPayoutKey(Qvp::Straight), {35, 8, 20, 32, 5}},
      {"THREE_OF_A_KIND", Qvp::GetPayoutKey(Qvp::ThreeOfKind), {10, 36, 49, -1, -1}},
      {"TWO_PAIR", Qvp::GetPayoutKey(Qvp::TwoPairs), {51, 38, 5, 18, -1}},
      {"JACKS_OR_BETTER", Qvp::GetPayoutKey(Qvp::JacksOrBetter), {35, 9, -1, -1, -1}},
  }};
  // Runs before the search, so a name that matches no row still resets the alphas.
  ResetAlphas();
  for (const Example& example : examples) {
    if (name != example.name) continue;
    SetButtonAlpha(example.row);
    for (std::size_t i = 0; i < hand.size() && i < example.cards.size(); ++i) {
      if (!hand[i]) continue;
      if (hand[i]->CardSprite) hand[i]->CardSprite->GetNode().SetActive(false);
      // For TWO_PAIR the numbers are 51 and 38, the aces of spades and hearts, 5 and 18, the
      // sevens of clubs and diamonds, and -1 for a back at half alpha.
      if (hand[i]->pokerCard) hand[i]->pokerCard->SetCard(example.cards[i]);
      // A card that does not count shows its back, faded.
      hand[i]->SetFaceDownAlpha(example.cards[i] < 0 ? 0.5f : 1.0f);
    }
    return;
  }
}

void QvpHandResultPopup::Describe(Core::TypeTable<QvpHandResultPopup>& type) {
  type.Base<PokerHandResultPopup>();
}

}  // namespace Games::QuarryPoker

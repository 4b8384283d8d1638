// What the bonus-token poker machine shows: its cards, the double game laid out on them, the messages and
// result popups, and the sliding pay table. Their animations are content, and content calls back into them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "games/quarry_poker/cards.h"
#include "games/shared/poker/views.h"

namespace Games::QuarryPoker {

using Shared::Poker::PlayClip;
using Shared::Poker::ShowNode;

// The face of one card, drawn from a suit sprite, a rank text and a blank: a card number (13 times the suit
// plus the face) shows that card, a negative one the back.
class PokerCardUi final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<PokerCardUi>& type);

  static constexpr const char* CardRanks = "23456789TJQKA";

  std::int32_t Card() const { return card; }
  void SetCard(std::int32_t value);
  void SetCard(const Shared::Cards::Card& shown) { SetCard(static_cast<std::int32_t>(shown.CardIndex())); }
  void ShowCardFace(bool showFace);
  void UpdateSuit(CardSuit suit);
  void SetSuitColor(CardSuit suit);
  void UpdateCardRank(Shared::Cards::CardFace cardRank);
  static std::string GetCardFace(Shared::Cards::CardFace cardRank);

  // The sprite collection: "suit_clubs" to "suit_spades", "card_blank" and "card_back".
  std::vector<Core::Own<Engine::Sprite>> sprites;

 private:
  void OnCreate() override;
  void OnStart() override { SetCard(card); }
  void SetSprite(Engine::Image* image, const std::string& name) const;

  std::int32_t lastcard = -2;
  std::int32_t card = -1;
  Engine::Image* suitSprite = nullptr;
  Engine::Label* rankText = nullptr;
  Engine::Image* cardBack = nullptr;
};

// A card whose face PokerCardUi draws, with the tokens that ride on it.
class QvpPlayingCard final : public Shared::Poker::PokerPlayingCard<Card, &Card::IsHighlightCard> {
 public:
  static void Describe(Core::TypeTable<QvpPlayingCard>& type);

  // Clears the hold and the badge and turns the card face down.
  void Reset() { Reset(true); }
  void Reset(bool showBack) override;
  void FlipCardUp() override;
  // Shows the picked card of a double.
  void DoubleGameSelection(const CardRef& picked);
  void ToggleBonus(std::int32_t bonus);
  std::int32_t getRank() const { return card ? static_cast<std::int32_t>(card->Rank) : 0; }
  void SetFaceDownAlpha(float alpha) override;

  Core::Ref<PokerCardUi> pokerCard;

 private:
  void HideBonus() override;
};

class QvpDoubleGameUI final : public Shared::Poker::PokerDoubleGameUI<QvpPlayingCard> {
 public:
  static void Describe(Core::TypeTable<QvpDoubleGameUI>& type);
};

class QvpMessageUI final : public Shared::Poker::PokerMessageUI {
 public:
  static void Describe(Core::TypeTable<QvpMessageUI>& type);
  QvpMessageUI() {
    messageDelay = 0.5f;
    clearsOutcomeLine = true;
  }
};

class QvpPayoutUI final : public Shared::Poker::PokerPayoutUI<QvpPlayingCard> {
 public:
  static void Describe(Core::TypeTable<QvpPayoutUI>& type);
  QvpPayoutUI() : PokerPayoutUI("QVPEvent", 0.5f) {}

  void OnPayoutSelected(const std::string& name) override;
};

// Tells the machine that a result popup has appeared, by the popup's name.
class QvpHandResultPopup final : public Shared::Poker::PokerHandResultPopup {
 public:
  static void Describe(Core::TypeTable<QvpHandResultPopup>& type);
};

}  // namespace Games::QuarryPoker

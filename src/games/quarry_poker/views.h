// What the bonus-token poker machine shows: its cards, the double game laid out on them, the messages and
// result popups, and the sliding pay table. Their animations are content, and content calls back into them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/routine.h"
#include "engine/animation/clip_player.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "games/quarry_poker/cards.h"
#include "host/presentation_services.h"

namespace Games::QuarryPoker {

class QuarryVideoPoker;

// Shows or hides a node when there is one.
void ShowNode(const Core::Ref<Engine::Node>& node, bool shown);
// Plays a clip of the node's ClipPlayer, when it has that clip.
void PlayClip(const Core::Ref<Engine::Node>& node, const std::string& clip);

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

class QvpPlayingCard final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<QvpPlayingCard>& type);

  void Reset();
  void ReflectSimCard(const CardRef& shown, bool doubleGame, bool firstDeal, bool openingDeal);
  void ReflectState();
  void FlipCardUp();
  // Shows the picked card of a double.
  void DoubleGameSelection(const CardRef& picked);
  void PlayFlipAnimation();
  void FlipComplete();
  void FlipCardBack();
  void ShrinkCard();
  void ShrinkComplete();
  void ToggleHold();
  void ClearHold();
  void EnableCardOverlay(bool show);
  void ToggleBonus(std::int32_t bonus);
  std::int32_t getRank() const { return card ? static_cast<std::int32_t>(card->Rank) : 0; }
  // Fades the whole card, for the table's opening and the pay table's examples.
  void SetFaceDownAlpha(float alpha);

  bool isHeld = false;
  bool interactable = false;
  bool isDoubleGame = false;

  Core::Ref<Engine::Node> CardOverlay;
  Core::Ref<Engine::Node> HoldOverlay;
  Core::Ref<Engine::Image> CardSprite;
  Core::Ref<Engine::Node> BonusOverlay;
  Core::Ref<PokerCardUi> pokerCard;
  CardRef card;

 private:
  void OnStart() override;
  void OnEnable() override;
  void OnShowPopup(const std::string& popup);

  bool isOpeningDeal = false;
  bool isFlipBack = false;
  QuarryVideoPoker* Machine() const;
};

class QvpDoubleGameUI final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<QvpDoubleGameUI>& type);

  void Launch(const QvpCards& cards, std::int64_t currentHandWinning);
  void SetSelectedCard(QvpPlayingCard& view, std::int32_t number);
  // A new double starts: nothing is picked yet.
  void Begin() { gameOver = false; }
  bool GameOver() const { return gameOver; }

  std::vector<Core::Ref<QvpPlayingCard>> cards;

 private:
  QvpCards _deck;
  bool gameOver = false;
};

class QvpMessageUI final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<QvpMessageUI>& type);
  void Init(Qor::Services::ScreenManagerService::IScreenModel& screenModel);

  void ShowWinMessage(const std::string& outcome, const std::string& invite, std::int64_t amount);
  void ShowLoseMessage(const std::string& outcome, std::int64_t amount, bool doubleGame = false);
  void ShowPushMessage(const std::string& text, std::int64_t amount, bool doubleGame = false);
  void SetInfoMessage(const std::string& text);
  void SetFinalMessage(const std::string& text, std::int64_t amount);
  void HideInfoMsg();
  void ClearMessages();
  void ClearOutcomeMessages();
  void ShowMinBetMsg();
  void HideMinBetMsg();
  void ShowLimitWarning(bool isMaxBet);
  void HideLimitWarningtMsg();
  void DoubleIt();
  void NoThanks();
  void ShowBonusTokenMessage();
  void ShowBonusTokensWon(std::int32_t count);
  void SetOfferButtonsEnabled(bool enabled);
  // Ends the pending popups.
  void StopPending();

  Core::Ref<Engine::Node> doubleIt;
  Core::Ref<Engine::Node> youWinPoup;
  Core::Ref<Engine::Node> youLosePopup;
  Core::Ref<Engine::Node> pushPopup;
  Core::Ref<Engine::Node> infoMessage;
  Core::Ref<Engine::Node> minBetMessage;
  Core::Ref<Engine::Node> limitWarning;
  Core::Ref<Engine::Node> doubleItBtn;
  Core::Ref<Engine::Node> noThanksBtn;
  Core::Ref<Engine::Label> handOutCome;
  Core::Ref<Engine::Label> bonusMsg;
  Core::Ref<Engine::Label> infoMsg;
  Core::Ref<Engine::Label> doubleItMsg;
  float messageDelay = 0.75f;

 private:
  void OnStart() override;
  Core::Routine ShowPopup(Core::Ref<Engine::Node> popup, std::string kind);
  Core::Routine OutMessage(std::string kind);
  Core::Routine HideLater(Core::Ref<Engine::Node> banner);
  void SetAmount(const Core::Ref<Engine::Node>& popup, std::int64_t amount);

  QuarryVideoPoker* Machine() const;

  Qor::Services::ScreenManagerService::IScreenModel* _screenModel = nullptr;
  std::int64_t winAmount = 0;
  std::int64_t pushAmount = 0;
  std::int64_t loseAmount = 0;
  std::string handOutcomeMsg;
  std::string inviteMsg;
  std::string pushMsg;
  bool isDoubleGame = false;
  Core::Scope pending{this};
};

class QvpPayoutUI final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<QvpPayoutUI>& type);

  void OnPayoutSelected(const std::string& name);
  void SlideIn();
  void SlideOut();
  void ResetAlphas();
  void SetButtonAlpha(std::int32_t row);
  void EnableCheats();

  std::vector<Core::Ref<QvpPlayingCard>> hand;
  std::vector<Core::Ref<Engine::Image>> buttons;
  Core::Ref<Engine::Label> toggleCheatMsg;
  Core::Ref<Engine::Node> dealButton;
  bool isActive = false;

 private:
  void OnStart() override;
  void OnEnable() override;

  Core::Ref<Engine::Node> bgOverly;
};

// Tells the machine that a result popup has appeared, by the popup's name.
class QvpHandResultPopup final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<QvpHandResultPopup>& type);
  void OnShowPopup();

 private:
  void OnEnable() override { OnShowPopup(); }
};

}  // namespace Games::QuarryPoker

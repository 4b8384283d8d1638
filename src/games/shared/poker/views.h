// What the card tables show: a card that turns, holds and shrinks as its clips call back, the double game
// laid out on the cards, the message bar with its result popups, and the sliding pay table. Each machine
// names its own classes on these and draws its card faces its own way.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/event.h"
#include "core/routine.h"
#include "core/type_table.h"
#include "engine/animation/clip_player.h"
#include "engine/input/pointer.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/scene/component.h"
#include "games/shared/messenger.h"
#include "games/shared/poker/table.h"
#include "host/presentation_services.h"
#include "host/vfx_service.h"

namespace Games::Shared::Poker {

// One card of the table, of the machine's card type; `Highlight` is the card's flag that it counts in the
// hand. The face is the machine's: it draws it in FlipCardUp and Reset.
template <class CardT, bool CardT::* Highlight>
class PokerPlayingCard : public Engine::Component {
 public:
  using CardRef = std::shared_ptr<CardT>;
  using Cards = std::vector<CardRef>;

  static void Describe(Core::TypeTable<PokerPlayingCard>& type) {
    using Self = PokerPlayingCard;
    type.template Base<Engine::Component>()
        .Field("CardOverlay", &Self::CardOverlay)
        .Field("HoldOverlay", &Self::HoldOverlay)
        .Field("CardSprite", &Self::CardSprite)
        .Field("BonusOverlay", &Self::BonusOverlay)
        .Method("FlipCardUp", &Self::FlipCardUp)
        .Method("FlipComplete", &Self::FlipComplete)
        .Method("ShrinkComplete", &Self::ShrinkComplete);
  }

  // Clears the hold and the overlays; `showBack` turns the card face down.
  virtual void Reset(bool showBack) = 0;
  // Shows the card's face, or its back while it turns back.
  virtual void FlipCardUp() = 0;
  // Fades the card, for the table's opening and the pay table's examples.
  virtual void SetFaceDownAlpha(float alpha) = 0;

  virtual void ReflectSimCard(const CardRef& shown, bool doubleGame, bool /*firstDeal*/, bool openingDeal) {
    card = shown;
    isOpeningDeal = openingDeal;
    isDoubleGame = doubleGame;
  }

  void ReflectState() {
    ShowNode(HoldOverlay, false);
    ShowNode(CardOverlay, !((card && (*card).*Highlight) || isDoubleGame));
  }

  void PlayFlipAnimation() {
    interactable = false;
    if (auto* player = GetNode().template Get<Engine::ClipPlayer>()) player->Stop();
    if (isHeld) {
      FlipComplete();
      return;
    }
    PlayClip(Core::Ref<Engine::Node>(&GetNode()), "CardFlipIn");
    if (auto* sounds = GetNode().template GetInParents<PokerTableSounds>()) sounds->PlayFlip();
  }

  void FlipComplete() {
    if (!isFlipBack && !isDoubleGame) {
      Messenger::Broadcast("FlipNextCard", MessengerMode::DontRequireListener);
      return;
    }
    if (!isHeld) HideBonus();
    isFlipBack = false;
    Messenger::Broadcast("FlipBackComplete", MessengerMode::DontRequireListener);
  }

  void FlipCardBack() {
    interactable = false;
    isFlipBack = true;
    if (isHeld) {
      FlipComplete();
      return;
    }
    PlayClip(Core::Ref<Engine::Node>(&GetNode()), "CardFlipIn");
  }

  void ShrinkCard() { PlayClip(Core::Ref<Engine::Node>(&GetNode()), "CardShrink"); }

  void ShrinkComplete() {
    ExpandCard();
    Messenger::Broadcast("ShrinkComplete", MessengerMode::DontRequireListener);
  }

  void ExpandCard() { PlayClip(Core::Ref<Engine::Node>(&GetNode()), "CardScaleUp"); }

  void ToggleHold() {
    isHeld = !isHeld;
    ShowNode(HoldOverlay, isHeld);
  }

  void ClearHold() {
    if (HoldOverlay && HoldOverlay->ActiveSelf()) HoldOverlay->SetActive(false);
  }

  void EnableCardOverlay(bool show) { ShowNode(CardOverlay, show); }

  bool isHeld = false;
  bool interactable = false;
  bool isDoubleGame = false;

  Core::Ref<Engine::Node> CardOverlay;
  Core::Ref<Engine::Node> HoldOverlay;
  Core::Ref<Engine::Image> CardSprite;
  Core::Ref<Engine::Node> BonusOverlay;
  CardRef card;

 protected:
  // Takes the token badge off a card that has turned back.
  virtual void HideBonus() { ShowNode(BonusOverlay, false); }

  bool isOpeningDeal = false;
  bool isFlipBack = false;

 private:
  void OnStart() override {
    ShowNode(CardOverlay, false);
    ShowNode(HoldOverlay, false);
    ShowNode(BonusOverlay, false);
  }
  void OnEnable() override { Messenger::AddListener("OnShowPopup", {this, &PokerPlayingCard::OnShowPopup}); }

  // A view that was never dealt a card (a pay table's example) has no hand to show the outcome of.
  void OnShowPopup(const std::string& popup) {
    if (!IsActiveAndEnabled() || !card) return;
    if (isDoubleGame && popup == "PopupYouLose") {
      isDoubleGame = false;
      if (card) (*card).*Highlight = false;
    }
    ReflectState();
  }
};

// Lays the double game out on the table's cards: the dealer's card face up, four to pick from.
template <class CardView>
class PokerDoubleGameUI : public Engine::Component {
 public:
  using Cards = typename CardView::Cards;

  static void Describe(Core::TypeTable<PokerDoubleGameUI>& type) {
    type.template Base<Engine::Component>().Field("cards", &PokerDoubleGameUI::cards);
  }

  void Launch(const Cards& dealt, std::int64_t /*currentHandWinning*/) {
    _deck = dealt;
    gameOver = false;
    for (std::size_t i = 0; i < cards.size() && i < dealt.size(); ++i) {
      CardView* view = cards[i].Get();
      if (view == nullptr) continue;
      view->Reset(i != 0);
      view->ReflectSimCard(dealt[i], true, false, false);
      if (i == 0) {
        view->ReflectState();
        view->FlipCardUp();
      } else {
        view->interactable = true;
      }
    }
  }

  void SetSelectedCard(CardView& view, std::int32_t /*number*/) {
    if (gameOver) return;
    gameOver = true;
    view.PlayFlipAnimation();
  }

  // A new double starts: nothing is picked yet.
  void Begin() { gameOver = false; }
  bool GameOver() const { return gameOver; }

  std::vector<Core::Ref<CardView>> cards;

 private:
  Cards _deck;
  bool gameOver = false;
};

// The message bar and the result popups: win, lose and push, the offer of a double, the bet's limits and the
// bonus tokens.
class PokerMessageUI : public Engine::Component, public Qor::Modules::FX::IWinArea {
 public:
  Engine::Node& WinAreaNode() override { return GetNode(); }
  static void Describe(Core::TypeTable<PokerMessageUI>& type);
  void Init(Qor::Services::ScreenManagerService::IScreenModel& screenModel);

  void ShowWinMessage(const std::string& outcome, const std::string& invite, std::int64_t amount);
  // The two-argument forms leave the mark of a double's result as it is.
  void ShowLoseMessage(const std::string& outcome, std::int64_t amount);
  void ShowLoseMessage(const std::string& outcome, std::int64_t amount, bool doubleGame);
  void ShowPushMessage(const std::string& text, std::int64_t amount);
  void ShowPushMessage(const std::string& text, std::int64_t amount, bool doubleGame);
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
  // The double and no-thanks buttons, hidden or not.
  void SetOfferButtonsEnabled(bool enabled);
  // The press buttons on the shown parts of the bar, while the pay table is open; a prompt that appears
  // meanwhile is switched off too.
  void DisableMessageButtons();
  void EnableMessageButtons();
  // The delayed halves of the outcome popups.
  void DelayWinMessage();
  void DelayLoseMessage();
  void DelayPushMessage();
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
  // The info text's scale; one longer than 45 characters loses one for every `scaleAmount` of them (none
  // for 0).
  float infoMsgScale = 1;
  std::int32_t scaleAmount = 0;

 protected:
  // What the bar says when tokens ride on new cards.
  std::string bonusTokensAddedText = "BONUS TOKENS ADDED!";
  // Whether clearing the outcome popups empties the hand's outcome line too.
  bool clearsOutcomeLine = false;

 private:
  void OnStart() override;
  Core::Routine Later(float seconds, void (PokerMessageUI::*half)());
  void ShowOutcome(const Core::Ref<Engine::Node>& popup, std::int64_t amount);
  // What follows an outcome popup: the offer of a double after a win, the next hand's invitation after a
  // loss.
  Core::Routine DelayedOutMessage(std::string kind);
  float InfoTextScale(const std::string& text) const;
  void SwitchMessageButtons(bool enabled);
  Core::Routine HideLater(Core::Ref<Engine::Node> banner);
  void SetAmount(const Core::Ref<Engine::Node>& popup, std::int64_t amount);
  void PlayFlipComplete() const;

  Qor::Services::ScreenManagerService::IScreenModel* _screenModel = nullptr;
  std::int64_t winAmount = 0;
  std::int64_t pushAmount = 0;
  std::int64_t loseAmount = 0;
  std::string handOutcomeMsg;
  std::string inviteMsg;
  std::string pushMsg;
  bool isDoubleGame = false;
  bool isPayoutTableActive = false;
  Core::Scope pending{this};
};

// A button's own events carry the button.
using ButtonHandlerDelegate = Core::Event<Engine::Component&>;

// A command button of a table: a press calls `messageName` on `targetObject`, unless the app shows a dialog
// or the button is inactive or disabled. It follows one press of the pointer: sliding off raises
// ButtonDownEvent, coming back ButtonUpEvent and then ButtonAutoFireEvent, which repeats each frame the press
// is held over the button. A release over it delivers (the node's Button calls OnPress), then raises
// ButtonUpEvent and ButtonPressedEvent. No press begins while the app shows a dialog or a press is being
// handled.
class PokerCommandButton : public Engine::Component,
                           public Engine::IPressHandler,
                           public Engine::IHoverHandler {
 public:
  static void Describe(Core::TypeTable<PokerCommandButton>& type);
  void Init(Qor::Services::ScreenManagerService::IScreenModel& screenModel);

  // The Button's click: a release over the button.
  void OnPress();
  void SetEnabled(bool enabled);

  void OnPress(const Engine::Pointer& pointer) override;
  void OnRelease(const Engine::Pointer& pointer) override;
  void OnHover(bool isOver) override;

  Core::Ref<Engine::Node> targetObject;
  std::string messageName;
  bool isActive = true;
  ButtonHandlerDelegate ButtonPressedEvent;
  ButtonHandlerDelegate ButtonAutoFireEvent;
  ButtonHandlerDelegate ButtonDownEvent;
  ButtonHandlerDelegate ButtonUpEvent;

 protected:
  bool Modal() const;
  // Sends `messageName` to `targetObject`.
  virtual void Deliver();

 private:
  void OnEnable() override { buttonDown = false; }
  void OnUpdate() override;

  Qor::Services::ScreenManagerService::IScreenModel* _screenModel = nullptr;
  bool buttonDown = false;
  bool pressed = false;
};

// The variant that can name itself to its target: with `sendWithReference` the message carries the button's
// node name.
class PokerReferenceButton : public PokerCommandButton {
 public:
  static void Describe(Core::TypeTable<PokerReferenceButton>& type);

  bool sendWithReference = false;

 private:
  void Deliver() override;
};

// A card's touch area: a touch sends the card's name to the machine.
class PokerCardButton : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<PokerCardButton>& type);
  void Init(Qor::Services::ScreenManagerService::IScreenModel& screenModel);

  void OnPress();

  Core::Ref<Engine::Node> targetObject;
  std::string messageName = "ToggleCardHold";

 private:
  Qor::Services::ScreenManagerService::IScreenModel* _screenModel = nullptr;
};

// The pay table that slides over the cards. Its rows broadcast `eventName` with a hand's name, and the table
// shows an example of that hand; DEAL waits while it is in.
template <class CardView>
class PokerPayoutUI : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<PokerPayoutUI>& type) {
    using Self = PokerPayoutUI;
    type.template Base<Engine::Component>()
        .Field("hand", &Self::hand)
        .Field("buttons", &Self::buttons)
        .Field("toggleCheatMsg", &Self::toggleCheatMsg)
        .Field("cheatToggle", &Self::cheatToggle)
        .Field("dealButton", &Self::dealButton)
        .Method("EnableCheats", &Self::EnableCheats)
        .Method("InitPayout", &Self::InitPayout);
  }

  // Lights the row of the hand and lays out its example.
  virtual void OnPayoutSelected(const std::string& name) = 0;
  // The panel opens on the royal flush's row.
  void InitPayout() { OnPayoutSelected("ROYAL_FLUSH"); }

  void SlideIn() {
    isActive = true;
    ShowNode(bgOverly, true);
    PlayClip(Core::Ref<Engine::Node>(&GetNode()), "PaySlideIn");
    SetDealActive(false);
  }

  void SlideOut() {
    isActive = false;
    PlayClip(Core::Ref<Engine::Node>(&GetNode()), "PaySlideOut");
    ShowNode(bgOverly, false);
    SetDealActive(true);
  }

  void ResetAlphas() {
    for (const auto& card : hand) {
      if (card) card->SetFaceDownAlpha(1);
    }
    for (const auto& row : buttons) {
      if (row) row->alpha = 0;
    }
  }

  void SetButtonAlpha(std::int32_t row) {
    if (row >= 0 && static_cast<std::size_t>(row) < buttons.size() && buttons[static_cast<std::size_t>(row)])
      buttons[static_cast<std::size_t>(row)]->alpha = 1;
  }

  // Switches the forced hands of development builds; nothing else happens in a release build.
  void EnableCheats() {
    if (!kIsDevelopmentBuild) return;
    if (toggleCheatMsg)
      toggleCheatMsg->text = toggleCheatMsg->text == "Cheats Off" ? "Cheats On" : "Cheats Off";
    Messenger::Broadcast("ToggleCheat", MessengerMode::DontRequireListener);
  }

  std::vector<Core::Ref<CardView>> hand;
  std::vector<Core::Ref<Engine::Image>> buttons;
  Core::Ref<Engine::Label> toggleCheatMsg;
  // The switch that shows the caption; a release build, which has no cheats, does not show it.
  Core::Ref<Engine::Node> cheatToggle;
  Core::Ref<Engine::Node> dealButton;
  bool isActive = false;

 protected:
  // `initPayoutDelay`: the seconds of game time after its start at which the panel shows its first row.
  PokerPayoutUI(const char* eventName, float initPayoutDelay)
      : eventName(eventName), initPayoutDelay(initPayoutDelay) {}

 private:
  void OnStart() override {
    if (!kIsDevelopmentBuild) ShowNode(cheatToggle, false);
    if (Engine::Node* overlay = GetNode().FindDescendant("bgOverlay")) {
      bgOverly = Core::Ref<Engine::Node>(overlay);
      overlay->SetActive(false);
    }
    if (initPayoutDelay > 0) {
      CallLater("InitPayout", initPayoutDelay);
    } else {
      InitPayout();
    }
  }
  void OnEnable() override { Messenger::AddListener(eventName, {this, &PokerPayoutUI::OnPayoutSelected}); }

  void SetDealActive(bool active) {
    if (!dealButton) return;
    if (auto* deal = dealButton->template Get<PokerCommandButton>()) deal->isActive = active;
  }

  const char* eventName;
  float initPayoutDelay;
  Core::Ref<Engine::Node> bgOverly;
};

// Tells the machine that a result popup has appeared, by the popup's name.
class PokerHandResultPopup : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<PokerHandResultPopup>& type);
  void OnShowPopup();

 private:
  void OnEnable() override { OnShowPopup(); }
};

}  // namespace Games::Shared::Poker

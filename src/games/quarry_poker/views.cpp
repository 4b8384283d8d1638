#include "games/quarry_poker/views.h"

#include <array>

#include "core/format.h"
#include "core/runtime.h"
#include "core/type_table.h"
#include "engine/render/canvas.h"
#include "engine/scene/node.h"
#include "games/quarry_poker/buttons.h"
#include "games/quarry_poker/machine.h"
#include "games/shared/messenger.h"
#include "games/shared/runtime_utils.h"
#include "host/common.h"

namespace Games::QuarryPoker {
namespace {

using Shared::Messenger;
using Shared::MessengerMode;

void SetText(const Core::Ref<Engine::Label>& label, const std::string& text) {
  if (label) label->text = text;
}

constexpr const char* kNewHand = "Tap the DEAL button to begin a new hand.";

}  // namespace

void ShowNode(const Core::Ref<Engine::Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

void PlayClip(const Core::Ref<Engine::Node>& node, const std::string& clip) {
  if (!node) return;
  if (auto* player = node->Get<Engine::ClipPlayer>()) player->Play(clip);
}

void PokerCardUi::Describe(Core::TypeTable<PokerCardUi>& type) {
  type.Base<Engine::Component>().Field("sprites", &PokerCardUi::sprites);
}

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
  for (const auto& sprite : sprites) {
    if (sprite && sprite->AssetName() == name) {
      image->sprite = sprite;
      return;
    }
  }
}

void PokerCardUi::SetCard(std::int32_t value) {
  if (value == lastcard) return;
  if (value < 0) {
    ShowCardFace(false);
  } else {
    const auto suit = static_cast<CardSuit>(value / 13);
    const auto face = static_cast<Shared::Cards::CardFace>(value % 13);
    if (lastcard < 0 || lastcard / 13 != value / 13) UpdateSuit(suit);
    if (lastcard < 0 || lastcard % 13 != value % 13) UpdateCardRank(face);
    if (lastcard < 0) ShowCardFace(true);
  }
  lastcard = card = value;
}

void PokerCardUi::ShowCardFace(bool showFace) {
  if (suitSprite != nullptr) suitSprite->SetEnabled(showFace);
  if (rankText != nullptr) rankText->SetEnabled(showFace);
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
  const auto index = static_cast<std::size_t>(cardRank);
  if (index >= std::char_traits<char>::length(CardRanks)) return {};
  return std::string(1, CardRanks[index]);
}

void QvpPlayingCard::Describe(Core::TypeTable<QvpPlayingCard>& type) {
  using Self = QvpPlayingCard;
  type.Base<Engine::Component>()
      .Field("CardOverlay", &Self::CardOverlay)
      .Field("HoldOverlay", &Self::HoldOverlay)
      .Field("CardSprite", &Self::CardSprite)
      .Field("BonusOverlay", &Self::BonusOverlay)
      .Field("pokerCard", &Self::pokerCard)
      .Method("FlipCardUp", &Self::FlipCardUp)
      .Method("FlipComplete", &Self::FlipComplete)
      .Method("ShrinkComplete", &Self::ShrinkComplete);
}

QuarryVideoPoker* QvpPlayingCard::Machine() const {
  return GetNode().GetInParents<QuarryVideoPoker>();
}

void QvpPlayingCard::OnStart() {
  ShowNode(CardOverlay, false);
  ShowNode(HoldOverlay, false);
  ShowNode(BonusOverlay, false);
}

void QvpPlayingCard::OnEnable() {
  Messenger::AddListener("OnShowPopup", {this, &QvpPlayingCard::OnShowPopup});
}

void QvpPlayingCard::SetFaceDownAlpha(float alpha) {
  if (auto* group = GetNode().Get<Engine::Group>()) {
    group->alpha = alpha;
  } else if (CardSprite) {
    CardSprite->alpha = alpha;
  }
}

void QvpPlayingCard::Reset() {
  isHeld = false;
  ShowNode(HoldOverlay, false);
  ShowNode(CardOverlay, false);
  if (BonusOverlay) {
    BonusOverlay->SetLocalScale(Engine::Vec3(0, 1, 1));
    BonusOverlay->SetActive(false);
  }
  if (pokerCard) pokerCard->SetCard(-1);
}

void QvpPlayingCard::ReflectSimCard(const CardRef& shown, bool doubleGame, bool, bool openingDeal) {
  card = shown;
  isOpeningDeal = openingDeal;
  isDoubleGame = doubleGame;
}

void QvpPlayingCard::ReflectState() {
  if ((card && card->IsHighlightCard) || isDoubleGame) {
    ShowNode(HoldOverlay, false);
    ShowNode(CardOverlay, false);
  } else {
    ShowNode(HoldOverlay, false);
    ShowNode(CardOverlay, true);
  }
}

void QvpPlayingCard::FlipCardUp() {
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

void QvpPlayingCard::DoubleGameSelection(const CardRef&) {
  FlipCardUp();
}

void QvpPlayingCard::PlayFlipAnimation() {
  interactable = false;
  if (auto* player = GetNode().Get<Engine::ClipPlayer>()) player->Stop();
  if (isHeld) {
    FlipComplete();
    return;
  }
  PlayClip(Core::Ref<Engine::Node>(&GetNode()), "CardFlipIn");
  if (QuarryVideoPoker* machine = Machine()) machine->PlayFlip();
}

void QvpPlayingCard::FlipComplete() {
  if (!isFlipBack && !isDoubleGame) {
    Messenger::Broadcast("FlipNextCard", MessengerMode::DontRequireListener);
    return;
  }
  if (!isHeld && BonusOverlay) {
    BonusOverlay->SetLocalScale(Engine::Vec3(0, 1, 1));
    BonusOverlay->SetActive(false);
  }
  isFlipBack = false;
  Messenger::Broadcast("FlipBackComplete", MessengerMode::DontRequireListener);
}

void QvpPlayingCard::FlipCardBack() {
  interactable = false;
  isFlipBack = true;
  if (isHeld) {
    FlipComplete();
    return;
  }
  PlayClip(Core::Ref<Engine::Node>(&GetNode()), "CardFlipIn");
}

void QvpPlayingCard::ShrinkCard() {
  PlayClip(Core::Ref<Engine::Node>(&GetNode()), "CardShrink");
}

void QvpPlayingCard::ShrinkComplete() {
  PlayClip(Core::Ref<Engine::Node>(&GetNode()), "CardScaleUp");
  Messenger::Broadcast("ShrinkComplete", MessengerMode::DontRequireListener);
}

void QvpPlayingCard::ToggleHold() {
  isHeld = !isHeld;
  ShowNode(HoldOverlay, isHeld);
}

void QvpPlayingCard::ClearHold() {
  if (HoldOverlay && HoldOverlay->ActiveSelf()) HoldOverlay->SetActive(false);
}

void QvpPlayingCard::EnableCardOverlay(bool show) {
  ShowNode(CardOverlay, show);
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

void QvpPlayingCard::OnShowPopup(const std::string& popup) {
  if (!IsActiveAndEnabled()) return;
  if (isDoubleGame && popup == "PopupYouLose") {
    isDoubleGame = false;
    if (card) card->IsHighlightCard = false;
  }
  ReflectState();
}

void QvpDoubleGameUI::Describe(Core::TypeTable<QvpDoubleGameUI>& type) {
  type.Base<Engine::Component>().Field("cards", &QvpDoubleGameUI::cards);
}

void QvpDoubleGameUI::Launch(const QvpCards& dealt, std::int64_t) {
  _deck = dealt;
  gameOver = false;
  for (std::size_t i = 0; i < cards.size() && i < dealt.size(); ++i) {
    QvpPlayingCard* view = cards[i].Get();
    if (view == nullptr) continue;
    view->Reset();
    view->ReflectSimCard(dealt[i], true, false, false);
    if (i == 0) {
      view->ReflectState();
      view->FlipCardUp();
    } else {
      view->interactable = true;
    }
  }
}

void QvpDoubleGameUI::SetSelectedCard(QvpPlayingCard& view, std::int32_t) {
  if (gameOver) return;
  gameOver = true;
  view.PlayFlipAnimation();
}

void QvpMessageUI::Describe(Core::TypeTable<QvpMessageUI>& type) {
  using Self = QvpMessageUI;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("doubleIt", &Self::doubleIt)
      .Field("youWinPoup", &Self::youWinPoup)
      .Field("youLosePopup", &Self::youLosePopup)
      .Field("pushPopup", &Self::pushPopup)
      .Field("infoMessage", &Self::infoMessage)
      .Field("minBetMessage", &Self::minBetMessage)
      .Field("limitWarning", &Self::limitWarning)
      .Field("doubleItBtn", &Self::doubleItBtn)
      .Field("noThanksBtn", &Self::noThanksBtn)
      .Field("handOutCome", &Self::handOutCome)
      .Field("bonusMsg", &Self::bonusMsg)
      .Field("infoMsg", &Self::infoMsg)
      .Field("doubleItMsg", &Self::doubleItMsg)
      .Field("messageDelay", &Self::messageDelay)
      .Method("DoubleIt", &Self::DoubleIt)
      .Method("NoThanks", &Self::NoThanks);
}

void QvpMessageUI::Init(Qor::Services::ScreenManagerService::IScreenModel& screenModel) {
  _screenModel = &screenModel;
}

QuarryVideoPoker* QvpMessageUI::Machine() const {
  return GetNode().GetInParents<QuarryVideoPoker>();
}

void QvpMessageUI::OnStart() {
  for (const auto* node :
       {&doubleIt, &youWinPoup, &youLosePopup, &pushPopup, &minBetMessage, &limitWarning}) {
    ShowNode(*node, false);
  }
  if (bonusMsg) bonusMsg->GetNode().SetActive(false);
}

void QvpMessageUI::StopPending() {
  pending.Clear();
}

void QvpMessageUI::SetAmount(const Core::Ref<Engine::Node>& popup, std::int64_t amount) {
  if (!popup) return;
  // The popup's label for the amount, or its first one.
  Engine::Node* holder = popup->FindDescendant("Amount");
  Engine::Label* label = holder != nullptr ? holder->Get<Engine::Label>()
                                           : popup->GetInChildren<Engine::Label>(Engine::Inactive::Include);
  if (label != nullptr) label->text = Grouped(amount);
}

void QvpMessageUI::ShowWinMessage(const std::string& outcome, const std::string& invite,
                                  std::int64_t amount) {
  handOutcomeMsg = outcome;
  inviteMsg = invite;
  winAmount = amount;
  Core::StartRoutine(&pending, ShowPopup(youWinPoup, "win"));
}

void QvpMessageUI::ShowLoseMessage(const std::string& outcome, std::int64_t amount, bool doubleGame) {
  handOutcomeMsg = outcome;
  loseAmount = amount;
  isDoubleGame = doubleGame;
  Core::StartRoutine(&pending, ShowPopup(youLosePopup, "lose"));
}

void QvpMessageUI::ShowPushMessage(const std::string& text, std::int64_t amount, bool doubleGame) {
  pushMsg = text;
  pushAmount = amount;
  isDoubleGame = doubleGame;
  Core::StartRoutine(&pending, ShowPopup(pushPopup, "push"));
}

Core::Routine QvpMessageUI::ShowPopup(Core::Ref<Engine::Node> popup, std::string kind) {
  co_await Core::Seconds(messageDelay);
  if (!popup) co_return;
  popup->SetLocalScale(Engine::Vec3(0, 0, 1));
  popup->SetActive(true);
  PlayClip(popup, "PopupGrow");
  if (kind == "win") {
    SetAmount(popup, winAmount);
    SetText(handOutCome, handOutcomeMsg);
    if (infoMessage && infoMessage->ActiveSelf()) infoMessage->SetActive(false);
    Core::StartRoutine(&pending, OutMessage("win"));
  } else if (kind == "lose") {
    SetAmount(popup, loseAmount);
    SetText(handOutCome, handOutcomeMsg);
    if (isDoubleGame) {
      isDoubleGame = false;
    } else {
      Core::StartRoutine(&pending, OutMessage("lose"));
    }
  } else {
    SetAmount(popup, pushAmount);
    if (!isDoubleGame) SetText(handOutCome, pushMsg);
    isDoubleGame = false;
  }
}

Core::Routine QvpMessageUI::OutMessage(std::string kind) {
  co_await Core::Seconds(0.1);
  if (kind == "win") {
    co_await Core::Seconds(0.15);
    ShowNode(doubleIt, true);
    SetText(doubleItMsg, inviteMsg);
    HideInfoMsg();
  } else {
    SetInfoMessage(kNewHand);
  }
}

void QvpMessageUI::SetInfoMessage(const std::string& text) {
  if (infoMessage) {
    infoMessage->SetLocalScale(Engine::Vec3(0, 1, 1));
    infoMessage->SetActive(true);
    PlayClip(infoMessage, "MessageExpand");
  }
  SetText(infoMsg, text);
  if (QuarryVideoPoker* machine = Machine()) machine->PlayFlipComplete();
}

void QvpMessageUI::SetFinalMessage(const std::string& text, std::int64_t amount) {
  SetInfoMessage(text);
  ShowNode(youWinPoup, true);
  if (youWinPoup) youWinPoup->SetLocalScale(1);
  SetAmount(youWinPoup, amount);
}

void QvpMessageUI::HideInfoMsg() {
  PlayClip(infoMessage, "MessageShrink");
}

void QvpMessageUI::ClearMessages() {
  for (const auto* node :
       {&doubleIt, &youWinPoup, &youLosePopup, &pushPopup, &minBetMessage, &limitWarning}) {
    ShowNode(*node, false);
  }
  if (bonusMsg) bonusMsg->GetNode().SetActive(false);
  SetText(handOutCome, "");
}

void QvpMessageUI::ClearOutcomeMessages() {
  for (const auto* node : {&youWinPoup, &youLosePopup, &pushPopup}) ShowNode(*node, false);
  if (bonusMsg) bonusMsg->GetNode().SetActive(false);
}

void QvpMessageUI::ShowMinBetMsg() {
  if (QuarryVideoPoker* machine = Machine()) machine->PlayFlipComplete();
  ShowNode(infoMessage, false);
  ShowNode(minBetMessage, true);
  PlayClip(minBetMessage, "MessageExpand");
}

Core::Routine QvpMessageUI::HideLater(Core::Ref<Engine::Node> banner) {
  co_await Core::Seconds(0.5);
  ShowNode(banner, false);
}

void QvpMessageUI::HideMinBetMsg() {
  if (!minBetMessage || !minBetMessage->ActiveSelf()) return;
  PlayClip(minBetMessage, "MessageShrink");
  Core::StartRoutine(this, HideLater(minBetMessage));
}

void QvpMessageUI::ShowLimitWarning(bool isMaxBet) {
  if (limitWarning) {
    if (auto* text = limitWarning->FindDescendant("MessageText")) {
      if (auto* label = text->Get<Engine::Label>()) {
        label->text = isMaxBet ? "You've reached the maximum bet." : "You can't afford a higher bet.";
      }
    }
  }
  if (QuarryVideoPoker* machine = Machine()) machine->PlayFlipComplete();
  if (bonusMsg) bonusMsg->GetNode().SetActive(false);
  ShowNode(minBetMessage, false);
  ShowNode(infoMessage, false);
  ShowNode(limitWarning, true);
  PlayClip(limitWarning, "MessageExpand");
}

void QvpMessageUI::HideLimitWarningtMsg() {
  if (!limitWarning || !limitWarning->ActiveSelf()) return;
  PlayClip(limitWarning, "MessageShrink");
  Core::StartRoutine(this, HideLater(limitWarning));
}

void QvpMessageUI::DoubleIt() {
  if (_screenModel && _screenModel->ModalState()) return;
  Qor::Common::Logger::QorLog::BeginUserFlow(kDoubleFlow);
  Messenger::Broadcast("LaunchDoubleGame");
  ShowNode(doubleIt, false);
}

void QvpMessageUI::NoThanks() {
  if (_screenModel && _screenModel->ModalState()) return;
  ShowNode(doubleIt, false);
  if (QuarryVideoPoker* machine = Machine()) machine->PlayFlipComplete();
  SetInfoMessage(kNewHand);
  Messenger::Broadcast("NoThanksSelected");
}

void QvpMessageUI::ShowBonusTokenMessage() {
  SetText(bonusMsg, "BONUS TOKENS ADDED!");
  if (bonusMsg) bonusMsg->GetNode().SetActive(true);
}

void QvpMessageUI::ShowBonusTokensWon(std::int32_t count) {
  SetText(bonusMsg, Grouped(count) + (count == 1 ? " bonus token won!" : " bonus tokens won!"));
  if (bonusMsg) bonusMsg->GetNode().SetActive(true);
}

void QvpMessageUI::SetOfferButtonsEnabled(bool enabled) {
  for (const auto* node : {&doubleItBtn, &noThanksBtn}) {
    if (*node) {
      if (auto* button = (*node)->Get<Engine::Button>()) button->SetInteractable(enabled);
    }
  }
}

void QvpPayoutUI::Describe(Core::TypeTable<QvpPayoutUI>& type) {
  using Self = QvpPayoutUI;
  type.Base<Engine::Component>()
      .Field("hand", &Self::hand)
      .Field("buttons", &Self::buttons)
      .Field("toggleCheatMsg", &Self::toggleCheatMsg)
      .Field("dealButton", &Self::dealButton)
      .Method("EnableCheats", &Self::EnableCheats);
}

void QvpPayoutUI::OnStart() {
  if (Engine::Node* overlay = GetNode().FindDescendant("bgOverlay")) {
    bgOverly = Core::Ref<Engine::Node>(overlay);
    overlay->SetActive(false);
  }
  OnPayoutSelected("ROYAL_FLUSH");
}

void QvpPayoutUI::OnEnable() {
  Messenger::AddListener("QVPEvent", {this, &QvpPayoutUI::OnPayoutSelected});
}

void QvpPayoutUI::SlideIn() {
  isActive = true;
  ShowNode(bgOverly, true);
  PlayClip(Core::Ref<Engine::Node>(&GetNode()), "PaySlideIn");
  if (dealButton) {
    if (auto* deal = dealButton->Get<QVPButton>()) deal->isActive = false;
  }
}

void QvpPayoutUI::SlideOut() {
  isActive = false;
  PlayClip(Core::Ref<Engine::Node>(&GetNode()), "PaySlideOut");
  ShowNode(bgOverly, false);
  if (dealButton) {
    if (auto* deal = dealButton->Get<QVPButton>()) deal->isActive = true;
  }
}

void QvpPayoutUI::ResetAlphas() {
  for (const auto& card : hand) {
    if (card) card->SetFaceDownAlpha(1);
  }
  for (const auto& row : buttons) {
    if (row) row->alpha = 0;
  }
}

void QvpPayoutUI::SetButtonAlpha(std::int32_t row) {
  if (Core::HasIndex(buttons, row) && buttons[row]) buttons[row]->alpha = 1;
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
  ResetAlphas();
  for (const Example& example : examples) {
    if (name != example.name) continue;
    SetButtonAlpha(example.row);
    for (std::size_t i = 0; i < hand.size() && i < example.cards.size(); ++i) {
      if (!hand[i]) continue;
      if (hand[i]->CardSprite) hand[i]->CardSprite->GetNode().SetActive(false);
      if (hand[i]->pokerCard) hand[i]->pokerCard->SetCard(example.cards[i]);
      // A card that does not count shows its back, faded.
      hand[i]->SetFaceDownAlpha(example.cards[i] < 0 ? 0.5f : 1.0f);
    }
    return;
  }
}

void QvpPayoutUI::EnableCheats() {
  if (!kIsDevelopmentBuild) return;
  if (toggleCheatMsg)
    toggleCheatMsg->text = toggleCheatMsg->text == "Cheats Off" ? "Cheats On" : "Cheats Off";
  Messenger::Broadcast("ToggleCheat", MessengerMode::DontRequireListener);
}

void QvpHandResultPopup::Describe(Core::TypeTable<QvpHandResultPopup>& type) {
  type.Base<Engine::Component>().Method("OnShowPopup", &QvpHandResultPopup::OnShowPopup);
}

void QvpHandResultPopup::OnShowPopup() {
  Messenger::Broadcast("OnShowPopup", GetNode().name, MessengerMode::DontRequireListener);
}

}  // namespace Games::QuarryPoker

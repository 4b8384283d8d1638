#include "games/deuces_wild/views.h"

#include "core/format.h"
#include "core/runtime.h"
#include "core/type_table.h"
#include "engine/scene/node.h"
#include "games/deuces_wild/buttons.h"
#include "games/deuces_wild/machine.h"
#include "games/shared/messenger.h"
#include "host/common.h"

namespace Games::DeucesWild {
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

void DwPokerPlayingCard::Describe(Core::TypeTable<DwPokerPlayingCard>& type) {
  using Self = DwPokerPlayingCard;
  type.Base<Engine::Component>()
      .Field("CardOverlay", &Self::CardOverlay)
      .Field("HoldOverlay", &Self::HoldOverlay)
      .Field("CardSprite", &Self::CardSprite)
      .Field("BonusOverlay", &Self::BonusOverlay)
      .Field("sprites", &Self::sprites)
      .Method("FlipCardUp", &Self::FlipCardUp)
      .Method("FlipComplete", &Self::FlipComplete)
      .Method("ShrinkComplete", &Self::ShrinkComplete);
}

DeucesWild* DwPokerPlayingCard::Machine() const {
  return GetNode().GetInParents<DeucesWild>();
}

void DwPokerPlayingCard::OnStart() {
  ShowNode(CardOverlay, false);
  ShowNode(HoldOverlay, false);
  ShowNode(BonusOverlay, false);
}

void DwPokerPlayingCard::OnEnable() {
  Messenger::AddListener("OnShowPopup", {this, &DwPokerPlayingCard::OnShowPopup});
}

std::string DwPokerPlayingCard::SpriteName(const DWCard& card) {
  return std::string(1, card.mSuit) + std::to_string(card.mRank == -1 ? 2 : card.mRank);
}

void DwPokerPlayingCard::SetSprite(const std::string& name) {
  if (!CardSprite) return;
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
  if (BonusOverlay) BonusOverlay->SetLocalScale(Engine::Vec3(0, 1, 1));
  if (showBack) SetSprite("cardback");
}

void DwPokerPlayingCard::ReflectSimCard(const DWCardRef& shown, bool doubleGame, bool, bool openingDeal) {
  card = shown;
  cardType = card ? SpriteName(*card) : "cardback";
  isOpeningDeal = openingDeal;
  isDoubleGame = doubleGame;
}

void DwPokerPlayingCard::ReflectState() {
  if ((card && card->isHiLightCard) || isDoubleGame) {
    ShowNode(HoldOverlay, false);
    ShowNode(CardOverlay, false);
  } else {
    ShowNode(HoldOverlay, false);
    ShowNode(CardOverlay, true);
  }
}

void DwPokerPlayingCard::FlipCardUp() {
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

void DwPokerPlayingCard::PlayFlipAnimation() {
  interactable = false;
  if (auto* player = GetNode().Get<Engine::ClipPlayer>()) player->Stop();
  if (isHeld) {
    FlipComplete();
    return;
  }
  PlayClip(Core::Ref<Engine::Node>(&GetNode()), "CardFlipIn");
  if (DeucesWild* machine = Machine()) machine->PlayFlip();
}

void DwPokerPlayingCard::FlipComplete() {
  if (!isFlipBack && !isDoubleGame) {
    Messenger::Broadcast("FlipNextCard", MessengerMode::DontRequireListener);
    return;
  }
  if (!isHeld) ShowNode(BonusOverlay, false);
  isFlipBack = false;
  Messenger::Broadcast("FlipBackComplete", MessengerMode::DontRequireListener);
}

void DwPokerPlayingCard::FlipCardBack() {
  interactable = false;
  isFlipBack = true;
  if (isHeld) {
    FlipComplete();
    return;
  }
  PlayClip(Core::Ref<Engine::Node>(&GetNode()), "CardFlipIn");
}

void DwPokerPlayingCard::ShrinkCard() {
  PlayClip(Core::Ref<Engine::Node>(&GetNode()), "CardShrink");
}

void DwPokerPlayingCard::ShrinkComplete() {
  PlayClip(Core::Ref<Engine::Node>(&GetNode()), "CardScaleUp");
  Messenger::Broadcast("ShrinkComplete", MessengerMode::DontRequireListener);
}

void DwPokerPlayingCard::ToggleHold() {
  isHeld = !isHeld;
  ShowNode(HoldOverlay, isHeld);
}

void DwPokerPlayingCard::ClearHold() {
  if (HoldOverlay && HoldOverlay->ActiveSelf()) HoldOverlay->SetActive(false);
}

void DwPokerPlayingCard::EnableCardOverlay(bool show) {
  ShowNode(CardOverlay, show);
}

void DwPokerPlayingCard::ToggleBonus(bool bonus) {
  if (!bonus && BonusOverlay && BonusOverlay->ActiveSelf()) {
    Core::Log(Core::LogLevel::Debug, "Hide Bonus Overlay");
    PlayClip(BonusOverlay, "BonusFlipOut");
  }
}

void DwPokerPlayingCard::OnShowPopup(const std::string& popup) {
  if (!IsActiveAndEnabled()) return;
  if (isDoubleGame && popup == "PopupYouLose") {
    isDoubleGame = false;
    if (card) card->isHiLightCard = false;
  }
  ReflectState();
}

void DwPokerDoubleGameUI::Describe(Core::TypeTable<DwPokerDoubleGameUI>& type) {
  type.Base<Engine::Component>().Field("cards", &DwPokerDoubleGameUI::cards);
}

void DwPokerDoubleGameUI::Launch(const DWCards& dealt, std::int64_t) {
  _deck = dealt;
  gameOver = false;
  for (std::size_t i = 0; i < cards.size() && i < dealt.size(); ++i) {
    DwPokerPlayingCard* view = cards[i].Get();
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

void DwPokerDoubleGameUI::SetSelectedCard(DwPokerPlayingCard& view, std::int32_t) {
  if (gameOver) return;
  gameOver = true;
  view.PlayFlipAnimation();
}

void DwPokerMessageUI::Describe(Core::TypeTable<DwPokerMessageUI>& type) {
  using Self = DwPokerMessageUI;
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

void DwPokerMessageUI::Init(Qor::Services::ScreenManagerService::IScreenModel& screenModel) {
  _screenModel = &screenModel;
}

DeucesWild* DwPokerMessageUI::Machine() const {
  return GetNode().GetInParents<DeucesWild>();
}

void DwPokerMessageUI::OnStart() {
  for (const auto* node :
       {&doubleIt, &youWinPoup, &youLosePopup, &pushPopup, &minBetMessage, &limitWarning}) {
    ShowNode(*node, false);
  }
  if (bonusMsg) bonusMsg->GetNode().SetActive(false);
}

void DwPokerMessageUI::StopPending() {
  pending.Clear();
}

void DwPokerMessageUI::SetAmount(const Core::Ref<Engine::Node>& popup, std::int64_t amount) {
  if (!popup) return;
  // The popup's label for the amount, or its first one.
  Engine::Node* holder = popup->FindDescendant("Amount");
  Engine::Label* label = holder != nullptr ? holder->Get<Engine::Label>()
                                           : popup->GetInChildren<Engine::Label>(Engine::Inactive::Include);
  if (label != nullptr) label->text = Grouped(amount);
}

void DwPokerMessageUI::ShowWinMessage(const std::string& outcome, const std::string& invite,
                                      std::int64_t amount) {
  handOutcomeMsg = outcome;
  inviteMsg = invite;
  winAmount = amount;
  Core::StartRoutine(&pending, ShowPopup(youWinPoup, "win"));
}

void DwPokerMessageUI::ShowLoseMessage(const std::string& outcome, std::int64_t amount, bool doubleGame) {
  handOutcomeMsg = outcome;
  loseAmount = amount;
  isDoubleGame = doubleGame;
  Core::StartRoutine(&pending, ShowPopup(youLosePopup, "lose"));
}

void DwPokerMessageUI::ShowPushMessage(const std::string& text, std::int64_t amount, bool doubleGame) {
  pushMsg = text;
  pushAmount = amount;
  isDoubleGame = doubleGame;
  Core::StartRoutine(&pending, ShowPopup(pushPopup, "push"));
}

Core::Routine DwPokerMessageUI::ShowPopup(Core::Ref<Engine::Node> popup, std::string kind) {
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

Core::Routine DwPokerMessageUI::OutMessage(std::string kind) {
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

void DwPokerMessageUI::SetInfoMessage(const std::string& text) {
  if (infoMessage) {
    infoMessage->SetLocalScale(Engine::Vec3(0, 1, 1));
    infoMessage->SetActive(true);
    PlayClip(infoMessage, "MessageExpand");
  }
  SetText(infoMsg, text);
  if (DeucesWild* machine = Machine()) machine->PlayFlipComplete();
}

void DwPokerMessageUI::SetFinalMessage(const std::string& text, std::int64_t amount) {
  SetInfoMessage(text);
  ShowNode(youWinPoup, true);
  if (youWinPoup) youWinPoup->SetLocalScale(1);
  SetAmount(youWinPoup, amount);
}

void DwPokerMessageUI::HideInfoMsg() {
  PlayClip(infoMessage, "MessageShrink");
}

void DwPokerMessageUI::ClearMessages() {
  for (const auto* node :
       {&doubleIt, &youWinPoup, &youLosePopup, &pushPopup, &minBetMessage, &limitWarning}) {
    ShowNode(*node, false);
  }
  if (bonusMsg) bonusMsg->GetNode().SetActive(false);
  SetText(handOutCome, "");
}

void DwPokerMessageUI::ClearOutcomeMessages() {
  for (const auto* node : {&youWinPoup, &youLosePopup, &pushPopup}) ShowNode(*node, false);
  if (bonusMsg) bonusMsg->GetNode().SetActive(false);
}

void DwPokerMessageUI::ShowMinBetMsg() {
  if (DeucesWild* machine = Machine()) machine->PlayFlipComplete();
  ShowNode(infoMessage, false);
  ShowNode(minBetMessage, true);
  PlayClip(minBetMessage, "MessageExpand");
}

Core::Routine DwPokerMessageUI::HideLater(Core::Ref<Engine::Node> banner) {
  co_await Core::Seconds(0.5);
  ShowNode(banner, false);
}

void DwPokerMessageUI::HideMinBetMsg() {
  if (!minBetMessage || !minBetMessage->ActiveSelf()) return;
  PlayClip(minBetMessage, "MessageShrink");
  Core::StartRoutine(this, HideLater(minBetMessage));
}

void DwPokerMessageUI::ShowLimitWarning(bool isMaxBet) {
  if (limitWarning) {
    if (auto* text = limitWarning->FindDescendant("MessageText")) {
      if (auto* label = text->Get<Engine::Label>()) {
        label->text = isMaxBet ? "You've reached the maximum bet." : "You can't afford a higher bet.";
      }
    }
  }
  if (DeucesWild* machine = Machine()) machine->PlayFlipComplete();
  if (bonusMsg) bonusMsg->GetNode().SetActive(false);
  ShowNode(minBetMessage, false);
  ShowNode(infoMessage, false);
  ShowNode(limitWarning, true);
  PlayClip(limitWarning, "MessageExpand");
}

void DwPokerMessageUI::HideLimitWarningtMsg() {
  if (!limitWarning || !limitWarning->ActiveSelf()) return;
  PlayClip(limitWarning, "MessageShrink");
  Core::StartRoutine(this, HideLater(limitWarning));
}

void DwPokerMessageUI::DoubleIt() {
  if (_screenModel && _screenModel->ModalState()) return;
  Qor::Common::Logger::QorLog::BeginUserFlow(kDoubleFlow);
  Messenger::Broadcast("LaunchDoubleGame");
  ShowNode(doubleIt, false);
}

void DwPokerMessageUI::NoThanks() {
  if (_screenModel && _screenModel->ModalState()) return;
  ShowNode(doubleIt, false);
  if (DeucesWild* machine = Machine()) machine->PlayFlipComplete();
  SetInfoMessage(kNewHand);
  Messenger::Broadcast("NoThanksSelected");
}

void DwPokerMessageUI::ShowBonusTokenMessage() {
  SetText(bonusMsg, "BONUS TOKENS ADDED TO DECK!");
  if (bonusMsg) bonusMsg->GetNode().SetActive(true);
}

void DwPokerMessageUI::ShowBonusTokensWon(std::int32_t count) {
  SetText(bonusMsg, Grouped(count) + (count == 1 ? " bonus token won!" : " bonus tokens won!"));
  if (bonusMsg) bonusMsg->GetNode().SetActive(true);
}

void DwPokerMessageUI::SetOfferButtonsEnabled(bool enabled) {
  for (const auto* node : {&doubleItBtn, &noThanksBtn}) {
    if (*node) {
      if (auto* button = (*node)->Get<Engine::Button>()) button->SetInteractable(enabled);
    }
  }
}

void DwPokerPayoutUI::Describe(Core::TypeTable<DwPokerPayoutUI>& type) {
  using Self = DwPokerPayoutUI;
  type.Base<Engine::Component>()
      .Field("hand", &Self::hand)
      .Field("buttons", &Self::buttons)
      .Field("toggleCheatMsg", &Self::toggleCheatMsg)
      .Field("dealButton", &Self::dealButton)
      .Method("EnableCheats", &Self::EnableCheats);
}

void DwPokerPayoutUI::OnStart() {
  if (Engine::Node* overlay = GetNode().FindDescendant("bgOverlay")) {
    bgOverly = Core::Ref<Engine::Node>(overlay);
    overlay->SetActive(false);
  }
  OnPayoutSelected("ROYAL_FLUSH");
}

void DwPokerPayoutUI::OnEnable() {
  Messenger::AddListener("DWEvent", {this, &DwPokerPayoutUI::OnPayoutSelected});
}

void DwPokerPayoutUI::SlideIn() {
  isActive = true;
  ShowNode(bgOverly, true);
  PlayClip(Core::Ref<Engine::Node>(&GetNode()), "PaySlideIn");
  if (dealButton) {
    if (auto* deal = dealButton->Get<DWButton>()) deal->isActive = false;
  }
}

void DwPokerPayoutUI::SlideOut() {
  isActive = false;
  PlayClip(Core::Ref<Engine::Node>(&GetNode()), "PaySlideOut");
  ShowNode(bgOverly, false);
  if (dealButton) {
    if (auto* deal = dealButton->Get<DWButton>()) deal->isActive = true;
  }
}

void DwPokerPayoutUI::ResetAlphas() {
  for (const auto& card : hand) {
    if (card) card->SetFaceDownAlpha(1);
  }
  for (const auto& row : buttons) {
    if (row) row->alpha = 0;
  }
}

void DwPokerPayoutUI::SetButtonAlpha(std::int32_t row) {
  if (Core::HasIndex(buttons, row) && buttons[row]) buttons[row]->alpha = 1;
}

void DwPokerPayoutUI::OnPayoutSelected(const std::string& name) {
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
  ResetAlphas();
  for (const Example& example : examples) {
    if (std::ranges::find(example.names, name) == example.names.end()) continue;
    SetButtonAlpha(example.row);
    for (std::size_t i = 0; i < hand.size() && i < example.cards.size(); ++i) {
      if (!hand[i]) continue;
      // A card that does not count shows its back, faded.
      hand[i]->SetSprite(example.cards[i].empty() ? "cardback" : example.cards[i]);
      hand[i]->SetFaceDownAlpha(example.cards[i].empty() ? 0.5f : 1.0f);
    }
    return;
  }
}

void DwPokerPayoutUI::EnableCheats() {
  if (toggleCheatMsg)
    toggleCheatMsg->text = toggleCheatMsg->text == "Cheats Off" ? "Cheats On" : "Cheats Off";
  // Nothing in the machine listens to it.
  Messenger::Broadcast("ToggleCheat", MessengerMode::DontRequireListener);
}

void DwPokerHandResultPopup::Describe(Core::TypeTable<DwPokerHandResultPopup>& type) {
  type.Base<Engine::Component>().Method("OnShowPopup", &DwPokerHandResultPopup::OnShowPopup);
}

void DwPokerHandResultPopup::OnShowPopup() {
  Messenger::Broadcast("OnShowPopup", GetNode().name, MessengerMode::DontRequireListener);
}

}  // namespace Games::DeucesWild

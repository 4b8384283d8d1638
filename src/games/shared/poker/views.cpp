/*
 * Runs the message bar with its result popups and turns button presses into calls by name on a
 * target node. An outcome call stores its texts and amount and starts a wait on `pending`; the
 * delayed half then shows the popup and, after a win or an ordinary loss, starts a second wait for
 * what follows. Command and card buttons ask the injected screen model whether a dialog is up
 * before they send their message. A result popup broadcasts its node's name when it is enabled,
 * which is how the cards learn of the outcome.
 */
#include "games/shared/poker/views.h"

#include "core/runtime.h"
#include "core/text.h"
#include "engine/scene/node.h"
#include "engine/ui/widgets.h"
#include "host/common.h"

namespace Games::Shared::Poker {
namespace {

// A null model counts as no dialog, so a button that has not been through Init still answers.
bool Modal(const Qor::Services::ScreenManagerService::IScreenModel* screenModel) {
  return screenModel != nullptr && screenModel->ModalState();
}

// Shown after an ordinary loss and after a declined double.
constexpr const char* kNewHand = "Tap the DEAL button to begin a new hand.";

}  // namespace

void PokerMessageUI::Describe(Core::TypeTable<PokerMessageUI>& type) {
  using Self = PokerMessageUI;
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
      .Field("infoMsgScale", &Self::infoMsgScale)
      .Field("scaleAmount", &Self::scaleAmount)
      .Method("DelayWinMessage", &Self::DelayWinMessage)
      .Method("DelayLoseMessage", &Self::DelayLoseMessage)
      .Method("DelayPushMessage", &Self::DelayPushMessage)
      .Method("DoubleIt", &Self::DoubleIt)
      .Method("NoThanks", &Self::NoThanks);
}

void PokerMessageUI::Init(Qor::Services::ScreenManagerService::IScreenModel& screenModel) {
  // Kept as a plain pointer and not owned, so the model has to outlive this component.
  _screenModel = &screenModel;
}

// The sound is asked of the PokerTableSounds found among the node's parents; with none there, the
// bar stays silent.
void PokerMessageUI::PlayFlipComplete() const {
  if (auto* sounds = GetNode().GetInParents<PokerTableSounds>()) sounds->PlayFlipComplete();
}

void PokerMessageUI::OnStart() {
  // The info bar is not in the list: it keeps the state that the scene gave it.
  for (const auto* node :
       {&doubleIt, &youWinPoup, &youLosePopup, &pushPopup, &minBetMessage, &limitWarning}) {
    ShowNode(*node, false);
  }
  if (bonusMsg) bonusMsg->GetNode().SetActive(false);
}

// Ends both kinds of wait on `pending`, the one before a popup and the one after it. The timers
// that hide the bet banners run on the component itself and go on.
void PokerMessageUI::StopPending() {
  pending.Clear();
}

void PokerMessageUI::SetAmount(const Core::Ref<Engine::Node>& popup, std::int64_t amount) {
  if (!popup) return;
  // The popup's label for the amount, or its first one.
  Engine::Node* holder = popup->FindDescendant("Amount");
  // A node named Amount that has no label ends the search; the first-label fallback serves only
  // popups without such a node.
  Engine::Label* label = holder != nullptr ? holder->Get<Engine::Label>()
                                           : popup->GetInChildren<Engine::Label>(Engine::Inactive::Include);
  if (label != nullptr) label->text = Grouped(amount);
}

void PokerMessageUI::ShowWinMessage(const std::string& outcome, const std::string& invite,
                                    std::int64_t amount) {
  handOutcomeMsg = outcome;
  inviteMsg = invite;
  winAmount = amount;
  Core::StartRoutine(&pending, Later(messageDelay, &PokerMessageUI::DelayWinMessage));
}

void PokerMessageUI::ShowLoseMessage(const std::string& outcome, std::int64_t amount) {
  handOutcomeMsg = outcome;
  loseAmount = amount;
  Core::StartRoutine(&pending, Later(messageDelay, &PokerMessageUI::DelayLoseMessage));
}

void PokerMessageUI::ShowLoseMessage(const std::string& outcome, std::int64_t amount, bool doubleGame) {
  // The mark is set before the wait starts, and DelayLoseMessage clears it once the popup is
  // shown, so it holds for one result.
  isDoubleGame = doubleGame;
  ShowLoseMessage(outcome, amount);
}

void PokerMessageUI::ShowPushMessage(const std::string& text, std::int64_t amount) {
  pushMsg = text;
  pushAmount = amount;
  Core::StartRoutine(&pending, Later(messageDelay, &PokerMessageUI::DelayPushMessage));
}

void PokerMessageUI::ShowPushMessage(const std::string& text, std::int64_t amount, bool doubleGame) {
  isDoubleGame = doubleGame;
  ShowPushMessage(text, amount);
}

// The delayed half reads the values when it runs, so two calls in quick succession both show the later ones.
Core::Routine PokerMessageUI::Later(float seconds, void (PokerMessageUI::*half)()) {
  co_await Core::Seconds(seconds);
  (this->*half)();
}

// Dereferences `popup` without a test, so the caller must have checked it.
void PokerMessageUI::ShowOutcome(const Core::Ref<Engine::Node>& popup, std::int64_t amount) {
  // The popup is made flat before it is shown, so that it does not appear at its old size before
  // PopupGrow takes over.
  popup->SetLocalScale(Engine::Vec3(0, 0, 1));
  popup->SetActive(true);
  PlayClip(popup, "PopupGrow");
  SetAmount(popup, amount);
}

void PokerMessageUI::DelayWinMessage() {
  // Without the popup the whole step is dropped, the offer of a double included.
  if (!youWinPoup) return;
  ShowOutcome(youWinPoup, winAmount);
  SetText(handOutCome, handOutcomeMsg);
  if (infoMessage && infoMessage->ActiveSelf()) infoMessage->SetActive(false);
  Core::StartRoutine(&pending, DelayedOutMessage("win"));
}

void PokerMessageUI::DelayLoseMessage() {
  if (!youLosePopup) return;
  ShowOutcome(youLosePopup, loseAmount);
  SetText(handOutCome, handOutcomeMsg);
  // A double's loss brings no new-hand line from here. The mark is used up, so the next loss
  // counts as an ordinary one unless the caller sets it again.
  if (isDoubleGame) {
    isDoubleGame = false;
  } else {
    Core::StartRoutine(&pending, DelayedOutMessage("lose"));
  }
}

void PokerMessageUI::DelayPushMessage() {
  if (!pushPopup) return;
  ShowOutcome(pushPopup, pushAmount);
  // A double's push leaves the hand's outcome line as it was, and `pushMsg` is then not shown.
  if (!isDoubleGame) SetText(handOutCome, pushMsg);
  isDoubleGame = false;
}

// `kind` is taken by value because the routine still reads it after its first wait, when the
// caller's temporary is gone.
Core::Routine PokerMessageUI::DelayedOutMessage(std::string kind) {
  co_await Core::Seconds(0.1);
  if (kind == "win") {
    // The offer comes 0.1 + 0.15 = 0.25 seconds after the popup, so with the default
    // `messageDelay` of 0.75 it appears about one second after ShowWinMessage. A loss's line needs
    // only the first 0.1.
    co_await Core::Seconds(0.15);
    ShowNode(doubleIt, true);
    SetText(doubleItMsg, inviteMsg);
    HideInfoMsg();
    // The prompt that has just appeared must not answer behind the open pay table.
    if (isPayoutTableActive) DisableMessageButtons();
  } else {
    SetInfoMessage(kNewHand);
  }
}

void PokerMessageUI::SetInfoMessage(const std::string& text) {
  if (infoMessage) {
    // Zero width at full height, set before the bar is shown, so that MessageExpand opens it
    // sideways from nothing.
    infoMessage->SetLocalScale(Engine::Vec3(0, 1, 1));
    infoMessage->SetActive(true);
    PlayClip(infoMessage, "MessageExpand");
  }
  SetText(infoMsg, text);
  if (infoMsg) infoMsg->GetNode().SetLocalScale(Engine::Vec3(InfoTextScale(text), InfoTextScale(text), 1));
  PlayFlipComplete();
}

float PokerMessageUI::InfoTextScale(const std::string& text) const {
  // Counted in 16-bit units: a character beyond the basic plane counts twice.
  std::int64_t length = 0;
  for (const char32_t point : Core::DecodeUtf8(text)) length += point > 0xFFFF ? 2 : 1;
  if (length <= 45 || scaleAmount == 0) return infoMsgScale;
  // The whole length is divided, not the part above 45, and the remainder is dropped. With a scale
  // of 40 and a `scaleAmount` of 10, 45 units keep 40, while 46 give 46 / 10 = 4 and so 36.
  return infoMsgScale - static_cast<float>(length / scaleAmount);
}

void PokerMessageUI::SetFinalMessage(const std::string& text, std::int64_t amount) {
  SetInfoMessage(text);
  ShowNode(youWinPoup, true);
  // No clip runs here, and ShowOutcome may have left the popup flat, so full size has to be set by
  // hand.
  if (youWinPoup) youWinPoup->SetLocalScale(1);
  SetAmount(youWinPoup, amount);
}

void PokerMessageUI::HideInfoMsg() {
  PlayClip(infoMessage, "MessageShrink");
}

// Leaves the info bar and the waits on `pending` alone: a popup still waiting appears afterwards
// unless StopPending is called too.
void PokerMessageUI::ClearMessages() {
  for (const auto* node :
       {&doubleIt, &youWinPoup, &youLosePopup, &pushPopup, &minBetMessage, &limitWarning}) {
    ShowNode(*node, false);
  }
  if (bonusMsg) bonusMsg->GetNode().SetActive(false);
  SetText(handOutCome, "");
}

// Narrower than ClearMessages: the offer of a double and the bet banners stay up.
void PokerMessageUI::ClearOutcomeMessages() {
  for (const auto* node : {&youWinPoup, &youLosePopup, &pushPopup}) ShowNode(*node, false);
  if (bonusMsg) bonusMsg->GetNode().SetActive(false);
  if (clearsOutcomeLine) SetText(handOutCome, "");
}

void PokerMessageUI::ShowMinBetMsg() {
  PlayFlipComplete();
  ShowNode(infoMessage, false);
  ShowNode(minBetMessage, true);
  PlayClip(minBetMessage, "MessageExpand");
}

// The half second leaves time for the shrink clip before the node goes. The routine holds its own
// reference to the banner across the wait.
Core::Routine PokerMessageUI::HideLater(Core::Ref<Engine::Node> banner) {
  co_await Core::Seconds(0.5);
  ShowNode(banner, false);
}

void PokerMessageUI::HideMinBetMsg() {
  if (!minBetMessage || !minBetMessage->ActiveSelf()) return;
  PlayClip(minBetMessage, "MessageShrink");
  Core::StartRoutine(this, HideLater(minBetMessage));
}

void PokerMessageUI::ShowLimitWarning(bool isMaxBet) {
  if (limitWarning) {
    if (auto* text = limitWarning->FindDescendant("MessageText")) {
      if (auto* label = text->Get<Engine::Label>()) {
        label->text = isMaxBet ? "You've reached the maximum bet." : "You can't afford a higher bet.";
      }
    }
  }
  PlayFlipComplete();
  // The warning takes the place of the token line, the minimum-bet banner and the info bar; hiding
  // it later brings none of them back.
  if (bonusMsg) bonusMsg->GetNode().SetActive(false);
  ShowNode(minBetMessage, false);
  ShowNode(infoMessage, false);
  ShowNode(limitWarning, true);
  PlayClip(limitWarning, "MessageExpand");
}

void PokerMessageUI::HideLimitWarningtMsg() {
  if (!limitWarning || !limitWarning->ActiveSelf()) return;
  PlayClip(limitWarning, "MessageShrink");
  Core::StartRoutine(this, HideLater(limitWarning));
}

void PokerMessageUI::DoubleIt() {
  if (_screenModel && _screenModel->ModalState()) return;
  // The flow begins before the broadcast, so that what the listeners do in answer falls inside it.
  Qor::Common::Logger::QorLog::BeginUserFlow(kDoubleFlow);
  Messenger::Broadcast("LaunchDoubleGame");
  ShowNode(doubleIt, false);
}

void PokerMessageUI::NoThanks() {
  if (_screenModel && _screenModel->ModalState()) return;
  ShowNode(doubleIt, false);
  PlayFlipComplete();
  SetInfoMessage(kNewHand);
  // Sent last, so listeners find the offer gone and the bar already changed.
  Messenger::Broadcast("NoThanksSelected");
}

void PokerMessageUI::ShowBonusTokenMessage() {
  SetText(bonusMsg, bonusTokensAddedText);
  if (bonusMsg) bonusMsg->GetNode().SetActive(true);
}

void PokerMessageUI::ShowBonusTokensWon(std::int32_t count) {
  // A count of 1 gives "1 bonus token won!", and 1200 gives "1,200 bonus tokens won!".
  SetText(bonusMsg, Grouped(count) + (count == 1 ? " bonus token won!" : " bonus tokens won!"));
  if (bonusMsg) bonusMsg->GetNode().SetActive(true);
}

void PokerMessageUI::SetOfferButtonsEnabled(bool enabled) {
  for (const auto* node : {&doubleItBtn, &noThanksBtn}) {
    if (*node) {
      if (auto* button = (*node)->Get<Engine::Button>()) button->SetInteractable(enabled);
    }
  }
}

// Buttons on hidden parts are skipped and keep their state. That is why DelayedOutMessage calls
// DisableMessageButtons again once the offer is shown while the pay table is open.
void PokerMessageUI::SwitchMessageButtons(bool enabled) {
  for (Engine::Button* button : GetNode().GetAllInChildren<Engine::Button>(Engine::Inactive::Skip))
    button->SetInteractable(enabled);
}

void PokerMessageUI::DisableMessageButtons() {
  isPayoutTableActive = true;
  SwitchMessageButtons(false);
}

void PokerMessageUI::EnableMessageButtons() {
  isPayoutTableActive = false;
  SwitchMessageButtons(true);
}

void PokerCommandButton::Describe(Core::TypeTable<PokerCommandButton>& type) {
  // The cast picks the click's OnPress() from the two overloads; the one with a pointer comes in
  // through IPressHandler.
  type.Base<Engine::Component>()
      .Inject(&PokerCommandButton::Init)
      .Field("targetObject", &PokerCommandButton::targetObject)
      .Field("messageName", &PokerCommandButton::messageName)
      .Field("isActive", &PokerCommandButton::isActive)
      .Method("OnPress", static_cast<void (PokerCommandButton::*)()>(&PokerCommandButton::OnPress));
}

void PokerCommandButton::Init(Qor::Services::ScreenManagerService::IScreenModel& screenModel) {
  _screenModel = &screenModel;
}

bool PokerCommandButton::Modal() const {
  // Qualified because the member's own name hides the helper at the top.
  return Poker::Modal(_screenModel);
}

// `buttonDown` lasts from the press to the release, `pressed` only while the pointer is also over
// the button. No event is raised here; the first automatic one comes from OnUpdate.
void PokerCommandButton::OnPress(const Engine::Pointer&) {
  if (Modal() || buttonDown || !isActive || !Enabled()) return;
  buttonDown = true;
  pressed = true;
}

// Only a change counts: a report that repeats the known state, or comes with no press held, raises
// nothing.
void PokerCommandButton::OnHover(bool isOver) {
  if (!buttonDown) return;
  if (pressed && !isOver) {
    pressed = false;
    ButtonDownEvent.Raise(*this);
  } else if (!pressed && isOver) {
    pressed = true;
    ButtonUpEvent.Raise(*this);
    ButtonAutoFireEvent.Raise(*this);
  }
}

void PokerCommandButton::OnUpdate() {
  // The conditions for a press are tested when it begins, not each frame.
  if (buttonDown && pressed) ButtonAutoFireEvent.Raise(*this);
}

// Ends the tracking wherever the pointer is and sends nothing; delivery belongs to the click.
void PokerCommandButton::OnRelease(const Engine::Pointer&) {
  buttonDown = false;
  pressed = false;
}

// Tests the conditions again, since a dialog may have opened between press and release. It reads
// neither tracking flag, so it does not matter whether the release or the click arrives first.
void PokerCommandButton::OnPress() {
  if (Modal() || !isActive || !Enabled()) return;
  Deliver();
  ButtonUpEvent.Raise(*this);
  ButtonPressedEvent.Raise(*this);
}

void PokerCommandButton::Deliver() {
  // A missing method is no error.
  if (targetObject && !messageName.empty()) targetObject->CallByName(messageName);
}

void PokerCommandButton::SetEnabled(bool enabled) {
  Component::SetEnabled(enabled);
  // The Button needs both flags. `isActive` is a plain field, so changing it alone does not reach
  // the Button until the next call of SetEnabled.
  if (Engine::Button* button = GetNode().Get<Engine::Button>()) button->SetInteractable(enabled && isActive);
}

void PokerReferenceButton::Describe(Core::TypeTable<PokerReferenceButton>& type) {
  type.Base<PokerCommandButton>().Field("sendWithReference", &PokerReferenceButton::sendWithReference);
}

void PokerReferenceButton::Deliver() {
  if (!targetObject || messageName.empty()) return;
  // With the node's name as argument, one method of the target can serve several buttons and tell
  // them apart.
  if (sendWithReference) {
    targetObject->CallByName(messageName, Core::Value(GetNode().name));
  } else {
    targetObject->CallByName(messageName);
  }
}

void PokerCardButton::Describe(Core::TypeTable<PokerCardButton>& type) {
  type.Base<Engine::Component>()
      .Inject(&PokerCardButton::Init)
      .Field("targetObject", &PokerCardButton::targetObject)
      .Field("messageName", &PokerCardButton::messageName)
      .Method("OnPress", &PokerCardButton::OnPress);
}

void PokerCardButton::Init(Qor::Services::ScreenManagerService::IScreenModel& screenModel) {
  _screenModel = &screenModel;
}

void PokerCardButton::OnPress() {
  if (Modal(_screenModel) || !targetObject) return;
  // The touch area sits below its card, so the parent's name is the card's; a node without a
  // parent sends its own.
  const Engine::Node* card = GetNode().Parent();
  targetObject->CallByName(messageName, Core::Value(card != nullptr ? card->name : GetNode().name));
}

void PokerHandResultPopup::Describe(Core::TypeTable<PokerHandResultPopup>& type) {
  type.Base<Engine::Component>().Method("OnShowPopup", &PokerHandResultPopup::OnShowPopup);
}

void PokerHandResultPopup::OnShowPopup() {
  // The node's name is the message, so renaming the node changes what listeners receive.
  // PokerPlayingCard compares it with "PopupYouLose" to end a lost double and drop the card's
  // highlight; for other names it just refreshes its overlays.
  Messenger::Broadcast("OnShowPopup", GetNode().name, MessengerMode::DontRequireListener);
}

}  // namespace Games::Shared::Poker

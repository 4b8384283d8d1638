/*
 * Turns presses on the bingo buttons into events and changes the buttons in answer to the events
 * that come back. A tap passes the collider check in BingoPushButton and then reaches OnReleased,
 * which many of the classes override. Those that listen register their events on creation or at
 * start and remove the same list in CleanupListeners, so the two lists must be changed together.
 * The buttons do not call one another: what they share, such as the pause state, bets and chosen
 * cards, is asked from the game control, the wallet and the score calculator.
 */
#include "games/juniper_bingo/buttons.h"

#include <algorithm>

#include "core/text.h"
#include "games/juniper_bingo/card_manager.h"
#include "games/juniper_bingo/cards.h"
#include "games/juniper_bingo/common.h"
#include "games/juniper_bingo/control.h"
#include "games/juniper_bingo/score.h"
#include "games/juniper_bingo/screens.h"
#include "plinth/logger/qor_log.h"

namespace Games::JuniperBingo {
namespace {

// False when there is no game control, so the buttons work as if no minigame were running.
bool MinigamePaused() {
  const BingoGameControl* control = BingoGameControl::Instance();
  return control != nullptr && control->IsMinigame();
}

// Tests the whole hierarchy, so a help panel that is switched on under a hidden parent does not
// count as shown.
bool HelpShown() {
  const BingoGameControl* control = BingoGameControl::Instance();
  return control != nullptr && control->helpPanel && control->helpPanel->ActiveInHierarchy();
}

// wager is written even when the answer is no, because the caller reports the amount that was
// refused. Without a wallet it is 0; without a balance model the answer is no.
bool CanWager(const Core::Ref<IBalanceModel>& balanceModel, std::int64_t& wager) {
  const BingoWallet* wallet = BingoWallet::Instance();
  wager = wallet == nullptr ? 0 : wallet->GetCurrentWager();
  return balanceModel && balanceModel->CanWager(wager, BalanceType::token);
}

void Sound(const std::string& clip) {
  if (!clip.empty()) Trigger(BingoPlayAudioEvent(clip));
}

}  // namespace

void BingoPushButton::Describe(Core::TypeTable<BingoPushButton>& type) {
  type.Base<Engine::Button>();
}

// A tap while the collider is off is dropped before the base button sees it. The base button's own
// handling runs ahead of OnReleased.
void BingoPushButton::OnTap(const Engine::Pointer& pointer) {
  if (!colliderOn) return;
  Engine::Button::OnTap(pointer);
  OnReleased();
}

// The generic event button.

void BingoEventButton::Describe(Core::TypeTable<BingoEventButton>& type) {
  using Self = BingoEventButton;
  type.Base<BingoPushButton>()
      .Field("eventType", &Self::eventType)
      .Field("paramType", &Self::paramType)
      .Field("param", &Self::param)
      .Field("soundClip", &Self::soundClip)
      .Field("notWhileHelpActive", &Self::notWhileHelpActive)
      .Field("disableOnClick", &Self::disableOnClick)
      .Field("activeInMinigame", &Self::activeInMinigame);
}

// Builds the event from text set in the scene. The argument is prepared according to paramType,
// and the event is made by name. The two early returns ignore the press entirely, without a sound.
void BingoEventButton::OnReleased() {
  if (MinigamePaused() && !activeInMinigame) return;
  if (HelpShown() && notWhileHelpActive) return;
  EventArgument argument;
  switch (paramType) {
    case ParamType::Int:
      argument.kind = EventArgument::Kind::Int;
      // stoi throws when the text does not begin with a number, but ignores what follows one: "12
      // balls" gives 12.
      argument.number = std::stoi(param);
      break;
    case ParamType::Bool:
      argument.kind = EventArgument::Kind::Bool;
      // Blanks and letter case do not matter, and any text other than "true" counts as false.
      argument.flag = Core::ToLower(Core::Trim(param)) == "true";
      break;
    case ParamType::SceneObject:
      argument.kind = EventArgument::Kind::SceneObject;
      argument.node = &GetNode();
      break;
    case ParamType::None:
      break;
  }
  const std::shared_ptr<IBingoEvent> evt = MakeEventByName(eventType, argument);
  // Checked before the collider is switched off, so a wrongly named event leaves the button as it
  // was.
  if (evt == nullptr) throw std::invalid_argument("A bingo button names no event it can make: " + eventType);
  // Switched off before the event goes out, so that a handler which switches the button on again
  // during the call has the last word.
  if (disableOnClick) SetCollider(false);
  Trigger(*evt);
  Sound(soundClip);
}

// Play and rebet.

void BingoPlayButton::Describe(Core::TypeTable<BingoPlayButton>& type) {
  type.Base<BingoPushButton>()
      .Inject(&BingoPlayButton::Init)
      .Method("PlayPressed", &BingoPlayButton::PlayPressed);
}

void BingoPlayButton::Init(IBalanceModel& model, Qor::Modules::Games::IGameAnalyticsService& gameAnalytics) {
  balanceModel = &model;
  analytics = &gameAnalytics;
}

void BingoPlayButton::OnCreate() {
  BingoPushButton::OnCreate();
  ListenFor(*this, {BingoBoardResetEvent::Name(), BingoGameStartResponseEvent::Name()});
}

// The collider goes off before the request, so a second press cannot send another one while the
// answer is pending. A board reset switches it on again. When the wager is refused, the button
// stays usable and the shortage of tokens is reported with the amount.
void BingoPlayButton::PlayPressed() {
  std::int64_t wager = 0;
  if (CanWager(balanceModel, wager)) {
    SetCollider(false);
    Trigger(BingoPlayAudioEvent("PlayButton"));
    Trigger(BingoGameStartRequestEvent());
    return;
  }
  Plinth::QorLog::LogDebug("can't wager QorApplication.Instance.UserCanWager(" + std::to_string(wager) + ")");
  if (analytics) analytics->FireOutOfTokens(wager, -1);
}

bool BingoPlayButton::HandleEvent(const IBingoEvent& evt) {
  if (dynamic_cast<const BingoBoardResetEvent*>(&evt) != nullptr) {
    SetCollider(true);
  } else if (const auto* response = dynamic_cast<const BingoGameStartResponseEvent*>(&evt)) {
    // A successful response needs nothing here; the button stays off until the board is reset.
    if (!response->PurchaseSuccess) StartGameFailure();
  }
  return false;
}

bool BingoPlayButton::CleanupListeners() {
  StopListeningFor(*this, {BingoBoardResetEvent::Name(), BingoGameStartResponseEvent::Name()});
  return true;
}

void BingoRebetButton::Describe(Core::TypeTable<BingoRebetButton>& type) {
  type.Base<BingoPushButton>().Inject(&BingoRebetButton::Init);
}

void BingoRebetButton::Init(IBalanceModel& model) {
  balanceModel = &model;
}

void BingoRebetButton::OnCreate() {
  BingoPushButton::OnCreate();
  ListenFor(*this, {BingoBoardResetEvent::Name()});
}

// The same wager as the round just played: its card value on as many cards. That is also the bet after the
// free first round, whose own wager was 0; the set-up that the reset runs may choose another starting bet
// for the balance, which a play again does not take.
void BingoRebetButton::OnReleased() {
  // Off while the new round is set up. The refusal below puts it back, and after a successful
  // rebet the board reset event does.
  SetCollider(false);
  const BingoScoreCalculator* scores = BingoScoreCalculator::Instance();
  // Both values are read before the reset event, because the set-up it starts may change them.
  const std::int64_t cardValue = scores == nullptr ? 0 : scores->cardValue;
  const std::int64_t wager = scores == nullptr ? 0 : scores->TotalBet();
  // A missing balance model counts as a refusal, just like a wager that is too high.
  if (!balanceModel || !balanceModel->CanWager(wager, BalanceType::token)) {
    Plinth::QorLog::LogDebug("can't wager QorApplication.Instance.UserCanWager(" + std::to_string(wager) +
                             ")");
    SetCollider(true);
    return;
  }
  Trigger(BingoGameResetEvent());
  if (const Engine::Scene* scene = Engine::Scene::TryCurrent()) {
    // Inactive set-up states are included, so the card value is kept whether or not the set-up is
    // on screen. This comes after the reset and before the start event, so the round begins with
    // the kept value.
    for (BingoSetupState* setup : scene->FindAll<BingoSetupState>(Engine::Inactive::Include))
      setup->KeepCardValue(cardValue);
  }
  Trigger(BingoPlayAudioEvent("Click"));
  // Starts the round directly, where the play button sends a request and waits for a response.
  Trigger(BingoGameStartEvent());
  Trigger(BingoPlayAudioEvent("LetsPlayBingo"));
}

bool BingoRebetButton::HandleEvent(const IBingoEvent& evt) {
  if (dynamic_cast<const BingoBoardResetEvent*>(&evt) != nullptr) SetCollider(true);
  return false;
}

bool BingoRebetButton::CleanupListeners() {
  StopListeningFor(*this, {BingoBoardResetEvent::Name()});
  return true;
}

// Pausing.

void BingoPlayPauseButton::Describe(Core::TypeTable<BingoPlayPauseButton>& type) {
  using Self = BingoPlayPauseButton;
  type.Base<BingoPushButton>()
      .Field("pauseOverlay", &Self::pauseOverlay)
      .Field("migrateToPanel", &Self::migrateToPanel)
      .Method("PauseButtonPressed", &Self::PauseButtonPressed)
      .Method("ActivateButton", &Self::ActivateButton)
      .Method("DeactivateButton", &Self::DeactivateButton)
      .Method("ContinueGame", &Self::ContinueGame)
      .Method("MigrateIfNecessary", &Self::MigrateIfNecessary);
}

// The button's place is stored here, before any migration can give it another parent. It starts
// disabled, and the start of a round enables it.
void BingoPlayPauseButton::OnCreate() {
  BingoPushButton::OnCreate();
  ListenFor(*this, {BingoBoardResetEvent::Name(), BingoGameStartEvent::Name(), BingoGameResultsEvent::Name(),
                    BingoGameFinishedEvent::Name(), BingoContinueGameEvent::Name()});
  SetShown(pauseOverlay, false);
  StoreButtonMigrationInfo();
  SetIsEnabled(false);
}

// The position is meaningful only in the space of this parent, so both are kept together.
void BingoPlayPauseButton::StoreButtonMigrationInfo() {
  buttonParent = GetNode().Parent();
  buttonLocalPosition = GetNode().LocalPosition();
}

// Ignored during a minigame, which holds a pause of its own. The press on the overlay sends the
// matching release.
void BingoPlayPauseButton::PauseButtonPressed() {
  if (MinigamePaused()) return;
  SetShown(pauseOverlay, true);
  Trigger(BingoPauseEvent(BINGO_PAUSE_STATE::PLAYER, true));
  Trigger(BingoPlayAudioEvent("Click"));
}

// Calls after the first migration has begun have no effect, since MigrateButton clears firstTime.
void BingoPlayPauseButton::MigrateIfNecessary() {
  if (!firstTime) return;
  StartRoutine(MigrateButton());
}

// Moves the button into another panel while keeping it where it was on screen. It waits until
// there is a panel to move to.
Core::Routine BingoPlayPauseButton::MigrateButton() {
  firstTime = false;
  co_await Core::Until([this] { return static_cast<bool>(migrateToPanel); });
  float elapsed = 0;
  // Repeated every frame for two seconds, because either parent may still be moving. The stored
  // position is turned into a world point and then into the panel's space, so the button follows
  // its old place until the time is up.
  while (elapsed < 2) {
    if (buttonParent && migrateToPanel) {
      const Engine::Vec3 world = buttonParent->LocalToWorld(buttonLocalPosition);
      // The parent has to change first, since the next line sets a position in the new parent's
      // space.
      GetNode().SetParent(migrateToPanel.Get(), Engine::Keep::World);
      GetNode().SetLocalPosition(migrateToPanel->WorldToLocal(world));
    }
    co_await Core::NextFrame();
    elapsed += Core::Time().delta;
  }
  // Puts the button in the panel's plane once the loop is over; x and y keep the values of the
  // last frame.
  const Engine::Vec3 at = GetNode().LocalPosition();
  GetNode().SetLocalPosition(Engine::Vec3(at.x, at.y, 0));
}

bool BingoPlayPauseButton::HandleEvent(const IBingoEvent& evt) {
  if (dynamic_cast<const BingoBoardResetEvent*>(&evt) != nullptr) {
    SetShown(pauseOverlay, false);
  } else if (dynamic_cast<const BingoGameStartEvent*>(&evt) != nullptr ||
             dynamic_cast<const BingoContinueGameEvent*>(&evt) != nullptr) {
    // A new round and a continued one both allow pausing. The finish and the results withdraw it.
    SetIsEnabled(true);
  } else if (dynamic_cast<const BingoGameResultsEvent*>(&evt) != nullptr ||
             dynamic_cast<const BingoGameFinishedEvent*>(&evt) != nullptr) {
    SetIsEnabled(false);
  }
  return false;
}

bool BingoPlayPauseButton::CleanupListeners() {
  StopListeningFor(*this,
                   {BingoBoardResetEvent::Name(), BingoGameStartEvent::Name(), BingoGameResultsEvent::Name(),
                    BingoGameFinishedEvent::Name(), BingoContinueGameEvent::Name()});
  return true;
}

void BingoPauseOverlayButton::Describe(Core::TypeTable<BingoPauseOverlayButton>& type) {
  type.Base<BingoPushButton>().Method("PauseOverlayPressed", &BingoPauseOverlayButton::PauseOverlayPressed);
}

// Hides the node it sits on, then releases the pause that PauseButtonPressed set.
void BingoPauseOverlayButton::PauseOverlayPressed() {
  GetNode().SetActive(false);
  Trigger(BingoPauseEvent(BINGO_PAUSE_STATE::PLAYER, false));
  Trigger(BingoPlayAudioEvent("Click"));
}

void BingoHopperPauseButton::Describe(Core::TypeTable<BingoHopperPauseButton>& type) {
  using Self = BingoHopperPauseButton;
  type.Base<BingoPushButton>()
      .Field("resumeButton", &Self::resumeButton)
      .Method("Pause", &Self::Pause)
      .Method("Resume", &Self::Resume);
}

// Listens for pauses as well, so this button also follows pauses that other controls set.
void BingoHopperPauseButton::OnCreate() {
  BingoPushButton::OnCreate();
  ListenFor(*this, {BingoGameStartEvent::Name(), BingoGameResultsEvent::Name(),
                    BingoGameFinishedEvent::Name(), BingoContinueGameEvent::Name(), BingoPauseEvent::Name()});
  SetIsEnabled(false);
}

// Ignored after the round has finished. The balls are hidden before the pause goes out, so a
// paused player cannot study them.
void BingoHopperPauseButton::Pause() {
  if (gameFinished) return;
  SetIsEnabled(false);
  SetShown(resumeButton, true);
  Trigger(BingoHopperHideBallsEvent(true));
  Trigger(BingoPauseEvent(BINGO_PAUSE_STATE::PLAYER, true));
}

// Undoes Pause step by step. The continue event uses it too.
void BingoHopperPauseButton::Resume() {
  SetIsEnabled(true);
  SetShown(resumeButton, false);
  Trigger(BingoHopperHideBallsEvent(false));
  Trigger(BingoPauseEvent(BINGO_PAUSE_STATE::PLAYER, false));
}

bool BingoHopperPauseButton::HandleEvent(const IBingoEvent& evt) {
  if (dynamic_cast<const BingoGameStartEvent*>(&evt) != nullptr) {
    gameFinished = false;
    SetIsEnabled(true);
  } else if (const auto* pause = dynamic_cast<const BingoPauseEvent*>(&evt)) {
    // Help pauses leave the button alone. For any other pause it is enabled exactly when the pause
    // ends, unless the round is over: a minigame pause switches it off and its release switches it
    // on.
    if (pause->PauseType != BINGO_PAUSE_STATE::HELP && !gameFinished) SetIsEnabled(!pause->IsPaused);
  } else if (dynamic_cast<const BingoGameFinishedEvent*>(&evt) != nullptr) {
    // Set before the pause is released below. That release comes back to this handler, which would
    // otherwise enable the button again after the end of the round.
    gameFinished = true;
    SetIsEnabled(false);
    SetShown(resumeButton, false);
    Trigger(BingoHopperHideBallsEvent(false));
    Trigger(BingoPauseEvent(BINGO_PAUSE_STATE::PLAYER, false));
  } else if (dynamic_cast<const BingoContinueGameEvent*>(&evt) != nullptr) {
    // Cleared before Resume for the opposite reason: the release that Resume sends must be able to
    // enable the button.
    gameFinished = false;
    Resume();
  } else if (dynamic_cast<const BingoGameResultsEvent*>(&evt) != nullptr) {
    SetIsEnabled(false);
  }
  return false;
}

bool BingoHopperPauseButton::CleanupListeners() {
  StopListeningFor(
      *this, {BingoGameStartEvent::Name(), BingoGameResultsEvent::Name(), BingoGameFinishedEvent::Name(),
              BingoContinueGameEvent::Name(), BingoPauseEvent::Name()});
  return true;
}

// Help.

void BingoHelpButton::Describe(Core::TypeTable<BingoHelpButton>& type) {
  type.Base<BingoPushButton>().Method("HelpPressed", &BingoHelpButton::HelpPressed);
}

void BingoHelpButton::HelpPressed() {
  if (BingoGameControl* control = BingoGameControl::Instance()) control->ShowHelp();
}

void BingoHelpCloseButton::Describe(Core::TypeTable<BingoHelpCloseButton>& type) {
  type.Base<BingoPushButton>();
}

// Closes the panel two levels above the button, so the button has to stay at that depth. The help
// pause is released even if there is no such panel.
void BingoHelpCloseButton::OnReleased() {
  Engine::Node* parent = GetNode().Parent();
  Engine::Node* panel = parent == nullptr ? nullptr : parent->Parent();
  if (panel != nullptr) panel->SetActive(false);
  Trigger(BingoPlayAudioEvent("Click"));
  Trigger(BingoPauseEvent(BINGO_PAUSE_STATE::HELP, false));
}

// Speed.

void BingoGameSpeedButton::Describe(Core::TypeTable<BingoGameSpeedButton>& type) {
  using Self = BingoGameSpeedButton;
  type.Base<BingoPushButton>()
      .Field("speedPips", &Self::speedPips)
      .Field("speedDirection", &Self::speedDirection);
}

void BingoGameSpeedButton::OnCreate() {
  BingoPushButton::OnCreate();
  UpdatePips();
  ListenFor(*this, {BingoChangeGameSpeedEvent::Name(), BingoGameStartAnimationFinishedEvent::Name()});
}

// Shows the pips up to and including the index: at index 2, the pips 0, 1 and 2 are lit. The
// comparison is signed, so a negative index lights none. Without a game control the pips stay as
// they are.
void BingoGameSpeedButton::UpdatePips() {
  BingoGameControl* control = BingoGameControl::Instance();
  if (control == nullptr) return;
  const std::int32_t index = control->GameSpeedIndex();
  for (std::size_t i = 0; i < speedPips.size(); ++i)
    SetShown(speedPips[i], static_cast<std::int32_t>(i) <= index);
}

void BingoGameSpeedButton::CycleSpeed() {
  BingoGameControl* control = BingoGameControl::Instance();
  if (control == nullptr) return;
  const std::int32_t index = control->GameSpeedIndex();
  // Only the sign of speedDirection matters. From index 2, a direction of 1 or more asks for 3, a
  // negative one asks for 1, and 0 asks for 2 again.
  const std::int32_t step = speedDirection >= 1 ? 1 : speedDirection < 0 ? -1 : 0;
  control->SetGameSpeedIndex(index + step);
}

// The pips are not updated here; the speed change event does that, so every speed button reacts
// whichever one was pressed.
void BingoGameSpeedButton::OnReleased() {
  if (MinigamePaused()) return;
  CycleSpeed();
  Trigger(BingoPlayAudioEvent(speedDirection >= 1 ? "BetIncrement" : "BetDecrement"));
}

bool BingoGameSpeedButton::HandleEvent(const IBingoEvent& evt) {
  if (dynamic_cast<const BingoChangeGameSpeedEvent*>(&evt) != nullptr ||
      dynamic_cast<const BingoGameStartAnimationFinishedEvent*>(&evt) != nullptr) {
    UpdatePips();
  }
  return false;
}

bool BingoGameSpeedButton::CleanupListeners() {
  StopListeningFor(*this, {BingoChangeGameSpeedEvent::Name(), BingoGameStartAnimationFinishedEvent::Name()});
  return true;
}

// Boost options.

void BingoCardCountMark::Describe(Core::TypeTable<BingoCardCountMark>& type) {
  type.Base<Engine::Component>()
      .Field("cardCount", &BingoCardCountMark::cardCount)
      .Field("mark", &BingoCardCountMark::mark);
}

void BingoCardCountMark::OnCreate() {
  ListenFor(*this, {BingoSetupCardNumberChange::Name(), BingoGameSetupEvent::Name()});
}

// Reads the current selection when the mark appears, so it is right even before the next event
// arrives.
void BingoCardCountMark::OnEnable() {
  if (const BingoScoreCalculator* scores = BingoScoreCalculator::Instance()) ShowFor(scores->SelectedCards);
}

void BingoCardCountMark::ShowFor(std::int32_t selectedCards) {
  SetShown(mark, selectedCards == cardCount);
}

bool BingoCardCountMark::HandleEvent(const IBingoEvent& evt) {
  // A change of the card count carries its number with it. The set-up event does not, so the count
  // comes from the score calculator.
  if (const auto* count = dynamic_cast<const BingoSetupCardNumberChange*>(&evt)) {
    ShowFor(count->CardNumber);
  } else if (const BingoScoreCalculator* scores = BingoScoreCalculator::Instance()) {
    ShowFor(scores->SelectedCards);
  }
  return false;
}

bool BingoCardCountMark::CleanupListeners() {
  StopListeningFor(*this, {BingoSetupCardNumberChange::Name(), BingoGameSetupEvent::Name()});
  return true;
}

void BingoGameOptionButton::Describe(Core::TypeTable<BingoGameOptionButton>& type) {
  using Self = BingoGameOptionButton;
  type.Base<BingoPushButton>()
      .Field("optionType", &Self::optionType)
      .Field("clickAudio", &Self::clickAudio)
      .Field("uiCheckbox", &Self::uiCheckbox)
      .Field("comboPackDisabledDialogue", &Self::comboPackDisabledDialogue)
      .Method("CloseComboPackDialogue", &Self::CloseComboPackDialogue);
}

// 300000 is the highest bet that passes; 300001 opens the dialogue. Without a score calculator the
// pack counts as not valid. Asking is not free of effects, since a negative answer shows the
// dialogue.
bool BingoGameOptionButton::IsComboPackValid() {
  const BingoScoreCalculator* scores = BingoScoreCalculator::Instance();
  const bool valid = scores != nullptr && scores->TotalBet() < 300001;
  if (!valid) SetShown(comboPackDisabledDialogue, true);
  return valid;
}

void BingoGameOptionButton::OnReleased() {
  // Called for the dialogue it may open. The option is toggled below in either case, and
  // CloseComboPackDialogue toggles it back.
  if (optionType == "ComboPack") IsComboPackValid();
  if (BingoScoreCalculator* scores = BingoScoreCalculator::Instance()) {
    scores->ToggleGameOption(this);
    // The checkbox shows whether any of the three options is chosen, not just the one this button
    // stands for.
    const bool chosen =
        scores->ExtraPatternsSelected || scores->BonusPatternsSelected || scores->OptionalBallsSelected;
    SetShown(uiCheckbox, chosen);
  }
  Sound(clickAudio);
}

// The second toggle takes back the one made by the press that opened the dialogue, and the
// checkbox is then cleared to match.
void BingoGameOptionButton::CloseComboPackDialogue() {
  SetShown(comboPackDisabledDialogue, false);
  if (BingoScoreCalculator* scores = BingoScoreCalculator::Instance()) scores->ToggleGameOption(this);
  ResetButton();
}

void BingoGameOptionButton::ResetButton() {
  SetShown(uiCheckbox, false);
}

// The review board's toggle.

void BingoReviewToggleButton::Describe(Core::TypeTable<BingoReviewToggleButton>& type) {
  using Self = BingoReviewToggleButton;
  type.Base<BingoPushButton>()
      .Field("ReviewParent", &Self::ReviewParent)
      .Field("ToggleLabel", &Self::ToggleLabel)
      .Method("Hide", &Self::Hide)
      .Method("Unlock", &Self::Unlock);
}

void BingoReviewToggleButton::OnCreate() {
  BingoPushButton::OnCreate();
  // Must be stored before the board can be hidden, because hiding overwrites its position.
  if (ReviewParent) originalPosition = ReviewParent->LocalPosition();
  ToggleShown(true);
  ListenFor(*this, {BingoBoardResetEvent::Name()});
}

// The board is moved 5000 units aside instead of being switched off, so its components stay active
// while it is out of sight. The label names what the next press will do.
void BingoReviewToggleButton::ToggleShown(bool shown) {
  SetText(ToggleLabel, shown ? "HIDE" : "BOARD");
  if (ReviewParent) ReviewParent->SetLocalPosition(shown ? originalPosition : Engine::Vec3(5000, 0, 0));
}

void BingoReviewToggleButton::OnReleased() {
  if (isLocked || HelpShown()) return;
  isShown = !isShown;
  ToggleShown(isShown);
}

// The press is made before the lock is set, because OnReleased ignores a locked button.
void BingoReviewToggleButton::Hide() {
  if (isShown) OnReleased();
  isLocked = true;
}

bool BingoReviewToggleButton::HandleEvent(const IBingoEvent& evt) {
  if (dynamic_cast<const BingoBoardResetEvent*>(&evt) != nullptr) {
    isShown = true;
    ToggleShown(true);
  }
  return false;
}

bool BingoReviewToggleButton::CleanupListeners() {
  StopListeningFor(*this, {BingoBoardResetEvent::Name()});
  return true;
}

// The end-of-round countdown.

void BingoFinishButton::Describe(Core::TypeTable<BingoFinishButton>& type) {
  using Self = BingoFinishButton;
  type.Base<BingoPushButton>()
      .Field("countdownLabel", &Self::countdownLabel)
      .Field("letsPlayLabel", &Self::letsPlayLabel)
      .Field("endLabel", &Self::endLabel)
      .Field("purchaseNumberLabel", &Self::purchaseNumberLabel)
      .Field("purchasePriceLabel", &Self::purchasePriceLabel)
      .Field("purchaseButtonOnly", &Self::purchaseButtonOnly)
      .Field("soundClip", &Self::soundClip)
      .Field("tintTarget", &Self::tintTarget)
      .Method("DelayedCountdown", &Self::DelayedCountdown);
}

// The countdown and its button share a parent that is shown and hidden as one. A button without a
// parent is its own panel.
Engine::Node& BingoFinishButton::Panel() const {
  Engine::Node* parent = GetNode().Parent();
  return parent == nullptr ? GetNode() : *parent;
}

// Cancels the delayed start as well as the running countdown; otherwise a countdown could still be
// waiting to begin after the panel is gone.
void BingoFinishButton::HidePanel() {
  StopCountdown();
  delayed.Cancel();
  Panel().SetActive(false);
}

void BingoFinishButton::OnStart() {
  ListenFor(*this, {BingoGameFinishedEvent::Name(), BingoGameEndAnimationEvent::Name(),
                    BingoBoardResetEvent::Name(), BingoContinueGameEvent::Name(),
                    BingoPurchaseExtraBallsResponse::Name(), BingoPurchaseRocketResponse::Name(),
                    BingoKickOutOfCountdownEvent::Name(), BingoPauseEvent::Name()});
  Panel().SetActive(false);
}

void BingoFinishButton::OnReleased() {
  // A press while a purchase is pending would start a second one: it is ignored.
  if (waitingOnBallPurchase) return;
  // The same button either buys balls or ends the round, depending on what Countdown last offered.
  // The number of earlier purchases goes along with the request. The pending mark is set before
  // the request is sent, so it is in place however soon the response arrives.
  if (extraBallPurchaseChance) {
    waitingOnBallPurchase = true;
    Trigger(BingoPurchaseExtraBallsRequest(timesExtraPurchased));
  } else {
    StopCountdown();
    Trigger(BingoGameEndAnimationEvent());
  }
  Sound(soundClip);
}

// Brings the panel back from the tiny scale set at the finish. A panel that was hidden during the
// delay starts no countdown.
void BingoFinishButton::DelayedCountdown() {
  Panel().SetLocalScale(Engine::Vec3(1));
  if (GetNode().ActiveInHierarchy()) countdown = StartRoutine(Countdown());
}

// Offers extra balls for 60 seconds while fewer than three purchases have been made, and otherwise
// gives 30 seconds to end the game. When time runs out, it sends the same end event as a press.
Core::Routine BingoFinishButton::Countdown() {
  std::int32_t secondsLeft = 30;
  if (letsPlayLabel) letsPlayLabel->GetNode().SetActive(false);
  if (timesExtraPurchased < 3) {
    extraBallPurchaseChance = true;
    if (endLabel) endLabel->GetNode().SetActive(false);
    SetShown(purchaseNumberLabel, true);
    SetShown(purchasePriceLabel, true);
    secondsLeft = 60;
  } else if (purchaseButtonOnly) {
    // With no purchase left, a button that does nothing but sell is switched off and its tint
    // hidden, while the countdown goes on.
    SetCollider(false);
    SetShown(tintTarget, false);
  } else {
    extraBallPurchaseChance = false;
    waitingOnBallPurchase = false;
    if (endLabel) {
      endLabel->GetNode().SetActive(true);
      endLabel->text = "END\nGAME";
    }
    SetShown(purchaseNumberLabel, false);
    SetShown(purchasePriceLabel, false);
  }
  const BingoScoreCalculator* scores = BingoScoreCalculator::Instance();
  while (secondsLeft > 0) {
    // Seconds below ten get a leading zero: 9 is shown as 09.
    SetText(countdownLabel,
            "Ending game in " + std::string(secondsLeft < 10 ? "0" : "") + std::to_string(secondsLeft));
    co_await Core::Seconds(1);
    // Tested after the wait of one second, so the loop keeps running during a purchase or minigame
    // but takes no second off.
    if (waitingOnBallPurchase || MinigamePaused()) continue;
    const BingoCardManager* manager = BingoCardManager::Instance();
    // Ends early when nothing is left to do: all three purchases used, at least four cards in play
    // and every card daubed.
    if (timesExtraPurchased >= 3 && scores != nullptr && scores->SelectedCards >= 4 && manager != nullptr &&
        manager->AllCardsDaubed()) {
      break;
    }
    --secondsLeft;
  }
  // An open help panel does not stop the seconds, but it holds back the end of the round until it
  // is closed.
  co_await Core::Until([this] { return !helpPaused; });
  Trigger(BingoGameEndAnimationEvent());
}

// Runs after a purchase response and waits until the purchase dialogues are closed. Only then can
// the button be pressed again, and a continue event noted meanwhile takes effect.
void BingoFinishButton::OnUpdate() {
  if (!lookingForOpenDialogues) return;
  const BingoGameControl* control = BingoGameControl::Instance();
  if (control != nullptr && control->PurchaseDialogsOpen()) return;
  waitingOnBallPurchase = false;
  lookingForOpenDialogues = false;
  if (continueGame) ContinueGame();
}

// Clears the noted request first, so a later round of dialogues does not continue the game again.
void BingoFinishButton::ContinueGame() {
  continueGame = false;
  StopCountdown();
  Panel().SetActive(false);
  if (countdownLabel) countdownLabel->GetNode().SetActive(false);
}

bool BingoFinishButton::HandleEvent(const IBingoEvent& evt) {
  if (dynamic_cast<const BingoGameFinishedEvent*>(&evt) != nullptr) {
    Panel().SetActive(true);
    if (countdownLabel) countdownLabel->GetNode().SetActive(true);
    // The panel is active at once but too small to be seen, and DelayedCountdown restores its size
    // a second later. It has to be active by then, or no countdown would start.
    Panel().SetLocalScale(Engine::Vec3(0.001f, 0.001f, 1));
    // A second finish event within the delay starts the delay over instead of leading to two
    // countdowns.
    delayed.Cancel();
    delayed = Core::After(1, {this, [this] { DelayedCountdown(); }});
  } else if (dynamic_cast<const BingoContinueGameEvent*>(&evt) != nullptr) {
    // Just noted here. OnUpdate acts on it once the purchase dialogues are closed, so the panel
    // does not vanish beneath them.
    continueGame = true;
  } else if (dynamic_cast<const BingoKickOutOfCountdownEvent*>(&evt) != nullptr) {
    // Skips the wait for the dialogues and closes the countdown immediately.
    ContinueGame();
  } else if (dynamic_cast<const BingoGameEndAnimationEvent*>(&evt) != nullptr) {
    HidePanel();
  } else if (dynamic_cast<const BingoBoardResetEvent*>(&evt) != nullptr) {
    HidePanel();
    if (countdownLabel) countdownLabel->GetNode().SetActive(false);
    // The limit of three purchases applies to one round, so a reset gives all of them back.
    timesExtraPurchased = 0;
    waitingOnBallPurchase = false;
    lookingForOpenDialogues = false;
    continueGame = false;
    SetCollider(true);
    SetShown(tintTarget, true);
    if (letsPlayLabel) letsPlayLabel->GetNode().SetActive(true);
  } else if (const auto* balls = dynamic_cast<const BingoPurchaseExtraBallsResponse*>(&evt)) {
    // Set for a failed purchase too, because OnUpdate also has to release the pending mark after a
    // failure. Only a success counts toward the limit.
    lookingForOpenDialogues = true;
    if (balls->Response_Success) {
      Trigger(BingoPlayAudioEvent("ExtraBalls"));
      ++timesExtraPurchased;
    }
  } else if (const auto* rocket = dynamic_cast<const BingoPurchaseRocketResponse*>(&evt)) {
    if (rocket->Response_Success) {
      // A rocket counts toward the same limit of three as the extra balls. A failed rocket
      // purchase changes nothing.
      ++timesExtraPurchased;
      lookingForOpenDialogues = true;
      HidePanel();
    }
  } else if (const auto* pause = dynamic_cast<const BingoPauseEvent*>(&evt)) {
    if (pause->PauseType == BINGO_PAUSE_STATE::HELP) helpPaused = !helpPaused;
  }
  return false;
}

bool BingoFinishButton::CleanupListeners() {
  StopListeningFor(*this, {BingoGameFinishedEvent::Name(), BingoGameEndAnimationEvent::Name(),
                           BingoBoardResetEvent::Name(), BingoContinueGameEvent::Name(),
                           BingoPurchaseExtraBallsResponse::Name(), BingoPurchaseRocketResponse::Name(),
                           BingoKickOutOfCountdownEvent::Name(), BingoPauseEvent::Name()});
  return true;
}

void BingoForceFinishButton::Describe(Core::TypeTable<BingoForceFinishButton>& type) {
  type.Base<BingoPushButton>().Field("soundClip", &BingoForceFinishButton::soundClip);
}

void BingoForceFinishButton::OnCreate() {
  BingoPushButton::OnCreate();
  ListenFor(*this, {BingoGameFinishedEvent::Name(), BingoContinueGameEvent::Name(),
                    BingoGameEndAnimationEvent::Name()});
  HideButton();
}

// Sends the end event at once, without a countdown or an offer to buy. The countdown panel hears
// the same event and closes.
void BingoForceFinishButton::OnReleased() {
  Trigger(BingoGameEndAnimationEvent());
  Sound(soundClip);
}

// Visible from the finish of the draw until the game continues or its end begins.
bool BingoForceFinishButton::HandleEvent(const IBingoEvent& evt) {
  if (dynamic_cast<const BingoGameFinishedEvent*>(&evt) != nullptr) {
    ShowButton();
  } else if (dynamic_cast<const BingoContinueGameEvent*>(&evt) != nullptr ||
             dynamic_cast<const BingoGameEndAnimationEvent*>(&evt) != nullptr) {
    HideButton();
  }
  return false;
}

bool BingoForceFinishButton::CleanupListeners() {
  StopListeningFor(*this, {BingoGameFinishedEvent::Name(), BingoContinueGameEvent::Name(),
                           BingoGameEndAnimationEvent::Name()});
  return true;
}

}  // namespace Games::JuniperBingo

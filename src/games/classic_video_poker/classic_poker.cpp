/*
 * Runs a five-card draw poker table with a double-or-nothing round, driven by named states.
 * OnStart registers the state handlers and requests PokerInit; from there each step requests the
 * next state, and timed routines show the cards in between. Deal serves both draws of a hand,
 * CheckWinning pays it, and a win leads to the offer to double, which can repeat until the third
 * won double. The hand, the bet index and currentHandWinning are shared by all these steps, so
 * most entry points test the current state before they touch them.
 */
#include "games/classic_video_poker/classic_poker.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/format.h"
#include "core/numbers.h"
#include "engine/audio/sound_source.h"
#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "games/classic_video_poker/states.h"
#include "games/shared/poker/table.h"

namespace Games::ClassicVideoPoker {
namespace {

using Shared::Cards::Card;
using Shared::Cards::CardRank;
using Shared::Cards::CardRef;
using Shared::Cards::CardSuit;
using Shared::Poker::kIsDevelopmentBuild;
using Shared::Poker::SetText;

using Qor::Modules::Games::GameActivationState;
using Qor::Services::NetworkServices::BalanceType;
using Shared::Cards::PokerHand;

void Enable(const Core::Ref<Engine::Button>& button, bool enabled) {
  if (button) button->SetInteractable(enabled);
}

const std::string& Current() {
  return CardsStatesController::CurrentState();
}

}  // namespace

// Must stay in ascending order: ChooseInitialBet climbs it until the next bet is farther from its
// target. The pay table is built from the same list, so its selected column moves in step with
// betIndex.
const std::vector<std::int64_t> ClassicPoker::BETS = {
    10, 50, 100, 500, 1000, 5000, 10000, 50000, 100000, 500000, 1000000, 5000000, 10000000, 50000000};

// Each quoted name is separate text, so renaming a member in C++ leaves its registered name as it
// was.
void ClassicPoker::Describe(Core::TypeTable<ClassicPoker>& type) {
  using Self = ClassicPoker;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("results", &Self::results)
      .Field("betValue", &Self::betValue)
      .Field("DealLabel", &Self::DealLabel)
      .Field("dealToBegin", &Self::dealToBegin)
      .Field("dealToAgain", &Self::dealToAgain)
      .Field("betUp", &Self::betUp)
      .Field("betDown", &Self::betDown)
      .Field("yesButton", &Self::yesButton)
      .Field("HelpPanel", &Self::HelpPanel)
      .Field("donPopup", &Self::donPopup)
      .Field("donBet", &Self::donBet)
      .Field("playerHand", &Self::playerHand)
      .Field("winController", &Self::winController)
      .Field("speedController", &Self::speedController)
      .Field("paytable", &Self::paytable)
      .Field("gameSpeeds", &Self::gameSpeeds)
      .Field("flipTween", &Self::flipTween)
      .Field("timeToHoldFirstDeal", &Self::timeToHoldFirstDeal)
      .Field("timeToHighlightCardFirstDeal", &Self::timeToHighlightCardFirstDeal)
      .Field("timeToHighlightCardSecondDeal", &Self::timeToHighlightCardSecondDeal)
      .Field("timeToShowWinnings", &Self::timeToShowWinnings)
      .Field("messageBlinkSpeed", &Self::messageBlinkSpeed)
      .Field("timeToDONPopup", &Self::timeToDONPopup)
      .Field("DONWaitBeforeFlippingCards", &Self::DONWaitBeforeFlippingCards)
      .Field("DONWaitAfterFlippingCards", &Self::DONWaitAfterFlippingCards)
      .Field("_framesToReenable", &Self::_framesToReenable)
      .Field("_toDisableAndEnable", &Self::_toDisableAndEnable)
      .Method("Deal", &Self::Deal)
      .Method("IncreaseBet", &Self::IncreaseBet)
      .Method("DecreaseBet", &Self::DecreaseBet)
      .Method("ToggleCardHold", &Self::ToggleCardHold)
      .Method("ShowHelpPanel", &Self::ShowHelpPanel)
      .Method("YesDON", &Self::YesDON)
      .Method("DONNoThanks", &Self::DONNoThanks)
      .Field("cheatHand", &Self::cheatHand)
      .Method("OnToggleCheat", &Self::OnToggleCheat)
      .Method("Cheat", &Self::Cheat);
}

// The screen manager and the audio service come as pointers and may be absent; the others are
// required references. The members are still tested for null where they are used, which also
// covers a table that was not injected.
void ClassicPoker::Init(Qor::Services::NetworkServices::IBalanceModel& balances,
                        Qor::Services::NetworkServices::IBalanceService& service,
                        Qor::Modules::Games::IGameActivationService& gameActivationService,
                        Qor::Services::ScreenManagerService::IScreenModel& screens,
                        Qor::Services::ScreenManagerService::IScreenManager* manager, Core::Container& games,
                        Qor::Services::AudioManager::IAudioManagerService* audioManagerService) {
  // The table's own sound source, where it has one, plays as music.
  if (audioManagerService != nullptr) {
    if (auto* source = GetNode().Get<Engine::SoundSource>())
      source->output = audioManagerService->GetAudioMixerGroup("Music");
  }
  balanceModel = &balances;
  balanceService = &service;
  activation = &gameActivationService;
  screenModel = &screens;
  screenManager = manager;
  container = &games;
}

namespace {

// Each paying hand's name on the result line, its multiple of the bet and the pay table's row, from the
// lowest row up; any other hand shows nothing, pays nothing and lights the first row.
struct PayingHand {
  PokerHandResult result;
  const char* name;
  // The stake is part of this multiple, because Deal has already taken the bet: JACKS OR BETTER on
  // a bet of 100 pays 100 and only makes the player even.
  std::int64_t modifier;
  std::int32_t prize;
};

constexpr std::array<PayingHand, 9> kPayingHands = {{
    {PokerHandResult::JacksOrBetter, "JACKS OR BETTER", 1, 1},
    {PokerHandResult::TwoPair, "TWO PAIRS", 2, 2},
    {PokerHandResult::ThreeOfAKind, "THREE OF A KIND", 3, 3},
    {PokerHandResult::Straight, "STRAIGHT", 4, 4},
    {PokerHandResult::Flush, "FLUSH", 6, 5},
    {PokerHandResult::FullHouse, "FULL HOUSE", 9, 6},
    {PokerHandResult::FourOfAKind, "FOUR OF A KIND", 25, 7},
    {PokerHandResult::StraightFlush, "STRAIGHT FLUSH", 50, 8},
    {PokerHandResult::RoyalFlush, "ROYAL STRAIGHT FLUSH", 500, 9},
}};

// The result line after the first, second and third won double.
constexpr std::array<const char*, 3> kWinnerTexts = {"2X WINNER!", "4X WINNER!", "8X WINNER!"};

const PayingHand* PayingHandOf(PokerHandResult result) {
  for (const PayingHand& hand : kPayingHands) {
    if (hand.result == result) return &hand;
  }
  return nullptr;
}

}  // namespace

std::string ClassicPoker::GetPokerResultName(PokerHandResult result) {
  const PayingHand* hand = PayingHandOf(result);
  return hand != nullptr ? hand->name : "";
}

std::int64_t ClassicPoker::GetPokerResultModifier(PokerHandResult result) {
  const PayingHand* hand = PayingHandOf(result);
  return hand != nullptr ? hand->modifier : 0;
}

std::int32_t ClassicPoker::MapResultToPrize(PokerHandResult result) {
  const PayingHand* hand = PayingHandOf(result);
  return hand != nullptr ? hand->prize : 1;
}

// The handlers are registered before PokerInit is requested, otherwise that first event would find
// no listener and the table would not set itself up.
void ClassicPoker::OnStart() {
  if (activation) activation->UpdateGameActivateState(GameActivationState::Loading);
  EventManager::RegisterEvent(State::PokerInit, {this, &ClassicPoker::Event_Init}, 0);
  EventManager::RegisterEvent(State::BetPhase, {this, &ClassicPoker::Event_BetPhase}, 0);
  EventManager::RegisterEvent(State::DONPopup, {this, &ClassicPoker::Event_DON}, 0);
  EventManager::RegisterEvent(State::DONDeal, {this, &ClassicPoker::Event_DON_Deal}, 0);
  EventManager::RegisterEvent(State::Pause, {this, &ClassicPoker::Event_Pause}, 0);
  if (screenModel) screenModel->ModalStateChanged.Add(this, &ClassicPoker::OnModalStateChanged);
  if (activation) activation->UpdateGameActivateState(GameActivationState::Started);
  if (balanceService) balanceService->LoadBalanceAsync({}, BalanceType::token);
  if (container) _wrapper = container->Create<Shared::Cards::PokerGameEventPropertyWrapper>();
  RequestState(State::PokerInit);
  if (balanceService) {
    balanceService->OnBalanceUpdateRequestSent.Add(this, &ClassicPoker::HandleOnBalanceUpdateStarted);
    balanceService->OnBalanceUpdateCallbackReceived.Add(this, &ClassicPoker::HandleOnBalanceUpdateCompleted);
  }
}

// Each removal pairs with a registration in OnStart, so a handler added there needs its line here.
// The spinner belongs to the screen manager and would stay up after the table is gone.
void ClassicPoker::OnDestroy() {
  EventManager::RemoveEvent(State::PokerInit, {this, &ClassicPoker::Event_Init});
  EventManager::RemoveEvent(State::BetPhase, {this, &ClassicPoker::Event_BetPhase});
  EventManager::RemoveEvent(State::DONPopup, {this, &ClassicPoker::Event_DON});
  EventManager::RemoveEvent(State::DONDeal, {this, &ClassicPoker::Event_DON_Deal});
  EventManager::RemoveEvent(State::Pause, {this, &ClassicPoker::Event_Pause});
  if (displayingWaitForBalanceUpdate && screenManager) screenManager->HideSpinner();
}

// The double's YES is greyed while a balance update is in flight.
void ClassicPoker::OnUpdate() {
  Enable(yesButton, !IsBalanceUpdateInProgress() && Current() == State::DONPopup);
}

std::int32_t ClassicPoker::Speed() const {
  return speedController ? speedController->Speed() : 0;
}

// Both prompts share this flag, so both blink routines end when they next wake, though only the
// given node is hidden.
void ClassicPoker::CancelBlink(Engine::Node* sprite) {
  blink = false;
  if (sprite != nullptr) sprite->SetActive(false);
}

void ClassicPoker::BetChange(std::int64_t selected, std::int64_t previous) {
  if (_wrapper) _wrapper->SendBetChangeEvent(selected, previous);
}

void ClassicPoker::SpeedChange(std::int32_t gameSpeed, std::int32_t change) {
  if (_wrapper) _wrapper->SendSpeedChangeEvent(gameSpeed, change);
}

void ClassicPoker::Event_Init(const Shared::EventParams&) {
  ShowBet();
  Enable(betDown, false);
  ShowNode(dealToBegin, true);
  ShowNode(dealToAgain, false);
  cardsDeck = std::make_unique<Shared::Cards::Deck>();
  blink = true;
  StartRoutine(Blink(dealToBegin));
  StartRoutine(Blink(dealToAgain));
  // Built before ChooseInitialBet, whose steps move the table's selected column.
  if (paytable) paytable->Build(BETS);
  for (const auto& card : playerHand) {
    if (card) card->FlipBack();
  }
  // Requested before the initial bet is chosen, because StepBet refuses to move in any other
  // state.
  RequestState(State::BetPhase);
  ChooseInitialBet();
  StartRoutine(ReenableLater());
}

Core::Routine ClassicPoker::ReenableLater() {
  for (const auto& node : _toDisableAndEnable) ShowNode(node, false);
  // With a count of zero the nodes are hidden and shown again without a wait.
  for (std::int32_t frame = 0; frame < _framesToReenable; ++frame) co_await Core::EndOfFrame();
  for (const auto& node : _toDisableAndEnable) ShowNode(node, true);
}

// Aims at 3.75% of the balance and climbs while the next bet is at least as near. A balance of
// 20000 gives a target of 750: 500 and 1000 are both 250 away, the tie goes up to 1000, and 5000
// is too far. A target of 10 or less keeps the lowest bet.
void ClassicPoker::ChooseInitialBet() {
  const double target = Core::RoundHalfToEven(
      static_cast<double>(static_cast<float>(balanceModel ? balanceModel->Balance() : 0)) * 0.0375);
  if (target <= static_cast<double>(BETS[0])) return;
  while (betIndex + 1 < Core::Count(BETS) && std::abs(static_cast<double>(BETS[betIndex + 1]) - target) <=
                                                 std::abs(static_cast<double>(BETS[betIndex]) - target)) {
    // These steps are not reported as bet changes. The break matters: a refused step leaves
    // betIndex where it was, and the loop would not end.
    if (!StepBet(1, false)) break;
  }
}

void ClassicPoker::Event_BetPhase(const Shared::EventParams&) {
  // Before the first hand the opening prompt is already blinking, so only the buttons need
  // setting.
  if (!dealtOnce) {
    EnableBetButtons();
    return;
  }
  ShowNode(dealToAgain, true);
  // The flag keeps a second routine from toggling the same prompt while one is still running.
  if (!blinking) {
    blink = true;
    StartRoutine(Blink(dealToAgain));
  }
  EnableBetButtons();
}

void ClassicPoker::EnableBetButtons() {
  Enable(betUp, betIndex < Core::Count(BETS) - 1);
  Enable(betDown, betIndex > 0);
}

Core::Routine ClassicPoker::Blink(Core::Ref<Engine::Node> prompt) {
  blinking = true;
  while (blink && prompt) {
    co_await Core::Seconds(messageBlinkSpeed);
    // Tested again after the wait, since Deal may have cleared the flag or the node may have gone
    // in the meantime.
    if (!blink || !prompt) break;
    if (prompt.Get() == dealToBegin.Get() && dealtOnce) break;
    // The prompt to play again waits for a first hand.
    if (prompt.Get() == dealToAgain.Get() && !dealtOnce) continue;
    prompt->SetActive(!prompt->ActiveSelf());
  }
  blinking = false;
}

void ClassicPoker::ShowBet() {
  SetText(betValue, Tokens(GetBet()));
}

// Moves the bet one place, only in the bet phase, and returns false when it did not move. The
// opposite button is enabled first, since leaving one end makes it usable: stepping up from index
// 0 turns betDown on. Reaching the other end greys the button just used. The old bet is read
// before the move so that the report can carry both values.
bool ClassicPoker::StepBet(std::int32_t direction, bool report) {
  if (Current() != State::BetPhase) return false;
  const std::int64_t previous = GetBet();
  if (direction > 0) {
    Enable(betDown, true);
    if (betIndex >= Core::Count(BETS) - 1) return false;
    ++betIndex;
    if (paytable) paytable->SelectNextBet();
    if (betIndex == Core::Count(BETS) - 1) Enable(betUp, false);
  } else {
    Enable(betUp, true);
    if (betIndex <= 0) return false;
    --betIndex;
    if (paytable) paytable->SelectPrevBet();
    if (betIndex == 0) Enable(betDown, false);
  }
  ShowBet();
  if (report) BetChange(GetBet(), previous);
  return true;
}

bool ClassicPoker::IncreaseBet() {
  return StepBet(1, true);
}

bool ClassicPoker::DecreaseBet() {
  return StepBet(-1, true);
}

void ClassicPoker::PlaySound(const char* name) {
  EventManager::TriggerEvent(std::string(Shared::CommonEvent::PlaySound), {Core::Value(name)});
}

// A negative amount takes tokens and a positive one pays them; zero sends no request.
void ClassicPoker::Adjust(std::int64_t amount) {
  if (balanceService && amount != 0)
    balanceService->UpdateBalanceAsync(amount, _source, {}, BalanceType::token);
}

void ClassicPoker::Pay(std::int64_t amount) {
  PlaySound("payout");
  PlaySound("coins_payout");
  Adjust(amount);
  if (winController) winController->SetWin(amount);
}

void ClassicPoker::HideDONPopup() {
  ShowNode(donPopup, false);
}

// Gives the pause between cards at the current speed. The index is clamped, so speed 7 with three
// entries uses the last one. An empty list gives 0, which the deal routines take as turning the
// cards without waiting.
float ClassicPoker::Delay() const {
  return gameSpeeds.empty()
             ? 0.f
             : gameSpeeds[static_cast<std::size_t>(std::clamp(Speed(), 0, Core::Count(gameSpeeds) - 1))];
}

void ClassicPoker::Deal() {
  const std::string& state = Current();
  // A press is ignored while cards are moving or a balance update is running. Dealing from the
  // double's offer is allowed and amounts to declining it: the popup closes, and the win, already
  // paid, stays in the balance.
  if (!(state == State::HoldPhase || state == State::BetPhase || state == State::DONPopup) ||
      IsBalanceUpdateInProgress() || !cardsDeck) {
    return;
  }
  currentHandWinning = 0;
  if (paytable) paytable->ResetPrize();
  Enable(betUp, false);
  Enable(betDown, false);
  HideDONPopup();
  // firstDeal is cleared once the opening cards are out and set again after the second draw, so it
  // tells which draw this press means.
  if (!firstDeal) {
    RequestState(State::SecondDeal);
    SetText(results, "");
    // Clears the hold marks on the views only. SecondDealPresentation still reads Hold on the
    // hand's own cards to decide which ones to turn.
    for (const auto& card : playerHand) {
      if (card) card->Hold(false);
    }
    pokerHand->GetSecondHand();
    // Forced cards go in before the hand is copied and evaluated, so the result and the highlights
    // belong to the cards shown.
    if (std::vector<Shared::Cards::CardRef> cheat = GetCheatCards(); !cheat.empty())
      pokerHand->SetCards(cheat);
    hand = pokerHand->GetCards();
    // Marks left by the first draw's evaluation would otherwise light cards that are no part of
    // the final hand.
    for (const auto& card : hand) card->IsHighlightCard = false;
    pokerHand->EvaluateHand();
    StartRoutine(SecondDealPresentation());
    return;
  }
  const std::int64_t bet = GetBet();
  // Checked before the charge and the shuffle, so a bet the balance cannot cover costs nothing and
  // only sends the out-of-tokens event.
  if (!balanceModel || !balanceModel->CanWager(bet, BalanceType::token)) {
    EnableBetButtons();
    if (_wrapper) _wrapper->SendOutOfTokensEvent(bet);
    return;
  }
  RequestState(State::FirstDeal);
  Adjust(-bet);
  cardsDeck->Shuffle();
  pokerHand = std::make_unique<PokerHand>(*cardsDeck, 5);
  pokerHand->GetFirstHand();
  hand = pokerHand->GetCards();
  if (_wrapper) {
    _wrapper->TokensWagered = static_cast<std::uint64_t>(bet);
    _wrapper->SendDealEvent();
  }
  // Ends the opening prompt's blinking for good and lets the play-again prompt blink from the next
  // bet phase.
  dealtOnce = true;
  SetText(results, "");
  blink = false;
  ShowNode(dealToBegin, false);
  ShowNode(dealToAgain, false);
  if (winController) winController->SetWin(0);
  StartRoutine(FirstDealPresentation());
}

Core::Routine ClassicPoker::FirstDealPresentation() {
  for (const auto& card : playerHand) {
    if (!card) continue;
    card->FlipBack();
    card->SetFlipSpeedIndex(Speed());
    card->Hold(false);
  }
  for (std::size_t i = 0; i < playerHand.size() && i < hand.size(); ++i) {
    const Core::Ref<CardView> card = playerHand[i];
    if (!card) continue;
    card->Initialize(*hand[i]);
    if (Delay() != 0) {
      co_await Core::Seconds(Delay());
      card->StartRoutine(card->Rotate(flipTween, true));
    } else {
      card->StartRoutine(card->Rotate(flipTween, false));
    }
  }
  // With no delay the cards start turning together, so one flip sound serves them all.
  if (Delay() == 0) PlaySound("flip");
  // The wait grows with the speed's delay: 0.5 seconds plus five delays of 0.2 makes 1.5.
  co_await Core::Seconds(timeToHoldFirstDeal + 5 * Delay());
  if (pokerHand->EvaluateHand() != PokerHandResult::None) {
    SetText(results, GetPokerResultName(pokerHand->GetHandResult()));
  }
  RequestState(State::HoldPhase);
  // From here ToggleCardHold accepts clicks, and the next Deal becomes the second draw.
  firstDeal = false;
  StartRoutine(HighlightFirstDeal());
}

Core::Routine ClassicPoker::HighlightFirstDeal() {
  co_await Core::Seconds(timeToHighlightCardFirstDeal);
  // The player may have pressed Deal during the wait, so the state is tested again; otherwise the
  // marks would land on cards being replaced.
  if (!pokerHand || pokerHand->EvaluateHand() == PokerHandResult::None || Current() != State::HoldPhase)
    co_return;
  for (std::size_t i = 0; i < playerHand.size() && i < hand.size(); ++i) {
    if (playerHand[i] && hand[i]->IsHighlightCard) playerHand[i]->WinningCard(true);
  }
}

void ClassicPoker::ToggleCardHold(std::int32_t slot) {
  // Slots count from 1, so slot 1 is index 0, and slot 0 becomes -1 and is turned away. In the
  // double, index 0 is the dealer's card and cannot be picked.
  const std::int32_t index = slot - 1;
  if (!Core::HasIndex(hand, index) || !Core::HasIndex(playerHand, index)) return;
  if (Current() == State::HoldPhase && !firstDeal) {
    hand[index]->ToggleHold();
    if (playerHand[index]) playerHand[index]->Hold(hand[index]->Hold);
    PlaySound(hand[index]->Hold ? "hold" : "unhold");
  } else if (Current() == State::DONSelect && index >= 1) {
    DonSelect(index);
  }
}

Core::Routine ClassicPoker::SecondDealPresentation() {
  for (std::size_t i = 0; i < playerHand.size() && i < hand.size(); ++i) {
    if (!playerHand[i]) continue;
    // Held cards stay face up; the others all turn back before the first new one is shown.
    if (!hand[i]->Hold) playerHand[i]->FlipBack();
    playerHand[i]->SetFlipSpeedIndex(Speed());
  }
  for (std::size_t i = 0; i < playerHand.size() && i < hand.size(); ++i) {
    const Core::Ref<CardView> card = playerHand[i];
    if (!card) continue;
    if (hand[i]->Hold) {
      card->Initialize(*hand[i]);
      continue;
    }
    card->Initialize(*hand[i]);
    if (Delay() == 0) {
      card->StartRoutine(card->Rotate(flipTween, false));
    } else {
      co_await Core::Seconds(Delay());
      card->StartRoutine(card->Rotate(flipTween, true));
    }
  }
  co_await Core::Seconds(timeToHighlightCardSecondDeal);
  // The state is still SecondDeal here, so Deal cannot start a new hand until CheckWinning has
  // moved on.
  firstDeal = true;
  ShowResultCards();
  co_await Core::Seconds(timeToShowWinnings);
  CheckWinning();
  SetText(DealLabel, "DEAL");
}

void ClassicPoker::ShowResultCards() {
  // A lost hand dims all its cards, whatever highlight marks they carry.
  const bool lost = pokerHand->GetHandResult() == PokerHandResult::None;
  for (std::size_t i = 0; i < playerHand.size() && i < hand.size(); ++i) {
    if (!playerHand[i]) continue;
    if (!lost && hand[i]->IsHighlightCard) {
      playerHand[i]->WinningCard(false);
    } else {
      playerHand[i]->LosingCard();
    }
  }
}

void ClassicPoker::CheckWinning() {
  const PokerHandResult result = pokerHand->GetHandResult();
  const std::int64_t bet = GetBet();
  if (_wrapper) {
    _wrapper->TokensWagered = static_cast<std::uint64_t>(bet);
    _wrapper->HandResult = result;
    _wrapper->WonDoubleGame = false;
  }
  std::int64_t win = 0;
  if (result == PokerHandResult::None) {
    SetText(results, "");
  } else {
    // A flush on a bet of 100 wins 6 x 100 = 600. The top bet with a royal flush gives
    // 25,000,000,000, beyond 32 bits, and a product too large for 64 bits stops at the limit
    // instead of wrapping.
    win = Core::SaturatingMultiply(GetPokerResultModifier(result), bet);
    // Kept after the payment as the stake of a possible double.
    currentHandWinning = win;
    SetText(results, GetPokerResultName(result));
    Pay(win);
    if (paytable) paytable->WinPrize(MapResultToPrize(result));
  }
  if (_wrapper) {
    _wrapper->TokensWon = static_cast<std::uint64_t>(win);
    _wrapper->WinningHand = result != PokerHandResult::None;
    _wrapper->SendRoundOverEvent(win, std::string(Core::EnumName(result)));
  }
  // Each hand starts its own run of up to three won doubles.
  timesDONWin = 0;
  if (win < 1) {
    RequestState(State::BetPhase);
  } else {
    StartRoutine(Later(timeToDONPopup, State::DONPopup));
  }
}

// The state name is taken by value because the routine outlives the call that started it, and a
// reference could dangle by the time it wakes.
Core::Routine ClassicPoker::Later(float seconds, std::string state) {
  co_await Core::Seconds(seconds);
  // A new hand dealt in the meantime has moved on.
  if (Current() == State::SecondDeal || Current() == State::Pause || Current() == State::DONResults)
    RequestState(state);
}

void ClassicPoker::Event_DON(const Shared::EventParams&) {
  // A fresh offer allows one new stake to be taken.
  donStakeTaken = false;
  ShowNode(donPopup, true);
  SetText(donBet,
          "WOULD YOU LIKE TO WAGER " + Tokens(currentHandWinning) + " TOKENS FOR A CHANCE TO WIN DOUBLE?");
}

// The offer steps aside for the help panel or a popup of the app: the end of the pause enters the offer's
// state again, which shows it again.
void ClassicPoker::Event_Pause(const Shared::EventParams&) {
  HideDONPopup();
}

void ClassicPoker::YesDON() {
  // Repeats OnUpdate's tests at the click itself, because the button is refreshed only once a
  // frame.
  if (IsBalanceUpdateInProgress() || Current() != State::DONPopup) return;
  PlaySound("click");
  RequestState(State::DONDeal);
  HideDONPopup();
}

// The win was paid before the offer appeared, so declining moves no tokens and need not wait for a
// balance update.
void ClassicPoker::DONNoThanks() {
  if (Current() != State::DONPopup) return;
  if (_wrapper) {
    _wrapper->SendDoubleNoThanksEvent(
        Core::Saturate<std::int64_t>(_wrapper->TokensWon.value_or(0)),
        std::string(Core::EnumName(pokerHand ? pokerHand->GetHandResult() : PokerHandResult::None)));
  }
  RequestState(State::BetPhase);
  PlaySound("click");
  HideDONPopup();
}

void ClassicPoker::Event_DON_Deal(const Shared::EventParams&) {
  // The state can be entered again, for instance after a pause; the flag keeps the stake from
  // being taken twice for one offer.
  if (donStakeTaken) return;
  donStakeTaken = true;
  StartRoutine(DONDealSequence());
}

Core::Routine ClassicPoker::DONDealSequence() {
  if (paytable) paytable->ResetPrize();
  if (winController) winController->SetWin(0);
  // The win is already in the balance and has to be wagered like any bet. If the balance no longer
  // covers it, play returns to betting with nothing taken.
  if (!balanceModel || !balanceModel->CanWager(currentHandWinning, BalanceType::token)) {
    RequestState(State::BetPhase);
    co_return;
  }
  // With a win of 200, this takes 200 back; a won double then pays 400 and a push returns 200.
  Adjust(-currentHandWinning);
  co_await Core::Seconds(DONWaitBeforeFlippingCards);
  SetText(results, "CHOOSE A CARD");
  for (const auto& card : playerHand) {
    if (card) card->FlipBack();
  }
  co_await Core::Seconds(DONWaitAfterFlippingCards);
  cardsDeck->Shuffle();
  // Only the dealer's card is drawn now. The other places stay null until DONPick draws the chosen
  // one, so code running in this round must not read them.
  hand.assign(playerHand.size(), nullptr);
  hand[0] = cardsDeck->GetNextCard();
  if (playerHand[0]) {
    playerHand[0]->Initialize(*hand[0]);
    playerHand[0]->StartRoutine(playerHand[0]->Rotate(flipTween, true));
  }
  RequestState(State::DONSelect);
}

void ClassicPoker::DonSelect(std::int32_t index) {
  // The state changes before the routine starts, so a second click during the wait is no longer in
  // DONSelect and cannot draw another card.
  RequestState(State::DONResults);
  StartRoutine(DONPick(index));
}

Core::Routine ClassicPoker::DONPick(std::int32_t index) {
  SetText(results, "");
  hand[index] = cardsDeck->GetNextCard();
  if (playerHand[index]) {
    playerHand[index]->Initialize(*hand[index]);
    playerHand[index]->StartRoutine(playerHand[index]->Rotate(flipTween, true));
  }
  co_await Core::Seconds(timeToDONPopup + Delay());
  // Reports the table's bet, not the stake of the double.
  if (_wrapper) _wrapper->TokensWagered = static_cast<std::uint64_t>(GetBet());
  const auto mine = hand[index]->Rank;
  const auto dealer = hand[0]->Rank;
  std::string next = State::BetPhase;
  // Only the ranks are compared, so two cards of equal rank are a push whatever their suits.
  if (mine > dealer) {
    ++timesDONWin;
    // The first won double picks "2X WINNER!" at index 0 and the third "8X WINNER!" at index 2;
    // the clamp keeps the index inside the three texts.
    SetText(results, kWinnerTexts[static_cast<std::size_t>(std::clamp(timesDONWin, 1, 3) - 1)]);
    // The new amount is both the payment and the next stake: a first win of 100 becomes 200, 400
    // and then 800. After the third, next stays BetPhase and no further offer is made.
    currentHandWinning = Core::SaturatingMultiply(currentHandWinning, 2);
    Pay(currentHandWinning);
    if (_wrapper) {
      _wrapper->TokensWon = static_cast<std::uint64_t>(currentHandWinning);
      _wrapper->WonDoubleGame = true;
    }
    if (timesDONWin < 3) next = State::DONPopup;
  } else if (mine == dealer) {
    if (_wrapper) {
      _wrapper->TokensWon = 0;
      _wrapper->WonDoubleGame = false;
    }
    // Gives the stake back unchanged, with no new offer.
    Pay(currentHandWinning);
    SetText(results, "PUSH");
  } else {
    if (_wrapper) {
      _wrapper->TokensWon = 0;
      _wrapper->WonDoubleGame = false;
    }
    // The result line stays empty: the lost stake shows on the card that lost it.
    if (playerHand[index]) playerHand[index]->LosingCard();
  }
  RequestState(next);
  if (_wrapper) _wrapper->SendDoubleGameEvent();
}

void ClassicPoker::ShowHelpPanel() {
  ShowNode(HelpPanel, true);
  RequestState(State::Pause);
}

void ClassicPoker::OnModalStateChanged(bool modal) {
  RequestState(modal ? State::Pause : State::PauseOut);
}

void ClassicPoker::HandleOnBalanceUpdateStarted() {
  StartRoutine(ShowSpinnerLater());
}

Core::Routine ClassicPoker::ShowSpinnerLater() {
  // Updates that finish within half a second show no spinner. After the wait the flag also keeps
  // overlapping updates from showing it twice, so one HideSpinner is enough to match it.
  co_await Core::Seconds(0.5);
  if (IsBalanceUpdateInProgress() && screenManager && !displayingWaitForBalanceUpdate) {
    screenManager->ShowSpinner("WAITING ...");
    displayingWaitForBalanceUpdate = true;
  }
}

void ClassicPoker::HandleOnBalanceUpdateCompleted() {
  // An update that ended before the spinner appeared leaves nothing to hide.
  if (!displayingWaitForBalanceUpdate) return;
  displayingWaitForBalanceUpdate = false;
  if (screenManager) screenManager->HideSpinner();
}

}  // namespace Games::ClassicVideoPoker

/*
 * Carries out the steps of the case-opening game and the player's moves. A step that needs a
 * decision stores its callback; the matching move checks that callback, records the choice,
 * updates the view and then takes the callback out and runs it, so the flow continues. Values come
 * from the script in order and are used up as cases open, while remainingValues tracks what could
 * still be on the board and feeds the ratings. Steps with nothing to act on complete at once, so
 * the flow doesn't stall.
 */
#include "games/gorse_slots/controller.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "core/numbers.h"

namespace Qor::Slots::GameFeatures::Gorse {
namespace {

// Losing a case worth more coins than this is bad news.
constexpr std::int64_t kHighValue = 100;

// Yields two of the three ratings; VERY_BAD doesn't come from here.
Rating BadIf(bool isBad) {
  return isBad ? Rating::BAD : Rating::GOOD;
}

}  // namespace

// The check comes before any change, so an empty script throws and leaves the previous game's
// state as it was. View must be set by now, and data and phaseIndex must be replaced before
// CurrentPhase is read for the last line.
void GorseMiniGameController::Init(GorseGameData script) {
  if (script.phases.empty()) throw std::invalid_argument("The case-opening game has no phases");
  data = std::move(script);
  phaseIndex = 0;
  FinalPact.reset();
  swap = peek = std::nullopt;
  continued = quickPick = false;
  myCase = nextCase = nullptr;
  // A copy, because RemoveRemaining erases from it and the next game needs the full list again.
  remainingValues = gorseConfig.multiplerValues;
  View->InitialiseGame(Core::Count(CurrentPhase().openCases), CurrentPhase().phaseNumber);
}

// Division drops the remainder: 1050 tokens at a coin value of 100 are 10 coins. A coin value of 0
// gives 0 instead of dividing by it.
std::int64_t GorseMiniGameController::InCoins(std::int64_t tokens) const {
  return betModel.CurrentCoinValue() == 0 ? 0 : tokens / betModel.CurrentCoinValue();
}

// The 0.0 makes the sum a double, so the fraction survives. An empty list is divided by 1 and
// gives 0.
double GorseMiniGameController::AverageRemaining() const {
  return std::accumulate(remainingValues.begin(), remainingValues.end(), 0.0) /
         std::max(1, Core::Count(remainingValues));
}

// Erases one match only: removing 5 from 5, 5, 20 leaves 5, 20. A value that isn't listed changes
// nothing.
void GorseMiniGameController::RemoveRemaining(std::int64_t multiplier) {
  const auto found = std::ranges::find(remainingValues, multiplier);
  if (found != remainingValues.end()) remainingValues.erase(found);
}

void GorseMiniGameController::SelectMyCase(Done onComplete) {
  if (myCase) return onComplete();
  onCaseSelected = onComplete;
  View->InitSelectMyCase(Core::Count(CurrentPhase().openCases), CurrentPhase().phaseNumber);
}

void GorseMiniGameController::SelectNextCase(Done onComplete) {
  if (HasSelectedAllCases()) return onComplete();
  onCaseSelected = onComplete;
  View->InitSelectCases(Core::Count(CurrentPhase().openCases), CurrentPhase().phaseNumber);
}

// The first accepted tap chooses the player's own case, and later ones open cases. Taps on a case
// already selected, or while no choice is awaited, do nothing.
void GorseMiniGameController::SelectCase(MiniGameCaseView& tapped) {
  if (!onCaseSelected || tapped.Selected) return;
  if (myCase) {
    nextCase = tapped;
    // Must precede the rating, since it sets the multiplier and removes it from the remaining
    // values. Opening 300 out of 10, 50, 300 leaves an average of 30, which is BAD; opening 10
    // leaves 175, which is GOOD.
    OpenNextValue(tapped, Duration::NORMAL);
    tapped.Rating = BadIf(AverageRemaining() < static_cast<double>(tapped.Multiplier()));
  } else {
    myCase = tapped;
    tapped.Selected = true;
    // This value isn't taken out of remainingValues, so later averages still count it.
    tapped.SetMultiplier(InCoins(data.myCase));
    tapped.Rating = BadIf(tapped.Multiplier() > kHighValue);
    View->FinalCase->Init(tapped.Number(), tapped.Multiplier());
  }
  if (gorseConfig.onCaseClick) audioSources.SoundEffects().PlayOneShot(gorseConfig.onCaseClick);
  // The callback is taken out before it runs, so it can start the next wait without having its new
  // callback wiped.
  onCaseSelected.Take()();
}

// The value depends on the script's order, not on the case. With openCases 500, 2000 and a coin
// value of 100, the opened case shows 5 and 2000 is left. Callers make sure that the list isn't
// empty, as at(0) would throw.
void GorseMiniGameController::OpenNextValue(MiniGameCaseView& opened, Duration duration) {
  std::vector<std::int64_t>& values = data.phases.at(phaseIndex).openCases;
  opened.Selected = true;
  opened.Duration = duration;
  opened.SetMultiplier(InCoins(values.at(0)));
  values.erase(values.begin());
  RemoveRemaining(opened.Multiplier());
}

void GorseMiniGameController::QuickSelectCases() {
  if (!onCaseSelected || !myCase) return;
  const CaseList batch = View->GetRandomCases(CurrentPhase().openCases.size());
  // Returns before the callback is taken, so the player's choice is still awaited.
  if (batch.empty()) return;
  quickPick = true;
  View->ShowHudState(HudState::CaseSelected, {});
  std::int64_t sum = 0;
  for (const auto& opened : batch) {
    OpenNextValue(*opened, Duration::SHORT);
    opened->Rating = BadIf(opened->Multiplier() > kHighValue);
    opened->ShouldPlayCrowdSound = opened == batch.back();
    sum += opened->Multiplier();
  }
  // Replaces the last case's own rating with one for the whole batch, as it's the one that plays
  // the crowd sound. For 5, 150 and 20 the sum is 175; against a remaining average of 120 the last
  // case becomes BAD, though 20 alone was GOOD. It has to follow the loop, which removes the
  // opened values.
  batch.back()->Rating = BadIf(AverageRemaining() < static_cast<double>(sum));
  View->QuickRevealCases(batch, onCaseSelected.Take());
}

void GorseMiniGameController::MoveMyCaseToSelectedPosition(Done onComplete) {
  if (!myCase) return onComplete();
  View->MoveToMyCaseSelectedPosition(*myCase, onComplete);
}

void GorseMiniGameController::MoveSelectedCase(Done onComplete) {
  if (!nextCase) return onComplete();
  View->MoveCase(*nextCase, onComplete);
}

void GorseMiniGameController::ShowSelectedCaseSpotlight(bool show, Done onComplete) {
  if (!nextCase || !nextCase->SpotLight) return onComplete();
  nextCase->SpotLight->Switch(show, onComplete);
}

void GorseMiniGameController::RevealSelectedCase(Done onComplete) {
  if (!nextCase) return onComplete();
  View->RevealCase(*nextCase, onComplete);
}

void GorseMiniGameController::InitBankerOffer(Done onComplete) {
  onOfferAnswered = onComplete;
  // With four phases, indexes 0 and 1 announce the next phase's cases, while index 2 announces 0
  // because only the last phase follows. Adding to the index avoids an unsigned wrap that
  // subtracting from a short list's size could cause.
  const bool hasAnotherRound = phaseIndex + 2 < data.phases.size();
  const std::int32_t nextCases = hasAnotherRound ? Core::Count(data.phases[phaseIndex + 1].openCases) : 0;
  View->InitBankerOffer(InCoins(CurrentPhase().offer), betModel.CurrentCoinValue(), nextCases,
                        static_cast<std::int32_t>(phaseIndex) - 1);
}

// The choice is stored before the callback runs, so the flow can already ask
// HasAcceptedBankersOffer. Accepting copies the phase, so a later phase change doesn't alter the
// pact.
bool GorseMiniGameController::AnswerOffer(bool accept) {
  if (!onOfferAnswered) return false;
  FinalPact = accept ? std::optional(CurrentPhase()) : std::nullopt;
  onOfferAnswered.Take()();
  return true;
}

void GorseMiniGameController::GoToNextPhase() {
  if (!IsFinalPhase()) ++phaseIndex;
  quickPick = false;
}

// The prize is the current phase's offer either way; the choice changes only which case number it
// appears under. A prize of 80 after a refused offer of 120 is rated BAD. In the first phase the
// offer is compared with itself, giving GOOD.
void GorseMiniGameController::DecideSwap(bool doSwap) {
  if (!onSwapDecided) return;
  swap = doSwap;
  const std::int64_t prize = InCoins(CurrentPhase().offer);
  const std::int64_t refused = InCoins(data.phases[phaseIndex > 0 ? phaseIndex - 1 : 0].offer);
  MiniGameCaseView& chosen = doSwap ? View->GetFinalCase() : *myCase;
  View->FinalCase->Init(chosen.Number(), prize);
  View->FinalCase->Rating = BadIf(prize < refused);
  View->SetSwapPosition(doSwap);
  // The final case takes its place.
  chosen.GetNode().SetActive(false);
  onSwapDecided.Take()();
}

void GorseMiniGameController::OptionToPeek(Done onComplete) {
  onPeekDecided = onComplete;
  myCase->GetNode().SetActive(false);
  View->SetSwapPosition(false);
  View->ShowFinalCase(true);
}

// Shows a random value from those still remaining, after removing the accepted one; if none is
// left, the accepted value itself is shown. With 100 accepted and 250 shown, peeking is rated BAD
// and declining GOOD. FinalPact isn't touched, so the claim stays the same.
void GorseMiniGameController::DecidePeek(bool doPeek) {
  if (!onPeekDecided) return;
  peek = doPeek;
  const std::int64_t accepted = InCoins(CurrentPhase().offer);
  RemoveRemaining(accepted);
  const std::int64_t shown = remainingValues.empty()
                                 ? accepted
                                 : remainingValues[Core::SharedRandom().Index(remainingValues.size())];
  View->FinalCase->Init(myCase->Number(), shown);
  View->FinalCase->Rating = BadIf(doPeek ? shown > accepted : shown < accepted);
  onPeekDecided.Take()();
}

void GorseMiniGameController::ShowFinalCase(bool show, Done onComplete) {
  View->ShowFinalCase(show);
  onComplete();
}

void GorseMiniGameController::InitFinalResult() {
  // An accepted pact is kept; without one, the current phase becomes the one to claim.
  if (!FinalPact) FinalPact = CurrentPhase();
  View->InitFinalResult(InCoins(CurrentPhase().offer), betModel.CurrentCoinValue());
}

void GorseMiniGameController::InitOptionToContinue(Done onComplete) {
  onContinued = onComplete;
  continued = false;
}

void GorseMiniGameController::Continue() {
  continued = true;
  View->StopFinalResultRollUp();
  onContinued.Take()();
}

void GorseMiniGameController::RevealMyCase(Done onComplete) {
  if (!myCase) return onComplete();
  View->RevealCase(*myCase, onComplete);
}

// Press makes one handler per move from a member pointer. Pact has its own because its button
// animation depends on the result.
void GorseControlsView::Describe(Core::TypeTable<GorseControlsView>& type) {
  using Self = GorseControlsView;
  using Game = GorseMiniGameController;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("pactAnimator", &Self::pactAnimator)
      .Method("Pact", &Self::PressPact)
      .Method("NoPact", &Self::Press<&Game::NoPact>)
      .Method("Swap", &Self::Press<&Game::Swap>)
      .Method("NoSwap", &Self::Press<&Game::NoSwap>)
      .Method("Peek", &Self::Press<&Game::Peek>)
      .Method("NoPeek", &Self::Press<&Game::NoPeek>)
      .Method("QuickPick", &Self::Press<&Game::QuickSelectCases>)
      .Method("Continue", &Self::Press<&Game::Continue>);
}

}  // namespace Qor::Slots::GameFeatures::Gorse

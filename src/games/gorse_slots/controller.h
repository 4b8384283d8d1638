/*
 * Holds the state of one case-opening game and offers it in three groups: questions that the flow
 * asks to choose its way, steps that it runs in turn, and moves that the player makes. A step
 * receives a Done and either passes it to the view, runs it at once or stores it until a move
 * answers. GorseControlsView turns button presses into those moves. View must be assigned before
 * Init, which has to precede the steps and any question about the current phase.
 */
#pragma once

#include <optional>
#include <vector>

#include "games/gorse_slots/board_view.h"
#include "slots/bets/bet_model.h"

namespace Qor::Slots::GameFeatures::Gorse {

// Runs the case-opening game. The backend's script fixes every value; the player chooses only where the
// values appear, and which phase is claimed. A decision counts only while it is being waited for.
class GorseMiniGameController final : public Core::Object {
 public:
  using Done = Core::Action<>;
  using Phase = GorseGameData::Phase;

  // Keeps references to all three arguments, so they must outlive the controller.
  GorseMiniGameController(Bets::IBetModel& betModel, Audio::IAudioSources& audioSources,
                          const GorseConfig& gorseConfig)
      : betModel(betModel), audioSources(audioSources), gorseConfig(gorseConfig) {}

  // Takes the script by value because the game uses it up: each opened case erases an entry from
  // its phase.
  void Init(GorseGameData script);

  bool HasSelectedMyCase() const { return static_cast<bool>(myCase); }
  // True once the current phase's list has been used up, whether case by case or by quick pick.
  bool HasSelectedAllCases() const { return CurrentPhase().openCases.empty(); }
  // Written as an addition so that an empty list gives false; size() - 1 would wrap around.
  bool IsFinalPhase() const { return phaseIndex + 1 == data.phases.size(); }
  bool HasAcceptedBankersOffer() const { return FinalPact.has_value(); }
  // False both when the player declined and when nothing has been decided yet. For the swap,
  // IsDefaultSwap tells these two apart.
  bool HasPeeked() const { return peek == true; }
  bool HasSwapped() const { return swap == true; }
  bool IsDefaultSwap() const { return !swap; }
  bool HasContinued() const { return continued; }
  bool HasQuickPicked() const { return quickPick; }
  // Both comparisons are strict, so a pact of exactly 200 coins answers false to this and to
  // IsNotBonusGreatWin. Without a pact both are false as well.
  bool IsBonusGreatWin() const { return FinalPact && InCoins(FinalPact->offer) > kGreatWin; }
  bool IsNotBonusGreatWin() const { return FinalPact && InCoins(FinalPact->offer) < kGreatWin; }

  // The steps of the flow.
  void SelectMyCase(Done onComplete);
  void MoveMyCaseToSelectedPosition(Done onComplete);
  void SelectNextCase(Done onComplete);
  void MoveSelectedCase(Done onComplete);
  void ShowSelectedCaseSpotlight(bool show, Done onComplete);
  void RevealSelectedCase(Done onComplete);
  // Afterwards the move, spotlight and reveal steps for the selected case complete at once, until
  // another case is tapped.
  void DeselectCase() { nextCase.Reset(); }
  void HideSelectedCases() { View->HideSelectedCases(); }
  void SelectGoldBars(Done onComplete) { View->SelectGoldBars(onComplete); }
  void InitBankerOffer(Done onComplete);
  void GoToNextPhase();
  // Only stores the callback; Swap or NoSwap runs it.
  void OptionToSwap(Done onComplete) { onSwapDecided = onComplete; }
  void OptionToPeek(Done onComplete);
  void MoveFinalCaseToRevealPosition(Done onComplete) { View->MoveFinalCaseToRevealPosition(onComplete); }
  void RevealFinalCase(Done onComplete) { View->FinalCase->Reveal(onComplete); }
  void InitFinalResult();
  void StartFinalRollUp(Done onComplete) { View->StartFinalResultRollUp(onComplete); }
  // The roll-up of the final result jumps to its end at its next step.
  void StopFinalRollUp() { View->StopFinalResultRollUp(); }
  void InitOptionToContinue(Done onComplete);
  void ShowHudState(HudState state, Done onComplete) { View->ShowHudState(state, onComplete); }
  void ShowBackgroundState(BackgroundState state, Done onComplete) {
    View->ShowBackgroundState(state, onComplete);
  }
  void ShowHideBars(bool show, Done onComplete) {
    show ? View->ShowBars(onComplete) : View->HideBars(onComplete);
  }
  void ShowFinalCase(bool show, Done onComplete);
  // A delay of 0 or less skips the sequence and lets the flow go on immediately.
  void SpotLightIntroSequence(float delay, Done onComplete) {
    delay > 0 ? View->ShowSpotlightSequence(onComplete, delay) : onComplete();
  }

  // The player's moves.
  void SelectCase(MiniGameCaseView& tapped);
  void QuickSelectCases();
  // The result tells whether an offer was waiting, not whether it was a good one.
  bool Pact() { return AnswerOffer(true); }
  bool NoPact() { return AnswerOffer(false); }
  void Swap() { DecideSwap(true); }
  void NoSwap() { DecideSwap(false); }
  void Peek() { DecidePeek(true); }
  void NoPeek() { DecidePeek(false); }
  void Continue();
  void RevealMyCase(Done onComplete);

  Core::Ref<GorseMiniGameView> View;
  // The phase that ends the game, and is claimed.
  std::optional<Phase> FinalPact;

 private:
  static constexpr std::int64_t kGreatWin = 200;

  // Refers into data, so the reference sees cases being used up and doesn't survive a new Init.
  const Phase& CurrentPhase() const { return data.phases.at(phaseIndex); }
  std::int64_t InCoins(std::int64_t tokens) const;
  double AverageRemaining() const;
  void RemoveRemaining(std::int64_t multiplier);
  void OpenNextValue(MiniGameCaseView& opened, Duration duration);
  bool AnswerOffer(bool accept);
  void DecideSwap(bool doSwap);
  void DecidePeek(bool doPeek);

  Bets::IBetModel& betModel;
  Audio::IAudioSources& audioSources;
  const GorseConfig& gorseConfig;
  GorseGameData data;
  std::size_t phaseIndex = 0;
  // Null until the first pick; that is how SelectCase tells choosing a case from opening one.
  Core::Ref<MiniGameCaseView> myCase;
  Core::Ref<MiniGameCaseView> nextCase;
  // In coins, like the settings they're copied from, so token amounts go through InCoins before
  // they're looked up here.
  std::vector<std::int32_t> remainingValues;
  // Empty means undecided, which a plain bool couldn't express.
  std::optional<bool> swap;
  std::optional<bool> peek;
  bool continued = false;
  bool quickPick = false;
  // Each of these callbacks marks a wait: while it's set, the matching decision is awaited, and
  // taking it out ends the wait.
  Done onCaseSelected;
  Done onOfferAnswered;
  Done onSwapDecided;
  Done onPeekDecided;
  Done onContinued;
};

// Passes the presses of the board's buttons on.
class GorseControlsView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<GorseControlsView>& type);

 private:
  void Init(GorseMiniGameController& controller) { game = controller; }
  // Ignores what the move returns, so moves returning bool and void can share it.
  template <auto Move>
  void Press() {
    (*game.*Move)();
  }
  // The PACT button plays its press only when an offer was waiting for it.
  void PressPact() {
    // Pact must stay on the left: with the operands swapped, a missing animator would keep the
    // offer from being answered.
    if (game->Pact() && pactAnimator) pactAnimator->SetTrigger("PactBttnPressed");
  }

  Core::Ref<GorseMiniGameController> game;
  Core::Ref<Engine::Animator> pactAnimator;
};

}  // namespace Qor::Slots::GameFeatures::Gorse

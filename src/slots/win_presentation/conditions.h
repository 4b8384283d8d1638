/*
 * Declares the yes-or-no checks with which a sequence decides what to present after a spin. Those
 * about wins share a base that receives the win provider by injection, while their constructors
 * take just the extra models or limits that they compare against. The checks on the round's
 * running total and on skipping derive straight from the sequence condition, as they don't need
 * that provider. Answers are worked out on each call from the models' current state, so the same
 * condition can change its answer between two calls.
 */
#pragma once

#include "slots/autoplay/autoplay.h"
#include "slots/bets/bet_model.h"
#include "slots/coin_pixie/award_model.h"
#include "slots/partner/win_lines_config.h"
#include "slots/providers/free_spins_model.h"
#include "slots/providers/providers.h"
#include "slots/sequences/task.h"
#include "slots/win_presentation/win_sequence.h"

namespace Qor::Slots::WinPresentation::Features::Conditions {

// A condition on the wins of the current spin.
class WinCondition : public Sequences::AbstractCondition {
 public:
  static void Describe(Core::TypeTable<WinCondition>& type);
  // Injected separately from the constructor, so derived classes don't have to pass the provider
  // along.
  void Init(IWinDataProvider& winData) { wins = winData; }

 protected:
  // Derived checks dereference this without a test, so Init must have run first.
  Core::Ref<IWinDataProvider> wins;
};

class HasWinCondition final : public WinCondition {
 public:
  bool isMet() override { return wins->HasWin(); }
};

class HasBigWinCondition final : public WinCondition {
 public:
  bool isMet() override { return wins->HasBigWin(); }
};

class HasMoreThanOneWinLine final : public WinCondition {
 public:
  // Counts the entries of the line list, while HasWinAcrossXOrMoreLinesCondition asks the provider
  // for its own count.
  bool isMet() override { return wins->GetWinLines().size() > 1; }
};

// A free-token award counts as a win here.
class HasNoWinCondition final : public WinCondition {
 public:
  explicit HasNoWinCondition(Slots::Features::CoinPixie::ICoinPixieAwardModel* award) : award(award) {}

  bool isMet() override {
    // The award model is optional. Without one the win alone decides; with one, an available award
    // makes this false even when the spin won nothing.
    return !wins->HasWin() && (award == nullptr || !award->IsCPXTokenAwardAvailable());
  }

 private:
  Slots::Features::CoinPixie::ICoinPixieAwardModel* award;
};

class HasNoWinInAutoSpinCondition final : public WinCondition {
 public:
  explicit HasNoWinInAutoSpinCondition(IAutoSpinModel& autoSpins) : autoSpins(autoSpins) {}

  // Unlike HasNoWinCondition, this ignores token awards.
  bool isMet() override { return !wins->HasWin() && autoSpins.IsAutoSpins(); }

 private:
  IAutoSpinModel& autoSpins;
};

class HasWinAcrossXOrMoreLinesCondition final : public WinCondition {
 public:
  explicit HasWinAcrossXOrMoreLinesCondition(int minimumLines) : minimumLines(minimumLines) {}

  // The limit is inclusive: with a minimum of 3, three lines pass and two don't.
  bool isMet() override { return wins->GetWinLineCount() >= minimumLines; }

 private:
  int minimumLines;
};

class HasWinMoreTimesBetCondition final : public WinCondition {
 public:
  explicit HasWinMoreTimesBetCondition(float timesBet) : timesBet(timesBet) {}

  // Strictly more: with `timesBet` 2, a win of exactly twice the bet fails here but passes
  // HasWinXOrMoreTimesBetCondition.
  bool isMet() override { return wins->GetWinAsMultipleOfBet() > timesBet; }

 private:
  float timesBet;
};

class HasWinXOrMoreTimesBetCondition final : public WinCondition {
 public:
  explicit HasWinXOrMoreTimesBetCondition(float timesBet) : timesBet(timesBet) {}

  bool isMet() override { return wins->GetWinAsMultipleOfBet() >= timesBet; }

 private:
  float timesBet;
};

// Left open to derivation because WinLessThanOrEqualToOneCondition negates it. A win equal to the
// bet gives a multiple of 1 and is not met here.
class WinOverBetIsGreaterThanOne : public WinCondition {
 public:
  bool isMet() override { return wins->GetWinAsMultipleOfBet() > 1; }
};

class WinLessThanOrEqualToOneCondition final : public WinOverBetIsGreaterThanOne {
 public:
  // The qualified call reaches the base check; an unqualified one would call this override again
  // without end.
  bool isMet() override { return !WinOverBetIsGreaterThanOne::isMet(); }
};

class TotalWinEqualOrBiggerThanBetCondition final : public WinCondition {
 public:
  explicit TotalWinEqualOrBiggerThanBetCondition(IBetModel& bets) : bets(bets) {}

  // Compares amounts instead of the multiple of the bet: at a total bet of 100, a win of 100
  // passes and 99 fails.
  bool isMet() override { return wins->TotalWin() >= bets.CurrentTotalBet(); }

 private:
  IBetModel& bets;
};

// The bounds are tokens, and a negative one is no bound.
class WinIsWithinRangeCondition final : public WinCondition {
 public:
  WinIsWithinRangeCondition(int minimum, int maximum) : minimum(minimum), maximum(maximum) {}

  bool isMet() override;

 private:
  int minimum;
  int maximum;
};

class HasFiveOfAKindWinCondition final : public WinCondition {
 public:
  bool isMet() override;
};

// Some win has a symbol on every reel.
class HasFiveOfAKindWaysWinCondition final : public WinCondition {
 public:
  // The reel count is asked for by name, which tells it apart from other plain ints in the
  // container.
  explicit HasFiveOfAKindWaysWinCondition(Core::Named<int, "NumberOfReels"> reels)
      : numberOfReels(reels.value) {}
  bool isMet() override;

 private:
  int numberOfReels;
};

// Also met without any win.
class WinOnlyHasMinorSymbolsCondition final : public WinCondition {
 public:
  explicit WinOnlyHasMinorSymbolsCondition(const Apex5::Apex5WinlinesConfigVO& config) : config(config) {}

  bool isMet() override;

 private:
  // Kept by reference, so the config must outlive the condition.
  const Apex5::Apex5WinlinesConfigVO& config;
};

class ShowFreeSpinsRewardTaskCondition final : public WinCondition {
 public:
  explicit ShowFreeSpinsRewardTaskCondition(IFreeSpinsModel& freeSpins) : freeSpins(freeSpins) {}

  bool isMet() override;

 private:
  IFreeSpinsModel& freeSpins;
};

class HasWinInFullFSRoundCondition final : public Sequences::AbstractCondition {
 public:
  explicit HasWinInFullFSRoundCondition(IFreeSpinsModel& freeSpins) : freeSpins(freeSpins) {}

  bool isMet() override {
    // Asks whether the running total is present, without reading its amount;
    // ShowFreeSpinsRewardTaskCondition compares the amount with zero.
    return freeSpins.GameSpecificValues()[FreespinsValues::runningTotalWin].HasValue();
  }

 private:
  IFreeSpinsModel& freeSpins;
};

class IsSkippingNowCondition : public Sequences::AbstractCondition {
 public:
  explicit IsSkippingNowCondition(WinSequence::IWinSequenceModel& winSequence) : winSequence(winSequence) {}

  bool isMet() override { return winSequence.IsSkipingNow(); }

 private:
  WinSequence::IWinSequenceModel& winSequence;
};

class IsNotSkippingNowCondition final : public IsSkippingNowCondition {
 public:
  using IsSkippingNowCondition::IsSkippingNowCondition;
  // Negates the base through a qualified call, so the two conditions give opposite answers for the
  // same state.
  bool isMet() override { return !IsSkippingNowCondition::isMet(); }
};

}  // namespace Qor::Slots::WinPresentation::Features::Conditions

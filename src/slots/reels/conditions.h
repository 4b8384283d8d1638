// Questions about the symbols of the current spin result, and about the player's slam.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/pattern.h"
#include "slots/attention/attention_model.h"
#include "slots/reels/spin_scheduler.h"
#include "slots/reels/symbol_combinations.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::Reels::Conditions {

CORE_ENUM(OperatorType, EqualTo, LessThan, GreaterThan);

// Looks for one symbol in the result's grid.
class SymbolCondition : public Sequences::AbstractCondition {
 protected:
  SymbolCondition(std::string symbol, ISpinDataProvider& spinData)
      : symbol(std::move(symbol)), spinData(spinData) {}

  int CountOnReel(int reel) const;
  // Up to but not including `endReel`.
  int CountOnReels(int firstReel, int endReel) const;

  std::string symbol;
  ISpinDataProvider& spinData;
};

class HasSymbolOnReelCondition final : public SymbolCondition {
 public:
  // In a whole stack, every symbol of the reel has this one as a part of its id.
  HasSymbolOnReelCondition(std::string symbol, int reel, bool isWholeStack, ISpinDataProvider& spinData)
      : SymbolCondition(std::move(symbol), spinData), reel(reel), isWholeStack(isWholeStack) {}
  bool isMet() override;

 private:
  int reel;
  bool isWholeStack;
};

// The given reel counts too.
class HasSymbolOnAnyReelAfterReelCondition : public SymbolCondition {
 public:
  HasSymbolOnAnyReelAfterReelCondition(std::string symbol, int reel, ISpinDataProvider& spinData)
      : SymbolCondition(std::move(symbol), spinData), reel(reel) {}
  bool isMet() override;

 private:
  int reel;
};

class HasSymbolOnAnyReelCondition final : public HasSymbolOnAnyReelAfterReelCondition {
 public:
  HasSymbolOnAnyReelCondition(std::string symbol, ISpinDataProvider& spinData)
      : HasSymbolOnAnyReelAfterReelCondition(std::move(symbol), 0, spinData) {}
};

class HasNumberOfSymbolsOnReelsCondition final : public SymbolCondition {
 public:
  HasNumberOfSymbolsOnReelsCondition(OperatorType comparison, int number, bool onePerReel, std::string symbol,
                                     const std::string& reels, ISpinDataProvider& spinData);
  bool isMet() override;

 private:
  OperatorType comparison;
  int number;
  bool onePerReel;
  std::vector<int> reels;
};

class HasAmountOfSymbolsBeforeReelCondition : public SymbolCondition {
 public:
  HasAmountOfSymbolsBeforeReelCondition(int reel, int amount, std::string symbol, ISpinDataProvider& spinData)
      : SymbolCondition(std::move(symbol), spinData), reel(reel), amount(amount) {}
  bool isMet() override { return CountOnReels(0, reel) == amount; }

 protected:
  int reel;
  int amount;
};

class HasAtLeastAmountOfSymbolsBeforeReelCondition final : public HasAmountOfSymbolsBeforeReelCondition {
 public:
  using HasAmountOfSymbolsBeforeReelCondition::HasAmountOfSymbolsBeforeReelCondition;
  bool isMet() override { return CountOnReels(0, reel) >= amount; }
};

// Tests a pattern against cells of the result's grid. In a part with negations, only those matter.
class LinePatternCondition : public Sequences::AbstractCondition {
 protected:
  LinePatternCondition(const std::string& combination, ISpinDataProvider& spinData,
                       const GameSymbolsSet& symbolSet);

  bool Matches(GridCoord cell) const;

 private:
  std::vector<Utils::Alternatives> symbolsCombinations;
  ISpinDataProvider& spinData;
  const GameSymbolsSet& symbolSet;
};

class HasSymbolCombinationOnPaylinesCondition final : public LinePatternCondition {
 public:
  HasSymbolCombinationOnPaylinesCondition(const std::string& combination, ISpinDataProvider& spinData,
                                          const GameSymbolsSet& symbolSet, IPaylinesModel& paylinesModel,
                                          Utils::NumberOfReels numberOfReels)
      : LinePatternCondition(combination, spinData, symbolSet),
        paylinesModel(paylinesModel),
        numberOfReels(numberOfReels.value) {}
  bool isMet() override;

 private:
  IPaylinesModel& paylinesModel;
  int numberOfReels;
};

// A line need not cover every reel.
class HasSymbolCombinationOnWinCondition final : public LinePatternCondition {
 public:
  HasSymbolCombinationOnWinCondition(const std::string& combination, ISpinDataProvider& spinData,
                                     const GameSymbolsSet& symbolSet, IWinDataProvider& winData)
      : LinePatternCondition(combination, spinData, symbolSet), winData(winData) {}
  bool isMet() override;

 private:
  IWinDataProvider& winData;
};

// Each part speaks of its whole reel: "A" is met by an A on any row, and "!B" by a reel without any B.
class HasSymbolCombinationOnSpinResult final : public Sequences::AbstractCondition {
 public:
  HasSymbolCombinationOnSpinResult(const std::string& combination, ISpinDataProvider& spinData)
      : parts(Utils::SymbolCombinationParser::Parse(combination)), spinData(spinData) {}
  bool isMet() override;

 private:
  std::vector<Utils::Alternatives> parts;
  ISpinDataProvider& spinData;
};

// Searches the ids along each payline, joined with nothing between them.
class HasSymbolCombinationOnPaylinesRegexCondition final : public Sequences::AbstractCondition {
 public:
  HasSymbolCombinationOnPaylinesRegexCondition(std::string combination, ISpinDataProvider& spinData,
                                               IPaylinesModel& paylinesModel)
      : combination(std::move(combination)), spinData(spinData), paylinesModel(paylinesModel) {}
  bool isMet() override;

 private:
  std::string combination;
  std::optional<Core::Pattern> combinationRegex;
  ISpinDataProvider& spinData;
  IPaylinesModel& paylinesModel;
};

// Reads the stopped tiles rather than the result.
class HasSymbolCombinationsOnReelsCondition final : public Sequences::AbstractCondition {
 public:
  HasSymbolCombinationsOnReelsCondition(std::string combinations, bool isWin,
                                        Utils::SymbolCombinationHelper& helper)
      : combinations(std::move(combinations)), isWin(isWin), helper(helper) {}
  bool isMet() override { return helper.HasSymbolCombinationOnReels(combinations, isWin); }

 private:
  std::string combinations;
  bool isWin;
  Utils::SymbolCombinationHelper& helper;
};

// Met for a reel that is no attention reel.
class HasFreeGameSymbolOnAttentionReelsSoFarCondition final : public Sequences::AbstractCondition {
 public:
  HasFreeGameSymbolOnAttentionReelsSoFarCondition(int untilReel, IAttentionAnimationModel& attention)
      : untilReel(untilReel), attention(attention) {}
  bool isMet() override;

 private:
  int untilReel;
  IAttentionAnimationModel& attention;
};

class IsQuickStopRequestedCondition final : public Sequences::AbstractCondition {
 public:
  explicit IsQuickStopRequestedCondition(ISpinScheduler& scheduler) : scheduler(scheduler) {}
  bool isMet() override { return scheduler.IsQuickStopRequested(); }

 private:
  ISpinScheduler& scheduler;
};

class WasQuickStopRequestedCondition final : public Sequences::AbstractCondition {
 public:
  explicit WasQuickStopRequestedCondition(ISpinScheduler& scheduler) : scheduler(scheduler) {}
  bool isMet() override { return scheduler.WasQuickStopRequested(); }

 private:
  ISpinScheduler& scheduler;
};

}  // namespace Qor::Slots::Reels::Conditions

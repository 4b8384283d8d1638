// The tasks that edit the strips. They work on the current grid unless they say otherwise.
#pragma once

#include <string>
#include <vector>

#include "slots/global_values/global_values.h"
#include "slots/providers/providers.h"
#include "slots/reels/reel_config.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::Reels::Tasks {

// Does its work at once.
class StripTask : public Sequences::AbstractTask {
 public:
  explicit StripTask(IReelsModel& reelsModel) : reelsModel(reelsModel) {}
  void Execute() final;

 protected:
  virtual void Apply() = 0;

  IReelsModel& reelsModel;
};

// Stores the strips as a global text: "A,B;C;D,E,F".
class SaveReelsStateToStringTask final : public StripTask {
 public:
  SaveReelsStateToStringTask(std::string storageId, IReelsModel& reelsModel,
                             GlobalValues::IGlobalValuesWriter& values)
      : StripTask(reelsModel), storageId(std::move(storageId)), values(values) {}

 private:
  void Apply() override;

  std::string storageId;
  GlobalValues::IGlobalValuesWriter& values;
};

class RestoreReelsStateFromStringTask final : public StripTask {
 public:
  RestoreReelsStateFromStringTask(std::string storageId, IReelsModel& reelsModel,
                                  GlobalValues::IGlobalValuesReader& values)
      : StripTask(reelsModel), storageId(std::move(storageId)), values(values) {}

 private:
  void Apply() override;

  std::string storageId;
  GlobalValues::IGlobalValuesReader& values;
};

// For every grid.
class MathModelToLowerTask final : public StripTask {
 public:
  using StripTask::StripTask;

 private:
  void Apply() override;
};

class MathModelCurrentGridToLowerTask final : public StripTask {
 public:
  using StripTask::StripTask;

 private:
  void Apply() override;
};

// Fills a block of reels and strip positions, ends included, with a repeating list, across the reels first.
class MathModelReplaceFromToWithTask final : public StripTask {
 public:
  MathModelReplaceFromToWithTask(int fromReel, int fromTile, int toReel, int toTile,
                                 const std::string& withSymbols, IReelsModel& reelsModel);

 private:
  void Apply() override;

  int fromReel;
  int fromTile;
  int toReel;
  int toTile;
  std::vector<std::string> withSymbols;
};

// Writes the result's grid into the strips, at its stops.
class MathModelReplaceTilesWithSpinResultGridStateTask final : public StripTask {
 public:
  MathModelReplaceTilesWithSpinResultGridStateTask(int reelStopOffset, IReelsModel& reelsModel,
                                                   ISpinDataProvider& spinData)
      : StripTask(reelsModel), reelStopOffset(reelStopOffset), spinData(spinData) {}

 private:
  void Apply() override;

  int reelStopOffset;
  ISpinDataProvider& spinData;
};

// Saves the placeholder strips of a random math model, and writes the result's grid into them.
class ReplaceReelsWithRandomMathResults final : public StripTask {
 public:
  // The number of symbols has no effect: it is always five after the grid and four before it.
  ReplaceReelsWithRandomMathResults(std::string surroundingSymbol, int numberOfSymbolsToReplace,
                                    bool replacePrevious, bool replaceFollowing, IReelsModel& reelsModel,
                                    ISpinDataProvider& spinData,
                                    const Symbols::RandomMathModelConfigVO* config);

 private:
  void Apply() override;
  void Surround(int reel, int first, int count);

  std::string surroundingSymbol;
  bool replacePrevious;
  bool replaceFollowing;
  ISpinDataProvider& spinData;
  bool hasRandomMathModel;
};

// Draws a symbol for every placeholder, once and for all.
class RandomizeReelsModelTask final : public StripTask {
 public:
  RandomizeReelsModelTask(IReelsModel& reelsModel, Symbols::RandomMathModelSymbolIDModifier& modifier)
      : StripTask(reelsModel), modifier(modifier) {}

 private:
  void Apply() override;

  Symbols::RandomMathModelSymbolIDModifier& modifier;
};

// Turns runs of a symbol into the tall symbol of that height.
class SubstituteSymbolsWithStackedSymbolsTask final : public StripTask {
 public:
  SubstituteSymbolsWithStackedSymbolsTask(IReelsModel& reelsModel, StackedSymbolsConfigurationVO stacks)
      : StripTask(reelsModel), stacks(std::move(stacks)) {}

 private:
  void Apply() override;
  // Gives the length of the run.
  int SubstituteRun(int reel, int start);

  StackedSymbolsConfigurationVO stacks;
};

}  // namespace Qor::Slots::Reels::Tasks

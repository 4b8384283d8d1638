/*
 * Rewrites the symbols on the reels model's strips in place, from saved text, spin results, fixed
 * lists or replacement rules. Execute runs a task's Apply and completes at once, so none of these
 * tasks spans several frames. The strips belong to the shared model and keep their changes after
 * the task; the random math task therefore saves the state before it writes.
 */
#include "slots/reels/strip_tasks.h"

#include "core/numbers.h"
#include "core/text.h"

namespace Qor::Slots::Reels::Tasks {
namespace {

// How many symbols are covered below the result, and how many at the strip's end, which lies above
// index 0 once the strip wraps.
constexpr int kSurroundingSymbolsAfter = 5;
constexpr int kSurroundingSymbolsBefore = 4;

// `rewrite` takes a symbol and its reel.
template <class Rewrite>
void RewriteStrips(IReelsModel& model, Rewrite rewrite) {
  // Works on the selected grid alone; to reach another, select it first, as MathModelToLowerTask
  // does.
  for (int reel = 0; reel < model.GetNumberOfReels(); ++reel) {
    const ReelSymbolsProvider& strip = Core::At(model.GetReelGridSet(), reel);
    for (int index = 0; index < strip.Size(); ++index) {
      model.ReplaceSymbolInReel(reel, index, rewrite(strip.GetSymbol(index), reel));
    }
  }
}

void LowerStrips(IReelsModel& model) {
  RewriteStrips(model, [](const std::string& symbol, int) { return Core::ToLower(symbol); });
}

}  // namespace

void StripTask::Execute() {
  Apply();
  Complete();
}

void SaveReelsStateToStringTask::Apply() {
  std::vector<std::string> strips;
  for (const ReelSymbolsProvider& strip : reelsModel.GetReelGridSet())
    strips.push_back(Core::Join(strip.symbols, ","));
  // Strips A, B and C, D become "A,B;C,D". Symbol ids must therefore contain neither separator.
  values.SetString(storageId, Core::Join(strips, ";"));
}

void RestoreReelsStateFromStringTask::Apply() {
  const std::string text = values.GetString(storageId).value_or("");
  // A missing or empty value leaves the strips as they are. Otherwise symbols are written by
  // position from index 0, so the grid selected when saving should be selected again.
  if (text.empty()) return;
  int reel = 0;
  for (const std::string& strip : Core::Split(text, ';')) {
    int index = 0;
    for (const std::string& symbol : Core::Split(strip, ','))
      reelsModel.ReplaceSymbolInReel(reel, index++, symbol);
    ++reel;
  }
}

void MathModelToLowerTask::Apply() {
  const std::string current = reelsModel.GetReelGridId();
  for (const std::string& id : reelsModel.GetReelGridIds()) {
    reelsModel.SetReelGridId(id);
    LowerStrips(reelsModel);
  }
  // The loop moves the selection through all grids, so the first one has to be put back.
  reelsModel.SetReelGridId(current);
}

void MathModelCurrentGridToLowerTask::Apply() {
  LowerStrips(reelsModel);
}

MathModelReplaceFromToWithTask::MathModelReplaceFromToWithTask(int fromReel, int fromTile, int toReel,
                                                               int toTile, const std::string& withSymbols,
                                                               IReelsModel& reelsModel)
    : StripTask(reelsModel),
      fromReel(fromReel),
      fromTile(fromTile),
      toReel(toReel),
      toTile(toTile),
      withSymbols(Core::Split(withSymbols, ',')) {}

void MathModelReplaceFromToWithTask::Apply() {
  std::size_t next = 0;
  for (int index = fromTile; index <= toTile; ++index) {
    for (int reel = fromReel; reel <= toReel; ++reel) {
      // Goes across the reels before it goes down, and starts the list again when it runs out: A,B
      // over reels 0 to 2 and tiles 0 to 1 gives A B A, then B A B. The list needs at least one
      // entry, as its size is the divisor.
      reelsModel.ReplaceSymbolInReel(reel, index, withSymbols[next++ % withSymbols.size()]);
    }
  }
}

void MathModelReplaceTilesWithSpinResultGridStateTask::Apply() {
  const std::vector<int> stops = spinData.GetReelStops();
  for (int reel = 0; reel < reelsModel.GetNumberOfReels(); ++reel) {
    const int length = reelsModel.GetNumberOfSymbolsOnReel(reel);
    int index = Core::At(stops, reel) + reelStopOffset;
    for (const std::string& symbol : Core::At(spinData.GetReelGridSymbols(), reel)) {
      // With 30 symbols, stop 28 and offset 1, a column of three lands on 29, 0 and 1.
      reelsModel.ReplaceSymbolInReel(reel, Models::WrapStripIndex(index++, length), symbol);
    }
  }
}

ReplaceReelsWithRandomMathResults::ReplaceReelsWithRandomMathResults(
    std::string surroundingSymbol, int, bool replacePrevious, bool replaceFollowing, IReelsModel& reelsModel,
    ISpinDataProvider& spinData, const Symbols::RandomMathModelConfigVO* config)
    : StripTask(reelsModel),
      surroundingSymbol(std::move(surroundingSymbol)),
      replacePrevious(replacePrevious),
      replaceFollowing(replaceFollowing),
      spinData(spinData),
      hasRandomMathModel(config != nullptr) {}

void ReplaceReelsWithRandomMathResults::Apply() {
  if (!hasRandomMathModel) {
    throw std::logic_error(
        "The task ReplaceReelsWithRandomMathResults should only be executed for Random Math Model games");
  }
  // Comes after the check and before the first write, so the saved state holds the strips
  // unchanged.
  reelsModel.SaveReelsState();
  const std::vector<int> stops = spinData.GetReelStops();
  const SymbolGrid& grid = spinData.GetReelGridSymbols();
  for (int reel = 0; reel < Core::Count(grid); ++reel) {
    const std::vector<std::string>& column = Core::At(grid, reel);
    int index = Core::At(stops, reel);
    for (const std::string& symbol : column) {
      reelsModel.ReplaceSymbolInReel(reel, index++, symbol.empty() ? surroundingSymbol : symbol);
    }
    // Counted from index 0, so it follows straight on from the result when the stop is 0: a column
    // of 3 covers 3 to 7.
    if (replaceFollowing) Surround(reel, Core::Count(column), kSurroundingSymbolsAfter);
  }
  if (!replacePrevious) return;
  for (int reel = 0; reel < reelsModel.GetNumberOfReels(); ++reel) {
    // On a strip of 30 these are 26 to 29. This loop takes the model's reels, not just those in
    // the result.
    Surround(reel, reelsModel.GetNumberOfSymbolsOnReel(reel) - kSurroundingSymbolsBefore,
             kSurroundingSymbolsBefore);
  }
}

void ReplaceReelsWithRandomMathResults::Surround(int reel, int first, int count) {
  for (int index = first; index < first + count; ++index)
    reelsModel.ReplaceSymbolInReel(reel, index, surroundingSymbol);
}

void RandomizeReelsModelTask::Apply() {
  RewriteStrips(reelsModel, [this](const std::string& symbol, int reel) {
    return modifier.ModifySymbolID(symbol, reel);
  });
}

void SubstituteSymbolsWithStackedSymbolsTask::Apply() {
  for (int reel = 0; reel < reelsModel.GetNumberOfReels(); ++reel) {
    int index = 0;
    while (index < reelsModel.GetNumberOfSymbolsOnReel(reel)) index += SubstituteRun(reel, index);
  }
}

int SubstituteSymbolsWithStackedSymbolsTask::SubstituteRun(int reel, int start) {
  const ReelSymbolsProvider& strip = Core::At(reelsModel.GetReelGridSet(), reel);
  const std::string symbol = strip.GetSymbol(start);
  // Lone symbols are passed over, and the caller moves on by one.
  if (strip.GetSymbol(start + 1) != symbol) return 1;

  const int tallest = stacks.GetMaxNumberOfStackForId(symbol);
  int length = 1;
  while (length < tallest && strip.GetSymbol(start + length) == symbol) ++length;
  const std::string replacement = stacks.GetReplacement(symbol, length);
  // A stack may run past the strip's end, and WrapIndex then carries it on at the start.
  for (int i = 0; i < length; ++i)
    reelsModel.ReplaceSymbolInReel(reel, strip.WrapIndex(start + i), replacement);
  return length;
}

}  // namespace Qor::Slots::Reels::Tasks

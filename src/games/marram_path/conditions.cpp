// The flow's conditions on game states and on the symbols the reels show.
#include <algorithm>

#include "core/numbers.h"
#include "core/text.h"
#include "core/type_registry.h"
#include "games/marram_path/journey.h"
#include "games/marram_path/register.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots::MarramPath {
namespace {

CORE_ENUM(GameStateType, Previous, Current, Next);

// Compares one of three states, chosen by type, with a state name given as text. The match is
// exact, so case and spacing count.
class MRPIsGameStateCondition final : public Sequences::AbstractCondition {
 public:
  MRPIsGameStateCondition(GameStateType type, std::string state, ISpinDataProvider& spinData)
      : type(type), state(std::move(state)), spinData(spinData) {}
  bool isMet() override {
    switch (type) {
      case GameStateType::Previous:
        return spinData.PreviousGameState() == state;
      case GameStateType::Current:
        return spinData.GameState() == state;
      case GameStateType::Next:
        return spinData.NextGameState() == state;
    }
    // Reached only by a value outside the three enumerators, which then matches no state.
    return false;
  }

 private:
  GameStateType type;
  std::string state;
  ISpinDataProvider& spinData;
};

// Also met while there is no result at all, so the flow takes the same branch before a first
// result as it does ahead of a feature.
class MRPIsNextGameStateMiniGameCondition final : public Sequences::AbstractCondition {
 public:
  explicit MRPIsNextGameStateMiniGameCondition(ISpinDataProvider& spinData) : spinData(spinData) {}
  bool isMet() override { return !spinData.CurrentSpinResult() || IsFeatureState(spinData.NextGameState()); }

 private:
  ISpinDataProvider& spinData;
};

class MRPIsCurrentSpinResultNullCondition final : public Sequences::AbstractCondition {
 public:
  explicit MRPIsCurrentSpinResultNullCondition(ISpinDataProvider& spinData) : spinData(spinData) {}
  bool isMet() override { return !spinData.CurrentSpinResult(); }

 private:
  ISpinDataProvider& spinData;
};

class MRPHasBasketSymbolOnReel final : public Sequences::AbstractCondition {
 public:
  MRPHasBasketSymbolOnReel(int reel, ISpinDataProvider& spinData) : reel(reel), spinData(spinData) {}
  bool isMet() override {
    const SymbolGrid& grid = spinData.GetReelGridSymbols();
    // The index is tested before the reel is read, so a reel outside the grid is simply not met.
    // Only a cell whose whole id is "X" counts.
    return Core::HasIndex(grid, reel) && std::ranges::count(grid[static_cast<std::size_t>(reel)], "X") > 0;
  }

 private:
  int reel;
  ISpinDataProvider& spinData;
};

// Counts the symbol over the reels up to the given one; a count of six starts again from nothing.
class MRPIsSymbolCountTillReelCondition final : public Sequences::AbstractCondition {
 public:
  // The alternatives come as one text split at commas: "W1, W2" gives "W1" and "W2", the space
  // being trimmed. Empty pieces, such as the one after a trailing comma, are dropped.
  MRPIsSymbolCountTillReelCondition(int upToReel, int count, std::string symbol, std::string alternatives,
                                    ISpinDataProvider& spinData)
      : upToReel(upToReel), wanted(count), symbol(std::move(symbol)), spinData(spinData) {
    for (const std::string& id : Core::Split(alternatives, ',')) {
      if (!id.empty()) others.push_back(std::string(Core::Trim(id)));
    }
  }

  bool isMet() override {
    const SymbolGrid& grid = spinData.GetReelGridSymbols();
    int found = 0;
    // The given reel is included, counting from 0, and a number past the grid stops at the last
    // reel. An empty grid leaves the count at zero.
    for (int reel = 0; reel <= std::min(upToReel, Core::Count(grid) - 1); ++reel) {
      for (const std::string& id : grid[static_cast<std::size_t>(reel)]) {
        // A cell counts once, even when its id is both the symbol and one of the alternatives.
        if (id != symbol && std::ranges::count(others, id) == 0) continue;
        ++found;
        if (found == 6) {
          found = 0;
          break;
        }
        if (found >= wanted) break;
      }
    }
    // With three wanted up to reel 2, reels holding one match each reach 3 and meet the condition;
    // one, one and none stop at 2 and do not.
    return found >= wanted;
  }

 private:
  int upToReel;
  int wanted;
  std::string symbol;
  std::vector<std::string> others;
  ISpinDataProvider& spinData;
};

}  // namespace

void RegisterConditions(Core::TypeRegistry& registry) {
  RFKCondition<MRPIsGameStateCondition>(
      registry, "MRPIsGameStateCondition",
      {RFKParameter<GameStateType>("Game state type"), RFKParameter<std::string>("Game state")});
  RFKCondition<MRPIsNextGameStateMiniGameCondition>(registry, "MRPIsNextGameStateMiniGameCondition");
  RFKCondition<MRPIsCurrentSpinResultNullCondition>(registry, "MRPIsCurrentSpinResultNullCondition");
  RFKCondition<MRPHasBasketSymbolOnReel>(registry, "MRPHasBasketSymbolOnReel",
                                         {RFKParameter<int>("Reel Index")});
  // The list follows the constructor: the reel, the count, the symbol, then the alternatives as
  // one text.
  RFKCondition<MRPIsSymbolCountTillReelCondition>(
      registry, "MRPIsSymbolCountTillReelCondition",
      {RFKParameter<int>("Up to reel"), RFKParameter<int>("Symbols count"),
       RFKParameter<std::string>("Symbol Id"), RFKParameter<std::string>("Altenative symbol ids")});
}

}  // namespace Qor::Slots::MarramPath

/*
 * Turns the symbol ids of a spin into the ids to show on each reel. ModifySymbolID asks
 * ReelsReplacementModel first, which joins the substitutions announced for the spin with the
 * authored list that SubstitutionConfigProvider picks for the game mode. The spin's replacements
 * and substitutions must be set before ids are modified; without them only scatter bucks can still
 * change an id. SubstitutionModel keeps parsed replies apart from this, with replacements leaving
 * in the order they came.
 */
#include "slots/symbols/substitutions.h"

#include <algorithm>
#include <stdexcept>

#include "core/numbers.h"

namespace Qor::Slots::Symbols {
namespace {

// Authored entries belong to no cell, so Coord is {-1, -1} and ReelIndex keeps its default 0. The
// authored id is not carried over.
std::vector<SubstitutionVO> SubstitutionsOf(const std::vector<SubstitutionSymbol>& symbols) {
  std::vector<SubstitutionVO> substitutions;
  for (const SubstitutionSymbol& symbol : symbols) {
    substitutions.push_back({.Name = symbol.name,
                             .SubstitutionName = symbol.substitutionName,
                             .Multiplier = symbol.multiplier,
                             .Coord = {-1, -1}});
  }
  return substitutions;
}

}  // namespace

void SubstitutionSymbol::Describe(Core::TypeTable<SubstitutionSymbol>& type) {
  type.Field("name", &SubstitutionSymbol::name)
      .Field("substitutionName", &SubstitutionSymbol::substitutionName)
      .Field("id", &SubstitutionSymbol::id)
      .Field("multiplier", &SubstitutionSymbol::multiplier);
}

void SubstitutionInstallerConfigVO::Describe(Core::TypeTable<SubstitutionInstallerConfigVO>& type) {
  type.Field("substitutionList", &SubstitutionInstallerConfigVO::substitutionList)
      .Field("freespinsSubstitutionList", &SubstitutionInstallerConfigVO::freespinsSubstitutionList);
}

std::vector<std::string> SubstitutionModel::GetReelReplacements() {
  // Calling front or pop_front on an empty deque is undefined, so the check must come first.
  if (reelReplacements.empty()) throw std::out_of_range("No reel replacements are waiting");
  std::vector<std::string> oldest = std::move(reelReplacements.front());
  reelReplacements.pop_front();
  return oldest;
}

// Converts both lists once; only the choice between them is made later, at each call.
SubstitutionConfigProvider::SubstitutionConfigProvider(const SubstitutionInstallerConfigVO& config,
                                                       IFreeSpinsModel& freespinsModel)
    : substitutionList(SubstitutionsOf(config.substitutionList)),
      freespinsSubstitutionList(SubstitutionsOf(config.freespinsSubstitutionList)),
      freespinsModel(freespinsModel) {}

const std::vector<SubstitutionVO>& SubstitutionConfigProvider::GetSubstitutionList() const {
  // Entering and leaving the round count as part of it, so the list does not switch during the
  // transitions.
  const bool inRound = freespinsModel.IsInFreespins() || freespinsModel.IsEnteringFreespins() ||
                       freespinsModel.IsExitingFreeSpins();
  // A game without its own free spins list falls back to the normal one.
  return inRound && !freespinsSubstitutionList.empty() ? freespinsSubstitutionList : substitutionList;
}

void ReelsReplacementModel::Describe(Core::TypeTable<ReelsReplacementModel>& type) {
  type.Inject(&ReelsReplacementModel::Init);
}

bool ReelsReplacementModel::IsReplacementSymbol(const std::string& symbolId) const {
  // Without replacements no id counts as a placeholder, which keeps ModifySymbolID from indexing
  // an empty list.
  return !reelReplacements.empty() && std::ranges::count(replacementSymbolList, symbolId) > 0;
}

// Call it only after IsReplacementSymbol has returned true, with a reelIndex that has an entry in
// the list.
std::string ReelsReplacementModel::GetReplacmentSymbol(int reelIndex) const {
  return Core::At(reelReplacements, reelIndex);
}

const std::vector<SubstitutionVO>& ReelsReplacementModel::GetSubstitutionList() const {
  return substitutionConfigProvider->GetSubstitutionList();
}

// Looks at the names announced for the whole spin; the reel matters only in GetSubstitutionSymbol.
bool ReelsReplacementModel::IsSubstitutionSymbol(const std::string& symbolId) const {
  return std::ranges::count(reelSubstitutionsList, symbolId, &SubstitutionVO::Name) > 0;
}

// Joins the two lists by multiplier. If reel 2 is announced with multiplier 3 and the authored
// entry with multiplier 3 has the SubstitutionName "X", reel 2 gives "X". A reel with no
// announcement, or a multiplier with no authored entry, gives symbolId back.
std::string ReelsReplacementModel::GetSubstitutionSymbol(const std::string& symbolId, int reelIndex) const {
  for (const SubstitutionVO& announced : reelSubstitutionsList) {
    if (announced.ReelIndex != reelIndex) continue;
    for (const SubstitutionVO& configured : GetSubstitutionList()) {
      if (configured.Multiplier == announced.Multiplier) return configured.SubstitutionName;
    }
  }
  return symbolId;
}

void SubstitutionAndReplacementSymbolIDModifier::Describe(
    Core::TypeTable<SubstitutionAndReplacementSymbolIDModifier>& type) {
  type.Inject(&SubstitutionAndReplacementSymbolIDModifier::Init);
}

// The scatter bucks model may be null, while the replacement model is required.
void SubstitutionAndReplacementSymbolIDModifier::Init(IReelsReplacementModel& replacements,
                                                      IScatterBucksModel* scatterBucks) {
  reelsReplacementModel = replacements;
  scatterBucksModel = scatterBucks;
}

std::string SubstitutionAndReplacementSymbolIDModifier::ModifySymbolID(const std::string& symbolId,
                                                                       int reelIndex) {
  // The first rule that applies decides, and its result is not run through the others. A
  // placeholder that is also a substitution name is therefore replaced.
  if (reelsReplacementModel->IsReplacementSymbol(symbolId)) {
    return reelsReplacementModel->GetReplacmentSymbol(reelIndex);
  }
  if (reelsReplacementModel->IsSubstitutionSymbol(symbolId)) {
    return reelsReplacementModel->GetSubstitutionSymbol(symbolId, reelIndex);
  }
  // Reached only by ids that are neither placeholders nor substitutions, and skipped in games
  // without scatter bucks.
  if (scatterBucksModel && scatterBucksModel->IsScatterBucks(symbolId)) {
    return scatterBucksModel->GetScatterBucksSymbolId(symbolId, reelIndex);
  }
  return symbolId;
}

}  // namespace Qor::Slots::Symbols

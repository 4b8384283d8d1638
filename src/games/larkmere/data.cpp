/*
 * Spreads the title's part of the init reply over the level data, the bar, the notifications, the
 * progression record, the picker and the map, with LMInitParser::Parse as the entry. Numbers pass
 * through ReadInt, which turns an absent one into 0, so a sparse reply is still read to its end.
 * The server counts levels and steps from 1 and the client from 0, and Parse is where one is taken
 * off. Beside this stand lookups that answer with 0 or an empty record for an unknown index, the
 * short token texts, and the symbols' drawing orders, which must be built by InitialiseMap before
 * they are asked for.
 */
#include "games/larkmere/data.h"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "core/numbers.h"

namespace Qor::Slots::Larkmere {

using namespace LMConstants;

// A value that yields no integer reads as 0, so callers cannot tell a missing number from a real
// zero.
std::int64_t ReadInt(const Core::Value& value) {
  return value.TryInt64().value_or(0);
}

// The token must not be empty, since an empty one matches at every position and the loop would not
// end.
std::string ReplaceText(std::string text, std::string_view token, std::string_view with) {
  // The search goes on behind the inserted text, so a replacement that contains the token is not
  // replaced again: "a" to "aa" in "aba" gives "aabaa" and stops.
  for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + with.size()))
    text.replace(at, token.size(), with);
  return text;
}

bool IsState(const SpinResultPtr& result, std::string_view state) {
  return result && result->GameState == state;
}

// The record belongs to one step and its list is indexed by level from 0. A level outside the list
// gives 0.
std::int64_t ProgressionDataVo::GetFreeSpinCountForLevel(std::int64_t level) const {
  return Core::HasIndex(FreeSpinsCount, level) ? FreeSpinsCount[static_cast<std::size_t>(level)] : 0;
}

ProgressionDataVo LMDynamicDataModel::GetProgressionDataForStep(std::int64_t step) const {
  return Core::HasIndex(progressionData, step) ? progressionData[static_cast<std::size_t>(step)]
                                               : ProgressionDataVo{};
}

// One entry for each step, in step order. A step without that level gives 0 and is not left out,
// so positions in the result remain step numbers.
std::vector<std::int64_t> LMDynamicDataModel::GetFreeSpinCountsForLevel(std::int64_t level) const {
  std::vector<std::int64_t> counts;
  for (const ProgressionDataVo& step : progressionData)
    counts.push_back(step.GetFreeSpinCountForLevel(level));
  return counts;
}

// The first step speaks for the rest, so the count holds for them only if their lists are equally
// long.
std::int64_t LMDynamicDataModel::TotalLevelsCount() const {
  return progressionData.empty() ? 0 : Core::Count(progressionData.front().FreeSpinsCount);
}

namespace LMFormatter {

double RoundDown(double totalTokens, double decimalPlaces) {
  const double scale = std::pow(10.0, decimalPlaces);
  // The small addend makes up for binary fractions: 1.15 * 100 comes out just below 115, and a
  // bare floor would give 1.14.
  return std::floor(totalTokens * scale + 1e-9) / scale;
}

std::string FormatTokens(std::string text) {
  const std::size_t dot = text.rfind('.');
  if (dot == std::string::npos || dot + 1 >= text.size() || text[dot + 1] != '0') return text;
  const std::size_t count = text.size() >= 4 ? text.size() - 4 : 0;
  text.erase(dot, count);
  return text;
}

std::string FormatBMKC(std::int64_t tokens) {
  // Below 10,000 the number is written in full, as 9999; negative amounts leave here too.
  if (tokens < TEN_K) return std::to_string(tokens);
  const char* suffix = "K";
  std::int64_t divisor = K;
  int places = 1;
  // The larger unit is tested first, because an amount of a billion also passes the test for a
  // million. Thousands keep one decimal and the larger units two: 12,345 gives 12.3K and 1,234,567
  // gives 1.23M.
  if (tokens >= B) {
    suffix = "B";
    divisor = B;
    places = 2;
  } else if (tokens >= M) {
    suffix = "M";
    divisor = M;
    places = 2;
  }
  const double value = RoundDown(static_cast<double>(tokens) / static_cast<double>(divisor), places);
  // Up to three decimals, trailing zeros dropped.
  std::string number = fmt::format("{:.3f}", value);
  while (!number.empty() && number.back() == '0') number.pop_back();
  // A whole value has lost its decimals but still has the point: 20,000 goes from "20.000" to
  // "20." and then to "20". The point also stopped the loop above from eating the zeros of the
  // whole part.
  if (!number.empty() && number.back() == '.') number.pop_back();
  const std::string text = number + suffix;
  if (text.size() < MAX_CHARACTERS) return text;
  return FormatTokens(text.substr(0, 5) + suffix);
}

}  // namespace LMFormatter

void SortingOrderPair::Describe(Core::TypeTable<SortingOrderPair>& type) {
  type.Field("symbolID", &SortingOrderPair::symbolID)
      .Field("baseSortingOrder", &SortingOrderPair::baseSortingOrder);
}

void SymbolSortingOrderMap::Describe(Core::TypeTable<SymbolSortingOrderMap>& type) {
  type.Field("sortingOrderMap", &SymbolSortingOrderMap::sortingOrderMap);
}

void SymbolSortingOrderMap::InitialiseMap() {
  // Cleared first, so that a second run does not take its own earlier entries for duplicates.
  sortingOrders.clear();
  for (const SortingOrderPair& pair : sortingOrderMap) {
    if (!sortingOrders.emplace(pair.symbolID, pair.baseSortingOrder).second)
      throw std::invalid_argument("The symbol " + pair.symbolID + " has two sorting orders");
  }
}

// An unknown symbol gives 0, the same as a symbol configured with 0, and so does any symbol before
// InitialiseMap has run.
std::int32_t SymbolSortingOrderMap::GetBaseSortingOrderForSymbol(const std::string& symbolID) const {
  const auto found = sortingOrders.find(symbolID);
  return found == sortingOrders.end() ? 0 : found->second;
}

ChestDataVo ReadChest(const Core::Value& chest) {
  // The index is clamped to the 32-bit range and does not wrap round; an absent booster becomes an
  // empty text.
  return {Core::Saturate<std::int32_t>(ReadInt(chest[INDEX_KEY])), chest[BOOSTER_KEY].TryText().value_or(""),
          ReadInt(chest[VALUE_KEY])};
}

std::vector<ChestDataVo> ReadChests(const Core::Value& chests) {
  std::vector<ChestDataVo> list;
  for (const auto& [key, chest] : chests.Members()) list.push_back(ReadChest(chest));
  return list;
}

void LMInitParser::Parse(const Core::Value& reply) {
  const Core::Value& progressions = reply[PROGRESSIONS_KEY];
  std::vector<std::vector<std::int64_t>> perStep;
  for (const auto& [key, step] : progressions[SUPER_FREE_SPINS_AWARDED].Members()) {
    std::vector<std::int64_t> spins;
    for (const Core::Value& count : step[SUPER_FREE_SPINS].Items()) spins.push_back(ReadInt(count));
    perStep.push_back(std::move(spins));
  }
  // One list of costs, shared by all the steps built below; a change through one step would show
  // in the others.
  auto costs = std::make_shared<std::vector<std::int64_t>>();
  for (const auto& [key, cost] : progressions[LEVEL_COST].Members()) costs->push_back(ReadInt(cost));
  std::vector<ProgressionDataVo> steps;
  // Exactly kStepCount steps are made whatever the server sends: steps beyond that are dropped,
  // and missing ones get an empty list, which reads as 0 free spins.
  for (int step = 0; step < kStepCount; ++step) {
    steps.push_back({costs, Core::HasIndex(perStep, step) ? perStep[static_cast<std::size_t>(step)]
                                                          : std::vector<std::int64_t>()});
  }
  data.PopulateProgressionData(std::move(steps));

  const Core::Value& user = reply["user"];
  const std::int64_t level = ReadInt(user[LEVEL_ID]);
  const std::int64_t step = ReadInt(user[STEP_KEY]);
  const std::int64_t currency = ReadInt(user[CURRENCY_INIT]);
  const std::int64_t average = ReadInt(user[AVERAGE_BET_FOR_PROGRESSION]);
  notifications.SetAverageBet(average);
  notifications.SetCurrentStep(step - 1);
  // The level and the sizes go in before the fill value that follows, so the bar knows its level
  // when SetBar is called.
  bar.InitializeProgressBar(Core::Saturate<std::int32_t>(level - 1), *costs);
  bar.SetBar(currency, true);

  auto status = std::make_shared<ProgressionDataVO>();
  status->AverageBet = average;
  status->Currency = currency;
  status->Step = step - 1;
  status->Level = level - 1;
  collection.SetCurrentProgressionStatus(status);

  std::vector<std::vector<ChestDataVo>> chests;
  for (const auto& [key, earlier] : user[CHESTS_OPENED_IN_PREVIOUS_STEPS].Members())
    chests.push_back(ReadChests(earlier));
  const Core::Value& opened = user[CHESTS_OPENED_IN_CURRENT_STEP];
  // The current step's chests go last, and go in even when there are none, so the list is one
  // longer than the number of earlier steps.
  chests.push_back(ReadChests(opened));
  picker.InitPreviousOpenedChests(std::move(chests));
  map.InitMap(Core::Saturate<std::int32_t>(step - 1), Core::Saturate<std::int32_t>(opened.Size()));

  // Without this block the scatter counts are left as they were. With it, keys 3, 4 and 5 land at
  // positions 0, 1 and 2, and a missing key counts as 0.
  if (const Core::Value& block = reply[FREE_SPINS_KEY]; block.IsMap()) {
    const Core::Value& scatter = block[SCATTER_FREE_SPINS_KEY];
    data.SetScatterFreeSpinCounts(
        std::vector<std::int64_t>{ReadInt(scatter["3"]), ReadInt(scatter["4"]), ReadInt(scatter["5"])});
  }
}

}  // namespace Qor::Slots::Larkmere

/*
 * Maps the authored keys of a machine's math onto the structs that hold it, and works out the two
 * numbers that are not read straight from a field. Each struct but PerReel lists its keys here,
 * spelt like its members, and MathFile's table reaches the others through its fields. PerReel has
 * no keys, only a short form, whose one-number list On then reads as the number for every reel.
 */
#include "backend/slots/math_file.h"

#include "core/numbers.h"
#include "core/value_mapping.h"

namespace Backend {

void PerReel::Describe(Core::TypeTable<PerReel>& type) {
  // A lone 3 is wrapped to [3] before it is read, so both spellings end as the same one-element
  // list.
  type.ShortForm([](PerReel& target, const Core::Value& value) {
    const Core::Value list = value.IsArray() ? value : Core::Value::Array({value});
    target.numbers = Core::FromValue<std::vector<std::int32_t>>(list);
    return true;
  });
}

// A single entry answers for every reel, whatever `reel` is: {3} gives 3 on reel 4. Otherwise the
// reel is the index, so {3, 4, 5} gives 5 on reel 2.
int PerReel::On(int reel) const {
  return numbers.size() == 1 ? numbers.front() : Core::At(numbers, reel);
}

void StripsFile::Describe(Core::TypeTable<StripsFile>& type) {
  type.Field("reels", &StripsFile::reels)
      .Field("counts", &StripsFile::counts)
      .Field("stacks", &StripsFile::stacks)
      .Field("apart", &StripsFile::apart)
      .Field("between", &StripsFile::between)
      .Field("seed", &StripsFile::seed);
}

void ScatterFile::Describe(Core::TypeTable<ScatterFile>& type) {
  type.Field("symbol", &ScatterFile::symbol)
      .Field("pays", &ScatterFile::pays)
      .Field("freeSpins", &ScatterFile::freeSpins)
      .Field("retrigger", &ScatterFile::retrigger)
      .Field("multiplier", &ScatterFile::multiplier);
}

void BetZone::Describe(Core::TypeTable<BetZone>& type) {
  type.Field("suffix", &BetZone::suffix)
      .Field("baseBet", &BetZone::baseBet)
      .Field("coinValues", &BetZone::coinValues);
}

void JackpotTier::Describe(Core::TypeTable<JackpotTier>& type) {
  type.Field("tier", &JackpotTier::tier)
      .Field("symbol", &JackpotTier::symbol)
      .Field("size", &JackpotTier::size)
      .Field("seed", &JackpotTier::seed)
      .Field("minimumBet", &JackpotTier::minimumBet)
      .Field("contribution", &JackpotTier::contribution)
      .Field("feedRate", &JackpotTier::feedRate)
      .Field("lineId", &JackpotTier::lineId);
}

std::int64_t JackpotTier::SeedAt(std::int64_t bet) const {
  if (bet <= minimumBet) return seed;
  // The bet is divided as a double, so that the part above a whole multiple counts: with a seed of
  // 1000 and a minimum of 50, a bet of 75 gives 1500.
  return Core::Saturate<std::int64_t>(static_cast<double>(bet) / minimumBet * seed);
}

void MathFile::Describe(Core::TypeTable<MathFile>& type) {
  type.Field("dialect", &MathFile::dialect)
      .Field("reels", &MathFile::reels)
      .Field("rows", &MathFile::rows)
      .Field("stopRow", &MathFile::stopRow)
      .Field("baseBet", &MathFile::baseBet)
      .Field("coinValues", &MathFile::coinValues)
      .Field("defaultCoinValue", &MathFile::defaultCoinValue)
      .Field("betZones", &MathFile::betZones)
      .Field("symbols", &MathFile::symbols)
      .Field("wilds", &MathFile::wilds)
      .Field("groups", &MathFile::groups)
      .Field("pays", &MathFile::pays)
      .Field("lines", &MathFile::lines)
      .Field("lineIds", &MathFile::lineIds)
      .Field("scatter", &MathFile::scatter)
      .Field("tumbling", &MathFile::tumbling)
      .Field("strips", &MathFile::strips)
      .Field("jackpots", &MathFile::jackpots)
      .Field("rules", &MathFile::rules)
      .Field("init", &MathFile::init);
}

}  // namespace Backend

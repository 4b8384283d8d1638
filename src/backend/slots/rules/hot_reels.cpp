#include <set>

#include "backend/slots/play.h"
#include "backend/slots/rules/rule_book.h"
#include "core/text.h"

namespace Backend {
namespace {

// Some paid spins land on a strip set whose reels are hot: its name is a base, "_" and the numbers of the hot
// reels from 1, as in "HOTREELS_25", which the reply's grid id carries to the game. `chance` is how often a
// spin is hot, and `sets` the weight of each hot set.
class HotReelsRules final : public SlotRules {
 public:
  HotReelsRules(const SlotMath& math, const Core::Value& settings) : chance(settings["chance"].ToDouble()) {
    for (const auto& [name, weight] : settings["sets"].Members()) {
      Check(math, name);
      sets.push_back(name);
      weights.push_back(weight.ToInt32());
    }
    if (sets.empty()) throw std::invalid_argument("The hot reels have no strip sets");
  }

  std::string ChooseStrips(SlotPlay& play, std::string_view state) const override {
    if (state != kBaseGame || !play.Chance(chance)) return {};
    play.Mark("hotReels");
    return sets[play.Choose(weights)];
  }

 private:
  // The game reads the reels from the name, so each must be one that it can read.
  static void Check(const SlotMath& math, const std::string& name) {
    const std::size_t underscore = name.find('_');
    const std::string reels = underscore == std::string::npos ? "" : name.substr(underscore + 1);
    const std::set<char> distinct(reels.begin(), reels.end());
    const bool valid = !reels.empty() && reels.size() <= 5 && distinct.size() == reels.size() &&
                       std::ranges::all_of(reels, [&](char digit) {
                         return digit >= '1' && digit - '0' <= math.File().reels;
                       });
    if (!valid)
      throw std::invalid_argument("The hot strip set " + name + " does not name its reels as 1 to 5");
    math.Strips(name);
  }

  double chance;
  std::vector<std::string> sets;
  std::vector<std::int32_t> weights;
};

}  // namespace

std::unique_ptr<SlotRules> MakeHotReelsRules(const SlotMath& math, const Core::Value& settings) {
  return std::make_unique<HotReelsRules>(math, settings);
}

}  // namespace Backend

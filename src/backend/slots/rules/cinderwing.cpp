// The Cinderwing wild: every one that lands carries a multiple, drawn by weight, and multiplies the wins of
// the lines through it. The reply lists each landed one with its multiple under "cinderwingWild".
#include "backend/slots/play.h"
#include "backend/slots/rules/rule_book.h"
#include "core/value_mapping.h"

namespace Backend {
namespace {

using Core::Value;

struct CinderwingSettings {
  static void Describe(Core::TypeTable<CinderwingSettings>& type) {
    type.Field("symbol", &CinderwingSettings::symbol)
        .Field("multiples", &CinderwingSettings::multiples)
        .Field("weights", &CinderwingSettings::weights);
  }

  std::string symbol;
  // The defaults pair a single multiple of 1 with a single weight, so a wild left unconfigured is
  // listed in the reply but changes no win.
  std::vector<std::int32_t> multiples{1};
  // How likely each multiple is.
  std::vector<std::int32_t> weights{1};
};

class CinderwingRules final : public SlotRules {
 public:
  CinderwingRules(const SlotMath& math, const CinderwingSettings& settings)
      : wild(math.IdOf(settings.symbol)), values(settings.multiples), weights(settings.weights) {
    // Choose returns a position in the weights that is then used on the multiples, so both lists
    // must pair up entry by entry.
    if (values.empty() || values.size() != weights.size())
      throw std::invalid_argument("the Cinderwing wild needs a weight for each of its multiples");
    for (const std::int32_t multiple : values) {
      // A multiple of 0 would erase a line win and a negative one would turn it into a loss.
      if (multiple < 1) throw std::invalid_argument("a Cinderwing multiple is at least 1");
    }
  }

  void AddFeatures(SlotPlay& play, Spin& spin) const override {
    const std::vector<Cell> landed = spin.grid.Find(wild).List();
    if (landed.empty()) return;
    Value entries = Value::Array();
    // Runs parallel to landed: drawn[i] is the multiple of landed[i], which the win loop below
    // relies on.
    std::vector<std::int32_t> drawn;
    for (const Cell& cell : landed) {
      // Each landed wild draws once, before any win is looked at, so a wild on no winning line is
      // listed too.
      drawn.push_back(values[play.Choose(weights)]);
      entries.Add(Value::Map({{"x", cell.reel}, {"y", cell.row}, {"multiple", drawn.back()}}));
    }
    spin.values.Set("cinderwingWild", entries);
    for (Win& win : spin.wins) {
      if (win.kind != Win::Kind::Line) continue;
      std::int64_t times = 1;
      for (std::size_t i = 0; i < landed.size(); ++i) {
        // Multiples on one line multiply each other: wilds of 2 and 3 turn a win of 50 into 300.
        if (win.cells.Contains(landed[i].reel, landed[i].row)) times *= drawn[i];
      }
      // Lines without a wild, or with only multiples of 1, keep their amount and set no mark.
      if (times <= 1) continue;
      win.amount *= times;
      play.Mark("cinderwing");
    }
  }

 private:
  SymbolId wild;
  std::vector<std::int32_t> values;
  std::vector<std::int32_t> weights;
};

}  // namespace

std::unique_ptr<SlotRules> MakeCinderwingRules(const SlotMath& math, const Core::Value& settings) {
  return std::make_unique<CinderwingRules>(math, Core::FromValue<CinderwingSettings>(settings));
}

}  // namespace Backend

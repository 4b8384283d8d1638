// One reel wild on each free spin: the backend names it in "wildReels", counted from 0, and the game turns
// that reel's strip wild before it stops.
#include "backend/slots/play.h"
#include "backend/slots/rules/rule_book.h"
#include "core/value_mapping.h"

namespace Backend {
namespace {

struct FreeSpinWildReelSettings {
  static void Describe(Core::TypeTable<FreeSpinWildReelSettings>& type) {
    type.Field("wild", &FreeSpinWildReelSettings::wild);
  }

  std::string wild = "W";
};

class FreeSpinWildReelRules final : public SlotRules {
 public:
  FreeSpinWildReelRules(const SlotMath& math, const FreeSpinWildReelSettings& settings)
      : wild(math.IdOf(settings.wild)) {}

  void ChangeGrid(SlotPlay& play, Spin& spin) const override {
    if (!spin.IsFree()) return;
    const int reel = static_cast<int>(play.random.Index(static_cast<std::size_t>(spin.grid.reels)));
    spin.grid.FillReel(reel, wild);
    spin.values.Set("wildReels", Core::Value::Array({reel}));
    play.Mark("wildReel");
  }

 private:
  SymbolId wild;
};

}  // namespace

std::unique_ptr<SlotRules> MakeFreeSpinWildReelRules(const SlotMath& math, const Core::Value& settings) {
  return std::make_unique<FreeSpinWildReelRules>(math, Core::FromValue<FreeSpinWildReelSettings>(settings));
}

}  // namespace Backend

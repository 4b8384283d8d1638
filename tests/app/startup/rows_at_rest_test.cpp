// Every slot title of the hall shows at rest the grid that the backend paid: a reel whose window rests its
// stop on another row than the machine's math reads draws a line win over other symbols than were paid.
#include <string>
#include <vector>

#include "games/alder_ridge/alder_ridge.h"
#include "games/amber_vale/register.h"
#include "games/birch_hollow/register.h"
#include "games/cedar_crest/register.h"
#include "games/classic_wheel/register.h"
#include "games/dogwood_glow/register.h"
#include "games/ember777_rfk/register.h"
#include "games/fenwick_crown/register.h"
#include "games/gorse_slots/register.h"
#include "games/heather7s/heather7s.h"
#include "games/ivymoor/ivymoor.h"
#include "games/kestrel_spin/register.h"
#include "games/larkmere/register.h"
#include "games/marram_path/register.h"
#include "games/nettle_coin/register.h"
#include "games/oxbow/register.h"
#include "games/pinecrest_2/register.h"
#include "games/rushmoor/register.h"
#include "games/sedge_reels/sedge_reel.h"
#include "games/tansy_hoard/register.h"
#include "games/umberline_2/register.h"
#include "games/willowmere/register.h"
#include "games/yarrow_plains/register.h"
#include "games/zel_3d/register.h"
#include "games/zel_vegas/register.h"
#include "slots/reels/spin_scheduler.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots {
namespace {

void RegisterWithEveryTitle(Core::TypeRegistry& registry) {
  Testing::RegisterUpToSlots(registry);
  ZelClassic::Register(registry);
  Zel10x::Register(registry);
  GameFeatures::Willowmere::Register(registry);
  ZelVegas::Register(registry);
  Zel3d::Register(registry);
  Heather7s::Register(registry);
  Umberline::Register(registry);
  IVM::Register(registry);
  AlderRidge::Register(registry);
  RFK_Ember777::Register(registry);
  SedgeReel::Register(registry);
  GameFeatures::Gorse::Register(registry);
  DogwoodGlow::Register(registry);
  Rushmoor::Register(registry);
  BirchHollow::Register(registry);
  Fenwick::Register(registry);
  Oxbow::Register(registry);
  Larkmere::Register(registry);
  Pinecrest2::Register(registry);
  NettleCoin::Register(registry);
  MarramPath::Register(registry);
  KestrelSpin::Register(registry);
  YarrowPlains::Register(registry);
  TansyHoard::Register(registry);
  AmberVale::Register(registry);
}

const char* const kTitles[] = {
    "gorse_slots",   "dogwood_glow", "rushmoor",      "birch_hollow", "classic_wheel",
    "cedar_crest",   "oxbow",        "yarrow_plains", "tansy_hoard",  "marram_path",
    "kestrel_spin",  "willowmere",   "umberline",     "ember777",     "sedge_reels",
    "zel_vegas",     "zel_3d",       "pinecrest_2",   "nettle_coin",  "heather7s",
    "fenwick_crown", "ivymoor",      "alder_ridge",   "amber_vale",   "larkmere",
};

constexpr int kSpins = 4;

class RowsAtRest : public Testing::MachineTest, public testing::WithParamInterface<const char*> {
 protected:
  RowsAtRest() : MachineTest(&RegisterWithEveryTitle) {
    frameSeconds = 0.05;
    Open(GetParam());
    SetBalance(1'000'000'000);
  }

  // Reels that this game does not turn (another set's) hold nothing.
  SymbolGrid Shown() const {
    SymbolGrid grid = Symbols();
    while (!grid.empty() && grid.back().empty()) grid.pop_back();
    return grid;
  }
};

// The base game's grid as its reels stop, and the last grid of the session once the machine is idle again.
TEST_P(RowsAtRest, ShowTheGridsThatWerePaid) {
  for (int spin = 0; spin < kSpins; ++spin) {
    std::vector<SymbolGrid> shown;
    Core::Scope watching{&owner};
    Get<ISpinScheduler>().Completed.Add(&watching, [&] { shown.push_back(Shown()); });
    ASSERT_TRUE(Play()) << "spin " << spin;
    // Lines that two titles log by design as they present a win or its end.
    TakeError("AnimateNextLine :: Show Win Line");
    TakeError("------------------------------------");
    const Testing::EvaluatedSession session = backend.LastSession();
    ASSERT_FALSE(shown.empty()) << "spin " << spin;
    ASSERT_FALSE(session.spins.empty()) << "spin " << spin;
    EXPECT_EQ(shown.front(), session.spins.front().landed) << "spin " << spin << " as it stopped";
    EXPECT_EQ(Shown(), session.spins.back().landed) << "spin " << spin << " at rest";
  }
}

INSTANTIATE_TEST_SUITE_P(Hall, RowsAtRest, testing::ValuesIn(kTitles),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace Qor::Slots

/*
 * Drives the sedge_reels machine to its prize choice with a forced outcome, then checks what
 * taking the coins or the free spins does to the ledger, the displayed balance and the following
 * spin. Both machine tests play to the choice first, read the offer out of the current spin result
 * and only then note the ledger balance, so the cost and wins of the triggering spin stay out of
 * the comparison. The last test needs no machine and reads prizes straight from JSON.
 */
#include "core/json.h"
#include "core/runtime.h"
#include "engine/scene/scene.h"
#include "games/sedge_reels/sedge_reel.h"
#include "slots/providers/providers.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots::SedgeReel {
namespace {

void RegisterWithSedgeReel(Core::TypeRegistry& registry) {
  Testing::RegisterUpToSlots(registry);
  SedgeReel::Register(registry);
}

class SedgeReelTest : public Testing::MachineTest {
 protected:
  SedgeReelTest() : MachineTest(&RegisterWithSedgeReel) {
    Open("sedge_reels");
    StepUntilIdle();
  }

  SedgeReelPrizeChoice& Choice() const {
    return Machine().Find("PrizeChoice/Show")->Require<SedgeReelPrizeChoice>();
  }

  // Plays a forced five of a kind to its choice.
  void PlayToTheChoice() {
    backend.ForceOutcome("fiveOfAKindPrize");
    Spin();
    // At most 3600 frames are stepped, so a choice that never appears fails the assertion below,
    // with the machine's state as its message, instead of hanging the run.
    for (int frame = 0; frame < 60 * 60 && !Machine().Find("PrizeChoice/Show")->ActiveSelf(); ++frame) Step();
    ASSERT_TRUE(Machine().Find("PrizeChoice/Show")->ActiveSelf()) << State();
  }
};

// The coins are claimed once, credited by the title and rolled up in the win box; the balance is the
// ledger's.
TEST_F(SedgeReelTest, TheCoinPrizeIsClaimedAndRolledUp) {
  PlayToTheChoice();
  const std::int64_t offer =
      PrizeHashValue::Read(Get<ISpinDataProvider>().CurrentSpinResult()->GameSpecificValues,
                           SedgeReelGameKeys::coinPrize)
          .offer;
  // With an offer of zero the balance check below would hold even if nothing had been claimed.
  ASSERT_GT(offer, 0);
  const std::int64_t before = LedgerBalance();
  Choice().ChooseCoins();
  // The second choice comes with no frame stepped in between and must have no effect: the ledger
  // may rise by the coin offer alone.
  Choice().ChooseFreeSpins();
  ASSERT_TRUE(StepUntilIdle());
  StepSeconds(2);
  EXPECT_EQ(LedgerBalance(), before + offer) << "one claim, of the coins";
  EXPECT_EQ(Balance(), LedgerBalance());
}

// The free spins, once claimed, come with the next spin; the coins are no longer on offer.
TEST_F(SedgeReelTest, TheFreeSpinsPrizeStartsWithTheNextSpin) {
  PlayToTheChoice();
  const std::int64_t spins =
      PrizeHashValue::Read(Get<ISpinDataProvider>().CurrentSpinResult()->GameSpecificValues,
                           SedgeReelGameKeys::freespinPrize)
          .offer;
  const std::int64_t before = LedgerBalance();
  Choice().ChooseFreeSpins();
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(LedgerBalance(), before) << "the free spins pay with their spins";
  Spin();
  ASSERT_TRUE(StepUntilState("SPINNING"));
  int freeSpins = 0;
  // Idleness ends the loop only once a free spin has been counted, so an idle moment before the
  // first one does not stop it early.
  for (int frame = 0; frame < 60 * 300 && !(IsIdle() && freeSpins > 0); ++frame) {
    Step();
    if (State() == "SPINNING" && Get<ISpinDataProvider>().CurrentSpinResult()->GameState == "FREESPINS") {
      // Stepping on until the state changes counts a free spin once; otherwise it would be counted
      // again on each of its frames.
      ++freeSpins;
      while (State() == "SPINNING") Step();
    }
  }
  EXPECT_EQ(freeSpins, spins);
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(Balance(), LedgerBalance());
}

// Each failing case zeroes or drops one of the three fields, and the last has no prize entry at
// all, which reads as an invalid prize rather than an error.
TEST(SedgeReelPrize, IsValidOnlyWithAnIdAHashAndAnOffer) {
  const auto prize = [](const char* json) {
    return PrizeHashValue::Read(Core::Value::Map({{"options", Core::ParseJson(json)}}),
                                SedgeReelGameKeys::coinPrize);
  };
  EXPECT_TRUE(prize(R"({"coinPrize": {"offer": 5, "id": "c", "hash": "h"}})").IsValid());
  EXPECT_FALSE(prize(R"({"coinPrize": {"offer": 0, "id": "c", "hash": "h"}})").IsValid());
  EXPECT_FALSE(prize(R"({"coinPrize": {"offer": 5, "hash": "h"}})").IsValid());
  EXPECT_FALSE(prize(R"({"coinPrize": {"offer": 5, "id": "c"}})").IsValid());
  EXPECT_FALSE(prize(R"({})").IsValid());
  EXPECT_EQ(prize(R"({"coinPrize": {"offer": 5, "id": "c", "hash": "h"}})").ToString(),
            "{ offer: 5, id: c, hash: h }");
}

}  // namespace
}  // namespace Qor::Slots::SedgeReel

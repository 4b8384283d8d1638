#include <algorithm>

#include "backend/http.h"
#include "core/json.h"
#include "engine/render/label.h"
#include "games/zel_vegas/bonus.h"
#include "games/zel_vegas/register.h"
#include "games/zel_vegas/values.h"
#include "slots/utils/formatting_tools.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots::ZelVegas {
namespace {

void RegisterWithVegas(Core::TypeRegistry& registry) {
  Testing::RegisterUpToSlots(registry);
  ZelVegas::Register(registry);
}

class ZelVegasTest : public Testing::MachineTest {
 protected:
  ZelVegasTest() : MachineTest(&RegisterWithVegas) { Open("zel_vegas"); }

  // Replaces the feature's value in the next spin's reply.
  void Rewrite(const std::string& key, std::function<Core::Value(const Core::Value&)> change) {
    backend.Intercept("/spin$",
                      [key, change](const Backend::Request&, const std::function<Backend::Reply()>& answer) {
                        Backend::Reply reply = answer();
                        const Core::Value body = Core::ParseJson(reply.body);
                        Core::Value values = body["data"]["results"][0]["gameSpecificKeyValues"];
                        values.Set(key, change(values[key]));
                        reply.body = Core::ToJson(body);
                        return reply;
                      });
  }

  int Revealed() const {
    int revealed = 0;
    for (int i = 0; i < 12; ++i)
      revealed +=
          Machine().FindDescendant("Env" + std::to_string(i))->Require<PrizeEnvelopeView>().IsRevealed;
    return revealed;
  }
};

// The envelopes end at the third copy of the first prize to come up three times, and not before; the two
// parts of the session win reach the balance once.
TEST_F(ZelVegasTest, TheEnvelopesEndAtTheThirdMatch) {
  backend.ForceOutcome("prizeEnvelopes");
  Spin();
  ASSERT_TRUE(StepUntilState("BONUS"));
  StepSeconds(1);
  const std::vector<std::int64_t> prizes = Get<IZelVegasGameSpecificValuesParser>().GetPrizeEnvelopes();
  ASSERT_GE(prizes.size(), 3u);
  EXPECT_EQ(std::ranges::count(prizes, prizes.back()), 3) << "the last prize is the third of its kind";
  for (std::size_t tap = 0; tap < prizes.size(); ++tap) {
    ASSERT_TRUE(Tap("Env" + std::to_string(tap)));
    Step(2);
    EXPECT_EQ(Revealed(), static_cast<int>(tap + 1));
  }
  StepSeconds(1.5);
  EXPECT_EQ(Revealed(), 0) << "the envelopes are reset once the matches have flown";
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(Balance(), LedgerBalance());
}

// A list without three of one prize, which the backend never sends, ends the bonus with an error instead of
// waiting for taps that could never end it.
TEST_F(ZelVegasTest, EnvelopesWithoutAMatchEndTheBonus) {
  Rewrite("PRIZE_ENVELOPES", [](const Core::Value& prizes) {
    Core::Value last = Core::Value::Array();
    last.Add(prizes[prizes.Size() - 1]);
    return last;
  });
  backend.ForceOutcome("prizeEnvelopes");
  Spin();
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_TRUE(TakeError("no prize three times"));
  EXPECT_EQ(Balance(), LedgerBalance());
}

// The pointers cover the won slice and those before it; the bet shown is the payout over their sum.
TEST_F(ZelVegasTest, TheMultiPointerShowsTheCoveredSlicesAndPaysOnce) {
  backend.ForceOutcome("multiPointer");
  Spin();
  ASSERT_TRUE(StepUntilState("BONUS"));
  StepSeconds(1);
  ASSERT_TRUE(Tap("Pick2"));
  Step(2);
  std::vector<std::string> counts;
  for (int i = 0; i < 4; ++i) {
    const Engine::Node& card = *Machine().FindDescendant("Pick" + std::to_string(i));
    counts.push_back(card.Find("Face/Count")->Require<Engine::Label>().text);
  }
  const MultiPointer won = Get<IZelVegasGameSpecificValuesParser>().GetMultiPointer();
  EXPECT_EQ(counts[2], std::to_string(won.count));
  std::vector<std::string> sorted = counts;
  std::ranges::sort(sorted);
  EXPECT_EQ(sorted, (std::vector<std::string>{"2", "3", "4", "5"})) << "each count once";
  const std::int32_t values[] = {2, 5, 3, 10, 2, 4, 3, 8};
  std::int64_t covered = 0;
  for (int i = 0; i < won.count; ++i) covered += values[((won.index - i) % 8 + 8) % 8];
  ASSERT_TRUE(StepUntilState("BONUS"));
  StepSeconds(8);
  EXPECT_EQ(Machine().FindDescendant("Multi")->Find("Wheel")->Require<Engine::Label>().text,
            Utils::FormattingTools::FormatCoins(covered));
  EXPECT_EQ(won.payout, covered * TotalBet());
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(Balance(), LedgerBalance());
}

// An empty list of envelopes is no bonus: the whole session win is the lines'.
TEST_F(ZelVegasTest, AnEmptyListOfEnvelopesIsNoBonus) {
  Rewrite("PRIZE_ENVELOPES", [](const Core::Value&) { return Core::Value::Array(); });
  backend.ForceOutcome(Core::Value::Map({{"outcome", "win"}}));
  Spin();
  ASSERT_TRUE(StepUntilIdle());
  const auto& helper = Get<ISessionWinDataZelVegasHelper>();
  EXPECT_EQ(helper.TotalSessionWin(), helper.BonusWin());
  EXPECT_EQ(Balance(), LedgerBalance());
}

}  // namespace
}  // namespace Qor::Slots::ZelVegas

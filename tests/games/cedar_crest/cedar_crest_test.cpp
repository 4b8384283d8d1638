#include <algorithm>
#include <cmath>

#include "backend/http.h"
#include "core/json.h"
#include "engine/render/label.h"
#include "games/cedar_crest/register.h"
#include "slots/paytable/models.h"
#include "slots/utils/formatting_tools.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots::Zel10x {
namespace {

void RegisterWithTenX(Core::TypeRegistry& registry) {
  Testing::RegisterUpToSlots(registry);
  Zel10x::Register(registry);
}

// The multiplier of each slice, from slice 1, as the machine's math has them.
constexpr int kSlices[] = {2, 5, 3, 10, 2, 4, 3, 25, 2, 5, 3, 8};

class CedarCrestTest : public Testing::MachineTest {
 protected:
  CedarCrestTest() : MachineTest(&RegisterWithTenX) { Open("cedar_crest"); }

  std::string Text(const std::string& path) const {
    return Machine().Find(path)->Require<Engine::Label>().text;
  }
};

// One reply spins the wheel once: it lands on the reply's slice, numbered from 1 at the top, names its
// multiplier with the total bet, and the prize is credited as the ledger has it.
TEST_F(CedarCrestTest, TheWheelLandsOnTheRepliedSliceAndPaysItOnce) {
  auto sent = std::make_shared<std::string>();
  backend.Intercept("/spin$", [sent](const Backend::Request&, const std::function<Backend::Reply()>& answer) {
    Backend::Reply reply = answer();
    *sent = reply.body;
    return reply;
  });
  backend.ForceOutcome("wheel");
  Spin();
  ASSERT_TRUE(StepUntilState("WHEEL"));
  StepSeconds(1);
  ASSERT_TRUE(Tap("Hub"));
  StepSeconds(4.5);
  const Core::Value trigger =
      Core::ParseJson(*sent)["data"]["results"][0]["gameSpecificKeyValues"]["wheelTrigger"];
  const int slice = trigger["wheelPrizeIndex"].ToInt32();
  ASSERT_TRUE(slice >= 1 && slice <= 12) << *sent;
  const std::int64_t prize = kSlices[slice - 1] * TotalBet();
  EXPECT_EQ(trigger["wheelPrizeWin"].ToInt64(), prize);
  EXPECT_EQ(Machine().FindDescendant("Disc")->LocalEuler().z, (slice - 1) * 30.0f);
  EXPECT_EQ(Text("MessageBar/Plain"),
            Core::Format("{0}X THE BET OF {1} PAYS {2}", kSlices[slice - 1],
                         Utils::FormattingTools::FormatCoins(TotalBet(), Utils::CoinFormat::Commas),
                         Utils::FormattingTools::FormatCoins(prize, Utils::CoinFormat::Commas)));
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(Balance(), LedgerBalance());
}

// The message bar shows the symbols of the first winning payline, its blanks first.
TEST_F(CedarCrestTest, TheMessageBarShowsTheWinningPaylineBlanksFirst) {
  backend.ForceOutcome("win");
  Play();
  StepSeconds(1);
  ASSERT_TRUE(Machine().Find("MessageBar/Icons")->ActiveSelf());
  const Testing::EvaluatedSession session = backend.LastSession();
  ASSERT_FALSE(session.spins.front().wins.empty());
  const auto& win = session.spins.front().wins.front();
  const auto& grid = session.spins.front().grid;
  std::vector<std::string> symbols;
  const std::vector<std::int32_t> rows = Get<IPaylinesModel>().Paylines().at(win.line);
  for (int reel = 0; reel < 3; ++reel) symbols.push_back(grid[reel][rows.at(reel)]);
  std::stable_partition(symbols.begin(), symbols.end(), [](const std::string& id) { return id == "BLANK"; });
  std::vector<std::string> shown;
  for (int slot = 0; slot < 3; ++slot) {
    const Engine::Node& container = *Machine().Find("MessageBar/Icons/Slot" + std::to_string(slot));
    shown.push_back(container.Children().empty() ? "" : container.Children().front()->name);
  }
  std::vector<std::string> expected;
  for (const std::string& symbol : symbols) expected.push_back("LineIcon_" + symbol);
  EXPECT_EQ(shown, expected);
  EXPECT_NE(Text("MessageBar/Icons/Text").find("LINE PAYS"), std::string::npos);
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(Balance(), LedgerBalance());
}

// A line's message shows while the lines go round, and goes with them as the next spin starts; a bet change
// puts its own word in its place.
TEST_F(CedarCrestTest, ALinesMessageGoesWithItsLoop) {
  ExpectLineMessageGoesWithItsLoop([](const std::string& text) { return text.starts_with("LINE PAYS "); },
                                   true);
}

}  // namespace
}  // namespace Qor::Slots::Zel10x

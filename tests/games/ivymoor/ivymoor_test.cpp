#include "games/ivymoor/ivymoor.h"

#include "core/json.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots::IVM {
namespace {

void RegisterWithIvymoor(Core::TypeRegistry& registry) {
  Testing::RegisterUpToSlots(registry);
  IVM::Register(registry);
}

class IvymoorTest : public Testing::MachineTest {
 protected:
  IvymoorTest() : MachineTest(&RegisterWithIvymoor) { Open("ivymoor"); }

  // A reply whose middle reel shows the Cinderwing at row 1 or not, with that multiple or none.
  void Receive(bool wildOnMiddleReel, std::optional<int> multiple) {
    auto result = std::make_shared<SpinResultVO>();
    result->ReelGridSymbols = {
        {"A", "A", "A"}, {"K", "K", "K"}, {"Q", "Q", "Q"}, {"J", "J", "J"}, {"A", "K", "Q"}};
    if (wildOnMiddleReel) result->ReelGridSymbols[2][1] = "P";
    if (multiple) {
      result->GameSpecificValues.Set(
          "cinderwingWild",
          Core::Value::Array().Add(Core::Value::Map({{"x", 2}, {"y", "1"}, {"multiple", *multiple}})));
    }
    Get<SpinResultReceivedSignal>().Fire(result);
  }

  std::string Message(const std::string& paylineId, std::vector<GridCoord> cells) {
    WinLineVO line;
    line.PaylineID = paylineId;
    line.WinValue = 500;
    line.WinCoordinates = std::move(cells);
    auto& looper = dynamic_cast<IVMWinLinesAnimationLooper&>(Get<IVMIWinLinesAnimationLooper>());
    return looper.Amend(line, "LINE {1} PAYS {0}", 1, "LINE " + paylineId + " PAYS 500");
  }
};

// A line through the Cinderwing shows its win before the multiple and then the multiple; a multiple of 1 or
// 0, no wild on the middle reel, no entry or a line past the wild leave the message as it was; the jackpot's
// line reads JACKPOT, with a Cinderwing on it too.
TEST_F(IvymoorTest, ALineThroughTheCinderwingShowsItsMultiple) {
  struct Case {
    bool wild;
    std::optional<int> multiple;
    const char* payline;
    int row;
    const char* shown;
  };
  const Case cases[] = {{true, 5, "3", 1, "LINE 3 PAYS 100 x 5"},
                        {true, 1, "3", 1, "LINE 3 PAYS 500"},
                        {true, 0, "3", 1, "LINE 3 PAYS 500"},
                        {false, 5, "3", 1, "LINE 3 PAYS 500"},
                        {true, std::nullopt, "3", 1, "LINE 3 PAYS 500"},
                        {true, 5, "3", 0, "LINE 3 PAYS 500"},
                        {false, std::nullopt, "J", 1, "LINE JACKPOT PAYS 500"},
                        {true, 5, "J", 1, "LINE JACKPOT PAYS 100 x 5"}};
  for (const Case& test : cases) {
    Receive(test.wild, test.multiple);
    EXPECT_EQ(Message(test.payline, {{0, 1}, {1, 1}, {2, test.row}}), test.shown)
        << test.wild << " " << test.multiple.value_or(-1) << " " << test.row;
  }
}

// The entries that cannot be read are passed over, the others kept.
TEST(IvymoorCinderwing, ReadsTheEntriesThatAreWholeNumbers) {
  SpinResultVO result;
  result.GameSpecificValues = Core::ParseJson(
      R"({"cinderwingWild":[{"x":1,"y":"2","multiple":"3"},{"x":"a","y":0,"multiple":2},{"x":3,"y":1}]})");
  const std::vector<CinderwingEntry> entries = CinderwingEntries(&result);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].x, 1);
  EXPECT_EQ(entries[0].y, 2);
  EXPECT_EQ(entries[0].multiple, 3);
  EXPECT_TRUE(CinderwingEntries(nullptr).empty());
}

// A line's message shows while the lines loop, and goes with their loop at a bet change and as the next spin
// starts.
TEST_F(IvymoorTest, ALinesMessageGoesWithItsLoop) {
  ExpectLineMessageGoesWithItsLoop([](const std::string& text) { return text.starts_with("LINE "); }, true);
  TakeError("AnimateNextLine :: Show Win Line");
}

}  // namespace
}  // namespace Qor::Slots::IVM

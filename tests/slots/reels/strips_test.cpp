/*
 * Edits reel strips and queries spin results through the tasks and conditions that flows name.
 * Tests of edits set short strips, run tasks and compare the whole model as text, with commas
 * between symbols and semicolons between reels. Tests of conditions fire a result with a small
 * grid and ask about it without spinning. Open comes first in the fixture's tests, except where a
 * binding must be in the container before it starts.
 */
#include "reels_fixture.h"
#include "slots/attention/attention_model.h"
#include "slots/reels/conditions.h"

namespace Qor::Slots {
namespace {

using Reels::Conditions::OperatorType;

class StripsTest : public ReelsTest {
 protected:
  // Reads the model by saving it under a key of its own, so a state that a test saved under
  // another key stays intact.
  std::string Strips() {
    Run("SaveReelsStateToString", "strips");
    return *Get<GlobalValues::IGlobalValuesReader>().GetString("strips");
  }
};

TEST_F(StripsTest, EditsCanBeUndoneFromEitherKindOfSave) {
  Open();
  SetStrips({"A,B,C", "D,E,F"});
  Run("SaveReelsState");
  Run("SaveReelsStateToString", "first");
  // Covers reels 0 to 1 and positions 1 to 2. The symbols are dealt across the reels before going
  // down: X and Y at position 1, then Z and, starting over, X at position 2.
  Run("MathModelReplaceFromToWith", 0, 1, 1, 2, "X,Y,Z");
  EXPECT_EQ(Strips(), "A,X,Z;D,Y,X");
  // A key without a saved state leaves the strips unchanged, as the next comparison shows.
  Run("RestoreReelsStateFromString", "never saved");
  Run("MathModelToLower");
  EXPECT_EQ(Strips(), "a,x,z;d,y,x");
  Run("RestoreReelsStateFromString", "first");
  EXPECT_EQ(Strips(), "A,B,C;D,E,F");

  Receive({.ReelStops = {0, 2}, .ReelGridSymbols = {{"P", "Q"}, {"R", "S"}}});
  // The offset of -1 is added to each stop. Reel 0 starts at -1, which wraps to position 2, so P
  // lands there and Q at 0. Reel 1 starts at 2 - 1 = 1 and takes R and S there.
  Run("MathModelReplaceTilesWithSpinResultGridState", -1);
  EXPECT_EQ(Strips(), "Q,B,P;D,R,S");
  Run("ResetReelsStateFromSavedReels");
  EXPECT_EQ(Strips(), "A,B,C;D,E,F");

  EXPECT_THROW(Run("MathModelReplaceFromToWith", 0, 3, 0, 3, "X"), std::out_of_range);
  Run("LoadFreeSpinsGrid");
  // The free spins grid has no strips in this test, so reading it must fail and not fall back to
  // the base game's.
  EXPECT_THROW(Strips(), Reels::Models::NoReelSymbolsForIdException);
}

TEST_F(StripsTest, RunsBecomeStacksAlsoAcrossTheEndOfAStrip) {
  Open(
      "HasStackedSymbols: true, StackedSymbolsConfigurationVo: "
      "{configs: [{repeat: [2, 3], SymbolId: W, Quantity: $item, Replacement: W$item}]}");
  SetStrips({"K,W,W,W,W,K,K", "W,K,W"});
  Run("SubstituteReelSymbolsWithStackedSymbols");
  // The longest stack wins: a run of four takes three W3 and leaves one W. On the second strip the
  // last and first symbols are neighbours and form a run of two.
  EXPECT_EQ(Strips(), "K,W3,W3,W3,W,K,K;W2,K,W2");
}

TEST_F(StripsTest, ARandomMathModelDrawsPlaceholdersAndTakesTheResultsGrid) {
  // Bound before Open, which starts the container. The exclusions leave L4 as the expected draw,
  // so a random step has a result that can be written down.
  container.BindValue(Symbols::RandomMathModelConfigVO{
      .RandomSymbolId = "?",
      .RandomSymbolIdWithExclusions = "!",
      .Exclusions = {"WILD", "SCATTER", "H1", "H2", "H3", "H4", "L1", "L2", "L3"}});
  Open("HasCustomSymbolIdModifier: true");
  SetStrips({"!,!,!,!,!,!,!,!,!,!,!,!,!"});
  Receive({.ReelStops = {0}, .ReelGridSymbols = {{"A", "", "C"}}});
  Run("ReplaceReelsWithRandomMathResults", "x", 1, true, true);
  Run("RandomizeReelsModel");
  EXPECT_EQ(Strips(), "A,x,C,x,x,x,x,x,L4,x,x,x,x");
}

TEST_F(StripsTest, ForcedAndSavedStopsReachTheReels) {
  Open();
  Receive({.ReelStops = {1, 1, 1, 1, 1}});
  // The empty entry is skipped and holds no place: reels 0 to 2 get 3, 7 and 12, and the rest keep
  // 1. Reel 2 therefore shows index 13 in row 1, which wraps to WILD. The default position below
  // rejects such a gap.
  Run("SetReelStops", "3,,7,12");
  Get<ISpinDataProvider>().SaveCurrentResult();
  Run("RestoreReelsFromSavedReels", true);
  EXPECT_THAT(Get<IVisibleStoppedTilesModel>().GetSymbolIdsForCoords({{0, 0}, {1, 0}, {2, 1}, {3, 0}}),
              ::testing::ElementsAre("H2", "L3", "WILD", "H1"));
  EXPECT_THROW(Run("SetDefaultReelsPosition", "1,,2"), Core::ConversionError);
}

TEST_F(StripsTest, ConditionsCountSymbolsInTheResult) {
  Open();
  Receive({.ReelGridSymbols = {{"S", "A", "S"}, {"W", "WILD_X", "W"}, {"S", "S", "K"}, {"S", "Q", "Q"}}});
  // The flag asks for the whole reel: WILD_X counts for W, but A breaks the reel of S.
  EXPECT_TRUE(Holds("HasSymbolOnReel", "W", 1, true));
  EXPECT_FALSE(Holds("HasSymbolOnReel", "S", 0, true));
  EXPECT_TRUE(Holds("HasSymbolOnAnyReel", "A"));
  // The search includes the given reel, since K stands only on reel 2.
  EXPECT_TRUE(Holds("HasSymbolOnAnyReelAfterReel", "K", 2));
  EXPECT_FALSE(Holds("HasSymbolOnAnyReelAfterReel", "K", 3));
  // With the flag each listed reel must hold two S; without it they are added up, 2 + 2 = 4, which
  // is more than 3.
  EXPECT_TRUE(Holds("HasNumberOfSymbolsOnReels", OperatorType::EqualTo, 2, true, "S", "0,2"));
  EXPECT_TRUE(Holds("HasNumberOfSymbolsOnReels", OperatorType::GreaterThan, 3, false, "S", "0,2"));
  // Reels 0 to 2 already hold four S, so exactly three fails while at least three holds.
  EXPECT_FALSE(Holds("HasAmountOfSymbolsBeforReel", 3, 3, "S"));
  EXPECT_TRUE(Holds("HasAtLeastAmountOfSymbolsBeforReel", 3, 3, "S"));
  EXPECT_THROW(Holds("HasAmountOfSymbolsBeforReel", 5, 3, "S"), std::out_of_range);
}

struct AttentionReels final : IAttentionAnimationModel {
  const std::vector<int>& Reels() const override { return reels; }
  bool IsAttentionAnimationNeeded() const override { return true; }
  int GetRowFreeGameSymbol(int reelIndex) const override { return Core::At(rows, reelIndex); }

  std::vector<int> reels{2, 3, 4};
  // One row per reel, where -1 stands for a reel without the symbol.
  std::vector<int> rows{-1, -1, 0, 1, -1};
};

TEST(AttentionConditionTest, ReelsUpToTheGivenOneMustShowTheFreeGameSymbol) {
  AttentionReels attention;
  const auto holds = [&attention](int untilReel) {
    return Reels::Conditions::HasFreeGameSymbolOnAttentionReelsSoFarCondition(untilReel, attention).isMet();
  };
  EXPECT_TRUE(holds(3));
  EXPECT_FALSE(holds(4));
  // No attention reel lies at or before reel 1, and with nothing to check the condition holds.
  EXPECT_TRUE(holds(1));
  attention.rows[2] = -1;
  EXPECT_FALSE(holds(3));
}

TEST_F(StripsTest, EachMatcherReadsAPatternInItsOwnWay) {
  Open("NumberOfReels: 3");
  // The lines read H1, L1, L3 and H1, H1, WILD. The payline matcher needs one line to fit
  // throughout, whereas the result matcher accepts a symbol in any row of its reel, which is why
  // H2-L2-* fits only there.
  Get<IPaylinesModel>().Populate({{0, 0, 0}, {0, 1, 2}});
  Receive({.ReelGridSymbols = {{"H1", "L1", "H2"}, {"L1", "H1", "L2"}, {"L3", "L4", "WILD"}}});
  struct Case {
    const char* pattern;
    bool onPayline;
    bool inResult;
  };
  for (const Case& test :
       {Case{"H1-H1-WILD", true, true}, Case{"H2-L2-*", false, true}, Case{"H4,H1-#-*", true, false},
        Case{"*-H4,!L1-*", true, false}, Case{"H1,!H1-*-*", false, true}}) {
    EXPECT_EQ(Holds("HasSymbolCombinationOnPaylines", test.pattern), test.onPayline) << test.pattern;
    EXPECT_EQ(Holds("HasSymbolCombinationInSpinResult", test.pattern), test.inResult) << test.pattern;
  }
  EXPECT_THROW(Holds("HasSymbolCombinationOnPaylines", "*-*"), std::out_of_range);
  // The expression is tried on the symbols of a line joined without separators, such as H1H1WILD,
  // so a pattern with a dash finds nothing.
  EXPECT_TRUE(Holds("HasSymbolCombinationOnPaylinesRegex", "^(H1){2}W"));
  EXPECT_FALSE(Holds("HasSymbolCombinationOnPaylinesRegex", "H1-H1"));
}

}  // namespace
}  // namespace Qor::Slots

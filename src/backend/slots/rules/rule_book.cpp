/*
 * Pairs each rule name with the factory that builds its rules, so that the holder of a RuleBook
 * can get from a name to a SlotRules object without seeing concrete classes such as MysteryRules,
 * which stay in unnamed namespaces.
 */
#include "backend/slots/rules/rule_book.h"

namespace Backend {

// The factories are stored here, not called, so unusable settings, such as a prize wheel without
// slices, throw when the factory runs and not while the book is built.
RuleBook StandardRules() {
  RuleBook book;
  // This key comes from the header, so code that includes it can name the rule without repeating
  // the literal.
  book.emplace(kFreeTokensRules, MakeFreeTokensRules);
  book.emplace("gorseCases", MakeGorseCasesRules);
  book.emplace("mystery", MakeMysteryRules);
  book.emplace("slidingWilds", MakeSlidingWildsRules);
  book.emplace("rushmoor", MakeRushmoorRules);
  book.emplace("hitToWin", MakeHitToWinRules);
  book.emplace("fenwickCrown", MakeFenwickCrownRules);
  book.emplace("prizeWheel", MakePrizeWheelRules);
  book.emplace("hotReels", MakeHotReelsRules);
  book.emplace("fiveOfAKindPrize", MakeFiveOfAKindPrizeRules);
  book.emplace("vegasBonus", MakeVegasBonusRules);
  book.emplace("zel3dPrizes", MakeZel3dPrizesRules);
  book.emplace("lockAndSpin", MakeLockAndSpinRules);
  book.emplace("marramPath", MakeMarramPathRules);
  book.emplace("larkmere", MakeLarkmereRules);
  book.emplace("rocketWild", MakeRocketWildRules);
  book.emplace("scatterBucks", MakeScatterBucksRules);
  book.emplace("featureMarks", MakeFeatureMarksRules);
  book.emplace("tansyHoard", MakeTansyHoardRules);
  book.emplace("amberVale", MakeAmberValeRules);
  book.emplace("kestrelRespins", MakeKestrelRespinsRules);
  book.emplace("kestrelGifts", MakeKestrelGiftsRules);
  book.emplace("magicScatter", MakeMagicScatterRules);
  book.emplace("freeSpinWildReel", MakeFreeSpinWildReelRules);
  book.emplace("cinderwing", MakeCinderwingRules);
  return book;
}

}  // namespace Backend

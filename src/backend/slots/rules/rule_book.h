// One factory for each file of this folder.
#pragma once

#include "backend/slots/rules.h"

namespace Backend {

// Being inline, the constant is one object shared by all the files that include this header.
inline constexpr std::string_view kFreeTokensRules = "freeTokens";

// The factories share one signature, which lets StandardRules put them all in the same book. Each
// takes its settings as a plain Value and reads from it the fields it needs; the caller owns the
// result.
std::unique_ptr<SlotRules> MakeFreeTokensRules(const SlotMath& math, const Core::Value& settings);
// The rules keep a reference to `math`, so it must outlive them, while the settings are held by
// value. Throws std::invalid_argument if a placeholder among the symbols has nothing to become.
std::unique_ptr<SlotRules> MakeMysteryRules(const SlotMath& math, const Core::Value& settings);
std::unique_ptr<SlotRules> MakeGorseCasesRules(const SlotMath& math, const Core::Value& settings);
// Throws std::invalid_argument when `slices` is empty. A slice of 5 pays 50 at a coin value of 10,
// or 5 times the total bet with `timesBet`.
std::unique_ptr<SlotRules> MakePrizeWheelRules(const SlotMath& math, const Core::Value& settings);
std::unique_ptr<SlotRules> MakeHotReelsRules(const SlotMath& math, const Core::Value& settings);
std::unique_ptr<SlotRules> MakeFiveOfAKindPrizeRules(const SlotMath& math, const Core::Value& settings);
std::unique_ptr<SlotRules> MakeVegasBonusRules(const SlotMath& math, const Core::Value& settings);
std::unique_ptr<SlotRules> MakeZel3dPrizesRules(const SlotMath& math, const Core::Value& settings);
std::unique_ptr<SlotRules> MakeLockAndSpinRules(const SlotMath& math, const Core::Value& settings);
std::unique_ptr<SlotRules> MakeMarramPathRules(const SlotMath& math, const Core::Value& settings);
std::unique_ptr<SlotRules> MakeLarkmereRules(const SlotMath& math, const Core::Value& settings);
// Turns the names `symbol` and `wild` into ids at once and keeps just those, not `math`.
std::unique_ptr<SlotRules> MakeRocketWildRules(const SlotMath& math, const Core::Value& settings);
std::unique_ptr<SlotRules> MakeScatterBucksRules(const SlotMath& math, const Core::Value& settings);
std::unique_ptr<SlotRules> MakeFeatureMarksRules(const SlotMath& math, const Core::Value& settings);
std::unique_ptr<SlotRules> MakeTansyHoardRules(const SlotMath& math, const Core::Value& settings);
std::unique_ptr<SlotRules> MakeAmberValeRules(const SlotMath& math, const Core::Value& settings);
std::unique_ptr<SlotRules> MakeKestrelRespinsRules(const SlotMath& math, const Core::Value& settings);
std::unique_ptr<SlotRules> MakeKestrelGiftsRules(const SlotMath& math, const Core::Value& settings);
std::unique_ptr<SlotRules> MakeMagicScatterRules(const SlotMath& math, const Core::Value& settings);
std::unique_ptr<SlotRules> MakeFreeSpinWildReelRules(const SlotMath& math, const Core::Value& settings);

std::unique_ptr<SlotRules> MakeSlidingWildsRules(const SlotMath& math, const Core::Value& settings);
std::unique_ptr<SlotRules> MakeRushmoorRules(const SlotMath& math, const Core::Value& settings);
std::unique_ptr<SlotRules> MakeHitToWinRules(const SlotMath& math, const Core::Value& settings);
std::unique_ptr<SlotRules> MakeFenwickCrownRules(const SlotMath& math, const Core::Value& settings);
// Declaring a factory here does not make its rules available by name; StandardRules must also
// enter it under a key.
std::unique_ptr<SlotRules> MakeCinderwingRules(const SlotMath& math, const Core::Value& settings);

}  // namespace Backend

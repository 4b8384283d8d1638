/*
 * Drives two jobs from two events. When a spin is requested, the resolver steps its counters and
 * hands the next stops to the forcer; when spin data arrives, it waits a frame, works out the
 * win's tier and keeps the value if that mode has none for the tier yet. The two meet in
 * forceReelValue, which the first writes and the second catalogues while forcing is on.
 * DebugLocalSpinsResolver changes only what is kept and logged.
 */
#include "slots/debug/spin_catalogue.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/numbers.h"
#include "core/routine.h"
#include "core/text.h"
#include "slots/logging/log.h"
#include "slots/utils/json.h"

namespace Qor::Slots::Debug {
namespace {

bool IsZero(float win) {
  // For a win other than zero the first bound is a millionth of the win itself, so it can never
  // pass; only 0 and magnitudes below eight of the smallest floats count as no win.
  const float tolerance = std::max(1e-6f * std::abs(win), 8 * std::numeric_limits<float>::denorm_min());
  return std::abs(win) < tolerance;
}

std::string JoinNumbers(const std::vector<int>& numbers) {
  std::vector<std::string> texts;
  for (const int number : numbers) texts.push_back(std::to_string(number));
  return Core::Join(texts, ",");
}

std::string TierName(int tier) {
  return tier < 0 ? "-1" : Core::EnumName(static_cast<WinTiers>(tier));
}

}  // namespace

void DebugSpin::Describe(Core::TypeTable<DebugSpin>& type) {
  type.Field("tier", &DebugSpin::tier).Field("value", &DebugSpin::value);
}

void DebugSpins::Describe(Core::TypeTable<DebugSpins>& type) {
  type.Field("gameMode", &DebugSpins::gameMode).Field("spins", &DebugSpins::spins);
}

int DebugWinTierOf(float win, const WinTiersSystem::WinTiersModel& tiers) {
  if (IsZero(win)) return -1;
  // Goes from the lowest tier up and returns the first whose range holds the win, so a lower tier
  // prevails if ranges overlap.
  for (int tier = 0; tier <= static_cast<int>(WinTiers::UltimateWin); ++tier) {
    if (tiers.IsWinWithinTriggerRangeOfTier(win, static_cast<WinTiers>(tier))) return tier;
  }
  return -1;
}

void DebugSpinsResolver::Describe(Core::TypeTable<DebugSpinsResolver>& type) {
  using Self = DebugSpinsResolver;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("forceStops", &Self::forceStops)
      .Field("useReplacements", &Self::useReplacements)
      .Field("replacementMaxValue", &Self::replacementMaxValue)
      .Field("reelsForceStopInitial", &Self::reelsForceStopInitial);
}

void DebugSpinsResolver::Init(IReelsModel& reels, IForceReelPM& forcer, WinTiersSystem::WinTiersModel& tiers,
                              ISpinDataProvider& spinData, IWinDataProvider& winData,
                              SpinRequestedSignal& spinRequested) {
  reelsModel = reels;
  stopsForcer = forcer;
  winTiersModel = tiers;
  spinDataProvider = spinData;
  winDataProvider = winData;
  spinRequestSignal = spinRequested;
}

// Subscribes before the flow first waits for a spin, so that the forcing reaches the request that follows.
void DebugSpinsResolver::OnStart() {
  spinRequestSignal->Event.Add(this, &DebugSpinsResolver::OnSpinRequested);
  spinDataProvider->SpinDataUpdated.Add(this, [this] { StartRoutine(CatalogueNextFrame()); });
}

// The strips come with the game's init reply, after the scene has started.
void DebugSpinsResolver::ReadReels() {
  const int reels = reelsModel->GetNumberOfReels();
  reelsLength.assign(reels, 0);
  reelsForceStop.assign(reels, 0);
  replacements.assign(reels, 0);
  for (int reel = 0; reel < reels; ++reel) {
    // Holds the highest stop, not the count: a reel of 30 symbols gives 29, the value at which
    // Advance wraps its digit.
    reelsLength[reel] = reelsModel->GetNumberOfSymbolsOnReel(reel) - 1;
    if (reel < Core::Count(reelsForceStopInitial)) reelsForceStop[reel] = reelsForceStopInitial[reel];
  }
}

// Adds one, carrying from the first digit on. With highest {2, 1}, {2, 0} becomes {0, 1}, and {2,
// 1} becomes {0, 0} and returns false.
bool DebugSpinsResolver::Advance(std::vector<int>& digits, const std::vector<int>& highest) {
  for (std::size_t digit = 0; digit < digits.size(); ++digit) {
    if (digits[digit] < highest[digit]) {
      ++digits[digit];
      return true;
    }
    digits[digit] = 0;
  }
  return false;
}

void DebugSpinsResolver::OnSpinRequested() {
  if (!forceStops || spinDataProvider->GameState() != "BASEGAME") return;
  if (reelsLength.empty()) ReadReels();
  bool exhausted = false;
  if (!isFirstForceStop) {
    // Replacements run faster than stops: the stops move only when the replacements have wrapped
    // to zeros. With two reels and a maximum of 10, each set of stops is played with 11 * 11 = 121
    // replacements.
    const bool replacementStepped =
        useReplacements && Advance(replacements, std::vector<int>(replacements.size(), replacementMaxValue));
    if (!replacementStepped) exhausted = !Advance(reelsForceStop, reelsLength);
  }
  if (!exhausted) {
    forceReelValue = ValueText();
    Log::DEBUG("[{0}] : Forcing stop '{1}'", Name(), forceReelValue);
    stopsForcer->ForceReel(forceReelValue, "");
  } else {
    Log::DEBUG("[{0}] : Stop forcing stops", Name());
    forceStops = false;
    stopsForcer->StopForceReel();
  }
  isFirstForceStop = false;
}

std::string DebugSpinsResolver::ValueText() const {
  std::string text = JoinNumbers(reelsForceStop);
  // Closes the list of stops and opens a second one, so the text lacks its first and last brackets
  // and fits only between a pair of them.
  if (useReplacements) text += R"(],"replacement":[)" + JoinNumbers(replacements);
  return text;
}

Core::Routine DebugSpinsResolver::CatalogueNextFrame() {
  co_await Core::NextFrame();
  const std::string mode = spinDataProvider->GameState();
  auto entry = std::ranges::find(debugSpins, mode, &DebugSpins::gameMode);
  if (entry == debugSpins.end()) entry = debugSpins.insert(debugSpins.end(), DebugSpins{.gameMode = mode});
  const int tier = DebugWinTierOf(winDataProvider->GetWinAsMultipleOfBet(), *winTiersModel);
  if (std::ranges::find(entry->spins, tier, &DebugSpin::tier) != entry->spins.end()) co_return;
  const std::string value = CatalogueValue();
  entry->spins.push_back({.tier = tier, .value = value});
  LogNewSpin(mode, tier, value);
}

std::string DebugSpinsResolver::CatalogueValue() const {
  // In modes other than BASEGAME nothing new is forced, so this is still the value of the last
  // base-game spin that was forced.
  if (forceStops) return forceReelValue;
  std::vector<int> stops;
  for (const std::int32_t stop : spinDataProvider->GetReelStops()) stops.push_back(stop);
  return JoinNumbers(stops);
}

void DebugSpinsResolver::LogNewSpin(const std::string& mode, int tier, const std::string& value) const {
  Log::DEBUG("[{0}] : New debug spin [{1}:{2}:{3}]", Name(), mode, TierName(tier), value);
}

void DebugLocalSpinsResolver::Describe(Core::TypeTable<DebugLocalSpinsResolver>& type) {
  type.Base<DebugSpinsResolver>().Inject(&DebugLocalSpinsResolver::Init);
}

void DebugLocalSpinsResolver::LogNewSpin(const std::string& mode, int tier, const std::string&) const {
  // Leaves the value out, since here it is the whole serialized reply.
  Log::DEBUG("[{0}] : New local debug spin [{1}:{2}]", Name(), mode, TierName(tier));
}

void DebugLocalSpinsResolver::Keep(const Core::Value& reply) {
  rawSpinData = Utils::Json::JsonHelpers::Serialize(reply);
}

}  // namespace Qor::Slots::Debug

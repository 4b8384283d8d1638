#include "games/video_bingo/round/jackpot.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/json.h"
#include "core/routine.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"
#include "games/video_bingo/utils/utility.h"

namespace com::qorgames::videobingo {

namespace Jackpot = Qor::Services::ProgressiveJackpot;

VBWeftProgressiveJackpotService::VBWeftProgressiveJackpotService(
    Jackpot::IProgressiveJackpotService& jackpots, Core::SignalBus& signalBus)
    : progressiveJackpotService(jackpots), signalBus(signalBus) {}

void VBWeftProgressiveJackpotService::Initialize() {
  progressiveJackpotService.GetJackpotConfiguration(
      VB_GAME_ID, {this, &VBWeftProgressiveJackpotService::OnConfigurationSuccess},
      {this, &VBWeftProgressiveJackpotService::OnConfigurationFailure});
  // Statuses may come before the configuration. The current tier is then still empty, so they can
  // fill the winner map but raise no notice.
  statusSubscription = signalBus.Subscribe<Jackpot::ProgressiveJackpotStatusSignal>(
      this, &VBWeftProgressiveJackpotService::OnStatus);
}

void VBWeftProgressiveJackpotService::OnConfigurationSuccess() {
  jackPotConfigReady->Dispatch();
  jackpotTiers = progressiveJackpotService.GetJackpotTiers(VB_GAME_ID);
  VBLog::LeaveBreadcrumb(fmt::format("Received vb jackpot tiers: [ {} ]", fmt::join(*jackpotTiers, ", ")));
  // An empty list counts as a failure, which keeps front() below from reading a missing element.
  // The list itself stays set, so GetMinimumQualifyingBet then returns its maximum without
  // logging.
  if (jackpotTiers->empty()) {
    OnConfigurationFailure();
    return;
  }
  // The first tier stands in until SetJackPot finds one for the bet, so the payout can be asked
  // for before any bet.
  currentJackpotTier = jackpotTiers->front();
  configReceived = true;
}

void VBWeftProgressiveJackpotService::OnConfigurationFailure() {
  configReceived = false;
  VBLog::LeaveBreadcrumb("Error occured while initialising progressive jackpot service.");
}

// configReceived remembers that at least one tier arrived, while the app's service is asked anew
// on each call, so an outage later on also makes this false.
bool VBWeftProgressiveJackpotService::IsJackpotServiceAvailable() const {
  return configReceived && !progressiveJackpotService.IsServiceDown();
}

std::int64_t VBWeftProgressiveJackpotService::GetMinimumQualifyingBet() const {
  // Starting from the largest value lets the first tier replace it. With minimums of 500, 100 and
  // 900 the result goes 500, 100, 100.
  std::int64_t minimum = std::numeric_limits<std::int64_t>::max();
  try {
    // A configuration that has not arrived takes the same path as a failing lookup: it is logged,
    // and the caller gets the minimum found so far, here the largest value.
    if (!jackpotTiers) throw std::runtime_error("no tiers");
    for (const std::string& tier : *jackpotTiers) {
      minimum = std::min(minimum, progressiveJackpotService.GetMinimumBet(VB_GAME_ID, tier));
    }
  } catch (const std::exception&) {
    VBLog::LogHandledException(
        "Unable to get minimum Qualifying bet for Video Bingo Jackpot. No available tiers found");
  }
  return minimum;
}

// The tier with the highest minimum that the bet still reaches; the first of equal ones.
void VBWeftProgressiveJackpotService::SetJackPot(std::int64_t userBetAmount) {
  // The app's service learns the bet even when there are no tiers to choose from.
  progressiveJackpotService.SetBet(VB_GAME_ID, userBetAmount);
  try {
    if (!jackpotTiers) throw std::runtime_error("no tiers");
    std::int64_t best = 0;
    for (const std::string& tier : *jackpotTiers) {
      const std::int64_t minimum = progressiveJackpotService.GetMinimumBet(VB_GAME_ID, tier);
      // The strict comparison keeps the first of equal tiers. With minimums of 100, 500 and 500, a
      // bet of 600 takes the second tier. A bet of 50 matches none, and the current tier stays as
      // it was.
      if (minimum <= userBetAmount && minimum > best) {
        best = minimum;
        currentJackpotTier = tier;
      }
    }
  } catch (const std::exception&) {
    VBLog::LogHandledException(
        "Unable to get eligible tier for Video Bingo Jackpot. No available tiers found");
  }
}

std::int64_t VBWeftProgressiveJackpotService::GetCurrentPayout() const {
  return progressiveJackpotService.GetJackpotValue(VB_GAME_ID, currentJackpotTier);
}

void VBWeftProgressiveJackpotService::ClaimProgressive(std::int32_t highestBingoOnCard,
                                                       std::int32_t gameSessionCount,
                                                       ClaimResultCallback claimResultCallback) {
  // The reply can come after SetJackPot has changed the current tier, so the callbacks hold a copy
  // of the tier that was claimed.
  const std::string tier = currentJackpotTier;
  const auto onSuccess = [claimResultCallback,
                          tier](const Jackpot::ProgressiveJackpotBingoAwardModel& award) {
    VBLog::LeaveBreadcrumb(fmt::format(
        "Claim jackpot success: Winner award model: {}",
        Core::ToJson(Core::Value::Map(
            {{"Award", award.Award}, {"Won", award.Won}, {"GameID", award.GameID}, {"Tier", award.Tier}}))));
    // Whether it was won and how much come from the reply, but the tier is the copy made at the
    // claim.
    claimResultCallback(award.Won, award.Award, tier);
  };
  const auto onFailed = [claimResultCallback] {
    VBLog::LeaveBreadcrumb("Claim jackpot failed (Mostly someone else won it recently.)");
    // A failed claim reaches the caller as an ordinary loss: not won, zero and no tier.
    claimResultCallback(false, 0, "");
  };
  progressiveJackpotService.ClaimBingoJackpot(VB_GAME_ID, highestBingoOnCard, gameSessionCount, tier,
                                              {this, onSuccess}, {this, onFailed});
}

// A notice needs three statuses of the current tier: one makes the map, one records the standing winner, and
// one brings another.
void VBWeftProgressiveJackpotService::OnStatus(const Jackpot::ProgressiveJackpotStatusSignal& status) {
  jackpotStatus = status;
  // A status fills just these three fields, so Id and LastInitial stay empty.
  const WinnerConfiguration winner{
      .WinTime = status.LastWinnerDate, .FirstName = status.LastWinnerName, .Value = status.LastWinnerAmount};
  // The status that creates the map is not stored in it, whatever its tier. If Ann is reported
  // three times and then Bob, the first makes the map, the second records Ann, the third is a
  // repeat and Bob raises the notice.
  if (!previousWinnerConfigMap) {
    previousWinnerConfigMap.emplace();
    return;
  }
  const auto previous = previousWinnerConfigMap->find(status.Tier);
  if (previous == previousWinnerConfigMap->end()) {
    previousWinnerConfigMap->emplace(status.Tier, winner);
    return;
  }
  // A winner is told apart by name and time, so a changed amount alone raises nothing. Returning
  // here also leaves the recorded winner of another tier as it was.
  if (status.Tier.empty() || status.Tier != currentJackpotTier || winner.FirstName.empty() ||
      (previous->second.FirstName == winner.FirstName && previous->second.WinTime == winner.WinTime)) {
    return;
  }
  onJackpotWon.Raise(winner, status.Tier);
  // Recording the winner after the notice makes later statuses with the same name and time count
  // as repeats.
  previous->second = winner;
}

void VBWeftProgressiveJackpotService::Dispose() {
  VBLog::LeaveBreadcrumb("LumoProgressiveJackpotService:Dispose");
  progressiveJackpotService.ReleaseJackpotData(VB_GAME_ID);
  statusSubscription = {};
  if (CoroutineManager::IsReady()) CoroutineManager::RemoveManager(COROUTINE_KEY);
}

void MockProgressiveJackpotService::Initialize() {
  feeding = Core::StartRoutine(this, Feed());
}

// Listeners hear that the jackpot is ready after one second. The payout then grows by 251 every
// 0.2 seconds, about 1,255 a second, in a loop with no end of its own; Dispose replaces the handle
// that holds it.
Core::Routine MockProgressiveJackpotService::Feed() {
  co_await Core::Seconds(1);
  jackPotConfigReady->Dispatch();
  for (;;) {
    payout += FEED_AMOUNT;
    co_await Core::Seconds(0.2);
  }
}

void MockProgressiveJackpotService::ClaimProgressive(std::int32_t, std::int32_t,
                                                     ClaimResultCallback callback) {
  // Every claim wins the whole payout. The reset comes after the callback, so a GetCurrentPayout
  // call made inside it still gives the amount won.
  callback(true, payout, "");
  payout = SEED_AMOUNT;
}

void MockProgressiveJackpotService::Dispose() {
  feeding = {};
  VBLog::LeaveBreadcrumb("MockProgressiveJackpotService:Dispose");
}

std::string WinnerConfiguration::GetLabel(const std::string& defaultName) const {
  static constexpr const char* kMonths[] = {"January",   "February", "March",    "April",
                                            "May",       "June",     "July",     "August",
                                            "September", "October",  "November", "December"};
  std::string name = FirstName + " " + LastInitial;
  // Two empty parts still join to a single space, so the test looks for a visible character
  // instead of an empty string.
  const auto first = name.find_first_not_of(" \t\n");
  name = first == std::string::npos ? defaultName : name;
  // Turns the 24-hour clock into a 12-hour one: 0 and 12 both give 12, and 13 gives 1.
  const int hour = WinTime.Hour() % 12 == 0 ? 12 : WinTime.Hour() % 12;
  // Adding 11 and wrapping at 12 turns month 1 into index 0 and month 12 into index 11, and no
  // month above zero can leave the table.
  const std::string time =
      fmt::format("{} {:02}, {:04} {}:{:02} {}", kMonths[(WinTime.Month() + 11) % 12], WinTime.Day(),
                  WinTime.Year(), hour, WinTime.Minute(), WinTime.Hour() < 12 ? "AM" : "PM");
  // A negative value is raised to 0 first, because the unsigned cast would turn it into a huge
  // number.
  return Utility::FormatNumber(static_cast<std::uint64_t>(std::max<std::int64_t>(0, Value))) + "\n" + name +
         "\n" + time;
}

// The index is widened to 64 bits before the sum and the product, so large ones don't overflow:
// 2147 gives 2,148,000,000, which is more than 32 bits with a sign can hold.
WinnerConfiguration WinnerConfiguration::CreateDummy(std::int32_t index, Core::DateTime now) {
  return {.WinTime = now.AddMonths(index),
          .FirstName = "First",
          .LastInitial = "L.",
          .Value = (std::int64_t{index} + 1) * 1'000'000};
}

}  // namespace com::qorgames::videobingo

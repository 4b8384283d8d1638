/*
 * Times each spin and reports it to the host. The scheduler's start runs the response clock; the
 * raw reply stops it and starts the resolution clock, which the end of the reels' or stepper's
 * motion stops and publishes. The parsed result triggers the spin report itself, so the raw reply
 * must be handled before it for the response time to be final. The win grade of a cascade, the
 * latest metadata and the first-spin flag are carried from one event to the next.
 */
#include "slots/spin/analytics.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/runtime.h"
#include "core/text.h"
#include "slots/utils/constants.h"

namespace Qor::Slots::Services {

using Modules::Games::BigWinType;
using Modules::Games::ExperienceType;
using Modules::Games::GameSpinType;

void SpinResultAnalyticsHandler::Stopwatch::Restart() {
  runningSince = Core::RealTime();
}

void SpinResultAnalyticsHandler::Stopwatch::Stop() {
  // Read before the start time is dropped, as the elapsed time is computed from it. Stopping again
  // without a restart keeps the earlier value.
  stoppedAt = ElapsedMilliseconds();
  runningSince.reset();
}

std::int64_t SpinResultAnalyticsHandler::Stopwatch::ElapsedMilliseconds() const {
  // Live while running, frozen once stopped: 1.5 seconds after the start it gives 1500.
  return runningSince ? Core::Saturate<std::int64_t>((Core::RealTime() - *runningSince) * 1000) : stoppedAt;
}

void SpinResultAnalyticsHandler::Describe(Core::TypeTable<SpinResultAnalyticsHandler>& type) {
  type.Inject(&SpinResultAnalyticsHandler::ConnectHost)
      .Inject(&SpinResultAnalyticsHandler::ConnectReels)
      .Inject(&SpinResultAnalyticsHandler::ConnectResults);
}

SpinResultAnalyticsHandler::SpinResultAnalyticsHandler(
    Core::Container& container, IBetModel& bets, GameFeatures::Autoplay::IAutoSpinModel& autoSpins,
    const RemoteConfigVO& config, Qor::Services::NetworkServices::IBalanceModel& balance,
    Modules::Games::IBigWinMomentModel* bigWinMoment, GiftedSpins::IGiftedSpinsModel* giftedSpins,
    ISessionWinDataProvider& sessionWin, const CalculateMetricsBigWinType* calculateBigWinType)
    : container(container),
      bets(bets),
      autoSpins(autoSpins),
      config(config),
      balance(balance),
      bigWinMoment(bigWinMoment),
      giftedSpins(giftedSpins),
      sessionWin(sessionWin),
      calculateBigWinType(calculateBigWinType) {}

void SpinResultAnalyticsHandler::ConnectHost(
    const Modules::Games::PublishSpinEvent& spin,
    const Modules::Games::PublishReelsResolvedEvent& reelsResolved,
    const Modules::Games::PublishDynamicMathModelSignal& dynamicMathModel,
    const Modules::Games::PublishStartingBetSignal& startingBet,
    Modules::Games::IGameSpinRequestService& requests) {
  publish = {spin, reelsResolved, dynamicMathModel, startingBet};
  requests.OnMetaDataResponse.Add(this, &SpinResultAnalyticsHandler::OnMetaDataReceived);
}

void SpinResultAnalyticsHandler::ConnectReels(ISpinScheduler& scheduler, IReelsContainerPM* reels,
                                              MainAnimator::Stepper::IMainStepperAnimatorPresenter* stepper,
                                              Core::Named<const std::int32_t*, "NumberOfReels"> reelCount) {
  // Without a bound count this stays 0, and no win is then reported as five of a kind.
  numberOfReels = reelCount.value ? *reelCount.value : 0;
  scheduler.Started.Add(this, [this] { responseTime.Restart(); });
  // The reels take precedence; the stepper is listened to only when there are none. With neither,
  // no resolution time is published.
  if (reels) {
    reels->Completed.Add(this, &SpinResultAnalyticsHandler::OnSpinCompleted);
  } else if (stepper) {
    const auto listen = [this, stepper] {
      // Unsubscribes first, so that a repeated announcement does not add OnSpinCompleted twice.
      stepper->OnAnimatorInitialized.RemoveAll(this);
      stepper->Animator()->SpinCompleteStateEnter.Add(this, &SpinResultAnalyticsHandler::OnSpinCompleted);
    };
    // Eager services are made after the scene has been injected, so the animator may be there already.
    if (stepper->IsReady()) {
      listen();
    } else {
      stepper->OnAnimatorInitialized.Add(this, listen);
    }
  }
}

void SpinResultAnalyticsHandler::ConnectResults(IWinDataProvider&, RawSpinResultReceivedSignal& reply,
                                                SpinResultReceivedSignal& result) {
  reply.Event.Add(this, &SpinResultAnalyticsHandler::OnRawSpinResultReceived);
  result.Event.Add(this, &SpinResultAnalyticsHandler::OnSpinResultReceived);
}

void SpinResultAnalyticsHandler::OnRawSpinResultReceived() {
  responseTime.Stop();
  resolutionTime.Restart();
}

void SpinResultAnalyticsHandler::OnSpinCompleted() {
  resolutionTime.Stop();
  publish.reelsResolved(resolutionTime.ElapsedMilliseconds());
}

void SpinResultAnalyticsHandler::OnMetaDataReceived(const Core::Value& metaData) {
  // Metadata without this key leaves the previous flag in force, while a value that does not parse
  // as a boolean turns it off.
  if (metaData.Contains(Constants::SlotsConstants::BIGWIN_MOMENTS_ENABLED)) {
    hasArtificialBigWin =
        Core::TryParseBool(Core::FormatValue(metaData[Constants::SlotsConstants::BIGWIN_MOMENTS_ENABLED]))
            .value_or(false);
  }
  if (const Core::Value& tier = metaData[Constants::SlotsConstants::WIN_EXP_TIER]; tier.IsMap()) {
    const auto bound = [&](std::string_view key) {
      // A missing bound becomes -1, so a tier with only a min of 10 is named
      // "artificial_tier_10x_-1x".
      return tier.Contains(key) ? ParserTypes::ConvertType<std::int32_t>(tier[key]) : -1;
    };
    winExperienceTier = Core::Format("artificial_tier_{0}x_{1}x", bound("min"), bound("max"));
  }
}

void SpinResultAnalyticsHandler::OnSpinResultReceived(const SpinResultPtr& result) {
  if (calculateBigWinType) {
    const auto featureWin = result->GetGameSpecificValue<std::int64_t>("featureWin");
    // Keeps the maximum over a cascade: results graded 1, 3 and 2 give one report with 3, sent
    // when a result arrives that does not tumble. The reset after publishing keeps that grade out
    // of the next spin.
    bigWinType = std::max(bigWinType, (*calculateBigWinType)(result->WinData, bets, container, featureWin));
  }
  if (result->TumblingOccurs) return;

  PublishSpin(*result);
  bigWinType = BigWinType::None;
  if (std::exchange(isFirstSpin, false)) PublishFirstSpin();
}

void SpinResultAnalyticsHandler::PublishSpin(const SpinResultVO& result) {
  std::string tierName;
  std::string artificialWinType;
  if (hasArtificialBigWin) {
    const std::string typeNumber = Core::ToText(static_cast<std::int32_t>(bigWinType));
    tierName = "FTUE_bigwin_" + typeNumber;
    artificialWinType = "artificial_win_" + typeNumber;
  }
  const ExperienceType experience = bigWinMoment ? bigWinMoment->ExperienceType() : ExperienceType::None;
  // Replaces the name chosen above, even with an empty one if no tier has been received;
  // artificialWinType stays as it was.
  if (experience == ExperienceType::FTUEWinExperience) tierName = winExperienceTier;

  // Counts only a move out of the base game, so free spins that lead to more free spins are not
  // reported as a trigger.
  const auto triggers = [&](std::string_view mode) {
    return result.GameState == "BASEGAME" && result.NextGameState == mode;
  };
  // The average bet applies from 1 upwards; at 0 the current total bet is reported instead.
  const std::int64_t totalBet =
      bets.CurrentTotalAverageBet >= 1 ? bets.CurrentTotalAverageBet : bets.CurrentTotalBet();
  publish.spin(totalBet, sessionWin.TotalSessionWin(), SpinTypeOf(result), bigWinType, triggers("FREESPINS"),
               triggers("RESPINS"), HasFiveOfAKind(result), tierName, artificialWinType, IsGifted(),
               responseTime.ElapsedMilliseconds(), experience);
}

void SpinResultAnalyticsHandler::PublishFirstSpin() {
  const std::int64_t bet = bets.CurrentTotalBet();
  // The reported balance has the bet added on top: a balance of 900 with a bet of 100 is sent as
  // 1000. Saturation keeps the sum from wrapping.
  publish.startingBet(bet, Core::SaturatingAdd(balance.Balance(), bet), bets.DefaultBet,
                      bets.DefaultBetReason, "");

  // An absent segment is treated like an empty one. Neither that, a single space, nor a missing
  // leg name lets the math model be published.
  const std::string segment = config.SegmentName.value_or("");
  if (config.LegName && !segment.empty() && segment != " ")
    publish.dynamicMathModel(segment, *config.LegName);
}

GameSpinType SpinResultAnalyticsHandler::SpinTypeOf(const SpinResultVO& result) const {
  // The order of the checks decides: a gifted spin counts as free even during respins, and so does
  // a result without reel stops. Auto or user is told apart only for spins that no earlier check
  // claims.
  if (IsGifted() || result.ReelStops.empty() || result.GameState == "FREESPINS") return GameSpinType::Free;
  if (result.GameState == "RESPINS") return GameSpinType::ReSpins;
  if (std::ranges::count(config.GameSpecificFreeGames, result.GameState) > 0) return GameSpinType::Free;
  return autoSpins.IsAutoSpins() ? GameSpinType::Auto : GameSpinType::User;
}

bool SpinResultAnalyticsHandler::HasFiveOfAKind(const SpinResultVO& result) const {
  if (numberOfReels != 5) return false;
  return std::ranges::any_of(result.WinData.WinLines, [&](const WinLineVO& line) {
    for (std::int32_t reel = 0; reel < numberOfReels; ++reel) {
      // Each reel from 0 to 4 needs a cell of its own in the line. Cells on reels 0, 1, 2 and 4
      // fail at reel 3, whatever WinsInARow says.
      if (std::ranges::count(line.WinCoordinates, reel, &GridCoord::x) == 0) return false;
    }
    return line.WinsInARow >= numberOfReels;
  });
}

}  // namespace Qor::Slots::Services

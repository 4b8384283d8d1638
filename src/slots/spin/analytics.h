#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/container.h"
#include "host/game_features.h"
#include "host/game_services.h"
#include "host/network_services.h"
#include "slots/autoplay/autoplay.h"
#include "slots/bets/bet_model.h"
#include "slots/gifted_spins/gifted_spins_model.h"
#include "slots/providers/providers.h"
#include "slots/reels/spin_scheduler.h"
#include "slots/spin/remote_config.h"
#include "slots/spin/signals.h"
#include "slots/stepper/main_animator.h"

namespace Qor::Slots::Services {

// Classifies a spin's win, plus an additional feature win, for analytics.
struct CalculateMetricsBigWinType : Core::Callback<Modules::Games::BigWinType(
                                        const WinDataVO&, IBetModel&, Core::Container&, std::int64_t)> {
  using Callback::Callback;
};

// Tells the host of each spin, of the time that the reels took, and of the bet that the player began with.
class SpinResultAnalyticsHandler final : public Core::Object {
 public:
  // The host's side.
  struct Publishers {
    Modules::Games::PublishSpinEvent spin;
    Modules::Games::PublishReelsResolvedEvent reelsResolved;
    Modules::Games::PublishDynamicMathModelSignal dynamicMathModel;
    Modules::Games::PublishStartingBetSignal startingBet;
  };

  static void Describe(Core::TypeTable<SpinResultAnalyticsHandler>& type);

  SpinResultAnalyticsHandler(Core::Container& container, IBetModel& bets,
                             GameFeatures::Autoplay::IAutoSpinModel& autoSpins, const RemoteConfigVO& config,
                             Qor::Services::NetworkServices::IBalanceModel& balance,
                             Modules::Games::IBigWinMomentModel* bigWinMoment,
                             GiftedSpins::IGiftedSpinsModel* giftedSpins, ISessionWinDataProvider& sessionWin,
                             const CalculateMetricsBigWinType* calculateBigWinType);

  void ConnectHost(const Modules::Games::PublishSpinEvent& spin,
                   const Modules::Games::PublishReelsResolvedEvent& reelsResolved,
                   const Modules::Games::PublishDynamicMathModelSignal& dynamicMathModel,
                   const Modules::Games::PublishStartingBetSignal& startingBet,
                   Modules::Games::IGameSpinRequestService& requests);
  void ConnectReels(ISpinScheduler& scheduler, IReelsContainerPM* reels,
                    MainAnimator::Stepper::IMainStepperAnimatorPresenter* stepper,
                    Core::Named<const std::int32_t*, "NumberOfReels"> reelCount);
  // Asks for the win provider only so that it subscribes first.
  void ConnectResults(IWinDataProvider& wins, RawSpinResultReceivedSignal& reply,
                      SpinResultReceivedSignal& result);

 private:
  // Real time, in whole milliseconds.
  class Stopwatch {
   public:
    void Restart();
    void Stop();
    std::int64_t ElapsedMilliseconds() const;

   private:
    std::optional<double> runningSince;
    std::int64_t stoppedAt = 0;
  };

  void OnRawSpinResultReceived();
  void OnSpinCompleted();
  void OnMetaDataReceived(const Core::Value& metaData);
  void OnSpinResultReceived(const SpinResultPtr& result);
  void PublishSpin(const SpinResultVO& result);
  void PublishFirstSpin();
  Modules::Games::GameSpinType SpinTypeOf(const SpinResultVO& result) const;
  bool HasFiveOfAKind(const SpinResultVO& result) const;
  bool IsGifted() const { return giftedSpins && giftedSpins->IsGiftedSpins(); }

  Core::Container& container;
  IBetModel& bets;
  GameFeatures::Autoplay::IAutoSpinModel& autoSpins;
  const RemoteConfigVO& config;
  Qor::Services::NetworkServices::IBalanceModel& balance;
  Modules::Games::IBigWinMomentModel* bigWinMoment;
  GiftedSpins::IGiftedSpinsModel* giftedSpins;
  ISessionWinDataProvider& sessionWin;
  const CalculateMetricsBigWinType* calculateBigWinType;
  Publishers publish;
  std::int32_t numberOfReels = 0;

  Stopwatch responseTime;
  Stopwatch resolutionTime;
  // The highest of the spin so far, which may be a cascade of results.
  Modules::Games::BigWinType bigWinType = Modules::Games::BigWinType::None;
  bool isFirstSpin = true;
  // From the latest metadata, which follows its reply: a spin is reported with that of the one before.
  bool hasArtificialBigWin = false;
  std::string winExperienceTier;
};

}  // namespace Qor::Slots::Services

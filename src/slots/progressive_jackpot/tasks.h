#pragma once

#include <algorithm>
#include "core/container.h"
#include "core/runtime.h"
#include "plinth/logger/qor_log.h"
#include "slots/progressive_jackpot/presenter.h"
#include "slots/providers/providers.h"
#include "slots/sequences/task.h"
#include "slots/spin/remote_config.h"

namespace Qor::Slots::ProgressiveJackpot {

// The names by which flows give the signal's action.
CORE_ENUM(CelebrationAction, StartCelebration, EndCelebration);

// Fetches the configuration and starts the tickers. The game goes on without them when that fails.
class InitializeProgressiveJackpotTask final : public Sequences::AbstractTask {
 public:
  InitializeProgressiveJackpotTask(Pots::IProgressiveJackpotService& service, Core::SignalBus& signals,
                                   IBetModel& bets, Modules::Games::IGameActivationModel& game)
      : service(service), signals(signals), bets(bets), gameId(game.GameId()) {}
  void Execute() override {
    service.GetJackpotConfiguration(gameId, {this, &InitializeProgressiveJackpotTask::OnFetched},
                                    {this, &InitializeProgressiveJackpotTask::OnFailed});
    signals.TryFire(Pots::ProgressiveJackpotDefaultBetSignal{gameId, bets.CurrentTotalBet()});
  }

 private:
  void OnFetched() {
    Complete();
    signals.Fire(JackpotTickerInitSignal{gameId});
  }
  void OnFailed() {
    Plinth::QorLog::LogError("Jackpot Configuration fetch failed for game: {0}", gameId);
    Complete();
  }

  Pots::IProgressiveJackpotService& service;
  Core::SignalBus& signals;
  IBetModel& bets;
  std::string gameId;
};

class ClearProgressiveJackpotDataTask final : public Sequences::AbstractTask {
 public:
  ClearProgressiveJackpotDataTask(Pots::IProgressiveJackpotService& service, RemoteConfigVO& config)
      : service(service), config(config) {}
  void Execute() override {
    service.ReleaseJackpotData(config.GameId);
    Complete();
  }

 private:
  Pots::IProgressiveJackpotService& service;
  RemoteConfigVO& config;
};

// Runs ClearProgressiveJackpotData when the player leaves the game, which ends with its container: a flow has
// no state for leaving. The game's jackpot then stops polling and takes no bet of the machines played after
// it; whoever shows it later, such as the machine's card in a hall, fetches it again.
class ReleaseJackpotDataOnLeaving final : public Core::Object, public Core::IDisposable {
 public:
  // A game without the app's jackpots or a spin configuration has nothing to release.
  ReleaseJackpotDataOnLeaving(Pots::IProgressiveJackpotService* service, RemoteConfigVO* config) {
    if (service != nullptr && config != nullptr)
      clear = Core::Make<ClearProgressiveJackpotDataTask>(*service, *config);
  }
  void Dispose() override {
    if (clear && !Core::Runtime::Current().IsShuttingDown()) clear->Execute();
  }

 private:
  Core::Own<ClearProgressiveJackpotDataTask> clear;
};

class FireJackpotTickerCelebrationTask final : public Sequences::AbstractTask {
 public:
  static constexpr char NotApplicableTier[] = "NA_Tier";

  FireJackpotTickerCelebrationTask(CelebrationAction action, Core::SignalBus& signals,
                                   Modules::Games::IGameActivationModel& game)
      : signals(signals),
        signal{game.GameId(), NotApplicableTier, static_cast<Signal::CelebrationAction>(action)} {}
  void Execute() override {
    signals.Fire(signal);
    Complete();
  }

 private:
  using Signal = Pots::ProgressiveJackpotCelebrationSignal;

  Core::SignalBus& signals;
  Signal signal;
};

class SetJackpotDisplayToWinAmount final : public Sequences::AbstractTask {
 public:
  SetJackpotDisplayToWinAmount(Core::SignalBus& signals, Modules::Games::IGameActivationModel& game)
      : signals(signals), gameId(game.GameId()) {}
  void Execute() override {
    signals.Fire(SetJackpotDisplayToWinAmountSignal{gameId});
    Complete();
  }

 private:
  Core::SignalBus& signals;
  std::string gameId;
};

class IsJackpotAvailableCondition final : public Sequences::AbstractCondition {
 public:
  IsJackpotAvailableCondition(Pots::IProgressiveJackpotService& service, RemoteConfigVO& config)
      : service(service), config(config) {}
  bool isMet() override { return service.IsJackpotAvailable(config.GameId); }

 private:
  Pots::IProgressiveJackpotService& service;
  RemoteConfigVO& config;
};

class IsSpinResultJackpotCondition final : public Sequences::AbstractCondition {
 public:
  explicit IsSpinResultJackpotCondition(ISpinDataProvider& spinData) : spinData(spinData) {}
  bool isMet() override {
    const SpinResultPtr result = spinData.CurrentSpinResult();
    return result && std::ranges::any_of(result->WinData.WinLines, &WinLineVO::IsJackpot);
  }

 private:
  ISpinDataProvider& spinData;
};

}  // namespace Qor::Slots::ProgressiveJackpot

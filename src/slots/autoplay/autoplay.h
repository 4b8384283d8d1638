#pragma once

#include "core/signal_bus.h"
#include "engine/scene/context.h"
#include "host/game_events.h"
#include "slots/bets/bet_model.h"
#include "slots/sequences/task.h"
#include "slots/spin/spin_service.h"

namespace Qor::Slots::GameFeatures {
namespace Autoplay {

// Counts the automatic spins that the player asked for. It never stops a run by itself: a flow does that,
// with "DisableAutoSpin".
class IAutoSpinModel {
 public:
  virtual ~IAutoSpinModel() = default;

  virtual bool IsAutoSpins() const = 0;
  virtual int SpinsLeft() const = 0;
  virtual void SpinStarted() = 0;
  // Does nothing outside a run.
  virtual void CancelAutoSpins() = 0;
  // Replaces a run that is under way.
  virtual void RequestAutoSpins(int spinsRequested) = 0;

  // After every change of the count, and at the start of every spin.
  Core::Event<> AutoSpinsUpdated;
  Core::Event<> AutoSpinsCancelled;
};

class AutoSpinModel final : public Core::Object, public IAutoSpinModel {
 public:
  AutoSpinModel(Modules::Games::PublishAutoSpinsStartedEvent startedDelegate,
                Modules::Games::PublishAutoSpinsDepletedEvent depletedDelegate,
                Modules::Games::PublishAutoSpinsCancelledEvent cancelledDelegate, Core::SignalBus& signals);

  bool IsAutoSpins() const override { return spinsLeft > 0; }
  int SpinsLeft() const override { return spinsLeft; }
  void SpinStarted() override;
  void CancelAutoSpins() override;
  void RequestAutoSpins(int spinsRequested) override;

 private:
  Modules::Games::PublishAutoSpinsStartedEvent AutoSpinsStartedAnalyticsDelegate;
  Modules::Games::PublishAutoSpinsDepletedEvent AutoSpinsDepletedAnalyticsDelegate;
  Modules::Games::PublishAutoSpinsCancelledEvent AutoSpinsCancelledAnalyticsDelegate;
  int spinsLeft = 0;
  int spinsInitiallyRequested = 0;
};

template <auto Operation>
class AutoSpinTask final : public Sequences::AbstractTask {
 public:
  explicit AutoSpinTask(IAutoSpinModel& model) : model(model) {}

  void Execute() override {
    (model.*Operation)();
    Complete();
  }

 private:
  IAutoSpinModel& model;
};

using UpdateAutoSpinModelTask = AutoSpinTask<&IAutoSpinModel::SpinStarted>;
using DisableAutoSpinTask = AutoSpinTask<&IAutoSpinModel::CancelAutoSpins>;

class IsAutoSpinCondition : public Sequences::AbstractCondition {
 public:
  explicit IsAutoSpinCondition(IAutoSpinModel& model) : model(model) {}

  bool isMet() override { return model.IsAutoSpins(); }

 private:
  IAutoSpinModel& model;
};

class IsNotAutoSpinCondition final : public IsAutoSpinCondition {
 public:
  using IsAutoSpinCondition::IsAutoSpinCondition;

  bool isMet() override { return !IsAutoSpinCondition::isMet(); }
};

// Takes over the bet of a session of gifted spins, so that the keypad shows it.
class GiftSpinSetIncomingBet final : public Sequences::AbstractTask {
 public:
  GiftSpinSetIncomingBet(IBetModel& betModel, ISpinService* spinService)
      : betModel(betModel), spinService(spinService) {}

  void Execute() override;

 private:
  IBetModel& betModel;
  ISpinService* spinService;
};

}  // namespace Autoplay

class GameFeaturesInstaller final : public Core::Object, public Core::IInstaller {
 public:
  static void InstallAutoplay(Core::Container& container);
  static void InstallFastplay(Core::Container& container);

  void InstallBindings(Core::Container& container) override {
    InstallAutoplay(container);
    InstallFastplay(container);
  }
};

class GameFeaturesMonoInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override { container.Install<GameFeaturesInstaller>(); }
};

}  // namespace Qor::Slots::GameFeatures

namespace Qor::Slots {
using GameFeatures::Autoplay::IAutoSpinModel;
}

// The steps that the app's flows run around the big-prize machine.
#pragma once

#include "core/event.h"
#include "plinth/orchestration/task.h"

namespace Qor::Services::ProgressiveJackpot {
class IProgressiveJackpotService;
}

namespace Qor::Modules::GildedEngine {

class IGildedEngineService;

// Fetches the jackpot's configuration and lets the service take its data; without a connection it fails.
class InitializeGldnTask final : public Plinth::Orchestration::TimedAbstractTask,
                                 public Plinth::Orchestration::IAbortable {
 public:
  InitializeGldnTask(Services::ProgressiveJackpot::IProgressiveJackpotService& jackpots,
                     IGildedEngineService& machine)
      : jackpots(jackpots), machine(machine) {}

  void Execute() override;
  void Abort() override { Complete(); }

  Core::Event<Plinth::Orchestration::ITask&> OnTaskFail;

 private:
  Services::ProgressiveJackpot::IProgressiveJackpotService& jackpots;
  IGildedEngineService& machine;
};

// Stops the jackpot's polling, so that the next visit fetches it anew.
class ClearGldnJackpotDataTask final : public Plinth::Orchestration::TimedAbstractTask {
 public:
  ClearGldnJackpotDataTask(Services::ProgressiveJackpot::IProgressiveJackpotService& jackpots,
                           IGildedEngineService& machine)
      : jackpots(jackpots), machine(machine) {}

  void Execute() override;

 private:
  Services::ProgressiveJackpot::IProgressiveJackpotService& jackpots;
  IGildedEngineService& machine;
};

}  // namespace Qor::Modules::GildedEngine

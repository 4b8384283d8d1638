#pragma once

#include <cstdint>
#include <string>

#include "core/event.h"
#include "plinth/orchestration/task.h"

namespace Plinth::Progressions {

// Connects the progression models with the backend. Any callback may be empty.
class IProgressionsService {
 public:
  virtual ~IProgressionsService() = default;

  virtual void LoadProgressions(Core::Action<> onComplete, Core::Action<> onError = {}) = 0;
  // An amount of 0 completes at once.
  virtual void ContributeProgression(const std::string& id, std::int64_t amount,
                                     Core::Action<> onComplete = {}, Core::Action<> onError = {}) = 0;
  virtual void OverwriteProgression(const std::string& id, std::int32_t level, std::int64_t amount,
                                    bool check, bool unlockRewards, Core::Action<> onComplete = {},
                                    Core::Action<> onError = {}) = 0;
  // One after the other, up to the first that fails.
  virtual void LoadProgressionMaps(Core::Action<> onComplete, Core::Action<> onError = {}) = 0;
  // Withdraws every reward of a loaded map from the player. Signed as master, for the debug tools.
  virtual void DeassignAllRewards(const std::string& progressionMap) = 0;

  // Raised after each full load, before its callback.
  Core::Event<> ProgressionsLoaded;
};

// What the two loading tasks share.
class ProgressionLoadingTask : public Orchestration::TimedAbstractTask, public Orchestration::IAbortable {
 public:
  explicit ProgressionLoadingTask(IProgressionsService& progressionsService)
      : progressionsService(progressionsService) {}

  void Abort() override { Complete(); }
  void FetchProgressionFail() { OnTaskFail.Raise(*this); }

  Core::Event<Orchestration::ITask&> OnTaskFail;

 protected:
  IProgressionsService& progressionsService;
};

class FetchProgressionsTask final : public ProgressionLoadingTask {
 public:
  using ProgressionLoadingTask::ProgressionLoadingTask;
  void Execute() override;
};

// Without a network, it fails at once.
class FetchProgressionMapsTask final : public ProgressionLoadingTask {
 public:
  using ProgressionLoadingTask::ProgressionLoadingTask;
  void Execute() override;
};

}  // namespace Plinth::Progressions

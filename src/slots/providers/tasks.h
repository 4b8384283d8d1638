/*
 * Steps for a sequence that work on the slot's data providers. Two of them make a single provider
 * call in Execute and complete at once, so they take no time in the sequence. The third has no
 * Execute here and ends through an event of the win data provider. The tasks keep plain
 * references, so the providers have to outlive them.
 */
#pragma once

#include <string>

#include "slots/providers/free_spins_model.h"
#include "slots/providers/providers.h"
#include "slots/sequences/event_task.h"

namespace Qor::Slots::Services::Providers::Tasks {

class SetSpinDataProviderCurrentReelGridTask final : public Sequences::AbstractTask {
 public:
  SetSpinDataProviderCurrentReelGridTask(std::string reelGridId, ISpinDataProvider& spinData)
      : reelGridId(std::move(reelGridId)), spinData(spinData) {}

  void Execute() override {
    // Set before Complete, so a step that runs on completion already finds the new grid id.
    spinData.SetCurrentReelGridId(reelGridId);
    Complete();
  }

 private:
  std::string reelGridId;
  ISpinDataProvider& spinData;
};

// For games that update their free-spin counters at a moment of their own choosing.
class UpdateFreeSpinsCountTask final : public Sequences::AbstractTask {
 public:
  explicit UpdateFreeSpinsCountTask(IFreeSpinsModel& freeSpins) : freeSpins(freeSpins) {}

  void Execute() override {
    freeSpins.UpdateFreeSpinsModel();
    Complete();
  }

 private:
  IFreeSpinsModel& freeSpins;
};

class WaitForWinDataProviderUpdatedTask final : public Sequences::EventTask {
 public:
  explicit WaitForWinDataProviderUpdatedTask(IWinDataProvider& wins) : wins(wins) {}

 private:
  void Wait() override { CompleteOn(wins.WinDataUpdated); }

  IWinDataProvider& wins;
};

}  // namespace Qor::Slots::Services::Providers::Tasks

// The flow's steps of the journey: the bar, the map, the heroine's walk and the milestone's report.
#include "core/runtime.h"
#include "core/type_registry.h"
#include "games/marram_path/features.h"
#include "games/marram_path/journey.h"
#include "games/marram_path/picker.h"
#include "games/marram_path/register.h"
#include "games/marram_path/tasks.h"
#include "host/game_events.h"
#include "slots/sequences/event_task.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots::MarramPath {
namespace {

// The map is asked anew on each check and nothing is stored here, so the answer follows the map's
// state at the moment the flow evaluates the condition.
class MRPShouldMapResetCondition final : public Sequences::AbstractCondition {
 public:
  explicit MRPShouldMapResetCondition(IMRPProgressionMapModel& map) : map(map) {}
  bool isMet() override { return map.ShouldResetMap(); }

 private:
  IMRPProgressionMapModel& map;
};

// The step stays open until the map calls back. Complete runs only inside that callback, so if the
// map never invoked it the flow would stay on this step.
class MRPAdvanceToNextNodeTask final : public Sequences::EventTask {
 public:
  explicit MRPAdvanceToNextNodeTask(IMRPProgressionMapModel& map) : map(map) {}

 private:
  void Wait() override {
    map.AdvanceToNextNode({this, [this] { Complete(); }});
  }
  IMRPProgressionMapModel& map;
};

class MRPToggleMapTask final : public Sequences::AbstractTask {
 public:
  MRPToggleMapTask(bool value, IMRPProgressionMapModel& map) : value(value), map(map) {}
  void Execute() override {
    // True shows the map and false hides it. The step completes in the same call, so the flow
    // moves on without waiting for anything the map may still be playing.
    value ? map.ShowMap() : map.HideMap();
    Complete();
  }

 private:
  bool value;
  IMRPProgressionMapModel& map;
};

// Holds the flow while the milestone popup is up: the popup opens at once, the picked prizes are
// synced after a delay of 1, and the step completes after a further 3, so 4 in all.
class MRPSyncProgressionTask final : public Sequences::EventTask {
 public:
  MRPSyncProgressionTask(IMRPProgressionMapModel& map, IMRPProgressionData& data) : map(map), data(data) {}

 private:
  void Wait() override {
    map.OpenMilestoneInfoPopup();
    // The second wait is started from inside the first one's callback and stored in the same
    // handle, so step refers to whichever wait is pending.
    step = Core::After(1, {this, [this] {
                             data.SyncPickedPrizesInfo();
                             step = Core::After(3, {this, [this] { Complete(); }});
                           }});
  }
  IMRPProgressionMapModel& map;
  IMRPProgressionData& data;
  Core::Handle step;
};

class MRPSetProgressTask final : public Sequences::AbstractTask {
 public:
  MRPSetProgressTask(IMRPProgressBar& bar, IMRPCollectionsModel& collections)
      : bar(bar), collections(collections) {}
  void Execute() override {
    // The bar takes its value before the completed mark is cleared, so it shows the progress as it
    // stood while the node still counted as completed.
    bar.SetBar(collections.ProgressBar(), true);
    collections.SetNodeCompleted(false);
    Complete();
  }

 private:
  IMRPProgressBar& bar;
  IMRPCollectionsModel& collections;
};

class MRPResetMapProgressTask final : public Sequences::AbstractTask {
 public:
  MRPResetMapProgressTask(IMRPProgressBar& bar, IMRPCollectionsModel& collections,
                          IMRPProgressionMapModel& map)
      : bar(bar), collections(collections), map(map) {}
  void Execute() override {
    // The bar takes its level from the collections, while the map is told separately that the
    // level is complete.
    bar.SetCurrentLevel(static_cast<std::int32_t>(collections.Level()));
    map.OnLevelComplete();
    // Node 0 is set up after OnLevelComplete, so the map ends this step at the start of its path
    // whatever the level's end did to it.
    map.InitMapNode(0);
    Complete();
  }

 private:
  IMRPProgressBar& bar;
  IMRPCollectionsModel& collections;
  IMRPProgressionMapModel& map;
};

class MRPSetAverageBetTask final : public Sequences::AbstractTask {
 public:
  MRPSetAverageBetTask(IBetModel& bets, IMRPCollectionsModel& collections)
      : bets(bets), collections(collections) {}
  void Execute() override {
    // This overwrites the shared bet model's average and does not add to it, so later readers of
    // that model see the collections' figure until something sets it again.
    bets.CurrentTotalAverageBet = collections.AverageBet();
    Complete();
  }

 private:
  IBetModel& bets;
  IMRPCollectionsModel& collections;
};

// Reports the node just reached to the app when it listens, and starts the count of spins toward the next.
class MRPPublishMilestoneAnalyticsTask final : public Sequences::AbstractTask {
 public:
  MRPPublishMilestoneAnalyticsTask(IMRPCollectionsModel& collections,
                                   const Modules::Games::PublishGameMileStoneCompletedSignal* publish)
      : collections(collections), publish(publish) {}

  void Execute() override {
    // A report needs both a record and a listener. The call is positional: the empty texts hold
    // the places of arguments that have no value here, and PickReward must stay second to last.
    if (const auto& record = collections.GetMilestoneAnalyticsData(); record && publish != nullptr) {
      (*publish)(record->TokensWon, record->CurrentLevel, record->CurrentMileStone,
                 record->TotalCollectionsForMilestone, record->AverageBetForMilestone,
                 record->AverageBetForCurrentLevel, record->WinMultiplier, record->FreeSpinsWon,
                 record->TotalSpinsMadeToReachTheMileStone, "", "", "", "", record->PickReward, "");
    }
    // The counter is reset even when nothing was reported, so the next node's count starts from
    // here either way. The record is read first because it carries the spins made to reach this
    // node.
    collections.ResetSpinCounter();
    Complete();
  }

 private:
  IMRPCollectionsModel& collections;
  const Modules::Games::PublishGameMileStoneCompletedSignal* publish;
};

}  // namespace

// Each text is the name a condition or task is registered under, so renaming a class leaves the
// flow's name alone, while changing the text does not. "Value" supplies the leading bool of the
// toggle's constructor.
void RegisterJourneyTasks(Core::TypeRegistry& registry) {
  RFKCondition<MRPShouldMapResetCondition>(registry, "MRPShouldMapResetCondition");
  RFKTask<MRPAdvanceToNextNodeTask>(registry, "MRPAdvanceToNextNodeTask");
  RFKTask<MRPToggleMapTask>(registry, "MRPToggleMapTask", {RFKParameter<bool>("Value")});
  RFKTask<MRPSyncProgressionTask>(registry, "MRPSyncProgressionTask");
  RFKTask<MRPSetProgressTask>(registry, "MRPSetProgressTask");
  RFKTask<MRPResetMapProgressTask>(registry, "MRPResetMapProgressTask");
  // A plain call of ResetData needs no class of its own: the template takes the interface and the
  // method to call.
  RFKTask<CallTask<IMRPProgressionData, &IMRPProgressionData::ResetData>>(registry,
                                                                          "MRPResetProgressionDataTask");
  RFKTask<MRPSetAverageBetTask>(registry, "MRPSetAverageBetTask");
  RFKTask<MRPPublishMilestoneAnalyticsTask>(registry, "MRPPublishMilestoneAnalyticsTask");
}

}  // namespace Qor::Slots::MarramPath

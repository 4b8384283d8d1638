// The reel tasks of Kestrel Spin: strips rewritten around the result, the bonus round's reel motions, and
// anticipation that plays its quick version when the player stops the reels.
#include "core/runtime.h"
#include "core/type_registry.h"
#include "games/kestrel_spin/register.h"
#include "games/kestrel_spin/respins.h"
#include "slots/anticipation/anticipation.h"
#include "slots/anticipation/tasks.h"
#include "slots/anticipation/views.h"
#include "slots/audio/audio_sources.h"
#include "slots/reels/grid_models.h"
#include "slots/reels/reel_config.h"
#include "slots/sequences/event_task.h"
#include "slots/sequences/registry.h"
#include "slots/symbols/symbol_catalogue.h"

namespace Qor::Slots::KestrelSpin {
namespace {

using GameFeatures::Anticipation::AnticipationConfigVO;
using GameFeatures::Anticipation::AnticipationOnReelView;
using GameFeatures::Anticipation::ReelEvent;

// The three cells around each reel's stop show the result's grid; every other cell a random one-row symbol.
class ResetReelsGridWithSpinDataTask final : public Sequences::AbstractTask {
 public:
  ResetReelsGridWithSpinDataTask(IReelsModel& reels, ISpinDataProvider& spins, const GameSymbolsSet& symbols)
      : reels(reels), spins(spins) {
    for (const auto& symbol : symbols.Symbols()) {
      // Fillers are drawn cell by cell, so a taller symbol would turn up without the rest of its
      // rows. W is kept out as well, and so appears only where the result's grid puts it.
      if (symbol.tileHeight == 1 && symbol.id != "W") fillers.push_back(symbol.id);
    }
  }

  void Execute() override {
    const std::vector<std::int32_t> stops = spins.GetReelStops();
    const SymbolGrid& grid = spins.GetReelGridSymbols();
    for (int reel = 0; reel < reels.GetNumberOfReels(); ++reel) {
      // A reel without a stop in the result keeps its strip, as does one whose strip is empty.
      if (!Core::HasIndex(stops, reel)) continue;
      const int stop = Core::At(stops, reel);
      const int length = reels.GetNumberOfSymbolsOnReel(reel);
      if (length <= 0) continue;
      // The cells before, at and after the stop, wrapped around the strip's ends. On a strip of
      // 30, stop 0 gives 29, 0, 1 and stop 29 gives 28, 29, 0.
      const int targets[] = {stop == 0 ? length - 1 : stop - 1, stop, stop == length - 1 ? 0 : stop + 1};
      for (int cell = 0; cell < length; ++cell) {
        const auto target = std::ranges::find(targets, cell);
        if (target != std::end(targets)) {
          // The place in targets is also the grid's row: with stop 0 on a strip of 30, cell 29
          // takes row 0 and cell 1 takes row 2.
          const auto row = static_cast<std::size_t>(target - std::begin(targets));
          // When the grid lacks this row the cell keeps its old symbol and gets no filler either.
          if (Core::HasIndex(grid, reel) && row < grid[static_cast<std::size_t>(reel)].size())
            reels.ReplaceSymbolInReel(reel, cell, grid[static_cast<std::size_t>(reel)][row]);
        } else if (!fillers.empty()) {
          reels.ReplaceSymbolInReel(reel, cell, fillers.at(Core::SharedRandom().Index(fillers.size())));
        }
      }
    }
    Complete();
  }

 private:
  IReelsModel& reels;
  ISpinDataProvider& spins;
  std::vector<std::string> fillers;
};

class SetBonusRoundAnticipationSpinConfigTask final : public Sequences::AbstractTask {
 public:
  SetBonusRoundAnticipationSpinConfigTask(std::string name, Reels::IReelsAnimationChanger& changer)
      : name(std::move(name)), changer(changer) {}
  void Execute() override {
    // The config is chosen by the name given in the sequence, and the task completes without
    // waiting for any reel.
    changer.ChangeAnimationConfig(name);
    Complete();
  }

 private:
  std::string name;
  Reels::IReelsAnimationChanger& changer;
};

// The kit's anticipation between two reel moments, which plays its quick version to the end when the player
// has asked for a quick stop, and otherwise is taken away at once at the second moment.
class ShowAnticipationWithFastStopTask final : public Sequences::EventTask {
 public:
  ShowAnticipationWithFastStopTask(bool showOnStart, int triggerReel, ReelEvent triggerMode,
                                   int anticipationReel, ReelEvent anticipationMode,
                                   Core::Container& instantiator, ISpinScheduler& scheduler,
                                   ITilesGridInfoModel& tilesGrid, IReelsGridStateModel& gridState,
                                   const AnticipationConfigVO& config, Audio::IAudioSources& sources)
      : showOnStart(showOnStart),
        triggerReel(triggerReel),
        triggerMode(triggerMode),
        anticipationReel(anticipationReel),
        anticipationMode(anticipationMode),
        instantiator(instantiator),
        scheduler(scheduler),
        tilesGrid(tilesGrid),
        gridState(gridState),
        config(config),
        audioSource(sources.GetIndependentAudioSource()) {}

  // Ends the task from any path. The view is destroyed only if the member still holds it, which is
  // not so once OnEnd has handed it over to its quick version.
  void Complete() override {
    done = true;
    if (view) view->GetNode().Destroy();
    view.Reset();
    EventTask::Complete();
  }

 private:
  void Wait() override {
    // Cleared before anything else, because Show may complete the task while this method is still
    // running.
    done = false;
    if (scheduler.IsQuickStopRequested()) return Complete();
    if (showOnStart) {
      Show();
    } else {
      // The handle is kept so that Show can cancel this one subscription and leave the one for the
      // end moment in place.
      triggerStep =
          EventOf(gridState.GetReelSpinEvents(triggerReel), triggerMode).Add(&run, [this] { Show(); });
    }
    // Without this check a task that Show has already completed would still subscribe to the end
    // moment and complete a second time.
    if (done) return;
    EventOf(gridState.GetReelSpinEvents(anticipationReel), anticipationMode).Add(&run, [this] { OnEnd(); });
  }

  void Show() {
    // The quick stop is checked again, since the player may have asked for it between the start of
    // the wait and the trigger moment. The task then ends without making a view.
    if (view || scheduler.IsQuickStopRequested()) return Complete();
    triggerStep.Cancel();
    // Without a prefab nothing is shown, yet the task still lasts until the end moment.
    if (!config.anticipationPrefab) return;
    view = config.anticipationPrefab->Instantiate(nullptr, &instantiator).Require<AnticipationOnReelView>();
    if (Engine::Animator* animator = view->Animator()) animator->SetInt("AnticipationReel", anticipationReel);
    view->RequestStart(tilesGrid.GetReelCenterPointWorldPosition(anticipationReel), audioSource);
  }

  void OnEnd() {
    // Both subscriptions go first, so neither moment can call back into the task while the quick
    // version plays.
    run.Clear();
    if (view && scheduler.IsQuickStopRequested()) {
      // The member is emptied before Skip, because the callback runs Complete, which destroys
      // whatever view the member holds. The local reference keeps the view alive during the call.
      const Core::Ref<AnticipationOnReelView> skipping = view;
      view.Reset();
      skipping->Skip(tilesGrid.GetReelCenterPointWorldPosition(anticipationReel),
                     {this, [this] { Complete(); }});
      return;
    }
    Complete();
  }

  bool showOnStart;
  int triggerReel;
  ReelEvent triggerMode;
  int anticipationReel;
  ReelEvent anticipationMode;
  Core::Container& instantiator;
  ISpinScheduler& scheduler;
  ITilesGridInfoModel& tilesGrid;
  IReelsGridStateModel& gridState;
  const AnticipationConfigVO& config;
  Audio::IAudioSource& audioSource;
  Core::Ref<AnticipationOnReelView> view;
  Core::Handle triggerStep;
  // Set by Complete and read by Wait, to tell whether Show ended the task within the same call.
  bool done = false;
};

}  // namespace

void RegisterReelTasks(Core::TypeRegistry& registry) {
  RFKTask<ResetReelsGridWithSpinDataTask>(registry, "ResetReelsGridWithSpinDataTask");
  RFKTask<SetBonusRoundAnticipationSpinConfigTask>(registry, "SetBonusRoundAnticipationSpinConfig",
                                                   {RFKParameter<std::string>("Config name")});
  // The five parameters follow the order of the constructor's first five arguments. Two are of
  // type int and two of type ReelEvent, so a swap within either pair would compile and go
  // unnoticed.
  RFKTask<ShowAnticipationWithFastStopTask>(
      registry, "ShowAnticipationWithFastStop",
      {RFKParameter<bool>("Show animation on start"), RFKParameter<int>("TriggerReel"),
       RFKParameter<ReelEvent>("TriggerMode"), RFKParameter<int>("AnticipationReel"),
       RFKParameter<ReelEvent>("AnticipationMode")});
}

}  // namespace Qor::Slots::KestrelSpin

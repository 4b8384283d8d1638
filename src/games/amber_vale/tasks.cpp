// The tasks that Amber Vale's flow names: reels, the collection and path, the lock-and-spin, the spin
// counter, audio and the scene.
#include <cmath>

#include "core/format.h"
#include "core/numbers.h"
#include "core/runtime.h"
#include "engine/animation/tweens.h"
#include "engine/scene/context.h"
#include "games/amber_vale/collections.h"
#include "games/amber_vale/jackpots.h"
#include "games/amber_vale/lock_spin.h"
#include "games/amber_vale/presentation.h"
#include "games/amber_vale/register.h"
#include "games/amber_vale/task_support.h"
#include "host/game_events.h"
#include "slots/animation/executors.h"
#include "slots/autoplay/autoplay.h"
#include "slots/balance/balance_box.h"
#include "slots/keypad/executors.h"
#include "slots/logging/log.h"
#include "slots/providers/free_spins_model.h"
#include "slots/reels/reel_config.h"
#include "slots/reels/reels_model.h"
#include "slots/sequences/event_task.h"
#include "slots/sequences/registry.h"
#include "slots/sequences/task.h"
#include "slots/tumbling/tumbling_config.h"
#include "slots/win_lines/tasks.h"
#include "slots/win_tiers/model.h"
#include "slots/win_tiers/presentation.h"

namespace Qor::Slots::AmberVale {
namespace {

using Sequences::AbstractTask;
using Sequences::EventTask;

// Reel-grid tasks.

class AmberValeSetReelGridIdTask final : public AbstractTask {
 public:
  AmberValeSetReelGridIdTask(std::string grid, IReelsModel& reels) : grid(std::move(grid)), reels(reels) {}
  void Execute() override {
    reels.SetReelGridId(grid);
    Complete();
  }

 private:
  std::string grid;
  IReelsModel& reels;
};

// Copies the server's window onto the strips around the stops; the middle reel keeps its strip.
class AmberValeUpdateReelGridStateTask final : public AbstractTask {
 public:
  // The offset comes from the flow and shifts where row 0 of the window lands relative to the
  // stop.
  AmberValeUpdateReelGridStateTask(int offset, IReelsModel& reels, ISpinDataProvider& spins)
      : offset(offset), reels(reels), spins(spins) {}
  void Execute() override {
    // Before the first result there is no window to copy; the strips stay as they are and the flow
    // goes on.
    if (spins.CurrentSpinResult()) {
      const std::vector<std::int32_t> stops = spins.GetReelStops();
      const auto& grid = spins.GetReelGridSymbols();
      // Bounded by the smallest of the three counts, so a reply with fewer stops or columns than
      // the game has reels is never indexed past its end.
      for (int reel = 0; reel < std::min({reels.GetNumberOfReels(), Core::Count(stops), Core::Count(grid)});
           ++reel) {
        if (reel == 2) continue;
        const int length = reels.GetNumberOfSymbolsOnReel(reel);
        // An empty strip would make the modulo below divide by zero.
        if (length <= 0) continue;
        // The double modulo wraps both ends of the strip, as C++ keeps the sign of a negative
        // remainder. With stop 1, offset -2 and length 30, row 0 gives -1, then 29, and row 1
        // gives 0. With stop 29 and offset 0, row 1 gives 30, then 0.
        for (int row = 0; row < Core::Count(grid[reel]); ++row)
          reels.ReplaceSymbolInReel(reel, ((row + stops[reel] + offset) % length + length) % length,
                                    grid[reel][row]);
      }
    }
    Complete();
  }

 private:
  int offset;
  IReelsModel& reels;
  ISpinDataProvider& spins;
};

// Tasks of the collection, the path and the popup.

template <auto Call>
class CollectionsTask final : public AbstractTask {
 public:
  // Call is a member of the collections that takes no arguments. The task completes as soon as it
  // returns, so whatever Call sets going runs on beside the next tasks.
  explicit CollectionsTask(IAmberValeEmeraldCollections& collections) : collections(collections) {}
  void Execute() override {
    (collections.*Call)();
    Complete();
  }

 private:
  IAmberValeEmeraldCollections& collections;
};

// Sets the idle flag of the collections and touches no other state, whatever the flow's name for
// it suggests. The value comes from the flow, so the same task serves to set the flag and to drop
// it.
class SetGameStateBoolTask final : public AbstractTask {
 public:
  SetGameStateBoolTask(bool value, IAmberValeEmeraldCollections& collections)
      : value(value), collections(collections) {}
  void Execute() override {
    collections.SetGameIdle(value);
    Complete();
  }

 private:
  bool value;
  IAmberValeEmeraldCollections& collections;
};

class OnWinSequenceCompletedTask final : public AbstractTask {
 public:
  explicit OnWinSequenceCompletedTask(IAmberValeEmeraldCollections& collections) : collections(collections) {}
  void Execute() override {
    collections.OnWinSequenceCompleted();
    Complete();
  }

 private:
  IAmberValeEmeraldCollections& collections;
};

// Copies the collections' average bet into the bet model once, at the moment it runs. A later
// change to the collections' figure does not reach the bet model until the task runs again.
class AMBERVALESetAverageBetTask final : public AbstractTask {
 public:
  AMBERVALESetAverageBetTask(IBetModel& bets, IAmberValeEmeraldCollections& collections)
      : bets(bets), collections(collections) {}
  void Execute() override {
    bets.CurrentTotalAverageBet = collections.AverageBet();
    Complete();
  }

 private:
  IBetModel& bets;
  IAmberValeEmeraldCollections& collections;
};

// Reads the collections' value when it runs, so it belongs after the step that updates that value.
// It completes right after the call and does not wait for the bar.
class AmberValeSetProgressBarFillTask final : public AbstractTask {
 public:
  AmberValeSetProgressBarFillTask(AmberValeProgressBarView& bar, IAmberValeEmeraldCollections& collections)
      : bar(bar), collections(collections) {}
  void Execute() override {
    bar.SetProgress(static_cast<double>(collections.ProgressBarValue()), true);
    Complete();
  }

 private:
  AmberValeProgressBarView& bar;
  IAmberValeEmeraldCollections& collections;
};

// Puts the milestone's prize in the win box. It is the same amount that AmberValeShowWinTierTask
// celebrates when its milestone flag is set without its respins flag.
class AmberValeShowMilestoneTotalWinAmountTask final : public AbstractTask {
 public:
  AmberValeShowMilestoneTotalWinAmountTask(Keypad::IWinBoxExecutor& winBox,
                                           IAmberValeEmeraldCollections& collections)
      : winBox(winBox), collections(collections) {}
  void Execute() override {
    winBox.ShowWinAmount(collections.GetSaffronwayWinAmount());
    Complete();
  }

 private:
  Keypad::IWinBoxExecutor& winBox;
  IAmberValeEmeraldCollections& collections;
};

// Fire and forget: the flow moves on while the notification may still be on screen.
class AmberValeShowProgressBarNotificationTask final : public AbstractTask {
 public:
  explicit AmberValeShowProgressBarNotificationTask(AmberValeProgressBarView& bar) : bar(bar) {}
  void Execute() override {
    bar.ShowProgressBarNotification();
    Complete();
  }

 private:
  AmberValeProgressBarView& bar;
};

class AmberValeResetSidePathTask final : public AbstractTask {
 public:
  explicit AmberValeResetSidePathTask(IAmberValeEmeraldBrickPathModel& path) : path(path) {}
  void Execute() override {
    path.Reset();
    Complete();
  }

 private:
  IAmberValeEmeraldBrickPathModel& path;
};

// Completes when the heroine's advance ends, or at once when this spin's milestone has been shown already.
class AmberValeWaitForWrennaSequenceTask final : public EventTask {
 public:
  AmberValeWaitForWrennaSequenceTask(IAmberValeEmeraldBrickPathModel& path,
                                     IAmberValeEmeraldCollections& collections)
      : path(path), collections(collections) {}

 private:
  void Wait() override {
    // Checked before subscribing, because an advance that has ended already would not raise its
    // event again for this task, and the flow would stay here.
    if (collections.IsProgressUpdated()) return Complete();
    CompleteOn(path.OnSequenceCompleted);
  }

  IAmberValeEmeraldBrickPathModel& path;
  IAmberValeEmeraldCollections& collections;
};

class AmberValeWaitForJPPopupCloseTask final : public EventTask {
 public:
  explicit AmberValeWaitForJPPopupCloseTask(AmberValeJackpotPopupView& popup) : popup(popup) {}

 private:
  void Wait() override {
    // A popup that isn't open has no dismissal to wait for, so the flow passes straight through.
    // That lets the flow name this task whether or not the spin opened a popup.
    if (!popup.IsPopupActive()) return Complete();
    CompleteOn(popup.OnDismiss);
  }

  AmberValeJackpotPopupView& popup;
};

// Tasks of the lock-and-spin.

template <void (IAmberValeLockSpinPresenter::*Call)(Core::Action<>)>
class LockSpinCallbackTask final : public EventTask {
 public:
  // For the presenter's members that take a callback. The task ends when the presenter invokes it,
  // so a member used here must do so on every path, also when it finds nothing to do; otherwise
  // the flow stops at this task.
  explicit LockSpinCallbackTask(IAmberValeLockSpinPresenter& lockSpin) : lockSpin(lockSpin) {}

 private:
  void Wait() override {
    (lockSpin.*Call)({&run, [this] { Complete(); }});
  }
  IAmberValeLockSpinPresenter& lockSpin;
};

// The counterpart of LockSpinCallbackTask for members without a callback. The flow continues as
// soon as the call returns, so use it where the next task need not wait for what the call starts.
template <void (IAmberValeLockSpinPresenter::*Call)()>
class LockSpinTask final : public AbstractTask {
 public:
  explicit LockSpinTask(IAmberValeLockSpinPresenter& lockSpin) : lockSpin(lockSpin) {}
  void Execute() override {
    (lockSpin.*Call)();
    Complete();
  }

 private:
  IAmberValeLockSpinPresenter& lockSpin;
};

// Gives the main reels random default stops. They are drawn on the client and owe nothing to a
// reply.
class AmberValeUpdateReelStopsTask final : public AbstractTask {
 public:
  AmberValeUpdateReelStopsTask(IAmberValeLockSpinPresenter& lockSpin, IReelsModel& reels)
      : lockSpin(lockSpin), reels(reels) {}
  void Execute() override {
    std::vector<int> stops;
    for (int reel = 0; reel < kMainReels; ++reel) stops.push_back(Core::SharedRandom().Range(0, 10));
    // The main reels are switched on for the stops to be set and off right after. They end
    // switched off whatever their state was before, so a flow that needs them visible must switch
    // them on again.
    lockSpin.ToggleMainReels(true);
    reels.SetDefaultReelStops(stops);
    lockSpin.ToggleMainReels(false);
    Complete();
  }

 private:
  IAmberValeLockSpinPresenter& lockSpin;
  IReelsModel& reels;
};

// Delays the last reel of a base spin that shows three or four lock symbols on the reels before it. The
// subscription ends with the task.
class AmberValeSetAnimationConigString final : public EventTask {
 public:
  AmberValeSetAnimationConigString(ISpinDataProvider& spins, IReelsContainerPM& reels,
                                   Reels::IReelsAnimationGetter& animations,
                                   IAmberValeLockSpinPresenter& lockSpin)
      : spins(spins), reels(reels), animations(animations), lockSpin(lockSpin) {}

 private:
  void Wait() override {
    // Waits for the next reply, so the task has to start before that reply arrives; data already
    // in place does not count. It completes in every game state, and the reels are adjusted in the
    // base game alone.
    spins.SpinDataUpdated.Add(&run, [this] {
      if (spins.GameState() == BASE_GAME_STATE) Adjust();
      Complete();
    });
  }

  // Walks the reels from left to right with a delay that starts at 0 and can grow once, after reel
  // 3 has been handled. Reels 0 to 3 therefore keep their own stop delay, and a reel after them
  // gets the extra.
  void Adjust() {
    float extra = 0;
    motions.clear();
    // Room for one entry per reel, the most the loop can add, so the vector never reallocates
    // while it runs. The references taken below stay valid, and as a member the vector keeps the
    // configs alive after Adjust returns.
    motions.reserve(spins.GetReelGridSymbols().size());
    for (int reel = 0; reel < Core::Count(spins.GetReelGridSymbols()); ++reel) {
      const auto& strategies = reels.ReelSpinningStrategies();
      const auto found = strategies.find(reel);
      if (found != strategies.end()) {
        Reels::ReelSpinAnimationConfigVO& motion =
            motions.emplace_back(animations.GetCurrentReelAnimationConfigForReel(reel));
        // The delay goes onto the copy in motions and not onto the getter's own config, so it
        // can't pile up from spin to spin.
        motion.stopDelaySeconds += extra;
        found->second->SetAnimationConfig(motion);
      }
      // Outside the strategy check on purpose of order: the count is taken even when reel 3 has no
      // strategy, and after reel 3's own config is set, so that reel isn't delayed.
      if (reel == 3) {
        const int count = lockSpin.GetLockedSymbolCountTillReel(3, true);
        // Three or four symbols add 1.5 seconds: a stop delay of 0.5 on reel 4 becomes 2. Two
        // symbols add nothing, and neither do five.
        if (count == 3 || count == 4) extra += 1.5f;
      }
    }
  }

  ISpinDataProvider& spins;
  IReelsContainerPM& reels;
  Reels::IReelsAnimationGetter& animations;
  IAmberValeLockSpinPresenter& lockSpin;
  std::vector<Reels::ReelSpinAnimationConfigVO> motions;
};

// The audio controller is optional; without one the task completes silently. With one, it starts
// the clip and completes without waiting for it to end.
class AmberValePlayAudioClipTask final : public AbstractTask {
 public:
  AmberValePlayAudioClipTask(std::string clip, Audio::IAnimationDrivenAudioPlayerController* audio)
      : clip(std::move(clip)), audio(audio) {}
  void Execute() override {
    if (audio) audio->PlayOneShotClip(clip);
    Complete();
  }

 private:
  std::string clip;
  Audio::IAnimationDrivenAudioPlayerController* audio;
};

// Like AmberValePlayAudioClipTask, but the clip is started as music rather than as a one-shot. A
// missing controller is skipped in the same way.
class AmberValePlayAudioTask final : public AbstractTask {
 public:
  AmberValePlayAudioTask(std::string clip, Audio::IAnimationDrivenAudioPlayerController* audio)
      : clip(std::move(clip)), audio(audio) {}
  void Execute() override {
    if (audio) audio->PlayMusic(clip);
    Complete();
  }

 private:
  std::string clip;
  Audio::IAnimationDrivenAudioPlayerController* audio;
};

// Tasks of the spin counter.

class AmberValeUpdateSpinsCountTask final : public AbstractTask {
 public:
  // The state is the flow's parameter, not the state of the current result, so the flow decides
  // which counter fields are read. The paytable may be null, and the fallback totals are then 0.
  AmberValeUpdateSpinsCountTask(std::string state, ISpinDataProvider& spins,
                                IAmberValeUpdateRemainingSpinsModel& counter, AmberValePaytableView* paytable)
      : state(std::move(state)), spins(spins), counter(counter), paytable(paytable) {}
  void Execute() override {
    const Core::Value& values = Values(spins);
    // Sends a total in every case, from the reply or else from the fallback, and before the
    // remaining count. The remaining count is sent only when the reply has one. With a fallback of
    // 8 and a reply that holds only a remaining 5, the counter gets total 8, then remaining 5.
    const auto character = [&](const char* total, const char* remaining, std::int64_t fallback) {
      counter.UpdateTotalSpins(values[total].TryInt64().value_or(fallback));
      if (const auto left = values[remaining].TryInt64()) counter.UpdateRemainingSpins(*left);
    };
    if (state == "TALLOWBY") {
      character("tallowbyspins", "tallowbyspinsRemaining",
                paytable ? paytable->CurrentTallowbySpinsCount() : 0);
    } else if (state == "CORBELIN") {
      character("corbelinspins", "corbelinspinsRemaining",
                paytable ? paytable->CurrentCorbelinSpinsCount() : 0);
    } else if (state == "MAJORSPINS") {
      character("majorspins", "majorspinsRemaining", paytable ? paytable->CurrentMajorSpinsCount() : 0);
    } else if (state == "RESPINS" || state == "EMERALDSPINS") {
      // Both states share one rule and differ in the field they read. Without that field the
      // counter is left untouched.
      if (const auto left = values[state == "RESPINS" ? "respins" : "emeraldspins"].TryInt64()) {
        // Three is the full count of these spins, so it is sent as a new total and not as a
        // remainder. A reply of 3 calls UpdateTotalSpins(3); a reply of 2 calls
        // UpdateRemainingSpins(2) and leaves the total alone.
        if (*left == 3) {
          counter.UpdateTotalSpins(3);
        } else {
          counter.UpdateRemainingSpins(*left);
        }
      }
    } else {
      // A state that matches no branch is logged, and the task still completes below, so a wrong
      // parameter doesn't hold up the flow.
      Log::ERROR("INVALID GAME STATE");
    }
    Complete();
  }

 private:
  std::string state;
  ISpinDataProvider& spins;
  IAmberValeUpdateRemainingSpinsModel& counter;
  AmberValePaytableView* paytable;
};

// Shows or hides the respins counter by the flow's value; the counts themselves are set by
// AmberValeUpdateSpinsCountTask.
class AmberValeTogglerespinsCounterTask final : public AbstractTask {
 public:
  AmberValeTogglerespinsCounterTask(bool value, IAmberValeUpdateRemainingSpinsModel& counter)
      : value(value), counter(counter) {}
  void Execute() override {
    counter.ToggleRespinsCounter(value);
    Complete();
  }

 private:
  bool value;
  IAmberValeUpdateRemainingSpinsModel& counter;
};

// The base game's screen again after a feature: its result, its gems' prizes and its wilds' order.
class AmberValeRestoreSpinResultFromSavedTask final : public AbstractTask {
 public:
  AmberValeRestoreSpinResultFromSavedTask(ISpinDataProvider& spins, IAmberValeLockSpinPresenter& lockSpin,
                                          IVisibleStoppedTilesModel& tiles, IBetModel& bets)
      : spins(spins), lockSpin(lockSpin), tiles(tiles), bets(bets) {}
  void Execute() override {
    // Comes first because SetLayers below works from the provider's result. With nothing saved,
    // the current result stays and the rest runs on it.
    if (spins.SavedSpinResult()) spins.RestoreSpinResultToSaved();
    // A working copy: prizes are corrected in it during the loop and the whole list is handed back
    // afterwards. Symbols whose tile is skipped stay in the list unchanged.
    std::vector<LockedSymbolInfo> symbols = lockSpin.InitialLockedSymbols();
    for (LockedSymbolInfo& symbol : symbols) {
      Core::Ref<ITileView> tile;
      // A coordinate without a stopped tile may come back as an exception or as null. Either way
      // just that symbol is skipped, and the others still get their prizes.
      try {
        tile = tiles.GetTileForCoord({symbol.x, symbol.y});
      } catch (const std::exception&) {
        continue;
      }
      if (!tile) continue;
      const std::string& id = tile->SymbolId();
      if (id == GEM_SYMBOL_ID) {
        // Prizes are multiples of the total bet, and a gem without one is given half a bet. At a
        // total bet of 200 a prize of 0 becomes 0.5 and shows 100, while a prize of 2 shows 400.
        // The default is stored in the copy, so it also reaches the presenter's list.
        if (symbol.prize == 0) symbol.prize = 0.5f;
        if (auto* gem = tile->TileNode().Get<AmberValeEmeraldSymbolView>())
          gem->SetPrizeValue(static_cast<double>(symbol.prize) * static_cast<double>(bets.CurrentTotalBet()),
                             symbol);
      } else if (id == "J1" || id == "J2" || id == "J3") {
        if (auto* jackpot = tile->TileNode().Get<AmberValeEmeraldJackpotSymbolView>()) jackpot->ApplyDim();
      }
    }
    lockSpin.SetInitialLockedSymbols(std::move(symbols));
    // Runs for each main reel even when no symbols were locked, and after the restore, so that the
    // layers follow the base game's result.
    for (int reel = 0; reel < kMainReels; ++reel) AmberValeAdjustReelLayers::SetLayers(tiles, spins, reel);
    Complete();
  }

 private:
  ISpinDataProvider& spins;
  IAmberValeLockSpinPresenter& lockSpin;
  IVisibleStoppedTilesModel& tiles;
  IBetModel& bets;
};

// The music fades in to its volume, or out to the one given, over a second.
class AmberValeFadeBGMTask final : public EventTask {
 public:
  // The fade-out volume has no effect when fading in, which ends at 1.
  AmberValeFadeBGMTask(bool fadeIn, float fadeOutVolume, Audio::IAnimationDrivenAudioPlayerController* audio)
      : fadeIn(fadeIn), fadeOutVolume(fadeOutVolume), audio(audio) {}

 private:
  void Wait() override {
    if (!audio) return Complete();
    // The start is fixed and not read from the player: a fade in begins at 0 and a fade out at 1,
    // so music at another volume jumps there first. A fade out to 0.25 runs from 1 to 0.25.
    const float from = fadeIn ? 0.0f : 1.0f;
    const float to = fadeIn ? 1.0f : fadeOutVolume;
    // The task lasts as long as the tween and completes at its end, so the next task finds the
    // music at its final volume.
    Engine::Tweens::Value(*this, from, to, 1.0f,
                          {&run, [this](float volume) { audio->ChangeMusicVolume(volume); }})
        .OnComplete({&run, [this] { Complete(); }});
  }

  bool fadeIn;
  float fadeOutVolume;
  Audio::IAnimationDrivenAudioPlayerController* audio;
};

// Shows or hides the first child of the scene object of that name.
class AmberValeToggleGameObjectTask final : public AbstractTask {
 public:
  AmberValeToggleGameObjectTask(std::string name, bool value, Core::Container& container)
      : name(std::move(name)), value(value), container(container) {}
  void Execute() override {
    Engine::Node* root = Engine::DefaultParent(container);
    Engine::Node* found = root ? root->Find(name) : nullptr;
    // The named node itself is not switched, just its first child. A missing scene, name or child
    // changes nothing, and the flow goes on.
    if (found && found->ChildCount() > 0) found->Child(0).SetActive(value);
    Complete();
  }

 private:
  std::string name;
  bool value;
  Core::Container& container;
};

// The newer auto-spin reels, for a game whose metadata asks for them.
class AmberValeUpdateAutoSpinConfigTask final : public AbstractTask {
 public:
  AmberValeUpdateAutoSpinConfigTask(Reels::IReelsAnimationChanger& changer, AmberValeAutoSpinConfig& config)
      : changer(changer), config(config) {}
  void Execute() override {
    // Without the newer config the reels keep the animation config they have; nothing is switched
    // back here.
    if (config.HasNewAutoSpinConfig()) changer.ChangeAnimationConfig("AUTO_SPIN");
    Complete();
  }

 private:
  Reels::IReelsAnimationChanger& changer;
  AmberValeAutoSpinConfig& config;
};

// Gives the gems on the main reels a random prize each, so that they show an amount without any
// reply. The amounts are for display: no locked symbol is passed with them, unlike in
// AmberValeRestoreSpinResultFromSavedTask.
class AmberValeUpdateInitialTokenPrizesTask final : public AbstractTask {
 public:
  AmberValeUpdateInitialTokenPrizesTask(IReelsContainerPM& reels, IBetModel& bets)
      : reels(reels), bets(bets) {}
  void Execute() override {
    static constexpr double kMultipliers[] = {0.5, 1, 1.5, 2, 2.5, 3};
    const std::vector<TileList> all = reels.GetCurrentTilesInReels();
    // The container may hold more or fewer reels than the main ones; the smaller count keeps the
    // index in range and leaves further reels alone.
    for (int reel = 0; reel < std::min(kMainReels, Core::Count(all)); ++reel) {
      for (const Core::Ref<ITileView>& tile : all[reel]) {
        if (!tile || tile->SymbolId() != GEM_SYMBOL_ID) continue;
        if (auto* gem = tile->TileNode().Get<AmberValeEmeraldSymbolView>()) {
          // Each gem draws for itself, so two gems can show the same prize. At a total bet of 200
          // a draw of 1.5 shows 300.
          const double multiplier = kMultipliers[Core::SharedRandom().Index(std::size(kMultipliers))];
          gem->SetPrizeValue(multiplier * static_cast<double>(bets.CurrentTotalBet()));
        }
      }
    }
    Complete();
  }

 private:
  IReelsContainerPM& reels;
  IBetModel& bets;
};

}  // namespace

// Ties the names used by the flow to the task classes. The names are matched as text, so they must
// stay as spelled, odd ones included. Each parameter list follows the first constructor arguments
// of its task in order and type; the remaining arguments are services. Changing a constructor's
// leading arguments means changing its list here too.
void RegisterTasks(Core::TypeRegistry& registry) {
  RegisterConditions(registry);
  RegisterCharacterTasks(registry);
  RegisterWinTasks(registry);
  RFKTask<AmberValeSetReelGridIdTask>(registry, "AmberValeSetReelGrid",
                                      {RFKParameter<std::string>("ReelGrid")});
  RFKTask<AmberValeUpdateReelGridStateTask>(registry, "AmberValeUpdateReelGridState",
                                            {RFKParameter<int>("ReelStop Offset")});
  RFKTask<AmberValeUpdateInitialTokenPrizesTask>(registry, "AmberValeUpdateInitialTokenPrizes");
  RFKTask<CollectionsTask<&IAmberValeEmeraldCollections::CollectInitialLockedGems>>(
      registry, "AmberValeGemsCollection");
  RFKTask<SetGameStateBoolTask>(registry, "SetGameStateBool", {RFKParameter<bool>("Value")});
  RFKTask<OnWinSequenceCompletedTask>(registry, "OnWinSequenceCompleted");
  RFKTask<AMBERVALESetAverageBetTask>(registry, "AMBERVALESetAverageBetTask");
  RFKTask<AmberValeSetProgressBarFillTask>(registry, "AmberValeSetProgressBarFill");
  RFKTask<AmberValeShowMilestoneTotalWinAmountTask>(registry, "AmberValeShowMilestoneTotalWinAmount");
  RFKTask<AmberValeShowProgressBarNotificationTask>(registry, "AmberValeShowProgressBarNotification");
  RFKTask<AmberValeResetSidePathTask>(registry, "AmberValeResetSidePath");
  RFKTask<AmberValeWaitForWrennaSequenceTask>(registry, "AmberValeWaitForWrennaSequence");
  RFKTask<AmberValeWaitForJPPopupCloseTask>(registry, "AmberValeWaitForJPPopupClose");
  RFKTask<AmberValePlayAudioClipTask>(registry, "AmberValePlayAudioClipTask",
                                      {RFKParameter<std::string>("CLIP ID")});
  RFKTask<AmberValePlayAudioTask>(registry, "AmberValePlayAudio", {RFKParameter<std::string>("AudioId")});
  RFKTask<AmberValeSetAnimationConigString>(registry, "AmberValeSetAnimationConig");
  RFKTask<AmberValeUpdateReelStopsTask>(registry, "AmberValeUpdateReelStops");
  RFKTask<AmberValeFadeBGMTask>(registry, "AmberValeFadeBGM",
                                {RFKParameter<bool>("Fade in"), RFKParameter<float>("Fade out volume")});
  RFKTask<AmberValeToggleGameObjectTask>(
      registry, "AmberValeToggleGameObject",
      {RFKParameter<std::string>("Game object"), RFKParameter<bool>("Value")});
  RFKTask<AmberValeUpdateAutoSpinConfigTask>(registry, "AmberValeUpdateAutoSpinConfig");
  // StartCollection, OnFeatureStart and UpgradeEmeraldSymbols report back, so they are registered
  // through the callback task and the flow waits for them. OnFeatureEnd and
  // RegisterTemporarilyUnregisteredReel don't, and the flow passes them at once.
  RFKTask<LockSpinCallbackTask<&IAmberValeLockSpinPresenter::StartCollection>>(registry,
                                                                               "AmberValeStartCollections");
  RFKTask<LockSpinCallbackTask<&IAmberValeLockSpinPresenter::OnFeatureStart>>(registry,
                                                                              "AmberValeEmeraldSpinsIntro");
  RFKTask<LockSpinTask<&IAmberValeLockSpinPresenter::OnFeatureEnd>>(registry, "AmberValeEmeraldSpinsOutro");
  RFKTask<LockSpinTask<&IAmberValeLockSpinPresenter::RegisterTemporarilyUnregisteredReel>>(
      registry, "AmberValeEmeraldRegisterReels");
  RFKTask<LockSpinCallbackTask<&IAmberValeLockSpinPresenter::UpgradeEmeraldSymbols>>(
      registry, "AmberValeUpgradeEmeraldSymbols");
  RFKTask<AmberValeUpdateSpinsCountTask>(registry, "AmberValeUpdateSpinsCount",
                                         {RFKParameter<std::string>("GameState")});
  RFKTask<AmberValeTogglerespinsCounterTask>(registry, "AmberValeTogglerespinsCounter",
                                             {RFKParameter<bool>("Value")});
  RFKTask<AmberValeRestoreSpinResultFromSavedTask>(registry, "AmberValeRestoreSpinResultFromSaved");
}

}  // namespace Qor::Slots::AmberVale

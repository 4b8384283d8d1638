/*
 * Connects Yarrow Plains to the shared slot framework in two steps. Register gives the type
 * registry the game's scene types, and the tasks and conditions under the names by which sequences
 * refer to them. The installer fills the container with the services that those tasks and
 * conditions take by reference in their constructors. A new task therefore needs a registration
 * here, and a binding too if it depends on a service that has none. The conditions keep no result
 * between calls: isMet reads the models afresh.
 */
#include "games/yarrow_plains/register.h"

#include <algorithm>

#include "core/signal_bus.h"
#include "core/text.h"
#include "core/type_registry.h"
#include "games/yarrow_plains/features.h"
#include "games/yarrow_plains/keypad.h"
#include "games/yarrow_plains/looper.h"
#include "games/yarrow_plains/message_bar.h"
#include "games/yarrow_plains/reel_effects.h"
#include "slots/bets/bet_model.h"
#include "slots/installers/module_installer.h"
#include "slots/providers/free_spins_model.h"
#include "slots/sequences/registry.h"
#include "slots/win_lines/register.h"
#include "slots/win_lines/tasks.h"

namespace Qor::Slots::YarrowPlains {
namespace {

class YarrowPlainSymbolIDProvider final : public Core::Object, public Symbols::ISymbolIDProvider {
 public:
  static constexpr char WILD[] = "W";
  static constexpr char SCATTER[] = "S";

  std::string GetWildSymbolID() const override { return WILD; }
  std::string GetScatterSymbolID() const override { return SCATTER; }
};

class YarrowPlainsGameSpecificInstaller final : public Installers::RFKConfigurationInstaller {
 public:
  static void Describe(Core::TypeTable<YarrowPlainsGameSpecificInstaller>& type) {
    type.Base<RFKConfigurationInstaller>().Field("expandingWildVO",
                                                 &YarrowPlainsGameSpecificInstaller::expandingWildVO);
  }

  void InstallBindings(Core::Container& container) override {
    // Bound as a value because IsWildReelCondition takes the settings themselves as a constructor
    // argument.
    container.BindValue(expandingWildVO);
    container.Bind<LionStampedePresenter>()
        .As<ILionStampedeExecutor, ILionStampedePM, LionStampedePresenter>();
    container.Bind<YarrowPlainsWinLinesAnimationLooper>()
        .As<IWinLinesAnimationLooper, IWinLinesAnimationLooperNotifier,
            YarrowPlainsWinLinesAnimationLooper>();
    // The win box's label and the coins fountain must be on the scene wherever their tasks run.
    container.DeclareSignal<WildAnimationSignal>();
    container.DeclareSignalWithSubscriber<SetWinBoxLabelSignal>();
    container.DeclareSignalWithSubscriber<CoinsAnimationSignal>();
    container.Bind<YarrowPlainsExpandingWildContainerPM>()
        .As<IExpandingWildContainerPM, YarrowPlainsExpandingWildContainerPM>();
    container.Bind<YarrowPlainSymbolIDProvider>().As<Symbols::ISymbolIDProvider>();
    // The player belongs to the container and not to PlayAnticipationTask, since its reel
    // subscriptions have to go on working after that task has completed.
    container.Bind<AnticipationPlayer>();
    // Bound under both types on purpose: the blur tasks ask for the interface, while
    // BlurredSymbol::Init asks for the class, because Register and Unregister are not part of the
    // interface.
    Installers::BindFromGameScene<SymbolsProvider>(container).As<ISymbolsProvider, SymbolsProvider>();
  }

 private:
  // The wild that makes a reel wild.
  ExpandingWildVO expandingWildVO;
};

// Compares ids exactly, case included, and looks only at the symbol that a win line is credited
// to. Without win lines the answer is false.
bool HasSymbol(const IWinDataProvider& wins, const std::string& symbol) {
  return std::ranges::any_of(wins.GetWinLines(),
                             [&](const WinLineVO& line) { return line.SymbolID == symbol; });
}

class HasFreeSpins final : public Sequences::AbstractCondition {
 public:
  explicit HasFreeSpins(ISpinDataProvider& spinData) : spinData(spinData) {}
  // The state is lowercased first, so "FreeSpins" and "FREESPINS" both match. The literal must
  // itself stay in lower case, or nothing would.
  bool isMet() override { return Core::ToLower(spinData.NextGameState()) == "freespins"; }

 private:
  ISpinDataProvider& spinData;
};

class HasSymbolOnWin final : public Sequences::AbstractCondition {
 public:
  HasSymbolOnWin(std::string symbolId, IWinDataProvider& wins) : symbolId(std::move(symbolId)), wins(wins) {}
  bool isMet() override { return HasSymbol(wins, symbolId); }

 private:
  std::string symbolId;
  IWinDataProvider& wins;
};

// The same test as HasSymbolOnWin with the id fixed to "F", so a sequence can use it without a
// parameter.
class HasLionOnWin final : public Sequences::AbstractCondition {
 public:
  explicit HasLionOnWin(IWinDataProvider& wins) : wins(wins) {}
  bool isMet() override { return HasSymbol(wins, "F"); }

 private:
  IWinDataProvider& wins;
};

class IsLastFreeSpinCondition final : public Sequences::AbstractCondition {
 public:
  explicit IsLastFreeSpinCondition(IFreeSpinsModel& freeSpins) : freeSpins(freeSpins) {}
  // Looks at the remaining count alone, not at whether free spins are running, so it is also met
  // wherever the model reports 0 outside them.
  bool isMet() override { return freeSpins.RemainingFreeSpins() == 0; }

 private:
  IFreeSpinsModel& freeSpins;
};

// A reel without symbols has none that differs.
class IsWildReelCondition final : public Sequences::AbstractCondition {
 public:
  // The wild's id comes from the installer's expandingWildVO, not from
  // YarrowPlainSymbolIDProvider. The two are set separately, so a change of the wild symbol has to
  // be made in both.
  IsWildReelCondition(int reelIndex, ISpinDataProvider& spinData, const ExpandingWildVO& settings)
      : reelIndex(reelIndex), spinData(spinData), wild(settings.wildSymbolID) {}
  bool isMet() override {
    const SymbolGrid& grid = spinData.GetReelGridSymbols();
    // A reel index outside the grid counts as not wild instead of throwing. This also covers an
    // empty grid.
    if (reelIndex < 0 || reelIndex >= static_cast<int>(grid.size())) return false;
    return std::ranges::all_of(grid[reelIndex], [&](const std::string& id) { return id == wild; });
  }

 private:
  int reelIndex;
  ISpinDataProvider& spinData;
  std::string wild;
};

// A win of at least the bet: in free spins, the spin's own share of the running total.
class HasCoinsAnimationCondition final : public Sequences::AbstractCondition {
 public:
  HasCoinsAnimationCondition(bool expected, IBetModel& bets, IFreeSpinsModel& freeSpins,
                             IWinDataProvider& wins)
      : expected(expected), bets(bets), freeSpins(freeSpins), wins(wins) {}
  bool isMet() override {
    // The exiting state is included so that the closing spin is still measured by its own share
    // and not by TotalWin.
    const bool inFreeSpins = freeSpins.IsInFreespins() || freeSpins.IsExitingFreeSpins();
    const std::int64_t win =
        inFreeSpins ? freeSpins.GetRunningTotalWin() - freeSpins.LastSpinRunningTotalWin() : wins.TotalWin();
    // With a running total of 500, 380 of it from before this spin, the win is 120. Against a bet
    // of 100 that reaches the bet, so the condition is met when expected is true and not met when
    // it is false. A win equal to the bet counts as reaching it.
    return (win >= bets.CurrentTotalBet()) == expected;
  }

 private:
  bool expected;
  IBetModel& bets;
  IFreeSpinsModel& freeSpins;
  IWinDataProvider& wins;
};

// Turns a signal into a sequence task. Signal must be constructible in braces from a single Value.
// The value is kept, not moved out, so the task can be executed again and fire the same signal.
template <class Signal, class Value>
class FireSignalTask final : public Sequences::AbstractTask {
 public:
  FireSignalTask(Value value, Core::SignalBus& bus) : value(std::move(value)), bus(bus) {}
  void Execute() override {
    bus.Fire(Signal{value});
    Complete();
  }

 private:
  Value value;
  Core::SignalBus& bus;
};

class WaitForReelSlowDownTask final : public Sequences::EventTask {
 public:
  WaitForReelSlowDownTask(int reelIndex, IReelsGridStateModel& reels) : reelIndex(reelIndex), reels(reels) {}

 private:
  void Wait() override {
    reels.GetReelSpinEvents(reelIndex).SlowDownStarted.Add(&waiting, [this](int) {
      // Unsubscribes before completing, so a later slow-down of the same reel cannot complete this
      // task a second time.
      waiting.Clear();
      Complete();
    });
  }

  int reelIndex;
  IReelsGridStateModel& reels;
  Core::Scope waiting{this};
};

}  // namespace

void Register(Core::TypeRegistry& registry) {
  // Plain structs such as MessageIcon and TextMessageMode are listed beside the components because
  // they have a Describe of their own and are held as members of the described types.
  registry.Add<YarrowPlainsGameSpecificInstaller, YarrowPlainsExpandingWildView, LionStampedeView,
               BetButtonsListener, WinBoxController, YarrowPlainsFreeSpinsWinBox, CoinsAnimationSignalHandler,
               BoolSetter, YarrowPlainsMessageDisplayView, IconsSetup, MessageIcon, TextMessageMode,
               IconsMessageMode, AutoSpinCounter, YarrowPlainsRemainingFreeSpins, SymbolsProvider,
               BlurredSymbol, TileHighlighter>();
  // The string is the task's identity in the registry and need not match the class:
  // IsLastFreeSpinCondition goes in as "IsLastFreeSpin". Renaming a class is harmless to
  // sequences, changing a string is not.
  RFKTask<PlayAnticipationTask>(registry, "PlayAnticipationTask");
  RFKTask<SymbolsBlurOnTask>(registry, "SymbolsBlurOnTask");
  // Parameters are listed in the order of the leading constructor arguments: here the reel index
  // comes first, followed by the two services. The index counts from 0.
  RFKTask<SymbolsBlurOffTask>(registry, "SymbolsBlurOffTask", {RFKParameter<int>("Reel index")});
  RFKCondition<HasFreeSpins>(registry, "HasFreeSpins");
  RFKCondition<HasSymbolOnWin>(registry, "HasSymbolOnWin", {RFKParameter<std::string>("SymbolId")});
  RFKCondition<IsLastFreeSpinCondition>(registry, "IsLastFreeSpin");
  // One template serves two registrations, here with a string and further down with a bool. The
  // parameter's type has to agree with the template's Value.
  RFKTask<FireSignalTask<SetWinBoxLabelSignal, std::string>>(
      registry, "SetWinBoxLabel", {RFKParameter<std::string>("Winbox label text")});
  RFKCondition<IsWildReelCondition>(registry, "IsWildReel", {RFKParameter<int>("ReelIndex")});
  RFKTask<YarrowPlainsExpandAllWildsTask>(registry, "ExpandAllWildsTask");
  // A shared task under a name with the game's prefix, which keeps it apart from other
  // registrations of the same class.
  RFKTask<GameFeatures::ExpandingWild::ClearExpandedWildsTask>(registry, "YarrowPlainsClearExpandedWilds");
  RFKCondition<HasLionOnWin>(registry, "HasLionOnWin");
  RFKTask<ShowLionStampedeTask>(registry, "ShowLionStampede");
  RFKTask<InformationPhase::StartLoopingWinLinesAnimations>(
      registry, "YarrowPlainsStartLoopingWinLinesAnimation", LoopingWinLinesParameters())
      .Description = kLoopingWinLinesFormats;
  RFKTask<InformationPhase::StartSetMainAnimBoolParamOnWinlineLoopIterTask>(
      registry, "YarrowPlainsStartSetMainAnimBoolParamWinlineLoopIterTask",
      {RFKParameter<std::string>("Param name"), RFKParameter<bool>("Value")})
      .Description =
      "Sets a bool parameter on main animator every time there is a winline loop iteration from "
      "StartWinlinesLoop task";
  RFKTask<InformationPhase::StopLoopingWinLinesAnimations>(registry,
                                                           "YarrowPlainsStopLoopingWinLinesAnimations");
  RFKTask<WaitForReelSlowDownTask>(registry, "WaitForReelSlowDownTask", {RFKParameter<int>("ReelIndex")});
  // "Assert" is the expected outcome: false turns the condition round, so it is met when the win
  // stays below the bet.
  RFKCondition<HasCoinsAnimationCondition>(registry, "HasCoinsAnimation", {RFKParameter<bool>("Assert")});
  RFKTask<FireSignalTask<CoinsAnimationSignal, bool>>(registry, "ShowCoinsAnimationTask",
                                                      {RFKParameter<bool>("CoinsAnimationEnabled")});
}

}  // namespace Qor::Slots::YarrowPlains

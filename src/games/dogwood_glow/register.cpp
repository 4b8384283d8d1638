/*
 * Connects the game's wilds to the container and to the sequences that run a spin. The installer
 * binds the presenter, the model and the symbol ids behind interfaces. The tasks and conditions
 * are small adapters: one waits for growth that is under way, one plays an animation on the
 * expanded wilds, and two answer questions about the count of wilds and the win lines. Register
 * adds the components and then each task and condition under its name.
 */
#include "games/dogwood_glow/register.h"

#include <algorithm>

#include "core/type_registry.h"
#include "games/dogwood_glow/expanding_wilds.h"
#include "games/dogwood_glow/views.h"
#include "slots/installers/module_installer.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots::DogwoodGlow {
namespace {

class DogwoodGlowSymbolIds final : public Core::Object, public Symbols::ISymbolIDProvider {
 public:
  std::string GetWildSymbolID() const override { return "WILD"; }
  std::string GetScatterSymbolID() const override { return "SCATTER"; }
};

class DogwoodGlowGameSpecificInstaller final : public Installers::RFKConfigurationInstaller {
 public:
  void InstallBindings(Core::Container& container) override {
    // One binding serves both interfaces, and they must lead to the same object: the view gives
    // itself to the first, and Animate on the second reads that view.
    container.Bind<DogwoodGlowExpandingWildsPresenter>()
        .As<IDogwoodGlowExpandingWildsPresenter, IDogwoodGlowExpandingWildsExecutor>();
    container.Bind<DogwoodGlowExpandingWildsModel>().As<IDogwoodGlowExpandingWildsModel>();
    container.Bind<DogwoodGlowSymbolIds>().As<Symbols::ISymbolIDProvider>();
  }
};

// Starts no expansion; it only waits for one that is under way. The container reports the end of the last
// expansion once, so a wait that starts after it would never end: with every wild grown, it completes at
// once.
class DogwoodGlowExpandWildsTask final : public Sequences::EventTask {
 public:
  // Takes the presenter's class rather than an interface, because WinningWilds and IsExpanding are
  // declared in neither of its interfaces.
  DogwoodGlowExpandWildsTask(bool expandAllWilds, DogwoodGlowExpandingWildsPresenter& presenter,
                             IExpandingWildContainerPM& container)
      : expandAllWilds(expandAllWilds), presenter(presenter), container(container) {}

 private:
  void Wait() override {
    // Each of the three tests alone ends the task at once. It waits just when the flag is off, a
    // winning wild is visible and some wild is still growing.
    if (expandAllWilds || presenter.WinningWilds().empty() || !presenter.IsExpanding()) return Complete();
    CompleteOn(container.WildsExpanded);
  }

  bool expandAllWilds;
  DogwoodGlowExpandingWildsPresenter& presenter;
  IExpandingWildContainerPM& container;
};

class DogwoodGlowAnimateExpandingWildsTask final : public Sequences::AbstractTask {
 public:
  DogwoodGlowAnimateExpandingWildsTask(std::string animation, bool fireAndForget,
                                       IDogwoodGlowExpandingWildsExecutor& executor)
      : animation(std::move(animation)), fireAndForget(fireAndForget), executor(executor) {}

  void Execute() override {
    // The task stays open until the executor calls Complete. With no wild to animate that call
    // comes before Animate returns.
    if (!fireAndForget)
      return executor.Animate(animation, {this, &DogwoodGlowAnimateExpandingWildsTask::Complete});
    // Passes an empty action and completes right after the triggers are set, so the sequence moves
    // on while the animations play.
    executor.Animate(animation, {});
    Complete();
  }

 private:
  std::string animation;
  bool fireAndForget;
  IDogwoodGlowExpandingWildsExecutor& executor;
};

class DogwoodGlowHasExpandingWildsCondition final : public Sequences::AbstractCondition {
 public:
  explicit DogwoodGlowHasExpandingWildsCondition(IDogwoodGlowExpandingWildsModel& model) : model(model) {}

  // Counts wilds placed since the last result, so it stays true after they have finished growing
  // and turns false when a new result arrives.
  bool isMet() override { return model.ExpandingWildsCount() > 0; }

 private:
  IDogwoodGlowExpandingWildsModel& model;
};

class DogwoodGlowHasWinLinesPayoutCondition final : public Sequences::AbstractCondition {
 public:
  explicit DogwoodGlowHasWinLinesPayoutCondition(IWinDataProvider& wins) : wins(wins) {}

  bool isMet() override {
    // One paying line is enough. Lines with a value of 0 do not count, and an empty list gives
    // false.
    return std::ranges::any_of(wins.GetWinLines(), [](const WinLineVO& line) { return line.WinValue > 0; });
  }

 private:
  IWinDataProvider& wins;
};

}  // namespace

void Register(Core::TypeRegistry& registry) {
  registry.Add<DogwoodGlowGameSpecificInstaller, DogwoodGlowExpandingWildsView, BonusesController,
               AllWinMultiplierViewTMP, SortingOrderByYPosition>();
  // The parameters stand in the order of the task's leading constructor arguments; the remaining
  // arguments are objects, not parameters. The same holds for the task below, with the animation
  // first and the flag second.
  RFKTask<DogwoodGlowExpandWildsTask>(registry, "DogwoodGlowExpandWilds",
                                      {RFKParameter<bool>("Expand all wilds")});
  RFKTask<DogwoodGlowAnimateExpandingWildsTask>(
      registry, "DogwoodGlowAnimateExpandingWilds",
      {RFKParameter<std::string>("Animation"), RFKParameter<bool>("Fire and forget")});
  RFKCondition<DogwoodGlowHasExpandingWildsCondition>(registry, "DogwoodGlowHasExpandingWilds");
  RFKCondition<DogwoodGlowHasWinLinesPayoutCondition>(registry, "DogwoodGlowHasWinLinesPayout");
}

}  // namespace Qor::Slots::DogwoodGlow

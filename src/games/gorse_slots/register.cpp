/*
 * Makes the game known to the engine: its components, its container bindings, and the names under
 * which flows use its tasks and conditions. Instead of a class per board step, small templates
 * wrap a method of the controller as a task or condition, and the tables below pair each method
 * with a name. The wrappers hold only a reference to the controller and perhaps one argument, so
 * the state of play stays in the controller. Register is the entry point, and also calls the
 * registration of the prize, reel and win display parts.
 */
#include "games/gorse_slots/register.h"

#include <type_traits>

#include "core/type_registry.h"
#include "games/gorse_slots/controller.h"
#include "slots/installers/module_installer.h"
#include "slots/sequences/registry.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::GameFeatures::Gorse {
namespace {

using Game = GorseMiniGameController;

// Carries the game's config as a described field and puts it in the container, from which views
// such as MiniGameCaseView have it injected.
class GorseModuleInstaller final : public Installers::RFKConfigurationInstaller {
 public:
  static void Describe(Core::TypeTable<GorseModuleInstaller>& type) {
    type.Base<RFKConfigurationInstaller>().Field("gorseConfig", &GorseModuleInstaller::gorseConfig);
  }

  void InstallBindings(Core::Container& container) override {
    Core::Log(Core::LogLevel::Debug, "Installing bindings");
    container.BindValue(gorseConfig);
    // The prize tasks hand the claim to one another through this model, so they must all be given
    // the same instance.
    container.Bind<GorseClaimModel>();
    container.Bind<Game>();
    container.Bind<GORSESkipBalanceRollUp>();
  }

 private:
  GorseConfig gorseConfig;
};

// Runs one step of the controller. One that takes a callback completes when that is called.
template <auto Step>
class BoardTask final : public Sequences::AbstractTask {
 public:
  explicit BoardTask(Game& game) : game(game) {}

  void Execute() override {
    // Chosen at compile time from the method's signature: one callable with the controller alone
    // runs and completes on return, any other is given a completion callback. A default argument
    // does not count, because it is not part of the method's type, so such a step still takes the
    // second branch.
    if constexpr (std::is_invocable_v<decltype(Step), Game&>) {
      (game.*Step)();
      Complete();
    } else {
      (game.*Step)({this, [this] { Complete(); }});
    }
  }

 private:
  Game& game;
};

// For steps that take one value set in the flow. The step must accept the value first and a
// callback second, and has to call it, or the flow stops there.
template <auto Step, class Argument>
class BoardTaskWith final : public Sequences::AbstractTask {
 public:
  // The flow's value comes before the injected controller, the order in which registration
  // supplies them.
  BoardTaskWith(Argument argument, Game& game) : argument(argument), game(game) {}

  void Execute() override {
    (game.*Step)(argument, {this, [this] { Complete(); }});
  }

 private:
  Argument argument;
  Game& game;
};

// Asks the controller afresh at each check, so the answer follows the game as it goes on. Wanted
// false gives the opposite condition from the same method.
template <auto Question, bool Wanted>
class BoardCondition final : public Sequences::AbstractCondition {
 public:
  explicit BoardCondition(Game& game) : game(game) {}

  bool isMet() override { return (game.*Question)() == Wanted; }

 private:
  Game& game;
};

// Takes the parameter's type from the same template argument as the task, so the two cannot drift
// apart.
template <auto Step, class Argument>
void AddTaskWith(Core::TypeRegistry& registry, const char* name, const char* label) {
  RFKTask<BoardTaskWith<Step, Argument>>(registry, name, {RFKParameter<Argument>(label)});
}

template <auto Question>
void AddConditions(Core::TypeRegistry& registry, const char* name, const char* oppositeName = nullptr) {
  RFKCondition<BoardCondition<Question, true>>(registry, name);
  // Without an opposite name only the positive condition exists, as with "UserIsContinuing".
  if (oppositeName != nullptr) RFKCondition<BoardCondition<Question, false>>(registry, oppositeName);
}

// The strings are what flows refer to, and several differ from the method: SelectNextCase is
// "GORSESelectCases". Renaming a method is harmless, while changing a string breaks the flows that
// use it.
void RegisterBoardTasks(Core::TypeRegistry& registry) {
  AddTaskWith<&Game::ShowBackgroundState, BackgroundState>(registry, "GORSEShowBackground",
                                                           "Background State");
  AddTaskWith<&Game::ShowHudState, HudState>(registry, "GORSEShowHud", "HUD State");
  AddTaskWith<&Game::ShowHideBars, bool>(registry, "GORSEShowHideGoldBars", "Show?");
  // Takes a delay in place of the bool that its name suggests.
  AddTaskWith<&Game::SpotLightIntroSequence, float>(registry, "GORSEShowHideSpotLights", "Time Delay");
  AddTaskWith<&Game::ShowSelectedCaseSpotlight, bool>(registry, "GORSEShowSelectedSpotLight", "show?");
  AddTaskWith<&Game::ShowFinalCase, bool>(registry, "GORSEShowHideFinalCase", "Show?");
  RFKTask<BoardTask<&Game::SelectMyCase>>(registry, "GORSESelectMyCase");
  RFKTask<BoardTask<&Game::MoveMyCaseToSelectedPosition>>(registry, "GORSEMoveMyCaseToSelectedPosition");
  RFKTask<BoardTask<&Game::SelectNextCase>>(registry, "GORSESelectCases");
  RFKTask<BoardTask<&Game::MoveSelectedCase>>(registry, "GORSEMoveSelectedCaseToRevealPosition");
  RFKTask<BoardTask<&Game::RevealSelectedCase>>(registry, "GORSERevealSelectedCase");
  RFKTask<BoardTask<&Game::SelectGoldBars>>(registry, "GORSESelectGoldBars");
  RFKTask<BoardTask<&Game::HideSelectedCases>>(registry, "GORSEHideSelectedCases");
  RFKTask<BoardTask<&Game::DeselectCase>>(registry, "GORSEDeselectCase");
  RFKTask<BoardTask<&Game::InitBankerOffer>>(registry, "GORSEInitBankerOffer");
  RFKTask<BoardTask<&Game::GoToNextPhase>>(registry, "GORSEGoToNextPhase");
  RFKTask<BoardTask<&Game::OptionToSwap>>(registry, "GORSEInitOptionToSwap");
  RFKTask<BoardTask<&Game::OptionToPeek>>(registry, "GORSEInitOptionToPeek");
  RFKTask<BoardTask<&Game::MoveFinalCaseToRevealPosition>>(registry, "GORSEMoveFinalCase");
  RFKTask<BoardTask<&Game::RevealFinalCase>>(registry, "GORSERevealFinalCase");
  RFKTask<BoardTask<&Game::InitFinalResult>>(registry, "GORSEInitFinalResult");
  RFKTask<BoardTask<&Game::StartFinalRollUp>>(registry, "GORSEStartFinalRollUp");
  RFKTask<BoardTask<&Game::InitOptionToContinue>>(registry, "GORSEInitOptionToContinue");
}

void RegisterBoardConditions(Core::TypeRegistry& registry) {
  AddConditions<&Game::HasSelectedMyCase>(registry, "HasSelectedMyCase", "HasNotSelectedMyCase");
  AddConditions<&Game::HasSelectedAllCases>(registry, "HasSelectedAllCases", "HasNotSelectedAllCases");
  AddConditions<&Game::HasQuickPicked>(registry, "HasQuickPicked", "HasNotQuickPicked");
  AddConditions<&Game::HasAcceptedBankersOffer>(registry, "HasAcceptedBankersOffer",
                                                "HasNotAcceptedBankersOffer");
  AddConditions<&Game::IsFinalPhase>(registry, "IsFinalPhase", "IsNotFinalPhase");
  // The name speaks of a null swap, but the answer is the controller's IsDefaultSwap.
  AddConditions<&Game::IsDefaultSwap>(registry, "IsSwapNull", "IsSwapNotNull");
  AddConditions<&Game::HasSwapped>(registry, "HasSwappedCase", "HasNotSwappedCase");
  AddConditions<&Game::HasPeeked>(registry, "UserIsPeeking", "UserIsNotPeeking");
  AddConditions<&Game::HasContinued>(registry, "UserIsContinuing");
  // These two ask separate controller methods, where the pairs above negate a single one. Folding
  // them into one call would be right only if the methods are exact opposites.
  AddConditions<&Game::IsBonusGreatWin>(registry, "IsBonusGreatWin");
  AddConditions<&Game::IsNotBonusGreatWin>(registry, "IsNotBonusGreatWin");
}

}  // namespace

void Register(Core::TypeRegistry& registry) {
  // A new component or installer of the game has to be added to this list as well as given its own
  // Describe.
  registry
      .Add<GorseModuleInstaller, GorseMiniGameView, GorseControlsView, MiniGameCaseView, GoldBarView,
           BonusSpotlightView, MiniGameBarAnimator, BonusCaseView, AnimationStateEvent, GorseAudioHelper>();
  RegisterBoardTasks(registry);
  RegisterBoardConditions(registry);
  RegisterPrizeTasks(registry);
  RegisterReelTasks(registry);
  RegisterWinDisplay(registry);
}

}  // namespace Qor::Slots::GameFeatures::Gorse

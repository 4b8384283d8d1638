/*
 * Adds everything of the stepper machine to the type registry: its components and animator
 * markers, and the tasks and conditions with their names and parameters. RegisterStepper runs
 * three local functions, one each for the animator, the reels and the win presentation. Every task
 * and condition goes by its class name without the ending "Task" or "Condition", and a new one
 * should keep to that.
 */
#include "slots/stepper/register.h"

#include "slots/sequences/registry.h"
#include "slots/stepper/reel_tasks.h"
#include "slots/stepper/win_tasks.h"

namespace Qor::Slots {
namespace {

void RegisterStepperAnimator(Core::TypeRegistry& registry) {
  using namespace MainAnimator::Stepper;
  // The five markers go in beside the component because its OnEnable looks for behaviours of
  // exactly these types.
  registry.Add<MainStepperAnimator, StepperStackedWinMechanimEvent, SpinCompletedMechanimEvent,
               FreespinsSelectorExitMechanimEvent, CameraAnimationCompletedMechanimEvent,
               StepperSymbolHighlightCompletedEvent>();
}

void RegisterStepperReels(Core::TypeRegistry& registry) {
  using namespace Reels::Stepper;
  registry.Add<ReelsContainerStepperView, ReelStepperView, Tiles::Stepper::MeshRendererCuller>();

  // Shared by the bool and float tasks below, so both show the same label for the parameter's
  // name.
  const auto name = RFKParameter<std::string>("Parameter name");
  RFKTask<ResetReelsNudgeTask>(registry, "ResetReelsNudge");
  RFKTask<SetReelsNudgeTask>(registry, "SetReelsNudge");
  // Parameters are listed in the order of the constructor's leading arguments, here type and then
  // skippable. The references that follow them in the constructor are not listed. Keep both orders
  // the same when adding one.
  RFKTask<SetReelsAnticipationTask>(registry, "SetReelsAnticipation",
                                    {RFKParameter<int>("Type"), RFKParameter<bool>("Skippable")});
  RFKTask<SetMainStepperAnimatorBoolParameterTask>(registry, "SetMainStepperAnimatorBoolParameter",
                                                   {name, RFKParameter<bool>("Parameter value")});
  RFKTask<SetMainStepperAnimatorFloatParameterTask>(registry, "SetMainStepperAnimatorFloatParameter",
                                                    {name, RFKParameter<float>("Parameter value")});
  // Both parameters are strings, so swapping them would still compile; the symbol comes first, as
  // in the constructor.
  RFKTask<ShowAnimationInReelIfSymbolPresentTask>(
      registry, "ShowAnimationInReelIfSymbolPresent",
      {RFKParameter<std::string>("SymbolID"), RFKParameter<std::string>("Parameter")});
  RFKCondition<HasPrecogCondition>(registry, "HasPrecog");
  RFKCondition<IsAnticipationDecidedCondition>(registry, "IsAnticipationDecided");
}

void RegisterStepperWins(Core::TypeRegistry& registry) {
  using namespace WinPresentation::Features::WinLines::Stepper;
  registry.Add<BackgroundHighlightStepperView, LineIndicatorsStepperView>();

  RFKTask<StepperShowAllWinHighlightsTask>(registry, "StepperShowAllWinHighlights");
  RFKTask<StepperShowStackedWinHighlightsTask>(registry, "StepperShowStackedWinHighlights");
  RFKTask<StepperStartAllWinHighlightsLoopTask>(registry, "StepperStartAllWinHighlightsLoop");
  // The description is set on what RFKTask returns, after the task has been registered.
  RFKTask<StepperStartStandardWinLoopTask>(registry, "StepperStartStandardWinLoop",
                                           {RFKParameter<WinLoopConfigVO>("Config")})
      .Description =
      "Will start the standard win loop that will highlight the winlines, this need to be stopped later with "
      "StepperStopStandardWinLoop";
  RFKTask<StepperStopAllWinHighlightsLoopTask>(registry, "StepperStopAllWinHighlightsLoop");
  RFKTask<StepperStopStackedWinHighlightsTask>(registry, "StepperStopStackedWinHighlights");
  RFKTask<StepperStopStandardWinLoopTask>(registry, "StepperStopStandardWinLoop");
  RFKTask<WaitForStackWinAnimationTask>(registry, "WaitForStackWinAnimation");
}

}  // namespace

void RegisterStepper(Core::TypeRegistry& registry) {
  RegisterStepperAnimator(registry);
  RegisterStepperReels(registry);
  RegisterStepperWins(registry);
}

}  // namespace Qor::Slots

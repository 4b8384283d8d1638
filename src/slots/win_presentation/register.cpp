/*
 * Makes the win presentation known to a type registry: scene components, sequence tasks and
 * conditions. Components are added by type alone, while tasks and conditions also get a name.
 * RegisterWinPresentation is the entry point and calls the local helper for the conditions last. A
 * new condition, task or component of this kind needs its line here as well as its class.
 */
#include "slots/win_presentation/register.h"

#include "slots/sequences/registry.h"
#include "slots/win_presentation/all_winning_symbols.h"
#include "slots/win_presentation/conditions.h"
#include "slots/win_presentation/scheduler.h"
#include "slots/win_presentation/tasks.h"
#include "slots/win_presentation/win_audio.h"
#include "slots/win_presentation/win_sequence.h"

namespace Qor::Slots {

namespace {

// Some names differ from their class: WinOnlyHasMinorSymbolsCondition goes by "WinOnlyHasMinors".
// Renaming a class therefore leaves its registered name as it was.
void RegisterWinConditions(Core::TypeRegistry& registry) {
  using namespace WinPresentation::Features::Conditions;
  // Shared by two conditions that differ just in whether the limit itself passes.
  const auto timesBet = RFKParameter<float>("Times the bet");
  RFKCondition<HasWinCondition>(registry, "HasWin");
  RFKCondition<HasBigWinCondition>(registry, "HasBigWin");
  RFKCondition<HasNoWinCondition>(registry, "HasNoWin");
  RFKCondition<HasNoWinInAutoSpinCondition>(registry, "HasNoWinInAutoSpin");
  RFKCondition<HasMoreThanOneWinLine>(registry, "HasMoreThanOneWinLineCondition");
  RFKCondition<HasWinAcrossXOrMoreLinesCondition>(registry, "HasWinAcrossXOrMoreLines",
                                                  {RFKParameter<int>("Minimum lines")});
  RFKCondition<HasWinMoreTimesBetCondition>(registry, "HasWinMoreTimesBet", {timesBet});
  RFKCondition<HasWinXOrMoreTimesBetCondition>(registry, "HasWinXOrMoreTimesBet", {timesBet});
  RFKCondition<WinOverBetIsGreaterThanOne>(registry, "WinOverBetIsGreaterThanOne");
  RFKCondition<WinLessThanOrEqualToOneCondition>(registry, "WinLessThanOrEqualToOne");
  // The parameters stand in the order of the constructor, minimum and then maximum. Both are int,
  // so the compiler wouldn't notice a swap.
  RFKCondition<WinIsWithinRangeCondition>(registry, "WinIsWithinRange",
                                          {RFKParameter<int>("Min value"), RFKParameter<int>("Max value")})
      .Description = "Returns true if total win is within specified range.";
  RFKCondition<HasFiveOfAKindWinCondition>(registry, "HasFiveOfAKindWin");
  // Lists no parameter, because the constructor takes the reel count as a named value.
  RFKCondition<HasFiveOfAKindWaysWinCondition>(registry, "HasFiveOfAKindWaysWin");
  RFKCondition<WinOnlyHasMinorSymbolsCondition>(registry, "WinOnlyHasMinors");
  RFKCondition<IsSkippingNowCondition>(registry, "IsSkippingNow");
  RFKCondition<IsNotSkippingNowCondition>(registry, "IsNotSkippingNow");
  // Lives outside the Conditions namespace, hence the longer name.
  RFKCondition<WinPresentation::WinningSymbolHasAudioCondition>(registry, "WinningSymbolHasAudio");
}

}  // namespace

void RegisterWinPresentation(Core::TypeRegistry& registry) {
  using namespace WinPresentation::Features;
  registry.Add<WinPresentation::System::WinPresentationMonoInstaller,
               WinPresentation::WinPresentationAudioMonoInstaller, WinComponentsMonoInstaller>();
  registry.Add<WinEmphasis::WinEmphasisView, WinEmphasis::WinEmphasisCompleteMechanimEvent>();
  // Covers both ways of showing five of a kind: the popup with its marker, and the scene view with
  // its installer.
  registry.Add<FiveOAK::FiveOAKPopupView, FiveOAK::FiveOAKView, FiveOAK::FiveOakAnimationEvent,
               FiveOAK::FiveOakMonoInstaller>();
  registry.Add<AllWinningSymbols::AllWinningSymbolsView, AllWinningSymbols::AllWinningSymbolsInstaller>();
  RFKTask<WinSequence::StartWinSequence>(registry, "TriggerStartWinSequence");
  RFKTask<WinSequence::CompleteWinSequence>(registry, "TriggerCompleteWinSequence");
  // This type and CancelWinCountUp are delegates, not task classes like ShowWinEmphasisTask, yet
  // they register through the same helper. The start delegate carries a completion callback; the
  // cancel delegate has no arguments.
  RFKTask<WinCountUp::TriggerWinCountUp>(registry, "TriggerWinCountup");
  RFKTask<WinCountUp::CancelWinCountUp>(registry, "CancelWinCountup");
  RFKTask<WinEmphasis::ShowWinEmphasisTask>(registry, "ShowWinEmphasisTask");
  RFKTask<FiveOAK::ShowFiveOAKTask>(registry, "ShowFiveOAKTask");
  RegisterWinConditions(registry);
}

}  // namespace Qor::Slots

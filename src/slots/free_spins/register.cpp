/*
 * Enters the free spins feature into the type registry: conditions and tasks under string names,
 * and popups, views, animation markers and the bonus wheel by type alone. RegisterFreeSpins is the
 * only function visible outside; it calls the two local helpers and then adds the remaining types
 * itself.
 */
#include "slots/free_spins/register.h"

#include "core/type_registry.h"
#include "slots/free_spins/bonus_wheel.h"
#include "slots/free_spins/popups.h"
#include "slots/free_spins/round_conditions.h"
#include "slots/free_spins/selector.h"
#include "slots/free_spins/tasks.h"
#include "slots/free_spins/views.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots {
namespace {

// The strings are independent of the class names and do not follow one pattern:
// IsNextRoundFreespinsCondition goes by NextRoundFreespins, while IsThisRoundFreespinsCondition
// keeps its Is. Renaming a class leaves its string alone, and changing a string affects whatever
// looks the condition up by it.
void RegisterRoundConditions(Core::TypeRegistry& registry) {
  using namespace GameFeatures::Freespins::Conditions;
  // Needs the next spin to be free as well. The entry below it also covers the last free spin.
  RFKCondition<IsFreespinsCondition>(registry, "IsFreeSpins");
  RFKCondition<IsThisRoundFreespinsCondition>(registry, "IsThisRoundFreeSpins");
  RFKCondition<IsNextRoundFreespinsCondition>(registry, "NextRoundFreespins");
  RFKCondition<IsNextRoundBaseGameCondition>(registry, "NextRoundBaseGame");
  RFKCondition<IsNextRoundEnterFreespinsCondition>(registry, "NextRoundEnterFreespins");
  RFKCondition<IsNextRoundExitFreespinsCondition>(registry, "NextRoundExitFreespins");
  RFKCondition<IsNextRoundLastFreespinsCondition>(registry, "NextRoundLastFreespins");
  RFKCondition<IsPreviousRoundFreespinsCondition>(registry, "PreviousRoundFreespins");
  RFKCondition<HasWinInFreespinsCondition>(registry, "HasWinInFreespins");
  RFKCondition<IsRetriggeringFreeSpinsCondition>(registry, "RetriggeringFreeSpins");
  RFKCondition<IsOnlyScattersOnWinLine>(registry, "IsOnlyScattersOnWinLine");
}

// Parameters are given by type and label in a fixed order. A task registered without a list
// declares none.
void RegisterFreeSpinsTasks(Core::TypeRegistry& registry) {
  using namespace GameFeatures::Freespins;
  RFKTask<ShowUniversalFreeSpinsIntroPopupTask>(registry, "ShowFreeSpinsIntroPopup");
  RFKTask<ShowUniversalFreeSpinsReTriggerPopupTask>(registry, "ShowFreeSpinsRetriggerPopup");
  RFKTask<ShowUniversalFreeSpinsOutroPopupTask>(registry, "ShowFreeSpinsOutroPopup",
                                                {RFKParameter<bool>("ShouldRemoveBaseGameWin")});
  RFKTask<PlayFreeSpinsTriggeredMusicTask>(registry, "PlayFreeSpinsTriggeredMusicTask");
  // The description is set on the entry that RFKTask returns, and it tells what the two strings
  // select.
  RFKTask<SetFreespinsNumberOnSymbolsTask>(
      registry, "SetFreespinsNumberOnSymbols",
      {RFKParameter<std::string>("Symbol ID"), RFKParameter<std::string>("Text component name")})
      .Description =
      "Looks for the rich-text labels inside each symbol with the given id whose name is the given component "
      "name, and sets their text to the number of free spins won.";
  RFKTask<ShowLastFreeSpinTask>(registry, "ShowLastFreeSpinTask");
  RFKTask<AnimateSelectFreespinsTask>(registry, "AnimateSelectFreespins");
  RFKTask<ResetSelectFreespinsTask>(registry, "ResetSelectFreespins");
}

}  // namespace

void RegisterFreeSpins(Core::TypeRegistry& registry) {
  using namespace GameFeatures::Freespins;
  RegisterRoundConditions(registry);
  RegisterFreeSpinsTasks(registry);
  // The current popups, the multiplier label and a debug variant of the outro popup.
  registry.Add<UniversalFreeSpinsIntroPopup, UniversalReTriggerFreeSpinsPopup, UniversalFreeSpinsOutroPopup,
               LastFreeSpinPopupView, FreeSpinsMultiplierValueView, DebugUniversalFreeSpinsOutroPopup>();
  // These markers have no members of their own. The popups tell them apart by type, so each state
  // that a popup waits for has a type to itself.
  registry
      .Add<UniversalFreeSpinsIntroPopupIntroCompletedEvent, UniversalFreeSpinsIntroPopupOutroCompletedEvent,
           UniversalFreeSpinsOutroPopupIntroCompletedEvent, UniversalFreeSpinsOutroPopupOutroCompletedEvent,
           LastFreeSpinAnimationEvent>();
  // The installer in this group binds the presenters of the older popups, so a scene that uses it
  // gets both presenters and the retrigger configuration.
  registry.Add<FreeSpinsAwardedView, FreeSpinsRewardView, FreeSpinsPopupIntro, FreeSpinsPopupOutro,
               FreespinsFeaturesMonoInstaller>();
  registry.Add<FreeSpinsIntroFadeInCompleteAnimationEvent, FreeSpinsIntroFadeOutCompleteAnimationEvent,
               FreeSpinsOutroFadeInCompleteEvent, FreeSpinsOutroFadeOutCompleteEvent,
               FreeSpinsIntroCompleteEvent, FreeSpinsOutroCompleteEvent, FreeSpinsRewardAnimationEvent>();
  // The wheel's own Describe exposes SetReelsInPlace, the method its animation calls.
  registry.Add<TQBonusWheel, TQBonusWheelOutroCompletedEvent>();
}

}  // namespace Qor::Slots

/*
 * Enters the anticipation feature in the type registry: first the view, marker and installer
 * types, then the tasks and conditions under string names. A task's entry also gives the names and
 * types of the values that its constructor takes first. The services that follow them in the
 * constructor are not listed.
 */
#include "slots/anticipation/register.h"

#include "core/type_registry.h"
#include "slots/anticipation/conditions.h"
#include "slots/anticipation/tasks.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots {

void RegisterAnticipation(Core::TypeRegistry& registry) {
  using namespace GameFeatures::Anticipation;
  registry.Add<AnticipationView, AnticipationOnReelView, AnticipationCompletedMechanimEvent,
               AnticipationMonoInstaller>();

  RFKTask<HideAnticipationTask>(registry, "HideAnticipation");
  // The registered name need not equal the class name: here the Task suffix is dropped, while
  // WaitForReelToStopTask keeps it.
  RFKTask<ScheduleShowAnticipationTask>(registry, "ScheduleShowAnticipation",
                                        {RFKParameter<int>("ReelToShowAttentionOn")});
  RFKTask<WaitForReelToStopTask>(registry, "WaitForReelToStopTask",
                                 {RFKParameter<int>("AnticipationReelIndex")});
  RFKTask<SetAnticipationSpinConfigTask>(registry, "SetAnticipationSpinConfig");
  RFKTask<SetStandardAnimationConfigTask>(registry, "SetStandardAnimationConfigTask");
  // The anticipation reel comes before the trigger reel here, as in this constructor.
  // ShowAnticipation below has them the other way round.
  RFKTask<ShowAnticipationOnReelTask>(
      registry, "ShowAnticipationOnReelTask",
      {RFKParameter<int>("AnticipationReelIndex"), RFKParameter<int>("AnticipationTriggerReelIndex"),
       RFKParameter<AnticipationReelTriggerMode>("AnticipationTriggerReelMode")});
  RFKTask<ShowAnticipationTask>(
      registry, "ShowAnticipation",
      {RFKParameter<int>("TriggerReel"), RFKParameter<ReelEvent>("TriggerMode"),
       RFKParameter<int>("AnticipationReel"), RFKParameter<ReelEvent>("AnticipationMode")});

  RFKCondition<HasAnyFreespinsOnReelsCondition>(registry, "HasAnyFreespinsOnReelsCondition");
  RFKCondition<HasFreespinsOnReelsCondition>(registry, "HasFreespinsOnReelsCondition");
  // It stays registered, and the reason is set on the entry that the call returns.
  RFKCondition<HasFreespinsOnFirstFourReelsCondition>(registry, "HasFreespinsOnFirstFourReels")
      .ObsoleteReason = "Use has symbol on reel variants.";
}

}  // namespace Qor::Slots

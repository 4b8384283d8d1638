/*
 * Adds the attention installer, its tasks and its condition to the type registry, the tasks and
 * the condition under the names given here as strings.
 */
#include "slots/attention/register.h"

#include "core/type_registry.h"
#include "slots/attention/attention.h"
#include "slots/attention/scatters.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots {

void RegisterAttention(Core::TypeRegistry& registry) {
  using namespace GameFeatures::Attention;
  registry.Add<AttentionMonoInstaller>();
  RFKTask<AttentionAnimationTask>(registry, "AttentionAnimation");
  RFKTask<ShowAttentionAnimationTask>(registry, "ShowAttentionAnimationTask",
                                      {RFKParameter<bool>("ShowWinPotential")});
  // Qualified in full because the using directive above covers only the Attention namespace.
  RFKTask<GameFeatures::ScatterAttention::AnimateScattersTask>(registry, "AnimateScatters");
  RFKCondition<ShouldShowAttentionCondition>(registry, "ShouldShowAttentionCondition");
}

}  // namespace Qor::Slots

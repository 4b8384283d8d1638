/*
 * Fills the tester's list of precogs and hands the view to the presenter; without a presenter the
 * node is switched off before dropdown is touched.
 */
#include "slots/debug/precog_override.h"

#include "slots/precog/precog_selection.h"

namespace Qor::Slots::Debug {

void DebugPrecogOverride::Describe(Core::TypeTable<DebugPrecogOverride>& type) {
  type.Base<Component>().Inject(&DebugPrecogOverride::Init).Field("dropdown", &DebugPrecogOverride::dropdown);
}

void DebugPrecogOverride::Init(IDebugPrecogOverridePresenter* presenter,
                               const GameFeatures::Precog::PrecogAnimationConfiguration* animations) {
  if (presenter == nullptr) {
    GetNode().SetActive(false);
    return;
  }
  if (dropdown->options.empty() && animations != nullptr) {
    // The blank first entry is the choice that yields an empty name, which means no override.
    dropdown->options.emplace_back();
    for (const auto& animation : animations->animationConfigs) dropdown->options.push_back(animation.key);
  }
  presenter->InitView(*this);
}

}  // namespace Qor::Slots::Debug

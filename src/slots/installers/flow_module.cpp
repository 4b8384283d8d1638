/*
 * Binds the free spins features, the transitions of the main animator and its parameters and
 * events. The first two are handed to installers of their own along with their settings. The bonus
 * wheel and the free spins selector are added only for games that switch them on.
 */
#include "slots/installers/flow_module.h"

#include "slots/animation/main_animator.h"
#include "slots/free_spins/presenters.h"
#include "slots/transitions/main_animator_transitions.h"

namespace Qor::Slots::Installers {

void FlowModuleInstaller::Describe(Core::TypeTable<FlowModuleInstaller>& type) {
  using Self = FlowModuleInstaller;
  type.Base<RFKConfigurationInstaller>()
      .Field("sounds", &Self::sounds)
      .Field("freeSpinsRetriggerConfigVo", &Self::freeSpinsRetriggerConfigVo)
      .Field("BonusWheelConfiguration", &Self::BonusWheelConfiguration)
      .Field("freespinsSelectorConfiguration", &Self::freespinsSelectorConfiguration)
      .Field("hasBonusWheel", &Self::hasBonusWheel)
      .Field("hasFreespinsSelector", &Self::hasFreespinsSelector);
}

void FlowModuleInstaller::InstallBindings(Core::Container& container) {
  using namespace GameFeatures::Freespins;
  container.Install<FreespinsFeaturesInstaller>(freeSpinsRetriggerConfigVo);
  container.Install<Transitions::MainAnimatorTransitions::MainAnimatorTransitionsInstaller>(sounds);
  using namespace MainAnimator::CustomEvents;
  // One model stands behind all three interfaces. ApplyGlobalValueToMainAnimatorTask sets its
  // parameters through IMainAnimatorCustomParameterExecutor.
  container.Bind<MainAnimatorCustomEventsModel>()
      .As<IMainAnimatorCustomEventsModel, IMainAnimatorCustomParameterExecutor,
          IMainAnimatorEventsPresenter>();
  if (hasBonusWheel) {
    container.Bind<BonusWheelPM>().As<IBonusWheelPM>();
    container.BindValue(BonusWheelConfiguration);
  }
  if (hasFreespinsSelector) {
    // The configuration goes straight to the model as an argument, whereas the wheel's above
    // becomes a binding that others can resolve.
    container.Bind<FreespinsSelectorModel>().As<IFreespinsSelectorModel>().With(
        freespinsSelectorConfiguration);
  }
}

}  // namespace Qor::Slots::Installers

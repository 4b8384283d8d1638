/*
 * Reads the awarded spins, the multiplier and the round's total from the free spins model and
 * passes them on as events for a view to display. The view answers through NotifyCompleted, which
 * raises Completed for whoever called Show. The installer binds each presenter under both of its
 * interfaces, together with the retrigger configuration.
 */
#include "slots/free_spins/presenters.h"

#include "slots/free_spins/values.h"
#include "slots/logging/log.h"

namespace Qor::Slots::GameFeatures::Freespins {

void FreeSpinsAwardedPM::Show() {
  const Core::Value freespins = RequiredEntry(dataProvider, FreespinsValues::freespins);
  const Core::Value multiplier = RequiredEntry(dataProvider, FreespinsMultiplierValues::multiplier);
  if (!freespins.HasValue() || !multiplier.HasValue()) return NotifyCompleted();
  ShowRequested.Raise(freespins.ToInt32(), multiplier.ToInt32());
}

void FreeSpinsRewardPM::Show() {
  const Core::Value win = RequiredEntry(dataProvider, FreespinsValues::runningTotalWin);
  // The error is only logged: the request below still goes out with 0, so the end of the round is
  // not held up.
  if (!win.HasValue()) {
    Log::ERROR("FreeSpinsRewardPM.Show > DataProvider.GameSpecificValues doesn't contain value for key {0}",
               FreespinsValues::runningTotalWin);
  }
  ShowRequested.Raise(win.HasValue() ? win.ToInt64() : 0);
}

void FreespinsFeaturesInstaller::InstallBindings(Core::Container& container) {
  container.Bind<FreeSpinsAwardedPM>().As<IFreeSpinsAwardedPM, IFreeSpinsAwardedExecutor>();
  container.Bind<FreeSpinsRewardPM>().As<IFreeSpinsRewardPM, IFreeSpinsRewardExecutor>();
  container.BindValue(config);
}

void FreespinsFeaturesMonoInstaller::Describe(Core::TypeTable<FreespinsFeaturesMonoInstaller>& type) {
  type.Base<Component>().Field("freeSpinsRetriggerConfigVo",
                               &FreespinsFeaturesMonoInstaller::freeSpinsRetriggerConfigVo);
}

}  // namespace Qor::Slots::GameFeatures::Freespins

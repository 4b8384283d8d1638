/*
 * Binds IdlePrizeSprintService to IPrizeSprintService, so that a widget request just runs its
 * callback at once.
 */
#include "app/pending/installer.h"

#include "app/pending/idle_lobby_features.h"

namespace Qor::Modules::Pending {

void PendingModulesInstaller::InstallBindings(Core::Container& container) {
  container.Bind<IdlePrizeSprintService>().As<PrizeSprint::IPrizeSprintService>();
}

}  // namespace Qor::Modules::Pending

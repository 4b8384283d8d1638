/*
 * Adds the analytics installers and the settings button component to the type registry in one
 * call.
 */
#include "app/analytics/register.h"

#include "app/analytics/installer.h"
#include "app/analytics/shell.h"

namespace Qor::Modules {

void RegisterAnalytics(Core::TypeRegistry& registry) {
  registry.Add<Analytics::AnalyticsSignalsInstaller, Analytics::AnalyticDataInstaller,
               Analytics::SettingsAnalyticsButtonTrigger>();
}

}  // namespace Qor::Modules

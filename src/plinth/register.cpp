#include "plinth/register.h"

#include "core/type_registry.h"
#include "plinth/analytics/installer.h"
#include "plinth/audio/register.h"
#include "plinth/core_installer.h"
#include "plinth/networking/register.h"
#include "plinth/orchestration/register.h"
#include "plinth/purchases/register.h"
#include "plinth/scene_helpers/register.h"
#include "plinth/utils/register.h"

namespace Plinth {

void Register(Core::TypeRegistry& registry) {
  registry.Add<PlinthCoreMonoInstaller, Orchestration::OrchestratorMonoInstaller>()
      .Add<Analytics::AnalyticsMonoInstaller>();
  RegisterOrchestration(registry);
  RegisterUtils(registry);
  RegisterAccounts(registry);
  RegisterEconomy(registry);
  RegisterAudio(registry);
  RegisterSceneHelpers(registry);
}

}  // namespace Plinth

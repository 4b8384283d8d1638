/*
 * Gathers the framework's type registration behind one call. The installers are added here
 * directly; the same registry then passes through each module's own function, which adds that
 * module's types.
 */
#include "plinth/register.h"

#include "core/type_registry.h"
#include "plinth/analytics/installer.h"
#include "plinth/assets/register.h"
#include "plinth/audio/register.h"
#include "plinth/core_installer.h"
#include "plinth/networking/register.h"
#include "plinth/orchestration/register.h"
#include "plinth/purchases/register.h"
#include "plinth/scene_helpers/register.h"
#include "plinth/screens/register.h"
#include "plinth/ui/register.h"
#include "plinth/utils/register.h"
#include "plinth/widgets/register.h"

namespace Plinth {

// The registry is only borrowed for the calls. A module with a new register function needs its
// call added to this list.
void Register(Core::TypeRegistry& registry) {
  registry.Add<PlinthCoreMonoInstaller, Orchestration::OrchestratorMonoInstaller>()
      .Add<Analytics::AnalyticsMonoInstaller>();
  RegisterOrchestration(registry);
  RegisterUtils(registry);
  RegisterAccounts(registry);
  RegisterEconomy(registry);
  RegisterAudio(registry);
  RegisterSceneHelpers(registry);
  RegisterAssets(registry);
  RegisterScreens(registry);
  RegisterUI(registry);
  RegisterWidgets(registry);
}

}  // namespace Plinth

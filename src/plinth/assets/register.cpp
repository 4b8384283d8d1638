/*
 * Enters the asset module in the type registry. The installers, among them the empty mock, go in
 * as plain types, while the tasks that load and unload a bundle go in with a name, a shared group
 * and labelled parameters.
 */
#include "plinth/assets/register.h"

#include "plinth/assets/bundle_tasks.h"
#include "plinth/assets/bundle_urls.h"
#include "plinth/assets/installer.h"
#include "plinth/orchestration/registry.h"

namespace Plinth {

void RegisterAssets(Core::TypeRegistry& registry) {
  using namespace AssetLoading;
  using namespace Orchestration::Serializable;
  constexpr char kGroup[] = "Plinth.AssetLoading";

  registry.Add<AssetLoadingMonoInstaller, AssetLoading::Mocks::AssetLoadingMockMonoInstaller,
               Qor::Services::Assets::LocalBucketInstaller>();
  Task<LoadBundleDuringInfoScreenTask>(registry, "LoadBundle", kGroup, {Parameter<std::string>("Bundle ID")});
  Task<UnloadBundleTask>(registry, "UnloadBundle", kGroup,
                         {Parameter<std::string>("Bundle ID"), Parameter<bool>("Unload all loaded objects")});
}

}  // namespace Plinth

#include "app/store/register.h"

#include "app/store/installer.h"

namespace Qor::Modules {

void RegisterStore(Core::TypeRegistry& registry) {
  registry.Add<Purchases::BrightwellStoreInstaller>();
}

}  // namespace Qor::Modules

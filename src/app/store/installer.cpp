/*
 * Installs the app's store from content: it puts the app's own service behind Plinth's store
 * interface and adds the listener that credits a bundle's extra medallions.
 */
#include "app/store/installer.h"

#include "app/store/purchase_listeners.h"
#include "app/store/store_service.h"
#include "engine/device/device.h"

namespace Qor::Modules::Purchases {

void BrightwellStoreInstaller::Describe(Core::TypeTable<BrightwellStoreInstaller>& type) {
  // Content sets the field by this string, underscore included, so renaming the C++ member is
  // harmless but changing the string is not.
  type.Base<InstallerComponent>().Field("_medallionAdjustmentSource",
                                        &BrightwellStoreInstaller::medallionAdjustmentSource);
}

void BrightwellStoreInstaller::InstallBindings(Core::Container& container) {
  container.Bind<BrightwellStoreService>().As<Plinth::Purchases::IStoreService>();
  // The listener does its work by subscribing in its constructor. Eager creates it without waiting
  // for someone to ask for it, as otherwise completed purchases could go by unheard. With supplies
  // the source text, and the container resolves the services.
  container.Bind<BundleMedallionAssigner>().With(medallionAdjustmentSource).Eager();
}

}  // namespace Qor::Modules::Purchases

/*
 * Binds the spin message builder in a game's container and turns failed requests into analytics
 * reports. The scene's installer component delegates to the normal installer, which makes the
 * binding; the error helper is independent of both.
 */
#include "host/container_integration.h"

#include "core/format.h"
#include "host/spin_message.h"

namespace Qor::ContainerIntegration {

void ContainerIntegrationNormalInstaller::BindQorApplication(Core::Container& container) {
  container.Bind<GameIntegration::WeftSpinMessageBuilder>().As<GameIntegration::ISpinMessageBuilder>();
}

void ContainerIntegrationInstaller::Describe(Core::TypeTable<ContainerIntegrationInstaller>& type) {
  type.Base<InstallerComponent>()
      .Field("toolbarHasBalanceWidget", &ContainerIntegrationInstaller::toolbarHasBalanceWidget)
      .Field("gameRelativeFolder", &ContainerIntegrationInstaller::gameRelativeFolder);
}

void ContainerIntegrationInstaller::InstallBindings(Core::Container& container) {
  container.Install<ContainerIntegrationNormalInstaller>();
}

void Handlers::AnalyticsSpinServiceHelper::TriggerSpinServiceErrorEvent(
    const std::exception* exception, const Modules::Games::PublishSpinServiceErrorEvent& publish) {
  // The cast gives null for a null exception as well as for one of another type, so both are
  // ignored.
  const auto* error = dynamic_cast<const TransportError*>(exception);
  if (error == nullptr) return;
  // The dynamic type is named, so a subclass of TransportError appears under its own name.
  const std::string description = Core::ShortName(typeid(*error)) + ": " + error->what();
  // A code of -1 tells the receiver that there was no response.
  publish(error->responseCode.value_or(-1),
          Core::Format("Status:{0} - Exception:{1}", error->status, description));
}

}  // namespace Qor::ContainerIntegration

// What a game's own container needs in order to talk to its host.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/scene/context.h"
#include "host/game_events.h"

namespace Qor::ContainerIntegration {

// Binds the builder of spin messages.
class ContainerIntegrationNormalInstaller final : public Core::Object, public Core::IInstaller {
 public:
  void InstallBindings(Core::Container& container) override { BindQorApplication(container); }

  // Binds a listener, which starts with the container and is disposed with it.
  template <class T>
  static void RegisterMessagesSupport(Core::Container& container) {
    container.Bind<T>().template As<Core::IDisposable>().Eager();
  }

 private:
  static void BindQorApplication(Core::Container& container);
};

class ContainerIntegrationInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<ContainerIntegrationInstaller>& type);

  void InstallBindings(Core::Container& container) override;

  bool toolbarHasBalanceWidget = false;
  std::string gameRelativeFolder;
};

namespace Handlers {

// A request that failed on its way, or that the server refused.
class TransportError : public std::runtime_error {
 public:
  TransportError(const std::string& message, std::string status,
                 std::optional<std::int32_t> responseCode = {})
      : std::runtime_error(message), status(std::move(status)), responseCode(responseCode) {}

  std::string status;
  // Nothing when there was no response.
  std::optional<std::int32_t> responseCode;
};

namespace AnalyticsSpinServiceHelper {

// Reports a TransportError, and ignores anything else.
void TriggerSpinServiceErrorEvent(const std::exception* exception,
                                  const Modules::Games::PublishSpinServiceErrorEvent& publish);

}  // namespace AnalyticsSpinServiceHelper
}  // namespace Handlers
}  // namespace Qor::ContainerIntegration

// Runs one slot game without the app. What this binds is all that a game may ask of its host.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/context.h"
#include "host/spin_message.h"

namespace Qor::Slots::Standalone {

// Put it on the game's node ahead of the master installer, or in a context above the game. It plays against
// the backend environment that is bound above it, or else the built-in one.
class ContainerMockMonoInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<ContainerMockMonoInstaller>& type);

  void InstallBindings(Core::Container& container) override;

  // Until the guest's own balance is known.
  std::int64_t InitialBalance = 1'000'000;
  bool toolbarHasBalanceWidget = false;
  std::string gameRelativeFolder;
  Qor::GameIntegration::GameProvider GameProvider = Qor::GameIntegration::GameProvider::Vennel;
};

class ContainerMockInstaller final : public Core::Object, public Core::IInstaller {
 public:
  explicit ContainerMockInstaller(ContainerMockMonoInstaller& settings) : settings(settings) {}

  void InstallBindings(Core::Container& container) override;

 private:
  void BindPlayer(Core::Container& container) const;
  void BindBackend(Core::Container& container) const;
  void BindFeatures(Core::Container& container) const;

  ContainerMockMonoInstaller& settings;
};

// Binds the delegates through which a game reports to its host. They log or do nothing, except that running
// out of tokens offers a top-up.
void RegisterAnalyticsDelegates(Core::Container& container);

}  // namespace Qor::Slots::Standalone

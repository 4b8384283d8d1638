// The spin pipeline's bindings. The communications module uses the plain installers; the components are for
// games that are composed in their scene.
#pragma once

#include <vector>

#include "engine/scene/context.h"
#include "host/spin_message.h"
#include "slots/bets/coin_values_config.h"
#include "slots/spin/remote_config.h"

namespace Qor::Slots::Services::Installers {

// The service alone; the game's dialect adds its parser.
void BindSpinService(Core::Container& container);
// The signals that every game has, the providers with their delegates, the bet model and spin analytics.
void BindSpinModels(Core::Container& container, const Bets::AvailableCoinValuesConfigVO& coinValues);

class SpinInstaller final : public Core::Object, public Core::IInstaller {
 public:
  explicit SpinInstaller(Bets::AvailableCoinValuesConfigVO coinValues) : coinValues(std::move(coinValues)) {}

  void InstallBindings(Core::Container& container) override;

 private:
  Bets::AvailableCoinValuesConfigVO coinValues;
};

class SpinMonoInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<SpinMonoInstaller>& type);

  void InstallBindings(Core::Container& container) override;

  Bets::AvailableCoinValuesConfigVO availableCoinValuesConfigVO;
};

// The spin and pick services and the init post-processors of the kit's own dialect.
class DefaultSpinServiceInstaller final : public Core::Object, public Core::IInstaller {
 public:
  void InstallBindings(Core::Container& container) override;
};

// The game's own copy of its spin configuration, and the debug panel's way to change it.
class CommonSpinServiceInstaller final : public Core::Object, public Core::IInstaller {
 public:
  CommonSpinServiceInstaller(RemoteConfigVO config, std::vector<DebugSpinRequestVO> debugSpins,
                             std::vector<DebugLocalSpinVO> debugLocalSpins)
      : config(std::move(config)),
        debugSpins(std::move(debugSpins)),
        debugLocalSpins(std::move(debugLocalSpins)) {}

  void InstallBindings(Core::Container& container) override;

 private:
  RemoteConfigVO config;
  std::vector<DebugSpinRequestVO> debugSpins;
  std::vector<DebugLocalSpinVO> debugLocalSpins;
};

class CommonSpinServiceMonoInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<CommonSpinServiceMonoInstaller>& type);

  void InstallBindings(Core::Container& container) override;

  RemoteConfigVO config;
  std::vector<DebugSpinRequestVO> debugSpins;
  std::vector<DebugLocalSpinVO> debugLocalSpins;
  Qor::GameIntegration::GameProvider GameProvider = Qor::GameIntegration::GameProvider::Vennel;
};

class SessionWinDataProviderInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override;
};

// The spin service and both parsers of the kit's own dialect.
class VennelContainerIntegrationMonoInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override;
};

}  // namespace Qor::Slots::Services::Installers

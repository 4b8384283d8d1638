// Keeps a long run fresh: watches the connection, and takes the app back through loading when it must.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/context.h"

namespace Qor::Modules::RefreshAppService {

// Probes the network when the backend has been quiet or unreachable. Three failures in a row disconnect.
class IInternetMonitoringService {
 public:
  virtual ~IInternetMonitoringService() = default;

  virtual bool IsConnected() const = 0;
  virtual void Reset() = 0;
  virtual void Initialize() = 0;

  Core::Event<> Disconnected;
  Core::Event<> Connected;
};

class IRefreshAppService {
 public:
  virtual ~IRefreshAppService() = default;

  virtual bool AppEnteredBackgroundMode() const = 0;
  virtual bool AppShouldRestart() const = 0;
  // The restart waits for a state that allows it.
  virtual void ForceRestart() = 0;

  Core::Event<> RestartAppTriggeredEvent;
};

struct RefreshSettings {
  std::int32_t RestartFromBackgroundMinutes = 60;
  std::int32_t ForcedRestartMinutes = 1440;
  std::int32_t CheckRestartMinutes = 1;
  // In seconds.
  float DateChangeTolerance = 0.5f;
  std::vector<std::string> AllowedRestartStates;
  std::string MainHUDState = "MAIN";
};

// The addresses to probe are settings: start-up binds them as text under the ids "PingAddress" and
// "LastResortPingAddress".
class RefreshAppServiceInstaller final : public Engine::InstallerComponent, public RefreshSettings {
 public:
  static void Describe(Core::TypeTable<RefreshAppServiceInstaller>& type);
  void InstallBindings(Core::Container& container) override;
};

}  // namespace Qor::Modules::RefreshAppService

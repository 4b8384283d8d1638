// Help for the player, through web forms or through the support desk, as the feature configuration says.
#pragma once

#include <cstdint>
#include <string>

#include "core/enum.h"
#include "engine/scene/context.h"
#include "plinth/orchestration/task.h"

namespace Qor::Modules::PlayerSupport {

CORE_ENUM(PlayerSupportServiceType, Wufoo, HelpShift);

class IPlayerSupportService {
 public:
  virtual ~IPlayerSupportService() = default;

  virtual void Initialize() = 0;
  virtual void OpenSupportPage() = 0;
  virtual void OpenAccountDeletionUrl() = 0;
  virtual void OpenPrivacyControlsUrl() = 0;
  // For a login, or the linking of an account, that has failed with that reply.
  virtual void OpenBootstrapHelpUrl(bool isLogin, const std::string& weftResponse) = 0;
  virtual void CheckForPendingNotifications() = 0;
  virtual PlayerSupportServiceType PlayerSupportType() const = 0;

  // Carries the number of unread messages.
  Core::Event<std::int32_t> OnPendingNotificationsReceived;
};

// Start-up goes on even if this fails.
class InitPlayerSupportTask final : public Plinth::Orchestration::TimedAbstractTask {
 public:
  explicit InitPlayerSupportTask(IPlayerSupportService& support) : support(support) {}

  void Execute() override;

 private:
  IPlayerSupportService& support;
};

class PlayerSupportInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override;
};

}  // namespace Qor::Modules::PlayerSupport

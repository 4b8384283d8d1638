// The two channels of player support.
#pragma once

#include <string>
#include <vector>

#include "app/legal/legal_links.h"
#include "app/users/brightwell_user.h"
#include "core/container.h"
#include "engine/device/device.h"
#include "plinth/balance/balance_model.h"
#include "plinth/device/device_info.h"
#include "plinth/device/native_interface.h"
#include "plinth/legal/legal_service.h"

namespace Qor::Modules::PlayerSupport {

// Opens web forms with the player's identifiers filled in.
class WufooHelper final : public Core::Object {
 public:
  // The helper holds plain references and owns none of these services, so each of them must
  // outlive it.
  WufooHelper(Legal::ILegalLinksModel& links, Plinth::Device::IDeviceInfoService& deviceInfo,
              Plinth::Device::INativeInterface& native, Plinth::Legal::ILegalService& legal,
              Engine::Device& device)
      : links(links), deviceInfo(deviceInfo), native(native), legal(legal), device(device) {}

  void OpenSupportUrl();
  void OpenPrivacyControlsUrl();
  void OpenAccountDeletionUrl();
  // Takes the same two values that the desk gets as metadata for this question, so either channel
  // can tell a failed login from a failed account link.
  void OpenBootstrapHelpUrl(bool isLogin, const std::string& weftResponse);

 private:
  // The fields carry no names, so a value is known only by its position, and an empty optional can
  // hold the place of a missing one.
  void OpenForm(const std::string& address, const std::vector<std::optional<std::string>>& fields);

  Legal::ILegalLinksModel& links;
  Plinth::Device::IDeviceInfoService& deviceInfo;
  Plinth::Device::INativeInterface& native;
  Plinth::Legal::ILegalService& legal;
  Engine::Device& device;
};

// Drives the in-app support desk, and logs the player in and out of it.
class HelpShiftService final : public Core::Object {
 public:
  HelpShiftService(Core::Container& container, BrightwellUsers::IBrightwellUser& user,
                   Plinth::Balance::IBalanceModel& balances, Plinth::Device::IDeviceInfoService& deviceInfo,
                   Engine::Device& device)
      : container(container), user(user), balances(balances), deviceInfo(deviceInfo), device(device) {}

  // PlayerSupportService calls this only when the configuration selects the desk. Counts of unread
  // messages come back through unreadCounted, since CheckForPendingNotifications returns nothing.
  void Initialize(const std::string& appId, const std::string& domain,
                  Core::Action<std::int32_t> unreadCounted);
  void ShowFAQs();
  // The metadata may be left out, as it is for account deletion; the bootstrap question passes the
  // login flag and the reply.
  void ShowSingleFAQ(const std::string& faqId, Core::Value customMetaData = {});
  void CheckForPendingNotifications();

 private:
  void Login();
  void Logout();
  void OnDeskEvent(const std::string& name, const Core::Value& data);
  Core::Value Conversation(Core::Value metadata) const;

  Core::Container& container;
  BrightwellUsers::IBrightwellUser& user;
  Plinth::Balance::IBalanceModel& balances;
  Plinth::Device::IDeviceInfoService& deviceInfo;
  Engine::Device& device;
  // Starts empty. The action that PlayerSupportService supplies is bound to that service, so it
  // must not be called once the service is gone.
  Core::Action<std::int32_t> pendingNotificationsCallback;
};

}  // namespace Qor::Modules::PlayerSupport

#pragma once

#include <cstdint>
#include <string>

#include "plinth/orchestration/task.h"

namespace Plinth::Authentication {

class IAuthenticationService;
class IUserService;

// Carries over the session of an earlier install. On failure it raises OnFail and does not complete.
class CompletePrebootstrapTask final : public Orchestration::TimedAbstractTask {
 public:
  explicit CompletePrebootstrapTask(IAuthenticationService& authenticationService)
      : authenticationService(authenticationService) {}

  void Execute() override;

  // The error's code and text.
  Core::Event<std::int32_t, std::string> OnFail;

 private:
  IAuthenticationService& authenticationService;
};

// Drops the player back to the login screen with an automatic logout, which keeps the stored credentials.
class LogoutTask final : public Orchestration::TimedAbstractTask {
 public:
  explicit LogoutTask(IUserService& userService) : userService(userService) {}

  void Execute() override;

 private:
  IUserService& userService;
};

}  // namespace Plinth::Authentication

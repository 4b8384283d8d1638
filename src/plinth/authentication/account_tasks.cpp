/*
 * Wraps two account operations as timed tasks. Each passes its own Complete to a service as a
 * callback, so the task ends when the service reports back, not when Execute returns.
 */
#include "plinth/authentication/account_tasks.h"

#include "plinth/authentication/authentication_service.h"
#include "plinth/authentication/user_service.h"

namespace Plinth::Authentication {

void CompletePrebootstrapTask::Execute() {
  TimedAbstractTask::Execute();
  // With nothing left to do, the task completes at once and the service's operation is not
  // started.
  if (authenticationService.IsPrebootstrapCompleted()) return Complete();
  const auto fail = [this](std::int32_t code, const std::string& text) { OnFail.Raise(code, text); };
  authenticationService.CompletePrebootstrap({this, &TimedAbstractTask::Complete}, {this, fail});
}

void LogoutTask::Execute() {
  TimedAbstractTask::Execute();
  userService.Logout(true, "", "", {this, &TimedAbstractTask::Complete});
}

}  // namespace Plinth::Authentication

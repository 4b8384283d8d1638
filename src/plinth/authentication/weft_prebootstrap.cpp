// Exchanges the session that an earlier install left on the device for a fresh one. It signs nobody in.
#include "plinth/analytics/signals.h"
#include "plinth/authentication/crash_reports.h"
#include "plinth/authentication/weft_authentication.h"
#include "plinth/networking/weft_tools.h"

namespace Plinth::Authentication {

void AuthenticationService::CompletePrebootstrap(Core::Action<> callback, ErrorCallback errorCallback) {
  QorLog::LeaveBreadcrumbTrail();
  const bool hasStoredSession =
      !nativeInterface.WEFTSessionToken().empty() && !nativeInterface.WEFTUserId().empty();
  if (IsPrebootstrapCompleted() || !hasStoredSession) return callback();
  InitiateWeftPrebootstrap(1, callback, errorCallback);
}

void AuthenticationService::InitiateWeftPrebootstrap(int attemptNumber, Core::Action<> onComplete,
                                                     ErrorCallback errorCallback) {
  QorLog::BeginUserFlow(Flows::WeftPrebootstrap);
  const PrebootstrapAttempt attempt{attemptNumber, nativeInterface.WEFTUserId(), onComplete, errorCallback};
  if (attemptNumber == 1) {
    signalBus.Fire(Analytics::PrebootStrapBeginSignal{attempt.userId});
  } else {
    signalBus.Fire(Analytics::PrebootStrapRetrySignal{attempt.userId});
  }

  const auto onSuccess = [this, attempt](const AuthenticateResult& result) {
    OnPrebootstrapAccepted(attempt, result);
  };
  const auto onFailure = [this, attempt](const Reply& reply) { OnPrebootstrapRefused(attempt, reply); };
  const auto onReply = [=, this](const AuthenticateResult& result) {
    Networking::WEFTTools::ProcessResult(result, {this, onSuccess}, {this, onFailure},
                                         /*allowAutoLogout=*/false);
  };
  Credential session = SessionCredential(nativeInterface.WEFTSessionToken());
  session.userId = attempt.userId;
  usersClient->postUsersAuthenticate({.credentials = {session, SilentCredential()}}, {this, onReply});
}

void AuthenticationService::OnPrebootstrapAccepted(const PrebootstrapAttempt& attempt,
                                                   const AuthenticateResult& result) {
  const AuthenticatedModel* model = AuthenticatedUser(result);
  if (model == nullptr) {
    const std::string body = Weft::SDK::WithoutCredentials(result.getResponseJson());
    QorLog::LogError("Prebootstrap successful, but session model was null. Check response - {0}", body);
    QorLog::LogHandledException(WeftLoginSuccessWithErrorException(body));
    return RetryOrFailPrebootstrap(attempt, kLocalErrorCode, result);
  }

  QorLog::LogDebug("NetworkUserService::InitiateWeftPrebootstrap - Prebootstrap completed.");
  nativeInterface.SetWEFTSessionToken(model->sessionToken);
  nativeInterface.SetWEFTUserId(model->_id);
  User earlierUser;
  UpdateUserProfile(earlierUser, model->_id, model->profile);
  nativeInterface.SetWEFTHasFacebook(earlierUser.HasFacebook());
  nativeInterface.SetGuestModeEnabled(!earlierUser.HasFacebook());
  MarkBootstrapped(attempt);
  devicesService.LinkDevice(model->sessionToken,
                            {this, [] { QorLog::EndUserFlow(Flows::WeftPrebootstrap); }});
  attempt.onComplete();
}

void AuthenticationService::OnPrebootstrapRefused(const PrebootstrapAttempt& attempt, const Reply& reply) {
  const std::int32_t code = reply.WeftError().code;
  if (code == kPrebootstrapNoLumoErrorCode) {
    MarkBootstrapped(attempt);
    QorLog::EndUserFlow(Flows::WeftPrebootstrap);
    return attempt.onComplete();
  }
  const std::string body = Weft::SDK::WithoutCredentials(reply.getResponseJson());
  QorLog::LogError("Prebootstrap failed. Check response - {0}", body);
  QorLog::LogHandledException(WeftLoginFailureException(body));
  RetryOrFailPrebootstrap(attempt, code, reply);
}

void AuthenticationService::MarkBootstrapped(const PrebootstrapAttempt& attempt) {
  nativeInterface.SetWeftHasBeenBootstrapped(true);
  signalBus.Fire(Analytics::PrebootStrapSuccessSignal{attempt.userId});
  QorLog::LeaveBreadcrumbTrail(Breadcrumbs::WeftPrebootstrapSuccess);
}

void AuthenticationService::RetryOrFailPrebootstrap(const PrebootstrapAttempt& attempt, std::int32_t code,
                                                    const Reply& reply) {
  if (attempt.number < kMaxPrebootstrapAttempts) {
    QorLog::LogDebug("Retrying prebootstrap. Retry {0} ", attempt.number + 1);
    return InitiateWeftPrebootstrap(attempt.number + 1, attempt.onComplete, attempt.errorCallback);
  }
  const std::string body = Weft::SDK::WithoutCredentials(reply.getResponseJson());
  signalBus.Fire(
      Analytics::PrebootStrapFailSignal{attempt.userId, std::to_string(reply.WeftError().code), body});
  QorLog::FailUserFlow(Flows::WeftPrebootstrap);
  attempt.errorCallback(code, body);
}

}  // namespace Plinth::Authentication

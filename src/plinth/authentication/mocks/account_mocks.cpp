#include "plinth/authentication/mocks/account_mocks.h"

#include <stdexcept>

#include "plinth/authentication/credentials.h"
#include "plinth/logger/qor_log.h"
#include "plinth/networking/weft_tools.h"
#include "weft/families/users.h"
#include "weft/user_data.h"

namespace Plinth::Authentication::Mocks {

void ThrowNotImplemented() {
  throw std::logic_error("The operation is not implemented.");
}

AuthenticationServiceMock::AuthenticationServiceMock(const Weft::SDK::WeftEnvironment& environment,
                                                     const Weft::SDK::WeftOptions& options)
    : usersClient(Weft::SDK::users::WeftUsersClient::Builder().Build(environment, options,
                                                                     Weft::SDK::MasterSecret::With)) {}

const NetworkSession& AuthenticationServiceMock::CurrentSession() const {
  session.SessionToken = Weft::SDK::WeftUserData::Instance().sessionToken;
  return session;
}

void AuthenticationServiceMock::LoginAsGuestAsync(IUserModel&, SessionCallback callback, ErrorCallback) {
  using Result = Weft::SDK::users::Result::PostUsersAuthenticateResult;
  const Credentials credentials{SilentCredential()};
  const auto onFailure = [callback](const Result& result) {
    QorLog::LogError(">>>>>Weft authenticate error: {0}", result.WeftError().message);
    callback(NetworkSession::InvalidSession());
  };
  const auto onSuccess = [=](const Result& result) {
    const auto& user = result.AuthenticatedModel;
    if (!user || user->sessionToken.empty()) return onFailure(result);
    Core::LogWarning(">>>>>Weft authenticate: ***");
    Weft::SDK::WeftUserData::Instance() = {user->sessionToken, user->_id, user->profile, credentials};
    callback(NetworkSession::InvalidSession());
  };
  const auto onReply = [=, this](const Result& result) {
    Networking::WEFTTools::ProcessResult(result, {this, onSuccess}, {this, onFailure});
  };
  usersClient->postUsersAuthenticate({.credentials = credentials}, {this, onReply});
}

}  // namespace Plinth::Authentication::Mocks

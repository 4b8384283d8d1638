#include "core/json.h"
#include "core/runtime.h"
#include "plinth/authentication/crash_reports.h"
#include "plinth/authentication/weft_authentication.h"
#include "plinth/networking/weft_tools.h"

namespace Plinth::Authentication {
namespace {

namespace UserResults = Weft::SDK::users::Result;

Weft::SDK::QueryParams SearchForUserIds(const std::vector<std::string>& ids) {
  using Core::Value;
  const Value wanted = Value::Array(Value::ItemList(ids.begin(), ids.end()));
  const Value query = Value::Map({{"_id", Value::Map({{"$in", wanted}})}});
  return {{"query", Core::ToJson(query)},
          {"limit", std::to_string(ids.size())},
          {"skip", "0"},
          {"sort", "{}"},
          {"projection", "{}"}};
}

}  // namespace

void AuthenticationService::UpdateUserProfile(IUser& user, const std::string& id,
                                              const Core::Value& profile) {
  user.SetId(id);
  user.SetProfile(profile);
  const std::string lastLogin = Core::ToText(profile[User::Attributes::CurrentLoginDateTime]);
  if (lastLogin.empty()) return;
  const std::optional<Core::DateTime> parsed = Core::DateTime::TryParse(lastLogin);
  user.SetCurrentLogin(parsed ? parsed->ToUniversalTime() : Core::UtcNow());
  QorLog::LogDebug("Current Session Login {0}", user.CurrentLogin());
}

// After a logout there is no account to change; a change asked for then fails unsent.
bool AuthenticationService::IsSignedIn(const IUserModel& localUser) {
  if (!localUser.User().Id().empty()) return true;
  QorLog::LogWarning(kNobodySignedIn);
  return false;
}

void AuthenticationService::UpdateProfile(IUserModel& localUser, Core::Value userProfile,
                                          Core::Action<> callback, Core::Action<> errorCallback) {
  QueueProfileChange({Core::Ref(localUser), localUser.User().Id(), std::move(userProfile), false,
                      std::move(callback), std::move(errorCallback)});
}

void AuthenticationService::SetProfile(IUserModel& localUser, Core::Value userProfile,
                                       Core::Action<> callback, Core::Action<> errorCallback) {
  QueueProfileChange({Core::Ref(localUser), localUser.User().Id(), std::move(userProfile), true,
                      std::move(callback), std::move(errorCallback)});
}

// Changes go one at a time, in the order asked. An update carries only the keys it changes, so two that
// overlapped could be applied the other way round, and the older value would be kept on the backend and,
// from its reply, on the device.
void AuthenticationService::QueueProfileChange(ProfileChange change) {
  QorLog::LeaveBreadcrumbTrail();
  if (!IsSignedIn(*change.localUser)) return change.errorCallback();
  profileChanges.push_back(std::move(change));
  if (!profileChangeSent) SendNextProfileChange();
}

void AuthenticationService::SendNextProfileChange() {
  while (!profileChangeSent && !profileChanges.empty()) {
    ProfileChange change = std::move(profileChanges.front());
    profileChanges.pop_front();
    // Asked for by a player who has signed out since: it must not reach the next one's account.
    if (change.localUser->User().Id() != change.userId) {
      QorLog::LogWarning(kNobodySignedIn);
      change.errorCallback();
      continue;
    }
    profileChangeSent = true;
    const auto thenNext = [this](const auto& process) {
      return [this, process](const auto& result) {
        process(result);
        profileChangeSent = false;
        SendNextProfileChange();
      };
    };
    IUserModel& localUser = *change.localUser;
    if (change.replaceWhole) {
      using Result = UserResults::PutUsersUpdateResult;
      const auto process = ProcessProfileResult<Result>(localUser, change.callback, change.errorCallback);
      usersClient->putUsersUpdate({.profile = change.profile}, {.uid = change.userId},
                                  currentSession.SessionToken,
                                  Weft::SDK::ResultCallback<Result>(this, thenNext(process)));
    } else {
      using Result = UserResults::PostUsersUpdateResult;
      const auto process = ProcessProfileResult<Result>(localUser, change.callback, change.errorCallback);
      usersClient->postUsersUpdate({.profile = change.profile}, {.uid = change.userId},
                                   currentSession.SessionToken,
                                   Weft::SDK::ResultCallback<Result>(this, thenNext(process)));
    }
  }
}

template <class Result>
Weft::SDK::ResultCallback<Result> AuthenticationService::ProcessProfileResult(IUserModel& localUser,
                                                                              Core::Action<> callback,
                                                                              Core::Action<> errorCallback) {
  const auto onFailure = [errorCallback](const Reply& reply) {
    QorLog::LogHandledException(WeftUpdateYourProfileException(reply.getResponseJson()));
    errorCallback();
  };
  const auto onSuccess = [=, user = Core::Ref(localUser)](const Result& result) {
    if (!result.ProfileModel || result.ProfileModel->_id.empty()) return onFailure(result);
    UpdateUserProfile(user->User(), result.ProfileModel->_id, result.ProfileModel->profile);
    callback();
  };
  const auto onReply = [=, this](const Result& result) {
    Networking::WEFTTools::ProcessResult(result, {this, onSuccess}, {this, onFailure});
  };
  return {this, onReply};
}

void AuthenticationService::GetUserProfiles(std::vector<std::string> ids,
                                            Core::Callback<Core::Own<IUser>()> makeUser,
                                            Core::Action<std::vector<Core::Own<IUser>>> callback,
                                            Core::Action<> errorCallback) {
  using Result = UserResults::GetUsersSearchResult;
  QorLog::LeaveBreadcrumbTrail();
  if (ids.empty()) {
    QorLog::LogError("AuthenticationService::GetUsersProfile - Empty list of ids");
    return errorCallback();
  }
  const auto onFailure = [errorCallback](const Reply& reply) {
    QorLog::LogHandledException(WeftGetUserProfilesException(reply.getResponseJson()));
    errorCallback();
  };
  const auto onSuccess = [=](const Result& result) {
    if (!result.UsersModel || !makeUser) return onFailure(result);
    std::vector<Core::Own<IUser>> users;
    for (const auto& record : *result.UsersModel) {
      UpdateUserProfile(*users.emplace_back(makeUser()), record._id, record.profile);
    }
    callback(users);
  };
  const auto onReply = [=, this](const Result& result) {
    Networking::WEFTTools::ProcessResult(result, {this, onSuccess}, {this, onFailure});
  };
  usersClient->getUsersSearch(currentSession.SessionToken, SearchForUserIds(ids), {this, onReply});
}

void AuthenticationService::DeleteUser(const std::string& userId, Core::Action<> callback,
                                       Core::Action<> errorCallback) {
  const auto onReply = [=](const Reply& reply) {
    Networking::WEFTTools::ProcessResult(reply, callback, errorCallback);
  };
  const Weft::SDK::MasterSigning asMaster(*usersClient);
  usersClient->deleteUsersUser({.id = userId}, {this, onReply});
}

void AuthenticationService::ValidateEmail(const std::string& email, Core::Action<bool> callback,
                                          Core::Action<> errorCallback) {
  using Result = UserResults::PostValidateEmailResult;
  const auto onSuccess = [=](const Result& result) {
    const auto& verdict = result.UsersV1ValidateEmailResponseModel;
    if (!verdict || !verdict->valid) return errorCallback();
    callback(*verdict->valid);
  };
  const auto onFailure = [errorCallback](const Reply& reply) {
    QorLog::LogHandledException(WeftValidateEmailException(reply.getResponseJson()));
    errorCallback();
  };
  const auto onReply = [=, this](const Result& result) {
    Networking::WEFTTools::ProcessResult(result, {this, onSuccess}, {this, onFailure});
  };
  usersClient->postValidateEmail({.email = email}, currentSession.SessionToken, {this, onReply});
}

}  // namespace Plinth::Authentication

#include "plinth/authentication/user.h"

#include "core/format.h"

namespace Plinth::Authentication {

void User::SetProfile(Core::Value profile) {
  userProfile = profile.IsMap() ? std::move(profile) : Core::Value::Map();
  ProfileUpdated.Raise();
}

void User::SetCurrentLogin(Core::DateTime time) {
  currentLogin = time;
  CurrentLoginTimeUpdated.Raise(time);
}

std::string User::GetStringAttribute(std::string_view name) const {
  return Core::ToText(userProfile[name]);
}

bool User::GetBoolAttribute(std::string_view name) const {
  return userProfile[name].TryBool().value_or(false);
}

}  // namespace Plinth::Authentication

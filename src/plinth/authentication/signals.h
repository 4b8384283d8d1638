#pragma once

#include "core/value.h"

namespace Plinth::Authentication {

// A logout of any kind has finished.
struct UserLogOutSignal {};

// A guest account has gained a social-network or platform identity.
struct UserFBUpgradeSignal {};

// The map of per-user data that came with a login.
struct UserDataReceivedSignal {
  Core::Value UserData;
};

}  // namespace Plinth::Authentication

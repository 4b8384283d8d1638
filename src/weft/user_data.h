#pragma once

#include <string>
#include <vector>

#include "core/runtime.h"
#include "core/value.h"
#include "weft/families/users_models.h"

namespace Weft::SDK {

// The signed-in user, as the stand-alone mock services share it. The library itself never writes it.
struct WeftUserData {
  static WeftUserData& Instance() { return Core::Runtime::Current().Local<WeftUserData>(); }

  std::string sessionToken;
  std::string id;
  Core::Value profile;
  std::vector<users::Model::CredentialModel> credentials;
};

// The games' counterpart of WeftUserData. It holds nothing.
struct WeftGamesData {
  static WeftGamesData& Instance() { return Core::Runtime::Current().Local<WeftGamesData>(); }
};

}  // namespace Weft::SDK

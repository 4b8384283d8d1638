// The credentials with which a player proves who they are.
#pragma once

#include <string>
#include <vector>

#include "engine/device/sign_in.h"
#include "weft/families/users_models.h"

namespace Plinth::Authentication {

using Credential = Weft::SDK::users::Model::CredentialModel;
using Credentials = std::vector<Credential>;

Credential SessionCredential(const std::string& sessionToken);
// This device.
Credential SilentCredential();
Credential SeedCredential(const std::string& guestModeSeed);
Credential FacebookCredential(const Engine::SocialAccessToken& token);
Credential AppleCredential(const Engine::PlatformAccount& account);

bool HasSessionCredential(const Credentials& credentials);

}  // namespace Plinth::Authentication

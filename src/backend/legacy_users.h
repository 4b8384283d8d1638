// Stands in for the studio's legacy user service, which the account debug page gives test accounts to. Only
// the debug tools reach it: elsewhere it is not there.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

#include "backend/http.h"
#include "backend/services.h"

namespace Backend {

inline constexpr std::string_view kLegacyUserPath = "/facebook/rest/api/mobileUser";
// Of one post, and of the accounts kept, the oldest of which goes first.
inline constexpr std::size_t kLargestLegacyUser = 4 << 10;
inline constexpr std::size_t kLegacyUsersKept = 1000;

// What the posts are signed with: the app's request utility signs them with its own app id and secret, over
// an empty path. The file "legacy_user_service.json" in the data folder ({"appId": ..., "appSecret": ...})
// names others; without it they are the utility's own.
LegacyUserSigner LegacyUserSignerIn(const std::filesystem::path& dataFolder);

// Takes one account: a JSON object with "deviceUserName", "creationDate", "firstPaymentDate",
// "tokenBalance", "btd" and, for a social-network account, "facebookId" and "guestConversion".
Reply AnswerLegacyUser(Services& services, const Request& request);

}  // namespace Backend

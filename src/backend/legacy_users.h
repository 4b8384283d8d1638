// Stands in for the studio's legacy user service, which the account debug page gives test accounts to. Only
// the debug tools reach it: elsewhere it is not there.
#pragma once

#include <string_view>

#include "backend/http.h"
#include "backend/services.h"

namespace Backend {

inline constexpr std::string_view kLegacyUserPath = "/facebook/rest/api/mobileUser";

// Takes one account: a JSON object with "deviceUserName", "creationDate", "firstPaymentDate",
// "tokenBalance", "btd" and, for a social-network account, "facebookId" and "guestConversion".
Reply AnswerLegacyUser(Services& services, const Request& request);

}  // namespace Backend

#include "plinth/authentication/authentication_service.h"

#include <stdexcept>

namespace Plinth::Authentication {

NetworkSession NetworkSession::Of(NetworkUser loggedinUser, std::string sessionToken) {
  if (sessionToken.empty()) throw std::invalid_argument("Session Token is null or empty");
  return {.CurrentUser = std::move(loggedinUser), .SessionToken = std::move(sessionToken), .IsValid = true};
}

}  // namespace Plinth::Authentication

/*
 * Gives each test a backend of its own and a client, player, that is already signed in to it; the
 * derived fixtures send their requests through these two.
 */
#pragma once

#include <gtest/gtest.h>

#include "backend/server.h"
#include "core/json.h"
#include "support/backend/backend_client.h"
#include "support/backend/local_backend.h"

namespace Backend {

// What a fresh guest's token balance holds; tests subtract it to see gains alone.
inline constexpr std::int64_t kWelcomeTokens = 1'000'000;

// A backend with one guest signed in.
class BackendTest : public ::testing::Test {
 protected:
  BackendTest() { player.SignInAsGuest(); }

  Testing::BackendClient Guest(const std::string& deviceId) const {
    Testing::BackendClient guest(backend.Environment());
    guest.SignInAsGuest(deviceId);
    return guest;
  }

  // The operation brings its own slash: "/adjustment" gives /balance/v1/balance/adjustment/weft/
  // and so on.
  static std::string BalancePath(const std::string& userId, const std::string& operation = "") {
    return "/balance/v1/balance" + operation + "/weft/brightwell-hall/user/" + userId + "/token";
  }

  // Declared before player, which is built from its Environment().
  Testing::LocalBackend backend;
  Testing::BackendClient player{backend.Environment()};
};

}  // namespace Backend

#pragma once

#include <string>

#include "app/startup/game.h"
#include "support/backend/backend_client.h"
#include "support/runtime_test.h"
#include "support/temp_folder.h"

namespace Qor::Startup {

// Starts whole games on a data folder of their own, and signs in to their backend as a player would.
class GameTest : public ::Testing::RuntimeTest {
 protected:
  GameTest() { options.application.device.dataFolder = folder / "data"; }

  // The guest that the game's backend knows for this device.
  static std::string GuestOf(const Game& game) {
    ::Testing::BackendClient client(game.Environment());
    client.SignInAsGuest();
    return client.userId;
  }

  ::Testing::TempFolder folder;
  GameOptions options;
};

}  // namespace Qor::Startup

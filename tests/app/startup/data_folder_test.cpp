#include <gtest/gtest.h>

#include <optional>

#include "app/startup/game.h"
#include "engine/device/files.h"
#include "support/backend/backend_client.h"
#include "support/runtime_test.h"

namespace Qor::Startup {
namespace {

class DataFolder : public Testing::RuntimeTest {
 protected:
  DataFolder() { options.application.device.dataFolder = folder / "data"; }

  static std::string GuestOf(const Game& game) {
    Testing::BackendClient client(game.Environment());
    client.SignInAsGuest();
    return client.userId;
  }

  Testing::TempFolder folder;
  GameOptions options;
};

TEST_F(DataFolder, ASecondCopyOfTheGameIsTurnedAwayWhileTheFirstRuns) {
  std::optional<Game> first(std::in_place, options);
  const std::string guest = GuestOf(*first);
  try {
    const Game second(options);
    ADD_FAILURE() << "A second copy started on the same data folder";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()),
              "Another copy of the game is using the data folder " + (folder / "data").string() + ".");
  }
  EXPECT_EQ(GuestOf(*first), guest);

  first.reset();
  EXPECT_NO_THROW(Engine::FolderLock{folder / "data"});
}

}  // namespace
}  // namespace Qor::Startup

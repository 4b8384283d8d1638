/*
 * Starts a second game on a data folder that a running game holds, and checks that it is refused
 * with a message naming the folder while the first game keeps its guest.
 */
#include <gtest/gtest.h>

#include <optional>

#include "app/startup/game.h"
#include "engine/device/files.h"
#include "game_fixture.h"

namespace Qor::Startup {
namespace {

using DataFolder = GameTest;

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

  // Destroying the first game must release the folder, so taking the lock now succeeds.
  first.reset();
  EXPECT_NO_THROW(Engine::FolderLock{folder / "data"});
}

}  // namespace
}  // namespace Qor::Startup

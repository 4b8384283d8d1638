/*
 * Starts whole games and checks which backend they talk to: the one they run themselves, or the
 * one that an environment file names. The options must be complete before Game is constructed,
 * since the choice is made there; a guest sign-in then shows which backend answers.
 */
#include <gtest/gtest.h>

#include "app/startup/game.h"
#include "backend/environment_file.h"
#include "engine/device/files.h"
#include "game_fixture.h"
#include "support/backend/local_backend.h"

namespace Qor::Startup {
namespace {

using BackendChoice = GameTest;

TEST_F(BackendChoice, TheGameRunsItsOwnBackendOverThePlayersData) {
  const Game game(options);
  EXPECT_NE(GuestOf(game), "");
  EXPECT_TRUE(std::filesystem::exists(folder / "data/backend/backend.sqlite"));
}

TEST_F(BackendChoice, AnEnvironmentFileLeadsToAnotherBackend) {
  Testing::LocalBackend other;
  options.environmentFile = folder / "environment.json";
  Backend::WriteEnvironmentFile(options.environmentFile, other.Environment());
  const Game game(options);
  EXPECT_EQ(game.LocalBackend(), nullptr);
  EXPECT_EQ(game.Environment().masterSecret, "");
  const std::string guest = GuestOf(game);
  EXPECT_EQ(other.Users(), std::vector{guest});
}

TEST_F(BackendChoice, AnIncompleteEnvironmentFileStopsTheStart) {
  options.environmentFile = folder / "environment.json";
  // This is valid JSON with a region alone, so the start fails over the missing entries.
  Engine::AppendToFile(options.environmentFile, R"({"region": "local"})");
  EXPECT_THROW(Game{options}, std::runtime_error);
}

}  // namespace
}  // namespace Qor::Startup

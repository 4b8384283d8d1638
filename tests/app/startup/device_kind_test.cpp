/*
 * Parses command lines into the game options and checks what a game started from them binds under
 * DeviceKind: the given name, or nothing when the option is left out. Names other than the two
 * known devices fail at parsing, before a game exists.
 */
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/startup/command_line.h"
#include "app/startup/game.h"
#include "game_fixture.h"

namespace Qor::Startup {
namespace {

class DeviceKind : public GameTest {
 protected:
  // Parses the arguments as the app does; true when they are accepted.
  bool Parse(std::vector<std::string> arguments) {
    CLI::App commandLine;
    std::uint64_t seed = 0;
    AddGameOptions(commandLine, options, seed);
    // CLI11 takes a vector of arguments from the back, so they are reversed first. Otherwise phone
    // would be read before --device.
    std::ranges::reverse(arguments);
    try {
      commandLine.parse(arguments);
      return true;
    } catch (const CLI::ParseError&) {
      return false;
    }
  }
};

TEST_F(DeviceKind, TheCommandLineNamesTheDeviceThatGamesAreLaidOutFor) {
  ASSERT_TRUE(Parse({"--device", "phone"}));
  const Game game(options);
  const std::string* bound = game.Services().TryResolve<std::string>("DeviceKind");
  ASSERT_NE(bound, nullptr);
  EXPECT_EQ(*bound, "phone");
}

TEST_F(DeviceKind, WithoutItTheScreenDecides) {
  ASSERT_TRUE(Parse({}));
  const Game game(options);
  EXPECT_EQ(game.Services().TryResolve<std::string>("DeviceKind"), nullptr);
}

TEST_F(DeviceKind, OnlyAPhoneOrATabletIsAccepted) {
  EXPECT_TRUE(Parse({"--device", "tablet"}));
  EXPECT_FALSE(Parse({"--device", "desktop"}));
  EXPECT_FALSE(Parse({"--device"}));
}

}  // namespace
}  // namespace Qor::Startup

/*
 * Declares the shared command-line options on a CLI11 app and ties each to the variable that it
 * fills. Nothing is parsed here: the parser keeps references to the options and the seed, so both
 * must outlive the parse. The screen size alone goes through a function of its own, which splits
 * and checks the text before it reaches the window's options.
 */
#include "app/startup/command_line.h"

#include <CLI/CLI.hpp>

#include "core/build.h"
#include "core/text.h"

namespace Qor::Startup {
namespace {

// Text that is not two parts around one 'x', or a part that is no number, counts as 0 and so fails
// the same range check as a size that is too small. "1280x720" gives 1280 and 720, while "1280",
// "1280x720x2" and "32x720" throw. The width is stored before the height is checked, so a bad
// height leaves the new width behind.
void ReadScreenSize(const std::string& text, Engine::WindowOptions& window) {
  const std::vector<std::string> parts = Core::Split(text, 'x');
  const auto length = [&](std::size_t index) {
    const int pixels = parts.size() == 2 ? Core::TryParseInt32(parts[index]).value_or(0) : 0;
    if (pixels < 64 || pixels > 8192) {
      throw CLI::ValidationError("--size", "expected WxH, each from 64 to 8192, such as 1280x720");
    }
    return pixels;
  };
  window.width = length(0);
  window.height = length(1);
}

}  // namespace

void AddGameOptions(CLI::App& commandLine, GameOptions& options, std::uint64_t& seed) {
  Engine::ApplicationOptions& application = options.application;
  commandLine.add_option("--data-dir", application.device.dataFolder, "Where the player's data is kept")
      ->option_text("FOLDER");
  // The check makes a missing file a parse error, reported before any part of the game is built.
  commandLine
      .add_option("--environment", options.environmentFile,
                  "Play against the backend that this file describes")
      ->check(CLI::ExistingFile)
      ->option_text("FILE");
  commandLine.add_option("--seed", seed, "The seed of the game's randomness")->option_text("N");
  commandLine
      .add_option_function<std::string>(
          "--size", [&application](const std::string& text) { ReadScreenSize(text, application.window); },
          "The size of the screen in pixels (1280x720)")
      ->option_text("WxH");
  commandLine.add_option("--link", application.device.link, "Start as if opened from this link")
      ->option_text("URL");
  commandLine.add_option("--device", options.deviceKind, "Lay the games out for a phone or a tablet")
      ->check(CLI::IsMember({"phone", "tablet"}))
      ->option_text("phone|tablet");
  // In other builds these two options are not declared at all, so the parser rejects them as
  // unknown arguments.
  if constexpr (Core::kDevelopmentBuild) {
    commandLine.add_flag("--debug-tools", options.backend.debugTools,
                         "Let the debug tools force outcomes and set levels on the local backend");
    commandLine
        .add_option("--legacy-users", options.legacyUserService,
                    "The legacy user service that the account debug page sends test accounts to")
        ->option_text("URL");
  }
}

}  // namespace Qor::Startup

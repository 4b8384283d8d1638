/*
 * Runs the game as a desktop program: it sets defaults for a player at a screen, lets the command
 * line change some of them, then builds the runtime and the game and runs the app. Parsing has to
 * come before the runtime is built, since the runtime takes its seed from the parsed options.
 */
#include <CLI/CLI.hpp>
#include <iostream>
#include <random>

#include "app/startup/command_line.h"
#include "engine/device/clock.h"

int main(int argc, char** argv) {
  Qor::Startup::GameOptions options;
  Engine::ApplicationOptions& application = options.application;
  application.headless = false;
  application.device.useBrowser = true;
  application.device.confirmPurchases = true;
  Core::RuntimeOptions runtimeOptions;
  // Set before parsing, so that --seed replaces it and a run without that option gets a fresh
  // seed.
  runtimeOptions.seed = std::random_device()();
  Engine::UseSystemClocks(runtimeOptions);

  CLI::App commandLine("Brightwell, a casino game played with virtual tokens.", "brightwell");
  commandLine.footer(
      "The mouse is your finger and Escape is the back key. Data is kept in ~/.local/share/brightwell.");
  Qor::Startup::AddGameOptions(commandLine, options, runtimeOptions.seed);
  commandLine.add_flag("--fullscreen", application.window.fullscreen, "Fill the screen");
  commandLine.add_flag("--software", application.window.software, "Draw without the graphics driver");
  commandLine.add_flag("--mute", application.mute, "Play no sound");
  // This macro returns from main with CLI11's exit code after a parse error or --help, so no
  // runtime or data folder is touched in those cases.
  CLI11_PARSE(commandLine, argc, argv);

  try {
    Core::Runtime runtime(runtimeOptions);
    // The session log listens too, and would otherwise take the lines away from the terminal.
    runtime.Logged.Add(Core::Action<Core::LogLevel, std::string_view>::Unowned(Core::PrintLog));
    // Declared after the runtime and so destroyed before it, which lets the game's destructors
    // still use the runtime.
    Qor::Startup::Game game(options);
    game.App().Run();
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "brightwell: " << error.what() << "\n";
    return 1;
  }
}

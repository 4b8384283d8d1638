/*
 * Turns the command line into driver options, plays one script through a driver and exits with 0
 * for a run that passed, or 1 for one that failed or threw.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "app/startup/command_line.h"
#include "core/text.h"
#include "drive/driver.h"

namespace {

std::string CommandHelp() {
  std::string help = "Commands, one a line (# starts a comment):\n";
  // The map hands its commands over sorted by name.
  for (const auto& [name, command] : Drive::StandardCommands()) {
    help += "  " + Core::PadRight(name + " " + command.arguments, 42) + command.help + "\n";
  }
  return help;
}

}  // namespace

int main(int argc, char** argv) {
  Drive::DriverOptions options;
  std::string script;

  CLI::App commandLine(
      "Plays Brightwell from a script, with no display. Without --data-dir it starts afresh.",
      "brightwell-drive");
  commandLine.footer(CommandHelp());
  Qor::Startup::AddGameOptions(commandLine, options.game, options.seed);
  commandLine.add_flag("--real-time", options.realTime, "Follow the wall clock, and draw every frame");
  commandLine.add_flag("--log", options.printLog, "Print every log line");
  commandLine.add_option("SCRIPT", script, "The script; - reads standard input")->required();
  // On --help or a bad argument this returns from main, before any driver exists.
  CLI11_PARSE(commandLine, argc, argv);

  try {
    Drive::Driver driver(options, std::cout);
    // Either result is dropped, since Finish answers for the whole run.
    script == "-" ? driver.Run(std::cin, "input") : driver.RunFile(script);
    return driver.Finish() ? 0 : 1;
  } catch (const std::exception& error) {
    std::cerr << "brightwell-drive: " << error.what() << "\n";
    return 1;
  }
}

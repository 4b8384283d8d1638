/*
 * Runs the backend as its own program, either serving until it is told to end or printing the
 * simulated pay of one machine. The command line fills one set of server options and one of
 * simulation options, and the mode is picked by whether a game was named. Both modes report
 * failure by throwing, which main turns into a message on stderr and exit code 1.
 */
#include <signal.h>

#include <CLI/CLI.hpp>
#include <iostream>
#include <random>

#include "backend/environment_file.h"
#include "backend/server.h"
#include "backend/slots/simulator.h"
#include "core/build.h"

namespace {

void ServeUntilInterrupted(const Backend::ServerOptions& options) {
  // Blocked before the server's threads start, which inherit that, so that only sigwait sees them.
  sigset_t endSignals;
  sigemptyset(&endSignals);
  sigaddset(&endSignals, SIGINT);
  sigaddset(&endSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);

  // Lives until this function returns, so it is destroyed only after a signal has come.
  const Backend::Server server(options);
  const std::filesystem::path environmentFile = options.dataFolder / "environment.json";
  // Written after the server is made, since the environment comes from it.
  Backend::WriteEnvironmentFile(environmentFile, server.Environment());
  std::cout << "Listening on " << server.Address() << ". Play with: brightwell --environment "
            << environmentFile.string() << std::endl;

  int received = 0;
  // A signal that came during start-up stays pending while blocked, so this returns at once for
  // it.
  sigwait(&endSignals, &received);
}

struct SimulationOptions {
  std::string gameId;
  std::int64_t spins = 1'000'000;
  // 0 for the machine's default.
  std::int32_t coinValue = 0;
};

void PrintSimulation(const Backend::ServerOptions& options, const SimulationOptions& simulation) {
  const Backend::GameData data = Backend::GameData::Load(options.gameDataFolder);
  Backend::SlotFloor floor(data);
  const Backend::SlotMachine* machine = floor.Find(simulation.gameId);
  if (!machine) throw std::runtime_error("There is no math for " + simulation.gameId);
  const Backend::SlotMath& math = machine->Math();
  // A coin value of 0 is the same as none given; 25, say, asks for the bet at 25 and fails below
  // if there is none.
  const auto bet = simulation.coinValue == 0 ? math.DefaultBet() : math.BetAt(simulation.coinValue);
  if (!bet) throw std::runtime_error("The machine does not have that coin value");
  std::cout << Backend::Simulate(*machine, *bet, simulation.spins, options.seed).Report();
}

}  // namespace

int main(int argc, char** argv) {
  Backend::ServerOptions options;
  // Drawn before parsing, so that --seed replaces it.
  options.seed = std::random_device()();

  CLI::App commandLine("Brightwell's local backend, on its own. It listens on loopback only.",
                       "brightwell-backend");
  SimulationOptions simulation;
  CLI::Option_group* mode = commandLine.add_option_group("Serve or simulate");
  // Exactly one of the group's options: neither or both is a parse error.
  mode->require_option(1);
  mode->add_option("--data-dir", options.dataFolder,
                   "Where the accounts are kept, and environment.json is written")
      ->option_text("FOLDER");
  CLI::Option* simulate =
      mode->add_option("--simulate", simulation.gameId, "Print what a machine pays")->option_text("GAME");
  commandLine.add_option("--spins", simulation.spins, "How many spins to simulate (a million)")
      ->check(CLI::PositiveNumber)
      ->needs(simulate)
      ->option_text("N");
  commandLine.add_option("--coin-value", simulation.coinValue, "The bet to simulate (the machine's default)")
      ->needs(simulate)
      ->option_text("N");
  commandLine.add_option("--port", options.port, "The port to listen on (a free one)")
      ->check(CLI::Range(0, 65535))
      ->option_text("N");
  commandLine.add_option("--seed", options.seed, "The seed of the games' outcomes")->option_text("N");
  // In other builds the flag is unknown, and giving it is a parse error.
  if constexpr (Core::kDevelopmentBuild) {
    commandLine.add_flag("--debug-tools", options.debugTools,
                         "Let the debug tools force outcomes and set levels, for any player");
  }
  // Returns from main on a parse error, and also after printing --help.
  CLI11_PARSE(commandLine, argc, argv);

  try {
    options.WithDefaultFolders();
    // True if --simulate was given.
    if (*simulate) {
      PrintSimulation(options, simulation);
    } else {
      ServeUntilInterrupted(options);
    }
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "brightwell-backend: " << error.what() << "\n";
    return 1;
  }
}

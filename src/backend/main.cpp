#include <signal.h>

#include <CLI/CLI.hpp>
#include <iostream>
#include <random>

#include "backend/environment_file.h"
#include "backend/server.h"

namespace {

void ServeUntilInterrupted(const Backend::ServerOptions& options) {
  // Blocked before the server's threads start, which inherit that, so that only sigwait sees them.
  sigset_t endSignals;
  sigemptyset(&endSignals);
  sigaddset(&endSignals, SIGINT);
  sigaddset(&endSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);

  const Backend::Server server(options);
  const std::filesystem::path environmentFile = options.dataFolder / "environment.json";
  Backend::WriteEnvironmentFile(environmentFile, server.Environment());
  std::cout << "Listening on " << server.Address() << ". Play with: brightwell --environment "
            << environmentFile.string() << std::endl;

  int received = 0;
  sigwait(&endSignals, &received);
}

}  // namespace

int main(int argc, char** argv) {
  Backend::ServerOptions options;
  options.seed = std::random_device()();

  CLI::App commandLine("Brightwell's local backend, on its own. It listens on loopback only.",
                       "brightwell-backend");
  commandLine
      .add_option("--data-dir", options.dataFolder,
                  "Where the accounts are kept, and environment.json is written")
      ->required()
      ->option_text("FOLDER");
  commandLine.add_option("--port", options.port, "The port to listen on (a free one)")
      ->check(CLI::Range(0, 65535))
      ->option_text("N");
  commandLine.add_option("--seed", options.seed, "The seed of the games' outcomes")->option_text("N");
  CLI11_PARSE(commandLine, argc, argv);

  try {
    ServeUntilInterrupted(options.WithDefaultFolders());
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "brightwell-backend: " << error.what() << "\n";
    return 1;
  }
}

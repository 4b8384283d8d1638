#pragma once

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/startup/game.h"
#include "drive/backend_commands.h"
#include "robot/robot.h"

namespace Drive {

class Driver;

// The words of a line after the command's name, without their quotes.
using Words = std::vector<std::string>;

struct Command {
  // As the help shows them.
  std::string arguments;
  std::string help;
  std::size_t leastWords = 0;
  std::size_t mostWords = 0;
  // Throws to fail the script.
  std::function<void(Driver&, const Words&)> run;
};

using CommandTable = std::map<std::string, Command, std::less<>>;

CommandTable StandardCommands();
void AddBackendCommands(CommandTable& commands);
void AddDeviceCommands(CommandTable& commands);
void AddConsoleCommands(CommandTable& commands);
void AddGildedEngineCommands(CommandTable& commands);

// Splits at spaces; double quotes keep words together, with \" and \\ inside, and # starts a comment.
Words SplitLine(std::string_view line);

struct DriverOptions {
  // With no data folder, the run gets an empty one that is removed afterwards.
  Qor::Startup::GameOptions game;
  std::uint64_t seed = 1;
  bool realTime = false;
  bool printLog = false;
};

// Runs scripts on the real app with no display. A run fails on a wait that runs out, on an error line that
// the script has not announced, and on objects that are alive after the app has ended.
class Driver {
 public:
  Driver(DriverOptions options, std::ostream& output);
  ~Driver();

  // Each returns false at the first failure, which it prints with the seed, the texts and the running tasks.
  bool RunFile(const std::filesystem::path& file);
  bool Run(std::istream& script, const std::string& name);
  bool Run(const std::string& script);
  // Ends the app and says whether the whole run has passed. Nothing below may be used afterwards.
  bool Finish();

  // The rest is for commands.
  Qor::Startup::Game& GetGame() { return *game; }
  Robot& GetRobot() { return *robot; }
  std::ostream& Output() { return output; }
  std::uint64_t Seed() const { return options.seed; }
  // Steps until the condition holds, or throws when `patience` runs out.
  void WaitFor(const std::string& what, const std::function<bool()>& condition);
  // The path is taken from the folder of the script that is running.
  void Include(const std::filesystem::path& file);
  // The same, but a failure inside it is printed and the script goes on after it.
  void TryInclude(const std::filesystem::path& file);
  // Ends the app and starts it again on the same data folder.
  void Relaunch();
  // Moves the calendar of the app, and of the local backend that follows it, without a frame passing.
  void JumpClock(double seconds) { clockOffset += seconds; }
  // From now on, and after a relaunch, the card games shuffle as in a run of this seed, whatever the run's
  // own.
  void SetCardSeed(std::uint64_t seed);
  void AllowError(std::string part) { allowedErrors.push_back(std::move(part)); }
  // From now on, a log line of any level that contains this fails the run, whatever errors are allowed.
  void ForbidLog(std::string part) { forbiddenLogs.push_back(std::move(part)); }
  // From now on, every wait taps whichever of these can be hit, as a player closes what is in the way.
  void Dismiss(std::vector<std::string> targets) {
    std::ranges::move(targets, std::back_inserter(dismissals));
  }
  // The seconds that each frame's work took since the last call, of the most recent frames only, so that
  // a long run does not keep one for every frame.
  std::vector<double> TakeFrameCosts();
  // How many frames there were since then, kept or not.
  std::size_t FramesSinceTaken() const { return framesSinceTaken; }
  // Ten minutes of frames at 60 a second.
  static constexpr std::size_t kKeptFrameCosts = 36000;

  CommandTable commands = StandardCommands();
  BackendScript backendScript;
  // The player's token balance as the ledger held it at the last note-balance.
  std::optional<std::int64_t> notedBalance;
  // In game seconds.
  double patience = 60;

 private:
  struct Place {
    std::filesystem::path script;
    int line = 0;
  };

  void Launch();
  void ShuffleCardsFrom(std::uint64_t seed);
  void Shut();
  bool Attempt(const std::function<void()>& work);
  void RunLines(std::istream& script, const std::filesystem::path& name);
  void RunLine(std::string_view line);
  void OnLog(Core::LogLevel level, std::string_view text);
  void ThrowLoggedErrors();
  void Report(std::string_view problem);

  DriverOptions options;
  std::optional<std::uint64_t> cardSeed;
  std::ostream& output;
  std::filesystem::path temporaryFolder;
  std::optional<Core::Runtime> runtime;
  std::optional<Qor::Startup::Game> game;
  std::optional<Robot> robot;
  // The script that is running, after those that include it.
  std::vector<Place> places;
  std::vector<std::string> allowedErrors;
  std::vector<std::string> forbiddenLogs;
  std::vector<std::string> dismissals;
  std::vector<std::string> errors;
  std::vector<std::string> forbiddenLines;
  std::deque<double> frameCosts;
  std::size_t framesSinceTaken = 0;
  Core::RuntimeOptions runtimeOptions;
  double clockOffset = 0;
  bool failed = false;
};

}  // namespace Drive

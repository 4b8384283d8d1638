/*
 * Runs scripts against a game that it starts, relaunches and shuts down inside this process. Each
 * script line is split into words and handed to a function from the command table, which acts on
 * the game through the robot. Errors that the game logs are collected and thrown at the next frame
 * or at the end of the line, so they fail a script just as a command does. Attempt catches what
 * reaches the top, reports it with the script places and seed, and refuses further runs. Launch
 * builds runtime, game and robot in that order, and Shut takes them down in reverse.
 */
#include "drive/driver.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <memory>
#include <sstream>

#include "core/random.h"
#include "core/text.h"
#include "engine/device/clock.h"
#include "engine/device/files.h"
#include "games/shared/secure_random.h"

namespace Drive {
namespace {

// With 16 scripts open, one more is refused, which ends a script that includes itself.
constexpr std::size_t kDeepestInclude = 16;
// Between the taps that close what is in the way, so that each can take effect.
constexpr double kDismissalPauseSeconds = 0.5;

std::filesystem::path MakeTemporaryDataFolder() {
  std::string name = std::filesystem::temp_directory_path() / "brightwell-drive-XXXXXX";
  // Writes the real name over the X's in place, so `name` has to be a writable string and holds
  // the folder's path afterwards.
  if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("Cannot create a data folder");
  return name;
}

}  // namespace

Words SplitLine(std::string_view line) {
  Words words;
  std::istringstream stream{Core::Trim(line)};
  // A # starts a comment only where a word would begin: `tap "Level #3" # note` gives the words
  // tap and Level #3. A blank line gives none.
  while (!(stream >> std::ws).eof() && stream.peek() != '#') {
    if (!(stream >> std::quoted(words.emplace_back()))) throw std::runtime_error("A quote is not closed");
  }
  return words;
}

Driver::Driver(DriverOptions givenOptions, std::ostream& output)
    : options(std::move(givenOptions)), output(output) {
  std::filesystem::path& dataFolder = options.game.application.device.dataFolder;
  // Sets temporaryFolder only when the caller gave no folder. Whether it is empty then decides if
  // data is written durably and if the folder is deleted at the end.
  if (dataFolder.empty()) dataFolder = temporaryFolder = MakeTemporaryDataFolder();
  options.game.backend.durable = temporaryFolder.empty();
  Engine::FlushFilesToDisk(temporaryFolder.empty());
  // Which consents are asked for must not depend on the machine that runs the script.
  std::string& country = options.game.application.device.country;
  if (country.empty()) country = "US";
  backendScript.AttachTo(options.game.backend);
  runtimeOptions.seed = options.seed;
  if (options.realTime) Engine::UseSystemClocks(runtimeOptions);
  // A failed start is reported and remembered, not thrown from the constructor, so later runs
  // return false.
  Attempt([this] { Launch(); });
}

Driver::~Driver() {
  // Has to come before the removal, since the game may use its files until it is shut down.
  Finish();
  std::error_code ignored;
  if (!temporaryFolder.empty()) std::filesystem::remove_all(temporaryFolder, ignored);
}

void Driver::Launch() {
  if (!options.realTime) {
    // The start is copied, but clockOffset is read at each call, so changing it moves the calendar
    // at once.
    runtimeOptions.utcClock = [this, start = runtimeOptions.startTime] {
      return start.AddSeconds(Core::RealTime() + clockOffset);
    };
  }
  runtime.emplace(runtimeOptions);
  ShuffleCardsFrom(cardSeed.value_or(options.seed));
  // Attached before the game is made, so that errors logged during its start count too.
  runtime->Logged.Add(Core::Action<Core::LogLevel, std::string_view>::Unowned(
      [this](Core::LogLevel level, std::string_view text) { OnLog(level, text); }));
  game.emplace(options.game);
  robot.emplace(game->App());
  robot->realTime = options.realTime;
  // Frame times by the wall clock mean little unless the frames are drawn.
  game->App().drawing = options.realTime;
  robot->Stepped.Add(Core::Action<>::Unowned([this] {
    frameCosts.push_back(game->App().LastFrameCost());
    if (frameCosts.size() > kKeptFrameCosts) frameCosts.pop_front();
    ++framesSinceTaken;
    ThrowLoggedErrors();
  }));
}

// The card games shuffle from the secure source; a scripted run takes their bytes from a seed instead.
void Driver::ShuffleCardsFrom(std::uint64_t seed) {
  // The generator is shared, so copies of this function draw on one sequence and do not each
  // repeat it.
  Games::Shared::SecureRandom::SetByteSource([random = std::make_shared<Core::Random>(seed ^ 0x5eed5eed)] {
    return static_cast<std::uint8_t>(random->NextBits());
  });
}

void Driver::SetCardSeed(std::uint64_t seed) {
  cardSeed = seed;
  ShuffleCardsFrom(seed);
}

std::vector<double> Driver::TakeFrameCosts() {
  std::vector<double> costs(frameCosts.begin(), frameCosts.end());
  frameCosts.clear();
  framesSinceTaken = 0;
  return costs;
}

void Driver::Shut() {
  if (!runtime) return;
  // The next launch goes on from this moment. It already includes clockOffset, which is therefore
  // cleared: otherwise a jump of 3600 s would count twice.
  runtimeOptions.startTime = runtime->UtcNow();
  clockOffset = 0;
  robot.reset();
  game.reset();
  runtime->Shutdown();
  // Objects that outlive the shutdown become errors, which `allow-error` can pass like logged
  // ones.
  for (const auto& [type, count] : runtime->LiveObjectsByType()) {
    errors.push_back(Core::Format("Still alive at exit: {0} {1}", count, type));
  }
  runtime.reset();
  ThrowLoggedErrors();
}

void Driver::Relaunch() {
  Shut();
  // The link that started the app the first time must not open again.
  options.game.application.device.link.clear();
  Launch();
}

bool Driver::Finish() {
  // Clears the failure so that Attempt does shut down after a failed script, and puts it back
  // below. A second call finds no runtime and returns the same result.
  const bool passed = !std::exchange(failed, false);
  places.clear();
  failed = !Attempt([this] { Shut(); }) || !passed;
  return !failed;
}

bool Driver::RunFile(const std::filesystem::path& file) {
  return Attempt([&] { Include(file); });
}

bool Driver::Run(std::istream& script, const std::string& name) {
  return Attempt([&] { RunLines(script, name); });
}

bool Driver::Run(const std::string& script) {
  std::istringstream stream(script);
  return Run(stream, "script");
}

bool Driver::Attempt(const std::function<void()>& work) {
  if (failed) return false;
  try {
    work();
  } catch (const std::exception& error) {
    failed = true;
    Report(error.what());
  }
  return !failed;
}

void Driver::Include(const std::filesystem::path& file) {
  if (places.size() >= kDeepestInclude) throw std::runtime_error("Scripts include each other without end");
  // Relative to the folder of the including script; an absolute path replaces it.
  const std::filesystem::path path = places.empty() ? file : places.back().script.parent_path() / file;
  std::ifstream script(path);
  if (!std::filesystem::is_regular_file(path) || !script)
    throw std::runtime_error("Cannot read " + path.string());
  RunLines(script, path);
}

void Driver::TryInclude(const std::filesystem::path& file) {
  // Places beyond this depth belong to the script being tried. They are printed and then dropped
  // on failure, and the outer script goes on because the exception never reaches Attempt.
  const std::size_t depth = places.size();
  try {
    Include(file);
  } catch (const std::exception& error) {
    output << "Stopped at ";
    for (std::size_t i = depth; i < places.size(); ++i)
      output << places[i].script.string() << ":" << places[i].line << ": ";
    output << error.what() << "\n";
    if (robot) output << "  texts: " << Core::Join(robot->Texts(), " | ") << "\n";
    places.resize(depth);
  }
}

// A failure leaves `places` as it is, for the report.
void Driver::RunLines(std::istream& script, const std::filesystem::path& name) {
  places.push_back({name});
  for (std::string line; std::getline(script, line);) {
    ++places.back().line;
    RunLine(line);
    output.flush();
  }
  places.pop_back();
}

void Driver::RunLine(std::string_view line) {
  Words words = SplitLine(line);
  if (words.empty()) return;
  const auto found = commands.find(words.front());
  if (found == commands.end()) throw std::runtime_error("There is no command " + words.front());
  words.erase(words.begin());

  const Command& command = found->second;
  if (words.size() < command.leastWords || words.size() > command.mostWords) {
    throw std::runtime_error(Core::Trim("Usage: " + found->first + " " + command.arguments));
  }
  command.run(*this, words);
  // Catches errors from commands that ran no frame.
  ThrowLoggedErrors();
}

void Driver::WaitFor(const std::string& what, const std::function<bool()>& condition) {
  double nextDismissal = 0;
  const auto dismissing = [&] {
    if (condition()) return true;
    // The condition is tested first, so nothing is dismissed once it holds. Otherwise one target
    // at most is tapped per half second.
    if (dismissals.empty() || Core::Time().unscaledSeconds < nextDismissal) return false;
    nextDismissal = Core::Time().unscaledSeconds + kDismissalPauseSeconds;
    std::ranges::any_of(dismissals, [&](const std::string& target) { return robot->TryTap(target); });
    return false;
  };
  if (robot->WaitUntil(dismissing, patience)) return;
  throw std::runtime_error(Core::Format("Waited {0} s in vain for {1}", patience, what));
}

void Driver::OnLog(Core::LogLevel level, std::string_view text) {
  // Stored and not thrown here, so that no exception passes through the game code that logged the
  // line.
  if (level >= Core::LogLevel::Error) errors.emplace_back(text);
  if (std::ranges::any_of(forbiddenLogs,
                          [&](const std::string& part) { return Core::Contains(text, part); })) {
    forbiddenLines.push_back("forbidden: " + std::string(text));
  }
  if (options.printLog) output << "log: " << text << "\n";
}

void Driver::ThrowLoggedErrors() {
  std::erase_if(errors, [this](const std::string& error) {
    return std::ranges::any_of(allowedErrors,
                               [&](const std::string& part) { return Core::Contains(error, part); });
  });
  // Added after the allowed errors are removed, so `allow-error` cannot pass a forbidden line.
  std::ranges::move(std::exchange(forbiddenLines, {}), std::back_inserter(errors));
  if (errors.empty()) return;
  throw std::runtime_error("Unexpected error: " + Core::Join(std::exchange(errors, {}), "\n  and: "));
}

void Driver::Report(std::string_view problem) {
  for (const Place& place : places) output << place.script.string() << ":" << place.line << ": ";
  output << problem << "\n  seed: " << options.seed << "\n";
  // The robot is made after the game and reset before it, so its presence means the game can be
  // asked too.
  if (!robot) return;
  output << "  frame: " << Core::Time().frame << "\n  state: " << game->State() << "\n";
  output << "  texts: " << Core::Join(robot->Texts(), " | ") << "\n";
  output << "  running tasks: " << Core::Join(game->RunningTasks(), ", ") << std::endl;
}

}  // namespace Drive

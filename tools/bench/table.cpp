// The game's figures at 1280x720, played through the driver, beside the floor measured in the same run.
#include "bench/table.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <map>
#include <sstream>
#include <stdexcept>

#include "bench/allocations.h"
#include "bench/floor.h"
#include "bench/measures.h"
#include "bench/scenes.h"
#include "core/build.h"
#include "core/text.h"
#include "drive/driver.h"
#include "engine/render/graphics_device.h"
#include "engine/render/renderer.h"

namespace Bench {
namespace {

constexpr int kIdleFrames = 120;

struct Row {
  std::string what;
  std::string measured;
  std::string target;
  // Empty when the figure could not be compared.
  std::optional<bool> met;
};

std::string Fixed(double value, int decimals) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(decimals) << value;
  return text.str();
}

std::filesystem::path MakeFolder() {
  std::string name = std::filesystem::temp_directory_path() / "brightwell-bench-XXXXXX";
  if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("Cannot create a data folder");
  return name;
}

// One run of the app through the driver.
class Play {
 public:
  explicit Play(Drive::DriverOptions options) : driver(std::move(options), log) {}
  ~Play() { driver.Finish(); }

  void Run(const std::string& script) {
    if (!driver.Run(script)) throw std::runtime_error("The bench's script failed:\n" + log.str());
  }
  Engine::Application& App() { return driver.GetGame().App(); }
  Drive::Robot& Robot() { return driver.GetRobot(); }

  // The cost of each frame that the script steps, in seconds, with the draw calls, the screens of pixels and
  // the processor time of the frames. Drawing is off afterwards.
  std::vector<double> Frames(const std::string& script, bool rasterise) {
    App().drawing = true;
    App().GetRenderer().rasterise = rasterise;
    driver.TakeFrameCosts();
    drawCalls.clear();
    screens.clear();
    processorCosts.clear();
    allThreadCosts.clear();
    double lastProcessTime = -1;
    Core::Handle counting = Robot().Stepped.Add(Core::Action<>::Unowned([this, &lastProcessTime] {
      const double processTime = ProcessCpuSeconds();
      if (lastProcessTime >= 0) allThreadCosts.push_back(processTime - lastProcessTime);
      lastProcessTime = processTime;
      drawCalls.push_back(App().GetRenderer().Stats().drawCalls);
      screens.push_back(App().GetRenderer().Stats().screens);
      processorCosts.push_back(App().LastFrameProcessorCost());
    }));
    // Within the frame's cost, as for the floor: the device may still be drawing when the frame returns.
    Core::Handle finishing =
        Core::Runtime::Current().On(Core::Phase::Cleanup).Add(Core::Action<>::Unowned([this] {
          Engine::Window* window = App().GetRenderer().GetWindow();
          if (window != nullptr && App().GetRenderer().rasterise) FinishDrawing(window->Device().Native());
        }));
    Run(script);
    counting.Cancel();
    finishing.Cancel();
    App().GetRenderer().rasterise = true;
    // What comes between the measured scripts is played quickly.
    App().drawing = false;
    return driver.TakeFrameCosts();
  }

  // The heap allocations of the main thread in each of some frames.
  std::vector<double> Allocations(int frames) {
    std::vector<double> counts;
    for (int i = 0; i < frames; ++i) {
      const AllocationCounter counter;
      Robot().Step();
      counts.push_back(static_cast<double>(counter.Count()));
    }
    return counts;
  }

  std::ostringstream log;
  Drive::Driver driver;
  std::vector<double> drawCalls;
  std::vector<double> screens;
  std::vector<double> processorCosts;
  // Of the whole process, with the threads that rasterise, from one frame to the next.
  std::vector<double> allThreadCosts;
};

struct Launch {
  double firstFrame = 0;
  double loginScreen = 0;
  std::uint64_t frames = 0;
  int order = 0;
};

struct Phase {
  std::string name;
  Summary drawn;
  Summary built;
  Summary builtProcessor;
  Summary drawCalls;
  Summary screens;
  Summary drawnProcessor;
};

}  // namespace

int PrintTable(std::ostream& out, const TableOptions& tableOptions) {
  const bool oneScene = !tableOptions.scene.empty();
  const bool everything = !tableOptions.onlyOpenings && !oneScene && tableOptions.warmLaunches == 0;
  const FloorResult floor = MeasureFloor();
  if (!floor.valid) {
    out << "The floor could not be measured: no SDL renderer.\n";
    return 1;
  }
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::vector<Row> rows;
  const auto frameRow = [&](const std::string& what, double ms, double ratio, const std::string& aside) {
    rows.push_back({what, Fixed(ms, 2) + " ms (" + Fixed(ms / floor.p99Ms, 2) + "x)" + aside,
                    Fixed(ratio, 2) + "x the floor", ms <= ratio * floor.p99Ms});
  };

  const auto print = [&] {
    out << "Floor: " << Fixed(floor.p99Ms, 2) << " ms p99 (" << Fixed(floor.medianMs, 2)
        << " ms median) a frame, " << Fixed(floor.peakMb, 0) << " MB peak, renderer " << floor.renderer
        << "\n\n";
    out << "| What | Measured | Must reach | |\n|---|---|---|---|\n";
    for (const Row& row : rows) {
      out << "| " << row.what << " | " << row.measured << " | " << row.target << " | "
          << (!row.met   ? "?"
              : *row.met ? "met"
                         : "MISSED")
          << " |\n";
    }
  };

  // Launch, in real time with every frame drawn, cold and then warm on the same data folder.
  const bool onlyLaunches = tableOptions.warmLaunches > 0;
  const int warmLaunches = onlyLaunches ? tableOptions.warmLaunches : 1;
  const std::filesystem::path folder = MakeFolder();
  std::vector<Launch> launches;
  double minimisedCpu = 0;
  for (int launch = 0; launch <= warmLaunches; ++launch) {
    if (!everything && !onlyLaunches) break;
    Drive::DriverOptions options;
    options.realTime = true;
    options.game.application.device.dataFolder = folder;
    const double start = WallSeconds();
    Play play(options);
    play.Robot().Step();
    const double drawn = WallSeconds();
    // The first launch asks for consent, which the second remembers.
    if (launch == 0) {
      play.Run("tap \"ACCEPT\"\nwait-text \"PLAY AS GUEST\"");
      continue;
    }
    play.Run("wait-text \"PLAY AS GUEST\"");
    launches.push_back({drawn - start, WallSeconds() - start, Core::Time().frame, launch});
    if (onlyLaunches) continue;

    play.App().Post({.kind = Engine::WindowEvent::Kind::FocusLost});
    play.App().Post({.kind = Engine::WindowEvent::Kind::Minimized});
    play.Robot().Wait(1);
    const double cpuBefore = ProcessCpuSeconds();
    const double wallBefore = WallSeconds();
    play.Robot().Wait(10);
    minimisedCpu = (ProcessCpuSeconds() - cpuBefore) / (WallSeconds() - wallBefore);
  }
  std::filesystem::remove_all(folder);
  // The median launch, by the time to the login screen.
  std::ranges::sort(launches, {}, &Launch::loginScreen);
  const Launch launched = launches.empty() ? Launch{} : launches[launches.size() / 2];
  const auto launchRows = [&] {
    rows.push_back(
        {"Launch to first frame", Fixed(launched.firstFrame, 3) + " s", "0.3 s", launched.firstFrame <= 0.3});
    rows.push_back({"Launch to the login screen, warm cache",
                    Fixed(launched.loginScreen, 3) + " s, " + std::to_string(launched.frames) + " frames",
                    "0.3 s", launched.loginScreen <= 0.3});
  };
  if (onlyLaunches) {
    launchRows();
    print();
    out << "\nEach warm launch to the login screen, in s (frames):";
    std::ranges::sort(launches, {}, &Launch::order);
    for (const Launch& each : launches) {
      out << " " << Fixed(each.loginScreen, 3) << " (" << each.frames << ")";
    }
    out << "\n";
    return 0;
  }

  // The frames of each place, drawn and then only built, on a stepped clock.
  Drive::DriverOptions options;
  Play play(options);
  std::vector<Phase> phases;
  std::vector<std::string> names;
  // The rows of the frames of each place measured, and the draw calls.
  const auto frameRows = [&] {
    // Without a graphics card the pixels are most of the cost.
    for (const Phase& phase : phases) {
      frameRow("Whole frame p99, " + phase.name, phase.drawn.p99 * 1000, 2.5,
               "; " + Fixed(phase.screens.median, 1) + " screens of pixels (most " +
                   Fixed(phase.screens.max, 1) + "); processor, all threads, " +
                   Fixed(phase.drawnProcessor.median * 1000, 2) + " ms median, " +
                   Fixed(phase.drawnProcessor.p99 * 1000, 2) + " ms p99");
    }
    // On a busy machine the wall clock counts the time that others took; the processor time does not.
    for (const Phase& phase : phases) {
      frameRow("Without rasterising p99, " + phase.name, phase.built.p99 * 1000, 0.25,
               "; processor " + Fixed(phase.builtProcessor.p99 * 1000, 2) + " ms");
    }
    double mostDrawCalls = 0;
    std::string drawCallText;
    for (const Phase& phase : phases) {
      mostDrawCalls = std::max(mostDrawCalls, phase.drawCalls.max);
      drawCallText += (drawCallText.empty() ? "" : ", ") + phase.name + " " +
                      Fixed(phase.drawCalls.median, 0) + " (most " + Fixed(phase.drawCalls.max, 0) + ")";
    }
    if (!phases.empty()) rows.push_back({"Draw calls a frame", drawCallText, "50", mostDrawCalls <= 50});
  };
  const auto measure = [&](const std::string& name, const std::string& script, const std::string& between) {
    names.push_back(name);
    // The same play, undrawn, so that what follows finds the game where it expects it.
    if (oneScene ? name != tableOptions.scene : !everything) {
      play.Run(script + "\n" + between + "\n" + script);
      return;
    }
    Phase phase{name};
    phase.drawn = Summarise(play.Frames(script, true));
    phase.drawCalls = Summarise(play.drawCalls);
    phase.screens = Summarise(play.screens);
    phase.drawnProcessor = Summarise(play.allThreadCosts);
    play.Run(between);
    phase.built = Summarise(play.Frames(script, false));
    phase.builtProcessor = Summarise(play.processorCosts);
    phases.push_back(phase);
  };
  std::vector<std::pair<std::string, Summary>> idleAllocations;
  // After a second of drawing, in which the pictures in view are decoded.
  // One place alone still draws that second, so that it finds its pictures decoded as the whole table does.
  const auto idle = [&](const std::string& place) {
    if (!everything && !oneScene) return;
    play.App().drawing = true;
    play.Run("wait 1");
    if (everything || place == tableOptions.scene)
      idleAllocations.emplace_back(place, Summarise(play.Allocations(kIdleFrames)));
    play.App().drawing = false;
  };
  play.Run(kLogIn);
  play.Run("wait 3");
  // The first frame drawn opens the window and starts the graphics driver, which is no part of the lobby's
  // frames: the floor too is timed after its window is open.
  if (everything || tableOptions.scene == "lobby") {
    play.App().drawing = true;
    play.Run("wait 0.02");
    play.App().drawing = false;
  }
  measure("lobby", "wait 5", "");
  idle("lobby");
  // The host leads a new player into the first machine.
  play.Run(kToFirstMachine);
  play.Run(kSettle);
  measure("spinning", kSpins, kSettle);
  play.Run(kSettle);
  measure("big win", kBigWin, kSettle);
  play.Run(kSettle);
  idle("slot machine");
  // The driver's own speed while a player spins, with nothing drawn.
  play.App().drawing = false;
  const double spinGameStart = Core::Time().unscaledSeconds;
  const double spinWallStart = WallSeconds();
  const double spinThreadStart = ThreadCpuSeconds();
  play.Run(std::string(kSpins) + kSettle + kSpins + kSettle);
  const double spinGameSeconds = Core::Time().unscaledSeconds - spinGameStart;
  const double spinningSpeed = spinGameSeconds / (WallSeconds() - spinWallStart);
  // What the speed would be if the main thread had a processor of its own, as on an idle machine.
  const double spinningProcessorSpeed = spinGameSeconds / (ThreadCpuSeconds() - spinThreadStart);
  play.Run(kLeaveMachine);
  measure("slots hall", "wait 5", "");
  idle("slots hall");
  play.Run(kHallToLobby);

  play.Run(kToVideoBingo);
  idle("video bingo");
  measure("video bingo round", kVideoBingoRound, kVideoBingoRoundEnd);
  play.Run(std::string(kVideoBingoRoundEnd) + kLeaveVideoBingo);
  measure("bingo hall", "wait 5", "");
  play.Run(kToJuniperBingo);
  idle("Juniper Bingo");
  measure("Juniper Bingo round", kJuniperBingoRound, kJuniperBingoRoundEnd);
  play.Run(std::string(kJuniperBingoRoundEnd) + kLeaveJuniperBingo + kHallToLobby);

  play.Run(kToPoker);
  idle("card table");
  measure("poker hand with a double", kPokerDouble, kPokerDoubleEnd);
  play.Run(std::string(kPokerDoubleEnd) + kLeaveCardTable + kHallToLobby);

  // The player has the lobby in sight when they open the store: its pictures are decoded and stand still.
  if (everything || tableOptions.scene == "store") {
    play.App().drawing = true;
    play.Run("wait 1");
    play.App().drawing = false;
  }
  measure("store", kStore, kCloseStore);
  idle("store");
  play.Run(kCloseStore);

  play.Run(kToGildedEngine);
  idle("Gilded Engine");
  measure("Gilded Engine mid-fall", kDropping, kDropLanded);
  play.Run(std::string(kLastDropLanded) + kLeaveGildedEngine);

  play.Run(kToLockAndSpin);
  measure("Marram Path lock-and-spin", kLockAndSpin, kLockAndSpinEnd);
  play.Run(std::string(kLockAndSpinEnd) + kLeaveMachine + kHallToLobby);

  play.Run(kToIvymoor);
  measure("Ivymoor jackpot celebration", kJackpotCelebration, kJackpotCelebrationEnd);
  play.Run(std::string(kJackpotCelebrationEnd) + kLeaveMachine + kHallToLobby);

  play.Run(kToZombieLanes);
  idle("zombie lanes");
  measure("zombie lanes", kZombieLanes, "wait 2");
  play.Run(std::string(kLeaveZombieLanes) + kHallToLobby);

  if constexpr (Core::kDevelopmentBuild) {
    play.Run("wait 1");
    measure("debug console", kConsole, kCloseConsole);
    idle("debug console");
    play.Run(kCloseConsole);
  }

  if (oneScene && phases.empty()) {
    out << "No place is called " << tableOptions.scene << "; the places:";
    for (const std::string& name : names) out << " \"" << name << "\"";
    out << "\n";
    return 1;
  }
  const auto idleRows = [&] {
    for (const auto& [place, count] : idleAllocations) {
      rows.push_back({"Heap allocations in an idle frame, " + place,
                      Fixed(count.median, 0) + " (most " + Fixed(count.max, 0) + ")", "10", count.max <= 10});
    }
  };
  if (oneScene) {
    frameRows();
    idleRows();
    print();
    return 0;
  }

  // Each game once more, its bundle cached, drawn; then into each and out again many times, without drawing.
  // When nothing has been drawn so far, the lobby is drawn first: the first frame drawn opens the window and
  // starts the graphics driver, which is no part of opening a game.
  if (!everything) {
    play.App().drawing = true;
    play.Run("wait 1");
    play.App().drawing = false;
  }
  const std::vector<GameVisit> visits = GameVisits();
  std::string slowestOpening;
  std::string openings;
  double longestOpeningMs = 0;
  // The wall clock of a frame counts the time that others on the machine took; the main thread's own
  // processor time in the costliest frame does not.
  std::string openingProcessor;
  for (const GameVisit& visit : visits) {
    const double longest = Summarise(play.Frames(visit.enter, true)).max * 1000;
    openings += (openings.empty() ? "" : ", ") + visit.name + " " + Fixed(longest, 1);
    openingProcessor += (openingProcessor.empty() ? "" : ", ") + visit.name + " " +
                        Fixed(Summarise(play.processorCosts).max * 1000, 1);
    if (longest > longestOpeningMs) {
      longestOpeningMs = longest;
      slowestOpening = visit.name;
    }
    play.Run(visit.leave);
  }
  play.App().drawing = false;
  // Tweens and flights of the last visit end first.
  play.Run("wait 10");
  const std::size_t objectsBefore = Core::Runtime::Current().LiveObjectCount();
  const std::map<std::string, int> typesBefore = Core::Runtime::Current().LiveObjectsByType();
  const double memoryBefore = ResidentMegabytes();
  const double gameStart = Core::Time().unscaledSeconds;
  const double wallStart = WallSeconds();
  const double processStart = ProcessCpuSeconds();
  const double mainThreadStart = ThreadCpuSeconds();
  for (int round = 0; round < tableOptions.visitsOfEachGame; ++round) {
    for (const GameVisit& visit : visits) play.Run(visit.enter + visit.leave);
  }
  const double visitsWall = WallSeconds() - wallStart;
  const double visitsProcess = ProcessCpuSeconds() - processStart;
  const double visitsMainThread = ThreadCpuSeconds() - mainThreadStart;
  const double visitsGameSeconds = Core::Time().unscaledSeconds - gameStart;
  const double speed = visitsGameSeconds / visitsWall;
  play.Run("wait 10");
  const std::size_t objectsAfter = Core::Runtime::Current().LiveObjectCount();
  std::string changedTypes;
  for (const auto& [type, count] : Core::Runtime::Current().LiveObjectsByType()) {
    const auto before = typesBefore.find(type);
    const int earlier = before != typesBefore.end() ? before->second : 0;
    if (count != earlier)
      changedTypes += " " + type + " " + std::to_string(earlier) + "->" + std::to_string(count);
  }
  for (const auto& [type, count] : typesBefore) {
    if (!Core::Runtime::Current().LiveObjectsByType().contains(type))
      changedTypes += " " + type + " " + std::to_string(count) + "->0";
  }
  const double memoryAfter = ResidentMegabytes();
  const double peak = PeakResidentMegabytes();

  frameRows();
  idleRows();
  if (everything) launchRows();
  rows.push_back({"Longest frame while a cached machine or game opens",
                  Fixed(longestOpeningMs, 1) + " ms (" + slowestOpening + ")", "60 ms",
                  longestOpeningMs <= 60});
  rows.push_back(
      {"Peak memory above the floor's, every module visited",
       Fixed(peak - floor.peakMb, 0) + " MB (" + Fixed(peak, 0) + " - " + Fixed(floor.peakMb, 0) + ")",
       "200 MB", peak - floor.peakMb <= 200});
  const std::string visited = std::to_string(tableOptions.visitsOfEachGame) + " visits of each of " +
                              std::to_string(visits.size()) + " games";
  rows.push_back({"Live objects after " + visited,
                  std::to_string(objectsBefore) + " -> " + std::to_string(objectsAfter), "the same",
                  objectsAfter == objectsBefore});
  const double growth = (memoryAfter - memoryBefore) / memoryBefore * 100;
  rows.push_back({"Memory after " + visited,
                  Fixed(memoryBefore, 0) + " -> " + Fixed(memoryAfter, 0) + " MB (" + Fixed(growth, 1) + "%)",
                  "within 2%", std::abs(growth) <= 2});
  rows.push_back({"Driver without drawing, spinning",
                  Fixed(spinningSpeed, 0) + "x real time; " + Fixed(spinningProcessorSpeed, 0) +
                      "x the main thread's processor time",
                  "500x", spinningSpeed >= 500});
  rows.push_back({"Driver without drawing, " + visited,
                  Fixed(speed, 0) + "x real time (" + Fixed(visitsGameSeconds / visitsMainThread, 0) +
                      "x the main thread's processor time); " + Fixed(visitsWall, 1) + " s wall, processor " +
                      Fixed(visitsMainThread, 1) + " s main thread, " + Fixed(visitsProcess, 1) +
                      " s all threads",
                  "100x", speed >= 100});
  if (everything) {
    rows.push_back({"Minimised window, whole process", Fixed(minimisedCpu * 100, 2) + "% of a core", "2%",
                    minimisedCpu <= 0.02});
  }

  print();
  out << "\nLongest frame while each cached game opens, in ms: " << openings << "\n";
  out << "The most processor time of the main thread in a frame of each opening, in ms: " << openingProcessor
      << "\n";
  if (!changedTypes.empty()) out << "\nLive objects that changed over the visits:" << changedTypes << "\n";
  return 0;
}

}  // namespace Bench

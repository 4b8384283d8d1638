/*
 * Builds the table of commands that a drive script can use, together with the functions behind the
 * general ones. The driver looks a line's first word up in the table and checks the number of
 * further words against the entry's limits before it calls the function, so the functions index
 * their words without checking again. They act on the game through the driver's robot or through
 * the app and its device. Those that depend on what the screen shows go through Driver::WaitFor,
 * which tests a condition until it holds or the driver's patience runs out. A command fails by
 * throwing, and the driver turns that into a report.
 */
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <numeric>
#include <ostream>

#include "app/daily_bonus/daily_bonus.h"
#include "core/json.h"
#include "core/numbers.h"
#include "core/text.h"
#include "drive/driver.h"
#include "drive/monkey.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"

namespace Drive {
namespace {

// A real limit, not a marker: the driver compares the words with it like any other, so a line with
// 1001 words after the command is refused.
constexpr std::size_t kAnyNumberOfWords = 1000;
// Between the taps of `until`, so that what one tap starts can show before the next.
constexpr double kUntilPauseSeconds = 0.25;

std::string InQuotes(const std::string& text) {
  return "\"" + text + "\"";
}

double ReadSeconds(const std::string& word) {
  const double seconds = Core::ParseDouble(word);
  // Written as a negated range so that NaN, for which both comparisons are false, is refused along
  // with negative and huge values. Zero passes.
  if (!(seconds >= 0 && seconds <= 1e7)) throw std::runtime_error(word + " is not a length of time");
  return seconds;
}

// Reads words[first] and words[first + 1] without a bounds check, so the caller has to know that
// both are there.
Engine::Vec2 ReadPair(const Words& words, std::size_t first) {
  return {Core::ParseFloat(words[first]), Core::ParseFloat(words[first + 1])};
}

// Looks the point up afresh at each check, because the target may still be moving or covered, and
// returns the one from the check that succeeded. WaitFor throws when time runs out, so the point
// is set by the time it is dereferenced.
Engine::Vec2 WaitForTapPoint(Driver& driver, const std::string& target) {
  std::optional<Engine::Vec2> point;
  driver.WaitFor(InQuotes(target) + " to take a tap", [&] {
    point = driver.GetRobot().FindTapPoint(target);
    return point.has_value();
  });
  return *point;
}

void WaitCommand(Driver& driver, const Words& words) {
  // Goes straight to the robot and not through WaitFor, so `patience` is not consulted here.
  driver.GetRobot().Wait(ReadSeconds(words[0]));
}

void WaitStateCommand(Driver& driver, const Words& words) {
  // The whole name has to match, unlike `wait-text`, where a part of the text is enough.
  driver.WaitFor("the state " + words[0], [&] { return driver.GetGame().State() == words[0]; });
}

void WaitTextCommand(Driver& driver, const Words& words) {
  driver.WaitFor("the text " + InQuotes(words[0]), [&] { return driver.GetRobot().ShowsText(words[0]); });
}

void WaitGoneCommand(Driver& driver, const Words& words) {
  // Holds at once when the target is not showing to begin with, so a script that means "came and
  // went" has to wait for it to show first.
  driver.WaitFor(InQuotes(words[0]) + " to go", [&] { return !driver.GetRobot().Shows(words[0]); });
}

void WaitDrawnCommand(Driver& driver, const Words& words) {
  driver.WaitFor(InQuotes(words[0]) + " to be drawn", [&] { return driver.GetRobot().Draws(words[0]); });
}

void TapCommand(Driver& driver, const Words& words) {
  driver.GetRobot().TapAt(WaitForTapPoint(driver, words[0]));
}

// Shared by `until` and `until-ready`, which differ in the goal they pass in. The words are the
// goal, the literal `tap`, then one or more targets.
void TapUntil(Driver& driver, const Words& words, const std::function<bool()>& isReached) {
  if (words[1] != "tap") throw std::runtime_error("Expected tap after " + InQuotes(words[0]));
  Robot& robot = driver.GetRobot();
  double nextTap = 0;
  driver.WaitFor(InQuotes(words[0]), [&] {
    if (isReached()) return true;
    // The goal is tested at every check, but taps go out in rounds: after a round at 10.0 s the
    // next comes no sooner than 10.25 s.
    if (Core::Time().unscaledSeconds < nextTap) return false;
    // Set before the taps, so a round in which no target takes the tap also waits out the pause.
    nextTap = Core::Time().unscaledSeconds + kUntilPauseSeconds;
    const auto tap = [&robot](const std::string& target) { return robot.TryTap(target); };
    // Stops at the first target that takes the tap, so earlier words go first: with "A" "B", B is
    // tapped only in a round where A could not be. The goal is tested again since the tap itself
    // may have reached it.
    return std::any_of(words.begin() + 2, words.end(), tap) && isReached();
  });
}

void UntilCommand(Driver& driver, const Words& words) {
  TapUntil(driver, words, [&] { return driver.GetRobot().Shows(words[0]); });
}

// Each round of taps begins after the target that was tapped last, so one that takes the tap and does
// nothing with it cannot hold the others back.
void UntilEachCommand(Driver& driver, const Words& words) {
  if (words[1] != "tap") throw std::runtime_error("Expected tap after " + InQuotes(words[0]));
  Robot& robot = driver.GetRobot();
  // The table asks for at least three words, so there is at least one target and the remainder
  // below never divides by zero.
  const std::size_t count = words.size() - 2;
  // Lives outside the condition so that the place in the turn carries over from one check of the
  // wait to the next.
  std::size_t next = 0;
  double nextTap = 0;
  driver.WaitFor(InQuotes(words[0]), [&] {
    if (robot.Shows(words[0])) return true;
    if (Core::Time().unscaledSeconds < nextTap) return false;
    nextTap = Core::Time().unscaledSeconds + kUntilPauseSeconds;
    for (std::size_t tried = 0; tried < count; ++tried) {
      // With three targets, after the one at index 1 took a tap, the next round tries 2, then 0,
      // then 1.
      const std::size_t index = (next + tried) % count;
      if (robot.TryTap(words[2 + index])) {
        // May equal `count`, which the remainder brings back to the first target: after index 2 of
        // three, (3 + 0) % 3 is 0.
        next = index + 1;
        break;
      }
    }
    return robot.Shows(words[0]);
  });
}

void UntilReadyCommand(Driver& driver, const Words& words) {
  // The goal is a point that can be hit, so a target that shows but cannot take a tap yet keeps
  // the taps going.
  TapUntil(driver, words, [&] { return driver.GetRobot().FindTapPoint(words[0]).has_value(); });
}

void DragCommand(Driver& driver, const Words& words) {
  Robot& robot = driver.GetRobot();
  // The table lets through three or four words only: four are two points, three are a target and a
  // distance.
  if (words.size() == 4)
    return robot.Drag(Robot::ToScreen(ReadPair(words, 0)), Robot::ToScreen(ReadPair(words, 2)));
  // A distance has no origin, so it is only scaled, where the points above go through ToScreen: at
  // 2 pixels per unit, a DX of 100 moves 200 pixels. It is read before the wait, so a malformed
  // number fails without waiting for the target.
  const Engine::Vec2 distance = ReadPair(words, 1) * driver.GetGame().App().GetInput().PixelsPerUnit();
  const Engine::Vec2 from = WaitForTapPoint(driver, words[0]);
  robot.Drag(from, from + distance);
}

void HoldCommand(Driver& driver, const Words& words) {
  driver.GetRobot().Hold(WaitForTapPoint(driver, words[0]), ReadSeconds(words[1]));
}

void TypeCommand(Driver& driver, const Words& words) {
  const Engine::Input& input = driver.GetGame().App().GetInput();
  // The focus may come some frames after the tap on a field, so a script can put `type` right
  // after `tap`.
  driver.WaitFor("a field to type in", [&] { return input.Focus() != nullptr; });
  driver.GetRobot().Type(words[0]);
}

void KeyCommand(Driver& driver, const Words& words) {
  // Serves both `key` and `back`; the table gives `back` no words, and an empty list therefore
  // means the back key.
  driver.GetRobot().PressKey(words.empty() ? Engine::Input::kBackKey : words[0]);
}

void LinkCommand(Driver& driver, const Words& words) {
  driver.GetGame().App().GetDevice().dynamicLinks.Receive(words[0]);
  // Lets the app respond to the link before the next command runs.
  driver.GetRobot().Step();
}

void TextsCommand(Driver& driver, const Words&) {
  for (const std::string& text : driver.GetRobot().Texts()) driver.Output() << text << "\n";
}

void TreeCommand(Driver& driver, const Words&) {
  driver.Output() << driver.GetRobot().Tree();
}

// Takes its own copy of the costs, in seconds, because it has to sort them. An empty list gives
// null, as there would be nothing to divide by or index.
Core::Value FrameTimeSummary(std::vector<double> costs) {
  if (costs.empty()) return Core::Value::Null();
  std::ranges::sort(costs);
  const auto milliseconds = [](double seconds) { return Core::RoundHalfToEven(seconds * 1000, 3); };
  const double mean = std::accumulate(costs.begin(), costs.end(), 0.0) / static_cast<double>(costs.size());
  // The places are rounded down: of 200 sorted costs, the median is number 100 and p99 is number
  // 198, counting from 0. With an even count, the median is therefore the upper of the two middle
  // costs. A single cost gives index 0 for both.
  return Core::Value::Map({{"mean", milliseconds(mean)},
                           {"median", milliseconds(costs[costs.size() / 2])},
                           {"p99", milliseconds(costs[costs.size() * 99 / 100])},
                           {"max", milliseconds(costs.back())}});
}

double ResidentMegabytes() {
  double totalPages = 0;
  double residentPages = 0;
  // The first two fields of this Linux file are total and resident size in pages; 25600 resident
  // pages of 4096 bytes come out as 100 MB. Where the file cannot be opened, both stay 0 and so
  // does the result.
  std::ifstream("/proc/self/statm") >> totalPages >> residentPages;
  return Core::RoundHalfToEven(residentPages * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024 * 1024), 1);
}

void StatsCommand(Driver& driver, const Words&) {
  Engine::Application& app = driver.GetGame().App();
  // With drawing off, the frames left no fresh figures in the renderer, so one is drawn here for
  // the draw calls, triangles and pixels below.
  if (!app.drawing) app.GetRenderer().Draw();
  // Has to be read before TakeFrameCosts, which sets it to zero. It can be larger than the number
  // of costs, since the driver drops the oldest of them in a long run.
  const std::size_t frames = driver.FramesSinceTaken();
  const std::vector<double> costs = driver.TakeFrameCosts();
  const Core::Value stats = Core::Value::Map({
      {"frames", Core::Saturate<std::int64_t>(frames)},
      {"frameMs", FrameTimeSummary(costs)},
      {"framesDrawn", app.drawing},
      {"drawCalls", app.GetRenderer().Stats().drawCalls},
      {"triangles", app.GetRenderer().Stats().triangles},
      {"screensOfPixels", static_cast<double>(app.GetRenderer().Stats().screens)},
      {"liveObjects", Core::Saturate<std::int64_t>(Core::Runtime::Current().LiveObjectCount())},
      {"memoryMb", ResidentMegabytes()},
  });
  driver.Output() << Core::ToJson(stats) << "\n";
}

void FocusCommand(Driver& driver, const Words& words) {
  using Kind = Engine::WindowEvent::Kind;
  if (words[0] != "on" && words[0] != "off") throw std::runtime_error("focus takes on or off");
  driver.GetGame().App().Post({.kind = words[0] == "on" ? Kind::FocusGained : Kind::FocusLost});
  // The event is posted, not carried out on the spot, so this gives the app time to take it and
  // react before the next command.
  driver.GetRobot().Wait(0.1);
}

// Used by both the listing and the failure message, so that a script's author can compare the two
// word for word.
std::string Describe(const Engine::ScheduledNotification& notification) {
  return notification.title + ": " + notification.text + " at " + notification.fireTime.ToString("o") +
         " on " + notification.channel;
}

void NotificationsCommand(Driver& driver, const Words&) {
  for (const Engine::ScheduledNotification& notification :
       Engine::Device::Current().notifications.Scheduled())
    driver.Output() << Describe(notification) << "\n";
}

// Only what the platform holds counts: the app hands its reminders over while it is out of focus.
void ExpectNotificationCommand(Driver& driver, const Words& words) {
  // Looks once and does not wait, so a script sends `focus off` before this.
  const auto& scheduled = Engine::Device::Current().notifications.Scheduled();
  const auto matches = [&](const Engine::ScheduledNotification& notification) {
    return Core::Contains(notification.title, words[0]) || Core::Contains(notification.text, words[0]);
  };
  if (std::any_of(scheduled.begin(), scheduled.end(), matches)) return;
  std::string listed;
  for (const Engine::ScheduledNotification& notification : scheduled)
    listed += "\n  " + Describe(notification);
  throw std::runtime_error("No scheduled notification says " + InQuotes(words[0]) +
                           (listed.empty() ? "; none is scheduled" : "; scheduled are:" + listed));
}

// The daily wheel, which no flow of the app shows: as the debug tools would open it.
void DailyBonusCommand(Driver& driver, const Words&) {
  Core::Container& services = driver.GetGame().Services();
  const auto task = services.Create<Qor::Modules::DailyBonus::ShowDailyBonusTask>();
  // The container holds the task, because the local `task` ends with this function while the work
  // may go on in later frames.
  services.Keep(task);
  task->Execute();
}

void ShotCommand(Driver& driver, const Words& words) {
  const std::filesystem::path file = words[0];
  // A bare name such as menu.png has no parent folder to make. The path is taken as given, from
  // the process's working folder and not from the script's, unlike `include`.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  driver.GetGame().App().GetRenderer().SaveScreenshot(file);
}

}  // namespace

// Each entry holds the arguments as the usage message shows them, the help text, the least and
// most words after the name, and the function. A function that reads words[1] relies on the least
// being 2 or on its own check of the size, so the limits and the function have to change together.
CommandTable StandardCommands() {
  CommandTable commands = {
      {"wait", {"SECONDS", "Let game time pass", 1, 1, WaitCommand}},
      {"wait-state", {"NAME", "Wait for a state of the app", 1, 1, WaitStateCommand}},
      {"wait-text", {"\"TEXT\"", "Wait until a visible text contains this", 1, 1, WaitTextCommand}},
      {"wait-gone", {"\"TEXT OR NODE\"", "Wait until it no longer shows", 1, 1, WaitGoneCommand}},
      {"wait-drawn",
       {"\"NODE\"", "Wait until a picture of the node, or under it, is on the screen and not faded out", 1, 1,
        WaitDrawnCommand}},
      {"tap", {"\"TEXT OR NODE\"", "Wait until it can be hit, and tap it", 1, 1, TapCommand}},
      {"until",
       {"\"TEXT OR NODE\" tap \"A\" \"B\"...", "Tap whichever can be hit until the first shows", 3,
        kAnyNumberOfWords, UntilCommand}},
      {"until-each",
       {"\"TEXT OR NODE\" tap \"A\" \"B\"...", "The same, tapping the next that can be hit in turn", 3,
        kAnyNumberOfWords, UntilEachCommand}},
      {"until-ready",
       {"\"TEXT OR NODE\" tap \"A\" \"B\"...", "The same until the first can be hit", 3, kAnyNumberOfWords,
        UntilReadyCommand}},
      {"drag",
       {"\"TEXT OR NODE\" DX DY | X1 Y1 X2 Y2", "Drag, in design pixels from the middle, y up", 3, 4,
        DragCommand}},
      {"hold",
       {"\"TEXT OR NODE\" SECONDS", "Press it, keep it pressed that long, and let go", 2, 2, HoldCommand}},
      {"type", {"\"TEXT\"", "Type into the field that has the keyboard", 1, 1, TypeCommand}},
      {"key", {"NAME", "Press a key, such as Return or Backspace", 1, 1, KeyCommand}},
      {"back", {"", "Press the back key", 0, 0, KeyCommand}},
      {"link", {"URL", "Open a link to the app", 1, 1, LinkCommand}},
      {"texts", {"", "Print the visible texts", 0, 0, TextsCommand}},
      {"tree", {"", "Print the nodes", 0, 0, TreeCommand}},
      {"stats",
       {"", "Print frame times since the last stats, draw calls, pixels, objects, memory", 0, 0,
        StatsCommand}},
      {"shot", {"FILE.png", "Save a screenshot", 1, 1, ShotCommand}},
      {"daily-bonus",
       {"", "Fetch the daily bonus and show its wheel, as the debug tools do", 0, 0, DailyBonusCommand}},
      {"focus", {"on|off", "The window gains or loses the focus", 1, 1, FocusCommand}},
      {"notifications",
       {"", "Print the local notifications that the platform holds", 0, 0, NotificationsCommand}},
      {"expect-notification",
       {"\"TEXT\"", "Fail unless a scheduled local notification's title or text contains this", 1, 1,
        ExpectNotificationCommand}},
      {"include",
       {"FILE", "Run another script, found from this one's folder", 1, 1,
        [](Driver& driver, const Words& words) { driver.Include(words[0]); }}},
      {"try",
       {"FILE", "Run another script; if it fails, print where and why, and go on", 1, 1,
        [](Driver& driver, const Words& words) { driver.TryInclude(words[0]); }}},
      {"patience",
       {"SECONDS", "Set how long a wait may take (60)", 1, 1,
        [](Driver& driver, const Words& words) { driver.patience = ReadSeconds(words[0]); }}},
      {"allow-error",
       {"\"TEXT\"", "From now on, pass error lines that contain this", 1, 1,
        [](Driver& driver, const Words& words) { driver.AllowError(words[0]); }}},
      {"forbid-log",
       {"\"TEXT\"", "From now on, fail on a log line of any level that contains this", 1, 1,
        [](Driver& driver, const Words& words) { driver.ForbidLog(words[0]); }}},
      {"dismiss",
       {"\"TEXT OR NODE\"...", "From now on, tap these whenever a wait finds them in the way", 1,
        kAnyNumberOfWords, [](Driver& driver, const Words& words) { driver.Dismiss(words); }}},
      {"clock-jump",
       {"SECONDS", "Move the calendar on, or back when negative, at once", 1, 1,
        [](Driver& driver, const Words& words) { driver.JumpClock(Core::ParseDouble(words[0])); }}},
      {"card-seed",
       {"N",
        "From now on the card games shuffle as in a run of this seed, so that their hands do not follow the "
        "run's",
        1, 1,
        [](Driver& driver, const Words& words) {
          // Read as a signed number and then converted, so a negative seed is accepted and wraps
          // around: -1 becomes 18446744073709551615.
          driver.SetCardSeed(static_cast<std::uint64_t>(Core::ParseInt64(words[0])));
        }}},
      {"relaunch",
       {"", "End the app and start it again with the same data", 0, 0,
        [](Driver& driver, const Words&) { driver.Relaunch(); }}},
  };
  // These come after the entries above. The console and device ones assign by name, so one that
  // reused a name from above would replace that entry.
  AddBackendCommands(commands);
  AddDeviceCommands(commands);
  AddConsoleCommands(commands);
  AddGildedEngineCommands(commands);
  AddMonkeyCommand(commands);
  return commands;
}

}  // namespace Drive

// A random player: it taps whatever takes a tap, drags, presses back and leaves the window, from a seed, and
// checks the game as it goes.
#include "drive/monkey.h"

#include <algorithm>
#include <deque>
#include <functional>

#include "core/numbers.h"
#include "core/random.h"
#include "core/text.h"
#include "drive/driver.h"
#include "engine/input/input.h"
#include "engine/net/network.h"
#include "plinth/authentication/user.h"
#include "slots/game_states/game_flow.h"

namespace Drive {
namespace {

// How often the lobby must be reached again, and how long that may take, in game seconds.
constexpr double kLobbyEverySeconds = 180;
constexpr double kLobbyPatienceSeconds = 120;
// A machine must have been idle, with the balance unchanged, this long before the balance is checked.
constexpr double kSettleSeconds = 2;
constexpr double kCheckEverySeconds = 0.5;
constexpr std::size_t kRememberedActions = 12;
constexpr char kBalanceLabel[] = "Tokens/Amount";
constexpr char kMachineState[] = "GAME";
constexpr char kLobbyState[] = "DASHBOARD";
// What leads out of a machine, a hall or a popup, tried in this order before the back key.
const char* const kWaysOut[] = {
    "YES",     "LOBBY",    "CloseButton", "ClosePaytable", "OK",     "Cancel",        "NO THANKS",
    "COLLECT", "NextPage", "CONTINUE",    "Close",         "ACCEPT", "PLAY AS GUEST", "LOG IN WITH FACEBOOK"};

// Controls that lead on towards a machine and its spins, chosen more often than the rest.
const char* const kLures[] = {"/Spin", "SlotsEntrance", "/machine_", "/Play", "NextPage"};
constexpr double kLureChance = 0.4;

using Kind = Engine::WindowEvent::Kind;

class Monkey {
 public:
  Monkey(Driver& driver, std::uint64_t seed) : driver(driver), robot(driver.GetRobot()), random(seed) {}

  void Play(double seconds) {
    const double end = Now() + seconds;
    double nextLobby = Now() + kLobbyEverySeconds;
    while (Now() < end) {
      Act();
      if (Now() >= nextLobby) {
        ReachLobby();
        nextLobby = Now() + kLobbyEverySeconds;
      }
    }
    ReachLobby();
  }

  struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  [[noreturn]] void Fail(const std::string& problem) const {
    throw Failure(problem + "\n  last actions: " + Core::Join(actions, "; "));
  }

 private:
  static double Now() { return Core::Time().unscaledSeconds; }

  void Act() {
    const double roll = random.NextDouble();
    if (roll < 0.55) return Tap();
    if (roll < 0.70) return Pass(random.Range(0.1, 3.0));
    if (roll < 0.80) return Drag();
    if (roll < 0.88) return Back();
    if (roll < 0.94) return LeaveWindow();
    if (roll < 0.97) return Type();
    Pass(random.Range(3.0, 12.0));
  }

  void Tap() {
    std::vector<Robot::Control> controls = robot.Controls();
    // Left to chance alone, a player seldom gets past the lobby's many panels to a machine.
    const auto leadsOn = [](const Robot::Control& control) {
      return std::ranges::any_of(kLures,
                                 [&](const char* lure) { return Core::Contains(control.name, lure); });
    };
    if (random.NextDouble() < kLureChance && std::ranges::any_of(controls, leadsOn))
      std::erase_if(controls, std::not_fn(leadsOn));
    if (controls.empty()) return Pass(0.25);
    const Robot::Control& control = controls[random.Index(controls.size())];
    Remember(Core::Format("tap {0} at {1:F0} {2:F0}", control.name, control.point.x, control.point.y));
    robot.TapAt(control.point);
    Pass(random.Range(0.0, 1.0));
  }

  void Drag() {
    const Engine::Vec2 screen = Engine::ScreenSize();
    const Engine::Vec2 from(random.Range(0.f, screen.x), random.Range(0.f, screen.y));
    const Engine::Vec2 to(random.Range(0.f, screen.x), random.Range(0.f, screen.y));
    Remember(Core::Format("drag {0:F0} {1:F0} to {2:F0} {3:F0}", from.x, from.y, to.x, to.y));
    robot.Drag(from, to, random.Range(0.05, 0.6));
  }

  void Back() {
    Remember("back");
    robot.PressKey(Engine::Input::kBackKey);
    Pass(random.Range(0.0, 1.0));
  }

  // To another window, or minimised, and back after a while.
  void LeaveWindow() {
    const bool minimise = random.NextDouble() < 0.5;
    const double away = random.Range(0.0, minimise ? 30.0 : 5.0);
    Remember(Core::Format("{0} for {1:F1} s", minimise ? "minimise" : "lose focus", away));
    Engine::Application& app = driver.GetGame().App();
    app.Post({.kind = Kind::FocusLost});
    if (minimise) app.Post({.kind = Kind::Minimized});
    Pass(away);
    if (minimise) app.Post({.kind = Kind::Restored});
    app.Post({.kind = Kind::FocusGained});
    Pass(0.1);
  }

  void Type() {
    if (driver.GetGame().App().GetInput().Focus() == nullptr) return Tap();
    static const std::string kLetters = "abcXYZ019 @.-_\"\\";
    std::string text;
    for (std::int32_t i = random.Range(1, 12); i > 0; --i) text += kLetters[random.Index(kLetters.size())];
    Remember("type " + text);
    robot.Type(text);
    if (random.NextDouble() < 0.5) robot.PressKey("Return");
  }

  // Steps frame by frame, checking the balance whenever a machine is at rest.
  void Pass(double seconds) {
    const double end = Now() + seconds;
    do {
      robot.Step();
      Observe();
    } while (Now() < end);
  }

  void ReachLobby() {
    Remember("back to the lobby");
    Engine::Application& app = driver.GetGame().App();
    app.Post({.kind = Kind::Restored});
    app.Post({.kind = Kind::FocusGained});
    double nextTry = 0;
    const bool reached = robot.WaitUntil(
        [&] {
          Observe();
          if (driver.GetGame().State() == kLobbyState && !robot.FindTapPoint("YES")) return true;
          if (Now() < nextTry) return false;
          nextTry = Now() + 0.5;
          if (std::ranges::none_of(kWaysOut, [&](const char* way) { return robot.TryTap(way); })) {
            robot.PressKey(Engine::Input::kBackKey);
          }
          return false;
        },
        kLobbyPatienceSeconds);
    if (!reached) Fail(Core::Format("The lobby could not be reached again in {0} s", kLobbyPatienceSeconds));
    Pass(1);
  }

  // Whether a machine is idle, with no request outstanding and no level-up or roll-up running.
  bool MachineAtRest() const {
    if (driver.GetGame().State() != kMachineState) return false;
    if (Engine::Network::Current().RequestsInFlight() > 0 || robot.ShowsText("LEVEL UP!")) return false;
    bool idle = false;
    for (const Core::Object* object : Core::Runtime::Current().LiveObjects()) {
      const auto* flow = dynamic_cast<const Qor::Slots::GameStates::IGameStateMachine*>(object);
      if (flow == nullptr || !object->IsAlive()) continue;
      if (!Core::EqualsIgnoreCase(flow->GetCurrentState(), "IDLE")) return false;
      idle = true;
    }
    return idle;
  }

  void Observe() {
    if (Now() < nextCheck) return;
    nextCheck = Now() + kCheckEverySeconds;
    if (driver.GetGame().State() == kMachineState) secondsInMachines += kCheckEverySeconds;
    const std::optional<std::string> shown = MachineAtRest() ? robot.TextOf(kBalanceLabel) : std::nullopt;
    if (!shown || *shown != lastShown) {
      lastShown = shown.value_or("");
      restingSince = Now();
      return;
    }
    if (Now() - restingSince < kSettleSeconds) return;
    const std::string ledger = Core::FormatNumber(LedgerBalance(), "n0");
    if (*shown != ledger)
      Fail("At rest in a machine the balance shows " + *shown + " but the ledger holds " + ledger);
    ++checks;
  }

  std::int64_t LedgerBalance() {
    Backend::Server* server = driver.GetGame().LocalBackend();
    if (server == nullptr) throw std::runtime_error("The monkey needs the local backend");
    const std::string user =
        driver.GetGame().Services().Resolve<Plinth::Authentication::IUserModel>().User().Id();
    std::int64_t tokens = 0;
    server->With(
        [&](Backend::Services& services) { tokens = services.ledger.Balance(user, Backend::kTokens); });
    return tokens;
  }

  void Remember(std::string action) {
    actions.push_back(Core::Format("{0:F2}s ", Now()) + action);
    if (actions.size() > kRememberedActions) actions.pop_front();
  }

  Driver& driver;
  Robot& robot;
  Core::Random random;
  std::deque<std::string> actions;
  std::string lastShown;
  double restingSince = 0;
  double nextCheck = 0;

 public:
  int checks = 0;
  double secondsInMachines = 0;
};

void MonkeyCommand(Driver& driver, const Words& words) {
  const double seconds = Core::ParseDouble(words[0]);
  if (!(seconds >= 0 && seconds <= 1e7)) throw std::runtime_error(words[0] + " is not a length of time");
  const std::uint64_t seed =
      words.size() > 1 ? static_cast<std::uint64_t>(Core::ParseInt64(words[1])) : driver.Seed();
  Monkey monkey(driver, seed);
  try {
    monkey.Play(seconds);
  } catch (const Monkey::Failure&) {
    throw;
  } catch (const std::exception& error) {
    monkey.Fail(error.what());
  }
  driver.Output() << Core::Format(
      "monkey: {0} s from seed {1}, {2} s in machines, the balance checked {3} times\n", seconds, seed,
      monkey.secondsInMachines, monkey.checks);
}

}  // namespace

void AddMonkeyCommand(CommandTable& commands) {
  commands["monkey"] = {"SECONDS [SEED]",
                        "Play at random; check the balance at rest and that the lobby can be reached", 1, 2,
                        MonkeyCommand};
}

}  // namespace Drive

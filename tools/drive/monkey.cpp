// A random player: it taps whatever takes a tap, drags, presses back, leaves the window and, on a tester's
// build, opens the debug console, from a seed, and checks the game as it goes.
#include "drive/monkey.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <ranges>
#include <set>
#include <span>
#include <type_traits>

#include "app/gilded_engine/mini_game.h"
#include "app/sublobby/sublobby_activation.h"
#include "app/sublobby/tile_parts.h"
#include "core/build.h"
#include "core/numbers.h"
#include "core/random.h"
#include "core/text.h"
#include "drive/driver.h"
#include "engine/debug/console.h"
#include "engine/input/input.h"
#include "engine/net/network.h"
#include "engine/render/label.h"
#include "engine/render/renderer.h"
#include "engine/ui/gui.h"
#include "engine/ui/scroll_view.h"
#include "games/classic_video_poker/states.h"
#include "games/deuces_wild/machine.h"
#include "games/juniper_bingo/control.h"
#include "games/quarry_poker/machine.h"
#include "games/video_bingo/meta/frame.h"
#include "games/video_bingo/round/models.h"
#include "games/video_bingo/screens/wager_screen.h"
#include "host/game_activation.h"
#include "plinth/authentication/user.h"
#include "plinth/balance/balance_model.h"
#include "plinth/screens/screen_model.h"
#include "slots/game_states/game_flow.h"

namespace Drive {
namespace {

// How often the lobby must be reached again, and how long that may take, in game seconds.
constexpr double kLobbyEverySeconds = 180;
constexpr double kLobbyPatienceSeconds = 120;
// A game must have been at rest, with the balance unchanged, this long before the balance is checked.
constexpr double kSettleSeconds = 2;
constexpr double kCheckEverySeconds = 0.5;
// A game in which nothing would take a tap for this long is dead: no loading, celebration or popup's timer
// holds the player off nearly so long.
constexpr double kNothingToTapSeconds = 60;
// Finding the controls takes a hit test of each, so once something was found to take a tap, by a tap or a
// look, the screen is looked at again only this long after; once nothing is, at every check. A stretch with
// nothing to tap is counted from the last time something was found, so it may read up to this much too long.
constexpr double kLookForControlsAfterSeconds = 5;
constexpr std::size_t kRememberedActions = 12;
// The top bar's balance, and the bingo hall's own wallet beside its cards.
constexpr char kBalanceLabel[] = "Tokens/Amount";
constexpr char kBingoWallet[] = "Wallet/Value";
constexpr char kMachineState[] = "GAME";
constexpr char kLobbyState[] = "DASHBOARD";
constexpr char kHallState[] = "SUBLOBBY";
constexpr char kBigPrizeState[] = "GILDED_ENGINE";
// What leads out of a machine, a hall, a popup or an advert, tried in this order before the back key.
const char* const kWaysOut[] = {"YES",
                                "LOBBY",
                                "CloseButton",
                                "ClosePaytable",
                                "OK",
                                "Cancel",
                                "NO THANKS",
                                "COLLECT",
                                "NextPage",
                                "CONTINUE",
                                "Close",
                                "ACCEPT",
                                "PLAY AS GUEST",
                                "LOG IN WITH FACEBOOK",
                                "CloseAdvert"};

// Controls that lead on to every hall, machine and module, chosen more often than the rest: the halls' and
// the lobby's entrances, the store, the tournament's tab and its popup, and the bonuses.
const char* const kWayLures[] = {"SlotsEntrance",  "CardsEntrance",   "BingoEntrance", "BonusEntrance",
                                 "EventsEntrance", "GildedBooth",     "/machine_",     "Tokens/Buy",
                                 "Slide/Tab",      "Slide/Card/More", "Calendar/Open", "Hourly/Collect",
                                 "NextPage"};
// In a game, what plays it: spins, deals, bingo rounds and drops, and video bingo's progression panel, which
// opens its meta game's screen.
const char* const kPlayLures[] = {"/Spin", "/Play",  "/Deal",    "/DealBtn",
                                  "/Drop", "/Touch", "NextPage", "Progression/Button"};
// The popups that are places of their own, counted among the visits by these names.
const std::pair<const char*, const char*> kPlacePopups[] = {
    {"Canvas_UI_Shop", "store"}, {"LoginBonusCalendar", "calendar"}, {"PrizeSprintPopup", "tournament"}};
// The kinds of game whose balance is checked at rest (see KindAtRest).
const std::string_view kKindsAtRest[] = {"slot machines", "card tables", "bingo",
                                         "video bingo",   "big prize",   "lobby and halls"};
constexpr double kLureChance = 0.4;
// Out of the games, where the ways on lead to what is still to be seen, they draw the player more.
constexpr double kWayLureChance = 0.7;
constexpr double kConsoleLeftChance = 0.1;
constexpr double kHallScrollChance = 0.8;
// In a hall whose machines in view have all been visited, how often the strip is scrolled on to the others,
// and how often a tile is tapped before its machine counts as out of reach, as a locked one that no tap
// opens.
constexpr double kHallScrollOnChance = 0.85;
constexpr int kTapsOfAnUnopenedTile = 3;
// In a hall with machines still to visit, how often the player looks for one of them before doing anything
// else, once the hall has stood long enough for its tiles to have come in.
constexpr double kHallSearchChance = 0.6;
constexpr double kHallArrivalSeconds = 4;
constexpr int kSwipesTowardsATile = 16;
// A player moves on from a game it came to once it has played a few rounds there, or played long enough, and
// from a hall once none of its machines is left to visit, or after a while all the same; a popup that is not
// a place of its own is closed after a look. The place it was let loose in it plays as long as chance has it:
// a journey that sets it down in a game is there to try that game.
constexpr int kRoundsBeforeMovingOn = 6;
constexpr double kPlaySeconds = 30;
constexpr double kLongestPlaySeconds = 90;
constexpr double kHallSeconds = 15;
constexpr double kLongestHallSeconds = 60;
constexpr double kPopupSeconds = 8;
// How long a player waits, after tapping a way on, for what it leads to.
constexpr double kOpeningSeconds = 3;
// A hall's machine tiles, named by the game's id.
constexpr std::string_view kTilePrefix = "machine_";

using Kind = Engine::WindowEvent::Kind;

class Monkey {
 public:
  // The kinds named are those whose balance must be checked at rest: the player lets such a game rest long
  // enough to be checked, as a player glancing at the balance would, until it has been.
  Monkey(Driver& driver, std::uint64_t seed, std::set<std::string> toCheck)
      : driver(driver), robot(driver.GetRobot()), random(seed), toCheck(std::move(toCheck)) {}

  void Play(double seconds) {
    const double end = Now() + seconds;
    tappableAt = Now();
    home = Place();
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
    // The console is looked into and left again, not lived in.
    if (ConsoleShows() && random.NextDouble() < kConsoleLeftChance) return ConsoleKey();
    const std::optional<std::string> rest = KindAtRest();
    if (rest && toCheck.contains(*rest) && !checks.contains(*rest))
      return Pass(kSettleSeconds + 2 * kCheckEverySeconds);
    if (!ConsoleShows() && PopupOutstays()) return CloseAPopup();
    if (!ConsoleShows() && Outstayed(rest)) return MoveOn();
    if (const Engine::ScrollView* strip = LongStrip()) {
      const Engine::Node* tile = UnvisitedBeyond(*strip);
      if (tile != nullptr && random.NextDouble() < kHallScrollOnChance && ScrollTowards(*strip, *tile))
        return;
    }
    if (LooksForAMachine() && random.NextDouble() < kHallSearchChance && TapAMachineLeft()) return;
    const double roll = random.NextDouble();
    if (roll < 0.55) return Tap();
    if (roll < 0.70) return Pass(random.Range(0.1, 3.0));
    if (roll < 0.80) return Drag();
    if (roll < 0.88) return Back();
    if (roll < 0.94) return LeaveWindow();
    if (roll < 0.97) return Type();
    // A tester's build, against a backend that answers its debug tools, opens and closes the debug console
    // with its key.
    if (roll < 0.98 && DebugToolsAnswered()) return ConsoleKey();
    Pass(random.Range(3.0, 12.0));
  }

  void Tap() {
    std::vector<Robot::Control> controls = robot.Controls();
    // A machine's debug panel, which a drag to the right shows, is a tester's and not a player's.
    std::erase_if(controls,
                  [](const Robot::Control& control) { return Core::Contains(control.name, "Debug"); });
    // Nor are the console's buttons that end the process on purpose, to test the crash reports, that delete
    // the player's account on the backend, whose balance the player is held to, or that end the session.
    if (ConsoleShows()) {
      const std::vector<std::string> crashes = ButtonsLeftAlone();
      std::erase_if(controls, [&](const Robot::Control& control) {
        return std::ranges::find(crashes, control.name) != crashes.end();
      });
    }
    if (!controls.empty()) tappableAt = Now();
    // In a hall with machines still to visit, those visited are passed over.
    if (driver.GetGame().State() == kHallState && hallsLeftToSee[Place()]) {
      std::erase_if(controls, [&](const Robot::Control& control) {
        const std::size_t tile = control.name.find(kTilePrefix);
        return tile != std::string::npos && visits.contains(control.name.substr(tile + kTilePrefix.size()));
      });
    }
    // Left to chance alone, a player seldom gets past the lobby's many panels to a game, or plays it.
    const std::string state = driver.GetGame().State();
    const bool inGame = state == kMachineState || state == kBigPrizeState;
    const std::span<const char* const> lures =
        inGame ? std::span<const char* const>(kPlayLures) : std::span<const char* const>(kWayLures);
    const auto lureOf = [&](const Robot::Control& control) {
      return std::ranges::find_if(lures,
                                  [&](const char* lure) { return Core::Contains(control.name, lure); });
    };
    const auto leadsOn = [&](const Robot::Control& control) { return lureOf(control) != lures.end(); };
    if (random.NextDouble() < (inGame ? kLureChance : kWayLureChance) &&
        std::ranges::any_of(controls, leadsOn)) {
      // Of the ways on, those taken least so far, so that every entrance and machine has its turn, and first
      // the entrances of halls whose machines have not all been visited. In a hall whose machines on the
      // screen have all been tried, the strip is scrolled on to the others.
      std::erase_if(controls, std::not_fn(leadsOn));
      const auto taken = [&](const Robot::Control& control) {
        return HallLeftToSee(control.name) ? 0 : lureTaps[control.name];
      };
      const int least = std::ranges::min(controls | std::views::transform(taken));
      if (least > 0 && state == kHallState && random.NextDouble() < 0.5) return Drag(true);
      std::erase_if(controls, [&](const Robot::Control& control) { return taken(control) > least; });
    }
    if (controls.empty()) return Pass(0.25);
    const Robot::Control& control = controls[random.Index(controls.size())];
    if (leadsOn(control)) ++lureTaps[control.name];
    if (!inGame && leadsOn(control)) ++entrancesTapped[*lureOf(control)];
    Remember(Core::Format("tap {0} at {1:F0} {2:F0}", control.name, control.point.x, control.point.y));
    robot.TapAt(control.point);
    // A way on is given the moment it takes to open what it leads to.
    if (!inGame && leadsOn(control)) return PassUntilMoved(kOpeningSeconds);
    Pass(random.Range(0.0, 1.0));
  }

  // Whether the player is in a hall, with nothing over it, that still has machines to visit, and has been
  // there long enough to have seen its tiles come in.
  bool LooksForAMachine() const {
    if (driver.GetGame().State() != kHallState || ConsoleShows() || !Popup().empty()) return false;
    if (lastPlace != Place() || Now() - arrivedAt < kHallArrivalSeconds) return false;
    const auto left = hallsLeftToSee.find(Place());
    return left != hallsLeftToSee.end() && left->second;
  }

  // Taps the tile of a machine in view that is still to visit and shows no lock, as a player looking for a
  // new game does rather than wander off to the store or back to the lobby; false, with nothing done, when
  // none is in view.
  bool TapAMachineLeft() {
    const auto* strip = FindLive<Engine::ScrollView>();
    if (strip == nullptr || !strip->content) return false;
    std::set<std::string> locked;
    for (const Core::Own<Engine::Node>& tile : strip->content->Children()) {
      if (tile->GetInChildren<Qor::Modules::Sublobby::SublobbyMachineLock>() != nullptr)
        locked.insert(tile->Parent()->name + "/" + tile->name);
    }
    std::vector<Robot::Control> tiles = robot.Controls();
    std::erase_if(tiles, [&](const Robot::Control& control) {
      const std::size_t tile = control.name.find(kTilePrefix);
      if (tile == std::string::npos || tile == 0 || control.name[tile - 1] != '/') return true;
      if (visits.contains(control.name.substr(tile + kTilePrefix.size())) || locked.contains(control.name))
        return true;
      const auto tapped = lureTaps.find(control.name);
      return tapped != lureTaps.end() && tapped->second >= kTapsOfAnUnopenedTile;
    });
    if (tiles.empty()) return false;
    const Robot::Control& tile = tiles[random.Index(tiles.size())];
    ++lureTaps[tile.name];
    ++entrancesTapped["/machine_"];
    Remember(Core::Format("tap {0} at {1:F0} {2:F0}", tile.name, tile.point.x, tile.point.y));
    robot.TapAt(tile.point);
    PassUntilMoved(kOpeningSeconds);
    return true;
  }

  // Steps until another place has opened or another popup shows, or that long has passed.
  void PassUntilMoved(double seconds) {
    const std::string place = Place();
    const std::string popup = Popup();
    const double end = Now() + seconds;
    do {
      robot.Step();
      Observe();
    } while (Now() < end && (Place() == place || !Settled()) && Popup() == popup);
  }

  // Whether a popup that is not a place of its own has stood over the screen for long enough.
  bool PopupOutstays() const {
    if (popupSince == 0 || Now() - popupSince < kPopupSeconds) return false;
    return std::ranges::none_of(kPlacePopups, [&](const auto& entry) { return lastPopup == entry.first; }) ||
           Now() - popupSince >= 2 * kPopupSeconds;
  }

  void CloseAPopup() {
    Remember("close " + lastPopup);
    popupSince = Now();
    if (std::ranges::none_of(kWaysOut, [&](const char* way) { return robot.TryTap(way); }))
      robot.PressKey(Engine::Input::kBackKey);
    Pass(random.Range(0.5, 1.0));
  }

  // Whether the player has had enough of the place it is in, away from the one it was let loose in: a game at
  // rest after its rounds, or a hall with nothing left to visit.
  bool Outstayed(const std::optional<std::string>& rest) const {
    if (lastPlace.empty() || lastPlace != Place() || lastPlace == home) return false;
    const double stayed = Now() - arrivedAt;
    const std::string state = driver.GetGame().State();
    if (state == kMachineState || state == kBigPrizeState) {
      if (!rest) return false;
      return (roundsHere >= kRoundsBeforeMovingOn && stayed >= kPlaySeconds) || stayed >= kLongestPlaySeconds;
    }
    if (state == kHallState)
      return (stayed >= kHallSeconds && !TilesLeftHere()) || stayed >= kLongestHallSeconds;
    return false;
  }

  // Back to the lobby, the way out of every game and hall.
  void MoveOn() {
    Remember("move on from " + lastPlace);
    ReachLobby();
  }

  // Whether a machine of the hall's strip is still to be visited: one neither visited nor tried in vain, and
  // not shown locked in view.
  bool TilesLeftHere() const {
    const auto* strip = FindLive<Engine::ScrollView>();
    if (strip == nullptr || !strip->content) return false;
    const float half = Along(*strip, Engine::ScreenSize() * 0.5f);
    return std::ranges::any_of(strip->content->Children(), [&](const Core::Own<Engine::Node>& tile) {
      if (!tile->ActiveInHierarchy() || !tile->name.starts_with(kTilePrefix)) return false;
      if (visits.contains(tile->name.substr(kTilePrefix.size()))) return false;
      const auto tapped = lureTaps.find(tile->Parent()->name + "/" + tile->name);
      if (tapped != lureTaps.end() && tapped->second >= kTapsOfAnUnopenedTile) return false;
      const bool inView = std::abs(Along(*strip, OnScreen(*tile)) - half) < half;
      return !inView || tile->GetInChildren<Qor::Modules::Sublobby::SublobbyMachineLock>() == nullptr;
    });
  }

  // A hall opens on the front of its strip, where its first machines stand. So that every machine has its
  // turn in a hall whose strip runs past the screen, once no machine in view is left to visit the strip is
  // dragged towards the nearest tile whose machine has not been visited. A tile in view that shows its lock
  // counts as tried; one out of view shows its lock until it scrolls in. The nearest such tile, or none.
  const Engine::Node* UnvisitedBeyond(const Engine::ScrollView& strip) {
    const float half = Along(strip, Engine::ScreenSize() * 0.5f);
    const auto offset = [&](const Engine::Node* tile) { return Along(strip, OnScreen(*tile)) - half; };
    std::vector<const Engine::Node*> unvisited;
    for (const Core::Own<Engine::Node>& tile : strip.content->Children()) {
      if (!tile->ActiveInHierarchy() || !tile->name.starts_with(kTilePrefix)) continue;
      if (visits.contains(tile->name.substr(kTilePrefix.size()))) continue;
      if (lureTaps[tile->Parent()->name + "/" + tile->name] >= kTapsOfAnUnopenedTile) continue;
      const bool inView = std::abs(offset(tile.Get())) < half;
      if (inView && tile->GetInChildren<Qor::Modules::Sublobby::SublobbyMachineLock>() != nullptr) continue;
      // One in view is the lures' to tap.
      if (inView) return nullptr;
      unvisited.push_back(tile.Get());
    }
    if (unvisited.empty()) return nullptr;
    return *std::ranges::min_element(unvisited, {},
                                     [&](const Engine::Node* tile) { return std::abs(offset(tile)); });
  }

  // False, with nothing done, while a popup covers the strip.
  bool ScrollTowards(const Engine::ScrollView& strip, const Engine::Node& tile) {
    const float half = Along(strip, Engine::ScreenSize() * 0.5f);
    const Engine::Vec2 from = OnScreen(strip.GetNode());
    const Engine::Node* hit = driver.GetGame().App().GetInput().NodeAt(from);
    if (hit == nullptr || !hit->IsWithin(strip.GetNode())) return false;
    // From the strip's middle, as far as brings the tile to the middle of the screen, within its reach, swipe
    // after swipe as a player looking for a machine does, until it is in view.
    for (int swipe = 0; swipe < kSwipesTowardsATile; ++swipe) {
      const float reach = std::clamp(half - Along(strip, OnScreen(tile)), -0.8f * half, 0.8f * half);
      const Engine::Vec2 to = from + (strip.horizontal ? Engine::Vec2(reach, 0) : Engine::Vec2(0, reach));
      Remember(Core::Format("drag {0:F0} {1:F0} to {2:F0} {3:F0} towards {4}", from.x, from.y, to.x, to.y,
                            tile.name));
      robot.Drag(from, to, random.Range(0.1, 0.3));
      Pass(0.2);
      if (driver.GetGame().State() != kHallState || !tile.ActiveInHierarchy() ||
          std::abs(Along(strip, OnScreen(tile)) - half) < 0.6f * half)
        break;
    }
    return true;
  }

  static float Along(const Engine::ScrollView& strip, Engine::Vec2 point) {
    return strip.horizontal ? point.x : point.y;
  }
  // The middle of a node's rectangle.
  Engine::Vec2 OnScreen(const Engine::Node& node) const {
    return driver.GetGame().App().GetRenderer().WorldToScreen(
        node, node.LocalToWorld({node.LocalRect().Center(), 0}));
  }

  // In a hall, its strip of machines when that runs past the screen.
  const Engine::ScrollView* LongStrip() const {
    if (driver.GetGame().State() != kHallState) return nullptr;
    const auto* strip = FindLive<Engine::ScrollView>();
    if (strip == nullptr || !strip->content) return nullptr;
    const auto along = [&](Engine::Vec2 size) { return strip->horizontal ? size.x : size.y; };
    return along(strip->content->Size()) > along(strip->GetNode().Size()) ? strip : nullptr;
  }

  // Whether the control is the entrance of a hall, as "Scenery/SlotsEntrance" is of the slots hall, in which
  // the player found machines still to visit when last there.
  bool HallLeftToSee(std::string_view control) const {
    constexpr std::string_view kEntrance = "Entrance";
    const std::string_view name = control.substr(control.find_last_of('/') + 1);
    if (!name.ends_with(kEntrance)) return false;
    const auto found = hallsLeftToSee.find(
        "hall " + Core::ToLower(std::string(name.substr(0, name.size() - kEntrance.size()))));
    return found != hallsLeftToSee.end() && found->second;
  }

  void Drag(bool alongList = false) {
    const Engine::Vec2 screen = Engine::ScreenSize();
    Engine::Vec2 from(random.Range(0.f, screen.x), random.Range(0.f, screen.y));
    Engine::Vec2 to(random.Range(0.f, screen.x), random.Range(0.f, screen.y));
    // A hall's strip of machines, or another list, is scrolled along its length, so that what lies beyond the
    // screen is reached too.
    const bool inHall = driver.GetGame().State() == kHallState;
    if (alongList || random.NextDouble() < (inHall ? kHallScrollChance : kLureChance)) {
      if (const auto* list = FindLive<Engine::ScrollView>()) {
        if (const std::optional<Engine::Vec2> middle = robot.FindTapPoint(list->GetNode().name)) {
          // On along the list more often than back.
          const float reach =
              (random.NextDouble() < 0.7 ? -0.4f : 0.4f) * (list->horizontal ? screen.x : screen.y);
          from = *middle;
          to = from + (list->horizontal ? Engine::Vec2(reach, 0) : Engine::Vec2(0, reach));
        }
      }
    }
    Remember(Core::Format("drag {0:F0} {1:F0} to {2:F0} {3:F0}", from.x, from.y, to.x, to.y));
    robot.Drag(from, to, random.Range(0.05, 0.6));
  }

  void ConsoleKey() {
    Remember("console key");
    robot.PressKey("F1");
    Pass(random.Range(0.0, 1.0));
  }

  bool DebugToolsAnswered() const {
    if constexpr (!Core::kDevelopmentBuild) return false;
    Backend::Server* server = driver.GetGame().LocalBackend();
    bool on = false;
    if (server != nullptr) server->With([&](Backend::Services& services) { on = services.DebugToolsOn(); });
    return on;
  }

  // The console's buttons, by the names the robot finds them by, whose label begins "Crash", or is the
  // account page's deletion of the backend user or a login test case, each of which deletes it too, or its
  // deletion of the session token, which ends the session on purpose: the next request goes without one; or
  // the store page's purchase verified without consumption, which pays the order on the backend and only logs
  // it, so the balance on the screen stays behind the ledger until the next reload.
  static std::vector<std::string> ButtonsLeftAlone() {
    const auto leftAlone = [](const Engine::Label* label) {
      return label->text.starts_with("Crash") || label->text.starts_with("Delete WEFT user") ||
             label->text.starts_with("Delete WEFT Session Token") || label->text.starts_with("Case") ||
             label->text.starts_with("Purchae Verified without consumption");
    };
    std::vector<std::string> names;
    for (const Core::Object* object : Core::Runtime::Current().LiveObjects()) {
      const auto* control = dynamic_cast<const Engine::GuiControl*>(object);
      if (control == nullptr || !object->IsAlive()) continue;
      Engine::Node& node = const_cast<Engine::GuiControl*>(control)->GetNode();
      if (std::ranges::none_of(node.GetAllInChildren<Engine::Label>(), leftAlone)) continue;
      const Engine::Node* parent = node.Parent();
      names.push_back((parent != nullptr ? parent->name + "/" : "") + node.name);
    }
    return names;
  }

  static bool ConsoleShows() {
    const Engine::Debug::Console* console = Engine::Debug::Console::Shared();
    return console != nullptr && console->IsVisible();
  }

  void Back() {
    Remember("back");
    robot.PressKey(Engine::Input::kBackKey);
    Pass(random.Range(0.0, 1.0));
  }

  // To another window, or minimised, and back after a while.
  void LeaveWindow() {
    const bool minimise = random.NextDouble() < 0.5;
    const double away = random.Range(0.0, minimise ? 12.0 : 5.0);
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
    if (ConsoleShows()) robot.PressKey("F1");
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

  template <typename T>
  static const T* FindLive() {
    for (const Core::Object* object : Core::Runtime::Current().LiveObjects()) {
      const auto* found = dynamic_cast<const T*>(object);
      if (found == nullptr || !object->IsAlive()) continue;
      if constexpr (std::is_base_of_v<Engine::Component, T>) {
        if (!found->GetNode().ActiveInHierarchy()) continue;
      }
      return found;
    }
    return nullptr;
  }

  // Where the player is: the lobby, a hall, a game by its name, or another state of the app.
  std::string Place() const {
    const std::string state = driver.GetGame().State();
    Core::Container& services = driver.GetGame().Services();
    if (state == kLobbyState) return "lobby";
    if (state == kBigPrizeState) return "big prize";
    if (state == kHallState) {
      const auto* hall = services.TryResolve<Qor::Modules::Sublobby::ISublobbyActivationModel>();
      return "hall " + (hall != nullptr ? hall->SublobbyId() : std::string("?"));
    }
    if (state == kMachineState) {
      const auto* game = services.TryResolve<Qor::Modules::Games::IGameActivationModel>();
      return game != nullptr ? game->GameId() : std::string("game");
    }
    return Core::ToLower(state);
  }

  const Plinth::ScreenManagement::IScreenModel* Screens() const {
    return driver.GetGame().Services().TryResolve<Plinth::ScreenManagement::IScreenModel>();
  }

  // The popup on top, such as the store, the calendar or the tournament's, or nothing.
  std::string Popup() const {
    const auto* screens = Screens();
    if (screens == nullptr) return {};
    if (const Engine::Node* popup = screens->CurrentPopupOnTopTransform()) return popup->name;
    return screens->CurrentQueuedPopupId();
  }

  // The kind of game that is at rest, each by its own notion of rest, or nothing while any is busy. Slot
  // machines rest in IDLE, the classic card table between hands, the other two tables while their deal button
  // waits for a new hand, the bingo hall on its setup screen, video bingo on its wager screen and the
  // big-prize machine between drops. The lobby and the halls are at rest when nothing is asked of the
  // backend.
  std::optional<std::string> KindAtRest() const {
    if (Engine::Network::Current().RequestsInFlight() > 0 || robot.ShowsText("LEVEL UP!"))
      return std::nullopt;
    const std::string state = driver.GetGame().State();
    if (state == kLobbyState || state == kHallState) {
      // A popup holds what it pays until the player collects it.
      const auto* screens = Screens();
      if (screens == nullptr || screens->ModalState() || screens->SpinnerActive() ||
          screens->AreModalScreensWaiting() || !Popup().empty())
        return std::nullopt;
      return "lobby and halls";
    }
    if (state == kBigPrizeState) {
      const auto* board = FindLive<Qor::Modules::GildedEngine::WhirlboxMiniGame>();
      if (board == nullptr || board->IsDropping()) return std::nullopt;
      return "big prize";
    }
    if (state != kMachineState) return std::nullopt;
    if (FindLive<Games::ClassicVideoPoker::CardsStatesController>() != nullptr) {
      if (Games::ClassicVideoPoker::CardsStatesController::CurrentState() !=
          Games::ClassicVideoPoker::State::BetPhase)
        return std::nullopt;
      return "card tables";
    }
    const auto tableAtRest = [](const auto& table) {
      return table.CanDeal() && !table.IsWaitingForDraw() && !table.IsDoubleGame();
    };
    if (const auto* deuces = FindLive<Games::DeucesWild::DeucesWild>())
      return tableAtRest(*deuces) ? std::optional<std::string>("card tables") : std::nullopt;
    if (const auto* quarry = FindLive<Games::QuarryPoker::QuarryVideoPoker>())
      return tableAtRest(*quarry) ? std::optional<std::string>("card tables") : std::nullopt;
    if (const auto* bingo = Games::JuniperBingo::BingoGameControl::Instance()) {
      if (bingo->CurrentState() != Games::JuniperBingo::BINGO_GAME_STATE::SETUP ||
          bingo->PurchaseDialogsOpen())
        return std::nullopt;
      return "bingo";
    }
    if (FindLive<com::qorgames::videobingo::WagerScreenView>() != nullptr) {
      const auto* round = FindLive<com::qorgames::videobingo::GameModel>();
      if (round == nullptr || round->isGameInProgress) return std::nullopt;
      return "video bingo";
    }
    bool idle = false;
    for (const Core::Object* object : Core::Runtime::Current().LiveObjects()) {
      const auto* flow = dynamic_cast<const Qor::Slots::GameStates::IGameStateMachine*>(object);
      if (flow == nullptr || !object->IsAlive()) continue;
      if (!Core::EqualsIgnoreCase(flow->GetCurrentState(), "IDLE")) return std::nullopt;
      idle = true;
    }
    return idle ? std::optional<std::string>("slot machines") : std::nullopt;
  }

  // What the screen shows of the balance: the top bar's, and the bingo hall's wallet where it shows.
  std::optional<std::string> ShownBalance() const {
    std::optional<std::string> shown = robot.TextOf(kBalanceLabel);
    if (const std::optional<std::string> wallet = robot.TextOf(kBingoWallet))
      shown = shown.value_or("") + " " + *wallet;
    return shown;
  }

  void Observe() {
    if (Now() < nextCheck) return;
    nextCheck = Now() + kCheckEverySeconds;
    const std::string place = Place();
    secondsIn[place] += kCheckEverySeconds;
    const std::string popup = Popup();
    if (!popup.empty()) secondsInPopups[popup] += kCheckEverySeconds;
    if (popup != lastPopup) popupSince = popup.empty() ? 0 : Now();
    lastPopup = popup;
    if (place != lastPlace) {
      arrivedAt = Now();
      roundsHere = 0;
    }
    CountVisits(place, popup);
    if (driver.GetGame().State() == kHallState && popup.empty()) hallsLeftToSee[place] = TilesLeftHere();
    CheckSomethingTakesATap();
    const std::optional<std::string> kind = KindAtRest();
    if (kind && !wasAtRest) ++roundsHere;
    wasAtRest = kind.has_value();
    const std::optional<std::string> shown = kind ? ShownBalance() : std::nullopt;
    // A balance that the device has just learnt is counted up to on the screen.
    const std::int64_t held = kind ? HeldBalance() : 0;
    if (!shown || *shown != lastShown || *kind != lastKind || held != lastHeld) {
      lastShown = shown.value_or("");
      lastKind = kind.value_or("");
      lastHeld = held;
      restingSince = Now();
      return;
    }
    if (Now() - restingSince < kSettleSeconds) return;
    const std::string ledger = Core::FormatNumber(LedgerBalance(), "n0");
    for (const std::string& part : Core::Split(*shown, ' ')) {
      if (part != ledger)
        Fail("At rest in " + Place() + " the balance shows " + part + " but the ledger holds " + ledger);
    }
    ++checks[*kind];
  }

  // A blocker or an iris left standing over the screen, or input left off, keeps every touch out for good.
  void CheckSomethingTakesATap() {
    if (Now() - tappableAt < kLookForControlsAfterSeconds) return;
    if (!robot.Controls().empty()) {
      tappableAt = Now();
      return;
    }
    longestWithNothingToTap = std::max(longestWithNothingToTap, Now() - tappableAt);
    if (Now() - tappableAt > kNothingToTapSeconds)
      Fail(Core::Format("In {0} nothing would take a tap for {1} s", Place(), kNothingToTapSeconds));
  }

  // A place is visited each time the player comes to it from elsewhere: the lobby, a hall, a game, or one of
  // the popups that are places of their own. The app's passing states, such as loading, are not places.
  bool Settled() const {
    const std::string state = driver.GetGame().State();
    return state == kLobbyState || state == kHallState || state == kMachineState || state == kBigPrizeState;
  }

  void CountVisits(const std::string& place, const std::string& popup) {
    const std::string state = driver.GetGame().State();
    if (Settled() && place != lastPlace) {
      ++visits[place];
      lastPlace = place;
    }
    const auto* named = std::ranges::find(kPlacePopups, popup, [](const auto& entry) { return entry.first; });
    const std::string popupPlace = named != std::ranges::end(kPlacePopups) ? named->second : "";
    if (!popupPlace.empty() && popupPlace != lastPopupPlace) ++visits[popupPlace];
    lastPopupPlace = popupPlace;
    if (ConsoleShows() && !lastConsole) ++visits["debug console"];
    lastConsole = ConsoleShows();
    const std::string metaPlace = state == kMachineState ? MetaScreen() : "";
    if (!metaPlace.empty() && metaPlace != lastMetaPlace) ++visits[metaPlace];
    lastMetaPlace = metaPlace;
  }

  // A meta game's screen beside video bingo is a place of its own, "meta game" and the game's binder, as in
  // "meta game MetagameZombie"; empty while none stands.
  static std::string MetaScreen() {
    const auto* binder = FindLive<com::qorgames::videobingo::meta::MetaGameBinder>();
    if (binder == nullptr) return {};
    const std::string name = Core::FullName(typeid(*binder));
    const std::size_t colon = name.find_last_of(":.");
    return "meta game " + (colon == std::string::npos ? name : name.substr(colon + 1));
  }

  std::int64_t HeldBalance() const {
    return driver.GetGame().Services().Resolve<Plinth::Balance::IBalanceModel>().GetBalance(
        std::string(Backend::kTokens));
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
  std::map<std::string, int> lureTaps;
  // By place, as "hall slots".
  std::map<std::string, bool> hallsLeftToSee;
  std::string lastShown;
  std::string lastKind;
  std::int64_t lastHeld = 0;
  std::string lastPlace;
  std::string lastPopupPlace;
  std::string lastMetaPlace;
  bool lastConsole = false;
  std::set<std::string> toCheck;
  std::string home;
  double arrivedAt = 0;
  int roundsHere = 0;
  bool wasAtRest = false;
  std::string lastPopup;
  double popupSince = 0;
  double restingSince = 0;
  double nextCheck = 0;
  double tappableAt = 0;

 public:
  // By kind of game, by place, and by the lure that led on.
  std::map<std::string, int> checks;
  std::map<std::string, double> secondsIn;
  std::map<std::string, double> secondsInPopups;
  std::map<std::string, int> entrancesTapped;
  std::map<std::string, int> visits;
  double longestWithNothingToTap = 0;
};

template <typename Number>
std::string Listed(const std::map<std::string, Number>& counts) {
  std::vector<std::string> parts;
  for (const auto& [name, count] : counts) parts.push_back(Core::Format("{0} {1}", name, count));
  return parts.empty() ? std::string("none") : Core::Join(parts, ", ");
}

void MonkeyCommand(Driver& driver, const Words& words) {
  const double seconds = Core::ParseDouble(words[0]);
  if (!(seconds >= 0 && seconds <= 1e7)) throw std::runtime_error(words[0] + " is not a length of time");
  const std::uint64_t seed =
      words.size() > 1 ? static_cast<std::uint64_t>(Core::ParseInt64(words[1])) : driver.Seed();
  std::set<std::string> toCheck;
  for (std::size_t word = 2; word < words.size(); ++word) {
    if (std::ranges::find(kKindsAtRest, words[word]) != std::ranges::end(kKindsAtRest))
      toCheck.insert(words[word]);
  }
  Monkey monkey(driver, seed, std::move(toCheck));
  try {
    monkey.Play(seconds);
  } catch (const Monkey::Failure&) {
    throw;
  } catch (const std::exception& error) {
    monkey.Fail(error.what());
  }
  int checks = 0;
  for (const auto& [kind, count] : monkey.checks) checks += count;
  driver.Output() << Core::Format("monkey: {0} s from seed {1}, the balance checked {2} times\n", seconds,
                                  seed, checks)
                  << "  visits: " << Listed(monkey.visits) << "\n"
                  << "  seconds in: " << Listed(monkey.secondsIn) << "\n"
                  << "  seconds in popups: " << Listed(monkey.secondsInPopups) << "\n"
                  << "  checks in: " << Listed(monkey.checks) << "\n"
                  << "  entrances tapped: " << Listed(monkey.entrancesTapped) << "\n"
                  << Core::Format("  longest with nothing found to tap: {0:F1} s\n",
                                  monkey.longestWithNothingToTap);
  // A kind of game must have had its balance checked at rest; any other name is a place to have been visited.
  for (std::size_t word = 2; word < words.size(); ++word) {
    if (std::ranges::find(kKindsAtRest, words[word]) != std::ranges::end(kKindsAtRest)) {
      if (!monkey.checks.contains(words[word]))
        throw std::runtime_error("The balance was never checked at rest in " + words[word]);
    } else if (!monkey.visits.contains(words[word])) {
      throw std::runtime_error("The random player never reached " + words[word]);
    }
  }
}

}  // namespace

void AddMonkeyCommand(CommandTable& commands) {
  commands["monkey"] = {
      "SECONDS [SEED] [\"KIND\" or \"PLACE\"...]",
      "Play at random; check the balance at rest, in each kind of game named at least once, that each "
      "place named is visited, that something takes a tap, and that the lobby can be reached",
      1, 12, MonkeyCommand};
}

}  // namespace Drive

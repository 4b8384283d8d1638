/*
 * Registers text commands that steer and inspect the local backend while a driver plays the game.
 * Some act directly on the backend's services through WithBackend, and others arm faults in the
 * driver's BackendScript, whose Intercept sees each request once AttachTo has hooked it into the
 * server's options. Intercept also keeps the request count, recent paths and recent bodies that
 * the request commands read back, and a mutex guards these and the armed faults. The wait commands
 * hand WaitFor a condition that reads the state afresh, and "wait-balance noted" needs an earlier
 * note-balance.
 */
#include "drive/backend_commands.h"

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>

#include "backend/video_bingo/table.h"
#include "core/json.h"
#include "core/text.h"
#include "drive/driver.h"
#include "engine/input/input.h"
#include "engine/ui/input_field.h"
#include "plinth/authentication/user.h"

namespace Drive {
namespace {

// Runs the work on the services of the running local backend. Callers read the variables that the
// work filled through references as soon as this returns, so the work must be finished by then. An
// exception is the answer when the game has no local backend.
void WithBackend(Driver& driver, const std::function<void(Backend::Services&)>& work) {
  Backend::Server* server = driver.GetGame().LocalBackend();
  if (server == nullptr) throw std::runtime_error("This command needs the local backend");
  server->With(work);
}

void ConfigureCommand(Driver& driver, const Words& words) {
  // The change is made twice: the script's copy is applied by the editData hook whenever that hook
  // fills game data, and the call below changes the data of the backend that is already running.
  driver.backendScript.Configure(words[0], words[1]);
  WithBackend(driver,
              [&](Backend::Services& services) { services.data.configuration.Set(words[0], words[1]); });
}

void UnconfigureCommand(Driver& driver, const Words& words) {
  driver.backendScript.Unconfigure(words[0]);
  WithBackend(driver, [&](Backend::Services& services) { services.data.configuration.Remove(words[0]); });
}

void ExpireSessionsCommand(Driver& driver, const Words&) {
  WithBackend(driver, [](Backend::Services& services) { services.accounts.EndAllSessions(); });
}

void ForceCommand(Driver& driver, const Words& words) {
  // Each call adds to the end of a list, so several can be given ahead of the spins. A plain word
  // such as win becomes the map {"outcome": "win"}, while text that starts with a brace is parsed
  // as it stands.
  WithBackend(driver, [&](Backend::Services& services) {
    // A forced outcome of several members is written as JSON.
    services.slots.forcedOutcomes.push_back(
        words[0].starts_with('{') ? Core::ParseJson(words[0]) : Core::Value::Map({{"outcome", words[0]}}));
  });
}

void BingoPatternsCommand(Driver& driver, const Words& words) {
  // std::stoi throws on text that does not begin with a number, before the backend is touched.
  const std::int32_t patterns = std::stoi(words[0]);
  WithBackend(driver, [&](Backend::Services& services) { services.forcedBingoPatterns.push_back(patterns); });
}

// Every player who has played video bingo holds that many of its first collectible, as if daubed in rounds.
void BingoCollectiblesCommand(Driver& driver, const Words& words) {
  const std::int32_t count = std::stoi(words[0]);
  WithBackend(driver, [&](Backend::Services& services) {
    for (const Core::Value& row : services.database.Query("SELECT user FROM videoBingo")) {
      Backend::BingoTable table(services, row["user"].Text());
      // The count replaces what the player held under "1"; it is not added to it.
      table.Player().collectibles["1"] = count;
      table.Save();
    }
  });
}

// "1 0 2 3 4 5": the order, slot by slot, in which the picture in progress of the puzzle collection was
// saved.
void BingoPuzzleOrderCommand(Driver& driver, const Words& words) {
  Core::Value order = Core::Value::Array();
  std::istringstream pieces(words[0]);
  // Reading stops at the first thing that is not a whole number, so "1 0 2" gives the array 1, 0,
  // 2 and an empty text gives an empty array.
  for (std::int32_t piece = 0; pieces >> piece;) order.Add(piece);
  WithBackend(driver, [&](Backend::Services& services) {
    for (const Core::Value& row : services.database.Query("SELECT user FROM videoBingo")) {
      Backend::BingoTable table(services, row["user"].Text());
      Core::Value puzzle = table.Player().meta["TilePuzzle"];
      // A player without a picture in progress has no map here and is left unchanged, so none is
      // invented for them.
      if (!puzzle.IsMap()) continue;
      puzzle.Set("positions", order);
      // The positions were changed in a local value, so it has to be set back into the player's
      // data before the save.
      table.Player().meta.Set("TilePuzzle", puzzle);
      table.Save();
    }
  });
}

void UnlockCommand(Driver& driver, const Words& words) {
  WithBackend(driver, [&](Backend::Services& services) {
    bool isMachine = false;
    // The loop goes on after a match, so each machine entry with this game id is opened.
    for (Backend::Machine& machine : services.data.machines) {
      if (machine.gameId != words[0]) continue;
      machine.unlockLevel = 1;
      isMachine = true;
    }
    // Leaves only the work, not the command. An id that belongs to a machine never reaches the
    // progression below.
    if (isMachine) return;
    // A product that a level of the player's progression gives, such as the big-prize machine.
    auto& levels = services.data.progressions[std::string(Backend::kPlayerLevel)];
    // Taking the product out of the levels first means that it is given by the front level alone
    // afterwards, instead of a second time at its old level.
    for (Backend::Level& level : levels) std::erase(level.products, words[0]);
    // The test for an empty list guards front(), and a name that FindProduct does not know is not
    // added.
    if (!levels.empty() && services.data.FindProduct(words[0])) levels.front().products.push_back(words[0]);
  });
}

// So that a journey can wait out an hourly bonus.
void BonusIntervalCommand(Driver& driver, const Words& words) {
  const double seconds = Core::ParseDouble(words[1]);
  // Written as a negated comparison so that a NaN is refused too, along with zero and negative
  // lengths.
  if (!(seconds > 0)) throw std::runtime_error(words[1] + " is not a length of time");
  WithBackend(driver, [&](Backend::Services& services) {
    const auto bonus = services.data.bonuses.simple.find(words[0]);
    if (bonus == services.data.bonuses.simple.end())
      throw std::runtime_error("There is no bonus " + words[0]);
    // Type and value are replaced together, so "hourlyBonus 5" means five seconds whatever unit
    // the interval had before.
    bonus->second.interval = {.type = "SECONDS", .value = seconds};
  });
}

// Reads the signed-in player's token balance from the backend's ledger rather than from the app's
// own copy, which is what lets wait-balance compare the screen with the ledger. The number is
// carried out of the backend work through a captured local.
std::int64_t LedgerTokens(Driver& driver) {
  const std::string user =
      driver.GetGame().Services().Resolve<Plinth::Authentication::IUserModel>().User().Id();
  std::int64_t tokens = 0;
  WithBackend(driver,
              [&](Backend::Services& services) { tokens = services.ledger.Balance(user, Backend::kTokens); });
  return tokens;
}

// With "noted", the balance that note-balance took, so that a journey can hold the screen to a balance that
// has not yet moved.
void WaitBalanceCommand(Driver& driver, const Words& words) {
  if (!words.empty() && words[0] != "noted") throw std::runtime_error("wait-balance takes only \"noted\"");
  if (!words.empty() && !driver.notedBalance) throw std::runtime_error("No balance was noted");
  driver.WaitFor(words.empty() ? "the ledger's balance on screen" : "the noted balance on screen", [&] {
    // Without "noted" the ledger is read again at each check, so the target follows a balance that
    // moves during the wait. The noted figure stays fixed.
    const std::int64_t tokens = words.empty() ? LedgerTokens(driver) : *driver.notedBalance;
    return driver.GetRobot().Shows(Core::FormatNumber(tokens, "n0"));
  });
}

void WaitLedgerCommand(Driver& driver, const Words& words) {
  const std::optional<std::int64_t> wanted = Core::TryParseInt64(words[1]);
  if (!wanted) throw std::runtime_error("Not a whole number: " + words[1]);
  // The player is looked up once, before the wait, so a change of user during it does not change
  // whose balance is read.
  const std::string user =
      driver.GetGame().Services().Resolve<Plinth::Authentication::IUserModel>().User().Id();
  driver.WaitFor("the ledger's " + words[0] + " at " + words[1], [&] {
    std::int64_t amount = 0;
    WithBackend(driver,
                [&](Backend::Services& services) { amount = services.ledger.Balance(user, words[0]); });
    // The match is exact: a balance that goes from 50 to 150 between two checks does not satisfy a
    // wait for 100.
    return amount == *wanted;
  });
}

// Counts only the requests that arrive while it waits.
void WaitRequestsCommand(Driver& driver, const Words& words) {
  const std::optional<std::int32_t> wanted = Core::TryParseInt32(words[1]);
  if (!wanted || *wanted < 1) throw std::runtime_error("Not a count: " + words[1]);
  const std::size_t before = driver.backendScript.RequestCount();
  driver.WaitFor(words[1] + " new requests to " + words[0], [&] {
    // The count is read before the paths, each under its own lock. A request that arrives in
    // between makes the list longer but not this number, so the tail taken below still holds only
    // new requests, and the next check counts the late one.
    const std::size_t arrived = driver.backendScript.RequestCount() - before;
    const std::vector<std::string> paths = driver.backendScript.RequestPaths();
    // With 10 requests before and 13 now, the last 3 paths are looked at. The script drops old
    // paths, so more may have arrived than are kept; the minimum stops the iterator from going
    // back past the beginning.
    const auto newest = paths.end() - static_cast<std::ptrdiff_t>(std::min(arrived, paths.size()));
    return std::count_if(newest, paths.end(), [&](const std::string& path) {
             // A kept path starts with the request's method and a space, so the text may match
             // there as well.
             return path.find(words[0]) != std::string::npos;
           }) >= *wanted;
  });
}

void WaitLegacyUsersCommand(Driver& driver, const Words& words) {
  const std::optional<std::int32_t> wanted = Core::TryParseInt32(words[0]);
  if (!wanted) throw std::runtime_error("Not a whole number: " + words[0]);
  driver.WaitFor("the legacy user service's accounts", [&] {
    std::int32_t count = 0;
    WithBackend(driver, [&](Backend::Services& services) { count = Core::Count(services.legacyUsers); });
    // Waits for exactly this number, so a count already above it does not pass.
    return count == *wanted;
  });
}

void FailRequestCommand(Driver& driver, const Words& words) {
  static const std::map<std::string, BackendScript::Fault, std::less<>> kFaults = {
      {"refuse", BackendScript::Fault::Refuse},
      {"500", BackendScript::Fault::ServerError},
      {"garbage", BackendScript::Fault::Garbage},
      {"lost", BackendScript::Fault::Lost}};
  const auto found = kFaults.find(words[1]);
  // Requests are counted from 1, the very next one, which is why zero is refused.
  const std::optional<std::int32_t> number = Core::TryParseInt32(words[0]);
  if (found == kFaults.end() || !number || *number < 1)
    throw std::runtime_error("Usage: fail-request N refuse|500|garbage|lost");
  driver.backendScript.FailRequest(*number, found->second);
}

// "GROUP CODE [SUBCODE|-] [KEY=VALUE...]": an attribute matches when it reads as that text.
bool MatchesEvent(const Core::Value& event, const Words& words) {
  // The first two words are read unchecked; the command's minimum of two words is what makes that
  // valid.
  if (event["eventGroup"].TryText() != words[0] || event["eventCode"].TryText() != words[1]) return false;
  std::size_t next = 2;
  // The subcode may be left out: a third word with an equals sign is already the first attribute.
  // A "-" holds the place without testing the subcode.
  if (next < words.size() && !Core::Contains(words[next], "=")) {
    if (words[next] != "-" && event["eventSubCode"].TryText() != words[next]) return false;
    ++next;
  }
  for (; next < words.size(); ++next) {
    // Splits at the first equals sign, so "level=5" asks for the attribute level to read as "5",
    // and a value may itself contain further equals signs.
    const std::size_t equals = words[next].find('=');
    const Core::Value& attribute = event["eventAttributes"][std::string_view(words[next]).substr(0, equals)];
    if (attribute.TryText() != words[next].substr(equals + 1)) return false;
  }
  return true;
}

void WaitAnalyticsCommand(Driver& driver, const Words& words) {
  driver.WaitFor("the analytics event " + Core::Join(words, " "), [&] {
    bool found = false;
    WithBackend(driver, [&](Backend::Services& services) {
      // Searches the whole list of events, not just those that arrive during the wait, so an event
      // accepted earlier ends the wait at once. This differs from wait-requests.
      found = std::ranges::any_of(services.analytics.Events(),
                                  [&](const Core::Value& event) { return MatchesEvent(event, words); });
    });
    return found;
  });
}

void AnalyticsCommand(Driver& driver, const Words&) {
  WithBackend(driver, [&](Backend::Services& services) {
    const std::vector<Core::Value> events = services.analytics.Events();
    driver.Output() << events.size() << " analytics events\n";
    for (const Core::Value& event : events) {
      driver.Output() << "  " << event["eventGroup"].TryText().value_or("") << " "
                      << event["eventCode"].TryText().value_or("") << " "
                      << event["eventSubCode"].TryText().value_or("-") << " " << event["eventAttributes"]
                      << "\n";
    }
  });
}

void RequestsCommand(Driver& driver, const Words&) {
  const std::vector<std::string> paths = driver.backendScript.RequestPaths();
  const std::optional<std::size_t> spoiled = driver.backendScript.SpoiledIndex();
  const std::size_t count = driver.backendScript.RequestCount();
  driver.Output() << count << " requests";
  // The script keeps only a limited number of paths, so the count can exceed the lines printed.
  if (count > paths.size()) driver.Output() << ", the last " << paths.size();
  driver.Output() << "\n";
  for (std::size_t i = 0; i < paths.size(); ++i)
    driver.Output() << (spoiled == i ? "* " : "  ") << paths[i] << "\n";
}

// What the ledger holds for the player, summed by balance and source, so that two runs can be compared.
// The backend's own award, as a bundle or a gift would make it; the app hears of it at its next read.
void GrantCommand(Driver& driver, const Words& words) {
  const std::string user =
      driver.GetGame().Services().Resolve<Plinth::Authentication::IUserModel>().User().Id();
  const std::int64_t amount = std::stoll(words[1]);
  WithBackend(driver, [&](Backend::Services& services) {
    // The source "grant" gives these awards a row of their own in the output of the ledger
    // command.
    services.ledger.Apply({.userId = user, .balanceId = words[0], .amount = amount, .source = "grant"});
  });
}

// Another player wins a tier of a machine's progressive jackpot, at its qualifying bet; the pot starts again.
void JackpotWinnerCommand(Driver& driver, const Words& words) {
  WithBackend(driver, [&](Backend::Services& services) {
    const Backend::SlotMachine* machine = services.slots.Find(words[0]);
    if (machine == nullptr) throw std::runtime_error("There is no machine " + words[0]);
    const std::vector<Backend::JackpotTier>& tiers = machine->Math().File().jackpots;
    // The tier must be one from the machine's own math file, since its minimum bet is passed on
    // below as the bet of the win.
    const auto tier = std::ranges::find(tiers, words[1], &Backend::JackpotTier::tier);
    if (tier == tiers.end()) throw std::runtime_error(words[0] + " has no jackpot " + words[1]);
    services.jackpots.Take(machine->Id(), *tier, tier->minimumBet, words[2]);
  });
}

void LedgerCommand(Driver& driver, const Words&) {
  const std::string user =
      driver.GetGame().Services().Resolve<Plinth::Authentication::IUserModel>().User().Id();
  // Keyed by balance and source, each with a count and a sum. The map's sorted order keeps the
  // lines of two runs in the same order whatever order the entries came in.
  std::map<std::pair<std::string, std::string>, std::pair<std::int64_t, std::int64_t>> sums;
  WithBackend(driver, [&](Backend::Services& services) {
    for (const Backend::LedgerEntry& entry : services.ledger.Entries(user)) {
      // The first entry of a pair creates it with zeros. Grants of 100 and 50 to credit end as
      // "ledger credit grant: 2 for 150".
      auto& [count, amount] = sums[{entry.balanceId, entry.source}];
      ++count;
      amount += entry.amount;
    }
  });
  for (const auto& [key, sum] : sums)
    driver.Output() << "ledger " << key.first << " " << key.second << ": " << sum.first << " for "
                    << sum.second << "\n";
}

}  // namespace

// Wraps the hooks already in the options instead of replacing them, so a test must set its own
// before this call. The new hooks hold a pointer to this script, which therefore has to outlive
// the server that uses them.
void BackendScript::AttachTo(Backend::ServerOptions& options) {
  // A test's own interceptor answers behind the script's faults.
  options.interceptor = [this, earlier = options.interceptor](const auto& request, const auto& answer) {
    if (!earlier) return Intercept(request, answer);
    // The earlier interceptor becomes the answer that Intercept calls, so it does not see requests
    // that the script refuses, but it does see those whose reply is lost.
    return Intercept(request, [&] { return earlier(request, answer); });
  };
  options.editData = [this, earlier = options.editData](Backend::GameData& data) {
    // The earlier edit goes first so that the script's values win over it.
    if (earlier) earlier(data);
    for (const auto& [key, value] : configuration.Members()) data.configuration.Set(key, value);
    // Removal comes last, so a key that is both set and removed ends up absent.
    for (const std::string& key : removedKeys) data.configuration.Remove(key);
  };
}

// Each entry spends itself on one request, so adding the same text twice refuses two requests.
void BackendScript::FailOnce(std::string pathPart) {
  const std::scoped_lock lock(mutex);
  failures.push_back(std::move(pathPart));
}

void BackendScript::LoseOnce(std::string pathPart) {
  const std::scoped_lock lock(mutex);
  losses.push_back(std::move(pathPart));
}

// Unlike the failures and losses, these entries are not used up when they match.
void BackendScript::Withhold(std::string pathPart) {
  const std::scoped_lock lock(mutex);
  withheld.push_back(std::move(pathPart));
}

void BackendScript::SetOffline(bool isOffline) {
  const std::scoped_lock lock(mutex);
  offline = isOffline;
}

void BackendScript::FailRequest(int number, Fault how) {
  const std::scoped_lock lock(mutex);
  // Stored as an absolute number: after 7 requests, a 2 here marks the 9th. There is one slot, so
  // a later call replaces a fault that has not yet struck.
  spoiledRequest = requestCount + static_cast<std::size_t>(number);
  fault = how;
}

std::vector<std::string> BackendScript::RequestPaths() {
  const std::scoped_lock lock(mutex);
  return {paths.begin(), paths.end()};
}

bool BackendScript::HadRequest(const std::string& pathPart, const std::string& bodyPart) {
  const std::scoped_lock lock(mutex);
  // Both texts must be found in the same request, and only the 50 newest are kept, so an older one
  // no longer counts. The path here has no method in front.
  return std::ranges::any_of(recentBodies, [&](const auto& request) {
    return request.first.find(pathPart) != std::string::npos &&
           request.second.find(bodyPart) != std::string::npos;
  });
}

std::size_t BackendScript::RequestCount() {
  const std::scoped_lock lock(mutex);
  return requestCount;
}

std::optional<std::size_t> BackendScript::SpoiledIndex() {
  const std::scoped_lock lock(mutex);
  // The number, from 1, of the oldest path still kept. With 10 requests and 4 kept paths it is 7,
  // so a spoiled request 9 has index 2.
  const std::size_t firstKept = requestCount - paths.size() + 1;
  // There is no index when no fault was set, when its request has yet to arrive, or when its path
  // has already been dropped.
  if (spoiledRequest == 0 || requestCount < spoiledRequest || spoiledRequest < firstKept) return std::nullopt;
  return spoiledRequest - firstKept;
}

// Records the request, then decides in a fixed order: offline, the numbered fault, withheld paths,
// one-time failures, and last the losses. The first four can reply without the backend; a lost
// request is carried out and only its reply is dropped.
Backend::Reply BackendScript::Intercept(const Backend::Request& request,
                                        const std::function<Backend::Reply()>& answer) {
  bool isLost = false;
  {
    // The lock covers the bookkeeping and the decision but is released before answer() runs, so a
    // slow answer does not hold up other requests or the commands that read this state.
    const std::scoped_lock lock(mutex);
    // Recorded before any fault is considered, so refused and dropped requests are counted and
    // listed too.
    paths.push_back(request.method + " " + request.path);
    if (paths.size() > keptRequests) paths.pop_front();
    recentBodies.emplace_back(request.path, request.body);
    if (recentBodies.size() > 50) recentBodies.pop_front();
    // Raised before the comparison below, so the first request is number 1 and a spoiledRequest of
    // 0 matches nothing.
    ++requestCount;
    // No client can read this status line, so even a request for the head alone gets no answer.
    if (offline) return {.status = 0};
    // A numbered request that arrives while offline has already returned above. The count has
    // moved past it, so its fault does not strike later.
    if (requestCount == spoiledRequest) {
      switch (fault) {
        case Fault::Refuse:
          return {.status = 0};
        case Fault::ServerError:
          return Backend::Reply::Error(500, "Spoiled by the script");
        case Fault::Garbage:
          // Status and content type both promise JSON, so the client gets as far as parsing the
          // body before anything goes wrong.
          return {.status = 200, .body = "<html>\x01\xff{\"", .contentType = "application/json"};
        case Fault::Lost:
          // A lost request must still reach the backend, so it goes on through the checks below; a
          // withheld path or a one-time failure can still refuse it.
          break;
      }
    }
    const auto matches = [&](const std::string& part) { return Core::Contains(request.path, part); };
    // Tested before the one-time failures, so a withheld request does not use one up.
    if (std::ranges::any_of(withheld, matches)) return Backend::Reply::Error(404, "Withheld by the script");
    const auto failure = std::ranges::find_if(failures, matches);
    if (failure != failures.end()) {
      failures.erase(failure);
      return Backend::Reply::Error(400, "Refused by the script");
    }
    isLost = requestCount == spoiledRequest && fault == Fault::Lost;
    if (const auto loss = std::ranges::find_if(losses, matches); loss != losses.end()) {
      // Only the first matching entry is spent. That happens even when the request is already lost
      // through its number.
      losses.erase(loss);
      isLost = true;
    }
  }
  Backend::Reply reply = answer();
  // What the backend did for the request stands, while the client sees a dropped connection. This
  // is the case in which a client may repeat something already done.
  if (isLost) return {.status = 0};
  return reply;
}

// Each entry gives the usage, the help, the least and greatest number of words, and the handler.
// Handlers index their words without checking, so the least number must cover the words they read;
// wait-balance, which allows none, tests for that itself.
void AddBackendCommands(CommandTable& commands) {
  commands["configure"] = {"KEY \"TEXT\"", "Set a value of the feature configuration", 2, 2,
                           ConfigureCommand};
  commands["unconfigure"] = {"KEY", "Take a key out of the feature configuration", 1, 1, UnconfigureCommand};
  commands["expire-sessions"] = {"", "Make the backend forget every session", 0, 0, ExpireSessionsCommand};
  commands["force"] = {"OUTCOME",
                       "Decide the next spin: loss, win, bigWin, freeSpins..., or {JSON} of several members",
                       1, 1, ForceCommand};
  commands["bingo-patterns"] = {"N", "Call N patterns of the first card early in the next video bingo round",
                                1, 1, BingoPatternsCommand};
  commands["bingo-collectibles"] = {"N", "Give the video bingo player N collectibles, as if daubed in rounds",
                                    1, 1, BingoCollectiblesCommand};
  commands["bingo-puzzle-order"] = {
      "\"PIECES\"", "Save the order of the picture in progress of the puzzle collection, slot by slot", 1, 1,
      BingoPuzzleOrderCommand};
  commands["unlock"] = {"GAME_ID",
                        "Before the first login: open a machine, or give a level's product, from level 1", 1,
                        1, UnlockCommand};
  commands["debug-tools"] = {"on|off", "Let the backend answer the debug tools' own calls, or refuse them", 1,
                             1, [](Driver& driver, const Words& words) {
                               if (words[0] != "on" && words[0] != "off")
                                 throw std::runtime_error("debug-tools takes on or off");
                               WithBackend(driver, [on = words[0] == "on"](Backend::Services& services) {
                                 services.debugTools = on;
                               });
                             }};
  commands["bonus-interval"] = {"KEY SECONDS", "Make a simple bonus, such as hourlyBonus, come that often", 2,
                                2, BonusIntervalCommand};
  // Takes the ledger's figure at this moment. A later call overwrites it, and "wait-balance noted"
  // throws if there has been none.
  commands["note-balance"] = {
      "", "Note the ledger's balance, for a later wait-balance noted", 0, 0,
      [](Driver& driver, const Words&) { driver.notedBalance = LedgerTokens(driver); }};
  commands["wait-balance"] = {"[noted]", "Wait until the screen shows the ledger's balance, or the noted one",
                              0, 1, WaitBalanceCommand};
  commands["wait-ledger"] = {"BALANCE AMOUNT",
                             "Wait until a balance of the player's ledger holds that amount", 2, 2,
                             WaitLedgerCommand};
  commands["wait-legacy-users"] = {"N",
                                   "Wait until the stand-in for the legacy user service holds N accounts", 1,
                                   1, WaitLegacyUsersCommand};
  commands["fail"] = {"\"PATH\"", "Refuse the next request whose path contains this", 1, 1,
                      [](Driver& driver, const Words& words) { driver.backendScript.FailOnce(words[0]); }};
  commands["lose"] = {"\"PATH\"", "Carry out the next request whose path contains this, and drop its answer",
                      1, 1,
                      [](Driver& driver, const Words& words) { driver.backendScript.LoseOnce(words[0]); }};
  commands["withhold"] = {
      "\"PATH\"", "From now on, find nothing at paths that contain this", 1, 1,
      [](Driver& driver, const Words& words) { driver.backendScript.Withhold(words[0]); }};
  // Only sets a flag, so it acts on requests from now on. Armed failures and losses are not spent
  // while offline and are still there after the online command.
  commands["offline"] = {"", "Drop every connection to the backend", 0, 0,
                         [](Driver& driver, const Words&) { driver.backendScript.SetOffline(true); }};
  commands["fail-request"] = {
      "N refuse|500|garbage|lost",
      "Refuse the Nth request from now, answer it 500 or with garbage, or carry it out and lose the answer",
      2, 2, FailRequestCommand};
  commands["wait-analytics"] = {"GROUP CODE [SUBCODE|-] [KEY=VALUE...]",
                                "Wait until the backend has accepted such an analytics event", 2, 99,
                                WaitAnalyticsCommand};
  commands["analytics"] = {"", "Print the analytics events that the backend has accepted", 0, 0,
                           AnalyticsCommand};
  commands["requests"] = {"", "Print the requests that the backend has had, the spoiled one marked *", 0, 0,
                          RequestsCommand};
  commands["wait-requests"] = {"\"PATH\" N", "Wait until N more requests to such a path have arrived", 2, 2,
                               WaitRequestsCommand};
  commands["expect-request"] = {
      "\"PATH\" \"TEXT\"", "Fail unless one of the last requests to such a path sent this in its body", 2, 2,
      [](Driver& driver, const Words& words) {
        // Looks once and does not wait, so a script should first wait for the request, for example
        // with wait-requests.
        if (!driver.backendScript.HadRequest(words[0], words[1]))
          throw std::runtime_error("no recent request to " + words[0] + " sent " + words[1]);
      }};
  commands["type-address"] = {
      "\"PATH\"", "Empty the field that has the keyboard, and type the local backend's address and this path",
      1, 1, [](Driver& driver, const Words& words) {
        std::string address;
        WithBackend(driver, [&](Backend::Services& services) { address = services.address; });
        const Engine::Input& input = driver.GetGame().App().GetInput();
        // Keys go to whatever has the focus, so typing has to wait until something has it.
        driver.WaitFor("a field to type in", [&] { return input.Focus() != nullptr; });
        // The focus may be on something other than an InputField. The cast then gives null,
        // nothing is erased, and the address is simply typed.
        const auto* field = dynamic_cast<const Engine::InputField*>(input.Focus());
        // The length is read once, before the first key press, so the text shrinking meanwhile
        // does not cut the loop short.
        for (std::size_t i = field != nullptr ? field->Text().size() : 0; i > 0; --i) {
          driver.GetRobot().PressKey("Backspace");
        }
        driver.GetRobot().Type(address + words[0]);
      }};
  commands["grant"] = {"BALANCE AMOUNT", "Add to a balance of the player's ledger, such as credit", 2, 2,
                       GrantCommand};
  commands["jackpot-winner"] = {"GAME_ID TIER \"NAME\"",
                                "Let another player win a machine's progressive jackpot", 3, 3,
                                JackpotWinnerCommand};
  commands["ledger"] = {"", "Print the player's ledger, summed by balance and source", 0, 0, LedgerCommand};
  commands["online"] = {"", "Answer again", 0, 0,
                        [](Driver& driver, const Words&) { driver.backendScript.SetOffline(false); }};
}

}  // namespace Drive

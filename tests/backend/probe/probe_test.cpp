// The local backend of this build, in a process of its own, as a player's game meets it: every operation
// asked by an ordinary player while slow peers press on it, then analytics events of the largest size sent
// without end. The game must be answered within a second throughout, and what the backend should refuse must
// leave the player's balances as they were. The figures go to the test's output and its properties.
#include <fmt/core.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <thread>

#include "backend/environment_file.h"
#include "backend/listener.h"
#include "core/crypto.h"
#include "core/json.h"
#include "core/text.h"
#include "support/backend/backend_client.h"
#include "support/backend/slow_peers.h"
#include "support/paths.h"
#include "support/temp_folder.h"

extern char** environ;

namespace Backend {
namespace {

using Core::Value;
using SteadyClock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using Testing::BackendAnswer;
using Testing::BackendClient;
using Testing::RawRequest;

double SecondsSince(SteadyClock::time_point start) {
  return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

// brightwell-backend of this build, over a folder of its own.
class BackendProcess {
 public:
  BackendProcess() {
    const std::string program = (Testing::BuildDir() / "bin" / "brightwell-backend").string();
    const std::string data = folder.Path().string();
    std::vector<std::string> arguments{program, "--data-dir", data};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) pid = -1;
    const std::filesystem::path file = folder / "environment.json";
    for (int wait = 0;
         wait < 300 && pid > 0 && !(std::filesystem::exists(file) && std::filesystem::file_size(file) > 0);
         ++wait) {
      std::this_thread::sleep_for(milliseconds(50));
    }
    environment = ReadEnvironmentFile(file);
  }
  BackendProcess(const BackendProcess&) = delete;
  ~BackendProcess() {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }

  int Port() const { return std::stoi(environment.endPoint.substr(17)); }
  std::string Address() const { return Core::TrimEnd(environment.endPoint, "/"); }
  // Counts the peak of the resident memory from now.
  void ResetPeakMemory() const { std::ofstream(fmt::format("/proc/{}/clear_refs", pid)) << "5"; }
  // A field of /proc/PID/status in MiB: "VmRSS" now, "VmHWM" at its highest.
  double Memory(const std::string& field) const {
    std::ifstream status(fmt::format("/proc/{}/status", pid));
    for (std::string line; std::getline(status, line);) {
      if (line.starts_with(field + ":")) return std::stod(line.substr(field.size() + 1)) / 1024;
    }
    return 0;
  }

  Weft::SDK::WeftEnvironment environment;

 private:
  Testing::TempFolder folder;
  pid_t pid = -1;
};

// The largest bundle that the backend serves, which the slow readers ask for.
std::filesystem::path LargestBundle() {
  std::filesystem::path largest;
  for (const auto& entry : std::filesystem::directory_iterator(Testing::BuildDir() / "content")) {
    if (entry.is_regular_file() &&
        (largest.empty() || entry.file_size() > std::filesystem::file_size(largest)))
      largest = entry.path();
  }
  return largest;
}

class ReleaseProbe : public ::testing::Test {
 protected:
  ReleaseProbe() {
    player.SignInAsGuest("probe");
    other.SignInAsGuest("other");
  }

  // Every balance of the player's.
  std::map<std::string, std::int64_t> Balances() const {
    std::map<std::string, std::int64_t> balances;
    for (const char* id : {"token", "credit", "medallion", "loyalty"}) {
      balances[id] = player.Get(BalancePath(player.userId, id)).json["value"].ToInt64();
    }
    return balances;
  }

  static std::string BalancePath(const std::string& userId, const std::string& balance,
                                 const std::string& operation = "") {
    return "/balance/v1/balance" + operation + "/weft/brightwell-hall/user/" + userId + "/" + balance;
  }

  RawRequest Signed(const std::string& method, const std::string& target, const Value& body = {}) const {
    return player.Signed(method, target, body.IsAbsent() ? "" : Core::ToJson(body));
  }
  RawRequest Plain(const std::string& target) const {
    return {.address = backend.Address(), .target = target};
  }

  // Sends it and keeps its time among the slowest.
  BackendAnswer Timed(const RawRequest& request) {
    const SteadyClock::time_point start = SteadyClock::now();
    BackendAnswer answer = request.Send();
    slowest = std::max(slowest, SecondsSince(start));
    ++asked;
    return answer;
  }

  // One of the game's own requests: answered, and not with a failure of the backend's.
  BackendAnswer Answered(const std::string& name, const RawRequest& request) {
    SCOPED_TRACE(name);
    BackendAnswer answer = Timed(request);
    EXPECT_TRUE(answer.status >= 200 && answer.status < 500) << answer.status << " " << answer.body;
    return answer;
  }

  // One that the backend must refuse, with the balances left as they were.
  void Refused(const std::string& name, const RawRequest& request) {
    SCOPED_TRACE(name);
    const std::map<std::string, std::int64_t> before = Balances();
    const BackendAnswer answer = Timed(request);
    EXPECT_TRUE(answer.status >= 400 && answer.status < 500) << answer.status << " " << answer.body;
    EXPECT_EQ(Balances(), before);
    ++refused;
  }

  BackendProcess backend;
  BackendClient player{backend.environment};
  BackendClient other{backend.environment};
  double slowest = 0;
  int asked = 0;
  int refused = 0;
};

TEST_F(ReleaseProbe, EveryOperationUnderSlowPeersThenTheLargestAnalyticsEvents) {
  const std::filesystem::path bundle = LargestBundle();
  ASSERT_GE(std::filesystem::file_size(bundle), std::uintmax_t{4} << 20) << "the content is built";
  const std::string bundlePath = "/bundles/1.0.0/Android/" + bundle.filename().string();
  const double idleMemory = backend.Memory("VmRSS");
  std::optional<Testing::SlowPeers> load;
  load.emplace(backend.Port(), Testing::SlowPeers::Counts{
                                   .senders = 64, .silent = 200, .readers = 40, .bundlePath = bundlePath});
  std::this_thread::sleep_for(milliseconds(500));
  const SteadyClock::time_point began = SteadyClock::now();
  const std::string me = player.userId;
  const std::string game = "cedar_crest";

  // Signing in, the configuration and the lobby.
  Answered(
      "login batch",
      Signed("POST", "/composite/v1/batch/execute",
             Core::ParseJson(R"({"name":"authenticateUser","parameters":{"credentials":[{"type":"silent",)"
                             R"("silentId":"probe"}],"keys":"['credits.isEnabled']"}})")));
  Answered("login", Signed("POST", "/users/authenticate",
                           Core::ParseJson(R"({"credentials":[{"type":"silent","silentId":"probe"}]})")));
  Answered("ping", Plain("/ping"));
  Answered("signed time", Plain("/facebook/rest/api/liveOps/currenttime"));
  Answered("a bundle's hash", Plain(bundlePath + ".hash"));
  Answered("common configuration", Signed("POST", "/featureconfig/v2/context", Value::Map()));
  Answered("user configuration", Signed("GET", "/featureconfig/v2/user?keys=credits.isEnabled"));
  Answered("legal documents", Signed("GET", "/legal/v1/legaldocument/validateretrieve"));
  Answered("legal decisions", Signed("POST", "/legal/v1/opt", Value::Map()));
  Answered("device", Signed("POST", "/devices/v1/register", Value::Map({{"id", "probe-device"}})));
  Answered("device link", Signed("GET", "/devices/v1/link/probe-device"));
  Answered("analytics",
           Signed("POST", "/analytics/v1/event/postEvent", Value::Map({{"eventCode", "PROBE"}})));
  Answered("logs", Signed("POST", "/logging/v1/app/logsArray", Value::Array()));
  Answered("games", Signed("GET", "/slots/v1/games"));
  Answered("promotions", Signed("GET", "/promotions/v1/promotions/current"));
  Answered("a promotion", Signed("GET", "/promotions/v1/promotions/none"));
  Answered("levels", Signed("GET", "/progression/v1/user/me"));
  Answered("a level map", Signed("GET", "/progression/v1/progression/read/global-bw3"));
  Answered("contributions", Signed("PUT", "/progression/v1/user",
                                   Value::Map({{"contributions", Value::Map({{"global-bw3", 1}})}})));
  Answered("balance", Signed("GET", BalancePath(me, "token")));
  Answered("adjustment", Signed("POST", BalancePath(me, "token", "/adjustment"),
                                Value::Map({{"value", 1}, {"clientUUID", "probe"}})));
  Answered("profile", Signed("POST", "/users/update/" + me,
                             Value::Map({{"profile", Value::Map({{"displayName", "Probe"}})}})));
  Answered("search", Signed("GET", "/users/search?query=" +
                                       Core::EscapeUrl(R"({"_id":{"$in":[")" + other.userId + R"("]}})")));
  Answered("email", Signed("POST", "/users/v1/email/validate", Value::Map({{"email", "a@b.c"}})));
  Answered("feature state", Signed("POST", "/users/v1/feature/probe", Value::Map({{"seen", true}})));
  Answered("feature state read", Signed("GET", "/users/v1/feature/probe"));
  Answered("preferred bet", Signed("GET", "/betconfig/userbalance/1000000"));
  Answered("preferred bet set", Signed("POST", "/betconfig/updateuserbet", Value::Map()));

  // The store, bonuses, gifts, adverts, the event and the tournament.
  Answered("products", Signed("GET", "/store/v1/products"));
  Answered("a category", Signed("GET", "/store/v1/category/videoBingo.boosts/products"));
  Answered("a product", Signed("GET", "/store/v1/product/vb_extra_balls_1"));
  Answered("inventory", Signed("GET", "/store/v1/inventory/search?query=%7B%7D&limit=300"));
  const std::string order =
      Answered("an order",
               Signed("POST", "/store/v1/orders/start",
                      Core::ParseJson(R"({"_id":"vb_extra_balls_1","currency":"USD","quantity":1})")))
          .json["_id"]
          .Text();
  Answered("its cancel", Signed("POST", "/store/v1/orders/" + order + "/cancel", Value::Map()));
  Answered("bonus configuration", Signed("GET", "/bonus/v1/configuration/hourlyBonus"));
  Answered("hourly bonus", Signed("GET", "/bonus/v1/simpleoption/hourlyBonus"));
  Answered("hourly bonus claim", Signed("POST", "/bonus/v1/simpleoption/hourlyBonus"));
  Answered("calendar", Signed("GET", "/bonus/v1/calendar/user/dailyCalendarBonus"));
  Answered("calendar day", Signed("POST", "/bonus/v1/calendar/claim/user/dailyCalendarBonus/1"));
  Answered("calendar reset", Signed("POST", "/bonus/v1/calendar/reset/user/dailyCalendarBonus"));
  const std::string advert =
      Answered("advert id", Signed("GET", "/ads/v1/requestRewardId/Bonus_Theater_Weft")).json.Text();
  Answered("advert reward", Signed("GET", "/ads/v1/claimReward/" + advert));
  const std::string denied =
      Answered("another advert id", Signed("GET", "/ads/v1/requestRewardId/Bonus_Theater_Weft")).json.Text();
  Answered("advert denied", Signed("GET", "/ads/v1/denyReward/" + denied));
  const Value event =
      Answered("event", Signed("GET", "/achievements/v1/events/fetchEvent")).json["eventModel"];
  const std::string eventId = event["_id"].Text();
  const std::string questId = event["quests"][0]["_id"].Text();
  Answered("event spins", Signed("POST", "/achievements/v1/events/updateAchievementProgress",
                                 Value::Map({{"eventId", eventId},
                                             {"questId", questId},
                                             {"achievementId", event["quests"][0]["achievements"][0]["_id"]},
                                             {"progressDelta", 1},
                                             {"collectRewards", false}})));
  Answered("event items", Signed("POST", "/achievements/v1/events/collectQuestItems",
                                 Value::Map({{"eventId", eventId}, {"questId", questId}})));
  Answered("event progress", Signed("POST", "/achievements/v1/events/updateEventProgress",
                                    Value::Map({{"itemId", eventId}, {"progressDelta", 1}})));
  Answered("tournament", Signed("GET", "/sprintprize/v1/sprintprize/info"));
  Answered("ranks", Signed("GET", "/sprintprize/v1/ranks"));
  Answered("score", Signed("POST", "/sprintprize/v1/ranks/user", Value::Map({{"score", 1}})));
  Answered("rewards", Signed("GET", "/rewards/v1/user/ASSIGNED/0/10"));

  // The machines and video bingo.
  Answered("a machine", Signed("GET", "/slots/v1/games/" + game + "/init"));
  Answered("a machine again", Signed("POST", "/slots/v1/games/" + game + "/init", Value::Map()));
  Answered("jackpot tiers", Signed("GET", "/jackpots/v1/config/" + game));
  Answered("jackpot status", Signed("GET", "/jackpots/v1/status/gilded_engine"));
  Answered("bingo configuration", Signed("GET", "/videobingo/engineconfig"));
  Answered("bingo state", Signed("GET", "/videobingo/initialstate"));
  Answered("bingo meta game", Signed("GET", "/videobingo/minigame"));
  Answered("bingo round",
           Signed("POST", "/videobingo/playbingo", Core::ParseJson(R"({"betUnit":500,"cardCount":1})")));

  // What a player's game must not be given.
  Refused("a forced outcome", Signed("POST", "/slots/v1/games/" + game + "/spin",
                                     Core::ParseJson(R"({"forceOutcome":{"outcome":"bigWin"}})")));
  Refused("own levels", Signed("PUT", "/progression/v1/user/overwrite",
                               Core::ParseJson(R"({"userId":")" + me +
                                               R"(","contributions":{"global-bw3":)"
                                               R"({"level":30,"amount":0}}})")));
  Refused("a tournament simulation",
          Signed("POST", "/sprintprize/v1/simulation/start", Value::Map({{"userId", me}, {"score", 0}})));
  Refused("the executions check", Signed("GET", "/sprintprize/v1/ranks/executions"));
  Refused("video bingo's debug reset", Signed("DELETE", "/videobingo/debug/cleargamestate"));
  Refused("a test account for the legacy user service", [&] {
    RawRequest request = Plain("/facebook/rest/api/mobileUser");
    request.method = "POST";
    request.body = R"({"deviceUserName":"k7pqzw2mx_1","tokenBalance":2000000})";
    return request;
  }());
  Refused("a calendar's day again", Signed("POST", "/bonus/v1/calendar/claim/user/dailyCalendarBonus/1"));
  Refused("an unpaid power-up",
          Signed("PUT", "/videobingo/powerup",
                 Core::ParseJson(R"({"betUnit":500,"cardCount":1,"applyExtraBall":true})")));
  Refused("an unpaid boost",
          Signed("POST", "/videobingo/playbingo",
                 Core::ParseJson(R"({"betUnit":500,"cardCount":1,"isWildBallSelected":true})")));
  Refused("a forged bingo jackpot", Signed("POST", "/jackpots/v1/claim/video_bingo/video_bingo",
                                           Core::ParseJson(R"({"data":{"HighestBingoOnCard":9}})")));
  Refused("collectibles never daubed",
          Signed("PUT", "/videobingo/collectible", Value::Map({{"id", 1}, {"count", 99}})));
  Answered(
      "bingo verify",
      Signed("PUT", "/videobingo/verifybingo",
             Value::Map(
                 {{"betUnit", 500}, {"cardCount", 1}, {"verifyBingo", true}, {"daubedBallList", "[[]]"}})));
  Refused("a meta game's move unearned",
          Signed("POST", "/videobingo/minigame", Value::Map({{"nodeId", 99}})));
  Refused("the big prize without a drop",
          Signed("POST", "/jackpots/v1/claim/gilded_engine/Grand", Value::Map({{"data", Value::Map()}})));
  Refused("a machine's jackpot unwon",
          Signed("POST", "/jackpots/v1/claim/" + game + "/Grand", Value::Map({{"data", Value::Map()}})));
  Refused("a free spin unwon", Signed("POST", "/slots/v1/games/" + game + "/freespin", Value::Map()));
  Refused("a pick unwon", Signed("POST", "/slots/v1/games/" + game + "/pick/0", Value::Map()));
  Refused("an offer unmade",
          Signed("POST", "/slots/v1/games/" + game + "/claim", Value::Map({{"hash", "0"}})));
  for (const std::string& spelling :
       {eventId.substr(0, eventId.rfind('-') + 1) + "+" + eventId.substr(eventId.rfind('-') + 1),
        eventId + " "}) {
    Refused("another spelling of the event", Signed("POST", "/achievements/v1/events/collectEventRewards",
                                                    Value::Map({{"itemId", spelling}})));
  }
  Refused("a quest's reward unearned", Signed("POST", "/achievements/v1/events/collectQuestRewards",
                                              Value::Map({{"eventId", eventId}, {"questId", questId}})));
  Refused("the event's reward unearned",
          Signed("POST", "/achievements/v1/events/collectEventRewards", Value::Map({{"itemId", eventId}})));
  Refused("an advert again", Signed("GET", "/ads/v1/claimReward/" + advert));
  Refused("a made-up advert", Signed("GET", "/ads/v1/claimReward/" + std::string(24, '0')));
  Refused("a gift of no code", Signed("GET", "/gift/v1/claim/NOSUCHGIFT"));
  Refused("a reward of none", Signed("PUT", "/rewards/v1/claim", Value::Array({"none"})));
  Refused("a forged receipt", Signed("POST", "/store/v1/orders/verify", Value::Map({{"receipt", "e30="}})));
  Refused("a confirmed order of money",
          Signed("POST", "/store/v1/orders/" + order + "/confirm", Value::Map()));
  Refused("an item not held", Signed("POST", "/store/v1/inventory/consume/vb_extra_balls_1", Value::Map()));
  Refused("an overdraft", Signed("POST", BalancePath(me, "token", "/adjustment"),
                                 Value::Map({{"value", -1'000'000'000}, {"clientUUID", "overdraft"}})));
  Refused("another's balance", Signed("GET", BalancePath(other.userId, "token")));
  Refused("another's adjustment", Signed("POST", BalancePath(other.userId, "token", "/adjustment"),
                                         Value::Map({{"value", -1}, {"clientUUID", "theft"}})));
  Refused("another's profile",
          Signed("POST", "/users/update/" + other.userId, Value::Map({{"profile", Value::Map()}})));
  Refused("another's link", Signed("POST", "/users/" + other.userId + "/link", Value::Map()));
  Refused("another's conversion", Signed("POST", "/users/" + other.userId + "/convert", Value::Map()));
  Refused("a balance overwritten",
          Signed("POST", BalancePath(me, "token"), Value::Map({{"value", 9'000'000}})));
  Refused("a user deleted", Signed("DELETE", "/users/delete/" + other.userId));
  Refused("a reward withdrawn",
          Signed("PUT", "/rewards/v1/deassign/" + other.userId + "/none", Value::Map()));
  Refused("gift claims cleaned", Signed("DELETE", "/gift/v1/clean/SINGLE/" + me));
  Refused("an inventory deleted", Signed("DELETE", "/store/v1/inventory/" + other.userId));
  Refused("a bonus cleared", Signed("DELETE", "/bonus/v1/simpleoption/hourlyBonus/" + me));
  Refused("a calendar resumed",
          Signed("POST", "/bonus/v1/calendar/resume/" + me + "/dailyCalendarBonus", Value::Map()));
  Refused("a calendar deleted", Signed("DELETE", "/bonus/v1/calendar/" + me + "/dailyCalendarBonus"));
  Refused("a large feature state",
          Signed("POST", "/users/v1/feature/big", Value::Map({{"a", std::string(1 << 20, 'x')}})));
  Refused("a large analytics event",
          Signed("POST", "/analytics/v1/event/postEvent", Value::Map({{"a", std::string(1 << 20, 'x')}})));
  Refused("an unsigned adjustment", [&] {
    RawRequest request = Signed("POST", BalancePath(me, "token", "/adjustment"),
                                Value::Map({{"value", 500}, {"clientUUID", "unsigned"}}));
    request.headers.erase("Authorization");
    return request;
  }());
  // The game goes on reading while the slow senders outlast the deadline of a request.
  while (SecondsSince(began) < 6.5) {
    Answered("levels", Signed("GET", "/progression/v1/user/me"));
    std::this_thread::sleep_for(milliseconds(100));
  }
  Answered("logout", Signed("POST", "/users/logout"));
  const double seconds = SecondsSince(began);
  EXPECT_GE(load->Reconnections(), 64) << "the slow senders were cut and came again";
  EXPECT_TRUE(load->SilentKept());
  EXPECT_TRUE(load->ReaderAnswered());
  const double loadedMemory = backend.Memory("VmHWM");
  load.reset();
  EXPECT_LT(slowest, 1.0);
  RecordProperty("slowestSeconds", std::to_string(slowest));
  fmt::print(
      "Under 64 slow senders, 200 silent connections and 40 slow readers of {} ({} MiB): {} requests in "
      "{:.1f} s, {} refused with the balances unchanged; the slowest answer {:.3f} s. The backend's memory "
      "went "
      "from {:.0f} MiB to a peak of {:.0f} MiB.\n",
      bundle.filename().string(), std::filesystem::file_size(bundle) >> 20, asked, seconds, refused, slowest,
      idleMemory, loadedMemory);

  // Analytics events of just under the largest body, 1,050 of them, from four senders at once, with the peak
  // of the backend's memory counted from now.
  player.SignInAsGuest("probe");
  const double startingMemory = backend.Memory("VmRSS");
  backend.ResetPeakMemory();
  const std::string body = R"({"a":")" + std::string(kLargestBody - 16, 'x') + "\"}";
  std::atomic<int> sent = 0;
  std::atomic<int> tooLarge = 0;
  const SteadyClock::time_point flood = SteadyClock::now();
  {
    std::vector<std::jthread> senders;
    for (int sender = 0; sender < 4; ++sender) {
      senders.emplace_back([&] {
        while (sent++ < 1050) {
          tooLarge += player.Signed("POST", "/analytics/v1/event/postEvent", body).Send().status == 413;
        }
      });
    }
    double slowestDuring = 0;
    while (sent < 1050) {
      const SteadyClock::time_point start = SteadyClock::now();
      EXPECT_EQ(player.Get("/progression/v1/user/me").status, 200);
      slowestDuring = std::max(slowestDuring, SecondsSince(start));
      std::this_thread::sleep_for(milliseconds(100));
    }
    RecordProperty("slowestSecondsDuringAnalytics", std::to_string(slowestDuring));
    fmt::print("While they were sent, the slowest of the game's requests took {:.3f} s.\n", slowestDuring);
  }
  const double peak = backend.Memory("VmHWM");
  const double after = backend.Memory("VmRSS");
  EXPECT_EQ(tooLarge, 1050);
  EXPECT_LT(after - startingMemory, 256);
  RecordProperty("peakMiB", std::to_string(peak));
  RecordProperty("afterMiB", std::to_string(after));
  fmt::print(
      "1,050 analytics events of 4 MiB in {:.1f} s, {} refused as too large: the backend's memory went "
      "from {:.0f} MiB to a peak of {:.0f} MiB and stayed at {:.0f} MiB.\n",
      SecondsSince(flood), tooLarge.load(), startingMemory, peak, after);
  EXPECT_EQ(player.Get("/progression/v1/user/me").status, 200);
}

}  // namespace
}  // namespace Backend

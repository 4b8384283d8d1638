#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "backend/game_data.h"
#include "backend/http.h"
#include "backend/ledger.h"
#include "backend/slots/grid.h"
#include "support/temp_folder.h"
#include "weft/environment.h"

namespace Backend {

class Server;
class SlotMath;
struct Services;
struct SlotSession;

}  // namespace Backend

namespace Testing {

// One stop of the reels, as the backend evaluated it.
struct EvaluatedSpin {
  struct Win {
    std::string symbol;
    // -1 unless it is a line.
    int line = -1;
    std::vector<Backend::Cell> cells;
    std::int64_t amount = 0;
  };

  std::string state;
  std::vector<int> stops;
  // By reel, then row: what the reels must show as they stop, and what a title's rules made of that.
  std::vector<std::vector<std::string>> landed;
  std::vector<std::vector<std::string>> grid;
  std::vector<Win> wins;
  std::int64_t totalWin = 0;
};

struct EvaluatedSession {
  std::int64_t bet = 0;
  // All that the ledger was credited.
  std::int64_t payout = 0;
  std::vector<EvaluatedSpin> spins;
};

EvaluatedSession Evaluated(const Backend::SlotMath& math, const Backend::SlotSession& session);

// The real local backend with the real data of content/backend, on a free port and over a temporary folder.
// It needs no build step and no runtime; made while there is one, it keeps that runtime's time.
class LocalBackend {
 public:
  static constexpr int kAlways = std::numeric_limits<int>::max();

  LocalBackend();
  ~LocalBackend();

  // It stays the same over restarts. The master secret is included.
  const Weft::SDK::WeftEnvironment& Environment() const { return environment; }
  // "http://127.0.0.1:PORT" and the path.
  std::string Url(std::string_view path = "") const;

  // While it is stopped, connections are refused. Accounts, edits and interceptors last.
  void Stop();
  void Start();
  void Restart();
  // For a runtime that was made after this backend.
  void FollowRuntimeClock();
  // Lets requests force outcomes and set levels, as the debug tools do. It lasts over restarts.
  void AllowDebugTools();

  // Looks into or changes the backend between two requests.
  void With(const std::function<void(Backend::Services&)>& work);
  std::vector<std::string> Users();
  std::int64_t Balance(std::string_view userId, std::string_view balanceId = Backend::kTokens);
  void SetBalance(const std::string& userId, std::int64_t amount,
                  std::string_view balanceId = Backend::kTokens);
  std::vector<Backend::LedgerEntry> Ledger(std::string_view userId);
  void ExpireSessions();

  // Changes products, promotions, levels, machines or anything else of the data, now and at each later start:
  // the edit is kept, so it must own what it captures.
  void EditData(std::function<void(Backend::GameData&)> edit);
  // An absent value removes the key.
  void SetConfiguration(const std::string& key, const Core::Value& value);
  void AddMachine(const Backend::Machine& machine);
  // Adds the machine of each YAML file in a folder, which is given from the root of the checkout.
  void AddMachines(const std::filesystem::path& folder);

  // Adds test_video, test_stepper and test_tumble, from the folder "machines" beside this file.
  void AddTestMachines() { AddMachines("tests/support/backend/machines"); }
  // Each call decides one coming spin. An outcome is "loss", "win", "bigWin", "freeSpins", "retrigger",
  // "tumble", "jackpot", a feature of the title's rules, or any "forceOutcome" (see docs/content.md).
  void ForceOutcome(const Core::Value& outcome);
  void ForceStops(const std::vector<int>& stops);
  // Of the latest spin or pick.
  EvaluatedSession LastSession() const;

  std::filesystem::path DataFolder() const { return folder / "data"; }
  // Files put here (NAME and NAME.hash) are served before the build's test_content and content.
  std::filesystem::path BundleFolder() const { return folder / "bundles"; }

  // These act on the next `times` requests whose "METHOD /path$" contains `part`, so "$" stands for the
  // end of the path; the stage is left out. The rule added first wins. An interceptor runs on the server's
  // threads.
  void Intercept(std::string part, Backend::Interceptor interceptor, int times = 1);
  // Answers with an error and does not carry the request out. The app's transport repeats a 500.
  void Refuse(std::string part, int status, int times = 1, std::optional<std::int32_t> code = {});
  // Answers with this body and does not carry the request out.
  void Garble(std::string part, std::string body, int times = 1, int status = 200);
  // Closes the connection and does not carry the request out: the app sees status 0. Not for HEAD.
  void Disconnect(std::string part, int times = 1);
  // Carries the request out, but closes the connection after half of the reply.
  void BreakOff(std::string part, int times = 1);
  void ClearInterceptors();

  // Those that have arrived so far, matched in the same way.
  std::vector<Backend::Request> Requests(std::string_view part = "") const;

 private:
  struct Rule {
    std::string part;
    Backend::Interceptor interceptor;
    int times;
  };

  Backend::Interceptor RecordAndMatch(const Backend::Request& request);

  TempFolder folder;
  Weft::SDK::WeftEnvironment environment;
  int port = 0;
  bool debugTools = false;
  std::vector<std::function<void(Backend::GameData&)>> edits;
  mutable std::mutex mutex;
  std::vector<Rule> rules;
  std::vector<Backend::Request> requests;
  EvaluatedSession lastSession;
  std::unique_ptr<Backend::Server> server;
};

}  // namespace Testing

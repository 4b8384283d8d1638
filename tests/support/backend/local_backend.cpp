#include "support/backend/local_backend.h"

#include <map>

#include "backend/server.h"
#include "backend/slots/replies.h"
#include "core/runtime.h"
#include "core/text.h"
#include "core/value_mapping.h"
#include "pack/packer.h"
#include "support/paths.h"

namespace Testing {
namespace {

// Each folder is packed once for the whole test program.
std::filesystem::path PackedData(const std::filesystem::path& source) {
  static std::map<std::filesystem::path, TempFolder> packed;
  const bool known = packed.contains(source);
  const std::filesystem::path& output = packed[source].Path();
  if (!known) Pack::PackPlainData(SourceDir() / source, output);
  return output;
}

bool RequestMatches(const Backend::Request& request, std::string_view part) {
  const std::string withoutStage = Core::Replace(request.path, "/local/", "/");
  return Core::Contains(request.method + " " + withoutStage + "$", part);
}

}  // namespace

EvaluatedSession Evaluated(const Backend::SlotMath& math, const Backend::SlotSession& session) {
  EvaluatedSession evaluated{.bet = session.bet.Total(), .payout = session.Payout()};
  for (const Backend::Spin& spin : session.spins) {
    evaluated.spins.push_back({.state = spin.state,
                               .stops = {spin.stops.begin(), spin.stops.begin() + spin.grid.reels},
                               .landed = Backend::SymbolNames(math, spin.landed),
                               .grid = Backend::SymbolNames(math, spin.grid),
                               .totalWin = spin.TotalWin()});
    for (const Backend::Win& win : spin.wins) {
      evaluated.spins.back().wins.push_back(
          {math.NameOf(win.symbol), win.line, win.cells.List(), win.amount});
    }
  }
  return evaluated;
}

LocalBackend::LocalBackend() {
  std::filesystem::create_directory(BundleFolder());
  Start();
}

LocalBackend::~LocalBackend() = default;

void LocalBackend::FollowRuntimeClock() {
  server->FollowRuntimeClock();
}

void LocalBackend::AllowDebugTools() {
  debugTools = true;
  With([](Backend::Services& services) { services.debugTools = true; });
}

void LocalBackend::With(const std::function<void(Backend::Services&)>& work) {
  server->With(work);
}

std::string LocalBackend::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port) + std::string(path);
}

void LocalBackend::Stop() {
  server.reset();
}

void LocalBackend::Start() {
  Backend::ServerOptions options{
      .dataFolder = DataFolder(),
      .gameDataFolder = PackedData("content/backend"),
      .bundleFolders = {BundleFolder(), BuildDir() / "test_content", BuildDir() / "content"},
      .port = port,
      .durable = false,
      .debugTools = debugTools};
  options.editData = [this](Backend::GameData& data) {
    for (const auto& edit : edits) edit(data);
  };
  options.interceptor = [this](const Backend::Request& request,
                               const std::function<Backend::Reply()>& answer) {
    const Backend::Interceptor interceptor = RecordAndMatch(request);
    return interceptor ? interceptor(request, answer) : answer();
  };
  server = std::make_unique<Backend::Server>(std::move(options));
  environment = server->Environment();
  port = server->Port();
  With([this](Backend::Services& services) {
    services.slots.onPlayed = [this](const Backend::SlotMachine& machine,
                                     const Backend::SlotSession& session) {
      const std::lock_guard lock(mutex);
      lastSession = Evaluated(machine.Math(), session);
    };
  });
  if (Core::Runtime::TryCurrent() != nullptr) FollowRuntimeClock();
}

void LocalBackend::Restart() {
  Stop();
  Start();
}

std::vector<std::string> LocalBackend::Users() {
  std::vector<std::string> users;
  With([&](Backend::Services& services) { users = services.accounts.Users(); });
  return users;
}

std::int64_t LocalBackend::Balance(std::string_view userId, std::string_view balanceId) {
  std::int64_t balance = 0;
  With([&](Backend::Services& services) { balance = services.ledger.Balance(userId, balanceId); });
  return balance;
}

void LocalBackend::SetBalance(const std::string& userId, std::int64_t amount, std::string_view balanceId) {
  With([&](Backend::Services& services) {
    services.ledger.Apply({.userId = userId,
                           .balanceId = std::string(balanceId),
                           .amount = amount - services.ledger.Balance(userId, balanceId),
                           .source = "test"});
  });
}

std::vector<Backend::LedgerEntry> LocalBackend::Ledger(std::string_view userId) {
  std::vector<Backend::LedgerEntry> entries;
  With([&](Backend::Services& services) { entries = services.ledger.Entries(userId); });
  return entries;
}

void LocalBackend::ExpireSessions() {
  With([](Backend::Services& services) { services.accounts.EndAllSessions(); });
}

void LocalBackend::EditData(std::function<void(Backend::GameData&)> edit) {
  if (server) With([&](Backend::Services& services) { edit(services.data); });
  edits.push_back(std::move(edit));
}

void LocalBackend::SetConfiguration(const std::string& key, const Core::Value& value) {
  EditData([key, value](Backend::GameData& data) { data.configuration.Set(key, value); });
}

void LocalBackend::AddMachine(const Backend::Machine& machine) {
  EditData([machine](Backend::GameData& data) { data.machines.push_back(machine); });
}

void LocalBackend::AddMachines(const std::filesystem::path& source) {
  EditData([packed = PackedData(source)](Backend::GameData& data) { data.LoadMachines(packed); });
}

void LocalBackend::ForceOutcome(const Core::Value& outcome) {
  const Core::Value force = outcome.IsText() ? Core::Value::Map({{"outcome", outcome}}) : outcome.Clone();
  With([&](Backend::Services& services) { services.slots.forcedOutcomes.push_back(force); });
}

void LocalBackend::ForceStops(const std::vector<int>& stops) {
  ForceOutcome(Core::Value::Map({{"stops", Core::ToValue(stops)}}));
}

EvaluatedSession LocalBackend::LastSession() const {
  const std::lock_guard lock(mutex);
  return lastSession;
}

void LocalBackend::Intercept(std::string part, Backend::Interceptor interceptor, int times) {
  const std::lock_guard lock(mutex);
  rules.push_back({std::move(part), std::move(interceptor), times});
}

void LocalBackend::Refuse(std::string part, int status, int times, std::optional<std::int32_t> code) {
  Garble(std::move(part), Backend::Reply::Error(status, "Refused by the test.", code).body, times, status);
}

void LocalBackend::Garble(std::string part, std::string body, int times, int status) {
  const Backend::Reply reply{.status = status, .body = std::move(body)};
  Intercept(std::move(part), [reply](const auto&, const auto&) { return reply; }, times);
}

void LocalBackend::Disconnect(std::string part, int times) {
  Intercept(
      std::move(part), [](const auto&, const auto&) { return Backend::Reply{.breakOffAfter = 0}; }, times);
}

void LocalBackend::BreakOff(std::string part, int times) {
  const auto sendHalf = [](const Backend::Request& request, const std::function<Backend::Reply()>& answer) {
    Backend::Reply reply = answer();
    if (request.method != "HEAD") reply.breakOffAfter = reply.body.size() / 2;
    return reply;
  };
  Intercept(std::move(part), sendHalf, times);
}

void LocalBackend::ClearInterceptors() {
  const std::lock_guard lock(mutex);
  rules.clear();
}

std::vector<Backend::Request> LocalBackend::Requests(std::string_view part) const {
  const std::lock_guard lock(mutex);
  std::vector<Backend::Request> matching;
  for (const Backend::Request& request : requests) {
    if (RequestMatches(request, part)) matching.push_back(request);
  }
  return matching;
}

Backend::Interceptor LocalBackend::RecordAndMatch(const Backend::Request& request) {
  const std::lock_guard lock(mutex);
  requests.push_back(request);
  for (Rule& rule : rules) {
    if (rule.times <= 0 || !RequestMatches(request, rule.part)) continue;
    --rule.times;
    return rule.interceptor;
  }
  return {};
}

}  // namespace Testing

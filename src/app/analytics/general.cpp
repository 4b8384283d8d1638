/*
 * Gathers the datapoints that analytics events have in common and delivers finished events to the
 * analytics service. The general aggregator reads its models anew on each call, so a block
 * describes the moment at which it was asked for. The location block is different: it is a
 * reference to a dictionary that outlives the call and is written in place. Handlers of the
 * derived aggregators run inside Guarded, build their data from these blocks and finish in Send.
 * The engineering aggregator at the end follows that path in its simplest form.
 */
#include "app/analytics/general.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "core/runtime.h"
#include "engine/device/device.h"
#include "host/jackpots.h"
#include "plinth/authentication/user.h"
#include "plinth/balance/balance_model.h"
#include "plinth/device/device_info.h"
#include "plinth/logger/qor_log.h"
#include "plinth/orchestration/orchestrator.h"
#include "plinth/progressions/progressions_model.h"

namespace Qor::Modules::Analytics {
namespace {

// A platform without a case of its own, Other included, is reported as "LinuxPlayer".
std::string PlatformName(Engine::Platform platform) {
  switch (platform) {
    case Engine::Platform::Android:
      return "Android";
    case Engine::Platform::IPhone:
      return "IPhonePlayer";
    case Engine::Platform::Other:
      break;
  }
  return "LinuxPlayer";
}

// Falls back to the raw name when demangling fails, so a log line still names the signal.
std::string Demangle(const char* name) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so it has to be released with free, not
  // delete. The returned string is built before this pointer goes out of scope.
  const std::unique_ptr<char, decltype(&std::free)> plain(
      abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
  return status == 0 && plain ? plain.get() : name;
}

// The zone's offset without daylight saving: the smaller of those of January and July.
Core::TimeSpan BaseUtcOffset() {
  // Both dates are needed because the hemispheres shift in opposite halves of the year. Berlin has
  // +1 in January and +2 in July, giving +1; Sydney has +11 and +10, giving +10.
  const int year = Core::UtcNow().Year();
  return std::min(Core::LocalUtcOffset(Core::DateTime(year, 1, 1, 0, 0, 0, Core::DateTimeKind::Utc)),
                  Core::LocalUtcOffset(Core::DateTime(year, 7, 1, 0, 0, 0, Core::DateTimeKind::Utc)));
}

}  // namespace

// The user is fetched from its model once, here, and the reference is kept for the aggregator's
// whole life.
GeneralDataAnalyticsAggregator::GeneralDataAnalyticsAggregator(
    Plinth::Balance::IBalanceModel& balance, Plinth::Authentication::IUserModel& userModel,
    Plinth::Device::IDeviceInfoService& deviceInfo, Engine::Device& device,
    Plinth::Progressions::IProgressionsModel& progressions,
    Services::ProgressiveJackpot::IProgressiveJackpotService& jackpots,
    Plinth::Orchestration::IOrchestrator& orchestrator, Sublobby::ISublobbyActivationModel& sublobby,
    Games::IGameActivationModel& game)
    : balance(balance),
      user(userModel.User()),
      deviceInfo(deviceInfo),
      device(device),
      progressions(progressions),
      jackpots(jackpots),
      orchestrator(orchestrator),
      sublobby(sublobby),
      game(game) {
  // Just the id is kept; the amounts are ignored because BalanceOf asks the model for the current
  // one. A repeated update of the same id changes nothing in the set.
  balance.BalanceUpdated.Add(
      this, [this](const std::string& id, std::int64_t, std::int64_t) { knownBalances.insert(id); });
}

std::int64_t GeneralDataAnalyticsAggregator::BalanceOf(const std::string& id) const {
  // The model is asked only about ids that an update has already named.
  return knownBalances.contains(id) ? balance.GetBalance(id) : 0;
}

DataPoints GeneralDataAnalyticsAggregator::GetGeneralDatapoints() const {
  const Engine::SystemFacts& facts = device.Facts();
  return {{"user_id", user.Id()},
          {"platform", PlatformName(device.Platform())},
          {"operating_system", facts.operatingSystem},
          {"language", facts.language},
          {"country", deviceInfo.GetDeviceInfo().Country},
          {"client_timezone", BaseUtcOffset()},
          {"login_type", LastLoginType}};
}

DataPoints GeneralDataAnalyticsAggregator::GetBalanceDatapoints() const {
  return {{"coins_balance", BalanceOf("token")}, {"gengine_balance", BalanceOf("medallion")}};
}

DataPoints GeneralDataAnalyticsAggregator::GetProgressionDatapoints() const {
  // Null stands for a progression that the model does not have, which keeps it apart from a real
  // level of 0.
  const auto level = [](const std::optional<Plinth::Progressions::Progression>& progression) {
    return progression ? std::optional(progression->Level) : std::nullopt;
  };
  // Both branches have to be a Core::Value here, hence the explicit Null. The percentage is passed
  // on unscaled.
  const auto percentage = [](const std::optional<Plinth::Progressions::Progression>& progression) {
    return progression ? Core::Value(progression->Percentage) : Core::Value::Null();
  };
  return {{"level", level(progressions.GetDefaultProgression())},
          {"level_percentage", percentage(progressions.GetDefaultProgression())},
          {"gldn_level", level(progressions.GetProgression(Gldn_progressionID))},
          {"gldn_level_percentage", percentage(progressions.GetProgression(Gldn_progressionID))}};
}

DataPoints GeneralDataAnalyticsAggregator::GetGildedEngineJackpotDataPoints() const {
  return {{"gengine_jackpot", jackpots.GetJackpotValue(GildedEngineJackpot, GildedEngineJackpotTier)}};
}

DataPoints& GeneralDataAnalyticsAggregator::GetAppLocationDataPoints() {
  // An alias, not a copy: the write below changes the games aggregator's own dictionary, or
  // noGame, and stays there for the next caller.
  DataPoints& common = gamesAggregator != nullptr ? gamesAggregator->GetGamesCommonDatapoints() : noGame;
  const std::string& state = orchestrator.State();
  std::string location;
  if (state == "GAME") {
    // The state can be GAME while no game is open. The dictionary then goes back untouched, with
    // whatever "from_where" it already held.
    if (!game.IsInGame()) return common;
    location = game.GameId();
  } else if (state == "SUBLOBBY" || state == "LOADING_GAME") {
    // A loading game still counts as the sublobby. An id of "abc" gives "abc_sublobby".
    location = sublobby.SublobbyId() + SublobbyLocationSufix;
  } else {
    // Any state not named above, including one added later, is reported as the lobby.
    location = state == "GILDED_ENGINE" ? GildedEngineLocation : LobbyLocation;
  }
  common["from_where"] = location;
  return common;
}

void Aggregator::Send(const std::string& group, std::optional<std::string> code,
                      std::optional<std::string> subcode, DataPoints data) const {
  analyticsService.ProcessAnalyticSignal({.EventGroup = group,
                                          .EventCode = std::move(code),
                                          .EventSubcode = std::move(subcode),
                                          .Data = std::move(data)});
}

// The signal and its handler arrive as untyped pointers, and `call` must be the Call instance made
// for exactly these two types, since it casts them back. Both pointers are used only during this
// call.
void Aggregator::Guarded(const std::type_info& signal, void (*call)(const void*, const void*),
                         const void* function, const void* payload) {
  try {
    call(function, payload);
  } catch (const std::exception& error) {
    // The catch surrounds the whole handler, so events that it sent before failing stay sent.
    Plinth::QorLog::LogError("No analytics event for {0}: {1}", Demangle(signal.name()), error.what());
  }
}

EngineeringAnalyticsAggregator::EngineeringAnalyticsAggregator(
    Core::SignalBus& bus, GeneralDataAnalyticsAggregator& general,
    Plinth::Analytics::IAnalyticsService& analyticsService,
    Plinth::Orchestration::IOrchestrator& orchestrator, std::vector<std::string> statesToBeAnalyzed)
    : Aggregator(bus, general, analyticsService),
      orchestrator(orchestrator),
      _statesToBeAnalyzed(std::move(statesToBeAnalyzed)) {
  // The signal type is deduced from the handler's parameter. The state list is already in place,
  // as members are initialised before the constructor's body runs.
  Listen(&EngineeringAnalyticsAggregator::OnTaskStarted);
  Listen(&EngineeringAnalyticsAggregator::OnTaskCompleted);
}

// An empty list turns the reporting off. The state is checked at each signal, so a task that
// starts in a listed state and ends in an unlisted one sends BEGIN without COMPLETE.
bool EngineeringAnalyticsAggregator::IsAnalyzed() const {
  return std::ranges::find(_statesToBeAnalyzed, orchestrator.State()) != _statesToBeAnalyzed.end();
}

void EngineeringAnalyticsAggregator::OnTaskStarted(const Plinth::Analytics::TaskStartedSignal& signal) {
  if (!IsAnalyzed()) return;
  DataPoints data = general.GetGeneralDatapoints();
  // The raw state, such as "GAME", and not the location names that GetAppLocationDataPoints uses.
  Add(data, "from_where", orchestrator.State());
  Add(data, "trigger", signal.Name);
  Add(data, "ui_element", signal.GUID);
  Send(EngineeringEventGroup, TaskEventCode, "BEGIN", std::move(data));
}

void EngineeringAnalyticsAggregator::OnTaskCompleted(const Plinth::Analytics::TaskCompletedSignal& signal) {
  if (!IsAnalyzed()) return;
  DataPoints data = general.GetGeneralDatapoints();
  Add(data, "from_where", orchestrator.State());
  Add(data, "trigger", signal.Name);
  // The duration goes out as the signal carries it; nothing is converted here.
  Add(data, "load_ms", signal.Duration);
  Add(data, "ui_element", signal.GUID);
  Send(EngineeringEventGroup, TaskEventCode, "COMPLETE", std::move(data));
}

}  // namespace Qor::Modules::Analytics

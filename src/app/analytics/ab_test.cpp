/*
 * Files each A/B test under the places where it applies and picks out the matching tests when the
 * player reaches one. The registry maps a location to its tests; registering fills it, and the
 * signals for a loaded or exited game go through OnLocation, which filters by lobby or game.
 * Custom locations have no signal, so a caller triggers them by key through FindCustom. Matches go
 * to SendFeatureABTest.
 */
#include "app/analytics/ab_test.h"

#include <algorithm>

#include "core/text.h"
#include "core/type_table.h"
#include "host/game_signals.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Services::Analytics::ABTest {
namespace {

// A member's name, in its own case, or the number of one.
std::optional<TriggerLocationType> ParseLocation(const std::string& name) {
  if (const std::optional<TriggerLocationType> location = Core::ParseEnum<TriggerLocationType>(name))
    return location;
  const std::optional<std::int32_t> number = Core::TryParseInt32(name);
  if (!number) return std::nullopt;
  return static_cast<TriggerLocationType>(*number);
}

bool Lists(const std::vector<std::string>& list, const std::string& entry) {
  return std::ranges::find(list, entry) != list.end();
}

}  // namespace

ABTestService::ABTestService(Core::SignalBus& bus, Modules::Games::IGameActivationModel& games)
    : games(games) {
  gameLoaded = bus.Subscribe<Modules::Games::GameLoadedSignal>(
      this, [this] { OnLocation(TriggerLocationType::GameOpen); });
  gameExited = bus.Subscribe<Modules::Games::GameExitedSignal>(
      this, [this] { OnLocation(TriggerLocationType::GameClose); });
}

void ABTestService::Dispose() {
  registry.clear();
  gameLoaded.Cancel();
  gameExited.Cancel();
}

bool ABTestService::RegisterForABTest(const std::string& featureConfigKey, const ABTestModel& abTestModel) {
  if (abTestModel.ABTriggerList.empty() || abTestModel.SegmentName.empty() || abTestModel.LegName.empty() ||
      featureConfigKey.empty())
    return false;
  // The key must be new in every location. This is checked before anything is added, so one model
  // can still put its key in several places: Names of GameOpen and GameClose add two entries.
  for (const auto& [location, tests] : registry) {
    if (std::ranges::any_of(
            tests, [&](const ABTestData& test) { return test.FeatureConfigName == featureConfigKey; }))
      return false;
  }
  for (const ABTrigger& trigger : abTestModel.ABTriggerList) {
    for (const std::string& name : trigger.Names) {
      const std::optional<TriggerLocationType> location = ParseLocation(name);
      // An unknown name is skipped and the others still register.
      if (!location) continue;
      ABTestData test(featureConfigKey, abTestModel.SegmentName, abTestModel.LegName);
      test.ExtraData = trigger.Games;
      // An empty list leaves LocationList unset, and OnLocation then passes the test over.
      if (!trigger.LocationList.empty()) test.LocationList = trigger.LocationList;
      registry[*location].push_back(std::move(test));
    }
  }
  return true;
}

// Every registration of the key goes, so that it can be registered again.
void ABTestService::UnRegisterFromABTest(const std::string& featureConfigKey) {
  for (auto entry = registry.begin(); entry != registry.end();) {
    std::erase_if(entry->second,
                  [&](const ABTestData& test) { return test.FeatureConfigName == featureConfigKey; });
    // erase gives the next entry, which keeps the loop valid, and no location is left with an
    // empty list.
    entry = entry->second.empty() ? registry.erase(entry) : std::next(entry);
  }
}

// The pointer leads into the registry, so it is good only until the next registration or removal.
const ABTestData* ABTestService::FindCustom(const std::string& featureConfigKey) const {
  const auto custom = registry.find(TriggerLocationType::Custom);
  if (custom == registry.end()) return nullptr;
  const auto found = std::ranges::find(custom->second, featureConfigKey, &ABTestData::FeatureConfigName);
  return found != custom->second.end() ? &*found : nullptr;
}

bool ABTestService::ContainsCustomLocation(const std::string& featureConfigKey) const {
  return FindCustom(featureConfigKey) != nullptr;
}

void ABTestService::SendABTestForCustomLocation(const std::string& featureConfigKey) {
  if (const ABTestData* test = FindCustom(featureConfigKey))
    SendFeatureABTest(*test, "", TriggerLocationType::Custom, std::nullopt);
}

void ABTestService::OnLocation(TriggerLocationType location) {
  const auto found = registry.find(location);
  if (found == registry.end()) return;
  // Walks a copy, so a change to the registry during the loop cannot invalidate it.
  for (const ABTestData& test : std::vector(found->second)) {
    if (!test.LocationList) continue;
    // In the lobby the test's games do not matter. In a game, ExtraData of A and B admits only
    // those two, and an empty one admits any.
    if (!games.IsInGame() && Lists(*test.LocationList, LOBBY)) {
      SendFeatureABTest(test, LOBBY, location, std::nullopt);
    } else if (games.IsInGame() && Lists(*test.LocationList, GAME) &&
               (test.ExtraData.empty() || Lists(test.ExtraData, games.GameId()))) {
      SendFeatureABTest(test, GAME, location, games.GameId());
    }
  }
}

bool ABTestServiceMock::RegisterForABTest(const std::string&, const ABTestModel&) {
  // Reports success although nothing is kept, so ContainsCustomLocation still answers false
  // afterwards.
  Plinth::QorLog::LogDebug("RegisterForABTest");
  return true;
}

void ABTestServiceMock::UnRegisterFromABTest(const std::string&) {
  Plinth::QorLog::LogDebug("UnRegisterFromABTest");
}

void ABTestServiceMock::SendABTestForCustomLocation(const std::string&) {
  Plinth::QorLog::LogDebug("SendABTestForCustomLocation");
}

}  // namespace Qor::Services::Analytics::ABTest

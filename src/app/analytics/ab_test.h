// Keeps the A/B tests that features' configurations belong to, by the places where the player meets them.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/container.h"
#include "core/enum.h"
#include "core/signal_bus.h"
#include "host/ab_test.h"
#include "host/game_activation.h"

namespace Qor::Services::Analytics::ABTest {

CORE_ENUM(TriggerLocationType, Lobby, FirstLobby, BackToLobby, StoreOpen, StoreClose, GameOpen, GameClose,
          Custom);

// One registration at one place.
struct ABTestData {
  ABTestData(std::string featureConfigName, std::string segmentName, std::string legName)
      : FeatureConfigName(std::move(featureConfigName)),
        SegmentName(std::move(segmentName)),
        LegName(std::move(legName)) {}

  std::string FeatureConfigName;
  std::string SegmentName;
  std::string LegName;
  // The games of the trigger; empty for any.
  std::vector<std::string> ExtraData;
  std::optional<std::vector<std::string>> LocationList;
};

class ABTestService final : public Core::Object, public IABTestService, public Core::IDisposable {
 public:
  static constexpr char LOBBY[] = "lobby";
  static constexpr char GAME[] = "game";

  ABTestService(Core::SignalBus& bus, Modules::Games::IGameActivationModel& games);

  bool RegisterForABTest(const std::string& featureConfigKey, const ABTestModel& abTestModel) override;
  void UnRegisterFromABTest(const std::string& featureConfigKey) override;
  bool ContainsCustomLocation(const std::string& featureConfigKey) const override;
  void SendABTestForCustomLocation(const std::string& featureConfigKey) override;
  // Forgets every test and stops listening for the games.
  void Dispose() override;

  const std::map<TriggerLocationType, std::vector<ABTestData>>& Registry() const { return registry; }

 private:
  const ABTestData* FindCustom(const std::string& featureConfigKey) const;
  void OnLocation(TriggerLocationType location);
  // Exposure is not reported anywhere yet.
  void SendFeatureABTest(const ABTestData&, const std::string&, TriggerLocationType,
                         const std::optional<std::string>&) {}

  Modules::Games::IGameActivationModel& games;
  std::map<TriggerLocationType, std::vector<ABTestData>> registry;
  Core::Handle gameLoaded;
  Core::Handle gameExited;
};

// Writes what it is asked and keeps nothing.
class ABTestServiceMock final : public Core::Object, public IABTestService {
 public:
  bool RegisterForABTest(const std::string& featureConfigKey, const ABTestModel& abTestModel) override;
  void UnRegisterFromABTest(const std::string& featureConfigKey) override;
  bool ContainsCustomLocation(const std::string&) const override { return false; }
  void SendABTestForCustomLocation(const std::string& featureConfigKey) override;
};

}  // namespace Qor::Services::Analytics::ABTest

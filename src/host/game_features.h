// Features of a host that change how a game spins. This app runs none of them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "core/ordered_map.h"
#include "host/game_events.h"

namespace Qor::Modules::Games {

// None and NotAvailable are distinct, and BigWinMomentModelMock reports NotAvailable, so a test
// against None alone doesn't show that the feature is off.
CORE_ENUM(BigWinState, None, NotAvailable, Active);

// Whether a staged win is due.
class IBigWinMomentModel {
 public:
  virtual ~IBigWinMomentModel() = default;

  // The feature and its FTUE variant have separate switches, and each has its own state below, so
  // one must not be inferred from the other.
  virtual bool IsFeatureEnabled() const = 0;
  virtual bool IsFTUEWinExperienceEnabled() const = 0;
  virtual BigWinState CurrentState() const = 0;
  virtual BigWinState CurrentFTUEWinExpState() const = 0;
  virtual std::int32_t CurrentSpins() const = 0;
  virtual std::int32_t TargetSpins() const = 0;
  // The return type is qualified because, inside the class, the method's own name hides the enum
  // of the same name.
  virtual Games::ExperienceType ExperienceType() const = 0;
};

// None ever is.
class BigWinMomentModelMock final : public Core::Object, public IBigWinMomentModel {
 public:
  bool IsFeatureEnabled() const override { return false; }
  bool IsFTUEWinExperienceEnabled() const override { return false; }
  BigWinState CurrentState() const override { return BigWinState::NotAvailable; }
  BigWinState CurrentFTUEWinExpState() const override { return BigWinState::NotAvailable; }
  // Progress and target are both 0, so a test such as current >= target would hold here. Callers
  // must check IsFeatureEnabled first.
  std::int32_t CurrentSpins() const override { return 0; }
  std::int32_t TargetSpins() const override { return 0; }
  Games::ExperienceType ExperienceType() const override { return Games::ExperienceType::None; }
};

}  // namespace Qor::Modules::Games

namespace Qor::Modules::FeatureEvent {

using OptionalTextMap = std::optional<Core::OrderedMap<std::string, std::string>>;

// SetCustomEventDataSignal in game_signals.h carries the same three values under slightly
// different field names.
struct CustomEventBetInfo {
  std::string EventName;
  std::string EventKey;
  bool IsCustomLongTermEnabled = false;
};

// The events, features and sales that a spin request should name.
class IGameDependencyDataModel {
 public:
  virtual ~IGameDependencyDataModel() = default;

  virtual bool IsCustomEventEnabled() const = 0;
  virtual void SetIsCustomEventEnabled(bool value) = 0;
  // An empty optional means there is no custom event to name, which differs from an info whose
  // strings are empty.
  virtual std::optional<CustomEventBetInfo> CustomInfoForSpinRequest() const = 0;
  virtual void SetCustomInfoForSpinRequest(std::optional<CustomEventBetInfo> value) = 0;
  // Callers must handle three cases: no map, an empty map and a filled one. The map is returned by
  // value, so editing the result doesn't change the model.
  virtual OptionalTextMap ActiveEventsMap() const = 0;
  virtual void SetActiveEventsMap(OptionalTextMap value) = 0;
  // Features and sales have no whole-map setter in this interface; through it they can be changed
  // only key by key.
  virtual OptionalTextMap ActiveFeaturesMap() const = 0;
  virtual OptionalTextMap ActiveSalesMap() const = 0;

  virtual void AddFeatureDataToMap(const std::string& featureKeyName,
                                   const std::string& featureValueData) = 0;
  virtual void RemoveFeatureDataFromMap(const std::string& featureKeyName) = 0;
  virtual void AddDataToEventsMap(const std::string& featureKeyName, const std::string& featureValueData) = 0;
  virtual void RemoveDataFromEventsMap(const std::string& featureKeyName) = 0;
  virtual void AddDataToSalesMap(const std::string& saleType, const std::string& saleValueData) = 0;
  virtual void RemoveDataFromSalesMap(const std::string& saleType) = 0;
};

// Nothing is active, unless it is set outright.
class GameDependencyDataModelMock final : public Core::Object, public IGameDependencyDataModel {
 public:
  // The flag and the info are stored independently: switching the flag off leaves the info in
  // place, and setting an info doesn't switch the flag on.
  bool IsCustomEventEnabled() const override { return isCustomEventEnabled; }
  void SetIsCustomEventEnabled(bool value) override { isCustomEventEnabled = value; }
  std::optional<CustomEventBetInfo> CustomInfoForSpinRequest() const override {
    return customInfoForSpinRequest;
  }
  // Passing std::nullopt clears what was stored.
  void SetCustomInfoForSpinRequest(std::optional<CustomEventBetInfo> value) override {
    customInfoForSpinRequest = std::move(value);
  }
  OptionalTextMap ActiveEventsMap() const override { return activeEventsMap; }
  void SetActiveEventsMap(OptionalTextMap value) override { activeEventsMap = std::move(value); }
  OptionalTextMap ActiveFeaturesMap() const override { return activeFeaturesMap; }
  // This setter and the one for sales belong to the class alone, so code that holds only the
  // interface can't call them.
  void SetActiveFeaturesMap(OptionalTextMap value) { activeFeaturesMap = std::move(value); }
  OptionalTextMap ActiveSalesMap() const override { return activeSalesMap; }
  void SetActiveSalesMap(OptionalTextMap value) { activeSalesMap = std::move(value); }

  // The six calls by key do nothing. After AddDataToEventsMap("a", "1"), ActiveEventsMap still
  // returns what SetActiveEventsMap last stored, or no value if it was never called.
  void AddFeatureDataToMap(const std::string&, const std::string&) override {}
  void RemoveFeatureDataFromMap(const std::string&) override {}
  void AddDataToEventsMap(const std::string&, const std::string&) override {}
  void RemoveDataFromEventsMap(const std::string&) override {}
  void AddDataToSalesMap(const std::string&, const std::string&) override {}
  void RemoveDataFromSalesMap(const std::string&) override {}

 private:
  bool isCustomEventEnabled = false;
  std::optional<CustomEventBetInfo> customInfoForSpinRequest;
  // The three maps start without a value, not as empty maps, so callers see std::nullopt until a
  // setter runs.
  OptionalTextMap activeEventsMap;
  OptionalTextMap activeFeaturesMap;
  OptionalTextMap activeSalesMap;
};

}  // namespace Qor::Modules::FeatureEvent

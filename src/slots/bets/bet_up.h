// Bet zones: groups of coin values, each with a base bet and a backend game id of its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "slots/bets/bet_model.h"
#include "slots/math_model/init_parser.h"
#include "slots/spin/remote_config.h"

namespace Qor::Slots::Bets {

struct BetUpConfigVO {
  static void Describe(Core::TypeTable<BetUpConfigVO>& type);

  // The game id without a zone's suffix.
  std::string baseGameId;
};

struct BetUpZoneConfig {
  // A game may set its zones on its own installer.
  static void Describe(Core::TypeTable<BetUpZoneConfig>& type);

  std::int64_t BaseBet = 0;
  // The suffix of the game id.
  std::string Ext;
  // The zone's coin values.
  std::vector<std::int64_t> BetMultipliers;

  bool operator==(const BetUpZoneConfig&) const = default;
};

// Holds the game id that spin requests name.
class IDynamicGameIdModel {
 public:
  virtual ~IDynamicGameIdModel() = default;
  virtual void SetGameId(const std::string& gameId) = 0;

  std::string CurrentGameId;
  // Raised before CurrentGameId changes.
  Core::Event<> OnGameIdUpdated;
};

// Follows the bet from zone to zone.
class IBetUpModel {
 public:
  virtual ~IBetUpModel() = default;

  // Takes the init reply's list of zones.
  virtual void PopulateBetUpConfig(const Core::Value& data) = 0;
  virtual const std::vector<BetUpZoneConfig>& BetUpZones() const = 0;
  virtual std::int32_t BetZoneCount() const = 0;
  // -1 when no zone is current, but 0 until the zones are loaded.
  virtual std::int32_t GetCurrentBetZoneIndex() const = 0;
  virtual std::int32_t PreviousBetZoneIndex() const = 0;
  // -1 when no zone holds the coin value.
  virtual std::int32_t GetBetZoneIndexForMultiplier(std::int64_t multiplier) const = 0;
  // The current base bet when no zone holds the coin value.
  virtual std::int64_t GetBaseBetForMultiplier(std::int64_t coinValue) const = 0;
  virtual void SetBaseGameId(const std::string& baseGameId) = 0;

  std::optional<BetUpZoneConfig> CurrentBetZoneConfig;
  // The last zone is its own next.
  std::optional<BetUpZoneConfig> NextBetZoneConfig;

  // Carries the index of the zone that has become current.
  Core::Event<std::int32_t> Updated;
  Core::Event<> Initialised;
};

class DynamicGameIdModel final : public Core::Object, public IDynamicGameIdModel {
 public:
  DynamicGameIdModel(RemoteConfigVO& remoteConfig, const BetUpConfigVO& config);

  void SetGameId(const std::string& gameId) override;

 private:
  RemoteConfigVO& remoteConfig;
};

class BetUpModel final : public Core::Object, public IBetUpModel {
 public:
  BetUpModel(IDynamicGameIdModel& gameId, IBetModel& bets, BetUpConfigVO& config);

  void PopulateBetUpConfig(const Core::Value& data) override;
  const std::vector<BetUpZoneConfig>& BetUpZones() const override { return zones; }
  std::int32_t BetZoneCount() const override;
  std::int32_t GetCurrentBetZoneIndex() const override;
  std::int32_t PreviousBetZoneIndex() const override { return previousBetZoneIndex; }
  std::int32_t GetBetZoneIndexForMultiplier(std::int64_t multiplier) const override;
  std::int64_t GetBaseBetForMultiplier(std::int64_t coinValue) const override;
  void SetBaseGameId(const std::string& baseGameId) override;

 private:
  void OnBetUpdated();

  IDynamicGameIdModel& gameId;
  IBetModel& bets;
  BetUpConfigVO& config;
  std::vector<BetUpZoneConfig> zones;
  bool loaded = false;
  std::int32_t previousBetZoneIndex = 0;
};

class BetUpInitParser final : public Core::Object, public IInitParserPostprocessor {
 public:
  explicit BetUpInitParser(IBetUpModel& betUp) : betUp(betUp) {}

  void Parse(const Core::Value& data) override;

 private:
  IBetUpModel& betUp;
};

}  // namespace Qor::Slots::Bets

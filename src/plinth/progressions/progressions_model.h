// A progression is a ladder of levels that the backend keeps for the player; the player's own level is one.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/event.h"
#include "core/ordered_map.h"
#include "plinth/purchases/store_product.h"
#include "plinth/utils/service_config.h"

namespace Plinth::Progressions {

struct ProgressionsConfig {
  static void Describe(Core::TypeTable<ProgressionsConfig>& type);

  std::string DefaultId;
};

// The progressions whose maps are loaded, in that order.
struct ProgressionMapsConfig : Utils::ServiceConfig {};

// A progression as the backend last reported it.
struct Progression {
  std::int32_t Level = 0;
  std::int64_t Total = 0;
  std::string Name;
  std::int64_t Max = 0;
  std::int64_t Current = 0;
  // How much of this level is done: a decimal number from 0 to 100.
  std::string Percentage;
  // What the last operation did: "up", "down", "done" or "completed". Any other word means no change.
  std::string Action;
  bool IsFirst = false;
  bool IsLast = false;
};

class IProgressionsModel {
 public:
  virtual ~IProgressionsModel() = default;

  // Whether the last full load succeeded.
  virtual bool ProgressionsLoaded() const = 0;
  // Raises events only when `fromContribution` is set.
  virtual void SetProgression(const std::string& id, const Progression& progress, bool fromContribution,
                              const Rewards::RewardList& rewards) = 0;
  virtual std::optional<Progression> GetProgression(const std::string& id) const = 0;
  virtual std::optional<Progression> GetDefaultProgression() const = 0;

  // Each carries the progression's id. They are raised in this order.
  Core::Event<std::string> ProgressionUpdated;
  Core::Event<std::string, Rewards::RewardList> ProgressionLevelUp;
  Core::Event<std::string> ProgressionLevelDown;
  Core::Event<std::string> MaxLevelReached;
};

// Only the progressions service writes it.
class ProgressionsModel final : public Core::Object, public IProgressionsModel {
 public:
  explicit ProgressionsModel(const ProgressionsConfig& config) : defaultId(config.DefaultId) {}

  bool ProgressionsLoaded() const override { return loaded; }
  void SetProgressionsLoaded(bool value) { loaded = value; }
  void SetProgression(const std::string& id, const Progression& progress, bool fromContribution,
                      const Rewards::RewardList& rewards) override;
  std::optional<Progression> GetProgression(const std::string& id) const override;
  std::optional<Progression> GetDefaultProgression() const override { return GetProgression(defaultId); }
  void Clear() { progressDict.clear(); }

 private:
  std::string defaultId;
  std::map<std::string, Progression> progressDict;
  bool loaded = false;
};

// Which rewards belong to which level of one progression.
struct ProgressionMap {
  // A level that is added twice has the rewards of both.
  void AddLevel(std::int32_t level, const std::vector<std::string>& rewards);
  // The first level, in the order of adding, that has the reward; -1 when none has.
  std::int32_t GetLevel(std::string_view reward) const;

  Core::OrderedMap<std::int32_t, std::vector<std::string>> RewardsPerLevel;
};

class IProgressionMapsModel {
 public:
  virtual ~IProgressionMapsModel() = default;

  virtual void CreateProgressionMap(const std::string& progressionID) = 0;
  virtual void ClearMap(const std::string& progressionID) = 0;
  // Null when there is none.
  virtual std::shared_ptr<ProgressionMap> GetMap(const std::string& progressionID) const = 0;
  virtual void Clear() = 0;
};

class ProgressionMapsModel final : public Core::Object, public IProgressionMapsModel {
 public:
  void CreateProgressionMap(const std::string& progressionID) override;
  void ClearMap(const std::string& progressionID) override { maps.erase(progressionID); }
  std::shared_ptr<ProgressionMap> GetMap(const std::string& progressionID) const override;
  void Clear() override { maps.clear(); }

 private:
  std::map<std::string, std::shared_ptr<ProgressionMap>> maps;
};

}  // namespace Plinth::Progressions

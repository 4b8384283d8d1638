// Bets and rewards that depend on the player's level. The lobby's level does not come from here.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/callback.h"
#include "core/type_table.h"

namespace Qor::Services::LevelProgression {

// RewardList pairs one of these with a text, and AddLevelReward takes the same pair.
CORE_ENUM(XpRewardType, NONE, TOKENS, GAME, FEATURE, MAX_BET, CUSTOM_EVENT);
// The mock starts at NotApplicable and changes only through SetStatus.
CORE_ENUM(LevelProgressionStatus, NotApplicable, Available, Error);
CORE_ENUM(RewardPanelType, TokensOnly, ExtraRewardOnly, TokensWithExtraReward);

// Serves twice in the reply, once as Rewards and once as ProgressionMapRewards.
struct RewardInfoModel {
  static void Describe(Core::TypeTable<RewardInfoModel>& type);

  std::int64_t MaxBet = 0;
  std::int64_t Tokens = 0;
};

// A struct around a single flag, because the data nests it under a name of its own, feature.
struct FeatureData {
  static void Describe(Core::TypeTable<FeatureData>& type);

  bool IsCustomEventsEnabled = false;
};

// The backend's reply.
struct LevelProgressionResponseModel {
  // Fills the table that links data names to members; a field added below also needs its entry
  // there.
  static void Describe(Core::TypeTable<LevelProgressionResponseModel>& type);

  std::string UserId;
  std::int64_t XPGained = 0;
  std::int64_t XPRequired = 0;
  std::int32_t CurrentLevelId = 0;
  // A fraction is possible here, whereas the configuration's XpRatio is a whole number.
  float XPRatio = 0;
  std::int64_t MaxBet = 0;
  std::int64_t DefaultBet = 0;
  bool LeveledUp = false;
  // Optional, so that a reply without rewards can be told from one whose rewards are 0.
  std::optional<RewardInfoModel> Rewards;
  std::optional<FeatureData> FeaturesData;
  std::int64_t MigrateRewardTokens = 0;
  std::string S3ConfigUrl;
  std::optional<RewardInfoModel> ProgressionMapRewards;
  // The configuration has its own count in ProgressionMap::MaxLevels; nothing here keeps the two
  // equal.
  std::int32_t MaxMapLevels = 0;
};

// Holds tokens only; a level's highest bet stands in Level::MaxBet, not beside the tokens as in
// RewardInfoModel.
struct Reward {
  static void Describe(Core::TypeTable<Reward>& type);

  std::int64_t Token = 0;
};

struct FeatureReward {
  static void Describe(Core::TypeTable<FeatureReward>& type);

  bool IsCustomEventUnlocked = false;
};

// One level of the configuration. The three bets are plain values: nothing here checks that the
// minimum is below the default or the default below the maximum.
struct Level {
  static void Describe(Core::TypeTable<Level>& type);

  std::int32_t LevelId = 0;
  std::int64_t MinBet = 0;
  std::int64_t DefaultBet = 0;
  std::int64_t MaxBet = 0;
  std::int64_t XpRequired = 0;
  // The namespace is spelled out because the member has the type's name: plain Reward would mean
  // two things within the class, which C++ forbids.
  std::optional<LevelProgression::Reward> Reward;
  std::optional<FeatureReward> Features;
};

// Carries its level number itself, beside the text key it has in LevelRewardMap.
struct ProgressionMapLevelReward {
  static void Describe(Core::TypeTable<ProgressionMapLevelReward>& type);

  std::int32_t LevelId = 0;
  std::optional<LevelProgression::Reward> Reward;
};

using LevelMap = Core::OrderedMap<std::string, Level>;
using LevelRewardMap = Core::OrderedMap<std::string, ProgressionMapLevelReward>;
using RewardList = std::vector<std::pair<std::string, XpRewardType>>;

struct ProgressionMap {
  static void Describe(Core::TypeTable<ProgressionMap>& type);

  // Read from the data on its own, so it need not equal the size of LevelRewards.
  std::int32_t MaxLevels = 0;
  LevelRewardMap LevelRewards;
};

// The configuration file.
struct LevelProgressionConfigDataModel {
  static void Describe(Core::TypeTable<LevelProgressionConfigDataModel>& type);

  std::string Name;
  // Text, so comparing with < would go character by character and put 10 before 9.
  std::string Version;
  std::int64_t XpRatio = 0;
  LevelMap Levels;
  // Absent when the configuration has no map. Written with its namespace for the same reason as
  // Level::Reward.
  std::optional<LevelProgression::ProgressionMap> ProgressionMap;
};

// Three independent flags that start false, so an object that no data has filled says that nothing
// was shown.
struct ProgMapRemoteData {
  static void Describe(Core::TypeTable<ProgMapRemoteData>& type);

  bool IsIntroSeen = false;
  bool IsMaxBetSpeechShown = false;
  bool IsGameSpeechShown = false;
};

// The player's level, what it earns and which bets it allows.
class IUserLevelProgressionModel {
 public:
  // Lets an implementation be destroyed through a pointer to this interface.
  virtual ~IUserLevelProgressionModel() = default;

  virtual bool IsFeatureEnabled() const = 0;
  virtual void SetIsFeatureEnabled(bool value) = 0;
  // Has no setter: a level number comes in with a reply or through SetLevelProgData.
  virtual std::int32_t LevelId() const = 0;
  virtual std::int64_t XPRequiredForLevelUp() const = 0;
  virtual std::int64_t XPGained() const = 0;
  virtual void SetXPGained(std::int64_t value) = 0;
  virtual std::int64_t XPRewardOnSpin() const = 0;
  virtual void SetXPRewardOnSpin(std::int64_t value) = 0;
  virtual std::int64_t TokensReward() const = 0;
  virtual std::int64_t MaxBetReward() const = 0;
  virtual bool IsAllBetsUnlocked() const = 0;
  virtual bool IsNewMaxBetAvailable() const = 0;
  virtual float CurrentXpRatio() const = 0;
  virtual std::int64_t CurrentMaxBet() const = 0;
  virtual std::int64_t CurrentDefaultBet() const = 0;
  virtual std::int64_t FinishedLevelXP() const = 0;
  virtual std::int64_t FinishedLevelRewardTokens() const = 0;
  virtual bool IsCustomEventUnlocked() const = 0;

  // Takes a whole reply. The mock throws here, so code that runs with the mock must not pass it
  // one.
  virtual void ProcessData(const LevelProgressionResponseModel& responseData) = 0;
  // The lists are returned by value, so changing one does not change the model; that takes
  // AddLevelReward and RemoveRewardData.
  virtual RewardList GetCurrentLevelRewards() const = 0;
  virtual RewardList GetLevelRewards(std::int32_t level) const = 0;
  virtual void RemoveRewardData(std::int32_t level, const std::string& unlockData) = 0;
  virtual void AddLevelReward(std::int32_t level, XpRewardType rewardType, const std::string& unlockData,
                              bool atFirstIndex) = 0;
  virtual void UpdateTextDataFromFile(const std::string& jsonText) = 0;
  // A copy, or nothing when no reply is kept. To change the kept one, alter the copy and hand it
  // back to the setter.
  virtual std::optional<LevelProgressionResponseModel> LevelProgResponseModel() const = 0;
  virtual void SetLevelProgResponseModel(std::optional<LevelProgressionResponseModel> value) = 0;
  virtual LevelProgressionStatus Status() const = 0;
  virtual void SetStatus(LevelProgressionStatus value) = 0;
  virtual void SetLevelProgData(bool isDataAvailable, std::int32_t levelId,
                                const std::string& progressionStr) = 0;
  // Takes the number as text and returns a number, unlike the other setters, which return nothing.
  virtual std::int64_t SetXpPoint(const std::string& gained) = 0;
  virtual void SetXpMigratedData(const std::string& clientShownStr) = 0;
  virtual bool IsXpMigrationShown() const = 0;
  virtual void SetIsXpMigrationShown(bool value) = 0;
  virtual std::string CurrentLevelProgressionConfigUrl() const = 0;
  virtual void SetCurrentLevelProgressionConfigUrl(std::string value) = 0;

  virtual bool IsProgressionMapEnabled() const = 0;
  virtual bool IsProgressionMapActive() const = 0;
  virtual bool CanShowProgressionMap() const = 0;
  virtual bool IsProgressionMapBundleReady() const = 0;
  virtual void SetIsProgressionMapBundleReady(bool value) = 0;
  virtual bool HasMapRewardForLevelUp() const = 0;
  virtual void SetHasMapRewardForLevelUp(bool value) = 0;
  virtual std::int32_t MaxProgressionMapLevels() const = 0;
  virtual void SetMaxProgressionMapLevels(std::int32_t value) = 0;
  virtual std::optional<RewardInfoModel> MapRewardDataForLevelUp() const = 0;
  virtual void SetMapRewardDataForLevelUp(std::optional<RewardInfoModel> value) = 0;
  virtual bool IsCustomEventUnlockedInMap() const = 0;
  virtual bool IsCustomEventAvailableForMap() const = 0;
  virtual std::int32_t LevelIdUnlockingCustomEvent() const = 0;
  // Returns the whole map by value. Keep the result in a local before looping over it: until
  // C++23, a range-for directly over *Levels() would run on a map that is already destroyed.
  virtual std::optional<LevelMap> Levels() const = 0;
  virtual std::optional<LevelRewardMap> ProgressionMapLevelRewards() const = 0;
  virtual std::optional<LevelProgressionConfigDataModel> LevelProgressionS3ConfigData() const = 0;
  virtual void SetLevelProgressionS3ConfigData(std::optional<LevelProgressionConfigDataModel> value) = 0;
  virtual void ProcessLevelProgressionConfig(const LevelProgressionConfigDataModel& configData,
                                             bool isConfigChanged) = 0;
  virtual RewardList GetProgressionMapLevelRewards(std::int32_t level) const = 0;
  virtual void AddProgressionMapLevelRewards(std::int32_t level, XpRewardType rewardType,
                                             const std::string& unlockData, bool atFirstIndex,
                                             bool isConfigChanged) = 0;
  virtual Core::Action<> OnLevelsDataReady() const = 0;
  virtual void SetOnLevelsDataReady(Core::Action<> value) = 0;
  virtual float PreviousXpProgress() const = 0;
  virtual void SetPreviousXpProgress(float value) = 0;
  virtual std::int32_t PreviousDotsProgress() const = 0;
  virtual void SetPreviousDotsProgress(std::int32_t value) = 0;
  virtual void CleanProgressionMapData() = 0;
};

// The feature switched off, so that no level limits a bet.
class UserLevelProgressionModelMock final : public Core::Object, public IUserLevelProgressionModel {
 public:
  // Off at first but not fixed: after SetIsFeatureEnabled(true) this says true, while the constant
  // answers below stay as they are.
  bool IsFeatureEnabled() const override { return isFeatureEnabled; }
  void SetIsFeatureEnabled(bool value) override { isFeatureEnabled = value; }
  // Fixed, even when a reply is stored: after one with CurrentLevelId 5 is set, this still gives
  // 0.
  std::int32_t LevelId() const override { return 0; }
  std::int64_t XPRequiredForLevelUp() const override { return 0; }
  std::int64_t XPGained() const override { return xpGained; }
  // Replaces the value rather than adding to it: 50 and then 20 leaves 20.
  void SetXPGained(std::int64_t value) override { xpGained = value; }
  std::int64_t XPRewardOnSpin() const override { return xpRewardOnSpin; }
  void SetXPRewardOnSpin(std::int64_t value) override { xpRewardOnSpin = value; }
  std::int64_t TokensReward() const override { return 0; }
  std::int64_t MaxBetReward() const override { return 0; }
  bool IsAllBetsUnlocked() const override { return false; }
  bool IsNewMaxBetAvailable() const override { return false; }
  float CurrentXpRatio() const override { return 0; }
  // A fixed 0 and not a limit; a caller that used it as one without asking IsFeatureEnabled would
  // allow no bet at all.
  std::int64_t CurrentMaxBet() const override { return 0; }
  std::int64_t CurrentDefaultBet() const override { return 0; }
  std::int64_t FinishedLevelXP() const override { return 0; }
  std::int64_t FinishedLevelRewardTokens() const override { return 0; }
  bool IsCustomEventUnlocked() const override { return isCustomEventUnlocked; }
  // Not part of the interface, so only code that holds the mock itself can call it.
  void SetIsCustomEventUnlocked(bool value) { isCustomEventUnlocked = value; }

  void ProcessData(const LevelProgressionResponseModel&) override {
    // The one call that fails aloud; the others that take data ignore or store it.
    throw std::logic_error("Level progression is not implemented");
  }
  RewardList GetCurrentLevelRewards() const override { return {}; }
  RewardList GetLevelRewards(std::int32_t) const override { return {}; }
  void RemoveRewardData(std::int32_t, const std::string&) override {}
  // Ignored, so both reward lists stay empty after it.
  void AddLevelReward(std::int32_t, XpRewardType, const std::string&, bool) override {}
  void UpdateTextDataFromFile(const std::string&) override {}
  std::optional<LevelProgressionResponseModel> LevelProgResponseModel() const override {
    return levelProgResponseModel;
  }
  // Passing nothing clears the kept reply. The other getters are not affected, neither LevelId nor
  // CurrentMaxBet.
  void SetLevelProgResponseModel(std::optional<LevelProgressionResponseModel> value) override {
    levelProgResponseModel = std::move(value);
  }
  LevelProgressionStatus Status() const override { return status; }
  void SetStatus(LevelProgressionStatus value) override { status = value; }
  void SetLevelProgData(bool, std::int32_t, const std::string&) override {}
  // Leaves XPGained untouched; the 0 does not depend on the text.
  std::int64_t SetXpPoint(const std::string&) override { return 0; }
  void SetXpMigratedData(const std::string&) override {}
  bool IsXpMigrationShown() const override { return isXpMigrationShown; }
  void SetIsXpMigrationShown(bool value) override { isXpMigrationShown = value; }
  std::string CurrentLevelProgressionConfigUrl() const override { return currentLevelProgressionConfigUrl; }
  void SetCurrentLevelProgressionConfigUrl(std::string value) override {
    currentLevelProgressionConfigUrl = std::move(value);
  }

  bool IsProgressionMapEnabled() const override { return false; }
  bool IsProgressionMapActive() const override { return false; }
  bool CanShowProgressionMap() const override { return false; }
  bool IsProgressionMapBundleReady() const override { return isProgressionMapBundleReady; }
  // Kept for its getter alone: the three answers above about the map stay false.
  void SetIsProgressionMapBundleReady(bool value) override { isProgressionMapBundleReady = value; }
  bool HasMapRewardForLevelUp() const override { return hasMapRewardForLevelUp; }
  void SetHasMapRewardForLevelUp(bool value) override { hasMapRewardForLevelUp = value; }
  std::int32_t MaxProgressionMapLevels() const override { return maxProgressionMapLevels; }
  // Independent of MaxMapLevels in the kept reply and of MaxLevels in the configuration.
  void SetMaxProgressionMapLevels(std::int32_t value) override { maxProgressionMapLevels = value; }
  std::optional<RewardInfoModel> MapRewardDataForLevelUp() const override { return mapRewardDataForLevelUp; }
  void SetMapRewardDataForLevelUp(std::optional<RewardInfoModel> value) override {
    // Copying is enough here, as RewardInfoModel is just two numbers.
    mapRewardDataForLevelUp = value;
  }
  bool IsCustomEventUnlockedInMap() const override { return false; }
  bool IsCustomEventAvailableForMap() const override { return false; }
  std::int32_t LevelIdUnlockingCustomEvent() const override { return 0; }
  std::optional<LevelMap> Levels() const override { return levels; }
  // Outside the interface like SetIsCustomEventUnlocked, and the sole source of Levels(): a
  // configuration set below is not unpacked into it.
  void SetLevels(std::optional<LevelMap> value) { levels = std::move(value); }
  std::optional<LevelRewardMap> ProgressionMapLevelRewards() const override { return {}; }
  std::optional<LevelProgressionConfigDataModel> LevelProgressionS3ConfigData() const override {
    return levelProgressionS3ConfigData;
  }
  void SetLevelProgressionS3ConfigData(std::optional<LevelProgressionConfigDataModel> value) override {
    levelProgressionS3ConfigData = std::move(value);
  }
  // Drops the configuration; it neither fills Levels() nor runs onLevelsDataReady.
  void ProcessLevelProgressionConfig(const LevelProgressionConfigDataModel&, bool) override {}
  RewardList GetProgressionMapLevelRewards(std::int32_t) const override { return {}; }
  void AddProgressionMapLevelRewards(std::int32_t, XpRewardType, const std::string&, bool, bool) override {}
  Core::Action<> OnLevelsDataReady() const override { return onLevelsDataReady; }
  // Replaces the action held. The mock keeps it for the getter and never runs it.
  void SetOnLevelsDataReady(Core::Action<> value) override { onLevelsDataReady = std::move(value); }
  float PreviousXpProgress() const override { return previousXpProgress; }
  void SetPreviousXpProgress(float value) override { previousXpProgress = value; }
  std::int32_t PreviousDotsProgress() const override { return previousDotsProgress; }
  void SetPreviousDotsProgress(std::int32_t value) override { previousDotsProgress = value; }
  // Clears nothing: the values set for the map, such as hasMapRewardForLevelUp, remain.
  void CleanProgressionMapData() override {}

 private:
  // The fields hold what the setters were given, so that the matching getters return it; none of
  // them influences another.
  bool isFeatureEnabled = false;
  std::int64_t xpGained = 0;
  std::int64_t xpRewardOnSpin = 0;
  bool isCustomEventUnlocked = false;
  std::optional<LevelProgressionResponseModel> levelProgResponseModel;
  LevelProgressionStatus status = LevelProgressionStatus::NotApplicable;
  bool isXpMigrationShown = false;
  std::string currentLevelProgressionConfigUrl;
  bool isProgressionMapBundleReady = false;
  bool hasMapRewardForLevelUp = false;
  std::int32_t maxProgressionMapLevels = 0;
  std::optional<RewardInfoModel> mapRewardDataForLevelUp;
  // Nothing until SetLevels is called, which is different from an empty map.
  std::optional<LevelMap> levels;
  std::optional<LevelProgressionConfigDataModel> levelProgressionS3ConfigData;
  Core::Action<> onLevelsDataReady;
  float previousXpProgress = 0;
  std::int32_t previousDotsProgress = 0;
};

}  // namespace Qor::Services::LevelProgression

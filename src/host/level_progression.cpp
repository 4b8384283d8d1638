/*
 * Gives each level progression data type a table that ties the names used in the data to its
 * members. The Describe functions hold no state and read no data themselves; they only fill the
 * table they are handed. The names are the contract with the data's source, so a member can be
 * renamed while its string has to stay. Nested types are described by their own functions, and a
 * new member needs an entry here to be known to the table.
 */
#include "host/level_progression.h"

namespace Qor::Services::LevelProgression {

void RewardInfoModel::Describe(Core::TypeTable<RewardInfoModel>& type) {
  // The name is the singular token, though the member is Tokens.
  type.Field("maxBet", &RewardInfoModel::MaxBet).Field("token", &RewardInfoModel::Tokens);
}

void FeatureData::Describe(Core::TypeTable<FeatureData>& type) {
  type.Field("newUserEventEnabled", &FeatureData::IsCustomEventsEnabled);
}

void LevelProgressionResponseModel::Describe(Core::TypeTable<LevelProgressionResponseModel>& type) {
  // The spelling of the names is not uniform: LeveledUp starts with a capital, and the ratio is
  // xpRatio here but xpratio in the configuration.
  type.Field("userId", &LevelProgressionResponseModel::UserId)
      .Field("xpGained", &LevelProgressionResponseModel::XPGained)
      .Field("xpRequired", &LevelProgressionResponseModel::XPRequired)
      .Field("currentLevel", &LevelProgressionResponseModel::CurrentLevelId)
      .Field("xpRatio", &LevelProgressionResponseModel::XPRatio)
      .Field("maxBet", &LevelProgressionResponseModel::MaxBet)
      .Field("defaultBet", &LevelProgressionResponseModel::DefaultBet)
      .Field("LeveledUp", &LevelProgressionResponseModel::LeveledUp)
      .Field("rewards", &LevelProgressionResponseModel::Rewards)
      .Field("feature", &LevelProgressionResponseModel::FeaturesData)
      .Field("migratedTokens", &LevelProgressionResponseModel::MigrateRewardTokens)
      .Field("s3ConfigUrl", &LevelProgressionResponseModel::S3ConfigUrl)
      .Field("mapRewards", &LevelProgressionResponseModel::ProgressionMapRewards)
      .Field("maxMapLevels", &LevelProgressionResponseModel::MaxMapLevels);
}

void Reward::Describe(Core::TypeTable<Reward>& type) {
  type.Field("token", &Reward::Token);
}

void FeatureReward::Describe(Core::TypeTable<FeatureReward>& type) {
  // The same name as in FeatureData, though the member is called differently.
  type.Field("newUserEventEnabled", &FeatureReward::IsCustomEventUnlocked);
}

void Level::Describe(Core::TypeTable<Level>& type) {
  type.Field("levelId", &Level::LevelId)
      .Field("minBet", &Level::MinBet)
      .Field("defaultBet", &Level::DefaultBet)
      .Field("maxBet", &Level::MaxBet)
      .Field("xpRequired", &Level::XpRequired)
      .Field("reward", &Level::Reward)
      .Field("feature", &Level::Features);
}

void ProgressionMapLevelReward::Describe(Core::TypeTable<ProgressionMapLevelReward>& type) {
  type.Field("levelId", &ProgressionMapLevelReward::LevelId)
      .Field("reward", &ProgressionMapLevelReward::Reward);
}

void ProgressionMap::Describe(Core::TypeTable<ProgressionMap>& type) {
  type.Field("maxLevels", &ProgressionMap::MaxLevels).Field("levelRewards", &ProgressionMap::LevelRewards);
}

void LevelProgressionConfigDataModel::Describe(Core::TypeTable<LevelProgressionConfigDataModel>& type) {
  type.Field("name", &LevelProgressionConfigDataModel::Name)
      .Field("version", &LevelProgressionConfigDataModel::Version)
      .Field("xpratio", &LevelProgressionConfigDataModel::XpRatio)
      .Field("levels", &LevelProgressionConfigDataModel::Levels)
      .Field("progressionMap", &LevelProgressionConfigDataModel::ProgressionMap);
}

void ProgMapRemoteData::Describe(Core::TypeTable<ProgMapRemoteData>& type) {
  // These names match their members exactly, capital first, unlike most names above.
  type.Field("IsIntroSeen", &ProgMapRemoteData::IsIntroSeen)
      .Field("IsMaxBetSpeechShown", &ProgMapRemoteData::IsMaxBetSpeechShown)
      .Field("IsGameSpeechShown", &ProgMapRemoteData::IsGameSpeechShown);
}

}  // namespace Qor::Services::LevelProgression

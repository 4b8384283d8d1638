// The timed tournament's records: its statuses and tiers, the configuration, what one poll of the ranks
// brings, the player's results, and the installer's settings.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/callback.h"
#include "core/date_time.h"
#include "core/enum.h"
#include "core/object.h"
#include "core/type_table.h"
#include "core/value.h"
#include "engine/render/sprite.h"
#include "plinth/logger/qor_log.h"
#include "plinth/networking/reported_error.h"

namespace Qor::Modules::PrizeSprint {

// The statuses as the ranks reply sends them.
struct PrizeSprintStatus {
  static constexpr char StartPending[] = "START_PENDING";
  static constexpr char SendingRewards[] = "SENDING_REWARDS";
  static constexpr char TierEvaluationPending[] = "TIER_EVALUATION_PENDING";
  static constexpr char Completed[] = "COMPLETED";
  static constexpr char Started[] = "STARTED";
};

// The "+" of a tier is a mark of its own. Platinum has none.
CORE_ENUM(TrophyTier, Unknown, Bronze, Silver, Gold, Platinum);

class PrizeSprintConfiguration {
 public:
  PrizeSprintConfiguration(std::int32_t tierUpPositionLimit, std::int32_t tierDownPositionLimit,
                           Core::Value startRewards)
      : TierUpPositionLimit(tierUpPositionLimit),
        TierDownPositionLimit(tierDownPositionLimit),
        StartRewards(std::move(startRewards)) {}

  // Positions up to it, with points, rise when promotion is possible.
  std::int32_t TierUpPositionLimit = 0;
  // Positions after it fall when demotion is possible.
  std::int32_t TierDownPositionLimit = 0;
  // The starting pool of each tier, keyed "platinum", "gold+" ... "bronze".
  Core::Value StartRewards;
};

class RankedUserDataModel {
 public:
  RankedUserDataModel(std::int32_t position, std::int64_t score, std::string userId, std::string nickname,
                      std::string imageUrl, Core::Own<Engine::Sprite> profileImage = {})
      : Position(position),
        Score(score),
        UserId(std::move(userId)),
        Nickname(std::move(nickname)),
        ImageUrl(std::move(imageUrl)),
        ProfileImage(std::move(profileImage)) {}

  std::int32_t Position = 0;
  std::int64_t Score = 0;
  std::string UserId;
  // Shown as it stands, never read as markup.
  std::string Nickname;
  std::string ImageUrl;
  // Empty until the picture is in.
  Core::Own<Engine::Sprite> ProfileImage;
};

struct RewardInfoDataModel {
  std::int32_t RankFrom = 0;
  std::int32_t RankTo = 0;
  // Per position.
  std::int64_t ChipReward = 0;
  std::int64_t MedallionReward = 0;
};

class IPrizeSprintDataModel {
 public:
  virtual ~IPrizeSprintDataModel() = default;

  // The tier text followed by the bucket number: "gold+12".
  virtual const std::string& Id() const = 0;
  virtual TrophyTier GetTrophyTier() const = 0;
  virtual bool TrophyPlus() const = 0;
  // By position.
  virtual const std::vector<RankedUserDataModel>& RankedUsers() const = 0;
  virtual const std::vector<RewardInfoDataModel>& Rewards() const = 0;
  // The token pool: each row's tokens times its positions.
  virtual std::int64_t TotalRewards() const = 0;
  // The tournament had ended and its results were still to be fetched.
  virtual bool ResultsPending() const = 0;
  virtual const std::string& Status() const = 0;
};

using DataModelPtr = std::shared_ptr<const IPrizeSprintDataModel>;

class PrizeSprintDataModel final : public IPrizeSprintDataModel {
 public:
  PrizeSprintDataModel(std::string id, TrophyTier trophyTier, bool trophyPlus,
                       std::vector<RankedUserDataModel> rankedUsers, std::vector<RewardInfoDataModel> rewards,
                       std::int64_t totalRewards, bool resultsPending, std::string status);

  const std::string& Id() const override { return id; }
  TrophyTier GetTrophyTier() const override { return trophyTier; }
  bool TrophyPlus() const override { return trophyPlus; }
  const std::vector<RankedUserDataModel>& RankedUsers() const override { return rankedUsers; }
  const std::vector<RewardInfoDataModel>& Rewards() const override { return rewards; }
  std::int64_t TotalRewards() const override { return totalRewards; }
  bool ResultsPending() const override { return resultsPending; }
  const std::string& Status() const override { return status; }

  // Give up the lists, for a model that is built from them again.
  std::vector<RankedUserDataModel> TakeRankedUsers() { return std::move(rankedUsers); }
  std::vector<RewardInfoDataModel> TakeRewards() { return std::move(rewards); }

 private:
  std::string id;
  TrophyTier trophyTier;
  bool trophyPlus;
  std::vector<RankedUserDataModel> rankedUsers;
  std::vector<RewardInfoDataModel> rewards;
  std::int64_t totalRewards;
  bool resultsPending;
  std::string status;
};

// The token pool of a set of reward rows; medallions do not count.
std::int64_t TotalRewardsOf(const std::vector<RewardInfoDataModel>& rewards);

// The place that a reward's record names: a whole number, or a text that writes one. A flag or a fraction
// names none.
std::optional<std::int32_t> PlaceOf(const Core::Value& position);

// One assigned tournament reward.
class IResultDataModel {
 public:
  virtual ~IResultDataModel() = default;

  virtual const std::string& Id() const = 0;
  // What the claim names.
  virtual const std::string& AssignedId() const = 0;
  virtual Core::DateTime Date() const = 0;
  virtual Core::DateTime ExpirationDate() const = 0;
  virtual Core::DateTime UpdatedDate() const = 0;
  virtual Core::DateTime CurrentServerDate() const = 0;
  virtual std::int32_t Rank() const = 0;
  virtual std::int64_t ChipReward() const = 0;
  virtual std::int32_t MedallionReward() const = 0;
  // The expiry is at or before the server time of the reply that listed it.
  virtual bool HasExpired() const = 0;
  // The tier that it was won in, "" when the reward does not say.
  virtual const std::string& TrophyTier() const = 0;
};

using ResultPtr = std::shared_ptr<const IResultDataModel>;
using ResultList = std::vector<ResultPtr>;

class ResultDataModel final : public IResultDataModel {
 public:
  // All dates are in UTC, as the backend sends them.
  ResultDataModel(std::string id, std::string assignedId, Core::DateTime serverDate,
                  Core::DateTime assignationDate, Core::DateTime expirationDate, Core::DateTime updatedDate,
                  std::int32_t rank, std::int64_t chipReward, std::int32_t medallionReward, std::string tier);

  const std::string& Id() const override { return id; }
  const std::string& AssignedId() const override { return assignedId; }
  Core::DateTime Date() const override { return assignationDate; }
  Core::DateTime ExpirationDate() const override { return expirationDate; }
  Core::DateTime UpdatedDate() const override { return updatedDate; }
  Core::DateTime CurrentServerDate() const override { return serverDate; }
  std::int32_t Rank() const override { return rank; }
  std::int64_t ChipReward() const override { return chipReward; }
  std::int32_t MedallionReward() const override { return medallionReward; }
  bool HasExpired() const override { return expirationDate <= serverDate; }
  const std::string& TrophyTier() const override { return tier; }

 private:
  std::string id;
  std::string assignedId;
  Core::DateTime serverDate;
  Core::DateTime assignationDate;
  Core::DateTime expirationDate;
  Core::DateTime updatedDate;
  std::int32_t rank;
  std::int64_t chipReward;
  std::int32_t medallionReward;
  std::string tier;
};

// What the winner celebration is opened with.
struct PrizeSprintWinnerPopupParams {
  ResultPtr Result;
  // When the player presses collect.
  Core::Action<> OnCollect;
  // When the popup has closed.
  Core::Action<> OnComplete;
  TrophyTier Tier = TrophyTier::Unknown;
  bool TrophyPlus = false;
};

struct PrizeSprintInstallerConfig {
  static void Describe(Core::TypeTable<PrizeSprintInstallerConfig>& type);

  std::string RightWidgetId;
  // The lobby widget's template.
  std::string LeftWidgetId = "PrizeSprintWidget";
  std::string WinnerPopupId = "PrizeSprintWinnerPopup";
  std::int32_t UpdateRateInMs = 10000;
  // On the default progression: from it points count and the widget shows.
  std::int32_t UnlockLevel = 1;
  std::string ImageFolderName = "prize_sprint";
  // Read by the mock only.
  std::string LastResultsCountKey = "PrizeSprintLastResultsCount";
  std::string FirstPrizeSprintIdKey = "PrizeSprintFirstId";
  std::string TierKey = "PrizeSprintComparedTier";
  std::string TierPlusKey = "PrizeSprintComparedTierPlus";
};

struct PrizeSprintUpdateException
    : Plinth::Networking::ReportedError<"Prize Sprint update failed. Check response - {0}"> {
  using ReportedError::ReportedError;
};
struct PrizeSprintContributionException
    : Plinth::Networking::ReportedError<"Prize Sprint contribution failed. Check response - {0}"> {
  using ReportedError::ReportedError;
};

namespace PrizeSprintCrashAnalytics {
inline constexpr Plinth::QorLog::Flow PRIZE_SPRINT{"PRIZE_SPRINT"};
}

// The tier of a text that names it exactly: "silver" and "silver+" are Silver, "Silver" is Unknown.
TrophyTier GetTrophyTier(const std::string& text);
// The upper-case name with its "+": "GOLD+".
std::string TierTitle(TrophyTier tier, bool plus);

}  // namespace Qor::Modules::PrizeSprint

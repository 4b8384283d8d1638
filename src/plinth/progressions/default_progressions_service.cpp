/*
 * Sends progression and reward requests and copies the replies into two models. Loading,
 * contributing and overwriting share SetProgressionsInModel on success, which also converts the
 * rewards of each progression. Progression maps are fetched one at a time, each success starting
 * the next request. DeassignAllRewards takes its reward ids from those maps, so the map in
 * question must have been loaded first. The loading and changing calls report through onComplete
 * or onError.
 */
#include "plinth/progressions/default_progressions_service.h"

#include "core/json.h"
#include "plinth/networking/replies.h"
#include "weft/json/json_helpers.h"

namespace Plinth::Progressions {

using Networking::Judged;
using Networking::Reported;
using Networking::ReportedError;
using Weft::SDK::MasterSecret;
namespace ProgressionModel = Weft::SDK::progression::Model;

struct ProgressionLoadException : ReportedError<"Progression load failed. Check response - {0}"> {
  using ReportedError::ReportedError;
};
struct ProgressionContributionException
    : ReportedError<"Progression contribution failed. Check response - {0}"> {
  using ReportedError::ReportedError;
};
struct ProgressionOverwriteException : ReportedError<"Progression overwrite failed. Check response - {0}"> {
  using ReportedError::ReportedError;
};
// Unlike the other three, this one is given the product's JSON and is only logged; it does not
// make a request fail.
struct ProgressionRewardException
    : ReportedError<"Reward Product was not in the correct format. Check response - {0}"> {
  using ReportedError::ReportedError;
};

DefaultProgressionsService::DefaultProgressionsService(
    const Weft::SDK::WeftEnvironment& environment, const Weft::SDK::WeftOptions& options,
    ProgressionsModel& progressionsModel, const ProgressionsConfig& progressionsConfig,
    ProgressionMapsModel& progressionMapsModel, const ProgressionMapsConfig& progressionMapConfig,
    Authentication::IAuthenticationService& authenticationService)
    : progressionsConfig(progressionsConfig),
      progressionsModel(progressionsModel),
      progressionMapsModel(progressionMapsModel),
      mapIds(progressionMapConfig.SupportedIds),
      authenticationService(authenticationService),
      client(Weft::SDK::progression::WeftProgressionClient::Builder().Build(environment, options,
                                                                            MasterSecret::With)),
      rewardsClient(
          Weft::SDK::rewards::WeftRewardsClient::Builder().Build(environment, options, MasterSecret::With)) {}

void DefaultProgressionsService::LoadProgressions(Core::Action<> onComplete, Core::Action<> onError) {
  // The model is filled and marked as loaded before the event and the callback, so both find the
  // new standings.
  const auto onSuccess = [this, onComplete](const Standings& standings) {
    SetProgressionsInModel(standings, false);
    progressionsModel.SetProgressionsLoaded(true);
    ProgressionsLoaded.Raise();
    onComplete();
  };
  // Failure lowers the loaded flag but does not clear the model, so standings from an earlier load
  // stay in it.
  const auto markFailed = [this, onError] {
    progressionsModel.SetProgressionsLoaded(false);
    onError();
  };
  const auto onFailure = Reported<ProgressionLoadException>("Load progression failed. Check response - {0}. ",
                                                            {this, markFailed});
  client->myProgression(Session().SessionToken, {}, {this, Judged(onSuccess, onFailure)});
}

void DefaultProgressionsService::ContributeProgression(const std::string& id, std::int64_t amount,
                                                       Core::Action<> onComplete, Core::Action<> onError) {
  // A zero amount completes at once: no request is sent and the model is untouched. A negative
  // amount is sent as it is.
  if (amount == 0) return onComplete();
  const auto onSuccess = [this, onComplete](const Standings& standings) {
    SetProgressionsInModel(standings, true);
    onComplete();
  };
  const auto onFailure = Reported<ProgressionContributionException>(
      "Contribute progression failed. Check response - {0}. ", onError);
  client->contribute({.contributions = Core::Value::Map({{id, amount}})}, Session().SessionToken,
                     {this, Judged(onSuccess, onFailure)});
}

void DefaultProgressionsService::OverwriteProgression(const std::string& id, std::int32_t level,
                                                      std::int64_t amount, bool check, bool unlockRewards,
                                                      Core::Action<> onComplete, Core::Action<> onError) {
  // Unlike a contribution, an overwrite names the user in its body and gives a level besides the
  // amount. The check and unlockRewards flags are passed on as given.
  ProgressionModel::ProgressionV1OverwriteContributeModel body{.userId = Session().CurrentUser.Id,
                                                               .unlockRewards = unlockRewards};
  body.contributions[id] = {.level = level, .amount = amount, .check = check};
  const auto onSuccess = [this, onComplete](const Standings& standings) {
    SetProgressionsInModel(standings, true);
    onComplete();
  };
  const auto onFailure = Reported<ProgressionOverwriteException>(
      "Overwrite progression failed. Check response - {0}. ", onError);
  client->overwriteProgression(body, Session().SessionToken, {this, Judged(onSuccess, onFailure)});
}

void DefaultProgressionsService::SetProgressionsInModel(const Standings& standings, bool fromContribution) {
  // A load replaces the whole set, while the reply to a contribution or an overwrite is merged
  // into it. With a and b in the model and only b in the reply, a load leaves just b, and a
  // contribution leaves a as it was.
  if (!fromContribution) progressionsModel.Clear();
  for (const auto& [id, standing] : standings.progressions) {
    // The first and last marks are optional in the reply and count as false when absent.
    const Progression progression{.Level = standing.level,
                                  .Total = standing.total,
                                  .Name = standing.name,
                                  .Max = standing.max,
                                  .Current = standing.current,
                                  .Percentage = standing.percentage,
                                  .Action = standing.action,
                                  .IsFirst = standing.first.value_or(false),
                                  .IsLast = standing.last.value_or(false)};
    progressionsModel.SetProgression(id, progression, fromContribution, RewardsFromModels(standing.rewards));
  }
}

// A reward whose product cannot be read stays in the list with a null Product, so the result
// matches the reply in length and order. Users of the list must expect that null.
Rewards::RewardList DefaultProgressionsService::RewardsFromModels(
    const std::vector<RewardRecord>& models) const {
  Rewards::RewardList rewards;
  for (const RewardRecord& model : models) {
    rewards.push_back({.RewardId = model.rewardId,
                       .ExpireDate = model.expireDate,
                       .Product = RewardProductFromDictionary(model.product),
                       .Type = model.type,
                       .Status = model.status});
  }
  return rewards;
}

std::shared_ptr<Rewards::RewardProduct> DefaultProgressionsService::RewardProductFromDictionary(
    const Core::Value& product) const {
  const std::optional<ProductRecord> record = ProductModelFromDictionary(product);
  return record ? std::make_shared<Rewards::RewardProduct>(RewardDetails(*record)) : nullptr;
}

std::optional<DefaultProgressionsService::ProductRecord>
DefaultProgressionsService::ProductModelFromDictionary(const Core::Value& product) {
  // A value that is not a map throws here, so that it takes the same path as a failed conversion:
  // it is logged and becomes nullopt, and the other rewards are still converted.
  try {
    if (!product.IsMap()) throw Core::ConversionError("A product is a map.");
    return Weft::SDK::Utils::Json::JsonHelpers::AutoDeserialize<ProductRecord>(product);
  } catch (const Core::ConversionError&) {
    QorLog::LogError("Reward Product was not in the correct format: {0}", Core::KindName(product.GetKind()));
    QorLog::LogHandledException(ProgressionRewardException(Core::ToJson(product)));
    return std::nullopt;
  }
}

Purchases::ProductDetails DefaultProgressionsService::RewardDetails(const ProductRecord& record) {
  // A product without an attribute set is accepted and gets a default Value as its attributes.
  return {.sku = record._id,
          .name = record.name,
          .attributes = record.attributeSet ? record.attributeSet->attributes : Core::Value()};
}

void DefaultProgressionsService::LoadProgressionMaps(Core::Action<> onComplete, Core::Action<> onError) {
  LoadNextProgressionMap(0, onComplete, onError);
}

// Chains the requests through its own success handler. With two ids it sends requests for index 0
// and 1, and index 2 equals the size and calls onComplete; an empty list completes without a
// request. A failure ends the chain with onError, and the maps stored before it stay.
void DefaultProgressionsService::LoadNextProgressionMap(std::size_t index, Core::Action<> onComplete,
                                                        Core::Action<> onError) {
  if (index == mapIds.size()) return onComplete();
  // The callbacks are captured by value, as the handler needs them for the next step after this
  // call's parameters are gone.
  const auto onSuccess = [=, this](const ProgressionModel::ProgressionV1Model& ladder) {
    SetProgressionMap(ladder);
    LoadNextProgressionMap(index + 1, onComplete, onError);
  };
  const auto onFailure =
      Reported<ProgressionLoadException>("Load progression map failed. Check response - {0}. ", onError);
  client->getProgressionType({.id = mapIds[index]}, Session().SessionToken,
                             {this, Judged(onSuccess, onFailure)});
}

void DefaultProgressionsService::SetProgressionMap(const ProgressionModel::ProgressionV1Model& ladder) {
  // Clearing first keeps the levels of an earlier load out of the new map, and the map must be
  // created before GetMap can return it. The key is the type named in the reply, not the id that
  // was requested.
  progressionMapsModel.ClearMap(ladder.type);
  progressionMapsModel.CreateProgressionMap(ladder.type);
  const std::shared_ptr<ProgressionMap> map = progressionMapsModel.GetMap(ladder.type);
  for (const ProgressionModel::ProgressionV1LevelModel& level : ladder.levels) {
    // A level that comes without a number is added as level 1.
    map->AddLevel(level.level.value_or(1), level.rewards);
  }
}

void DefaultProgressionsService::DeassignAllRewards(const std::string& progressionMap) {
  const std::shared_ptr<ProgressionMap> map = progressionMapsModel.GetMap(progressionMap);
  if (map == nullptr) return QorLog::LogError("The progression map {0} is not loaded", progressionMap);

  // Stays in scope for the whole loop, so it is alive during each deassignReward call.
  const Weft::SDK::MasterSigning asMaster(*rewardsClient);
  for (const auto& [level, rewardIds] : map->RewardsPerLevel) {
    // Sends one request per reward id, with no callback. The map in the model keeps its entries.
    for (const std::string& rewardId : rewardIds) {
      rewardsClient->deassignReward({.userId = Session().CurrentUser.Id, .rewardId = rewardId}, nullptr);
    }
  }
}

}  // namespace Plinth::Progressions

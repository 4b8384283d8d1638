/*
 * Declares the progressions service that talks to the Weft backend. It works with two SDK clients,
 * one for progressions and one for rewards, and with two models it is given by reference.
 * Session() asks the authentication service each time, so no session is stored here. The interface
 * is a virtual base, so a subclass that also reaches it by another virtual path still has a single
 * ProgressionsLoaded event.
 */
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plinth/authentication/authentication_service.h"
#include "plinth/progressions/progressions_model.h"
#include "plinth/progressions/progressions_service.h"
#include "weft/environment.h"
#include "weft/families/progression.h"
#include "weft/families/rewards.h"
#include "weft/families/store_models.h"

namespace Plinth::Progressions {

// Calls are neither queued nor merged: each reply is applied when it arrives.
class DefaultProgressionsService : public Core::Object, public virtual IProgressionsService {
 public:
  DefaultProgressionsService(const Weft::SDK::WeftEnvironment& environment,
                             const Weft::SDK::WeftOptions& options, ProgressionsModel& progressionsModel,
                             const ProgressionsConfig& progressionsConfig,
                             ProgressionMapsModel& progressionMapsModel,
                             const ProgressionMapsConfig& progressionMapConfig,
                             Authentication::IAuthenticationService& authenticationService);

  // Default arguments of virtual functions come from the static type of the caller's pointer, so
  // the defaults in this class must stay equal to those of IProgressionsService.
  void LoadProgressions(Core::Action<> onComplete, Core::Action<> onError = {}) override;
  void ContributeProgression(const std::string& id, std::int64_t amount, Core::Action<> onComplete = {},
                             Core::Action<> onError = {}) override;
  void OverwriteProgression(const std::string& id, std::int32_t level, std::int64_t amount, bool check,
                            bool unlockRewards, Core::Action<> onComplete = {},
                            Core::Action<> onError = {}) override;
  void LoadProgressionMaps(Core::Action<> onComplete, Core::Action<> onError = {}) override;
  // Takes no callbacks, unlike the calls above, so the caller is not told through it when the work
  // is over.
  void DeassignAllRewards(const std::string& progressionMap) override;

 protected:
  using ProductRecord = Weft::SDK::store::Model::StoreV1ProductModel;

  // Null when the map is no product.
  virtual std::shared_ptr<Rewards::RewardProduct> RewardProductFromDictionary(
      const Core::Value& product) const;
  // Empty, and reported, when the map is no product.
  static std::optional<ProductRecord> ProductModelFromDictionary(const Core::Value& product);
  // A reward has only a sku, a name and attributes.
  static Purchases::ProductDetails RewardDetails(const ProductRecord& record);

  // A copy, so later changes to the caller's config do not reach the service.
  const ProgressionsConfig progressionsConfig;

 private:
  using Standings = Weft::SDK::progression::Model::ProgressionV1MyProgressionModel;
  using RewardRecord = Weft::SDK::progression::Model::ProgressionV1AssignRewardModel;

  const Authentication::NetworkSession& Session() const { return authenticationService.CurrentSession(); }
  // No member holds the position of a running load: the index and both callbacks travel as
  // arguments.
  void LoadNextProgressionMap(std::size_t index, Core::Action<> onComplete, Core::Action<> onError);
  void SetProgressionsInModel(const Standings& standings, bool fromContribution);
  void SetProgressionMap(const Weft::SDK::progression::Model::ProgressionV1Model& ladder);
  Rewards::RewardList RewardsFromModels(const std::vector<RewardRecord>& models) const;

  // The models and the authentication service are plain references, so they must outlive this
  // object.
  ProgressionsModel& progressionsModel;
  ProgressionMapsModel& progressionMapsModel;
  std::vector<std::string> mapIds;
  Authentication::IAuthenticationService& authenticationService;
  Core::Own<Weft::SDK::progression::WeftProgression> client;
  Core::Own<Weft::SDK::rewards::WeftRewardsClient> rewardsClient;
};

}  // namespace Plinth::Progressions

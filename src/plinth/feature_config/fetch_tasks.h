#pragma once

#include "plinth/orchestration/task.h"

namespace Plinth::Authentication {
class IAuthenticationService;
}
namespace Plinth::BadNetwork {
class IBadNetworkService;
}

namespace Plinth::FeatureConfig {

class IFeatureConfigFetchService;

// The fetch at start-up. It tries again, after the bad-network countdown, until it succeeds.
class FetchCommonFeatureConfigsTask final : public Orchestration::TimedAbstractTask {
 public:
  FetchCommonFeatureConfigsTask(IFeatureConfigFetchService& featureConfigService,
                                BadNetwork::IBadNetworkService& badNetworkService)
      : featureConfigService(featureConfigService), badNetworkService(badNetworkService) {}

  void Execute() override;

 private:
  void RetryLater();

  IFeatureConfigFetchService& featureConfigService;
  BadNetwork::IBadNetworkService& badNetworkService;
};

// The same fetch when the app reloads, which leaves a failure to its sequence.
class FetchCommonFeatureConfigsOnReloadTask final : public Orchestration::TimedAbstractTask,
                                                    public Orchestration::IAbortable {
 public:
  explicit FetchCommonFeatureConfigsOnReloadTask(IFeatureConfigFetchService& featureConfigService)
      : featureConfigService(featureConfigService) {}

  void Execute() override;
  void Abort() override { Complete(); }
  void Fail() { OnTaskFail.Raise(*this); }

  Core::Event<Orchestration::ITask&> OnTaskFail;

 private:
  IFeatureConfigFetchService& featureConfigService;
};

// Fetches the signed-in user's keys again. A failure aborts `abortOnFailure`; without one, and without a
// session, the task just completes.
class FetchUserFeatureConfigsTask final : public Orchestration::TimedAbstractTask,
                                          public Orchestration::IAbortable {
 public:
  FetchUserFeatureConfigsTask(IFeatureConfigFetchService& featureConfigService,
                              Authentication::IAuthenticationService& userService,
                              Orchestration::IAbortable* abortOnFailure)
      : featureConfigService(featureConfigService),
        userService(userService),
        abortOnFailure(abortOnFailure) {}

  void Execute() override;
  void Abort() override { Complete(); }

 private:
  void OnFailure();

  IFeatureConfigFetchService& featureConfigService;
  Authentication::IAuthenticationService& userService;
  Core::Ref<Orchestration::IAbortable> abortOnFailure;
};

}  // namespace Plinth::FeatureConfig

#include "plinth/feature_config/fetch_tasks.h"

#include "plinth/authentication/authentication_service.h"
#include "plinth/bad_network/bad_network_service.h"
#include "plinth/feature_config/fetch_service.h"

namespace Plinth::FeatureConfig {

void FetchCommonFeatureConfigsTask::Execute() {
  TimedAbstractTask::Execute();
  featureConfigService.FetchCommonFeatureConfigValuesAsync(
      {this, &TimedAbstractTask::Complete}, {this, &FetchCommonFeatureConfigsTask::RetryLater});
}

void FetchCommonFeatureConfigsTask::RetryLater() {
  badNetworkService.ShowBadNetworkInfo({this, &FetchCommonFeatureConfigsTask::Execute});
}

void FetchCommonFeatureConfigsOnReloadTask::Execute() {
  TimedAbstractTask::Execute();
  featureConfigService.FetchCommonFeatureConfigValuesAsync(
      {this, &TimedAbstractTask::Complete}, {this, &FetchCommonFeatureConfigsOnReloadTask::Fail});
}

void FetchUserFeatureConfigsTask::Execute() {
  TimedAbstractTask::Execute();
  const Authentication::NetworkSession& session = userService.CurrentSession();
  if (!session.IsValid) return Complete();
  featureConfigService.FetchUserConfigValuesForCurrentUserAsync(
      session.SessionToken, {this, &TimedAbstractTask::Complete},
      {this, &FetchUserFeatureConfigsTask::OnFailure});
}

void FetchUserFeatureConfigsTask::OnFailure() {
  if (abortOnFailure) {
    abortOnFailure->Abort();
  } else {
    Complete();
  }
}

}  // namespace Plinth::FeatureConfig

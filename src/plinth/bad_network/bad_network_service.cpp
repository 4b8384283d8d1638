#include "plinth/bad_network/bad_network_service.h"

#include "core/format.h"
#include "plinth/networking/weft_tools.h"
#include "plinth/screens/loading_status.h"

namespace Plinth::BadNetwork {
namespace {

constexpr float kTimeBetweenRetriesInSec = 1;

}  // namespace

BadNetworkService::BadNetworkService(std::int32_t waitToRetrySeconds, std::string defaultReasonMessage,
                                     std::string retryMessage,
                                     ScreenManagement::IInfoLoadingService& infoLoadingService)
    : waitToRetrySeconds(waitToRetrySeconds),
      defaultReasonMessage(std::move(defaultReasonMessage)),
      retryMessage(std::move(retryMessage)),
      infoLoadingService(infoLoadingService) {
  Networking::WEFTTools::BadNetworkConnection().Add(
      this, [this](const Core::Action<>& continuation) { ShowBadNetworkInfo(continuation); });
}

void BadNetworkService::ShowBadNetworkInfo(Core::Action<> onComplete, const std::string& reason) {
  if (!waitAndRetry) return onComplete();
  Core::StartRoutine(this,
                     CountDown((reason.empty() ? defaultReasonMessage : reason) + retryMessage, onComplete));
}

Core::Routine BadNetworkService::CountDown(std::string text, Core::Action<> onComplete) {
  using ScreenManagement::LoadingStatus;
  const std::string earlierMessage = infoLoadingService.Message();
  for (std::int32_t left = waitToRetrySeconds; left > 0; --left) {
    infoLoadingService.SetLoadingStatus(Core::Format(text, left), LoadingStatus::RECONNECTING);
    co_await Core::Seconds(kTimeBetweenRetriesInSec);
  }
  infoLoadingService.SetLoadingStatus(earlierMessage, LoadingStatus::IN_PROGRESS);
  onComplete();
}

void BadNetworkInstaller::Describe(Core::TypeTable<BadNetworkInstaller>& type) {
  type.Base<Component>()
      .Field("WaitToRetrySeconds", &BadNetworkInstaller::WaitToRetrySeconds)
      .Field("DefaultReasonMessage", &BadNetworkInstaller::DefaultReasonMessage)
      .Field("RetryMessage", &BadNetworkInstaller::RetryMessage);
}

void BadNetworkInstaller::InstallBindings(Core::Container& container) {
  container.Bind<BadNetworkService>()
      .As<IBadNetworkService>()
      .With(WaitToRetrySeconds, DefaultReasonMessage, RetryMessage)
      .Eager();
}

void AllowBadNetworkRetryTask::Execute() {
  TimedAbstractTask::Execute();
  service.SetWaitAndRetry(allowRetry);
  Complete();
}

}  // namespace Plinth::BadNetwork

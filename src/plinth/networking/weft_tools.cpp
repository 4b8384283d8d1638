#include "plinth/networking/weft_tools.h"

#include "core/runtime.h"

namespace Plinth::Networking {
namespace {

struct BackendResultEvents {
  Core::Event<> goodNetwork;
  Core::Event<Core::Action<>> badNetwork;
  Core::Event<> autoLogout;
};

BackendResultEvents& ResultEvents() {
  return Core::Runtime::Current().Local<BackendResultEvents>();
}

}  // namespace

Core::Event<>& WEFTTools::GoodNetworkConnection() {
  return ResultEvents().goodNetwork;
}

Core::Event<Core::Action<>>& WEFTTools::BadNetworkConnection() {
  return ResultEvents().badNetwork;
}

Core::Event<>& WEFTTools::AutoLogout() {
  return ResultEvents().autoLogout;
}

bool WEFTTools::IsSessionError(const Result& result) {
  const std::int32_t code = result.WeftError().code;
  return code == NoSessionToken || code == InvalidSessionToken;
}

bool WEFTTools::ReportSuccess(const Result& result) {
  const std::int64_t status = result.ResponseStatusCode();
  if (status != 200 && status != 201 && status != 204) return false;
  GoodNetworkConnection().Raise();
  return true;
}

void WEFTTools::InvalidateSessionIfNeeded(const Result& result, const Core::Action<>& onFailure,
                                          bool allowAutoLogout) {
  if (allowAutoLogout && IsSessionError(result)) return AutoLogout().Raise();
  onFailure();
}

void WEFTTools::ProcessResult(const Result& result, Core::Action<> onSuccess, Core::Action<> onFailure,
                              bool allowAutoLogout) {
  if (ReportSuccess(result)) return onSuccess();
  if (result.ResponseStatusCode() != 0) return InvalidateSessionIfNeeded(result, onFailure, allowAutoLogout);
  // The failure path may be continued after the reply has gone, so it keeps its own copy for the session
  // check.
  BadNetworkConnection().Raise(Core::Action<>::Unowned([kept = Result(result), onFailure, allowAutoLogout] {
    InvalidateSessionIfNeeded(kept, onFailure, allowAutoLogout);
  }));
}

void WEFTTools::ProcessResult(const Result& result,
                              ScreenManagement::IReconnectDialogService& reconnectService,
                              Core::Action<> onSuccess, Core::Action<> reconnectCallback,
                              Core::Action<> cancelCallback, bool allowAutoLogout, ErrorAction onFailure) {
  const auto offerToReconnect = [=, &reconnectService] {
    reconnectService.ShowReconnectDialog(reconnectCallback, cancelCallback);
    if (result.getResponseJson().empty()) return onFailure(std::nullopt, "");
    const Weft::SDK::WeftError error = result.WeftError();
    onFailure(error.code, error.message);
  };
  ProcessResult(result, onSuccess, Core::Action<>(&reconnectService, offerToReconnect), allowAutoLogout);
}

}  // namespace Plinth::Networking

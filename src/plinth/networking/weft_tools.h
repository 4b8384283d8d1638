#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

#include "core/event.h"
#include "plinth/screens/reconnect_dialog.h"
#include "weft/result.h"

namespace Plinth::Networking {

// Decides what the outcome of a backend call means. Only 200, 201 and 204 are a success. With status 0 the
// failure path runs only when a handler of BadNetworkConnection calls it, and a session error raises
// AutoLogout in its place.
class WEFTTools {
 public:
  using Result = Weft::SDK::WeftBaseResult;
  template <class T>
  using ResultAction = std::type_identity_t<Core::Action<T>>;
  // The backend's error code and message.
  using ErrorAction = Core::Action<std::optional<std::int32_t>, std::string>;

  static constexpr std::int32_t NoSessionToken = 200009;
  static constexpr std::int32_t InvalidSessionToken = 200010;

  static Core::Event<>& GoodNetworkConnection();
  // Carries the continuation of the failure path.
  static Core::Event<Core::Action<>>& BadNetworkConnection();
  static Core::Event<>& AutoLogout();

  static bool IsSessionError(const Result& result);
  // Whether the outcome is a success; a success raises GoodNetworkConnection.
  static bool ReportSuccess(const Result& result);

  static void ProcessResult(const Result& result, Core::Action<> onSuccess = {},
                            Core::Action<> onFailure = {}, bool allowAutoLogout = true);

  template <std::derived_from<Result> T>
  static void ProcessResult(const T& result, ResultAction<T> onSuccess, ResultAction<T> onFailure = {},
                            bool allowAutoLogout = true) {
    ProcessResult(static_cast<const Result&>(result), Bound(result, onSuccess), Bound(result, onFailure),
                  allowAutoLogout);
  }

  // A failure shows the reconnect dialog, and then goes to `onFailure`.
  static void ProcessResult(const Result& result, ScreenManagement::IReconnectDialogService& reconnectService,
                            Core::Action<> onSuccess, Core::Action<> reconnectCallback,
                            Core::Action<> cancelCallback = {}, bool allowAutoLogout = true,
                            ErrorAction onFailure = {});

  template <std::derived_from<Result> T>
  static void ProcessResult(const T& result, ScreenManagement::IReconnectDialogService& reconnectService,
                            ResultAction<T> onSuccess, Core::Action<> reconnectCallback,
                            Core::Action<> cancelCallback = {}, bool allowAutoLogout = true,
                            ErrorAction onFailure = {}) {
    ProcessResult(static_cast<const Result&>(result), reconnectService, Bound(result, onSuccess),
                  reconnectCallback, cancelCallback, allowAutoLogout, onFailure);
  }

 private:
  // A session error logs the player out in place of the failure path, unless the caller forbids it.
  static void InvalidateSessionIfNeeded(const Result& result, const Core::Action<>& onFailure,
                                        bool allowAutoLogout);

  template <class T>
  static Core::Action<> Bound(const T& result, const Core::Action<T>& action) {
    return Core::Action<>::Unowned([result, action] { action(result); });
  }
};

}  // namespace Plinth::Networking

#pragma once

#include <cstdint>
#include <string>

#include "core/callback.h"

namespace Plinth::Balance {

// Reads and changes balances on the backend, and writes each answer into the model. An empty id means the
// default one. Without an `onFailure`, a failure shows the reconnect dialog.
class IBalanceService {
 public:
  // Gets the new amount, or kFailed.
  using AmountCallback = Core::Action<std::int64_t>;

  // The amount of a call that failed or that the player gave up.
  static constexpr std::int64_t kFailed = -1;

  virtual ~IBalanceService() = default;

  virtual void LoadBalanceAsync(const std::string& balanceId, AmountCallback onComplete,
                                Core::Action<> onFailure = {}) = 0;
  // The ledger makes an adjustment of one `clientUuid` once, so a caller that sends it again after a failure
  // passes the id of the first try. Without one, each call is an adjustment of its own. `gameId` names the
  // game that the adjustment belongs to, when it belongs to one.
  virtual void UpdateBalanceAsync(const std::string& balanceId, std::int64_t increment,
                                  AmountCallback onComplete, Core::Action<> onFailure = {},
                                  bool autoLogout = true, const std::string& source = "",
                                  bool freeItems = false, const std::string& clientUuid = "",
                                  const std::string& gameId = "") = 0;
  // Signed as master, for the debug tools. It shows no dialog.
  virtual void SetBalanceAsync(const std::string& balanceId, std::int64_t balance,
                               AmountCallback onComplete) = 0;
  // Leaves the model as it is.
  virtual void DeleteBalanceAsync(const std::string& balanceId, Core::Action<> onComplete) = 0;

  // The same for the default balance.
  void LoadBalanceAsync(AmountCallback onComplete, Core::Action<> onFailure = {}) {
    LoadBalanceAsync("", onComplete, onFailure);
  }
  void UpdateBalanceAsync(std::int64_t increment, AmountCallback onComplete, Core::Action<> onFailure = {},
                          bool autoLogout = true, const std::string& source = "", bool freeItems = false) {
    UpdateBalanceAsync("", increment, onComplete, onFailure, autoLogout, source, freeItems);
  }
  void SetBalanceAsync(std::int64_t balance, AmountCallback onComplete) {
    SetBalanceAsync("", balance, onComplete);
  }
  void DeleteBalanceAsync(Core::Action<> onComplete) { DeleteBalanceAsync("", onComplete); }
};

}  // namespace Plinth::Balance

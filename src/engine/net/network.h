#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "core/callback.h"
#include "engine/net/web_request.h"

namespace Engine {

class TransferPool;

// Carries the web requests of the process, and brings them up to date at the start of each frame.
class Network final : public Core::Object {
 public:
  Network();
  ~Network() override;

  // The runtime's one network, which is created on first use.
  static Network& Current();

  // Whether a request has any chance of reaching the backend.
  bool IsReachable() const;

  std::size_t RequestsInFlight() const;
  // Blocks until every request in flight has ended; the next frame reports them, in the order they were
  // sent. This makes stepped runs repeatable. Returns false when the time runs out first.
  bool WaitUntilIdle(double maxSeconds = 90);

  // A backend on this machine is reachable without any network interface.
  bool backendIsLocal = true;
  // A request that hears nothing for this long, on the wall clock, ends with status 0.
  double silenceSeconds = 60;

  // Simulated faults: requests sent while `offline`, and those that `ShouldDrop` picks, get no answer.
  bool offline = false;
  Core::Callback<bool(const WebRequest&)> ShouldDrop;

 private:
  friend class WebRequest;

  std::unique_ptr<Transfer> Start(WebRequest& request);
  void Poll();

  std::shared_ptr<TransferPool> pool;
  std::vector<Core::Ref<WebRequest>> requests;
};

}  // namespace Engine

#include "engine/net/network.h"

#include <algorithm>
#include <chrono>

#include "core/runtime.h"
#include "engine/net/addresses.h"
#include "engine/net/transfer.h"

namespace Engine {
namespace {

// How long a frame may go on reading a fast download.
constexpr std::chrono::milliseconds kNetworkTimePerFrame{2};
constexpr std::chrono::milliseconds kNetworkWaitSlice{20};
// How long sending may wait for a peer on this machine to take the request.
constexpr std::chrono::milliseconds kLongestDispatch{50};

}  // namespace

Network::Network() : pool(std::make_shared<TransferPool>()) {
  Core::Runtime::Current().On(Core::Phase::Input).Add(this, &Network::Poll);
}

Network::~Network() = default;

Network& Network::Current() {
  return Core::Runtime::Current().Local<Network>();
}

bool Network::IsReachable() const {
  if (offline) return false;
  if (backendIsLocal) return true;
  return std::ranges::any_of(NetworkInterfaces(), [](const NetworkInterface& candidate) {
    return candidate.isUp && !candidate.isLoopback && !candidate.addresses.empty();
  });
}

std::size_t Network::RequestsInFlight() const {
  return std::ranges::count_if(requests, [](const auto& request) { return request && !request->IsDone(); });
}

bool Network::WaitUntilIdle(double maxSeconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
  while (!pool->IsIdle()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    pool->WaitForActivity(kNetworkWaitSlice);
    pool->Advance();
  }
  return true;
}

std::unique_ptr<Transfer> Network::Start(WebRequest& request) {
  requests.emplace_back(request);
  if (offline || ShouldDrop(request)) return std::make_unique<Transfer>("Cannot connect to destination host");

  auto transfer = std::make_unique<Transfer>(pool, request, silenceSeconds);
  // Sending now saves the request a frame. Left for the next frame, it would also wait for as long as this
  // one runs on, and a server gives a connection that stays silent only a few seconds.
  pool->Dispatch(*transfer, kLongestDispatch);
  return transfer;
}

void Network::Poll() {
  if (requests.empty()) return;

  const auto deadline = std::chrono::steady_clock::now() + kNetworkTimePerFrame;
  do {
    pool->Advance();
  } while (!pool->IsIdle() && std::chrono::steady_clock::now() < deadline && pool->WaitForActivity({}));

  // Handlers may send and abort requests; those they send are brought up to date from the next frame.
  for (std::size_t i = 0, count = requests.size(); i < count; ++i) {
    const Core::Ref<WebRequest> request = requests[i];
    if (request && !request->IsDone()) request->TakeNews();
  }
  std::erase_if(requests, [](const auto& request) { return !request || request->IsDone(); });
}

}  // namespace Engine

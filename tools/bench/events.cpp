// The cost of raising an event and of firing a signal, beside a loop over std::functions.
#include <benchmark/benchmark.h>

#include <array>
#include <functional>
#include <vector>

#include "bench/allocations.h"
#include "core/runtime.h"
#include "core/signal_bus.h"

namespace {

// The same count in each of the three benchmarks, so that their times can be compared.
constexpr int kListenerCount = 8;

struct WinSignal {
  int amount = 0;
};

struct WinListener final : Core::Object {
  void OnWin(const WinSignal& win) { total += win.amount; }
  std::int64_t total = 0;
};

// Deliver is a template parameter, so the lambda is called directly and adds no std::function of
// its own to the figures. The callers connect their listeners first, and the counter starts after
// that. Its count covers the whole loop, not one delivery.
template <class Deliver>
void MeasureDelivery(benchmark::State& state, Deliver deliver) {
  const Bench::AllocationCounter allocations;
  for (auto _ : state) {
    deliver(WinSignal{1});
    // Makes the compiler treat the totals as read, so that it cannot drop or merge the additions.
    benchmark::ClobberMemory();
  }
  const auto count = static_cast<double>(allocations.Count());
  state.counters["allocations"] = count;
}

void FunctionLoop(benchmark::State& state) {
  std::array<WinListener, kListenerCount> listeners;
  std::vector<std::function<void(const WinSignal&)>> functions;
  for (WinListener& listener : listeners) {
    // The reference stays good because the array never moves its elements.
    functions.emplace_back([&listener](const WinSignal& win) { listener.OnWin(win); });
  }
  MeasureDelivery(state, [&](const WinSignal& win) {
    for (const auto& function : functions) function(win);
  });
}

void EventRaise(benchmark::State& state) {
  const Core::Runtime runtime;
  std::array<WinListener, kListenerCount> listeners;
  Core::Event<WinSignal> event;
  // Locals are destroyed in reverse order: the event goes before its listeners, and the runtime
  // last.
  for (WinListener& listener : listeners) event.Add(&listener, &WinListener::OnWin);
  MeasureDelivery(state, [&](const WinSignal& win) { event.Raise(win); });
}

// From a game's bus, of a signal that the app declares.
void SignalFire(benchmark::State& state) {
  const Core::Runtime runtime;
  std::array<WinListener, kListenerCount> listeners;
  Core::SignalBus app;
  // Takes the address of app, which is therefore declared first and outlives it.
  Core::SignalBus game(&app);
  app.Declare<WinSignal>();
  for (WinListener& listener : listeners) game.Subscribe<WinSignal>(&listener, &WinListener::OnWin);
  MeasureDelivery(state, [&](const WinSignal& win) { game.Fire(win); });
}

BENCHMARK(FunctionLoop);
BENCHMARK(EventRaise);
BENCHMARK(SignalFire);

}  // namespace

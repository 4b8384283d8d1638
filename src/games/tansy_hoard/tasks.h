#pragma once

// Small task shapes that call one operation of a title service, and the registration shapes that the title's
// task families share.
#include "core/numbers.h"
#include "core/type_registry.h"
#include "games/tansy_hoard/scarabs.h"
#include "slots/sequences/registry.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::TansyHoard {

inline bool IsFreeGame(const ISpinDataProvider& spins) {
  return spins.CurrentSpinResult() && spins.GameState() == TNHConstants::GAME_FREE_SPINS_KEY;
}
inline bool IsBaseGame(const ISpinDataProvider& spins) {
  return spins.CurrentSpinResult() && spins.GameState() == "BASEGAME";
}

// Each tile of a reel that shows the symbol; nothing for a reel outside the grid.
template <class Each>
void ForTiles(IVisibleStoppedTilesModel& tiles, int reel, const std::string& symbol, Each each) {
  if (reel < 0 || reel >= TNHConstants::REELS) return;
  for (const Core::Ref<ITileView>& tile : tiles.GetTilesWithSymbolIDOnReel(reel, symbol)) {
    if (tile) each(*tile);
  }
}

inline std::int64_t Entry(const std::vector<std::int64_t>& list, int reel) {
  return reel >= 0 && reel < Core::Count(list) ? list[reel] : 0;
}

// Calls one operation of a service and completes.
template <class Service, auto Call>
class CallTask final : public Sequences::AbstractTask {
 public:
  explicit CallTask(Service& service) : service(service) {}
  void Execute() override {
    (service.*Call)();
    Complete();
  }

 private:
  Service& service;
};

template <class Service, auto Call>
class CallWithTask final : public Sequences::AbstractTask {
 public:
  CallWithTask(bool value, Service& service) : value(value), service(service) {}
  void Execute() override {
    (service.*Call)(value);
    Complete();
  }

 private:
  bool value;
  Service& service;
};

// Calls one operation of a service that calls back when its work is done, and completes then.
template <class Service, auto Call>
class CallbackTask final : public Sequences::AbstractTask {
 public:
  explicit CallbackTask(Service& service) : service(service) {}
  void Execute() override {
    (service.*Call)({this, [this] { Complete(); }});
  }

 private:
  Service& service;
};

class NothingTask final : public Sequences::AbstractTask {
 public:
  explicit NothingTask(bool) {}
  void Execute() override { Complete(); }
};

template <class Task>
void Reel(Core::TypeRegistry& registry, const char* name) {
  RFKTask<Task>(registry, name, {RFKParameter<int>("Reel index"), RFKParameter<std::string>("Symbol ID")});
}

template <class Task>
void Message(Core::TypeRegistry& registry, const char* name) {
  RFKTask<Task>(registry, name,
                {RFKParameter<bool>("OnlyToasterDisplay"), RFKParameter<std::string>("MessageContainerId"),
                 RFKParameter<bool>("IsPayLineWIn"), RFKParameter<bool>("SetOnlyWInBoxValue")});
}

template <class Task>
void Show(Core::TypeRegistry& registry, const char* name) {
  RFKTask<Task>(registry, name, {RFKParameter<bool>("Show")});
}

}  // namespace Qor::Slots::TansyHoard

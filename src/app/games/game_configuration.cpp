/*
 * Caches the store's machine products and finds the one whose game id matches the activation
 * model. Both getters share one fetch path, whose success handler replaces the list before it
 * answers the caller.
 */
#include "app/games/game_configuration.h"

#include <algorithm>

namespace Qor::Modules::Games {

void GameConfigurationHelper::GetMachineConfigs(Core::Action<MachineList> callback,
                                                Core::Action<> errorCallback, bool forceFetch) {
  // A fetch that brought no machines still counts as fetched, so a plain call then answers with
  // the empty list.
  if (isFetched && !forceFetch) {
    callback(machineConfigs);
    return;
  }
  const auto onProducts = [this, callback](const Plinth::Purchases::ProductList& products) {
    KeepMachines(products);
    callback(machineConfigs);
  };
  store.GetStoreProductsByCategoryAsync(machineStoreCategory, {this, onProducts}, std::move(errorCallback));
}

void GameConfigurationHelper::GetCurrentMachineConfig(Core::Action<Rewards::MachinePtr> callback,
                                                      bool forceFetch) {
  if (!activation.IsInGame()) {
    callback(nullptr);
    return;
  }
  // An empty list forces the fetch, because isFetched alone could answer from it. The lookup runs
  // after the answer, so it uses the game id of that moment and not of the call.
  GetMachineConfigs({this, [this, callback] { callback(CurrentMachine()); }},
                    {this, [callback] { callback(nullptr); }}, forceFetch || machineConfigs.empty());
}

void GameConfigurationHelper::KeepMachines(const Plinth::Purchases::ProductList& products) {
  isFetched = true;
  machineConfigs.clear();
  for (const Plinth::Purchases::ProductPtr& product : products) {
    // The category may hold products of other types. Their cast gives null and they are left out.
    if (auto machine = std::dynamic_pointer_cast<Rewards::GameMachineRewardProduct>(product))
      machineConfigs.push_back(machine);
  }
}

Rewards::MachinePtr GameConfigurationHelper::CurrentMachine() const {
  const auto found =
      std::ranges::find(machineConfigs, activation.GameId(), &Rewards::GameMachineRewardProduct::GameId);
  return found != machineConfigs.end() ? *found : nullptr;
}

}  // namespace Qor::Modules::Games

#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/store/machine_product.h"
#include "host/game_activation.h"
#include "plinth/purchases/store_service.h"

namespace Qor::Modules::Games {

// Keeps the store's list of machines, and finds the one that is being played.
class GameConfigurationHelper final : public Core::Object {
 public:
  using MachineList = std::vector<Rewards::MachinePtr>;

  GameConfigurationHelper(std::string machineStoreCategory, IGameActivationModel& activation,
                          Plinth::Purchases::IStoreService& store)
      : machineStoreCategory(std::move(machineStoreCategory)), activation(activation), store(store) {}

  // Empty before the first fetch.
  const MachineList& MachineConfigs() const { return machineConfigs; }
  // An error leaves the list as it was.
  void GetMachineConfigs(Core::Action<MachineList> callback, Core::Action<> errorCallback = {},
                         bool forceFetch = false);
  // Gives null outside a game, for a game without a machine, and on an error. While the list is empty it is
  // fetched again.
  void GetCurrentMachineConfig(Core::Action<Rewards::MachinePtr> callback, bool forceFetch = false);

 private:
  void KeepMachines(const Plinth::Purchases::ProductList& products);
  Rewards::MachinePtr CurrentMachine() const;

  std::string machineStoreCategory;
  IGameActivationModel& activation;
  Plinth::Purchases::IStoreService& store;
  MachineList machineConfigs;
  bool isFetched = false;
};

}  // namespace Qor::Modules::Games

/*
 * Holds what is known about the current hall: its id, how far its activation has come, its room
 * and its machines. Callers act through ISublobbyActivationService and read through
 * ISublobbyActivationModel, and one class implements both over the same fields. Machines() has
 * content only after a successful FetchMachines, which in turn relies on the id that LoadSublobby
 * stored. Analytics go out as signals on a bus, so the code that raises them needs no knowledge of
 * who listens.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/ads/ads_services.h"
#include "app/games/game_configuration.h"
#include "app/sublobby/sublobby_activation.h"
#include "app/users/brightwell_user.h"
#include "core/container.h"
#include "engine/scene/node.h"
#include "host/play_signals.h"
#include "plinth/inventory/inventory_service.h"
#include "plinth/orchestration/orchestrator.h"
#include "plinth/progressions/progressions_model.h"

// A hall of machines, between the lobby and a game.
namespace Qor::Modules::Sublobby {

using MachineModel = std::shared_ptr<SublobbyMachineDataModel>;

// After a hall's id, it makes the name of the hall's template, and the location of games opened there.
namespace SublobbyBundleFileSuffix {
inline constexpr char SUBLOBBY[] = "_sublobby";
}

// The hall has listed its machines.
struct SubLobbyOpenedSignal {
  std::string SubLobbyID;
};

// Acts as a tap on that machine's tile.
struct ChooseSublobbySlotMachineSignal {
  std::string SlotMachineSku;
};

// Split from its implementation so that the activation service and the machine tiles depend only
// on these three reports.
class ISublobbyAnalyticsService {
 public:
  virtual ~ISublobbyAnalyticsService() = default;

  virtual void FireSublobbyTriggered(const std::string& sublobbyId, const std::string& from) = 0;
  virtual void FireSublobbyEntered() = 0;
  // Reported by a tile once a free medallion has been claimed, with the amounts that the claim
  // returned.
  virtual void FireSublobbyReward(const std::string& gameId, std::int64_t coinsGained,
                                  std::int32_t medallionsGained) = 0;
};

// Keeps no state of its own: each report becomes one signal, fired immediately.
class SublobbyAnalyticsService final : public Core::Object, public ISublobbyAnalyticsService {
 public:
  explicit SublobbyAnalyticsService(Core::SignalBus& bus) : bus(bus) {}

  void FireSublobbyTriggered(const std::string& sublobbyId, const std::string& from) override {
    bus.Fire(Games::SublobbyTriggeredSignal{sublobbyId, from});
  }
  void FireSublobbyEntered() override { bus.Fire<Games::SublobbyEnteredSignal>(); }
  void FireSublobbyReward(const std::string& gameId, std::int64_t coinsGained,
                          std::int32_t medallionsGained) override {
    bus.Fire(Games::SublobbyRewardSignal{gameId, coinsGained, medallionsGained});
  }

 private:
  // Not owned; the bus must outlive this object.
  Core::SignalBus& bus;
};

// Remembers which hall is wanted, owns its instance, and lists its machines.
class SublobbyActivationService final : public Core::Object,
                                        public ISublobbyActivationService,
                                        public ISublobbyActivationModel {
 public:
  // Stands before a machine's sku in the rewards of the level map, which is how a machine is told
  // from other rewards.
  static constexpr char MachineRewardPrefix[] = "machine.";

  static void Describe(Core::TypeTable<SublobbyActivationService>& type) {
    type.Inject(&SublobbyActivationService::Init);
  }
  // Takes only the two names that configure it. The services arrive later through Init, and the
  // methods that use them must not be called before that.
  SublobbyActivationService(std::string loadSublobbyTrigger, std::string machinesProgressionMap)
      : loadSublobbyTrigger(std::move(loadSublobbyTrigger)),
        machinesProgressionMap(std::move(machinesProgressionMap)) {}

  // Empty until the first LoadSublobby that the orchestrator accepts.
  std::string SublobbyId() const override { return hallId; }
  SublobbyActivationState State() const override { return activationState; }
  // True from the first state after NotRequested, so also while the hall is still being prepared.
  bool IsInSublobby() const override { return activationState != SublobbyActivationState::NotRequested; }
  // Copies the list but not the models. A change to a model, such as a tile marking it unlocked,
  // shows in later copies too, until the next fetch builds new models.
  std::vector<MachineModel> Machines() const override { return machines; }

  void LoadSublobby(const std::string& sublobbyId, const std::string& location) override;
  bool CanLoadSublobby() const override { return orchestrator->CanFire(loadSublobbyTrigger); }
  // Goes through the same check and the same analytics as a first visit.
  void LoadLastSublobby(const std::string& location) override { LoadSublobby(SublobbyId(), location); }
  void UpdateSublobbyActivateState(SublobbyActivationState state) override;
  void RegisterSublobbyInstance(Engine::Node& room) override;
  void DisposeSublobbyInstance() override;
  void FetchMachines(Core::Action<> callback, Core::Action<> errorCallback) override;

 private:
  void Init(Plinth::Orchestration::IOrchestrator& orchestrator, ISublobbyAnalyticsService& analytics,
            Plinth::Inventory::IInventoryService& inventory, BrightwellUsers::IBrightwellUser& user,
            Plinth::Progressions::IProgressionMapsModel& maps, Games::GameConfigurationHelper& configuration,
            Plinth::Progressions::IProgressionsModel& progressions,
            AdsTempUnlockSlotMachine::IAdsTempUnlockSlotMachineService& tempUnlock);
  // False when the player's level or the map of levels is not known.
  bool ListMachines(const Games::GameConfigurationHelper::MachineList& products);
  // Besides building the model, may add an earned machine to the local inventory.
  MachineModel ModelOf(const Rewards::MachinePtr& product, std::int32_t unlockLevel,
                       std::int32_t playerLevel);

  std::string loadSublobbyTrigger;
  // Name of the map that says which level grants which machine.
  std::string machinesProgressionMap;
  std::string hallId;
  SublobbyActivationState activationState = SublobbyActivationState::NotRequested;
  // In display order, and replaced as a whole by each successful listing.
  std::vector<MachineModel> machines;
  // The registered room, or empty. Disposing destroys the room and then clears this, so a second
  // disposal does nothing.
  Core::Ref<Engine::Node> instance;

  Core::Ref<Plinth::Orchestration::IOrchestrator> orchestrator;
  Core::Ref<ISublobbyAnalyticsService> analytics;
  Core::Ref<Plinth::Inventory::IInventoryService> inventory;
  Core::Ref<BrightwellUsers::IBrightwellUser> user;
  Core::Ref<Plinth::Progressions::IProgressionMapsModel> maps;
  Core::Ref<Games::GameConfigurationHelper> configuration;
  Core::Ref<Plinth::Progressions::IProgressionsModel> progressions;
  Core::Ref<AdsTempUnlockSlotMachine::IAdsTempUnlockSlotMachineService> tempUnlock;
};

}  // namespace Qor::Modules::Sublobby

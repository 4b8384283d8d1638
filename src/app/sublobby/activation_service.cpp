/*
 * Turns a wish to enter a hall into an orchestrator trigger, and later builds the list of machines
 * that the hall shows. LoadSublobby stores the hall's id, which ListMachines uses as its filter,
 * so a hall has to be chosen before its machines are fetched. FetchMachines gets the products,
 * ListMachines joins them with the map of levels, ModelOf works out who owns what, and PlaceInHall
 * gives the order. The activation state moves separately, through UpdateSublobbyActivateState.
 */
#include "app/sublobby/activation_service.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>

#include "core/text.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Modules::Sublobby {
namespace {

struct SublobbyMachinesFetchException : std::runtime_error {
  SublobbyMachinesFetchException() : runtime_error("The hall's machines could not be listed") {}
};

// Sort key, compared from left to right. False sorts before true, so the negated flags put
// machines on top first, then owned ones. A machine on top with unlock level 20 therefore comes
// before an owned one of level 3, which comes before an unowned one of level 2.
auto PlaceInHall(const MachineModel& machine) {
  return std::tuple(!machine->IsOnTop, !machine->Owned, machine->UnlockLevel, machine->Product->SortOrder(),
                    Core::ToLower(machine->Product->GameId()));
}

}  // namespace

void SublobbyActivationService::Init(Plinth::Orchestration::IOrchestrator& orchestrator,
                                     ISublobbyAnalyticsService& analytics,
                                     Plinth::Inventory::IInventoryService& inventory,
                                     BrightwellUsers::IBrightwellUser& user,
                                     Plinth::Progressions::IProgressionMapsModel& maps,
                                     Games::GameConfigurationHelper& configuration,
                                     Plinth::Progressions::IProgressionsModel& progressions,
                                     AdsTempUnlockSlotMachine::IAdsTempUnlockSlotMachineService& tempUnlock) {
  this->orchestrator = orchestrator;
  this->analytics = analytics;
  this->inventory = inventory;
  this->user = user;
  this->maps = maps;
  this->configuration = configuration;
  this->progressions = progressions;
  this->tempUnlock = tempUnlock;
}

void SublobbyActivationService::LoadSublobby(const std::string& sublobbyId, const std::string& location) {
  if (!orchestrator->CanFire(loadSublobbyTrigger)) return;
  Plinth::QorLog::LeaveBreadcrumbTrail();
  // Set before the trigger fires, so that whatever the trigger starts can already read the new id.
  // A refused trigger leaves the old id in place.
  hallId = sublobbyId;
  analytics->FireSublobbyTriggered(sublobbyId, location);
  orchestrator->Fire(loadSublobbyTrigger, location, sublobbyId);
}

void SublobbyActivationService::UpdateSublobbyActivateState(SublobbyActivationState state) {
  // The exchange stores the new state and yields the old one, so repeating a state neither reports
  // an entry nor raises StateChanged.
  if (std::exchange(activationState, state) == state) return;
  if (state == SublobbyActivationState::Started) analytics->FireSublobbyEntered();
  StateChanged.Raise(state);
}

void SublobbyActivationService::RegisterSublobbyInstance(Engine::Node& room) {
  // One instance at a time: the old room must go through DisposeSublobbyInstance before another is
  // registered.
  if (instance)
    throw std::logic_error("Trying to register sublobby instance when already an instance registered");
  instance = room;
  UpdateSublobbyActivateState(SublobbyActivationState::Instantiated);
}

void SublobbyActivationService::DisposeSublobbyInstance() {
  if (instance) instance->Destroy();
  instance.Reset();
}

void SublobbyActivationService::FetchMachines(Core::Action<> callback, Core::Action<> errorCallback) {
  // Shared by both ways to fail: the configuration does not arrive, or it arrives while the level
  // or the map is missing.
  const Core::Action<> fail{this, [errorCallback] {
                              Plinth::QorLog::LogHandledException(SublobbyMachinesFetchException());
                              errorCallback();
                            }};
  const auto list = [this, callback, fail](const Games::GameConfigurationHelper::MachineList& products) {
    if (!ListMachines(products)) return fail();
    callback();
  };
  configuration->GetMachineConfigs({this, list}, fail);
}

bool SublobbyActivationService::ListMachines(const Games::GameConfigurationHelper::MachineList& products) {
  const auto map = maps->GetMap(machinesProgressionMap);
  const auto progression = progressions->GetDefaultProgression();
  // Checked before the list is cleared, so a failed attempt leaves the earlier machines as they
  // were.
  if (!map || !progression) return false;

  machines.clear();
  for (const auto& [level, rewards] : map->RewardsPerLevel) {
    for (const std::string& reward : rewards) {
      const auto product = std::ranges::find_if(products, [&](const Rewards::MachinePtr& candidate) {
        // The hall's id is read when the products arrive, not when they were asked for. A reward
        // "machine.abc" matches the product with sku "abc" in this hall; rewards that match no
        // such product are skipped.
        return candidate->Sublobby() == hallId && reward == MachineRewardPrefix + candidate->Sku();
      });
      if (product != products.end()) machines.push_back(ModelOf(*product, level, progression->Level));
    }
  }
  // Being stable, the sort leaves machines with equal keys in the order in which the map gave
  // them.
  std::ranges::stable_sort(machines, {}, &PlaceInHall);
  return true;
}

MachineModel SublobbyActivationService::ModelOf(const Rewards::MachinePtr& product, std::int32_t unlockLevel,
                                                std::int32_t playerLevel) {
  const std::string sku = product->Sku();
  const bool isHeld = inventory->IsInventoryItemContains(sku) && !inventory->IsItemExpired(sku);
  const bool isEarned = playerLevel >= unlockLevel;
  // With unlock level 10, a player at level 12 who lacks the item is given it locally and owns the
  // machine at once. At level 9 only an unexpired item makes it owned. isHeld keeps its value from
  // before the addition, so an item added here cannot put the machine on top as a temporary one.
  if (!isHeld && isEarned) inventory->AddLocalItem(sku);
  return std::make_shared<SublobbyMachineDataModel>(SublobbyMachineDataModel{
      .Product = product,
      .UnlockLevel = unlockLevel,
      .Owned = isHeld || isEarned,
      .Unlocked = user->IsMachineUnlocked(sku),
      .IsOnTop = tempUnlock->CanSlotMachineTempUnlock(sku) || (isHeld && inventory->IsItemTemporary(sku)),
  });
}

}  // namespace Qor::Modules::Sublobby

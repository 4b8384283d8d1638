#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/store/machine_product.h"
#include "core/enum.h"
#include "core/event.h"

namespace Engine {
class Node;
}

namespace Qor::Modules::Sublobby {

CORE_ENUM(SublobbyActivationState, NotRequested, Loading, Instantiated, Started);

// One machine of a hall.
struct SublobbyMachineDataModel {
  Rewards::MachinePtr Product;
  std::int32_t UnlockLevel = 0;
  // It may be played.
  bool Owned = false;
  // The player has seen it unlock.
  bool Unlocked = false;
  bool IsOnTop = false;
};

// The hall that is being loaded or shown.
class ISublobbyActivationModel {
 public:
  virtual ~ISublobbyActivationModel() = default;

  // The current hall, or the last one.
  virtual std::string SublobbyId() const = 0;
  virtual SublobbyActivationState State() const = 0;
  // True while the hall is loading, too.
  virtual bool IsInSublobby() const = 0;
  virtual std::vector<std::shared_ptr<SublobbyMachineDataModel>> Machines() const = 0;

  Core::Event<SublobbyActivationState> StateChanged;
};

class ISublobbyActivationService {
 public:
  virtual ~ISublobbyActivationService() = default;

  // The app must be in a state that permits it. `location` names where the player is.
  virtual void LoadSublobby(const std::string& sublobbyId, const std::string& location) = 0;
  // Whether the app is in such a state now.
  virtual bool CanLoadSublobby() const = 0;
  virtual void LoadLastSublobby(const std::string& location) = 0;
  virtual void UpdateSublobbyActivateState(SublobbyActivationState state) = 0;
  virtual void RegisterSublobbyInstance(Engine::Node& room) = 0;
  virtual void DisposeSublobbyInstance() = 0;
  virtual void FetchMachines(Core::Action<> callback, Core::Action<> errorCallback) = 0;
};

}  // namespace Qor::Modules::Sublobby

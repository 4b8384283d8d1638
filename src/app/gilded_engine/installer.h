/*
 * Declares the installer that carries the machine's configurable names and the function that
 * registers the module's types.
 */
#pragma once

#include <string>

#include "engine/scene/context.h"

namespace Core {
class TypeRegistry;
}

namespace Qor::Modules::GildedEngine {

// Binds the big-prize machine's service and model, and declares its signals.
class GildedEngineInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<GildedEngineInstaller>& type);

  void InstallBindings(Core::Container& container) override;

  std::string _featureConfigKey = "gildedEngine.isEnabled";
  // Given to both the service and the model.
  std::string _progressionName = "gldn-bw3";
  std::string _jackpotName = "gilded_engine";
  std::string _jackpotTier = "Grand";
  std::string _medallionSku = "medallion_single";
  // Has the same default text as _jackpotName but is a separate setting, so changing one leaves
  // the other alone.
  std::string _machineSku = "gilded_engine";
  std::string _gldnLevelUPPrefix = "gldn_level_up_";
  std::string _medallionPrefabName = "HostMedallion";
};

void Register(Core::TypeRegistry& registry);

}  // namespace Qor::Modules::GildedEngine

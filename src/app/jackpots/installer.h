#pragma once

#include <string>

#include "engine/scene/context.h"

namespace Core {
class TypeRegistry;
}

namespace Qor::Services::ProgressiveJackpot {

// Binds the jackpot service and the presenter of its meters, and declares their signals.
class ProgressiveJackpotServiceInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<ProgressiveJackpotServiceInstaller>& type);

  void InstallBindings(Core::Container& container) override;

  std::string featureKey = "progressiveJackpots.isEnabled";
  std::string featureName = "Progressive Jackpots";
  std::string configKey = "progressiveJackpots.config";
  // The game id of the big-prize machine's jackpot.
  std::string gldnJackpotKey = "gilded_engine";
};

void Register(Core::TypeRegistry& registry);

}  // namespace Qor::Services::ProgressiveJackpot

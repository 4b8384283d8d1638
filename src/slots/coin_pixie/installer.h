#pragma once

#include "engine/scene/context.h"
#include "host/presentation_services.h"
#include "slots/coin_pixie/award_model.h"
#include "slots/coin_pixie/config_model.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::Features::CoinPixie {

class IsCoinPixieNeedToBeTrigger final : public Sequences::AbstractCondition {
 public:
  explicit IsCoinPixieNeedToBeTrigger(ICoinPixieConfigModel& configModel) : configModel(configModel) {}

  bool isMet() override { return configModel.IsCoinPixieEnabled(); }

 private:
  ICoinPixieConfigModel& configModel;
};

// The spin has a token award. Never so in a game that cannot have the feature.
class SpinResultHasCPXCondition : public Sequences::AbstractCondition {
 public:
  explicit SpinResultHasCPXCondition(ICoinPixieAwardModel* awardModel) : awardModel(awardModel) {}

  bool isMet() override { return awardModel != nullptr && awardModel->IsCPXTokenAwardAvailable(); }

 private:
  ICoinPixieAwardModel* awardModel;
};

class IsSpinResultCoinPixieAwardTokenCondition final : public SpinResultHasCPXCondition {
 public:
  using SpinResultHasCPXCondition::SpinResultHasCPXCondition;
};

// Puts the feature's views into the game, after loading their bundle if need be. When they cannot be had,
// awards are paid without a presentation.
class SetupCoinPixieTask final : public Sequences::AbstractTask {
 public:
  SetupCoinPixieTask(Core::Container& container, Qor::Services::Assets::IAssetLoadingService& assets)
      : container(container), assets(assets) {}

  void Execute() override;

 private:
  void InstantiateViews();
  void OnInstantiated(Engine::Node* instance);

  Core::Container& container;
  Qor::Services::Assets::IAssetLoadingService& assets;
};

class CoinPixieInstaller final : public Core::Object, public Core::IInstaller {
 public:
  void InstallBindings(Core::Container& container) override;
};

// The same from a scene.
class CoinPixieMonoInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override { container.Install<CoinPixieInstaller>(); }
};

}  // namespace Qor::Slots::Features::CoinPixie

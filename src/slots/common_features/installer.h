/*
 * Declares the installer whose fields decide which shared features a game's container receives.
 */
#pragma once

#include "slots/common_features/pooling.h"
#include "slots/installers/module_installer.h"
#include "slots/jackpots/jackpot_model.h"
#include "slots/lock_n_spin/presenter.h"

namespace Qor::Slots::CommonModules {

// The module "Common Features": what several titles share, each behind its switch.
class CommonFeaturesInstaller final : public Installers::RFKConfigurationInstaller {
 public:
  static void Describe(Core::TypeTable<CommonFeaturesInstaller>& type);
  void InstallBindings(Core::Container& container) override;

  // Every switch starts off, so an installer with nothing set binds just the game state manager.
  bool HasBetUpScreen = false;
  bool HasBetUpNotification = false;
  bool HasJackpot = false;
  bool HasLockSpinFeature = false;
  bool HasPooling = false;
  bool HasWinPopUp = false;
  bool HasGameSpecificUserData = false;
  // Each of these three settings is bound only when its own switch, for the jackpot, the lock spin
  // or the pooling, is on.
  Jackpot::JackpotFeatureConfigVO jackpotFeatureConfigVo;
  LockSpin::LockSpinFeatureConfig lockSpinFeatureConfig;
  Pooling::PoolConfigVO poolConfigVo;
};

}  // namespace Qor::Slots::CommonModules

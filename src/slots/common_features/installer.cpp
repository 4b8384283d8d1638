/*
 * Turns the switches and settings of the installer into bindings in the game's container. Describe
 * lists the fields by name, and InstallBindings reads them, so they must have their values before
 * it runs. A feature whose switch is off gets no binding here, so code that asks for its interface
 * depends on that switch.
 */
#include "slots/common_features/installer.h"

#include "slots/bet_up_prompts/prompts.h"
#include "slots/common_features/win_popup.h"
#include "slots/jackpots/hud.h"
#include "slots/math_model/post_processors.h"
#include "slots/math_model/user_game_data.h"

namespace Qor::Slots::CommonModules {

using Installers::BindFromGameScene;

void CommonFeaturesInstaller::Describe(Core::TypeTable<CommonFeaturesInstaller>& type) {
  using Self = CommonFeaturesInstaller;
  // The strings are separate from the members: renaming a member leaves its described name as it
  // was.
  type.Base<RFKConfigurationInstaller>()
      .Field("HasBetUpScreen", &Self::HasBetUpScreen)
      .Field("HasBetUpNotification", &Self::HasBetUpNotification)
      .Field("HasJackpot", &Self::HasJackpot)
      .Field("HasLockSpinFeature", &Self::HasLockSpinFeature)
      .Field("HasPooling", &Self::HasPooling)
      .Field("HasWinPopUp", &Self::HasWinPopUp)
      .Field("HasGameSpecificUserData", &Self::HasGameSpecificUserData)
      .Field("jackpotFeatureConfigVo", &Self::jackpotFeatureConfigVo)
      .Field("lockSpinFeatureConfig", &Self::lockSpinFeatureConfig)
      .Field("poolConfigVo", &Self::poolConfigVo);
}

void CommonFeaturesInstaller::InstallBindings(Core::Container& container) {
  // Bound without a switch, because SetSlotGameStateTask needs the manager whichever features a
  // title uses.
  container.Bind<SlotGameStateManager>();
  if (HasBetUpScreen)
    container.Bind<BetUpScreen::BetUpScreenPresenter>().As<BetUpScreen::IBetUpScreenModel>().Eager();
  if (HasBetUpNotification)
    container.Bind<BetUpNotification::BetUpNotificationsPresenter>()
        .As<BetUpNotification::IBetUpNotificationsModel>()
        .Eager();
  if (HasJackpot) {
    container.BindValue(jackpotFeatureConfigVo);
    container.Bind<Jackpot::JackpotModel>().As<Jackpot::IJackpotModel>().Eager();
    BindFromGameScene<Jackpot::JackpotPresenter>(container);
    // The user data below binds a parser to this same interface, so with both switches on it has
    // two bindings.
    container.Bind<Jackpot::JackpotInitParser>().As<IInitParserPostprocessor>();
  }
  if (HasLockSpinFeature) {
    container.BindValue(lockSpinFeatureConfig);
    container.Bind<LockSpin::LockSpinPresenter>().As<LockSpin::ILockSpinModel>().Eager();
  }
  if (HasPooling) {
    BindFromGameScene<Pooling::PoolManager>(container).As<Pooling::IPoolManager>();
    // PoolManager::Init takes this configuration as a parameter, so it has to be bound wherever
    // the manager is.
    container.BindValue(poolConfigVo);
  }
  // The presenter is a component with authored fields, so it comes from the game's scene, which
  // must contain one when the switch is on.
  if (HasWinPopUp) BindFromGameScene<WinPopupViewPresenter>(container).As<IWinPopupModel>();
  if (HasGameSpecificUserData) {
    container.Bind<MathModel::PostProcessors::UserGameDataInitParser>().As<IInitParserPostprocessor>();
    container.Bind<GameUserData::UserGameDataModel>().As<GameUserData::IUserGameDataModel>();
  }
}

}  // namespace Qor::Slots::CommonModules

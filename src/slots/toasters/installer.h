/*
 * Declares the toaster commands and two ways to install them: from code with a config, or from a
 * scene component that holds one. The component delegates to ToastersInstaller, so both routes
 * produce the same bindings.
 */
#pragma once

#include "core/delegate.h"
#include "engine/scene/context.h"
#include "slots/toasters/config.h"

namespace Qor::Slots::Keypad::Toasters {

namespace ToastersDelegates {
CORE_DELEGATE(ShowNormalToasters);
CORE_DELEGATE(ShowFreespinsToasters);
CORE_DELEGATE(HideToasters);
CORE_DELEGATE(ShowToasters);
}  // namespace ToastersDelegates

// The game toaster's commands. Flows name these, and the ways toaster's, with the prefix "Apex5".
CORE_DELEGATE(ShowGameToaster);
CORE_DELEGATE(HideGameToaster);
CORE_DELEGATE(ShowBonusRoundToaster);
CORE_DELEGATE(ShowGameTotalWinToaster);
CORE_DELEGATE(ShowGameOverToaster);
CORE_DELEGATE(ClearGameToaster);
CORE_DELEGATE(DisplayFreeGamesWinOnToaster);
CORE_DELEGATE(DisplayFreeGamesWinOnToasterWithoutAccumulation);
CORE_DELEGATE(DisplayBonusRoundEndedOnGameToaster);

CORE_DELEGATE(ShowWaysToaster);
CORE_DELEGATE(HideWaysToaster);
CORE_DELEGATE(ClearWaysToaster);
CORE_DELEGATE(DisplayGameWaysOnToaster);
CORE_DELEGATE(DisplayWinWaysOnToaster);
CORE_DELEGATE(DisplayWinLineCountOnToaster);
CORE_DELEGATE(DisplayBonusSelectOnToaster);
CORE_DELEGATE(DisplayBonusRetriggerOnToaster);
CORE_DELEGATE(DisplayBonusRoundEnded);
CORE_DELEGATE(DisplayBonusRoundOnWaysToaster);
CORE_DELEGATE(DisplayFreeGamesWinOnWaysToaster);

// The ways toaster needs the win module's `HasLoopingWinlines`.
class ToastersInstaller final : public Core::Object, public Core::IInstaller {
 public:
  // Takes its own copy of the config, so later changes to the caller's do not reach this
  // installer.
  explicit ToastersInstaller(ToastersConfigVO config) : config(std::move(config)) {}

  void InstallBindings(Core::Container& container) override;

 private:
  ToastersConfigVO config;
};

// The same from a scene.
class ToastersMonoInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<ToastersMonoInstaller>& type);

  void InstallBindings(Core::Container& container) override {
    container.Install<ToastersInstaller>(toastersConfig);
  }

  // Has to be filled before InstallBindings runs, since that call hands it over.
  ToastersConfigVO toastersConfig;
};

}  // namespace Qor::Slots::Keypad::Toasters

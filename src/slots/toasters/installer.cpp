/*
 * Connects toaster commands to the presenters that carry them out. InstallBindings puts the config
 * into the container, then binds three presenters, for the toaster pair, the ways toaster and the
 * game toaster, and attaches each command to one presenter method. Showing a message thus takes
 * only the command, not the presenter.
 */
#include "slots/toasters/installer.h"

#include "slots/toasters/presenters.h"
#include "slots/utils/bind_delegate.h"

namespace Qor::Slots::Keypad::Toasters {
namespace {

// These four commands are nested in ToastersDelegates, hence the using directive; the other
// toasters' commands sit one namespace up and need none.
void InstallToasterPairs(Core::Container& container) {
  using namespace ToastersDelegates;
  container.Bind<ToastersPM>().As<IToastersPM>();
  BindDelegate<ShowNormalToasters>(container, &ToastersPM::ShowNormalGamesToasters);
  BindDelegate<ShowFreespinsToasters>(container, &ToastersPM::ShowFreeGamesToasters);
  BindDelegate<HideToasters>(container, &ToastersPM::HideToasters);
  BindDelegate<ShowToasters>(container, &ToastersPM::ShowToasters);
}

void InstallWaysToaster(Core::Container& container) {
  // Bound under two interfaces, while the commands below name the concrete class, whose member
  // functions BindDelegate takes.
  container.Bind<WaysToasterPM>().As<IWaysToasterPM, IWaysToasterExecutor>();
  BindDelegate<ShowWaysToaster>(container, &WaysToasterPM::Show);
  BindDelegate<HideWaysToaster>(container, &WaysToasterPM::Hide);
  BindDelegate<ClearWaysToaster>(container, &WaysToasterPM::ClearWaysToaster);
  BindDelegate<DisplayGameWaysOnToaster>(container, &WaysToasterPM::ShowGameWays);
  BindDelegate<DisplayWinWaysOnToaster>(container, &WaysToasterPM::ShowWinWays);
  BindDelegate<DisplayWinLineCountOnToaster>(container, &WaysToasterPM::ShowWinLineCount);
  BindDelegate<DisplayBonusSelectOnToaster>(container, &WaysToasterPM::ShowBonusSelect);
  BindDelegate<DisplayBonusRetriggerOnToaster>(container, &WaysToasterPM::ShowBonusRetrigger);
  // Despite its general name, this command reaches the ways toaster;
  // DisplayBonusRoundEndedOnGameToaster is its counterpart for the game toaster.
  BindDelegate<DisplayBonusRoundEnded>(container, &WaysToasterPM::ShowBonusRoundEnded);
  BindDelegate<DisplayBonusRoundOnWaysToaster>(container, &WaysToasterPM::ShowBonusRound);
  BindDelegate<DisplayFreeGamesWinOnWaysToaster>(container, &WaysToasterPM::ShowFreeGamesWin);
}

void InstallGameToaster(Core::Container& container) {
  container.Bind<GameToasterPM>().As<IGameToasterPM, IGameToasterExecutor>();
  BindDelegate<ShowGameToaster>(container, &GameToasterPM::Show);
  BindDelegate<HideGameToaster>(container, &GameToasterPM::Hide);
  BindDelegate<ShowBonusRoundToaster>(container, &GameToasterPM::ShowBonusRound);
  BindDelegate<ShowGameTotalWinToaster>(container, &GameToasterPM::ShowGameTotalWin);
  BindDelegate<ShowGameOverToaster>(container, &GameToasterPM::ShowGameOver);
  BindDelegate<ClearGameToaster>(container, &GameToasterPM::Clear);
  BindDelegate<DisplayFreeGamesWinOnToaster>(container, &GameToasterPM::ShowFreeGamesWin);
  // The two free-games wins are separate commands, so the choice about accumulation lies with
  // whoever issues the command.
  BindDelegate<DisplayFreeGamesWinOnToasterWithoutAccumulation>(
      container, &GameToasterPM::ShowFreeGamesWinWithoutAccumulation);
  BindDelegate<DisplayBonusRoundEndedOnGameToaster>(container, &GameToasterPM::ShowBonusRoundEnded);
}

}  // namespace

void ToastersInstaller::InstallBindings(Core::Container& container) {
  container.BindValue(config);
  InstallToasterPairs(container);
  InstallWaysToaster(container);
  InstallGameToaster(container);
}

void ToastersMonoInstaller::Describe(Core::TypeTable<ToastersMonoInstaller>& type) {
  using Self = ToastersMonoInstaller;
  // Exposes the config under this key; the component's InstallBindings passes it on to
  // ToastersInstaller.
  type.Base<Engine::InstallerComponent>().Field("toastersConfig", &Self::toastersConfig);
}

}  // namespace Qor::Slots::Keypad::Toasters

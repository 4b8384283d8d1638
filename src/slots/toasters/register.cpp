/*
 * Makes the toaster types known to the type registry: first the installer and the views, then the
 * tasks that drive the strips. Each task is entered under a string made of a common prefix and its
 * class name.
 */
#include "slots/toasters/register.h"

#include "slots/sequences/registry.h"
#include "slots/toasters/installer.h"
#include "slots/toasters/views.h"

namespace Qor::Slots {

void RegisterToasters(Core::TypeRegistry& registry) {
  using namespace Keypad::Toasters;
  // ToasterView is not in the list; both strip views name it as their base when they describe
  // themselves.
  registry.Add<ToastersMonoInstaller, ToasterContainerView, GameToasterView, WaysToasterView>();
  // The string is written out by hand and does not follow the class: after a task is renamed, its
  // old key stands until it is changed here as well.
  RFKTask<ShowGameToaster>(registry, "Apex5ShowGameToaster");
  RFKTask<HideGameToaster>(registry, "Apex5HideGameToaster");
  RFKTask<ShowBonusRoundToaster>(registry, "Apex5ShowBonusRoundToaster");
  RFKTask<ShowGameTotalWinToaster>(registry, "Apex5ShowGameTotalWinToaster");
  RFKTask<ShowGameOverToaster>(registry, "Apex5ShowGameOverToaster");
  RFKTask<ClearGameToaster>(registry, "Apex5ClearGameToaster");
  RFKTask<DisplayFreeGamesWinOnToaster>(registry, "Apex5DisplayFreeGamesWinOnToaster");
  RFKTask<DisplayFreeGamesWinOnToasterWithoutAccumulation>(
      registry, "Apex5DisplayFreeGamesWinOnToasterWithoutAccumulation");
  // DisplayBonusRoundEnded below is another task under a key that differs only at its end, so the
  // two are easily confused.
  RFKTask<DisplayBonusRoundEndedOnGameToaster>(registry, "Apex5DisplayBonusRoundEndedOnGameToaster");
  RFKTask<ShowWaysToaster>(registry, "Apex5ShowWaysToaster");
  RFKTask<HideWaysToaster>(registry, "Apex5HideWaysToaster");
  RFKTask<ClearWaysToaster>(registry, "Apex5ClearWaysToaster");
  RFKTask<DisplayGameWaysOnToaster>(registry, "Apex5DisplayGameWaysOnToaster");
  RFKTask<DisplayWinWaysOnToaster>(registry, "Apex5DisplayWinWaysOnToaster");
  RFKTask<DisplayWinLineCountOnToaster>(registry, "Apex5DisplayWinLineCountOnToaster");
  RFKTask<DisplayBonusSelectOnToaster>(registry, "Apex5DisplayBonusSelectOnToaster");
  RFKTask<DisplayBonusRetriggerOnToaster>(registry, "Apex5DisplayBonusRetriggerOnToaster");
  RFKTask<DisplayBonusRoundEnded>(registry, "Apex5DisplayBonusRoundEnded");
  RFKTask<DisplayBonusRoundOnWaysToaster>(registry, "Apex5DisplayBonusRoundOnWaysToaster");
  RFKTask<DisplayFreeGamesWinOnWaysToaster>(registry, "Apex5DisplayFreeGamesWinOnWaysToaster");
}

}  // namespace Qor::Slots

/*
 * Registers the partner's scene components and sequence tasks with the type registry. Components
 * go in by type alone, while each task also gets the string under which it is registered.
 */
#include "slots/partner/register.h"

#include "slots/partner/init.h"
#include "slots/partner/installers.h"
#include "slots/partner/spin_result_parser.h"
#include "slots/partner/top_bar.h"
#include "slots/partner/winning_symbols.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots {

void RegisterPartner(Core::TypeRegistry& registry) {
  registry.Add<Apex5::Apex5RemoteSpinServiceMonoInstaller, Apex5::Apex5MathModelInstaller>();
  RFKTask<Apex5::Apex5InitRequestTask>(registry, "Apext5InitRequestTask");
  RFKTask<Apex5::LoadApex5MathModelTask>(registry, "LoadApex5MathModelTask");
  // The string is independent of the class name, here without its Task ending. Renaming a class
  // therefore leaves the registered name as it was.
  RFKTask<Apex5::Apex5RestoreReelsFromSavedReelsTask>(registry, "Apex5RestoreReelsFromSavedReels");

  using namespace Apex5;
  registry.Add<Apex5TopBarView, Apex5AnimateWinningSymbolsView, Apex5WinLinesMonoInstaller>();
  // The only task here with a parameter, declared with its type and the name MessageType.
  RFKTask<Apex5ShowTopBarMessageTask>(registry, "Apex5ShowTopBarMessage",
                                      {RFKParameter<Apex5TopBarMessageType>("MessageType")});
  RFKTask<AnimateAllWinningSymbolOnce>(registry, "AnimateAllWinningSymbolOnce");
  RFKTask<AnimateBonusSymbolsIntro>(registry, "AnimateBonusSymbolsIntro");
  RFKTask<AnimateBonusSymbolsOnce>(registry, "AnimateBonusSymbolsOnce");
  RFKTask<AnimateMinorWinningSymbolOnce>(registry, "AnimateMinorWinningSymbolOnce");
  RFKTask<AbortAnimatingSymbols>(registry, "AbortAnimatingSymbols");
  RFKTask<PlayBonusSymbolsIntroMusicWithDarkOverlay>(registry, "PlayBonusSymbolsIntroMusicWithDarkOverlay");
  RFKTask<AnimateBonusSymbols>(registry, "AnimateBonusSymbols");
  RFKTask<StopAnimateBonusSymbols>(registry, "StopAnimateBonusSymbols");
}

}  // namespace Qor::Slots

/*
 * Makes the debug components, their data types and one task known to the type registry, in a
 * single call. The registry is also what LoadAssetBundleDebug hands to a bundle when it reads one.
 */
#include "slots/debug/register.h"

#include "slots/debug/bootstrap.h"
#include "slots/debug/buttons.h"
#include "slots/debug/export_fsm.h"
#include "slots/debug/force_reels_view.h"
#include "slots/debug/frame_tools.h"
#include "slots/debug/game_buttons.h"
#include "slots/debug/loaders.h"
#include "slots/debug/precog_override.h"
#include "slots/debug/spin_catalogue.h"
#include "slots/debug/state_machine_panels.h"
#include "slots/debug/symbol_animation_test.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots {

void RegisterDebug(Core::TypeRegistry& registry) {
  using namespace Debug;
  // DebugSpin and DebugSpins are plain data rather than components; they stand here because they
  // describe fields too. A new type needs its header included above as well as its place in one of
  // these lists.
  registry.Add<ForceReelsDebugView, ForceReelButtonView, ForceCustomReelButtonView, DebugForceReels>()
      .Add<DebugPrecogOverride, DebugAnimateSymbols, DebugFlipbookAnimator, DebugFlipbookAnimatorGroup>()
      .Add<DebugContainerTopBarBalance, DebugApex5SpinButton, DebugModifyBetButton, DebugVersionText>()
      .Add<DebugPauseButton, InternalPauseResume, DebugToggleTimeSpeed>()
      .Add<DebugCoinPixieMultiplier, DebugCoinPixieRandomAward, DebugWinCoordsButton, DebugIntegration>()
      .Add<FramerateThrotler, FPSCounter, ToggleDebugVisibility>()
      .Add<DebugSpin, DebugSpins, DebugSpinsResolver, DebugLocalSpinsResolver, DebugUserSpinTapSimulator>()
      .Add<DebugAnticipationButtons, DebugBigWin, DebugDarkOverlayAlt, DebugHideOverlayButton>()
      .Add<DebugShowDarkOverlayButton, DebugSetKeypadMode, TriggerPayTableMessages, DebugPaytableButton>()
      .Add<DebugTaskInfoButton, DebugFSMPanel, DebugStateMachinePanel, DebugLiveGraphs, DebugRunningGraphs>()
      .Add<DebugExportFSM, LoadAssetBundleDebug, LoadPrefabDebug, TileSymbolAnimationManualTest>();
  // The task's name and its one text parameter are given as strings, so renaming the C++ type does
  // not change them.
  RFKTask<DebugPrintLogTask>(registry, "DebugPrintLog", {RFKParameter<std::string>("message")});
}

}  // namespace Qor::Slots

/*
 * Hands the bingo game's types to the registry that the caller owns, in one function made of Add
 * calls grouped roughly by area: rules and cards, balls, screens, buttons, messages and bonuses,
 * sound, animation and layout. The function keeps no state of its own and creates no component.
 * Types travel as template arguments, not as strings, so a type that is renamed or removed breaks
 * the build here rather than going missing at run time.
 */
#include "games/juniper_bingo/register.h"

#include "core/type_registry.h"
#include "games/juniper_bingo/audio.h"
#include "games/juniper_bingo/basket.h"
#include "games/juniper_bingo/buttons.h"
#include "games/juniper_bingo/card_manager.h"
#include "games/juniper_bingo/cards.h"
#include "games/juniper_bingo/control.h"
#include "games/juniper_bingo/effects.h"
#include "games/juniper_bingo/messages.h"
#include "games/juniper_bingo/purchases.h"
#include "games/juniper_bingo/queue.h"
#include "games/juniper_bingo/scene_parts.h"
#include "games/juniper_bingo/score.h"
#include "games/juniper_bingo/screens.h"
#include "games/juniper_bingo/tutorial.h"
#include "games/shared/atlas_references.h"

namespace Games::JuniperBingo {

// A new component that scenes refer to needs its header included above and its name in one of
// these lists. The grouping is for readers.
void Register(Core::TypeRegistry& registry) {
  registry.Add<BingoEventManager, BingoGameControl, BingoWallet, BingoScoreCalculator, BingoCardWinningsRow,
               BingoPotentialWinningsDisplay, BingoSelectionBasket, BingoSpecialBallType, BingoBonusBallType,
               BingoPrizeBallType, BingoWildBallType, BingoWildBallSelection>();
  registry.Add<BingoNumberGridHolder, BingoCardNumber, BingoCard, BingoCardButton, BingoCardResults,
               BingoNumberGrid, BingoBoardNumber, BingoReviewBoard, BingoBonusPlayOn>();
  registry.Add<BingoBallDisplay, BingoBallQueue, BingoRemainingBallsDisplay, BingoCardManager,
               CardMovementPhone>();
  registry.Add<JuniperBingoInstaller, BingoScreenState, BingoSetupState, BingoPlayState, BingoResultsState>();
  registry.Add<BingoPushButton, BingoEventButton, BingoPlayButton, BingoRebetButton, BingoPlayPauseButton,
               BingoPauseOverlayButton, BingoHopperPauseButton, BingoHelpButton, BingoHelpCloseButton,
               BingoGameSpeedButton, BingoGameOptionButton, BingoCardCountMark, BingoReviewToggleButton,
               BingoFinishButton, BingoForceFinishButton>();
  registry.Add<BingoMessageDisplay, BingoPurchaseLookup, DiscountDisplay, BingoBonusBallTracker,
               BingoBonusBallsView, BingoRocketButton, BingoProgressionManager, BingoProgressionButton,
               BingoFTUEControl, ResolutionSwitcherBingo, BingoPuzzlePieceEffect, RocketEffects,
               OldScriptedBonusService>();
  registry.Add<BingoMusic, BingoUISoundController, BingoVocalCaller, SoundController, SoundDebug>();
  registry
      .Add<BingoBallAppearanceAnimation, BingoMoveWithFade, BingoLoadingSpinner, PfxAnimation, WidgetAlpha,
           PlayAfterDelay, BingoGameStartAnimation, BingoBonusTokenAnimation, BingoCheatControl>();
  // General scene parts from scene_parts.h. LinearPathMover is listed although
  // TweenExt::LinearPathMove also adds it from code.
  registry
      .Add<PhoneAdjustment, PositionByAspect, ScaleByAspect, LazyAnchor, ActivateTweens, PauseWidgetTweens,
           PauseTween, PeriodicAnimation, IconBounce, MovingShine, PulseShine, UIImageButtonExtended,
           TextResizer, SetTargetFramerate, DialogsManager, DialogInitializer, LinearPathMover>();
  // GlobalHudDetector is the base that the layout types in scene_parts.cpp name in their Describe.
  // Some names here are using-declarations in scene_parts.h, so what gets registered is the Shared
  // type itself, not a copy belonging to bingo.
  registry.Add<GlobalHudDetector, AnchorByAspectPlus, PositionByAspectPlus, ScaleByAspectPlus,
               ScaleCameraByAspectPlus, LodestarSpriteSwap, LodestarUISpriteSwap, LodestarStringSwap,
               LodestarHide, Shared::UIAtlasReference, Shared::UIAtlasFontReference>();
}

}  // namespace Games::JuniperBingo

/*
 * Enters the game's installers, views, services and animation types in the type registry, so that
 * templates can refer to them by name. Register is the single entry point: it adds the types in
 * groups, hands the metagame's types to that module's own function, and ends with two types whose
 * names are given explicitly. The many headers are needed because the types are passed as template
 * arguments.
 */
#include "games/video_bingo/register.h"

#include "core/type_registry.h"
#include "games/video_bingo/animation/animation_manager.h"
#include "games/video_bingo/animation/coin_animator.h"
#include "games/video_bingo/animation/legacy_animator.h"
#include "games/video_bingo/animation/skeleton.h"
#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/boosts/boost_purchase.h"
#include "games/video_bingo/installers/installers.h"
#include "games/video_bingo/loader/video_bingo_loader.h"
#include "games/video_bingo/meta/frame.h"
#include "games/video_bingo/misc/debug_settings.h"
#include "games/video_bingo/screens/boosts.h"
#include "games/video_bingo/screens/cards.h"
#include "games/video_bingo/screens/dialogs.h"
#include "games/video_bingo/screens/free_round.h"
#include "games/video_bingo/screens/help_screen.h"
#include "games/video_bingo/screens/hopper.h"
#include "games/video_bingo/screens/jackpot_panels.h"
#include "games/video_bingo/screens/path_finder.h"
#include "games/video_bingo/screens/phone_layout.h"
#include "games/video_bingo/screens/progression.h"
#include "games/video_bingo/screens/screen_transition.h"
#include "games/video_bingo/screens/tutorials.h"
#include "games/video_bingo/screens/wager_panels.h"
#include "games/video_bingo/screens/wager_screen.h"
#include "games/video_bingo/screens/wild_ball.h"
#include "games/video_bingo/views/components.h"
#include "games/video_bingo/views/references.h"
#include "games/video_bingo/views/screen_load.h"

namespace com::qorgames::videobingo {

// A new component that a template names must be added here or in the metagame's registration, and
// its header included above. The grouping into separate calls follows the areas of the game and
// keeps the lists readable.
void Register(Core::TypeRegistry& registry) {
  registry.Add<VBLoaderInstaller, VideoBingoLoader, VBStartup, CommonGameInstaller, MainGameInstaller,
               CommonGameViewMediatorBinder, MainGameViewMediatorBinder, MainGameInitialiser>();
  registry.Add<injection::VBGameObjectContext, injection::VBSceneContext>();
  registry.Add<VBScreenLoadView, CommonGameObjectRefs, GameObjectRefs, CommonReferenceCache, ReferenceCache,
               ObjectPoolManager, CustomGrid, StackView>();
  registry.Add<VBAudioController, VBAudioList, AnimationManager, AnimEventListener, DebugSettings,
               MobileBingoBoostPurchaseService, VBCreditBoostPurchaseService>();
  registry.Add<LegacyAnimator, LegacyAnimatorManager, AssetReference, FTUEConfig, DeviceDependentComponent,
               DestroyAfterTime, OrderedExecution, MarkForPositionConfig, SortRenderer, StarburstCreation,
               ButtonExt, UnmaskedImage>();
  registry.Add<ScreenTransition, HUDTokenView, WagerScreenView, BetPanelView, CardsSelectionView, CreditsView,
               PlayButtonView, CellView, CellsView, CardView, CardsView, BingoBallView, BallHopperView,
               CallerBoardView, CallerBoardCellView, CallerSpeedControlView, GameEndPanelView,
               PlayAgainDialogView, GameOverOnMenuDialogView, BigWinDialogView, DialogManager>();
  registry.Add<SkeletonAnimationDataSerialiser, SpineAutoReset, ExtraBallsBoostView, ExtraDaubsBoostView,
               SingleDaubBoostView, WildBallView, ProgressiveJackPotGameView, JackpotView, BoostsPanelView,
               HelpButtonView, PayoutsPanelView, HelpScreenDialogView, ViewSwitcher, VBLayoutChangeBtnView,
               VBNumberBoardBtnView>();
  registry.Add<MainGameGroupView, MainGameView, MetagameBtnView, ProgressionPanelView, CollectibleCellView,
               PathFinderCellsView>();
  registry.Add<WagerScreenFTUEView, MainGameDaubFTUEView, MainGameFTUESwipeView, EaglePowerupFTUEView,
               RocketPowerupFTUEView, FreeRoundFTUEView, FreeRoundStartFTUEView, FreeRoundEndFTUEView>();
  // The qualifier matters: a bare Register(registry) at this point would find this very function
  // and recurse without end. Types that belong to the metagame are added behind this call, so look
  // for them there and not in the lists above.
  meta::Register(registry);
  // AddAs takes the name as text instead of leaving it to the type. CoinAnimBehavior is nested in
  // CoinAnimator, and the string gives it a plain name without the outer class. Templates must use
  // exactly this string, so changing it breaks those that refer to it, whereas renaming the C++
  // class alone does not.
  registry.AddAs<CoinAnimator::CoinAnimBehavior>("CoinAnimBehavior");
  // The slot kit has a pay table view of its own.
  registry.AddAs<PaytableView>("VBPaytableView");
}

}  // namespace com::qorgames::videobingo

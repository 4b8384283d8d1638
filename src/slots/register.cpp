/*
 * Hands one type registry to each feature folder of the slots kit in turn, so that a single call
 * fills it. Every include below brings in one folder's register function, and Register calls each
 * of them once with the same registry. For rendering, that function adds component classes; for
 * the revealing scatters it adds components and sequence tasks. Nothing is returned or kept here,
 * so all results live in the registry that the caller owns. The calls run in alphabetical order of
 * folder.
 */
#include "slots/register.h"

#include "slots/animation/register.h"
#include "slots/anticipation/register.h"
#include "slots/attention/register.h"
#include "slots/audio/register.h"
#include "slots/autoplay/register.h"
#include "slots/balance/register.h"
#include "slots/bet_up_prompts/register.h"
#include "slots/bets/register.h"
#include "slots/big_win/register.h"
#include "slots/coin_pixie/register.h"
#include "slots/common_features/register.h"
#include "slots/debug/register.h"
#include "slots/flying_tokens/register.h"
#include "slots/free_spins/register.h"
#include "slots/game_events/register.h"
#include "slots/game_integration/register.h"
#include "slots/game_states/register.h"
#include "slots/gifted_spins/register.h"
#include "slots/global_values/register.h"
#include "slots/installers/register.h"
#include "slots/jackpots/register.h"
#include "slots/keypad/register.h"
#include "slots/lock_n_spin/register.h"
#include "slots/logging/register.h"
#include "slots/math_model/register.h"
#include "slots/message_display/register.h"
#include "slots/multiplier/register.h"
#include "slots/mystery/register.h"
#include "slots/overlays/register.h"
#include "slots/partner/register.h"
#include "slots/paytable/register.h"
#include "slots/popups/register.h"
#include "slots/precog/register.h"
#include "slots/progressive_jackpot/register.h"
#include "slots/providers/register.h"
#include "slots/reels/register.h"
#include "slots/rendering/register.h"
#include "slots/revealing_scatters/register.h"
#include "slots/rocket/register.h"
#include "slots/scatter_bucks/register.h"
#include "slots/sequences/register.h"
#include "slots/spin/register.h"
#include "slots/standalone/register.h"
#include "slots/stepper/register.h"
#include "slots/super_stacks/register.h"
#include "slots/symbol_dimming/register.h"
#include "slots/symbols/register.h"
#include "slots/tiles/register.h"
#include "slots/toasters/register.h"
#include "slots/transitions/register.h"
#include "slots/tumbling/register.h"
#include "slots/utils/register.h"
#include "slots/video/register.h"
#include "slots/wilds/register.h"
#include "slots/win_lines/register.h"
#include "slots/win_presentation/register.h"
#include "slots/win_tiers/register.h"

namespace Qor::Slots {

// A new folder needs two edits, its include above and its call here: the include alone compiles
// but registers nothing. The registry is only passed on by reference, so all folders write into
// the same object. If one call throws, the folders after it are not registered.
void Register(Core::TypeRegistry& registry) {
  RegisterAnimation(registry);
  RegisterAnticipation(registry);
  RegisterAttention(registry);
  RegisterAudio(registry);
  RegisterAutoplay(registry);
  RegisterBalance(registry);
  RegisterBetUpPrompts(registry);
  RegisterBets(registry);
  RegisterBigWin(registry);
  RegisterCoinPixie(registry);
  RegisterCommonFeatures(registry);
  RegisterDebug(registry);
  RegisterFlyingTokens(registry);
  RegisterFreeSpins(registry);
  RegisterGameEvents(registry);
  RegisterGameIntegration(registry);
  RegisterGameStates(registry);
  RegisterGiftedSpins(registry);
  RegisterGlobalValues(registry);
  RegisterInstallers(registry);
  RegisterJackpots(registry);
  RegisterKeypad(registry);
  RegisterLockNSpin(registry);
  RegisterLogging(registry);
  RegisterMathModel(registry);
  RegisterMessageDisplay(registry);
  RegisterMultiplier(registry);
  RegisterMystery(registry);
  RegisterOverlays(registry);
  RegisterPartner(registry);
  RegisterPaytable(registry);
  // The function is spelled PopUps although its folder is popups, so a search by folder name has
  // to ignore case.
  RegisterPopUps(registry);
  RegisterPrecog(registry);
  RegisterProgressiveJackpot(registry);
  RegisterProviders(registry);
  RegisterReels(registry);
  RegisterRendering(registry);
  // This runs before RegisterSequences, although it adds sequence tasks itself. Its tasks
  // therefore go into a registry that RegisterSequences has not reached yet.
  RegisterRevealingScatters(registry);
  RegisterRocket(registry);
  RegisterScatterBucks(registry);
  RegisterSequences(registry);
  RegisterSpin(registry);
  RegisterStandalone(registry);
  RegisterStepper(registry);
  RegisterSuperStacks(registry);
  RegisterSymbolDimming(registry);
  RegisterSymbols(registry);
  RegisterTiles(registry);
  RegisterToasters(registry);
  RegisterTransitions(registry);
  RegisterTumbling(registry);
  RegisterUtils(registry);
  RegisterVideo(registry);
  RegisterWilds(registry);
  RegisterWinLines(registry);
  RegisterWinPresentation(registry);
  RegisterWinTiers(registry);
}

}  // namespace Qor::Slots

/*
 * Follows a base-game spin and decides how long the last reel waits and which moons animate. New
 * spin data sets the stop delays, the start of the spin subscribes to each reel's bounce back, and
 * each stop adds its moons to _symbolTiles, whose size steers attention or rest. Completion drops
 * the subscriptions, and the next start empties the list.
 */
#include "games/pinecrest_2/anticipation.h"

#include "core/numbers.h"
#include "slots/tiles/tile_animation.h"

namespace Qor::Slots::Pinecrest2 {
namespace {

constexpr int kBaseReels = 5;
constexpr const char* kMoon = "X";

void Idle(ITileView& tile) {
  if (Engine::Animator* animator = tile.TileAnimator().Animator()) animator->SetTrigger("TriggerIdle");
}

}  // namespace

void PinemoreSymbolAnticipationPresenter::Describe(
    Core::TypeTable<PinemoreSymbolAnticipationPresenter>& type) {
  using Self = PinemoreSymbolAnticipationPresenter;
  type.Base<Component>().Inject(&Self::Init).Field("extraDelaySeconds", &Self::extraDelaySeconds);
}

void PinemoreSymbolAnticipationPresenter::Init(
    IVisibleStoppedTilesModel& visible, IReelsGridStateModel& gridState, ISpinDataProvider& provider,
    IReelsContainerPM& container, Audio::IAnimationDrivenAudioPlayerController* player,
    ISpinScheduler& spinScheduler, Reels::IReelsAnimationGetter& getter, LocknSpinPresenter& presenter) {
  tiles = visible;
  grid = gridState;
  spinData = provider;
  reels = container;
  // The audio player is optional and is tested again before the landing sound is played.
  if (player) audio = *player;
  scheduler = spinScheduler;
  animations = getter;
  lockSpin = presenter;
  // The strategies read these entries while the reels spin, so the vector must not reallocate
  // under them. Five slots are enough, as OnSpinData clears it and adds at most one entry per base
  // reel.
  delays.reserve(kBaseReels);
  container.Started.Add(this, &PinemoreSymbolAnticipationPresenter::OnStarted);
  container.Completed.Add(this, &PinemoreSymbolAnticipationPresenter::OnCompleted);
  provider.SpinDataUpdated.Add(this, &PinemoreSymbolAnticipationPresenter::OnSpinData);
}

void PinemoreSymbolAnticipationPresenter::OnStarted() {
  _symbolTiles.clear();
  duringSpin.Clear();
  for (int reel = 0; reel < kBaseReels; ++reel) {
    try {
      // Bound to duringSpin rather than to the component, so that clearing the scope ends these
      // subscriptions and none pile up from spin to spin.
      grid->GetReelSpinEvents(reel).BounceBackStarted.Add(&duringSpin,
                                                          [this](int stopped) { OnReelStopped(stopped); });
    } catch (const std::exception&) {
      // A reel that has never been registered has no events.
    }
  }
}

// Only the last reel waits, and only while three or four moons stand on the first four.
void PinemoreSymbolAnticipationPresenter::OnSpinData() {
  if (!spinData->CurrentSpinResult() || spinData->GameState() != "BASEGAME") return;
  const int count = Core::Count(spinData->GetReelGridSymbols());
  const int onFirstFour = lockSpin->GetLockedSymbolCountTillReel(3, true);
  delays.clear();
  float extra = 0;
  for (int reel = 0; reel < std::min(count, kBaseReels); ++reel) {
    Reels::ReelSpinAnimationConfigVO& delay =
        delays.emplace_back(animations->GetCurrentReelAnimationConfigForReel(reel));
    delay.stopDelaySeconds += extra;
    const auto found = reels->ReelSpinningStrategies().find(reel);
    if (found != reels->ReelSpinningStrategies().end() && found->second)
      found->second->SetAnimationConfig(delay);
    // Added after reel 3 has its own delay, so that only reel 4 is held back: with three moons and
    // the default setting it stops 1.5 seconds later. Five or more moons add nothing.
    if (reel == 3 && (onFirstFour == 3 || onFirstFour == 4)) extra += extraDelaySeconds;
  }
}

void PinemoreSymbolAnticipationPresenter::ToIdle() {
  for (const auto& tile : _symbolTiles) {
    if (tile) Idle(*tile);
  }
}

// A moon that lands while six are still possible draws attention; once they are not, all go back to rest.
void PinemoreSymbolAnticipationPresenter::OnReelStopped(int reel) {
  const TileList landed = tiles->GetTilesWithSymbolIDOnReel(reel, kMoon);
  for (const auto& tile : landed) _symbolTiles.push_back(tile);
  const int seen = Core::Count(_symbolTiles);
  // A quick stop skips attention and sound; the moons are still collected, and the last reel sends
  // them to rest.
  if (scheduler->IsQuickStopRequested()) {
    if (reel == 4) ToIdle();
    return;
  }
  if (landed.empty()) {
    if ((reel == 3 && seen < 3) || (reel == 4 && seen < 6)) ToIdle();
    return;
  }
  // The first three reels always count as promising. On reel 3 a third moon in total is needed, on
  // reel 4 a sixth: a second moon landing on reel 3 sends both to rest instead.
  const bool promising = reel <= 2 || (reel == 3 && seen > 2) || (reel == 4 && seen > 5);
  if (!promising) return ToIdle();
  for (const auto& tile : landed) {
    if (tile) tile->TileAnimator().Animate(Tiles::TileAnimation::ATTENTION);
  }
  if (audio) audio->PlayOneShotClip("Moon_Land");
}

void PinemoreSymbolAnticipationPresenter::OnCompleted() {
  duringSpin.Clear();
  // Five moons or fewer end at rest; from six on, the tiles keep the animation they have.
  if (Core::Count(_symbolTiles) <= 5) ToIdle();
}

}  // namespace Qor::Slots::Pinecrest2

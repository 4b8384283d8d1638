/*
 * Draws attention to free-game symbols as their reels land. The base task picks the reels that
 * qualify, starts sound and tile animation at each bounce back, and crosses a reel off when its
 * animation ends; the last one completes the task. The derived task may first switch the reels to
 * the anticipation config. It can also collect the landed tiles, let them pulse, and stop them
 * when a reel lands without the symbol. The installer binds the model and the sounds from the
 * config.
 */
#include "slots/attention/attention.h"

#include <algorithm>

#include "core/numbers.h"
#include "slots/anticipation/tasks.h"
#include "slots/game_states/names.h"

namespace Qor::Slots::GameFeatures::Attention {

AttentionAnimationModel::AttentionAnimationModel(std::string freeGameSymbol, std::vector<int> reels,
                                                 ISpinDataProvider& spinData)
    : freeGameSymbol(std::move(freeGameSymbol)), reels(std::move(reels)), spinData(spinData) {
  // Wait stops at the first reel without the symbol and IsAttentionAnimationNeeded looks at the
  // front one, so both need ascending order. The parameter has been moved from, hence `this`.
  std::ranges::sort(this->reels);
}

AttentionAnimationTask::AttentionAnimationTask(IReelsGridStateModel& gridState,
                                               IAttentionAnimationModel& model,
                                               IVisibleStoppedTilesModel& tiles,
                                               Audio::IAudioSources& audioSources,
                                               Audio::IAudioClipModel& clips)
    : gridState(gridState),
      model(model),
      tiles(tiles),
      clips(clips),
      sources(Core::TypeOf<AttentionAudio>().enumerators.size()) {
  for (auto& source : sources) source = audioSources.GetIndependentAudioSource();
}

void AttentionAnimationTask::Wait() {
  reelsLeft.clear();
  for (const int reel : model.Reels()) {
    // A gap ends the search: with reels {0, 1, 2, 3} and symbols on 0, 1 and 3, only 0 and 1 are
    // animated.
    if (model.GetRowFreeGameSymbol(reel) < 0) break;
    reelsLeft.insert(reel);
  }
  if (reelsLeft.empty()) return Complete();
  for (const int reel : reelsLeft) {
    gridState.GetReelSpinEvents(reel).BounceBackStarted.Add(&run, [this, reel] { Animate(reel); });
  }
}

void AttentionAnimationTask::Animate(int reel) {
  // The reel number serves both as source index and as AttentionAudio value. There are five
  // values, so reel 5 would be animated without a sound.
  if (Core::HasIndex(sources, reel))
    Core::At(sources, reel)->PlayOneShot(clips.GetAudioClip(static_cast<AttentionAudio>(reel)));
  ITileAnimator& animator = SymbolOn(reel)->TileAnimator();
  animator.Completed.Add(&run, [this, reel](ITileView& tile, const std::string& animation) {
    // The tile reports other animations here too, so the name is checked. The erase makes each
    // reel count once, and it comes before the test for the last one.
    if (animation == TileAnimationId::ATTENTION && reelsLeft.erase(reel) > 0)
      OnAttentionOver(tile, reelsLeft.empty());
  });
  animator.Animate(TileAnimation::ATTENTION);
}

void AttentionAnimationTask::OnAttentionOver(ITileView&, bool wasLast) {
  if (wasLast) Complete();
}

void ShowAttentionAnimationTask::Wait() {
  // The config is changed even if a quick stop has already been requested, since that check comes
  // after it.
  if (isAnticipating && isAnticipating->isMet())
    changer.ChangeAnimationConfig(ReelAnimationConfig::ANTICIPATION);
  if (scheduler.IsQuickStopRequested()) return Complete();
  // The base Wait goes last because it completes the task at once when no reel qualifies.
  if (hasPotentialAnim) FollowPotentialWin();
  AttentionAnimationTask::Wait();
}

void ShowAttentionAnimationTask::FollowPotentialWin() {
  potentialWinTiles.clear();
  scheduler.QuickStopRequested.Add(&run, [this] {
    // Once a symbol has been collected, a quick stop no longer ends the task from here.
    if (potentialWinTiles.empty()) Complete();
  });
  // All configured reels are followed, not just those that qualify, because the first one without
  // the symbol ends the pulsing.
  for (const int reel : model.Reels()) {
    if (!Anticipation::CheckReelsExist(gridState, {reel})) continue;
    gridState.GetReelSpinEvents(reel).SpinCompleted.Add(&run, [this, reel] { OnReelStopped(reel); });
  }
}

// With symbols on reels 0 and 1 but not on 2, the first two stops collect a tile each, and the
// third stops both tiles and completes. The list is emptied before the tiles are stopped, so
// OnAttentionOver no longer finds them and cannot start a pulse again.
void ShowAttentionAnimationTask::OnReelStopped(int reel) {
  if (model.GetRowFreeGameSymbol(reel) >= 0) {
    potentialWinTiles.push_back(SymbolOn(reel));
    return;
  }
  // No later reel qualifies, and a tile that is stopped never reports the end of its attention.
  for (const Core::Ref<ITileView>& tile : std::exchange(potentialWinTiles, {})) {
    tile->TileAnimator().Animate(TileAnimation::STOP);
  }
  Complete();
}

void ShowAttentionAnimationTask::OnAttentionOver(ITileView& tile, bool wasLast) {
  // Tiles are collected only with `hasPotentialAnim`, so without it nothing pulses.
  const bool isCollected = std::ranges::find(potentialWinTiles, Core::Ref(&tile)) != potentialWinTiles.end();
  // If three symbols lead to free spins, the first two may pulse after their attention, but the
  // last one to finish does not.
  const bool hasTriggered =
      wasLast && spinData.NextGameState() == Core::EnumName(GameStates::GameModeEnum::FREESPINS);
  if (wasLast) Complete();
  if (isCollected && !hasTriggered) tile.TileAnimator().Animate(TileAnimation::POTENTIAL_WIN);
}

void AttentionInstaller::InstallBindings(Core::Container& container) {
  // The symbol and the reels are the model's first two constructor arguments; the spin data is not
  // given here.
  container.Bind<AttentionAnimationModel>().As<IAttentionAnimationModel>().With(config.freeGameSymbolID,
                                                                                config.reels);
  Audio::AudioMapUtils::InstallAudio(container, config.attentionAudio.GetValues<AttentionAudio>());
  container.BindValue(config);
}

void AttentionMonoInstaller::Describe(Core::TypeTable<AttentionMonoInstaller>& type) {
  type.Base<Component>().Base<AttentionConfigVO>();
}

}  // namespace Qor::Slots::GameFeatures::Attention

/*
 * Animates landing scatters and plays a sound for each. Wait asks the model which reels qualify
 * and subscribes to their bounce-back; Animate then handles one reel at a time, and the last of
 * them completes the task.
 */
#include "slots/attention/scatters.h"

#include "slots/anticipation/conditions.h"
#include "slots/logging/log.h"

namespace Qor::Slots::GameFeatures::ScatterAttention {
namespace {

constexpr int kFirstScatterReel = 1;
constexpr int kLastScatterReel = 3;

}  // namespace

bool AnimateScattersModel::IsScattersAnimationNeeded() const {
  return GetRowScatterSymbol(kFirstScatterReel) >= 0;
}

int AnimateScattersModel::GetRowScatterSymbol(int reelIndex) const {
  return Anticipation::FirstRowWithSymbol(spinData, reelIndex, symbolIds.GetScatterSymbolID());
}

void AnimateScattersTask::Wait() {
  // Without a scatter on the first reel nothing would be subscribed below, and no callback could
  // complete the task.
  if (!model.IsScattersAnimationNeeded()) return Complete();
  animatedTilesLeft = 0;
  // Stops at the first reel without a scatter: with scatters on reels 1 and 3 but not 2, the count
  // is 1 and reel 3 is not animated.
  for (int reel = kFirstScatterReel; reel <= kLastScatterReel && model.GetRowScatterSymbol(reel) >= 0;
       ++reel) {
    ++animatedTilesLeft;
    gridState.GetReelSpinEvents(reel).BounceBackStarted.Add(&run, [this, reel] { Animate(reel); });
  }
}

void AnimateScattersTask::Animate(int reel) {
  tiles.GetTileForCoord({reel, model.GetRowScatterSymbol(reel)})
      ->TileAnimator()
      .Animate(TileAnimation::ATTENTION);
  audioSources.SoundEffects().PlayOneShot(clips.GetAudioClip(ScatterAttentionAudio::ScatterAttention));
  if (--animatedTilesLeft == 0) Complete();
}

void AnimateScattersTask::Complete() {
  Log::INFO("AnimateScattersTask.Complete");
  EventTask::Complete();
}

}  // namespace Qor::Slots::GameFeatures::ScatterAttention

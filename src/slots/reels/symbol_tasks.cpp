/*
 * Tasks that animate tiles on the stopped reels, stop them, or let the player pick one, and a
 * component that starts animations from a configured list. Those that wait for an animation hand
 * their tiles to a TileAnimationWait, which counts them down and then calls back into the task,
 * and that callback leads to Complete. Waiting tasks subscribe to tiles, reels or the scheduler
 * under their own address, and must drop those subscriptions before they complete or run again, or
 * an old event would act on a new run.
 */
#include "slots/reels/symbol_tasks.h"

#include <algorithm>

#include "core/numbers.h"
#include "slots/logging/log.h"
#include "slots/reels/symbol_combinations.h"
#include "slots/tiles/tile_animators.h"

namespace Qor::Slots::Reels::Tasks {

void TileAnimationWait::Play(const TileList& tiles, const std::string& animation, Core::Action<> onDone,
                             Until until) {
  Cancel();
  if (tiles.empty()) {
    onDone();
    return;
  }
  // The whole list is stored before any tile starts. If tiles were added one by one, a still
  // picture in first place would empty the list and report the end too early: with three tiles of
  // which the first is still, the count goes from 3 to 2 and the wait goes on.
  pending = tiles;
  done = std::move(onDone);
  // Walks the caller's list and not `pending`, because Release erases from `pending` during the
  // loop.
  for (const Core::Ref<ITileView>& tile : tiles) {
    ITileAnimator& animator = tile->TileAnimator();
    // A still picture has no end to report.
    if (dynamic_cast<Tiles::DefaultBaseTileAnimator*>(&animator) != nullptr) {
      Release(*tile);
      continue;
    }
    tile->OnRemove.Add(this, &TileAnimationWait::Release);
    // Subscribed before Animate, so that an end reported during that call is not missed. The name
    // is captured by value, as the handler outlives this call. With ThisAnimationEnds, the end of
    // another animation leaves the tile pending.
    animator.Completed.Add(this, [this, animation, until](ITileView& animated, const std::string& ended) {
      if (until == Until::AnyAnimationEnds || ended == animation) Release(animated);
    });
    animator.Animate(animation);
  }
}

// The callback is dropped along with the subscriptions, so nothing can report the end of this wait
// later. The list is handed over and left empty; a second Cancel gives no tiles.
TileList TileAnimationWait::Cancel() {
  done = nullptr;
  CutTies();
  return std::exchange(pending, {});
}

// Reached by a still picture, by the end of an animation and by the removal of a tile. Both
// subscriptions go at once, so whichever comes first counts and the other cannot release the tile
// again. The last tile out triggers the callback.
void TileAnimationWait::Release(ITileView& tile) {
  tile.OnRemove.RemoveAll(this);
  tile.TileAnimator().Completed.RemoveAll(this);
  std::erase(pending, &tile);
  if (pending.empty()) done.Take()();
}

ShowAnimationTask::ShowAnimationTask(std::string symbolId, std::string animation, bool fireAndForget,
                                     IVisibleStoppedTilesModel& stoppedTiles, TileAnimationWait::Until until)
    : symbolId(std::move(symbolId)),
      stoppedTiles(stoppedTiles),
      animation(std::move(animation)),
      fireAndForget(fireAndForget),
      until(until) {}

void ShowAnimationTask::Execute() {
  // When waiting, Complete comes from the wait, at once if FindTiles gives nothing. Otherwise the
  // task completes as soon as the animations are started.
  if (!fireAndForget) {
    wait.Play(FindTiles(), animation, {this, &ShowAnimationTask::Complete}, until);
    return;
  }
  for (const Core::Ref<ITileView>& tile : FindTiles()) tile->TileAnimator().Animate(animation);
  Complete();
}

ShowAnimationForSymbolOnReelTask::ShowAnimationForSymbolOnReelTask(int reelIndex, std::string symbolId,
                                                                   TileAnimation animation,
                                                                   bool fireAndForget,
                                                                   IVisibleStoppedTilesModel& stoppedTiles)
    : ShowAnimationTask(std::move(symbolId), TileAnimationId::GetText(animation), fireAndForget, stoppedTiles,
                        TileAnimationWait::Until::AnyAnimationEnds),
      reelIndex(reelIndex) {}

ShowAnimationForSymbolOnReelsTask::ShowAnimationForSymbolOnReelsTask(const std::string& reels,
                                                                     std::string symbolId,
                                                                     TileAnimation animation,
                                                                     bool fireAndForget,
                                                                     IVisibleStoppedTilesModel& stoppedTiles)
    : ShowAnimationTask(std::move(symbolId), TileAnimationId::GetText(animation), fireAndForget,
                        stoppedTiles),
      reels(Utils::ParseIndexList(reels)) {}

TileList ShowAnimationForSymbolOnReelsTask::FindTiles() const {
  TileList tiles;
  for (const int reel : reels) {
    const TileList onReel = stoppedTiles.GetTilesWithSymbolIDOnReel(reel, symbolId);
    tiles.insert(tiles.end(), onReel.begin(), onReel.end());
  }
  return tiles;
}

ShowAnimationForSymbolOnReelEventTask::ShowAnimationForSymbolOnReelEventTask(
    int reelIndex, std::string symbolId, TileAnimation animation, AnimationReelTriggerMode trigger,
    bool skippable, bool hasAudio, std::string audioClipId, IVisibleStoppedTilesModel& stoppedTiles,
    IReelsGridStateModel& gridState, ISpinScheduler& scheduler, Audio::IAudioSources& audioSources,
    Audio::IAudioClipModel& audioClips)
    : reelIndex(reelIndex),
      symbolId(std::move(symbolId)),
      animation(TileAnimationId::GetText(animation)),
      trigger(trigger),
      skippable(skippable),
      audioClipId(std::move(audioClipId)),
      stoppedTiles(stoppedTiles),
      gridState(gridState),
      scheduler(scheduler),
      audioClips(audioClips),
      audioSource(hasAudio ? &audioSources.GetIndependentAudioSource() : nullptr) {}

void ShowAnimationForSymbolOnReelEventTask::Execute() {
  // A task can be executed again while its last run is still waiting or playing; that run's wait
  // and subscriptions are cleared before new ones are made.
  wait.Cancel();
  reelSubscription.Cancel();
  skipSubscription.Cancel();
  running = true;

  IReelSpinEventDispatcher& reel = gridState.GetReelSpinEvents(reelIndex);
  Core::Event<int>& moment =
      trigger == AnimationReelTriggerMode::REEL_STOP ? reel.SpinCompleted : reel.BounceBackStarted;
  reelSubscription = moment.Add(this, [this] { OnReelEvent(); });
  if (!skippable) return;
  skipSubscription = scheduler.QuickStopRequested.Add(this, [this] { SkipAnimation(); });
  // After an earlier slam the animation still plays, but the flow does not wait for it.
  if (scheduler.IsQuickStopRequested()) {
    // Cleared before Complete, so that Finish, when the animation ends later, does not complete
    // the task a second time. The reel subscription stays, which is why the animation still plays.
    running = false;
    Complete();
  }
}

void ShowAnimationForSymbolOnReelEventTask::OnReelEvent() {
  // One event per run is enough; a further one from the same reel would restart the animation.
  reelSubscription.Cancel();
  const TileList tiles = stoppedTiles.GetTilesWithSymbolIDOnReel(reelIndex, symbolId);
  // The clip is started once per tile, so two matching tiles play it twice. With no matching tile
  // there is no sound, and the wait below finishes the task at once.
  for (std::size_t i = 0; audioSource && i < tiles.size(); ++i) {
    audioSource->PlayOneShot(audioClips.GetAudioClip(audioClipId));
  }
  wait.Play(tiles, animation, {this, &ShowAnimationForSymbolOnReelEventTask::Finish});
}

// Works in both phases. Before the reel event, dropping the subscription keeps the animation from
// starting and Cancel gives no tiles. After it, the tiles still playing are stopped, and the sound
// with them. Cancel runs before the STOP animations, so their end is not taken for the end of the
// wait.
void ShowAnimationForSymbolOnReelEventTask::SkipAnimation() {
  reelSubscription.Cancel();
  for (const Core::Ref<ITileView>& tile : wait.Cancel()) {
    tile->TileAnimator().Animate(TileAnimation::STOP);
    if (audioSource) audioSource->Stop();
  }
  Finish();
}

void ShowAnimationForSymbolOnReelEventTask::Finish() {
  skipSubscription.Cancel();
  // Completes at most once per Execute: the flag is already false if the task completed early
  // because of a quick stop.
  if (std::exchange(running, false)) Complete();
}

void StopAnimationForSymbolOnEventTask::Execute() {
  // Without the IsSpinning test, a task executed between spins would wait for the end of the next
  // one.
  if (trigger == StopAnimationTriggerMode::SPIN_COMPLETED && scheduler.IsSpinning()) {
    scheduler.Completed.Add(this, &StopAnimationForSymbolOnEventTask::StopAnimations);
  } else {
    StopAnimations();
  }
}

void StopAnimationForSymbolOnEventTask::StopAnimations() {
  // Makes the handler fire once; without it, each later spin would stop the animations and
  // complete the task again. On the direct path there is nothing to remove.
  scheduler.Completed.RemoveAll(this);
  for (const Core::Ref<ITileView>& tile : stoppedTiles.GetTilesWithSymbolID(symbolId)) {
    tile->TileAnimator().Animate(TileAnimation::STOP);
  }
  Complete();
}

WaitForSymbolClickedTask::WaitForSymbolClickedTask(std::string symbolId, std::string notClickedAnimation,
                                                   std::string clickedAnimation, bool waitForClickAnimation,
                                                   IVisibleStoppedTilesModel& stoppedTiles)
    : symbolId(std::move(symbolId)),
      notClickedAnimation(std::move(notClickedAnimation)),
      clickedAnimation(std::move(clickedAnimation)),
      waitForClickAnimation(waitForClickAnimation),
      stoppedTiles(stoppedTiles) {}

void WaitForSymbolClickedTask::Execute() {
  ReleaseAll();
  for (const Core::Ref<ITileView>& tile : stoppedTiles.GetTilesWithSymbolID(symbolId)) {
    // Tiles that are not a TileView are passed over. If that leaves none attached, the task
    // completes below, as no tap could ever end it.
    if (const Core::Ref<TileView> view = tile.As<TileView>()) Attach(*view);
  }
  if (attachedSymbolsData.empty()) Complete();
}

void WaitForSymbolClickedTask::Complete() {
  // Overridden so that, however the task ends, the buttons and colliders are gone before the
  // sequence moves on. After a click the list is already empty and this does nothing.
  ReleaseAll();
  AbstractTask::Complete();
}

void WaitForSymbolClickedTask::Attach(TileView& tile) {
  Engine::Node& node = tile.GetNode();
  const auto& symbol = node.Require<Tiles::ReelSymbolInfo>();
  auto& collider = node.Add<Engine::Collider>();
  collider.size = {symbol.TileWidthReference, symbol.TileHeightReference};
  auto& button = node.Add<Engine::Button>();
  button.onClick.Add(this, [this, clicked = Core::Ref<TileView>(tile)] { OnClicked(*clicked); });
  // A tile may leave the reels while it is still on offer. It must then lose the added components,
  // and the task must stop counting on it.
  tile.OnRemove.Add(this, &WaitForSymbolClickedTask::OnTileRemoved);
  attachedSymbolsData.push_back({tile, collider, button});
}

void WaitForSymbolClickedTask::Release(const AttachSymbolData& attached) {
  if (!attached.symbol) return;
  attached.symbol->OnRemove.RemoveAll(this);
  attached.button->onClick.RemoveAll(this);
  attached.button->DestroyComponent();
  attached.collider->DestroyComponent();
}

void WaitForSymbolClickedTask::ReleaseAll() {
  // The list is emptied before the tiles are released, so calling this again is harmless.
  for (const AttachSymbolData& attached : std::exchange(attachedSymbolsData, {})) Release(attached);
}

void WaitForSymbolClickedTask::OnClicked(TileView& tile) {
  // Copied because ReleaseAll empties the list, while the tiles that were not picked are still
  // needed below. Releasing comes first, so no second tap can be taken while the animations play.
  const std::vector<AttachSymbolData> offered = attachedSymbolsData;
  ReleaseAll();
  for (const AttachSymbolData& other : offered) {
    if (other.symbol != &tile && !notClickedAnimation.empty())
      other.symbol->TileAnimator().Animate(notClickedAnimation);
  }
  // Waiting needs both the flag and an animation name. With the flag set and an empty name, the
  // task completes at once.
  if (!clickedAnimation.empty() && waitForClickAnimation) {
    wait.Play({&tile}, clickedAnimation, {this, &WaitForSymbolClickedTask::Complete});
    return;
  }
  if (!clickedAnimation.empty()) tile.TileAnimator().Animate(clickedAnimation);
  Complete();
}

void WaitForSymbolClickedTask::OnTileRemoved(ITileView& tile) {
  const auto found = std::ranges::find_if(attachedSymbolsData, [&tile](const AttachSymbolData& attached) {
    return attached.symbol.Get() == &tile;
  });
  if (found == attachedSymbolsData.end()) {
    Log::ERROR("[WaitForSymbolClickedTask] : Symbol '{0}' is not attached", tile.SymbolId());
    return;
  }
  // Released before it is erased, as the iterator is invalid afterwards.
  Release(*found);
  attachedSymbolsData.erase(found);
  // With the last offered tile gone, nobody can tap any more, so the task ends without a pick. If
  // one of three goes, the other two stay tappable.
  if (attachedSymbolsData.empty()) Complete();
}

void SymbolAnimatorConfig::Describe(Core::TypeTable<SymbolAnimatorConfig>& type) {
  type.Field("reelIndex", &SymbolAnimatorConfig::reelIndex)
      .Field("symbolIds", &SymbolAnimatorConfig::symbolIds)
      .Field("tileAnimation", &SymbolAnimatorConfig::tileAnimation);
}

void AnimationDrivenSymbolAnimator::Describe(Core::TypeTable<AnimationDrivenSymbolAnimator>& type) {
  type.Base<Engine::Component>()
      .Inject(&AnimationDrivenSymbolAnimator::Init)
      .Field("configs", &AnimationDrivenSymbolAnimator::configs)
      .Method("AnimateSymbolConfiguration", &AnimationDrivenSymbolAnimator::AnimateSymbolConfiguration);
}

void AnimationDrivenSymbolAnimator::AnimateSymbolConfiguration(int configIndex) {
  // An index out of range is ignored, but a valid one needs Init to have run, because stoppedTiles
  // starts out empty. For symbolIds "A,B" and reelIndex 2, each A and each B on reel 2 is
  // animated, and nothing waits for the end.
  if (!Core::HasIndex(configs, configIndex)) return;
  const SymbolAnimatorConfig& config = Core::At(configs, configIndex);
  for (const std::string& id : Utils::SymbolCombinationParser::GetSymbolsPerCombination(config.symbolIds)) {
    for (const Core::Ref<ITileView>& tile : stoppedTiles->GetTilesWithSymbolIDOnReel(config.reelIndex, id)) {
      tile->TileAnimator().Animate(config.tileAnimation);
    }
  }
}

}  // namespace Qor::Slots::Reels::Tasks

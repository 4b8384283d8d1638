/*
 * Collects hearts in the base game and shows them on a progress bar. A base-game result fills the
 * shared progress with level, step, currency and the cells that hold hearts; as a reel stops, its
 * hearts come from a pool, fly to the bar and add their amounts on arrival. A picker's reply
 * rewrites the same progress, sets the bar at once and may mark the level complete. ResetMap reads
 * that mark and IncrementLevel clears it, so ResetMap has to run first. Pooled flying tokens, a
 * reusable notification bubble and two flow tasks complete the set.
 */
#include "games/larkmere/collection.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/type_registry.h"
#include "engine/animation/tweens.h"
#include "engine/content/template.h"
#include "slots/sequences/registry.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::Larkmere {

using namespace LMConstants;

LMCollectionsPresenter::LMCollectionsPresenter(ISpinDataProvider& spinData, Reels::IReelsContainerPM& reels,
                                               IReelsGridStateModel& grid, IPoolManager& pool,
                                               ILMProgressBar& bar, IVisibleStoppedTilesModel& tiles,
                                               ILMDynamicDataModel& data, Core::Container& container)
    : spinData(spinData), grid(grid), pool(pool), bar(bar), tiles(tiles), data(data), container(container) {
  spinData.SpinDataUpdated.Add(this, &LMCollectionsPresenter::OnSpinResultReceived);
  reels.Started.Add(this, &LMCollectionsPresenter::OnSpinStarted);
  // Once all reels are done the stop handlers go, so that a later bounce cannot send the same
  // hearts again.
  reels.Completed.Add(this, [this] { reelStops.Clear(); });
}

// A null status becomes an empty one, so the other methods can use progress without a test. The
// object is shared, not copied: whoever passed it in sees the changes made here.
void LMCollectionsPresenter::SetCurrentProgressionStatus(std::shared_ptr<ProgressionDataVO> status) {
  progress = status ? std::move(status) : std::make_shared<ProgressionDataVO>();
  // The picker tells of its replies from the first init on.
  if (std::exchange(listening, true)) return;
  // Subscribed once only; a second subscription would handle each reply twice and could raise the
  // step twice.
  container.Resolve<ILMPickerModel>().OnPickResponseReceived.Add(
      this, &LMCollectionsPresenter::OnPickerResponseReceived);
}

// Free spins and super free spins change nothing in the progress, whatever they carry.
void LMCollectionsPresenter::OnSpinResultReceived() {
  const SpinResultPtr result = spinData.CurrentSpinResult();
  if (!IsState(result, BASE_GAME_STATE)) return;
  const Core::Value& values = result->GameSpecificValues;
  // A pick's own result is taken by OnPickerResponseReceived, and again by the spin that leads out of it
  // into super free spins, which must not put the step back.
  if (values[CHESTS].IsMap()) return;
  // A result without this key leaves the counter as it was.
  if (values[BETS_KEY].HasValue()) spinCounter = ReadInt(values[BETS_KEY]);
  const Core::Value& progression = values[PROGRESSION_KEY];
  if (!progression.IsMap()) return;
  // The server counts steps and levels from 1 and the progress from 0, so a step of 3 is stored as
  // 2.
  progress->Step = ReadInt(progression[STEP_KEY]) - 1;
  progress->Level = ReadInt(progression[LEVEL_ID]) - 1;
  progress->Currency = ReadInt(progression[CURRENCY]);
  progress->NewCurrency = ReadInt(progression[NEW_CURRENCY]);
  progress->AverageBet = ReadInt(progression[AVERAGE_BET]);
  if (!progression[CO_ORDINATES].IsArray()) return;
  // Replaces the cells of any earlier result, so that they do not add up. The key is X, the reel,
  // which is how a stopping reel finds its hearts.
  auto& byReel = progress->CoOrdinates.emplace();
  for (const Core::Value& entry : progression[CO_ORDINATES].Items()) {
    const ProgressionDataVO::CollectionSymbolInfo info{ReadInt(entry[X_KEY]), ReadInt(entry[Y_KEY]),
                                                       ReadInt(entry["amount"])};
    byReel[Core::Saturate<std::int32_t>(info.X)].push_back(info);
  }
}

// Empties the last spin's cells, so that a result without coordinates sends no hearts. This must
// come before the new result is read, or its cells would be lost. Old stop handlers are dropped
// before new ones are added, else a reel would count its hearts twice.
void LMCollectionsPresenter::OnSpinStarted() {
  if (progress->CoOrdinates) progress->CoOrdinates->clear();
  reelStops.Clear();
  for (int reel = 0; reel < kReelCount; ++reel)
    grid.GetReelSpinEvents(reel).BounceBackStarted.Add(
        &reelStops, [this](int stopped) { OnIndividualReelStop(stopped); });
}

// Each heart of the reel flies from its cell, in the order the server gave them, and fills the bar on
// arrival.
void LMCollectionsPresenter::OnIndividualReelStop(int reel) {
  if (spinData.GameState() != BASE_GAME_STATE || !progress->CoOrdinates) return;
  const auto found = progress->CoOrdinates->find(reel);
  if (found == progress->CoOrdinates->end()) return;
  for (const ProgressionDataVO::CollectionSymbolInfo& info : found->second) {
    PoolableObjectView* pooled = pool.GetFromPool(HeartSymbolPoolId);
    auto* heart = pooled ? pooled->GetNode().Get<LMSubSymbolView>() : nullptr;
    const Core::Ref<ITileView> tile =
        tiles.GetTileForCoord({Core::Saturate<std::int32_t>(info.X), Core::Saturate<std::int32_t>(info.Y)});
    if (heart == nullptr || !tile) {
      // Without its cell or a heart to show, the amount still reaches the bar.
      if (pooled) pool.ReturnToPool(HeartSymbolPoolId, *pooled);
      bar.AddToBar(info.Amount);
      continue;
    }
    // The world position is set after the parent, so it holds whatever the change of parent did to
    // the heart's place.
    heart->GetNode().SetParent(&tile->TileNode());
    const Engine::Vec2 at = tile->GlobalPosition();
    heart->GetNode().SetPosition({at.x, at.y, 0});
    heart->GetNode().SetActive(true);
    heart->UpdateValue(info.Amount);
    // The amount is captured by value, since the next spin's start may clear the map that holds
    // info while the heart is still in the air.
    heart->Fly(bar.CollectibleTargetPosition(),
               {this, [this, amount = info.Amount] { bar.AddToBar(amount); }});
  }
}

// Takes over the server's progress if the reply has any, then counts the current step as done when
// the pick leads into super free spins: a server step of 3 is stored as 2 and raised to 3. A step
// that reaches kStepCount this way marks the level complete and goes back to 0. The level itself
// waits for IncrementLevel.
void LMCollectionsPresenter::OnPickerResponseReceived(const SpinResultPtr& result) {
  if (!result) return;
  const Core::Value& progression = result->GameSpecificValues[PROGRESSION_KEY];
  if (progression.IsMap()) {
    progress->Step = ReadInt(progression[STEP_KEY]) - 1;
    progress->Level = ReadInt(progression[LEVEL_ID]) - 1;
    progress->Currency = ReadInt(progression[CURRENCY]);
    progress->AverageBet = ReadInt(progression[AVERAGE_BET]);
  }
  const bool superFreeSpins = result->NextGameState == SUPER_FREE_SPINS_GAME_STATE;
  // The test keeps the raised step from going past 5.
  if (superFreeSpins && progress->Step <= 4) ++progress->Step;
  if (progress->Step == kStepCount) {
    isLevelCompleted = superFreeSpins;
    if (superFreeSpins) progress->Step = 0;
  }
  // SetBar measures the currency against the size of the current level, so the level is set first.
  bar.SetCurrentLevel(Core::Saturate<std::int32_t>(progress->Level));
  bar.SetBar(progress->Currency, true);
}

// Moves on only if a level was completed, and clears the mark, so a second call changes nothing.
// On the last level the number stays: with 5 levels it stops at 4. The callback runs in each case,
// so that a waiting flow goes on.
void LMCollectionsPresenter::IncrementLevel(Core::Action<> onComplete) {
  if (isLevelCompleted) {
    if (progress->Level < data.TotalLevelsCount() - 1) {
      ++progress->Level;
      bar.SetCurrentLevel(Core::Saturate<std::int32_t>(progress->Level));
      bar.SetBar(progress->Currency, true);
    }
    isLevelCompleted = false;
  }
  if (onComplete) onComplete();
}

void LMCollectionsPresenter::ResetMap(Core::Action<> onComplete) {
  if (!isLevelCompleted) {
    if (onComplete) onComplete();
    return;
  }
  // The map takes over the callback and decides when the flow goes on; the picker is told as soon
  // as the call returns, without waiting for that callback.
  container.Resolve<ILMMapModel>().ResetMap(std::move(onComplete));
  container.Resolve<ILMPickerModel>().OnLevelComplete();
}

// The heart.

void LMSubSymbolView::Describe(Core::TypeTable<LMSubSymbolView>& type) {
  using Self = LMSubSymbolView;
  type.Base<PoolableObjectView>()
      .Field("valueText", &Self::valueText)
      .Field("animationComponent", &Self::animationComponent)
      .Field("collectibleFlyTime", &Self::collectibleFlyTime)
      .Field("delayBeforeFly", &Self::delayBeforeFly);
}

void LMSubSymbolView::UpdateValue(std::int64_t amount) {
  value = amount;
  if (valueText) valueText->text = std::to_string(amount);
}

// Follows a curve from the heart's place to the target through two points taken from both heights.
// From (1, 2) to a target at (0, 5), they are (1.1, 7) and (1, 6).
void LMSubSymbolView::Fly(Engine::Vec3 target, Core::Action<> onComplete) {
  if (animationComponent) animationComponent->Play(WinAnimationName);
  const Engine::Vec3 p = GetNode().Position();
  Engine::BezierPath path({p, {p.x + 0.1f, p.y + target.y, 0}, {p.x, target.y - p.y + 3, 0}, target});
  Engine::Tweens::MoveAlong(GetNode(), std::move(path), collectibleFlyTime)
      .WithDelay(delayBeforeFly)
      .OnComplete({this, [this, onComplete = std::move(onComplete)] {
                     // The callback comes first, so the amount is counted on landing. The heart
                     // returns to idle before it goes to the pool, so that its next user finds it
                     // at rest.
                     if (onComplete) onComplete();
                     if (animationComponent) animationComponent->Play(IdleAnimationName);
                     SendToPool();
                   }});
}

// Flies a pooled token from a start that is local to the parent. With no token to show, the
// callback still runs, at once, so the caller is not left waiting.
void LMFlyingTokensPresenter::ShowFlyingToken(const std::string& poolId, float timeToFly,
                                              Engine::Vec3 startPosition, Engine::Node& parent,
                                              Core::Action<> onComplete, Engine::Vec3 targetPos) {
  PoolableObjectView* pooled = pool.GetFromPool(poolId);
  if (pooled == nullptr) {
    if (onComplete) onComplete();
    return;
  }
  Engine::Node& node = pooled->GetNode();
  // Hidden while it is moved and scaled, so that it is not seen at the place where its last flight
  // ended.
  node.SetActive(false);
  node.SetParent(&parent);
  node.SetLocalPosition(startPosition);
  node.SetLocalScale({1, 1, 1});
  node.SetActive(true);
  Engine::Tweens::Move(node, targetPos, timeToFly)
      .OnComplete({this, [this, poolId, pooled = Core::Ref<PoolableObjectView>(*pooled),
                          onComplete = std::move(onComplete)] {
                     // The token goes back before the callback runs, so a callback that starts
                     // another flight can already use it.
                     if (pooled) pool.ReturnToPool(poolId, *pooled);
                     if (onComplete) onComplete();
                   }});
}

// The bar.

void LMProgressBar::Describe(Core::TypeTable<LMProgressBar>& type) {
  using Self = LMProgressBar;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Method("ShowEnoughHeartsPopup", &Self::ShowEnoughHeartsPopup)
      .Field("progressBarAnimator", &Self::progressBarAnimator)
      .Field("collectibleTargetTransform", &Self::collectibleTargetTransform)
      .Field("progressBar", &Self::progressBar)
      .Field("maxWidth", &Self::maxWidth)
      .Field("fillDuration", &Self::fillDuration)
      .Field("currencyTexts", &Self::currencyTexts)
      .Field("enoughHeartsCollectedTransformParent", &Self::enoughHeartsCollectedTransformParent)
      .Field("particles", &Self::particles)
      .Field("limit", &Self::limit);
}

void LMProgressBar::Init(ILMNotifications& bubble, Audio::IAnimationDrivenAudioPlayerController& player) {
  notifications = bubble;
  audio = player;
}

// The sizes hold one cost per level, indexed from 0. Until they are set, SetBar shows an empty
// bar.
void LMProgressBar::InitializeProgressBar(std::int32_t level, std::vector<std::int64_t> sizes) {
  currentLevel = level;
  progressBarSizes = std::move(sizes);
}

// Restarts the animator, so that a trigger plays from the start.
void LMProgressBar::PlayProgressBarAnimation(const std::string& trigger) {
  if (!progressBarAnimator) return;
  progressBarAnimator->SetEnabled(false);
  progressBarAnimator->SetEnabled(true);
  progressBarAnimator->SetTrigger(trigger);
}

// Without a target node, hearts fly to the bar's own position.
Engine::Vec3 LMProgressBar::CollectibleTargetPosition() const {
  return collectibleTargetTransform ? collectibleTargetTransform->Position() : GetNode().Position();
}

// A level without a positive cost, or outside the sizes, shows an empty bar.
std::int64_t LMProgressBar::CurrentProgressBarSize() const {
  return Core::HasIndex(progressBarSizes, currentLevel)
             ? progressBarSizes[static_cast<std::size_t>(currentLevel)]
             : 0;
}

// Shows the value as a share of the level's size. With a maxWidth of 400 and a size of 200, a
// value of 50 gives a width of 100, and 300 is held at 400. With isInit the width jumps there and
// the value becomes the new fill; otherwise the width glides.
void LMProgressBar::SetBar(std::int64_t value, bool isInit) {
  for (const Core::Ref<Engine::Label>& text : currencyTexts) {
    if (text) text->text = std::to_string(value);
  }
  const std::int64_t size = CurrentProgressBarSize();
  const float final =
      size > 0 ? std::min(maxWidth * (static_cast<float>(value) / static_cast<float>(size)), maxWidth) : 0;
  if (final < maxWidth) {
    if (audio) audio->PlayOneShotClip(BarFillingSfxId);
    PlayProgressBarAnimation(FillTrigger);
  } else if (!collectionCompleteAnimationPlayed || tempFill >= size) {
    // Plays when the bar first fills, then again only after another full size has been added. With
    // a size of 100, adding 30, 30 and 40 to a full bar plays it at the third.
    tempFill = 0;
    PlayProgressBarAnimation(CompletedTrigger);
    collectionCompleteAnimationPlayed = true;
  }
  // The tweens belong to the scope, which clearing alone does not stop.
  Engine::Tweens::Cancel(tweens);
  tweens.Clear();
  if (isInit) {
    collectionCompleteAnimationPlayed = false;
    ShowWidth(final);
    // Later hearts add to this value, so it has to follow what the bar was set to.
    currentFill = value;
  } else if (progressBar) {
    // Starts from the width now on show, so a heart that lands during a glide carries on from
    // there without a jump.
    const float from = progressBar->Size().x;
    Engine::Tweens::Value<float>(tweens, from, final, fillDuration,
                                 {this, [this](float width) { ShowWidth(width); }})
        .WithEase(Engine::Ease::InCubic);
  }
  // The particles follow the final width, not the one the glide has reached. The limit is
  // therefore a width like maxWidth, not a number of hearts.
  Core::After(0.1, {&tweens, [this, final] {
                      for (const Core::Ref<Engine::Node>& system : particles) {
                        if (system) system->SetActive(final >= limit);
                      }
                    }});
}

// Both sums stop at the largest value instead of overflowing. They are raised before SetBar, which
// tests tempFill, the amount added since the completed animation last played.
void LMProgressBar::AddToBar(std::int64_t add) {
  currentFill = Core::SaturatingAdd(currentFill, add);
  tempFill = Core::SaturatingAdd(tempFill, add);
  SetBar(currentFill, false);
}

void LMProgressBar::Reset() {
  SetBar(0, true);
  collectionCompleteAnimationPlayed = false;
}

void LMProgressBar::ShowWidth(float width) {
  // A negative value would give a negative width, which is shown as 0; the height is left alone.
  if (progressBar) progressBar->SetSize({std::max(width, 0.0f), progressBar->Size().y});
}

void LMProgressBar::ShowEnoughHeartsPopup() {
  if (!notifications || !enoughHeartsCollectedTransformParent) return;
  notifications->ShowNotificationAtPosition(enoughHeartsCollectedTransformParent->Position(),
                                            enoughHeartsCollectedTransformParent.Get(),
                                            EnoughHeartsCollectedText, true, 3);
}

// The bubble.

void LMNotificationView::Describe(Core::TypeTable<LMNotificationView>& type) {
  using Self = LMNotificationView;
  type.Base<Component>()
      .Field("notificationText", &Self::notificationText)
      .Field("animationComponent", &Self::animationComponent)
      .Field("transformToScale", &Self::transformToScale);
}

void LMNotificationView::ShowNotification() {
  if (animationComponent) animationComponent->Play(NotificationEntryAnimation);
}

void LMNotificationView::HideNotification() {
  if (animationComponent) animationComponent->Play(NotificationExitAnimation);
}

void LMNotificationView::UpdateNotificationText(const std::string& text) {
  if (notificationText) notificationText->text = text;
}

void LMNotificationView::SetScale(Engine::Vec3 scale) {
  if (transformToScale) transformToScale->SetLocalScale(scale);
}

void LMNotificationsViewPresenter::Describe(Core::TypeTable<LMNotificationsViewPresenter>& type) {
  type.Base<Component>().Field("notificationPrefab", &LMNotificationsViewPresenter::notificationPrefab);
}

// The first request makes the bubble from the prefab, and later ones move that same bubble to the
// new parent and position. With no parent given, it hangs under this presenter's own node.
void LMNotificationsViewPresenter::ShowNotificationAtPosition(Engine::Vec3 position, Engine::Node* parent,
                                                              const std::string& text, bool invert,
                                                              float dismissTime) {
  Engine::Node* under = parent ? parent : &GetNode();
  if (!notificationView) {
    if (!notificationPrefab) return;
    Engine::Node& made = notificationPrefab->Instantiate(under);
    made.SetPosition(position);
    notificationView = made.Get<LMNotificationView>();
    if (!notificationView) return;
  } else {
    notificationView->GetNode().SetParent(under);
    notificationView->GetNode().SetPosition(position);
  }
  notificationView->SetScale(invert ? invertedScale : normalScale);
  notificationView->ShowNotification();
  notificationView->UpdateNotificationText(text);
  // Each request hides the bubble at its own time.
  Core::After(dismissTime, {&hides, [this] { HideNotification(); }});
}

void LMNotificationsViewPresenter::HideNotification() {
  if (notificationView) notificationView->HideNotification();
}

// The flow's steps.

namespace {

// Finishes when the collection calls back, which it does whether or not the level rises.
class LMUpdateLevelTask final : public Sequences::AbstractTask {
 public:
  explicit LMUpdateLevelTask(ILMCollectionModel& collection) : collection(collection) {}
  void Execute() override {
    collection.IncrementLevel({this, [this] { Complete(); }});
  }

 private:
  ILMCollectionModel& collection;
};

// Completes as soon as the trigger is set, so the flow does not wait for the animation to end.
class LMSetProgressBarAnimationTask final : public Sequences::AbstractTask {
 public:
  LMSetProgressBarAnimationTask(std::string name, ILMProgressBar& bar) : name(std::move(name)), bar(bar) {}
  void Execute() override {
    bar.PlayProgressBarAnimation(name);
    Complete();
  }

 private:
  std::string name;
  ILMProgressBar& bar;
};

}  // namespace

void RegisterCollection(Core::TypeRegistry& registry) {
  registry.Add<LMSubSymbolView, LMProgressBar, LMNotificationView, LMNotificationsViewPresenter>();
  RFKTask<LMUpdateLevelTask>(registry, "LMUpdateLevel");
  // The parameter supplies the trigger name that the task's constructor takes.
  RFKTask<LMSetProgressBarAnimationTask>(registry, "LMSetProgressBarAnimationTask",
                                         {RFKParameter<std::string>("Animation name")});
}

}  // namespace Qor::Slots::Larkmere

/*
 * Turns collected gems into progress-bar fill, a walk along the brick path and a credited prize.
 * Spin data sets the presenter's totals; when the reels stop, pooled gems fly to the bar, and each
 * landing either moves the fill or, at a milestone, fills the bar completely. That starts the path
 * walk through the path presenter, whose end event leads to the balance credit, the popup and the
 * bar's new level. Flags on the presenter keep repeated gem landings and repeated events from
 * running these steps twice, so the order in which they are set and cleared matters.
 */
#include "games/amber_vale/collections.h"

#include <algorithm>
#include <cmath>

#include "core/format.h"
#include "core/numbers.h"
#include "core/text.h"
#include "engine/animation/tweens.h"
#include "engine/render/graphic.h"
#include "games/amber_vale/jackpots.h"
#include "games/amber_vale/lock_spin.h"
#include "games/amber_vale/presentation.h"
#include "slots/tiles/tile.h"
#include "slots/utils/formatting_tools.h"

namespace Qor::Slots::AmberVale {
namespace {

// Bricks on the path, counted from one; the last brick is therefore index 24, the value
// AdvanceIndex uses for the castle.
constexpr int kBricks = 25;

// Does nothing for an empty node or one without an animator, so callers can pass optional fields
// unchecked.
void TriggerOn(const Core::Ref<Engine::Node>& node, const char* trigger) {
  if (!node) return;
  if (auto* animator = node->Get<Engine::Animator>()) animator->SetTrigger(trigger);
}

// The plain lock-and-spin state and the base state are left out on purpose of this test: callers
// compare against those two separately.
bool IsFeatureState(const std::string& state) {
  return state == TALLOWBY_STATE || state == CORBELIN_STATE || state == MAJOR_STATE ||
         state == EMERALD_LOCK_SPIN_GAME_STATE;
}

// An average bet may come as "NA" or "N/A" while there is none.
std::optional<std::int64_t> AverageOf(const Core::Value& value) {
  // The two text markers give no value, so callers keep the average they already hold instead of
  // overwriting it.
  if (value.IsText() && (value.Text() == "NA" || value.Text() == "N/A")) return std::nullopt;
  return value.TryInt64();
}

}  // namespace

// The level sizes and the current level are not listed here; they arrive at run time through
// SetProgressData and SetLevelIndex.
void AmberValeProgressBarView::Describe(Core::TypeTable<AmberValeProgressBarView>& type) {
  using Self = AmberValeProgressBarView;
  type.Base<Component>()
      .Field("maxWidth", &Self::maxWidth)
      .Field("easeType", &Self::easeType)
      .Field("fillImage", &Self::fillImage)
      .Field("progressBarCollectionPosition", &Self::progressBarCollectionPosition)
      .Field("progressBarNotificationAnimator", &Self::progressBarNotificationAnimator)
      .Field("progressBarAnimator", &Self::progressBarAnimator)
      .Field("levelTexts", &Self::levelTexts)
      .Field("currentCountText", &Self::currentCountText)
      .Field("totalCountText", &Self::totalCountText);
}

// Levels outside the list use its nearest end: with sizes 50, 100 and 200, level 7 gives 200 and
// level -1 gives 50. The result is at least 1, which SetProgress relies on when it divides by it.
std::int64_t AmberValeProgressBarView::SizeAt(std::int64_t level) const {
  // Has to come before the clamp, whose upper bound would be -1 for an empty list, below its lower
  // bound of 0.
  if (progressBarSizes.empty()) return 1;
  const auto index =
      static_cast<std::size_t>(std::clamp<std::int64_t>(level, 0, Core::Count(progressBarSizes) - 1));
  return std::max<std::int64_t>(progressBarSizes[index], 1);
}

std::int64_t AmberValeProgressBarView::ProgressBarSize() const {
  return SizeAt(levelIndex);
}

// Stores the level as given, without a range check, because SizeAt clamps on every read. The texts
// change at once, but the fill stays where it is until SetProgress or SetMax runs.
void AmberValeProgressBarView::SetLevelIndex(std::int64_t level) {
  levelIndex = level;
  UpdateNotificationText();
}

void AmberValeProgressBarView::SetProgressData(const Core::Value& sizes, std::int64_t level) {
  progressBarSizes.clear();
  // A size that can't be read becomes 1 instead of being skipped, so that later sizes keep their
  // positions and still match their levels.
  for (const Core::Value& size : sizes.Items()) progressBarSizes.push_back(size.TryInt64().value_or(1));
  // Comes after the sizes are stored, since it refreshes the total text from them.
  SetLevelIndex(level);
}

float AmberValeProgressBarView::Fill() const {
  return fillImage ? fillImage->ExtraSize().x : 0;
}

// Also the callback of the fill tweens, so a value that overshoots through easing or through
// progress beyond the level's size is held between 0 and maxWidth. The image's height is kept.
void AmberValeProgressBarView::SetFill(float width) {
  if (!fillImage) return;
  fillImage->SetExtraSize({std::clamp(width, 0.0f, maxWidth), fillImage->ExtraSize().y});
}

// Takes the absolute count within the level, not an increment. It also arms FillCompleted again,
// so SetMax can raise it for the next milestone.
void AmberValeProgressBarView::SetProgress(double value, bool isInstant) {
  currentProgressBarSize = static_cast<std::int64_t>(value);
  // The width is the share of the level's size: with maxWidth 400, a value of 30 and a size of
  // 120, the target is 100.
  const float target = maxWidth * static_cast<float>(value) / static_cast<float>(ProgressBarSize());
  if (isInstant) {
    SetFill(target);
  } else {
    // Cancels the earlier fill tween first; gems land in quick succession, and two tweens would
    // otherwise both write the width.
    Engine::Tweens::Cancel(GetNode());
    // Starts from the width on screen, not from the last target, so an interrupted fill goes on
    // without a jump.
    Engine::Tweens::Value(GetNode(), Fill(), target, PROGRESS_BAR_FILL_TIME,
                          {this, &AmberValeProgressBarView::SetFill})
        .WithEase(easeType);
  }
  actionInvoked = false;
  previousProgressValue = currentProgressBarSize;
  UpdateNotificationText();
}

// Raises FillCompleted as soon as the tween starts, not when the bar looks full. Several gems may
// call this for one milestone, and listeners still hear it once until SetProgress arms it again.
void AmberValeProgressBarView::SetMax() {
  Engine::Tweens::Value(GetNode(), Fill(), maxWidth, PROGRESS_BAR_FILL_TIME,
                        {this, &AmberValeProgressBarView::SetFill})
      .WithEase(easeType);
  // The flag is set before the event is raised, so a listener that calls back into SetMax can't
  // raise it a second time.
  if (std::exchange(actionInvoked, true)) return;
  FillCompleted.Raise();
}

void AmberValeProgressBarView::SetAnimationTrigger(const std::string& name) {
  if (!progressBarAnimator) return;
  if (auto* animator = progressBarAnimator->Get<Engine::Animator>()) animator->SetTrigger(name);
}

// The flight target in world space; the bar's own position stands in when no collection point is
// assigned.
Engine::Vec3 AmberValeProgressBarView::GetCollectiblePosition() const {
  return progressBarCollectionPosition ? progressBarCollectionPosition->Position() : GetNode().Position();
}

void AmberValeProgressBarView::UpdateNotificationText() {
  if (currentCountText) currentCountText->text = std::to_string(currentProgressBarSize);
  if (totalCountText) totalCountText->text = std::to_string(ProgressBarSize());
}

// Levels are counted from zero in the code and from one on screen, so levelIndex 2 reads "Level
// 3".
void AmberValeProgressBarView::ShowProgressBarNotification() {
  for (const Core::Ref<Engine::Label>& label : levelTexts) {
    if (label) label->text = "Level " + std::to_string(levelIndex + 1);
  }
  UpdateNotificationText();
  if (!progressBarNotificationAnimator) return;
  if (auto* animator = progressBarNotificationAnimator->Get<Engine::Animator>()) {
    // Both triggers are cleared first, because a trigger that was set but not yet consumed would
    // otherwise fire later and undo this one. HideNotification does the same.
    animator->ResetTrigger("TriggerIntro");
    animator->ResetTrigger("TriggerExit");
    animator->SetTrigger("TriggerIntro");
  }
}

void AmberValeProgressBarView::HideNotification() {
  if (!progressBarNotificationAnimator) return;
  if (auto* animator = progressBarNotificationAnimator->Get<Engine::Animator>()) {
    animator->ResetTrigger("TriggerIntro");
    animator->ResetTrigger("TriggerExit");
    animator->SetTrigger("TriggerExit");
  }
}

void AmberValeFlyingGemView::Describe(Core::TypeTable<AmberValeFlyingGemView>& type) {
  using Self = AmberValeFlyingGemView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("arrivalEffect", &Self::arrivalEffect)
      .Field("jackpotDimGroup", &Self::jackpotDimGroup)
      .Field("prizetext", &Self::prizetext)
      .Field("delayBeforeDestroy", &Self::delayBeforeDestroy);
}

void AmberValeFlyingGemView::Init(const AudioClipNamesConfig& clipNames,
                                  Audio::IAnimationDrivenAudioPlayerController* player,
                                  Bets::IBetUpModel& betUpModel, IAmberValeFlyingGemsPool& gemPool,
                                  Audio::IAudioSources& sources) {
  clips = &clipNames;
  audio = player;
  betUp = betUpModel;
  pool = gemPool;
  // All of these are references to shared services; the view owns none of them and checks the
  // optional ones before use.
  audioSources = sources;
}

void AmberValeFlyingGemView::SetPrize(double winAmount) {
  if (!prizetext) return;
  const auto amount = static_cast<std::int64_t>(winAmount);
  prizetext->text = AmberValeTokensFormatter::FormatBMKC(amount == 0 ? 300000 : static_cast<double>(amount));
}

// Dimmed while its jackpot is beyond the bet zone.
void AmberValeFlyingGemView::ApplyDim(int index) {
  // Remembered because it also names the pool list this gem goes back to. Plain gems never come
  // through here with a jackpot, so they keep index 0.
  jackpotIndex = index;
  // The index counts jackpots from one and the bet zone counts from zero: index 3 is dimmed in
  // zone 2, since 2 >= 2, and is not dimmed in zone 3.
  if (jackpotDimGroup) jackpotDimGroup->SetActive(index - 1 >= betUp->GetCurrentBetZoneIndex());
}

// Moves, turns and scales the gem over the same duration. On arrival the effect and sound play,
// the gem's return to the pool is scheduled, and onComplete runs straight away without waiting for
// that return.
void AmberValeFlyingGemView::FLyMethod(float offset, Engine::Vec3 target, Engine::Vec3 targetScale,
                                       Engine::Vec3 targetRotation, float duration, Core::Action<> onComplete,
                                       bool isInitialLocked) {
  Engine::Node& node = GetNode();
  const Engine::Vec3 from = node.Position();
  const Engine::Vec3 near(from.x, target.y - from.y + offset, 0);
  const Engine::Vec3 far(from.x + duration, from.y + target.y, 0);
  // Ends tweens left on this node from an earlier use, since pooled gems fly many times.
  Engine::Tweens::Cancel(node);
  Engine::Tweens::MoveAlong(node, Engine::BezierPath({from, near, far, target}), duration)
      .WithEase(Engine::Ease::InOutCubic)
      .OnComplete({this, [this, target, onComplete, isInitialLocked] {
                     // The effect is placed next to the gem under the same parent, so it does not
                     // vanish when the gem itself is switched off.
                     if (arrivalEffect && pool) {
                       Engine::Node* parent = GetNode().Parent();
                       Engine::Node& effect = arrivalEffect->Instantiate(parent);
                       effect.SetPosition(target);
                     }
                     if (audio && clips) {
                       audio->PlayOneShotClip(clips->GemFlyClipID);
                     }
                     // Quieter for the gems that were on the reels from the start.
                     if (audioSources)
                       audioSources->AnimationDrivenSoundEffects().SetVolume(isInitialLocked ? 0.2f : 0.5f);
                     // The gem stays visible at its target for delayBeforeDestroy, then goes back
                     // to the pool; nothing is destroyed here.
                     Engine::Tweens::Delay(*this, delayBeforeDestroy,
                                           {this, [this] {
                                              GetNode().SetActive(false);
                                              // The list is chosen by jackpotIndex, so the reset
                                              // to 0 has to follow this call; the other way round,
                                              // a jackpot gem would land among the plain gems.
                                              if (pool) pool->ReturnToPool(*this, std::max(jackpotIndex, 0));
                                              jackpotIndex = 0;
                                            }});
                     if (onComplete) onComplete();
                   }});
  Engine::Tweens::Rotate(node, targetRotation, duration);
  Engine::Tweens::Scale(node, targetScale, duration);
}

// Undoes the scale and rotation tweens of the last flight. Position is left to the pool, which
// sets it after changing the parent.
void AmberValeFlyingGemView::ResetGem() {
  GetNode().SetLocalScale(Engine::Vec3(1));
  GetNode().SetLocalEuler(Engine::Vec3(0));
}

void AmberValeFlyingGemPoolPresenter::Describe(Core::TypeTable<AmberValeFlyingGemPoolPresenter>& type) {
  using Self = AmberValeFlyingGemPoolPresenter;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("poolCount", &Self::poolCount)
      .Field("flyingGemPrefabs", &Self::flyingGemPrefabs)
      .Field("poolParent", &Self::poolParent);
}

// Each kind grows together, as the first list to run dry asks.
void AmberValeFlyingGemPoolPresenter::Grow() {
  // Resizing keeps the idle gems already listed and adds empty lists for kinds not seen yet, which
  // is how the first request sets up the pool.
  idle.resize(flyingGemPrefabs.size());
  for (std::size_t kind = 0; kind < flyingGemPrefabs.size(); ++kind) {
    // With a poolCount of 4 and five prefabs, one dry list leads to 20 new gems, four of each
    // kind.
    for (int made = 0; made < poolCount; ++made) {
      Engine::Node& copy = flyingGemPrefabs[kind]->Instantiate(poolParent.Get(), instantiator.Get());
      copy.SetLocalPosition(Engine::Vec3(0));
      copy.SetActive(false);
      // A copy whose prefab has no flying-gem view is not listed, so it can never be handed out.
      if (auto* view = copy.Get<AmberValeFlyingGemView>()) idle[kind].emplace_back(*view);
    }
  }
}

// Hands out the gem that has been idle longest, detached from the pool's parent and still
// inactive; the caller must place and activate it. Returns null for an index without a prefab, or
// when growing the pool adds nothing for that kind.
AmberValeFlyingGemView* AmberValeFlyingGemPoolPresenter::GetFromPool(int index) {
  if (index < 0 || index >= Core::Count(flyingGemPrefabs)) return nullptr;
  // The size test has to come first: before the first Grow there is no list at this index to look
  // into.
  if (idle.size() <= static_cast<std::size_t>(index) || idle[index].empty()) Grow();
  auto& list = idle[index];
  while (!list.empty()) {
    Core::Ref<AmberValeFlyingGemView> view = list.front();
    list.erase(list.begin());
    // An entry whose view no longer exists is dropped, and the search goes on with the next one.
    if (!view) continue;
    view->GetNode().SetParent(nullptr, Engine::Keep::World);
    return view.Get();
  }
  return nullptr;
}

// Expects the index the gem was taken with, and a node that is already switched off, since this
// does not hide it. An index without a list is ignored and the gem is left as it is.
void AmberValeFlyingGemPoolPresenter::ReturnToPool(AmberValeFlyingGemView& view, int index) {
  if (index < 0 || index >= Core::Count(idle)) return;
  view.GetNode().SetParent(poolParent.Get());
  // Follows the change of parent, because the zero offset is meant relative to the pool's parent.
  view.GetNode().SetLocalPosition(Engine::Vec3(0));
  view.ResetGem();
  idle[index].emplace_back(view);
}

void AmberValeJackpotPopupView::Describe(Core::TypeTable<AmberValeJackpotPopupView>& type) {
  using Self = AmberValeJackpotPopupView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("brickRoadPopupLifeTime", &Self::brickRoadPopupLifeTime)
      .Field("brickRoadPopupExtraDelay", &Self::brickRoadPopupExtraDelay)
      .Field("jackpotPopupAnimator", &Self::jackpotPopupAnimator)
      .Field("levelText", &Self::levelText)
      .Field("multiplierText", &Self::multiplierText)
      .Field("winAmount", &Self::winAmount)
      .Field("saffronwayFlow", &Self::saffronwayFlow)
      .Field("featurePopupFlow", &Self::featurePopupFlow)
      .Field("overlaySprite", &Self::overlaySprite)
      .Field("featurePopupLifeTime", &Self::featurePopupLifeTime)
      .Field("featurePopupExtraDelay", &Self::featurePopupExtraDelay)
      .Field("youWinPopupSfxDelay", &Self::youWinPopupSfxDelay)
      .Field("featurePopupWinAmountText", &Self::featurePopupWinAmountText)
      .Field("featurePopupRespinsCountText", &Self::featurePopupRespinsCountText)
      .Field("featurePopupGFeatureNameText", &Self::featurePopupGFeatureNameText)
      .Field("featurePopupAnimator", &Self::featurePopupAnimator)
      .Field("jackpotPopupLifeTime", &Self::jackpotPopupLifeTime)
      .Field("jackpotPopupExtraDelay", &Self::jackpotPopupExtraDelay)
      .Field("jackpotTexts", &Self::jackpotTexts)
      .Field("jackpotWinAnimator", &Self::jackpotWinAnimator)
      .Field("jackpotWinAmountText", &Self::jackpotWinAmountText);
}

void AmberValeJackpotPopupView::Init(const AudioClipNamesConfig& clipNames,
                                     Audio::IAnimationDrivenAudioPlayerController* player,
                                     Qor::Services::NetworkServices::IBalanceModel& balanceModel,
                                     IWinDataProvider& winData, Keypad::IWinBoxExecutor& box) {
  clips = &clipNames;
  audio = player;
  balance = balanceModel;
  winBox = box;
  wins = winData;
}

// Changes the transparency alone; red, green and blue come from the stored color. Used as the
// callback of the overlay fade in Hide.
void AmberValeJackpotPopupView::ApplyAlpha(float value) {
  if (!overlaySprite) return;
  if (auto* graphic = overlaySprite->Get<Engine::Graphic>())
    graphic->color = {color.r, color.g, color.b, value};
}

void AmberValeJackpotPopupView::Trigger(const Core::Ref<Engine::Node>& node, const char* trigger) {
  TriggerOn(node, trigger);
}

// An index outside the group, such as -1, switches every entry off; Hide uses this to clear the
// texts after the exit animation.
void AmberValeJackpotPopupView::ShowOnly(const std::vector<Core::Ref<Engine::Node>>& group, int index) {
  for (int item = 0; item < Core::Count(group); ++item) {
    if (group[item]) group[item]->SetActive(item == index);
  }
}

void AmberValeJackpotPopupView::ShowSaffronwayPopup(const std::string& level, const std::string& multiplier,
                                                    std::int64_t win, Core::Action<> onComplete) {
  // The two flows are switched as a pair, so the feature popup and this one are not shown
  // together.
  if (saffronwayFlow) saffronwayFlow->SetActive(true);
  if (featurePopupFlow) featurePopupFlow->SetActive(false);
  winBox->HideGoodLuckImage();
  isPopupActive = true;
  if (levelText) levelText->text = level;
  if (multiplierText) multiplierText->text = multiplier;
  if (winAmount) winAmount->text = Utils::FormattingTools::FormatCoins(win, Utils::CoinFormat::Commas);
  Trigger(jackpotPopupAnimator, "TriggerIntro");
  // With a life time of 3 and an extra delay of 1, the exit animation starts at 3 and onComplete
  // runs at 4, once the exit has had its time. The other two popups are timed in the same way.
  Engine::Tweens::Delay(GetNode(), brickRoadPopupLifeTime, {this, [this] { Hide(0); }});
  Engine::Tweens::Delay(GetNode(), brickRoadPopupLifeTime + brickRoadPopupExtraDelay, std::move(onComplete));
}

// The character features' wins are credited here, and only here; the lock-and-spin summaries (index 0)
// were credited when the feature ended.
void AmberValeJackpotPopupView::ShowFeatureWinPopup(int index, std::int64_t win, std::int64_t respinsCount,
                                                    Core::Action<> onComplete) {
  // The sound is delayed on its own, so that it can be matched to the intro animation without
  // moving the rest.
  Engine::Tweens::Delay(GetNode(), youWinPopupSfxDelay, {this, [this] {
                                                           if (audio && clips)
                                                             audio->PlayOneShotClip(clips->YouWinPopupId);
                                                         }});
  ShowOnly(featurePopupGFeatureNameText, index);
  if (featurePopupWinAmountText)
    featurePopupWinAmountText->text = Utils::FormattingTools::FormatCoins(win, Utils::CoinFormat::Commas);
  // Not every feature has a respin text, so both the index and the entry are checked.
  if (Core::HasIndex(featurePopupRespinsCountText, index) && featurePopupRespinsCountText[index])
    featurePopupRespinsCountText[index]->text = std::to_string(respinsCount);
  if (featurePopupFlow) featurePopupFlow->SetActive(true);
  if (saffronwayFlow) saffronwayFlow->SetActive(false);
  isPopupActive = true;
  // Credited when the popup opens, so the balance does not depend on the animation running to its
  // end. Each call credits again; callers must show a given win once.
  if (index > 0) balance->AddToBalance(win, Qor::Services::NetworkServices::BalanceType::token);
  Trigger(featurePopupAnimator, "TriggerIntro");
  Engine::Tweens::Delay(GetNode(), featurePopupLifeTime, {this, [this] { Hide(1); }});
  Engine::Tweens::Delay(GetNode(), featurePopupLifeTime + featurePopupExtraDelay, std::move(onComplete));
}

void AmberValeJackpotPopupView::ShowJackpotWinPopup(int jackpotIndex, std::int64_t amount,
                                                    Core::Action<> onComplete) {
  // A jackpot without a matching clip is shown silently instead of reading past the list.
  if (audio && clips && Core::HasIndex(clips->JackpotPopupAudioClips, jackpotIndex))
    audio->PlayOneShotClip(clips->JackpotPopupAudioClips[jackpotIndex]);
  ShowOnly(jackpotTexts, jackpotIndex);
  if (jackpotWinAmountText)
    jackpotWinAmountText->text = Utils::FormattingTools::FormatCoins(amount, Utils::CoinFormat::Commas);
  Trigger(jackpotWinAnimator, "TriggerIntro");
  isPopupActive = true;
  Engine::Tweens::Delay(*this, jackpotPopupLifeTime, {this, [this] { Hide(2); }});
  Engine::Tweens::Delay(*this, jackpotPopupLifeTime + jackpotPopupExtraDelay, std::move(onComplete));
}

// Index 0 closes the brick road popup, 1 the feature popup and 2 the jackpot popup. isPopupActive
// drops as the exit starts, while OnDismiss follows after that popup's extra delay.
void AmberValeJackpotPopupView::Hide(int index) {
  isPopupActive = false;
  if (index == 2) {
    Trigger(jackpotWinAnimator, "TriggerExit");
    Engine::Tweens::Delay(*this, jackpotPopupExtraDelay, {this, [this] {
                                                            // Waits for the exit animation, since hiding the
                                                            // text earlier would blank the popup while it is
                                                            // still on screen.
                                                            ShowOnly(jackpotTexts, -1);
                                                            OnDismiss.Raise();
                                                          }});
  } else if (index == 1) {
    Trigger(featurePopupAnimator, "TriggerExit");
    Engine::Tweens::Delay(*this, featurePopupExtraDelay, {this, [this] {
                                                            ShowOnly(featurePopupGFeatureNameText, -1);
                                                            OnDismiss.Raise();
                                                          }});
  } else {
    Trigger(jackpotPopupAnimator, "TriggerExit");
    Engine::Tweens::Delay(*this, brickRoadPopupExtraDelay, {this, [this] { OnDismiss.Raise(); }});
    // Raises the music again after StartWrennaSequence lowered it to 0.3 for the walk and this
    // popup.
    if (audio) audio->ChangeMusicVolume(0.7f);
  }
  // The overlay is faded out only after a spin with a win, from 180/255, about 0.71, down to 0.
  // Any running fade is cancelled first so that two don't compete for the alpha.
  if (overlaySprite && wins && wins->TotalWin() > 0) {
    Engine::Tweens::Cancel(*overlaySprite);
    Engine::Tweens::Value(*overlaySprite, 180.0f / 255, 0.0f, 1,
                          {this, &AmberValeJackpotPopupView::ApplyAlpha});
  }
}

void AmberValeEmeraldCollectionsView::Describe(Core::TypeTable<AmberValeEmeraldCollectionsView>& type) {
  type.Base<Component>().Inject(&AmberValeEmeraldCollectionsView::Init);
}

// Registers with the collections model, which is how the presenter gets to open and dismiss popups
// without holding them itself.
void AmberValeEmeraldCollectionsView::Init(AmberValeJackpotPopupView& jackpotPopup,
                                           IAmberValeEmeraldCollections& collections) {
  popup = jackpotPopup;
  collections.RegisterView(*this);
}

void AmberValeCollectionPresenter::Describe(Core::TypeTable<AmberValeCollectionPresenter>& type) {
  type.Inject(&AmberValeCollectionPresenter::Init);
}

void AmberValeCollectionPresenter::Init(
    IReelsContainerPM& reels, ISpinDataProvider& provider, AmberValeProgressBarView& bar,
    Qor::Services::NetworkServices::IBalanceModel& balanceModel, IVisibleStoppedTilesModel& stoppedTiles,
    IAmberValeEmeraldBrickPathModel& pathModel, const GemsCollectionConfig& gemsConfig,
    IAmberValeLockSpinPresenter& lockSpinPresenter, const AnticipationConfig& anticipation,
    IAmberValeUpdateRemainingSpinsModel& spinCounter, IAmberValeFlyingGemsPool& gemPool,
    Keypad::IGlobalKeypadExecutor& keypadExecutor, IAutoSpinModel& autoSpinModel, IWinDataProvider& winData,
    WinSequence::IWinSequenceModel& winSequence, Audio::IAnimationDrivenAudioPlayerController* player,
    IAmberValeWinlinesAnimationLooper& winLooper,
    const Modules::Games::PublishGameMileStoneCompletedSignal* signal) {
  spinData = provider;
  progressBar = bar;
  balance = balanceModel;
  tiles = stoppedTiles;
  path = pathModel;
  gems = &gemsConfig;
  lockSpin = lockSpinPresenter;
  // Just this one value is copied from the anticipation settings; a later change to them would not
  // reach the presenter.
  stopDelay = anticipation.StopDelay;
  counter = spinCounter;
  pool = gemPool;
  keypad = keypadExecutor;
  autoSpin = autoSpinModel;
  wins = winData;
  audio = player;
  looper = winLooper;
  milestoneSignal = signal;
  provider.SpinDataUpdated.Add(this, &AmberValeCollectionPresenter::OnSpinDataUpdated);
  reels.Started.Add(this, &AmberValeCollectionPresenter::OnSpinStarted);
  reels.Completed.Add(this, &AmberValeCollectionPresenter::OnSpinCompleted);
  bar.FillCompleted.Add(this, &AmberValeCollectionPresenter::OnProgressBarFillCompleted);
  // Skipping the win display leads straight to the path walk. StartWrennaSequence tests its own
  // conditions, so a skip with no milestone ends there.
  winSequence.SkipEvent.Add(this, [this](auto) { StartWrennaSequence(); });
}

std::string AmberValeCollectionPresenter::NextState() const {
  return spinData->CurrentSpinResult() ? spinData->NextGameState() : "";
}

// False for plain lock-and-spin, which OnGemFlyComplete and OnSpinDataUpdated treat as a case of
// its own.
bool AmberValeCollectionPresenter::HasTriggeredMiniGame() const {
  return IsFeatureState(NextState());
}

// Clears the once-a-spin guards. wrennaSeqStarted is not among them: it is cleared when a
// milestone's data arrives or the bar fills.
void AmberValeCollectionPresenter::OnSpinStarted() {
  mileStoneAnalyticsUpdated = false;
  progressUpdated = false;
  pathDone = false;
  winSequenceDone = false;
}

void AmberValeCollectionPresenter::OnWinSequenceCompleted() {
  // Set before the event, so a bar that fills later starts the walk directly instead of waiting
  // for an event that has already passed.
  winSequenceDone = true;
  WinSequenceCompleted.Raise();
}

void AmberValeCollectionPresenter::SetPopupActive() {
  if (view) view->SetPopupActive(true);
}

// Stores the spin's outcome before any gem flies. A missing field keeps its earlier value, except
// the completion prize, which falls back to 0 so an old prize is not taken for a new one.
void AmberValeCollectionPresenter::OnSpinDataUpdated() {
  const Core::Value& values = spinData->CurrentSpinResult()->GameSpecificValues;
  const Core::Value& road = values["brickRoadValues"];
  if (road.IsMap()) {
    brickRoadValuesMap = road;
    progressBarValue = road["progressBar"].TryInt64().value_or(progressBarValue);
    brickPathIndex = road["brickRoadStep"].TryInt64().value_or(brickPathIndex);
    progressBar->SetLevelIndex(
        road["brickRoadCompletionTimes"].TryInt64().value_or(progressBar->LevelIndex()));
    saffronwayWinAmount = road["progressBarCompletionPrize"].TryInt64().value_or(0);
    // A prize or a feature means the path will be walked, so the guard is cleared and the popup is
    // marked active now, well before it opens.
    if (saffronwayWinAmount > 0 || HasTriggeredMiniGame()) {
      wrennaSeqStarted = false;
      if (NextState() != LOCK_SPIN_GAME_STATE) SetPopupActive();
    }
  }
  const Core::Value& averages = values["averageBetValues"];
  if (averages.IsMap()) {
    // Later sources override earlier ones. With a bar average of 100, a win average of 250 and a
    // level average of 400, the result is 250, or 400 if a feature was triggered.
    if (const auto bar = AverageOf(averages["averageBetForProgressBar"])) averagebet = *bar;
    if (const auto win = averages["averageBetValueForProgressBarWin"].TryInt64(); win && *win >= 1)
      averagebet = *win;
    const auto level = AverageOf(averages["averageBetForLevel"]);
    if (level && HasTriggeredMiniGame()) averagebet = *level;
    if (level) averageBetForCurrentLevel = *level;
  }
  if (const auto multiplier = values["progressBarWinMultiplier"].TryDouble()) winMultiplier = *multiplier;
  // The count only ever rises here, so a late or lower value can't shorten it; publishing a
  // milestone sets it back to 0.
  if (const auto spins = values["spinCounter"].TryInt64(); spins && *spins > spinsMadeToReahMilestone)
    spinsMadeToReahMilestone = *spins;
}

// Launches gems for base-game spins alone. When lock-and-spin comes next, nothing flies here;
// CollectInitialLockedGems handles the gems locked at its start.
void AmberValeCollectionPresenter::OnSpinCompleted() {
  if (!spinData->CurrentSpinResult() || spinData->GameState() != BASE_GAME_STATE) return;
  if (NextState() == LOCK_SPIN_GAME_STATE) return;
  std::vector<Core::Ref<ITileView>> collected;
  for (const char* symbol : {GEM_SYMBOL_ID, "J1", "J2", "J3"}) {
    for (const Core::Ref<ITileView>& tile : tiles->GetTilesWithSymbolID(symbol)) {
      if (tile && tile->Index() >= 0) collected.push_back(tile);
    }
  }
  // Gems leave column by column from the left, and within a column from the smaller y. Tiles at
  // (1, 2), (0, 3) and (0, 1) fly in the order (0, 1), (0, 3), (1, 2).
  std::ranges::stable_sort(collected,
                           [](const Core::Ref<ITileView>& left, const Core::Ref<ITileView>& right) {
                             const Engine::Vec2 a = left->GlobalPosition();
                             const Engine::Vec2 b = right->GlobalPosition();
                             return a.x != b.x ? a.x < b.x : a.y < b.y;
                           });
  Core::StartRoutine(this, FlyGems(std::move(collected)));
}

// Launches one gem per frame, so they trail each other. The list is taken by value because the
// routine outlives the caller's vector, and each tile is checked again since it may be gone some
// frames later.
Core::Routine AmberValeCollectionPresenter::FlyGems(std::vector<Core::Ref<ITileView>> collected) {
  for (const Core::Ref<ITileView>& tile : collected) {
    if (tile) Fly(*tile, false);
    co_await Core::NextFrame();
  }
}

void AmberValeCollectionPresenter::Fly(ITileView& tile, bool isInitialLocked) {
  Engine::Node& node = tile.TileNode();
  int index = 0;
  AmberValeEmeraldSymbolView* gem = node.Get<AmberValeEmeraldSymbolView>();
  AmberValeEmeraldJackpotSymbolView* jackpot = node.Get<AmberValeEmeraldJackpotSymbolView>();
  // Pool list 0 holds plain gems, so jackpot types, counted from zero, are shifted up by one: type
  // 2 uses list 3.
  if (jackpot != nullptr) index = static_cast<int>(jackpot->Type()) + 1;
  AmberValeFlyingGemView* flying = pool->GetFromPool(index);
  // Without a gem there is no flight and so no OnGemFlyComplete for this tile; the progress then
  // depends on the other gems landing.
  if (flying == nullptr) return;
  Engine::Node& flyer = flying->GetNode();
  // Borrows the tile as parent to line the gem up with it. The later move under the bar keeps the
  // world placement, so the gem starts on the tile but no longer depends on it.
  flyer.SetParent(&node);
  flyer.SetPosition(node.Position());
  flyer.SetActive(true);
  // A tile that carries both views counts as a jackpot, matching the pool list chosen above.
  if (jackpot == nullptr && gem != nullptr) {
    flying->SetPrize(gem->WinAmount());
  } else {
    flying->ApplyDim(index);
  }
  flyer.SetParent(&progressBar->GetNode(), Engine::Keep::World);
  flying->FLyMethod(gems->offset, progressBar->GetCollectiblePosition(), gems->targetGemScale,
                    gems->targetGemRotation, gems->flyDuration,
                    {this, &AmberValeCollectionPresenter::OnGemFlyComplete}, isInitialLocked);
}

void AmberValeCollectionPresenter::CollectInitialLockedGems() {
  std::vector<LockedSymbolInfo> symbols = lockSpin->InitialLockedSymbols();
  if (symbols.empty()) return;
  // Blocks input during the flight. OnGemFlyComplete sets it back to IDLE after a lock-and-spin
  // with no milestone, no win and no auto spin.
  keypad->SetMode("DISABLED");
  // Uses the symbols' own ordering, and all of them start in the same frame, unlike the gems of
  // FlyGems.
  std::stable_sort(symbols.begin(), symbols.end());
  for (const LockedSymbolInfo& symbol : symbols) {
    Core::Ref<ITileView> tile;
    try {
      tile = tiles->GetTileForCoord({symbol.x, symbol.y});
    } catch (const std::exception&) {
      // A coordinate without a tile costs just that one gem; the others still fly.
      continue;
    }
    if (tile) Fly(*tile, true);
  }
}

// Runs once for each landed gem. Without a milestone it moves the bar; with one it fills the bar
// and either publishes the milestone now or has its record prepared for the feature that follows.
void AmberValeCollectionPresenter::OnGemFlyComplete() {
  if (!brickRoadValuesMap.Contains("progressBarCompletionPrize")) return;
  const std::int64_t prize = brickRoadValuesMap["progressBarCompletionPrize"].TryInt64().value_or(0);
  if (prize < 1 && !HasTriggeredMiniGame()) {
    if (!autoSpin->IsAutoSpins() && !wins->HasWin() && spinData->PreviousGameState() == LOCK_SPIN_GAME_STATE)
      keypad->SetMode("IDLE");
    // progressBarValue is already the spin's final count, so each gem aims at the same total and
    // none of them adds to it.
    progressBar->SetProgress(static_cast<double>(progressBarValue), false);
    progressBar->SetAnimationTrigger("TriggerCollection");
    return;
  }
  // Set after the first gem has published, so the spin's remaining gems neither publish again nor
  // refill the bar.
  if (mileStoneAnalyticsUpdated) return;
  // For a milestone with lock-and-spin next, the bar is not filled and the walk does not start
  // yet.
  if (NextState() != LOCK_SPIN_GAME_STATE) progressBar->SetMax();
  if (NextState() != BASE_GAME_STATE) {
    // The flag stays unset on this branch, so each gem schedules the refresh. That gives one
    // result, because the record is cleared and rebuilt every time.
    Engine::Tweens::Delay(*this, 10, {this, &AmberValeCollectionPresenter::RefreshMilestoneRecord});
    return;
  }
  // Has to come before the spin count is reset, as the count is part of what is published.
  PublishMilestone(prize);
  spinsMadeToReahMilestone = 0;
  mileStoneAnalyticsUpdated = true;
}

// Sends the level counted from one: level index 2 is published as 3. Without a signal nothing is
// sent.
void AmberValeCollectionPresenter::PublishMilestone(std::int64_t tokensWon) {
  if (milestoneSignal == nullptr) return;
  (*milestoneSignal)(tokensWon, progressBar->LevelIndex() + 1, brickPathIndex, progressBar->ProgressBarSize(),
                     std::to_string(averagebet), std::to_string(averageBetForCurrentLevel),
                     Core::Format("{0}", winMultiplier), GetFreeSpinWonCount(), spinsMadeToReahMilestone, "",
                     "", "", "", "", "");
}

// Fills the record from the presenter's current values and sends nothing itself.
void AmberValeCollectionPresenter::RefreshMilestoneRecord() {
  analytics.Clear();
  const bool emerald = NextState() == EMERALD_LOCK_SPIN_GAME_STATE;
  const std::int64_t level = progressBar->LevelIndex();
  analytics.BrickPathIndex = emerald ? kBricks : brickPathIndex;
  // For the emerald feature the level index is read as already moved on: index 2 gives level 2 and
  // the size at index 1. Index 4 is the exception and gives level 5 with its own size. Other
  // features at index 2 give level 3 and the size at index 2.
  if (emerald && level == 4) {
    analytics.Level = 5;
    analytics.TotalCollections = progressBar->ProgressBarSize();
  } else {
    analytics.Level = emerald ? level : level + 1;
    analytics.TotalCollections = emerald ? progressBar->SizeAt(level - 1) : progressBar->ProgressBarSize();
  }
  analytics.AverageBetForMilestone = std::to_string(averagebet);
  analytics.AverageBetForLevel = std::to_string(averageBetForCurrentLevel);
  analytics.WinMultiplier = Core::Format("{0}", winMultiplier);
  analytics.TotalSpinsWon = GetFreeSpinWonCount();
  analytics.TotalSpinsMade = spinsMadeToReahMilestone;
}

// A return to the base game means no spins were won, so the counter, which may still hold an
// earlier total, is not asked.
std::int64_t AmberValeCollectionPresenter::GetFreeSpinWonCount() const {
  const std::string next = NextState();
  if (next == BASE_GAME_STATE) return 0;
  return counter->GetTotalSpins();
}

// Reached from SetMax while the fill is still moving. Input stays blocked from here until the
// path's FadeOut or another step gives it back.
void AmberValeCollectionPresenter::OnProgressBarFillCompleted() {
  if (looper) looper->StopTileHighlights();
  // Cleared here because StartWrennaSequence would otherwise take this milestone for one already
  // being played.
  wrennaSeqStarted = false;
  progressBar->SetAnimationTrigger("TriggerCollectionCompleted");
  keypad->SetMode("DISABLED");
  // Lets the win display of a base-game spin finish first. The subscription is removed again in
  // StartWrennaSequence, so it does not carry over to the next spin.
  if (wins->HasWin() && spinData->PreviousGameState() == BASE_GAME_STATE && !winSequenceDone) {
    WinSequenceCompleted.Add(this, &AmberValeCollectionPresenter::StartWrennaSequence);
  } else {
    StartWrennaSequence();
  }
}

// Can be reached from a full bar, the end of the win display or a skip. It goes on only with a
// prize or a feature ahead, outside plain lock-and-spin, with the game idle and no walk begun.
void AmberValeCollectionPresenter::StartWrennaSequence() {
  const std::string next = NextState();
  if ((saffronwayWinAmount <= 0 && next == BASE_GAME_STATE) || next == LOCK_SPIN_GAME_STATE || !isGameIdle ||
      wrennaSeqStarted)
    return;
  wrennaSeqStarted = true;
  if (audio) audio->ChangeMusicVolume(0.3f);
  // Without a win the pause is the reels' stop delay plus 0.5, so a stopDelay of 0.8 gives 1.3;
  // after a win it is 1.
  const float delay = wins->TotalWin() <= 0 ? stopDelay + 0.5f : 1.0f;
  Engine::Tweens::Delay(
      progressBar->GetNode(), delay,
      {this, [this] {
         // Drops any earlier subscription first, so one walk leads to one call of
         // OnWrennaSequenceCompleted.
         pathScope.Clear();
         // Must precede AdvanceIndex: with no path view registered, the event is raised inside
         // that call.
         path->OnSequenceCompleted.Add(&pathScope, [this] { OnWrennaSequenceCompleted(); });
         WinSequenceCompleted.Remove(this, &AmberValeCollectionPresenter::StartWrennaSequence);
         // Steps count from one and bricks from zero, so step 5 goes to brick 4. Step 0 becomes
         // -1, which the path view takes as the end of the path.
         path->AdvanceIndex(static_cast<int>(brickPathIndex) - 1, progressBar->LevelIndex());
       }});
  if (looper) looper->StopLooping({});
}

// Takes the prize and level from the current result, moves the bar to its new level, then lets
// UpdateProgression credit and show the prize.
void AmberValeCollectionPresenter::OnWrennaSequenceCompleted() {
  pathScope.Clear();
  pathDone = true;
  if (looper) looper->StopLooping({});
  const Core::Value& road = spinData->CurrentSpinResult()->GameSpecificValues["brickRoadValues"];
  if (!road.IsMap()) return;
  const std::int64_t prize = road["progressBarCompletionPrize"].TryInt64().value_or(0);
  // Done before the credit, because UpdateProgression builds the popup's level text from the bar's
  // level.
  progressBar->SetLevelIndex(road["brickRoadCompletionTimes"].TryInt64().value_or(progressBar->LevelIndex()));
  Engine::Tweens::Delay(progressBar->GetNode(), 0,
                        {this, [this, prize] {
                           UpdateProgression(prize, {this, [this] {
                                                       // Runs after the popup has closed, or at once if
                                                       // none is shown. Only on a return to the base game
                                                       // does the bar jump to the count left over for the
                                                       // new level; with a feature next it stays as it is.
                                                       path->FadeOut();
                                                       progressBar->SetAnimationTrigger("TriggerIdle");
                                                       if (NextState() == BASE_GAME_STATE)
                                                         progressBar->SetProgress(
                                                             static_cast<double>(progressBarValue), true);
                                                     }});
                         }});
}

// The milestone's prize is credited here, once a spin, whatever repeats the sequence's end.
void AmberValeCollectionPresenter::UpdateProgression(std::int64_t prize, Core::Action<> onComplete) {
  if (std::exchange(progressUpdated, true)) return;
  const std::int64_t level = progressBar->LevelIndex() + 1;
  // Credited before the popup opens, so the prize is paid even if the popup is cut short.
  balance->AddToBalance(prize, Qor::Services::NetworkServices::BalanceType::token);
  const std::string levelText = "Level " + std::to_string(level) + " Multiplier of ";
  // The caller's steps come first, so the notification appears over a bar that already shows the
  // new level's count.
  Core::Action<> then{this, [this, onComplete] {
                        if (onComplete) onComplete();
                        if (NextState() == BASE_GAME_STATE) progressBar->ShowProgressBarNotification();
                      }};
  // With a feature next there is no popup here: the steps run at once and the popup marked active
  // by OnSpinDataUpdated is dismissed.
  if (NextState() == BASE_GAME_STATE && view) {
    view->ShowJackpotPopup(prize, levelText, "", then);
    return;
  }
  then();
  if (view) view->DismissPopup();
}

void AmberValeBrickPathPresenter::MoveTo(int brickIndex) {
  if (view) view->MoveTo(brickIndex);
}

// The view's end is reported once.
void AmberValeBrickPathPresenter::AdvanceIndex(int index, std::int64_t) {
  // With no view there is nothing to wait for, so the end is reported at once and the prize is
  // still credited.
  if (!view) return OnSequenceCompleted.Raise();
  view->AdvanceIndex(index, {this, [this] { OnSequenceCompleted.Raise(); }});
}

// Plays the path's unlock animation; the character's position and the current brick are not
// touched.
void AmberValeBrickPathPresenter::Reset() {
  if (view) view->Unlock();
}

void AmberValeBrickPathPresenter::FadeOut() {
  if (view) view->FadeOut();
}

void AmberValeBrickPathView::Describe(Core::TypeTable<AmberValeBrickPathView>& type) {
  using Self = AmberValeBrickPathView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("sidePathAnimator", &Self::sidePathAnimator)
      .Field("wrennaAnimator", &Self::wrennaAnimator)
      .Field("wrennaCharacter", &Self::wrennaCharacter)
      .Field("brickPathObjects", &Self::brickPathObjects)
      .Field("wrennaAppearDelay", &Self::wrennaAppearDelay)
      .Field("delayBeforeWrennaJumps", &Self::delayBeforeWrennaJumps)
      .Field("wrennaMoveDuration", &Self::wrennaMoveDuration)
      .Field("extraDelayForCheckpoint", &Self::extraDelayForCheckpoint)
      .Field("overlayAlphaDuration", &Self::overlayAlphaDuration)
      .Field("finalAlplValue", &Self::finalAlplValue)
      .Field("maxAlphaValue", &Self::maxAlphaValue)
      .Field("checkPointAnimators", &Self::checkPointAnimators)
      .Field("wrennaEaseType", &Self::wrennaEaseType)
      .Field("overlaySprite", &Self::overlaySprite);
}

void AmberValeBrickPathView::Init(Keypad::IGlobalKeypadExecutor& keypadExecutor, IWinDataProvider& winData,
                                  ISpinDataProvider& provider, IAmberValeEmeraldBrickPathModel& pathModel,
                                  IAutoSpinModel& autoSpinModel,
                                  Audio::IAnimationDrivenAudioPlayerController* player,
                                  const AudioClipNamesConfig& clipNames,
                                  IAmberValeEmeraldCollections& collected) {
  keypad = keypadExecutor;
  wins = winData;
  spinData = provider;
  autoSpin = autoSpinModel;
  audio = player;
  clips = &clipNames;
  collections = collected;
  // Comes last, so every dependency is in place before the model can call this view.
  pathModel.RegisterView(*this);
}

// Local to the path, to match the local moves of the character. A missing brick gives the origin.
Engine::Vec3 AmberValeBrickPathView::BrickPosition(int index) const {
  if (!Core::HasIndex(brickPathObjects, index) || !brickPathObjects[index]) return Engine::Vec3(0);
  return brickPathObjects[index]->LocalPosition();
}

void AmberValeBrickPathView::Play(const std::string& clip) {
  if (audio && !clip.empty()) audio->PlayOneShotClip(clip);
}

void AmberValeBrickPathView::SetOverlay(float alpha) {
  if (!overlaySprite) return;
  if (auto* graphic = overlaySprite->Get<Engine::Graphic>()) graphic->alpha = alpha;
}

// The checkpoints are the 5th, 10th and 15th bricks, counted from zero here. The last brick, 24,
// gives -1, as AdvanceIndex plays the castle animation for it.
int AmberValeBrickPathView::GetCheckpointIndex(int brick) {
  return brick == 4 ? 0 : brick == 9 ? 1 : brick == 14 ? 2 : -1;
}

void AmberValeBrickPathView::MoveTo(int index) {
  currentIndex = index;
  // Places the character without animation. The index is a step counted from one, so step 5 stands
  // on brick 4, and both 0 and 1 stand on brick 0.
  if (wrennaCharacter) wrennaCharacter->SetLocalPosition(BrickPosition(std::max(index - 1, 0)));
  if (sidePathAnimator) {
    if (auto* animator = sidePathAnimator->Get<Engine::Animator>())
      animator->SetInt("INT_GameStartPath", index);
  }
}

void AmberValeBrickPathView::Unlock() {
  TriggerOn(sidePathAnimator, "TriggerUnlock");
}

// Runs as a chain: darken, unlock, show the character, jump, move, then a pause at a checkpoint.
// Each step starts the next, and onComplete runs once, at the end of the branch taken.
void AmberValeBrickPathView::AdvanceIndex(int index, Core::Action<> onComplete) {
  keypad->SetMode("DISABLED");
  Engine::Tweens::Value(GetNode(), 0.0f, Darkened(), overlayAlphaDuration,
                        {this, &AmberValeBrickPathView::SetOverlay})
      .OnComplete(
          {this, [this, index, onComplete] {
             currentIndex = index;
             Unlock();
             if (index == -1) {
               // Replaced before the move is scheduled, because the jump reads currentIndex later
               // to find both its target and its checkpoint.
               currentIndex = 24;
               // The castle plays on even if the path is destroyed meanwhile.
               Engine::Tweens::Delay(*this, extraDelayForCheckpoint,
                                     {this, [this] { TriggerOn(sidePathAnimator, "TriggerCastleWin"); }});
             }
             Play(clips->NewPathUnlockId);
             Engine::Tweens::Delay(GetNode(), wrennaAppearDelay,
                                   {this, [this] {
                                      Play(clips->PrincessIconAppearId);
                                      if (wrennaAnimator) {
                                        if (auto* animator = wrennaAnimator->Get<Engine::Animator>())
                                          animator->SetBool("BoolActive", true);
                                      }
                                    }});
             // Counted from the end of the darkening, like the appearance above: delays of 1 and
             // 0.5 put the jump at 1.5, half a unit after the character shows.
             Engine::Tweens::Delay(
                 GetNode(), wrennaAppearDelay + delayBeforeWrennaJumps,
                 {this, [this, onComplete] {
                    Play(clips->PrincessIconMoveId);
                    TriggerOn(wrennaAnimator, "TriggerJump");
                    // Without a character there is no move to wait for, so the sequence ends here
                    // instead of leaving the caller waiting.
                    if (!wrennaCharacter) {
                      if (onComplete) onComplete();
                      return;
                    }
                    Engine::Tweens::MoveLocal(*wrennaCharacter, BrickPosition(currentIndex),
                                              wrennaMoveDuration)
                        .WithEase(wrennaEaseType)
                        .OnComplete({this, [this, onComplete] {
                                       const int checkpoint = GetCheckpointIndex(currentIndex);
                                       Play(clips->PrincessIconReachId);
                                       if (checkpoint < 0) {
                                         if (onComplete) onComplete();
                                         return;
                                       }
                                       if (Core::HasIndex(checkPointAnimators, checkpoint))
                                         TriggerOn(checkPointAnimators[checkpoint], "TriggerCheckpointWin");
                                       // Holds the end back so that the checkpoint's animation can
                                       // be seen before the popup or the fade.
                                       Engine::Tweens::Delay(GetNode(), extraDelayForCheckpoint, onComplete);
                                     }});
                  }});
           }});
}

// Reverses AdvanceIndex after a short pause: the overlay goes from the darkened value back to 0
// and the character is hidden.
void AmberValeBrickPathView::FadeOut() {
  Engine::Tweens::Delay(GetNode(), 0.3f,
                        {this, [this] {
                           // Input is given back here only if nothing else follows: no win, the
                           // base game next and no prize. In the other cases the keypad keeps its
                           // present mode.
                           const bool quiet = !wins->HasWin() && spinData->CurrentSpinResult() &&
                                              spinData->NextGameState() == BASE_GAME_STATE &&
                                              collections->GetSaffronwayWinAmount() == 0;
                           // During auto spin the keypad goes back to its auto-spin mode, as IDLE
                           // would show it as if the series had ended.
                           if (quiet)
                             keypad->SetMode(autoSpin->IsAutoSpins() ? "SPINNING_AUTO_SPIN" : "IDLE");
                           Engine::Tweens::Value(GetNode(), Darkened(), 0.0f, overlayAlphaDuration,
                                                 {this, &AmberValeBrickPathView::SetOverlay});
                           if (wrennaAnimator) {
                             if (auto* animator = wrennaAnimator->Get<Engine::Animator>())
                               animator->SetBool("BoolActive", false);
                           }
                         }});
}

}  // namespace Qor::Slots::AmberVale

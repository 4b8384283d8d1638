/*
 * Keeps the player's heart progress in two places that are set separately: the presenter holds the
 * shared progression record, and the bar holds its own level, sizes and fill. On the init reply
 * the parser fills the bar first and then hands the record to the presenter. The parts meet
 * through interfaces: the presenter reaches the bar as ILMProgressBar, and the bar reaches the
 * bubble as ILMNotifications. A flying heart is a poolable view, and the flying-token presenter
 * works on the same kind of pool. Levels and steps from the init reply arrive here counted from 0.
 */
#pragma once

// The hearts of the base game: the client's copy of the player's progress, the hearts that fly from their
// cells into the bar, the bar itself and the bubble that points the player at the map.
#include <cstdint>
#include <string>
#include <vector>

#include "core/container.h"
#include "core/timer.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/render/label.h"
#include "engine/scene/component.h"
#include "games/larkmere/models.h"
#include "slots/audio/animation_driven_audio.h"
#include "slots/common_features/pooling.h"
#include "slots/providers/providers.h"
#include "slots/reels/grid_models.h"
#include "slots/reels/spin_scheduler.h"

namespace Qor::Slots::Larkmere {

using CommonModules::Pooling::IPoolManager;
using CommonModules::Pooling::PoolableObjectView;

class LMCollectionsPresenter final : public Core::Object, public ILMCollectionModel {
 public:
  static constexpr char HeartSymbolPoolId[] = "Heart";

  // All arguments but reels are kept as references, so those objects must outlive the presenter.
  // The reels container has no field here.
  LMCollectionsPresenter(ISpinDataProvider& spinData, Reels::IReelsContainerPM& reels,
                         IReelsGridStateModel& grid, IPoolManager& pool, ILMProgressBar& bar,
                         IVisibleStoppedTilesModel& tiles, ILMDynamicDataModel& data,
                         Core::Container& container);

  // Hands out the presenter's own record and not a copy, so a caller that changes it changes the
  // progress seen by other holders.
  std::shared_ptr<ProgressionDataVO> CurrentProgressionStatus() const override { return progress; }
  void SetCurrentProgressionStatus(std::shared_ptr<ProgressionDataVO> status) override;
  bool IsLevelCompleted() const override { return isLevelCompleted; }
  std::int64_t SpinCounter() const override { return spinCounter; }
  void IncrementLevel(Core::Action<> onComplete) override;
  void ResetMap(Core::Action<> onComplete) override;

  void OnPickerResponseReceived(const SpinResultPtr& result);

 private:
  void OnSpinResultReceived();
  void OnSpinStarted();
  void OnIndividualReelStop(int reel);

  ISpinDataProvider& spinData;
  IReelsGridStateModel& grid;
  IPoolManager& pool;
  ILMProgressBar& bar;
  IVisibleStoppedTilesModel& tiles;
  ILMDynamicDataModel& data;
  Core::Container& container;
  // Starts as a default record, so a reader that comes before the first
  // SetCurrentProgressionStatus gets an object and not null.
  std::shared_ptr<ProgressionDataVO> progress = std::make_shared<ProgressionDataVO>();
  bool isLevelCompleted = false;
  std::int64_t spinCounter = 0;
  bool listening = false;
  // A scope apart from the presenter itself, so what is tied to it can be cleared while the
  // presenter's other subscriptions stay.
  Core::Scope reelStops{this};
};

// A heart on its way from a cell to the bar.
class LMSubSymbolView final : public PoolableObjectView {
 public:
  static constexpr char WinAnimationName[] = "Heart_Win";
  static constexpr char IdleAnimationName[] = "Heart_Idle";

  static void Describe(Core::TypeTable<LMSubSymbolView>& type);
  void UpdateValue(std::int64_t value);
  void Fly(Engine::Vec3 targetPos, Core::Action<> onComplete);

  Core::Ref<Engine::Label> valueText;
  Core::Ref<Engine::ClipPlayer> animationComponent;
  float collectibleFlyTime = 0.8f;
  float delayBeforeFly = 0.5f;

 private:
  std::int64_t value = 0;
};

class ILMFlyingTokensModel {
 public:
  virtual ~ILMFlyingTokensModel() = default;
  // The flight time, both end points and the parent node come from the caller, so an implementer
  // needs no knowledge of the reels or the bar.
  virtual void ShowFlyingToken(const std::string& poolId, float timeToFly, Engine::Vec3 startPosition,
                               Engine::Node& parent, Core::Action<> onComplete, Engine::Vec3 targetPos) = 0;
};

class LMFlyingTokensPresenter final : public Core::Object, public ILMFlyingTokensModel {
 public:
  explicit LMFlyingTokensPresenter(IPoolManager& pool) : pool(pool) {}
  void ShowFlyingToken(const std::string& poolId, float timeToFly, Engine::Vec3 startPosition,
                       Engine::Node& parent, Core::Action<> onComplete, Engine::Vec3 targetPos) override;

 private:
  IPoolManager& pool;
};

class LMProgressBar final : public Engine::Component, public ILMProgressBar {
 public:
  static constexpr char FillTrigger[] = "TriggerCollection";
  static constexpr char CompletedTrigger[] = "TriggerCollectionCompleted";
  static constexpr char BarFillingSfxId[] = "SFX_Bar_Is_Filling";
  // The tags raise and enlarge a comma to stand where the apostrophe belongs, so the label that
  // shows this text has to interpret rich text.
  static constexpr char EnoughHeartsCollectedText[] =
      "Tap the map to continue Dellary<size=120%><sup>,</sup></size>s Journey!";

  static void Describe(Core::TypeTable<LMProgressBar>& type);
  void Init(ILMNotifications& notifications, Audio::IAnimationDrivenAudioPlayerController& audio);

  // The level counts from 0: the init parser passes the server's level less one, so level 1
  // arrives as 0, and a reply without a level gives -1. The sizes are the level costs, taken by
  // value, so the bar keeps a list of its own.
  void InitializeProgressBar(std::int32_t level, std::vector<std::int64_t> sizes) override;
  void PlayProgressBarAnimation(const std::string& trigger) override;
  Engine::Vec3 CollectibleTargetPosition() const override;
  // The init parser passes isInit as true for the stored amount, while SetMax passes false, as for
  // a change during play.
  void SetBar(std::int64_t value, bool isInit) override;
  void AddToBar(std::int64_t add) override;
  std::int64_t CurrentProgressBarFillValue() const override { return currentFill; }
  std::int32_t CurrentLevel() const override { return currentLevel; }
  // Changes the index alone: nothing is redrawn and currentFill keeps its value until another call
  // sets it.
  void SetCurrentLevel(std::int32_t level) override { currentLevel = level; }
  // This is the size of the current level's bar, not the number of hearts collected so far;
  // CurrentProgressBarFillValue gives that.
  std::int64_t CurrentLevelCollectionCount() const override { return CurrentProgressBarSize(); }
  // Fills the bar by the ordinary SetBar path, with the level's full size as the value, so a
  // change to SetBar changes this too.
  void SetMax() override { SetBar(CurrentProgressBarSize(), false); }
  void Reset() override;
  std::int64_t CurrentProgressBarSize() const;
  void ShowEnoughHeartsPopup();

  Core::Ref<Engine::Animator> progressBarAnimator;
  Core::Ref<Engine::Node> collectibleTargetTransform;
  Core::Ref<Engine::Node> progressBar;
  float maxWidth = 300;
  float fillDuration = 0.5f;
  std::vector<Core::Ref<Engine::Label>> currencyTexts;
  Core::Ref<Engine::Node> enoughHeartsCollectedTransformParent;
  std::vector<Core::Ref<Engine::Node>> particles;
  float limit = 0;

 private:
  void ShowWidth(float width);

  Core::Ref<ILMNotifications> notifications;
  Core::Ref<Audio::IAnimationDrivenAudioPlayerController> audio;
  std::vector<std::int64_t> progressBarSizes;
  std::int32_t currentLevel = 0;
  std::int64_t currentFill = 0;
  std::int64_t tempFill = 0;
  bool collectionCompleteAnimationPlayed = false;
  Core::Scope tweens{this};
};

class LMNotificationView final : public Engine::Component {
 public:
  static constexpr char NotificationEntryAnimation[] = "FP_SP_Intro";
  static constexpr char NotificationExitAnimation[] = "FP_SP_Outro";

  static void Describe(Core::TypeTable<LMNotificationView>& type);
  void ShowNotification();
  void HideNotification();
  void UpdateNotificationText(const std::string& text);
  void SetScale(Engine::Vec3 scale);

  Core::Ref<Engine::Label> notificationText;
  Core::Ref<Engine::ClipPlayer> animationComponent;
  Core::Ref<Engine::Node> transformToScale;
};

// One bubble, made on first use and moved to each request.
class LMNotificationsViewPresenter final : public Engine::Component, public ILMNotifications {
 public:
  static void Describe(Core::TypeTable<LMNotificationsViewPresenter>& type);
  void ShowNotificationAtPosition(Engine::Vec3 position, Engine::Node* parent, const std::string& text,
                                  bool invert, float dismissTime) override;
  void HideNotification();

  Core::Own<Engine::Template> notificationPrefab;

 private:
  Core::Ref<LMNotificationView> notificationView;
  Engine::Vec3 normalScale{1, 1, 1};
  // The negative x mirrors what it is applied to from left to right; y and z stay as in
  // normalScale, so the height does not change.
  Engine::Vec3 invertedScale{-1, 1, 1};
  Core::Scope hides{this};
};

void RegisterCollection(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::Larkmere

// The big-prize machine's own screen: a board of pegs down which the player drops a ball for a medallion,
// nine pockets with their rewards, the level bar, the jackpot's winner board and three machine buttons. It
// decides nothing about the outcome; the machine's service does.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/gilded_engine/board_layout.h"
#include "app/gilded_engine/effects.h"
#include "app/gilded_engine/recorded_track.h"
#include "app/gilded_engine/whirlbox_playback.h"
#include "core/routine.h"
#include "engine/animation/animator.h"
#include "engine/content/template.h"
#include "engine/input/pointer.h"
#include "engine/render/camera.h"
#include "engine/render/label.h"
#include "engine/scene/component.h"
#include "engine/ui/collider.h"

namespace Core {
class SignalBus;
}
namespace Plinth::AssetLoading {
class IAssetLoadingService;
}
namespace Plinth::ScreenManagement {
class IPopupService;
class IScreenManager;
}  // namespace Plinth::ScreenManagement
namespace Qor::Modules::UI::Iris {
class IUIIrisService;
}
namespace Qor::Modules::Hud {
class IHudController;
}
namespace Qor::Modules::BrightwellUsers {
class IBrightwellUser;
}
namespace Qor::Modules::HostNotifications {
class IHostNotificationsService;
}
namespace Qor::Modules::AdsMedallions {
class IAdsMedallionsService;
}

namespace Qor::Modules::GildedEngine {

// References and Core::Ref handles are the only uses of these two types here, so declarations are
// enough. Code that calls into them includes model.h and gilded_engine_service.h itself.
class IGildedEngineModel;
class IGildedEngineService;

// A push button of the machine: pressed where a touch begins on it, clicked when let go.
class MachineButton final : public Engine::Component, public Engine::IPressHandler {
 public:
  static void Describe(Core::TypeTable<MachineButton>& type);
  void EnableButton(bool enable, bool grayOut);

  Core::Event<> DropButtonClicked;

 private:
  void OnStart() override;
  void OnPress(const Engine::Pointer& pointer) override;
  void OnRelease(const Engine::Pointer& pointer) override;

  Core::Ref<Engine::Animator> _animator;
  Core::Ref<Engine::Image> ButtonRenderer;
  Core::Ref<Engine::Node> FXParent;
  Engine::Color ActiveMaterial{1, 1, 1, 1};
  Engine::Color InactiveMaterial{0.45f, 0.45f, 0.5f, 1};
  Core::Ref<Engine::Collider> ButtonCollider;
  bool pressed = false;
};

// The board methods test their scene references before use, so a scene may leave pieces out and
// lose only their display. The model and service are used untested and must be set first.
class WhirlboxMiniGame final : public Engine::Component, public Physics::ISynchronizedTimeSource {
 public:
  static void Describe(Core::TypeTable<WhirlboxMiniGame>& type);

  // Has to run before the board methods: the ball counter, the pocket amounts, the level bar and
  // the winner board all go straight to the model or the service.
  void Init(IGildedEngineModel& model, IGildedEngineService& service, Hud::IHudController& hud,
            Plinth::AssetLoading::IAssetLoadingService& assets,
            Plinth::ScreenManagement::IPopupService& popups, UI::Iris::IUIIrisService& iris,
            BrightwellUsers::IBrightwellUser& user,
            HostNotifications::IHostNotificationsService& notifications, Core::SignalBus& signalBus,
            AdsMedallions::IAdsMedallionsService& adsMedallions,
            Plinth::ScreenManagement::IScreenManager& screenManager);

  // The board's pausable clock.
  float time() const override;
  void SetTime(float value);
  void PauseTimer();
  void ResumeTimer();

  void Begin();
  void OnDropButtonClicked();
  // The flag tells the shared purchase path that the request came from the buy button.
  void OnBuyButtonClicked() { HandleMedallionPurchase(true); }
  void OnAdsButtonClicked();
  void OnExternalMedallionDrop();
  void DropBall(std::int32_t predictedRewardIndex);
  void ReturnWinningSlot(std::int32_t slot);
  void TurnOffRewardTriggers();
  void OnResultIndexHit(std::int64_t reward, float time);
  void PlayAgain();
  void ReturnToGame();
  void LeaveGame();
  void DebugLeaveGame();
  void DebugBegin();
  void ShowHelp();
  void StopMusic();
  void UpdateButtonsState(bool buttonEnabled);

  // The board's pieces.
  void UpdateWhirlboxBallCounter();
  // Compares the current amounts with those last written. With fx false they are recorded quietly,
  // so a later call with fx true bursts only at pockets whose amount has changed since.
  void UpdateWhirlboxWinAmounts(bool fx);
  static std::int32_t RewardIndex(std::int32_t slotIndex) {
    return WhirlboxBoardLayout::RewardIndex(slotIndex);
  }
  // The stacked lines in which a slot shows an amount.
  static std::string SlotText(std::int64_t amount);
  // Pegs are built on the first call only; each call replays the group's drop into place.
  void ShowPegs();
  // Fades the group out, then hands over to DestroyPegs when the fade completes.
  void HidePegs();
  void DestroyPegs();
  // Does nothing while the bucket is already active.
  void ShowBucket();
  // At the maximum level this goes to ResetXpBar instead, and then plays no sound even with
  // playSound set.
  void UpdateXpBar(bool playSound);
  void ResetXpBar();
  // Restarts the label's alternation, so calling it twice still leaves one routine running.
  void ToggleLevelLabel();
  void StopToggleLevelLabel();
  // Subscribes the board to winner updates when it slides in; HideWinnerBoard or StopWinnerBoard
  // ends that subscription.
  void ShowWinnerBoard();
  void UpdateWinnerBoard();
  void HideWinnerBoard();
  // Ends the updates only; the board itself stays where it is.
  void StopWinnerBoard();
  // The position is given as fractions of the view, with 0.5 and 0.5 as the centre, which is also
  // the answer when there is no ball.
  Engine::Vec2 BallViewportPosition() const;
  // "2d 5h 17m ago".
  static std::string ElapsedText(Core::TimeSpan elapsed);

  bool IsDropping() const { return isDropping; }

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void BuildBoard();
  void HandleMedallionPurchase(bool fromBuyButton);
  void AttemptDrop();
  void OnDropFailed();
  bool IsTutorialCompleted() const;
  Core::Routine CheckForTutorial();
  Core::Routine HandleAdsTutorial();
  Core::Routine DoStartGame();
  Core::Routine DoStartReward(std::int64_t reward);
  Core::Routine DoDisplayRewardResults(std::int64_t reward);
  Core::Routine EndDisplayRewardResults(float initialWait, std::int64_t reward, float rewardTime,
                                        bool sendEndJackpotSignal);
  void WinTokens(std::int64_t reward);
  Core::Routine UpdateProgress();
  Core::Routine ShowLevelUp(std::int32_t previousArtTier);
  Core::Routine ShowBucketAndClaimLevelUpReward();
  Core::Routine FinishShowLevelUp();
  Core::Routine DoReturnToGame();
  Core::Routine DoAttachWhirlboxBallToDropper();
  void ReturnWhirlboxBallToPocket();
  Core::Routine DoLeaveGame();
  Core::Routine DoToggleLevelLabel();
  void Trigger(const Core::Ref<Engine::Animator>& animator, const std::string& trigger);
  void PlaySFX(const std::string& id);

  // Scene values.
  Core::Ref<Engine::Node> WhirlboxBallObj;
  Core::Ref<GldnSlotVFX> TextSlotContainer;
  std::vector<Core::Ref<Engine::Node>> RewardTriggers;
  // The camera that sees the board; without one the screen's canvas shows it at the design's size.
  Core::Ref<Engine::Camera> MainCam;
  Core::Ref<Engine::Animator> MainCamAnim;
  // The level label's loop runs until this animator is in its "Idle" state.
  Core::Ref<Engine::Animator> WhirlboxStationAnim;
  Core::Ref<Engine::Animator> WhirlboxRewardShowAnim;
  Core::Ref<Engine::Animator> WhirlboxBallCounterAnim;
  Core::Ref<Engine::Animator> WhirlboxLevelUpAnim;
  // Its controller needs the states "off" and "winnerBoard_idle" and the triggers "show" and
  // "hide", since the winner board's methods go by these names.
  Core::Ref<Engine::Animator> WhirlboxWinnerboardAnim;
  Core::Ref<Engine::Animator> WhirlboxButtonsAnim;
  Core::Ref<MachineButton> dropButton;
  Core::Ref<MachineButton> buyButton;
  Core::Ref<MachineButton> adsButton;
  Core::Ref<WhirlboxCoins> coins;
  Core::Ref<Engine::Label> WhirlboxChipCounterText;
  Core::Ref<Engine::Label> WhirlboxChipCounterSubText;
  Core::Ref<Engine::Label> WhirlboxRewardAmount;
  Core::Ref<Engine::Label> WhirlboxLevelText;
  // DoToggleLevelLabel squashes and stretches this label's node, so the node's scale belongs to
  // that routine while it runs.
  Core::Ref<Engine::Label> MachineLevelText;
  Core::Ref<Engine::Label> PreviousWinnerNameText;
  Core::Ref<Engine::Label> PreviousWinnerAmountText;
  // Left blank when the recorded win is not in the past.
  Core::Ref<Engine::Label> PreviousWinnerTimeText;
  // Indexed by pocket, 0 to 8. The list may be shorter or have empty entries; those pockets are
  // skipped.
  std::vector<Core::Ref<Engine::Label>> slotsText;
  // Indexed like slotsText and equally allowed to have gaps.
  std::vector<Core::Ref<LVL::Spawner>> slotsFx;
  Core::Ref<Engine::Node> WhirlboxPocket;
  Core::Ref<Engine::Node> WhirlboxDropper;
  // Copied once for each marker under Pegs. A descendant named "bumperHead" with an image makes
  // the copy known to the playback.
  Core::Own<Engine::Template> Peg;
  // Holds rows of marker nodes. ShowPegs reads their positions and puts the real pegs under
  // PegGrp.
  Core::Ref<Engine::Node> Pegs;
  // Parent of the built pegs, moved and faded as one.
  Core::Ref<Engine::Node> PegGrp;
  // Filled by its vertical scale; the other two axes keep their values.
  Core::Ref<Engine::Node> XpBar;
  // The marker that climbs with the bar. Its height also tells UpdateXpBar whether progress of
  // zero means a finished level or an untouched one.
  Core::Ref<Engine::Node> XpFx;
  Core::Ref<Engine::Node> WhirlboxStand;
  Core::Ref<Engine::Node> priceboard;
  // Being active is the record that it has been shown.
  Core::Ref<Engine::Node> jackpotBucket;
  // Needs an LVL::Spawner component, which fires once the bucket has grown to full size.
  Core::Ref<Engine::Node> levelUpJackpotSpawner;
  std::string JackpotCelebrationName;
  Core::Ref<WhirlboxPlayback> playback;
  // The board that the pegs, bumpers, pockets and detectors are built from.
  Core::Own<WhirlboxBoardLayout> layout;
  Core::Ref<Engine::Node> Board;
  Core::Own<Engine::Template> Bumper;
  Core::Own<Engine::Template> Divider;
  Core::Own<Engine::Template> Detector;
  // Seconds for each half of the label's flip, down and up again.
  float scaleTime = 0.3f;
  // Seconds to wait before each flip of the label.
  float showTime = 4;
  // The bar's height at nothing done, its marker's rise at the whole level, in the design's pixels.
  float xpBarEmpty = 0.19f;
  // At a quarter of the level the marker stands at 75.
  float xpMarkerRise = 300;
  std::string HostKeyGldnFirstEntry = "gldn_first_entry";
  std::string HostKeyGldnFirstEntryOneMedallion = "gldn_first_entry_single_medallion";
  static constexpr const char* MachineTutorialNotificationKey = "ads_medallions_machine";

  // Collaborators.
  Core::Ref<IGildedEngineModel> model;
  Core::Ref<IGildedEngineService> service;
  Core::Ref<Hud::IHudController> hud;
  Core::Ref<Plinth::AssetLoading::IAssetLoadingService> assets;
  Core::Ref<Plinth::ScreenManagement::IPopupService> popups;
  Core::Ref<UI::Iris::IUIIrisService> iris;
  Core::Ref<BrightwellUsers::IBrightwellUser> user;
  Core::Ref<HostNotifications::IHostNotificationsService> notifications;
  Core::Ref<Core::SignalBus> signalBus;
  Core::Ref<AdsMedallions::IAdsMedallionsService> adsMedallions;
  Core::Ref<Plinth::ScreenManagement::IScreenManager> screenManager;

  // State.
  bool starting = false;
  bool isDropping = false;
  bool leaving = false;
  bool _isShowingLevelUp = false;
  std::int32_t _winningResultIndex = -1;
  float timerBase = 0;
  bool timerRunning = false;
  // Amounts last written to the pockets, kept to spot changes. They start at zero, so a first
  // update with effects counts every nonzero amount as new.
  std::array<std::int64_t, 9> slotRewards{};
  // Guards the one-time building in ShowPegs.
  bool pegsShown = false;
  // Shared with the playback, which gets the same list and not a copy.
  std::shared_ptr<BumperHeads> bumperHeads;
  // Kept so that the running alternation can be cancelled before a new one starts.
  Core::Handle toggleLevelLabelCoro;
  // Live while the winner board follows the service's LastJackpotWinnerUpdated event.
  Core::Handle winnerBoardSubscription;
  Core::Handle dropSignalSubscription;
  std::string crashAnalyticsFlowMain = "Gilded Engine Main";
  std::string crashAnalyticsFlowDropBall = "Gilded Engine Drop Ball";
};

}  // namespace Qor::Modules::GildedEngine

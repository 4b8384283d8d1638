/*
 * Runs the machine's screen from its opening, through drops and their rewards, to its teardown.
 * OnCreate builds the board, OnStart hooks up the buttons and Begin starts the opening. A drop
 * locks touches and buttons, asks the service for a result and releases the ball; the service's
 * ResultHit event then starts the reward routines, which lead back to PlayAgain, directly or by
 * way of a level-up. These stages are coroutines that hand over to one another, some through
 * callbacks. The flags isDropping and _isShowingLevelUp tell OnDestroy what was cut short, while
 * starting and leaving hold off the debug entries.
 */
#include "app/gilded_engine/mini_game.h"

#include "app/gilded_engine/debug_options.h"

#include "app/ads/ads_services.h"
#include "app/gilded_engine/gilded_engine_service.h"
#include "app/gilded_engine/jukebox.h"
#include "app/gilded_engine/model.h"
#include "app/gilded_engine/signals.h"
#include "app/host_notifications/notifications.h"
#include "app/hud/hud_controller.h"
#include "app/users/brightwell_user.h"
#include "core/runtime.h"
#include "core/signal_bus.h"
#include "engine/animation/tweens.h"
#include "engine/input/touching.h"
#include "engine/physics/bodies.h"
#include "engine/scene/node.h"
#include "plinth/assets/asset_loading_service.h"
#include "plinth/logger/qor_log.h"
#include "plinth/screens/popup_service.h"
#include "plinth/screens/screen_manager.h"
#include "plinth/ui/iris_service.h"

namespace Qor::Modules::GildedEngine {
namespace {

using HostNotifications::HostNotificationType;
using Plinth::QorLog;

// The main flow runs from OnStart to OnDestroy, so a restart through DebugBegin stays within it.
// The drop flow opens in DropBall and ends once the reward has been shown.
constexpr Plinth::QorLog::Flow kMainFlow{"Gilded Engine Main"};
constexpr Plinth::QorLog::Flow kDropFlow{"Gilded Engine Drop Ball"};

// Settings for a notice that stays until it is closed, with touches blocked, so that the next
// stage can hang on onClose. The designated initializers have to keep the order in which the
// struct declares its fields.
HostNotifications::NotificationSettings Blocking(Core::Action<> onClose = {}, std::string ftueId = {}) {
  return {.FTUEId = std::move(ftueId),
          .OnCloseCallback = std::move(onClose),
          .BlockTouches = true,
          .AutoClose = false};
}

}  // namespace

// Each field is entered under a string of its own, so renaming a member does not rename its entry.
// Change a string only together with whatever looks it up.
void MachineButton::Describe(Core::TypeTable<MachineButton>& type) {
  using Self = MachineButton;
  type.Base<Engine::Component>()
      .Field("_animator", &Self::_animator)
      .Field("ButtonRenderer", &Self::ButtonRenderer)
      .Field("FXParent", &Self::FXParent)
      .Field("ActiveMaterial", &Self::ActiveMaterial)
      .Field("InactiveMaterial", &Self::InactiveMaterial)
      .Field("ButtonCollider", &Self::ButtonCollider);
}

void MachineButton::OnStart() {
  if (FXParent) FXParent->SetActive(true);
}

// Arms the button only when the touch is on this node, so that a release without an accepted press
// does nothing.
void MachineButton::OnPress(const Engine::Pointer&) {
  if (!Engine::LegacyGamesHelpers::EventSystemIsTouching(GetNode())) return;
  if (_animator) _animator->SetTrigger("press");
  pressed = true;
}

// The click counts on release, not on press. The flag is cleared before the event is raised, so a
// further release cannot click again without a new press.
void MachineButton::OnRelease(const Engine::Pointer&) {
  if (!pressed) return;
  pressed = false;
  if (_animator) _animator->SetTrigger("release");
  DropButtonClicked.Raise();
}

// The collider is switched even when there is no renderer. Disabling without grayOut leaves the
// colour alone, so the button is locked but looks the same; enabling puts the active colour back.
void MachineButton::EnableButton(bool enable, bool grayOut) {
  if (ButtonCollider) ButtonCollider->SetEnabled(enable);
  if (!ButtonRenderer) return;
  if (enable) {
    ButtonRenderer->color = ActiveMaterial;
  } else if (grayOut) {
    ButtonRenderer->color = InactiveMaterial;
  }
}

// Besides the fields, enters Init for injection and three methods by name. Those can be called
// through the table, so a lack of direct C++ calls does not make them free to rename.
void WhirlboxMiniGame::Describe(Core::TypeTable<WhirlboxMiniGame>& type) {
  using Self = WhirlboxMiniGame;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Method("DebugLeaveGame", &Self::DebugLeaveGame)
      .Method("DebugBegin", &Self::DebugBegin)
      .Method("ShowHelp", &Self::ShowHelp)
      .Field("WhirlboxBallObj", &Self::WhirlboxBallObj)
      .Field("TextSlotContainer", &Self::TextSlotContainer)
      .Field("MainCam", &Self::MainCam)
      .Field("MainCamAnim", &Self::MainCamAnim)
      .Field("WhirlboxStationAnim", &Self::WhirlboxStationAnim)
      .Field("WhirlboxRewardShowAnim", &Self::WhirlboxRewardShowAnim)
      .Field("WhirlboxBallCounterAnim", &Self::WhirlboxBallCounterAnim)
      .Field("WhirlboxLevelUpAnim", &Self::WhirlboxLevelUpAnim)
      .Field("WhirlboxWinnerboardAnim", &Self::WhirlboxWinnerboardAnim)
      .Field("WhirlboxButtonsAnim", &Self::WhirlboxButtonsAnim)
      .Field("dropButton", &Self::dropButton)
      .Field("buyButton", &Self::buyButton)
      .Field("adsButton", &Self::adsButton)
      .Field("coins", &Self::coins)
      .Field("WhirlboxChipCounterText", &Self::WhirlboxChipCounterText)
      .Field("WhirlboxChipCounterSubText", &Self::WhirlboxChipCounterSubText)
      .Field("WhirlboxRewardAmount", &Self::WhirlboxRewardAmount)
      .Field("WhirlboxLevelText", &Self::WhirlboxLevelText)
      .Field("MachineLevelText", &Self::MachineLevelText)
      .Field("PreviousWinnerNameText", &Self::PreviousWinnerNameText)
      .Field("PreviousWinnerAmountText", &Self::PreviousWinnerAmountText)
      .Field("PreviousWinnerTimeText", &Self::PreviousWinnerTimeText)
      .Field("slotsText", &Self::slotsText)
      .Field("slotsFx", &Self::slotsFx)
      .Field("WhirlboxPocket", &Self::WhirlboxPocket)
      .Field("WhirlboxDropper", &Self::WhirlboxDropper)
      .Field("Peg", &Self::Peg)
      .Field("Pegs", &Self::Pegs)
      .Field("PegGrp", &Self::PegGrp)
      .Field("XpBar", &Self::XpBar)
      .Field("XpFx", &Self::XpFx)
      .Field("WhirlboxStand", &Self::WhirlboxStand)
      .Field("priceboard", &Self::priceboard)
      .Field("jackpotBucket", &Self::jackpotBucket)
      .Field("levelUpJackpotSpawner", &Self::levelUpJackpotSpawner)
      .Field("JackpotCelebrationName", &Self::JackpotCelebrationName)
      .Field("playback", &Self::playback)
      .Field("layout", &Self::layout)
      .Field("Board", &Self::Board)
      .Field("Bumper", &Self::Bumper)
      .Field("Divider", &Self::Divider)
      .Field("Detector", &Self::Detector)
      .Field("scaleTime", &Self::scaleTime)
      .Field("showTime", &Self::showTime)
      .Field("xpBarEmpty", &Self::xpBarEmpty)
      .Field("xpMarkerRise", &Self::xpMarkerRise)
      .Field("HostKeyGldnFirstEntry", &Self::HostKeyGldnFirstEntry)
      .Field("HostKeyGldnFirstEntryOneMedallion", &Self::HostKeyGldnFirstEntryOneMedallion);
}

// Keeps plain pointers to what is passed in and owns none of it. The model, service, signal bus
// and screen manager are still used in OnDestroy, so they have to outlive this component.
void WhirlboxMiniGame::Init(IGildedEngineModel& machineModel, IGildedEngineService& machineService,
                            Hud::IHudController& hudController,
                            Plinth::AssetLoading::IAssetLoadingService& assetLoading,
                            Plinth::ScreenManagement::IPopupService& popupService,
                            UI::Iris::IUIIrisService& irisService, BrightwellUsers::IBrightwellUser& appUser,
                            HostNotifications::IHostNotificationsService& hostNotifications,
                            Core::SignalBus& bus, AdsMedallions::IAdsMedallionsService& adsMedallionsService,
                            Plinth::ScreenManagement::IScreenManager& screens) {
  model = &machineModel;
  service = &machineService;
  hud = &hudController;
  assets = &assetLoading;
  popups = &popupService;
  iris = &irisService;
  user = &appUser;
  notifications = &hostNotifications;
  signalBus = &bus;
  adsMedallions = &adsMedallionsService;
  screenManager = &screens;
  // The three service subscriptions made here are taken back one by one in OnDestroy; one added
  // here needs its counterpart there.
  service->TurnOffRewardTriggersRequested.Add(this, &WhirlboxMiniGame::TurnOffRewardTriggers);
  service->ResultHit.Add(this, &WhirlboxMiniGame::OnResultIndexHit);
  service->SetWinningSlotRequested.Add(this, &WhirlboxMiniGame::ReturnWinningSlot);
  iris->CloseRequested.Add(this, &WhirlboxMiniGame::StopMusic);
}

// While running, timerBase is an offset to the game clock: -10 at 25 seconds reads 15. While
// paused, timerBase is the reading itself. The methods below convert between the two forms.
float WhirlboxMiniGame::time() const {
  const auto now = static_cast<float>(Core::Time().seconds);
  return timerRunning ? timerBase + now : timerBase;
}

// Solves for the base that makes time() return value: setting 3 at 25 seconds while running stores
// -22, and while paused stores 3.
void WhirlboxMiniGame::SetTime(float value) {
  timerBase = timerRunning ? value - static_cast<float>(Core::Time().seconds) : value;
}

// Folds the game clock into the base: -22 at 30 seconds becomes 8, and the reading stays 8. The
// early return matters, since a second pause would add the clock again.
void WhirlboxMiniGame::PauseTimer() {
  if (!timerRunning) return;
  timerBase += static_cast<float>(Core::Time().seconds);
  timerRunning = false;
}

// Takes the game clock back out, so the time spent paused is not counted: 8 resumed at 40 seconds
// becomes -32, which reads 8 then and 10 at 42.
void WhirlboxMiniGame::ResumeTimer() {
  if (timerRunning) return;
  timerBase -= static_cast<float>(Core::Time().seconds);
  timerRunning = true;
}

// Registration lasts only while the component is enabled; OnDisable has to undo it, or the clock
// would still refer to a component that is switched off or gone.
void WhirlboxMiniGame::OnEnable() {
  Physics::SynchronizedClock::Register(*this, *this);
}

void WhirlboxMiniGame::OnDisable() {
  Physics::SynchronizedClock::Unregister(*this);
}

void WhirlboxMiniGame::OnCreate() {
  BuildBoard();
}

// Pegs, bumpers, pocket walls and detectors, all where the recording had them.
void WhirlboxMiniGame::BuildBoard() {
  // Without a layout or a board nothing is built. RewardTriggers then stays empty, and the loops
  // over it do nothing.
  if (!layout || !Board) return;
  if (Pegs) {
    std::size_t row = 0;
    const std::vector<Engine::Vec2> pegs = layout->PegPositions();
    // Runs on across the rows, because the positions come as one flat list in row order: rows of 3
    // and 4 take entries 0 to 2 and 3 to 6. The loop also stops if the list ends early.
    std::size_t next = 0;
    for (const auto& pegRow : layout->pegRows) {
      Engine::Node& markers = Pegs->CreateChild("Row" + std::to_string(row++));
      for (std::int32_t i = 0; i < pegRow.count && next < pegs.size(); ++i, ++next) {
        markers.CreateChild("Marker").SetLocalPosition(pegs[next]);
      }
    }
  }
  if (Bumper) {
    for (const auto& mover : layout->movers) {
      Engine::Node& bumper = Bumper->Instantiate(Board.Get());
      bumper.SetLocalPosition(mover.at);
      // A radius of 14 keeps the scale at 1, and 28 doubles it.
      bumper.SetLocalScale(mover.radius / 14);
      // Reuses a mover the prefab already carries, so that two of them never drive one bumper.
      auto& moving = bumper.GetOrAdd<Physics::SynchronizedMover>();
      moving.amplitude = mover.amplitude;
      moving.cycle = mover.cycle;
      moving.phase = mover.phase;
      moving.smoothness = mover.smoothness;
    }
  }
  if (Divider) {
    for (const auto& wall : layout->Dividers()) {
      Engine::Node& divider = Divider->Instantiate(Board.Get());
      // The wall is placed by its middle and sized by its length, with no rotation, so it has to
      // be vertical: from (10, 0) to (10, 80) it sits at (10, 40) with height 80.
      divider.SetLocalPosition((wall.from + wall.to) / 2.f);
      divider.SetSize({layout->dividerRadius * 2, glm::length(wall.to - wall.from)});
    }
  }
  if (Detector) {
    for (std::int32_t pocket = 0; pocket < layout->pocketCount; ++pocket) {
      Engine::Node& detector = Detector->Instantiate(Board.Get());
      detector.SetLocalPosition(
          Engine::Vec2(layout->PocketFloor(pocket).x, layout->pocketTop - layout->ballRadius * 2));
      // Takes a divider's radius off each side so that the detector fits between the walls: a
      // width of 40 with radius 2 leaves 36.
      detector.SetSize({layout->pocketWidth - layout->dividerRadius * 2, layout->ballRadius});
      // Slots count from 1 while the loop counts from 0. ReturnWinningSlot relies on this and
      // subtracts the 1 again for the text index.
      if (auto* detect = detector.Get<WhirlboxDetectBall>()) detect->SlotNumber = pocket + 1;
      // Stays off until DropBall switches the detectors on, so nothing registers between rounds.
      detector.SetActive(false);
      RewardTriggers.emplace_back(&detector);
    }
  }
}

// The three buttons are used here without a test, so they must be set, though later code allows
// for their absence. They are hooked up here and not in Begin, which can run again and would
// subscribe them twice.
void WhirlboxMiniGame::OnStart() {
  QorLog::BeginUserFlow(kMainFlow);
  service->SetWhirlboxPlayback(playback.Get());
  dropButton->DropButtonClicked.Add(this, &WhirlboxMiniGame::OnDropButtonClicked);
  buyButton->DropButtonClicked.Add(this, &WhirlboxMiniGame::OnBuyButtonClicked);
  adsButton->DropButtonClicked.Add(this, &WhirlboxMiniGame::OnAdsButtonClicked);
  Begin();
}

void WhirlboxMiniGame::Begin() {
  // Begin also runs from DebugBegin; without this cancel an old subscription could answer the same
  // signal with a second drop.
  dropSignalSubscription.Cancel();
  dropSignalSubscription =
      signalBus->Subscribe<DropMedallionSignal>(this, &WhirlboxMiniGame::OnExternalMedallionDrop);
  signalBus->Fire(Analytics::GldnEnterSignal{adsMedallions->HasAvailableMedallion()});
  if (playback) GildedEngineSROptions::RegisterOptions(*model, *playback);
  QorLog::LeaveBreadcrumbTrail("Gilded Engine opens");
  // Stays set until the last line of DoStartGame, and keeps DebugBegin from starting a second
  // opening over this one.
  starting = true;
  // The buttons wait for the end of the opening.
  UpdateButtonsState(false);
  UpdateWhirlboxBallCounter();
  UpdateWhirlboxWinAmounts(false);
  StartRoutine(CheckForTutorial());
}

bool WhirlboxMiniGame::IsTutorialCompleted() const {
  return user->IsFTUEComplete("gldnFirstEntry");
}

// Decides whether the first-visit gift is due, then starts the opening. A player with the first
// entry complete, or with both medallion keys complete, goes straight on; others get a notice and
// the medallions still owed.
Core::Routine WhirlboxMiniGame::CheckForTutorial() {
  constexpr char kFirstEntry[] = "gldnFirstEntry";
  constexpr char kFirst[] = "gldnFreeMedallion1";
  constexpr char kSecond[] = "gldnFreeMedallion2";
  const bool bothGiven = user->IsFTUEComplete(kFirst) && user->IsFTUEComplete(kSecond);
  if (IsTutorialCompleted() || bothGiven) {
    // Reached with both medallions given but the entry key still open; closing it lets
    // IsTutorialCompleted answer alone from now on.
    if (!user->IsFTUEComplete(kFirstEntry)) user->CompleteFTUE(kFirstEntry);
  } else {
    const bool oneGiven = user->IsFTUEComplete(kFirst) || user->IsFTUEComplete(kSecond);
    // The gift is two medallions in all, so a player who already has one key complete is owed one.
    const std::int64_t count = oneGiven ? 1 : 2;
    const std::string& key = oneGiven ? HostKeyGldnFirstEntryOneMedallion : HostKeyGldnFirstEntry;
    notifications->ShowNotification(key, HostNotificationType::FTUE,
                                    Blocking({this,
                                              [this] {
                                                user->CompleteFTUE("gldnFirstEntry");
                                                user->MarkMachinePlayed(service->MachineSku());
                                              }},
                                             kFirstEntry));
    // The gift follows after this fixed wait, whether or not the notice has been closed.
    co_await Core::Seconds(3);
    // Each run of the callback completes one key: the second if the first is complete, otherwise
    // the first. A player who holds only the second key therefore gets the first filled in. The
    // literals have to match the constants above.
    service->AddHostMedallions(count, true, {this, [this] {
                                               user->CompleteFTUE(user->IsFTUEComplete("gldnFreeMedallion1")
                                                                      ? "gldnFreeMedallion2"
                                                                      : "gldnFreeMedallion1");
                                               UpdateWhirlboxBallCounter();
                                             }});
  }
  // Neither routine is awaited, so the opening does not wait for the advert tutorial, which may
  // sit until a medallion is available.
  if (!user->IsFTUEComplete("adsMedallions")) StartRoutine(HandleAdsTutorial());
  StartRoutine(DoStartGame());
}

Core::Routine WhirlboxMiniGame::HandleAdsTutorial() {
  // The level-up flag is part of the condition so that this notice does not cut into a level-up's
  // own notice and animations.
  co_await Core::Until([this] {
    return adsMedallions->HasAvailableMedallion() && !_isShowingLevelUp && dropButton &&
           dropButton->Enabled();
  });
  notifications->ShowNotification(MachineTutorialNotificationKey, HostNotificationType::FTUE,
                                  Blocking({this, [this] {
                                              popups->ShowModalScreen("Panel_AdsMedallions",
                                                                      {.enqueue = false,
                                                                       .hasOwnDarkOverlay = false,
                                                                       .showSpinner = true,
                                                                       .showOverlayOnload = true});
                                            }}));
  // Marked complete as soon as the notice is requested, not when the panel opens, so it is not
  // offered again. This has to come before the button update, which depends on it.
  user->CompleteFTUE("adsMedallions");
  // The machine's own advert button waits for this tutorial.
  adsMedallions->TriggerButtonUpdate();
}

void WhirlboxMiniGame::Trigger(const Core::Ref<Engine::Animator>& animator, const std::string& trigger) {
  if (animator) animator->SetTrigger(trigger);
}

void WhirlboxMiniGame::PlaySFX(const std::string& id) {
  Jukebox::Inst().PlaySFX(id, 1);
}

// Plays the opening on fixed waits that follow the animations: 1.5, 0.2, 1 and 1 seconds, then at
// least 0.5 in the attach routine, so the buttons stay locked for 4.2 seconds or more.
Core::Routine WhirlboxMiniGame::DoStartGame() {
  Jukebox::Inst().PlayMusic("mus_wbx_intro", 0.5f);
  UpdateWhirlboxWinAmounts(false);
  Trigger(MainCamAnim, "moveIn");
  // The tier becomes part of the trigger's name: tier 3 raises activatelvl3. DebugBegin resets
  // these names for tiers 1 to 5, so a further tier has to be added there.
  Trigger(WhirlboxStationAnim, "activatelvl" + std::to_string(model->CurrentMachineConfig().ArtTier));
  PlaySFX("sfx_wbx_open");
  co_await Core::Seconds(1.5f);
  if (WhirlboxStand) WhirlboxStand->SetActive(false);
  co_await Core::Seconds(0.2f);
  if (priceboard) {
    priceboard->SetActive(true);
    Engine::Tweens::Scale(*priceboard, Engine::Vec3(1), 0.3f);
  }
  co_await Core::Seconds(1);
  if (service->JackpotIsEnabled()) {
    ShowBucket();
    ToggleLevelLabel();
    ShowWinnerBoard();
  }
  ShowPegs();
  if (XpFx) XpFx->SetLocalPosition(Engine::Vec3(0));
  UpdateXpBar(false);
  Trigger(WhirlboxButtonsAnim, "show");
  co_await Core::Seconds(1);
  if (WhirlboxBallCounterAnim) WhirlboxBallCounterAnim->Play("idl_display");
  co_await DoAttachWhirlboxBallToDropper();
  UpdateButtonsState(true);
  Jukebox::Inst().PlayMusic("mus_wbx_loop", 1.5f);
  starting = false;
}

// Never asks for graying, so locked buttons keep their present colour through a round.
void WhirlboxMiniGame::UpdateButtonsState(bool buttonEnabled) {
  for (const auto& button : {dropButton, buyButton, adsButton}) {
    if (button) button->EnableButton(buttonEnabled, false);
  }
}

// Without a medallion to drop, the press turns into a purchase; false tells the service that it
// did not come from the buy button.
void WhirlboxMiniGame::OnDropButtonClicked() {
  if (!service->UserCanDrop()) return HandleMedallionPurchase(false);
  AttemptDrop();
}

// Locks input before asking, so a second press cannot start another drop while the answer is
// pending. On success the lock stays: WinTokens frees the touches, and DoReturnToGame the buttons.
// On failure OnDropFailed undoes both at once.
void WhirlboxMiniGame::AttemptDrop() {
  screenManager->BlockTouches();
  UpdateButtonsState(false);
  service->AttemptDropBall({this, &WhirlboxMiniGame::DropBall}, {this, &WhirlboxMiniGame::OnDropFailed});
}

void WhirlboxMiniGame::OnDropFailed() {
  screenManager->AllowTouches();
  UpdateButtonsState(true);
}

// Only the callback turns the buttons back on, so the service has to call it for a purchase that
// is cancelled or fails as well.
void WhirlboxMiniGame::HandleMedallionPurchase(bool fromBuyButton) {
  UpdateButtonsState(false);
  service->PurchaseMedallion(fromBuyButton, {this, [this] {
                                               UpdateWhirlboxBallCounter();
                                               UpdateButtonsState(true);
                                             }});
}

// The buttons come back once the panel is shown, not when it closes; the lock only covers the
// loading, during which a second press could open another panel.
void WhirlboxMiniGame::OnAdsButtonClicked() {
  UpdateButtonsState(false);
  popups->ShowModalScreen("Panel_AdsMedallions",
                          {.enqueue = false,
                           .screenShownCallback = {this, [this] { UpdateButtonsState(true); }},
                           .hasOwnDarkOverlay = true,
                           .showSpinner = true,
                           .showOverlayOnload = true});
}

// A drop asked for by signal and not by the button. It skips the UserCanDrop test and the purchase
// path, and writes the count straight from the service: 3 tries left reads x3.
void WhirlboxMiniGame::OnExternalMedallionDrop() {
  screenManager->BlockTouches();
  UpdateButtonsState(false);
  if (WhirlboxChipCounterText)
    WhirlboxChipCounterText->text = "x" + std::to_string(service->NumberOfTriesLeft());
  service->AttemptDropBall({this, &WhirlboxMiniGame::DropBall}, {this, &WhirlboxMiniGame::OnDropFailed});
}

void WhirlboxMiniGame::DropBall(std::int32_t predictedRewardIndex) {
  QorLog::LeaveBreadcrumbTrail("Gilded Engine drops a ball");
  QorLog::BeginUserFlow(kDropFlow);
  // From here until WinTokens has run, the round's reward is owed, and OnDestroy claims it if the
  // screen goes away first.
  isDropping = true;
  hud->Hide();
  PlaySFX("SFX_CS_ButtonDown");
  if (WhirlboxBallObj && WhirlboxDropper) {
    // Goes to the dropper first to take its exact position, then to the board with the world
    // position kept. Left under the dropper, the ball would be carried along by its movement.
    WhirlboxBallObj->SetParent(WhirlboxDropper.Get());
    WhirlboxBallObj->SetLocalPosition(Engine::Vec3(0));
    WhirlboxBallObj->SetParent(Board ? Board.Get() : WhirlboxDropper->Parent(), Engine::Keep::World);
  }
  // Kept for DoDisplayRewardResults, which reads it after the ball has landed to tell a jackpot
  // from an ordinary win.
  _winningResultIndex = predictedRewardIndex;
  for (const auto& detector : RewardTriggers) {
    if (detector) detector->SetActive(true);
  }
  UpdateWhirlboxBallCounter();
  Trigger(MainCamAnim, "zoomIn");
}

// Slots run from 1 to 9: the odd ones except 5 sound a big win, the even ones a normal win, and 5
// the jackpot. Slot 7, for example, plays the big sounds and switches text 6 with 2.5.
void WhirlboxMiniGame::ReturnWinningSlot(std::int32_t slot) {
  const auto sounds = [this](const char* win, const char* applause) {
    PlaySFX(win);
    PlaySFX(applause);
  };
  if (slot == 1 || slot == 3 || slot == 7 || slot == 9) sounds("sfx_gldn_winBig", "sfx_applause_big");
  if (slot == 2 || slot == 4 || slot == 6 || slot == 8) sounds("sfx_gldn_winNormal", "sfx_applause_norm");
  if (slot == 5) sounds("sfx_gldn_winJackpot", "sfx_applause");
  if (TextSlotContainer) TextSlotContainer->SwitchWinningFont(slot - 1, slot == 5 ? 3.f : 2.5f);
}

void WhirlboxMiniGame::TurnOffRewardTriggers() {
  for (const auto& detector : RewardTriggers) {
    if (detector) detector->SetActive(false);
  }
}

// Sets the board's clock to the moment of the result before the routine pauses it, so time() holds
// that value until the ball is back at the dropper.
void WhirlboxMiniGame::OnResultIndexHit(std::int64_t reward, float resultTime) {
  QorLog::LeaveBreadcrumbTrail("Result reached");
  SetTime(resultTime);
  StartRoutine(DoStartReward(reward));
}

Core::Routine WhirlboxMiniGame::DoStartReward(std::int64_t reward) {
  QorLog::LeaveBreadcrumbTrail("Start Reward");
  PauseTimer();
  // For an ordinary win this returns after the whole reward display. For a jackpot it returns once
  // the celebration has been requested, so the body turns kinematic while the reward is still to
  // come.
  co_await DoDisplayRewardResults(reward);
  if (WhirlboxBallObj) {
    if (auto* body = WhirlboxBallObj->Get<Engine::Body2D>()) body->kinematic = true;
  }
}

// A jackpot's celebration is asked for here, and its reward shows when it has come.
Core::Routine WhirlboxMiniGame::DoDisplayRewardResults(std::int64_t reward) {
  QorLog::LeaveBreadcrumbTrail("Display reward results");
  co_await Core::Seconds(2);
  // The same number that ReturnWinningSlot treats as the jackpot; the two have to change together.
  if (_winningResultIndex != 5) {
    co_await EndDisplayRewardResults(0, reward, 1.5f, false);
    co_return;
  }
  assets->InstantiatePrefab(
      JackpotCelebrationName,
      {this, [this, reward](Engine::Node* celebration) {
         const auto* shine = celebration != nullptr ? celebration->Get<JackpotFXWaitAndShine>() : nullptr;
         // If the prefab fails to load or has no such component, the wait is 0 and the reward is
         // still paid.
         const float wait = shine != nullptr ? shine->CelebrationTime : 0;
         StartRoutine(EndDisplayRewardResults(wait, reward, 5, true));
       }});
}

Core::Routine WhirlboxMiniGame::EndDisplayRewardResults(float initialWait, std::int64_t reward,
                                                        float rewardTime, bool sendEndJackpotSignal) {
  co_await Core::Seconds(initialWait);
  if (WhirlboxRewardAmount) WhirlboxRewardAmount->text = Core::FormatNumber(reward, "N0");
  if (WhirlboxRewardShowAnim) WhirlboxRewardShowAnim->Play("show");
  WinTokens(reward);
  // Cleared only after the claim in WinTokens, with no wait in between, so OnDestroy can neither
  // miss this reward nor claim it twice.
  isDropping = false;
  // Raised before the waits below, because the level-up's animations start only later and the
  // advert tutorial must already hold back.
  if (model->JustLeveledUp()) _isShowingLevelUp = true;
  co_await Core::Seconds(rewardTime + 0.5f);
  Trigger(MainCamAnim, "zoomOut");
  if (WhirlboxRewardShowAnim) WhirlboxRewardShowAnim->Play("hide");
  co_await Core::Seconds(0.5f);
  if (sendEndJackpotSignal) service->EndJackpotCelebration();
  // Not awaited, so the low-medallion check and the end of the drop flow do not wait for a
  // level-up to play out.
  StartRoutine(UpdateProgress());
  service->CheckLowOnMedallions();
  QorLog::EndUserFlow(kDropFlow);
}

// Frees touches, but not the buttons, which wait for the ball's return. After a level-up the HUD
// stays hidden here, and FinishShowLevelUp shows it.
void WhirlboxMiniGame::WinTokens(std::int64_t reward) {
  QorLog::LeaveBreadcrumbTrail("Gilded Engine pays");
  if (coins) coins->Burst();
  PlaySFX("sfx_coinSplash");
  screenManager->AllowTouches();
  if (!model->JustLeveledUp()) hud->Show();
  service->ClaimReward(reward, model->JustLeveledUp(), BallViewportPosition());
}

Core::Routine WhirlboxMiniGame::UpdateProgress() {
  UpdateButtonsState(false);
  // At the top level there is no more progress to show, except in the round that has just reached
  // it, which still needs its level-up.
  if (!model->HasReachedMaxLevel() || model->JustLeveledUp()) {
    PlaySFX("sfx_wbx_xp");
    UpdateXpBar(true);
    co_await Core::Seconds(1.25f);
    if (model->JustLeveledUp()) {
      // Returns once the notice is up, not when the level-up is over. Later stages therefore
      // cannot rely on JustLeveledUp, and _isShowingLevelUp stands in for it until
      // FinishShowLevelUp ends.
      co_await ShowLevelUp(model->PreviousArtTier());
      // From here on the machine is at its new level, as the hostess's notice says: the sign reads it too.
      model->SetJustLeveledUp(false);
    } else {
      isDropping = false;
      PlayAgain();
    }
  } else {
    PlayAgain();
  }
}

Core::Routine WhirlboxMiniGame::ShowLevelUp(std::int32_t previousArtTier) {
  PlaySFX("sfx_gldn_levelUp");
  // Reaching level 2 plays the larger change whatever the art tier and also toggles the level
  // label. Above it, the larger change plays only when the art tier differs from the previous one.
  if (model->MachineLevel() == 2) {
    Trigger(WhirlboxStationAnim, "levelupNext");
    ToggleLevelLabel();
  } else {
    Trigger(WhirlboxStationAnim,
            previousArtTier == model->CurrentMachineConfig().ArtTier ? "levelup" : "levelupNext");
  }
  HideWinnerBoard();
  Trigger(MainCamAnim, "moveOut");
  co_await Core::Seconds(1);
  if (WhirlboxStand) WhirlboxStand->SetActive(true);
  // The notice's close goes on with the level-up; a notice that cannot show closes at once.
  notifications->ShowNotification(
      model->GldnFTUENotificationKey(), HostNotificationType::LevelUP,
      Blocking({this, [this] { StartRoutine(ShowBucketAndClaimLevelUpReward()); }}));
}

Core::Routine WhirlboxMiniGame::ShowBucketAndClaimLevelUpReward() {
  if (service->JackpotIsEnabled()) ShowBucket();
  if (WhirlboxLevelText) WhirlboxLevelText->text = "    " + std::to_string(model->MachineLevel());
  if (WhirlboxLevelUpAnim) WhirlboxLevelUpAnim->Play("show");
  co_await Core::Seconds(1);
  // The rest of the level-up hangs on this callback; until it comes, the panel stays up and the
  // buttons stay locked.
  service->ClaimLevelUpReward({this, [this] { StartRoutine(FinishShowLevelUp()); }});
}

// The last stage of a level-up: hides the panel, refreshes count and prizes, brings the camera
// back and starts the next round. PlayAgain is not awaited, so the lines after it run while the
// ball is still being attached.
Core::Routine WhirlboxMiniGame::FinishShowLevelUp() {
  UpdateWhirlboxBallCounter();
  if (WhirlboxLevelUpAnim) WhirlboxLevelUpAnim->Play("hide");
  UpdateWhirlboxWinAmounts(true);
  co_await Core::Seconds(1);
  ResetXpBar();
  Trigger(MainCamAnim, "moveIn");
  co_await Core::Seconds(1.5f);
  if (WhirlboxStand) WhirlboxStand->SetActive(false);
  co_await Core::Seconds(0.5f);
  hud->Show();
  ShowWinnerBoard();
  PlayAgain();
  if (XpFx) {
    const Engine::Vec3 at = XpFx->LocalPosition();
    // Only the height goes back to 0, whereas the opening resets all three coordinates.
    XpFx->SetLocalPosition(Engine::Vec3(at.x, 0, at.z));
  }
  Trigger(WhirlboxStationAnim, "finishlevelup");
  _isShowingLevelUp = false;
}

void WhirlboxMiniGame::PlayAgain() {
  // The playback has to stop before the ball is moved, or it could go on steering a ball that is
  // already back at the dropper.
  if (playback) playback->Stop();
  ReturnToGame();
}

void WhirlboxMiniGame::ReturnToGame() {
  QorLog::LeaveBreadcrumbTrail("Gilded Engine ready again");
  StartRoutine(DoReturnToGame());
}

Core::Routine WhirlboxMiniGame::DoReturnToGame() {
  if (WhirlboxBallObj) WhirlboxBallObj->SetActive(false);
  co_await DoAttachWhirlboxBallToDropper();
  UpdateButtonsState(true);
}

Core::Routine WhirlboxMiniGame::DoAttachWhirlboxBallToDropper() {
  // Waits while the component is switched off, so the ball is not shown, nor the clock resumed, on
  // a hidden screen.
  co_await Core::Until([this] { return IsActiveAndEnabled(); });
  if (WhirlboxBallObj && WhirlboxDropper) {
    WhirlboxBallObj->SetParent(WhirlboxDropper.Get());
    WhirlboxBallObj->SetLocalPosition(Engine::Vec3(0));
    WhirlboxBallObj->SetActive(true);
  }
  // Undoes the pause from DoStartReward. It does nothing if the clock is already running, so the
  // opening can use this routine too.
  ResumeTimer();
  co_await Core::Seconds(0.5f);
}

void WhirlboxMiniGame::ReturnWhirlboxBallToPocket() {
  QorLog::LeaveBreadcrumbTrail("Gilded Engine puts the ball away");
  if (!WhirlboxBallObj) return;
  WhirlboxBallObj->SetActive(false);
  if (WhirlboxPocket) {
    WhirlboxBallObj->SetParent(WhirlboxPocket.Get());
    WhirlboxBallObj->SetLocalPosition(Engine::Vec3(0));
  }
}

void WhirlboxMiniGame::LeaveGame() {
  QorLog::LeaveBreadcrumbTrail("Gilded Engine closes");
  StartRoutine(DoLeaveGame());
}

// Plays the closing on fixed waits: 3.2 seconds in all, or 3.8 when the jackpot is enabled and the
// winner board has to go first. The leaving flag is set throughout, so DebugLeaveGame cannot start
// it twice.
Core::Routine WhirlboxMiniGame::DoLeaveGame() {
  leaving = true;
  HidePegs();
  if (XpFx) XpFx->SetActive(false);
  Trigger(WhirlboxButtonsAnim, "hide");
  if (service->JackpotIsEnabled()) {
    HideWinnerBoard();
    co_await Core::Seconds(0.6f);
  }
  Trigger(MainCamAnim, "moveOut");
  Jukebox::Inst().PlayMusic("music_subLobby", 2);
  if (WhirlboxBallCounterAnim) WhirlboxBallCounterAnim->Play("display_set02");
  Trigger(WhirlboxStationAnim, "deactivate");
  PlaySFX("sfx_wbx_close");
  co_await Core::Seconds(0.05f);
  if (priceboard) {
    const Engine::Vec3 scale = priceboard->LocalScale();
    // Flattens the board in 0.25 seconds; the 0.3 second wait below lets that finish before the
    // node is switched off. The next opening scales it back to 1.
    Engine::Tweens::Scale(*priceboard, {scale.x, 0.01f, scale.z}, 0.25f);
  }
  co_await Core::Seconds(0.3f);
  if (priceboard) priceboard->SetActive(false);
  co_await Core::Seconds(0.35f);
  if (WhirlboxStand) WhirlboxStand->SetActive(true);
  co_await Core::Seconds(1.5f);
  ResetXpBar();
  ReturnWhirlboxBallToPocket();
  co_await Core::Seconds(1);
  leaving = false;
}

// Does nothing while the station is closed or between states, or while a closing is running,
// because a trigger raised then would mix two animations.
void WhirlboxMiniGame::DebugLeaveGame() {
  if (!WhirlboxStationAnim || WhirlboxStationAnim->CurrentState().IsTag("deactivate") ||
      WhirlboxStationAnim->IsInTransition() || leaving)
    return;
  if (playback) playback->Stop();
  LeaveGame();
}

// Restarts the opening, but only from the station's resting state, with no transition and no other
// opening in progress.
void WhirlboxMiniGame::DebugBegin() {
  if (!WhirlboxStationAnim || !WhirlboxStationAnim->CurrentState().IsName("Idle") ||
      WhirlboxStationAnim->IsInTransition() || starting)
    return;
  // Clears triggers left from the last run, so that none of them fires late and moves the camera
  // after the new opening has raised its own.
  for (const char* trigger : {"moveIn", "moveOut", "zoomIn", "zoomOut"}) {
    if (MainCamAnim) MainCamAnim->ResetTrigger(trigger);
  }
  for (const char* trigger : {"activatelvl1", "activatelvl2", "activatelvl3", "activatelvl4", "activatelvl5",
                              "deactivate", "levelup", "levelupNext"}) {
    WhirlboxStationAnim->ResetTrigger(trigger);
  }
  Begin();
}

void WhirlboxMiniGame::ShowHelp() {
  if (WhirlboxPopups* help = WhirlboxPopups::Inst()) help->ShowHelp();
}

// Unsubscribes itself, so the music fades once, on the first close request.
void WhirlboxMiniGame::StopMusic() {
  Jukebox::Inst().PlayNoMusic(1.2f);
  iris->CloseRequested.Remove(this, &WhirlboxMiniGame::StopMusic);
}

// Ends a visit at whatever stage it has reached. The subscriptions go first, so no service event
// can start a new routine while the rest is being settled.
void WhirlboxMiniGame::OnDestroy() {
  GildedEngineSROptions::RemoveOptions();
  dropSignalSubscription.Cancel();
  StopToggleLevelLabel();
  StopWinnerBoard();
  bumperHeads.reset();
  service->TurnOffRewardTriggersRequested.Remove(this, &WhirlboxMiniGame::TurnOffRewardTriggers);
  service->ResultHit.Remove(this, &WhirlboxMiniGame::OnResultIndexHit);
  service->SetWinningSlotRequested.Remove(this, &WhirlboxMiniGame::ReturnWinningSlot);
  // A ball is still in play and its reward routines will not finish, so the reward is claimed now.
  // WinTokens has not yet run when the flag is set, so nothing is paid twice.
  if (isDropping) service->ClaimReward(BallViewportPosition());
  // Leaving in the middle of a level-up: the next drop pays from the new table, and the level-up's
  // medallion, already credited by the backend, is read again.
  if (model->JustLeveledUp() || _isShowingLevelUp) {
    model->SetJustLeveledUp(false);
    // Skipped at shutdown, when no one is left to use the reloaded count.
    if (!Core::Runtime::Current().IsShuttingDown()) service->ReloadMedallions();
  }
  // Destroyed by hand, because the ball moves between the dropper, the board and the pocket and
  // need not be a child of this node.
  if (WhirlboxBallObj) WhirlboxBallObj->Destroy();
  // A drop cut short leaves touches blocked for the whole app, so the block has to be lifted here.
  screenManager->AllowTouches();
  signalBus->Fire<Analytics::GldnCloseSignal>();
  QorLog::EndUserFlow(kMainFlow);
}

}  // namespace Qor::Modules::GildedEngine

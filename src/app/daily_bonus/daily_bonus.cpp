/*
 * Fetches the daily bonus, presents it as a spun wheel in a popup and adds it to the balance
 * model. The start-up task asks the service for the config and then the bonus, and opens the popup
 * if one is ready. The popup's presenter reads both from the service, hands the view its numbers,
 * and collects when the view raises BonusShown or is closed early. Collecting goes back through
 * the service's OnDailyBonusCollected, which completes the task. The view runs as a chain of
 * timers and tweens, with flags that keep its main steps from happening twice.
 */
#include "app/daily_bonus/daily_bonus.h"

#include <cmath>
#include <random>

#include "app/gilded_engine/gilded_engine_service.h"
#include "app/messaging/messaging_service.h"
#include "core/format.h"
#include "core/numbers.h"
#include "core/runtime.h"
#include "core/timer.h"
#include "engine/animation/tweens.h"
#include "plinth/assets/asset_loading_service.h"
#include "plinth/balance/balance_model.h"
#include "plinth/networking/reported_error.h"
#include "plinth/networking/weft_tools.h"

namespace Qor::Modules::DailyBonus {
namespace {

using Plinth::QorLog;
using Plinth::Networking::WEFTTools;
namespace bonus = Weft::SDK::bonus;

struct DailyBonusFetchException
    : Plinth::Networking::ReportedError<"Daily Bonus fetch failed. Check response - {0}"> {
  using ReportedError::ReportedError;
};
struct DailyBonusConfigFetchException
    : Plinth::Networking::ReportedError<"Daily Bonus get config failed. Check response - {0}"> {
  using ReportedError::ReportedError;
};

constexpr float kSpinDelay = 1;
constexpr float kSpinSeconds = 4.5f;
constexpr float kClaimDelay = 5;
constexpr float kQuickSpinSeconds = 1;
constexpr float kFinalBonusDelay = 1;
constexpr float kCloseDelay = 2;
constexpr float kCloseAnimationDelay = 1;
constexpr float kCenterPulse = 1.08f;

}  // namespace

// Folds an endless streak into the days 1 to FinalStreakDay: a multiple gives the last day instead
// of 0, and the day after it starts again at 1. A streak below 1 gives 0, no day at all.
std::int32_t GetStreakDay(std::int32_t actualStreak) {
  if (actualStreak < 1) return 0;
  const std::int32_t day = actualStreak % FinalStreakDay;
  return day == 0 ? FinalStreakDay : day;
}

// Service

DailyBonusService::DailyBonusService(DailyBonusTexts texts,
                                     Plinth::Authentication::IAuthenticationService& authentication,
                                     Messaging::LocalNotifications::ILocalNotificationService& notifications,
                                     const Weft::SDK::WeftEnvironment& environment,
                                     const Weft::SDK::WeftOptions& options)
    : Feature(texts.featureKey),
      texts(std::move(texts)),
      authentication(authentication),
      notifications(notifications),
      client(bonus::WeftBonusClient::Builder().Build(environment, options)) {}

// Both outcomes store a model before they call back, so either callback finds fresh data in the
// service. A new fetch replaces the former model, so pointers to it must not be kept.
void DailyBonusService::FetchDailyBonus(Core::Action<> callback, Core::Action<> errorCallback) {
  client->postSimpleBonus(
      {.type = kBonusKey}, authentication.CurrentSession().SessionToken,
      {this, [this, callback, errorCallback](const bonus::Result::PostSimpleBonusResult& result) {
         const auto failed = Core::Action<>::Unowned([this, result, errorCallback] {
           QorLog::LogError("Daily Bonus fetch failed. Check response - {0}", result.getResponseJson());
           QorLog::LogHandledException(DailyBonusFetchException(result.getResponseJson()));
           // Not ready and all zeros, so that an older bonus is not offered again after a failed
           // fetch.
           dailyBonus = std::make_unique<DailyBonusDataModel>(false, 0, 0, 0);
           errorCallback();
         });
         const auto succeeded = Core::Action<>::Unowned([this, result, callback, failed] {
           if (!result.BonusV1SimpleBonusModel) return failed();
           const bonus::Model::BonusV1SimpleBonusModel& reply = *result.BonusV1SimpleBonusModel;
           QorLog::LogDebug("DailyBonusService::FetchDailyBonus - DailyBonus fetched successfully.");
           // Missing amounts become 0 and a missing streak becomes 1, the first day.
           dailyBonus = std::make_unique<DailyBonusDataModel>(reply.ready, reply.bonusWon.value_or(0),
                                                              reply.awardedBonus.value_or(0),
                                                              reply.streak.value_or(1));
           // Submitted on each good fetch, whether or not a bonus is ready, for the time that the
           // backend names as the next one.
           notifications.SubmitNotification({texts.notificationTitle, texts.notificationMessage,
                                             reply.nextTime.ToUniversalTime(),
                                             notifications.DailyBonusChannel()});
           callback();
         });
         WEFTTools::ProcessResult(result, succeeded, failed);
       }});
}

// Works as FetchDailyBonus does, but passes no session token. A failure, or a reply without a
// value, leaves a config without multipliers; the presenter then does not touch the streak labels.
void DailyBonusService::GetDailyBonusConfig(Core::Action<> callback, Core::Action<> errorCallback) {
  client->getBonusConfigByKey(
      {.key = kBonusKey},
      {this, [this, callback, errorCallback](const bonus::Result::GetBonusConfigByKeyResult& result) {
         const auto failed = Core::Action<>::Unowned([this, result, errorCallback] {
           QorLog::LogError("Daily Bonus get config failed. Check response - {0}", result.getResponseJson());
           QorLog::LogHandledException(DailyBonusConfigFetchException(result.getResponseJson()));
           dailyBonusConfig = std::make_unique<DailyBonusConfigModel>(std::nullopt);
           errorCallback();
         });
         const auto succeeded = Core::Action<>::Unowned([this, result, callback, failed] {
           if (!result.BonusV1BonusConfigModel) return failed();
           QorLog::LogDebug(
               "DailyBonusService::GetDailyBonusConfig - DailyBonus config gotten successfully.");
           const auto& value = result.BonusV1BonusConfigModel->value;
           dailyBonusConfig = std::make_unique<DailyBonusConfigModel>(
               value ? std::optional(value->streakMultipliers) : std::nullopt);
           callback();
         });
         WEFTTools::ProcessResult(result, succeeded, failed);
       }});
}

// Listeners run while the bonus is still marked ready. The mark is cleared afterwards on the local
// model, and no request is sent.
void DailyBonusService::CollectDailyBonus() {
  OnDailyBonusCollected.Raise();
  if (dailyBonus) dailyBonus->SetNotReady();
}

// Fills in a ready bonus without the backend. The awarded amount is 0, so collecting it adds
// nothing to the balance.
void DailyBonusService::TestDailyBonus(std::int32_t bonusWon) {
  dailyBonusConfig = std::make_unique<DailyBonusConfigModel>(std::vector<double>{1.0, 2.0, 3.0});
  dailyBonus = std::make_unique<DailyBonusDataModel>(true, bonusWon, 0, 1);
}

// Start-up task

void ShowDailyBonusTask::Describe(Core::TypeTable<ShowDailyBonusTask>& type) {
  type.Base<TimedAbstractTask>().Inject(&ShowDailyBonusTask::Init);
}

void ShowDailyBonusTask::Init(IDailyBonusService& dailyService,
                              Plinth::ScreenManagement::IPopupService& popupService,
                              Plinth::ScreenManagement::IScreenManager& screenManager,
                              BrightwellUsers::IBrightwellUser& appUser) {
  service = dailyService;
  popups = popupService;
  screens = screenManager;
  user = appUser;
}

// The bonus is requested from the config's success callback, so both are there when the popup
// opens, and a failed config ends in Failed without a second request.
void ShowDailyBonusTask::Execute() {
  TimedAbstractTask::Execute();
  if (!service->IsActive()) return Complete();
  screens->ShowSpinner("PLEASE WAIT...");
  service->GetDailyBonusConfig({this,
                                [this] {
                                  service->FetchDailyBonus({this, &ShowDailyBonusTask::Fetched},
                                                           {this, &ShowDailyBonusTask::Failed});
                                }},
                               {this, &ShowDailyBonusTask::Failed});
}

// The task completes when the dialog is closed, so a failed fetch delays it but does not hold it
// for good.
void ShowDailyBonusTask::Failed() {
  screens->HideSpinner();
  popups->ShowMessageDialog("Daily Bonus", "Fetch daily bonus has failed.",
                            {.buttonText = "OK", .onClose = {this, &ShowDailyBonusTask::Complete}});
}

void ShowDailyBonusTask::Fetched() {
  screens->HideSpinner();
  const IDailyBonusDataModel* daily = service->DailyBonus();
  // Stored before the ready check, so that the session value is also set when there is nothing to
  // show.
  user->SetSessionValue(DailyBonusReadySessionKey, daily->Ready());
  if (!daily->Ready()) return Complete();
  // Added before the popup is requested, so that no collection is missed. The handle cancels
  // itself on first use, so a later collection cannot complete the task again.
  collected = service->OnDailyBonusCollected.Add(this, [this] {
    collected.Cancel();
    Complete();
  });
  popups->ShowModalScreen(
      kPopupName,
      {.enqueue = true, .hasOwnDarkOverlay = false, .showSpinner = true, .showOverlayOnload = true});
  Bus().Fire(DailyBonusTriggeredSignal{daily->Streak()});
}

// Wheel data

void DailyBonusDB::Describe(Core::TypeTable<DailyBonusDB>& type) {
  type.Field("wheelBonusTable", &DailyBonusDB::wheelBonusTable)
      .Field("angleBetweenPrizes", &DailyBonusDB::angleBetweenPrizes);
}

// Looks for a slot that holds the bonus, from a random start and round past the end: with 8 slots
// and a start of 6 the order is 6, 7, then 0 to 5. A bonus in several slots can so land on
// different ones. An empty table or an unknown bonus gives 0.
float DailyBonusDB::GetBonusAngle(std::int32_t bonus) const {
  const std::size_t slots = wheelBonusTable.size();
  if (slots == 0) return 0;
  std::random_device device;
  const std::size_t start = std::uniform_int_distribution<std::size_t>(0, slots - 1)(device);
  for (std::size_t i = 0; i < slots; ++i) {
    const std::size_t slot = (start + i) % slots;
    if (wheelBonusTable[slot] == bonus) return static_cast<float>(slot) * 15;
  }
  return 0;
}

void DailyBonusItemView::Describe(Core::TypeTable<DailyBonusItemView>& type) {
  type.Base<Component>()
      .Field("animator", &DailyBonusItemView::animator)
      .Field("stateAnimatorParameter", &DailyBonusItemView::stateAnimatorParameter);
}

void DailyBonusItemView::ShowState(ItemState shown) {
  state = shown;
  if (animator && animator->IsActiveAndEnabled())
    animator->SetInt(stateAnimatorParameter, static_cast<int>(state));
}

// The pointer

void DailyBonusWheel::Describe(Core::TypeTable<DailyBonusWheel>& type) {
  using Self = DailyBonusWheel;
  type.Base<Component>()
      .Field("dingDing", &Self::dingDing)
      .Field("wheel", &Self::wheel)
      .Field("pad", &Self::pad)
      .Field("torqueFactor", &Self::torqueFactor)
      .Field("damping", &Self::damping)
      .Field("pegKick", &Self::pegKick)
      .Field("pegSpacing", &Self::pegSpacing)
      .Field("pegOffset", &Self::pegOffset);
}

void DailyBonusWheel::OnStart() {
  restAngle = GetNode().LocalEuler().z;
  if (wheel)
    lastPeg = static_cast<std::int64_t>(std::floor((wheel->LocalEuler().z - pegOffset) / pegSpacing));
}

// Each peg that passes flicks the pointer away from the wheel's motion; the spring brings it back.
void DailyBonusWheel::OnUpdate() {
  const float delta = Core::Time().delta;
  if (delta <= 0) return;
  if (wheel && pegSpacing > 0) {
    // Numbers the gap between pegs that the wheel is in. With an offset of 0 and a spacing of 15,
    // 44 degrees is gap 2 and 46 is gap 3. Several pegs passed in one frame give one kick and one
    // sound.
    const auto peg = static_cast<std::int64_t>(std::floor((wheel->LocalEuler().z - pegOffset) / pegSpacing));
    if (peg != lastPeg) {
      velocity += peg > lastPeg ? pegKick : -pegKick;
      lastPeg = peg;
      if (dingDing) dingDing->Play();
    }
  }
  // A damped spring: the pull grows with the distance from rest, the brake with the speed. The
  // velocity is updated before the angle uses it, which keeps the swing steadier than the other
  // order.
  velocity += (-torqueFactor * angle - damping * velocity) * delta;
  angle += velocity * delta;
  // At the stop the pointer loses its speed, or it would go on pressing outwards. With a pad of
  // 10, an angle of -12 becomes -10.
  if (std::abs(angle) > pad) {
    angle = std::copysign(pad, angle);
    velocity = 0;
  }
  GetNode().SetLocalAngle(restAngle + angle);
}

// The popup

void StreakText::Describe(Core::TypeTable<StreakText>& type) {
  type.Field("Texts", &StreakText::Texts);
}

void DailyBonusView::Describe(Core::TypeTable<DailyBonusView>& type) {
  using Self = DailyBonusView;
  type.Base<PopupScreenView>()
      .Inject(&Self::Init)
      .Field("appearWheel", &Self::appearWheel)
      .Field("startSpin", &Self::startSpin)
      .Field("spin", &Self::spin)
      .Field("stopSpin", &Self::stopSpin)
      .Field("audienceApplause1", &Self::audienceApplause1)
      .Field("audienceApplause2", &Self::audienceApplause2)
      .Field("itemsContainer", &Self::itemsContainer)
      .Field("bonusTextField", &Self::bonusTextField)
      .Field("feedback", &Self::feedback)
      .Field("feedbackAnimator", &Self::feedbackAnimator)
      .Field("Day5Normal", &Self::Day5Normal)
      .Field("Day5GildedEngine", &Self::Day5GildedEngine)
      .Field("lights", &Self::lights)
      .Field("wheel", &Self::wheel)
      .Field("wheelCenter", &Self::wheelCenter)
      .Field("streakTexts", &Self::streakTexts)
      .Field("automaticMedallionPrefab", &Self::automaticMedallionPrefab)
      .Field("medallionSpawnPosition", &Self::medallionSpawnPosition)
      .Field("DailyBonusDB", &Self::dailyBonusDB)
      .Method("QuickClaim", &Self::QuickClaim);
}

void DailyBonusView::Init(Core::Own<UI::Presenter<DailyBonusView>> made, FX::IVFXService& vfx) {
  presenter = std::move(made);
  vfxService = vfx;
  // The order of the children is the order of the days: ShowBonus picks the item at streak - 1.
  if (itemsContainer) {
    for (const Core::Own<Engine::Node>& child : itemsContainer->Children())
      dailyBonusItems.emplace_back(*child);
  }
}

// Its own start only registers with the presenter: the back key is not mapped for this popup.
void DailyBonusView::OnStart() {
  presenter->RegisterView(*this);
}

void DailyBonusView::OnRetire() {
  if (presenter) presenter->Dispose();
  presenter.Reset();
}

void DailyBonusView::SetLastDay(bool gildedEngineUnlocked) {
  if (Day5GildedEngine) Day5GildedEngine->SetActive(gildedEngineUnlocked);
  if (Day5Normal) Day5Normal->SetActive(!gildedEngineUnlocked);
}

void DailyBonusView::UpdateStreakValues(const std::vector<double>& multipliers) {
  for (std::size_t i = 0; i < multipliers.size() && i < streakTexts.size(); ++i) {
    for (const Core::Ref<Engine::Label>& text : streakTexts[i].Texts) {
      if (text) text->text = Core::Format("x{0}", multipliers[i]);
    }
  }
}

// Starts the whole show. The won amount stands in the text first, and ShowFinalBonus replaces it
// with the awarded one. The timers for the spin and for the claim both count from here.
void DailyBonusView::SetBonus(std::int32_t bonusWon, std::int32_t awardedBonus, std::int32_t streakDay) {
  initialBonus = bonusWon;
  finalBonus = awardedBonus;
  streak = streakDay;
  if (bonusTextField) bonusTextField->text = Core::Format("{0:n0}", bonusWon);
  LightsOn();
  PlayAppearWheel();
  Core::After(kSpinDelay, {this, &DailyBonusView::SpinWheel});
  Core::After(kClaimDelay, {this, [this] { Claim(false); }});
}

void DailyBonusView::SpinWheel() {
  const float angle = dailyBonusDB ? dailyBonusDB->GetBonusAngle(initialBonus) : 0;
  // Set before DoSpin, which calls FinishSpin at once when there is no wheel. FinishSpin would
  // otherwise ignore that call, and the bonus would not show.
  spinning = true;
  DoSpin(kSpinSeconds, 0, angle);
  PlayStartSpin();
  PlaySpin();
  SetTrigger("showQuick");
}

void DailyBonusView::DoSpin(float spinTime, float delay, float angle) {
  if (!wheel) return FinishSpin();
  Engine::Tweens::Cancel(*wheel);
  // Works out to angle - 720: two turns backwards that end at `angle` from where the wheel stood.
  // For 90 the wheel turns by -630, which is the same place as 90.
  Engine::Tweens::RotateBy(*wheel, {0, 0, (angle / 360 - 2) * 360}, spinTime)
      .WithDelay(delay)
      .WithEase(Engine::Ease::InOutCubic)
      .OnComplete({this, &DailyBonusView::FinishSpin});
  if (!wheelCenter) return;
  Engine::Node& center = *wheelCenter;
  // The centre swells during the first half of the spin and FinishWheelCenter shrinks it during
  // the second: 2.25 seconds each for the slow spin, 0.5 for the quick one.
  Engine::Tweens::Scale(center, Engine::Vec3(kCenterPulse), spinTime / 2)
      .WithDelay(delay)
      .WithEase(Engine::Ease::InOutCubic)
      .OnComplete({this, [this, spinTime] { FinishWheelCenter(spinTime / 2); }});
}

void DailyBonusView::FinishWheelCenter(float seconds) {
  if (wheelCenter)
    Engine::Tweens::Scale(*wheelCenter, Engine::Vec3(1), seconds).WithEase(Engine::Ease::InOutCubic);
}

// DoSpin turns relative to where the wheel is, so the current angle is taken off. With a target of
// 90 and the wheel at 200 it is given 250, less its 720 makes -470, and 200 - 470 = -270 is the
// same place as 90. The added 360 leaves one backward turn instead of two.
void DailyBonusView::QuickSpin() {
  const float target = dailyBonusDB ? dailyBonusDB->GetBonusAngle(initialBonus) : 0;
  const float current = wheel ? wheel->LocalEuler().z : 0;
  DoSpin(kQuickSpinSeconds, 0, target - current + 360);
}

// Whichever rotation ends first shows the bonus.
void DailyBonusView::FinishSpin() {
  if (!spinning) return;
  spinning = false;
  PlayStopSpin();
  ShowBonus();
}

// The first caller wins: a quick claim turns the timed one into nothing, and after the timed one a
// late tap has no effect. Both lock the close button, but the timed one leaves the slow spin to
// end by itself.
void DailyBonusView::Claim(bool quick) {
  if (std::exchange(claimed, true)) return;
  if (CloseButton) CloseButton->SetInteractable(false);
  HideQuickButton();
  if (!quick) return;
  QuickClaimClicked.Raise();
  QuickSpin();
}

void DailyBonusView::ShowBonus() {
  if (std::exchange(bonusShown, true)) return;
  if (feedback) feedback->SetActive(true);
  // Day 1 is item 0. Day 0, from a streak below 1, is lifted to item 0 as well, and a day past the
  // last item shows none.
  const std::int32_t index = std::max(streak - 1, 0);
  if (Core::HasIndex(dailyBonusItems, index) && dailyBonusItems[static_cast<std::size_t>(index)]) {
    dailyBonusItems[static_cast<std::size_t>(index)]->SetActive(true);
  }
  Core::After(kFinalBonusDelay, {this, &DailyBonusView::ShowFinalBonus});
}

void DailyBonusView::ShowFinalBonus() {
  if (bonusTextField) bonusTextField->text = Core::Format("{0:n0}", finalBonus);
  if (feedbackAnimator) feedbackAnimator->SetTrigger("awardedBonus");
  // The presenter collects on this event, so the text already holds the final amount when the
  // balance changes.
  BonusShown.Raise();
  PlayAudienceApplause(Core::SharedRandom().NextDouble() > 0.5 ? 1 : 2);
  Core::After(kCloseDelay, {this, &DailyBonusView::StartClosing});
}

void DailyBonusView::StartClosing() {
  if (feedback) feedback->SetActive(false);
  SetTrigger("hideTop");
  HideBot();
  HideQuickButton();
  Core::After(kCloseAnimationDelay, {this, [this] { StartClosePopup(); }});
}

// Disposing first lets the presenter collect an uncollected bonus before the base class closes the
// popup. The reset keeps OnRetire from disposing it again.
void DailyBonusView::ClosePopup() {
  if (presenter) presenter->Dispose();
  presenter.Reset();
  PopupScreenView::ClosePopup();
}

void DailyBonusView::LightsOn() {
  if (lights) lights->SetTrigger("On");
}

void DailyBonusView::TriggerTokensFx() {
  if (vfxService && bonusTextField)
    vfxService->RequestVFX(bonusTextField->GetNode().Position(), FX::VFXType::Tokens);
}

void DailyBonusView::TriggerMedallionsFx() {
  if (vfxService && bonusTextField)
    vfxService->RequestVFX(bonusTextField->GetNode().Position(), FX::VFXType::Medallions);
}

void DailyBonusView::PlayAudienceApplause(std::int32_t audienceNumber) {
  Play(audienceNumber == 2 ? audienceApplause2 : audienceApplause1);
}

Engine::Vec3 DailyBonusView::MedallionSpawnPosition() const {
  return medallionSpawnPosition ? medallionSpawnPosition->Position() : GetNode().Position();
}

void DailyBonusView::Play(const Core::Ref<Engine::SoundSource>& source) const {
  if (source) source->Play();
}

void DailyBonusView::SetTrigger(const char* trigger) const {
  if (Animator) Animator->SetTrigger(trigger);
}

namespace {

// Applies the grant that the wheel presents. The backend has paid it already.
class DailyBonusPresenter final : public UI::Presenter<DailyBonusView> {
  using Self = DailyBonusPresenter;

 public:
  DailyBonusPresenter(IDailyBonusService& service, Plinth::Balance::IBalanceModel& balanceModel,
                      GildedEngine::IGildedEngineService& gildedEngine,
                      Plinth::AssetLoading::IAssetLoadingService& assets, Core::SignalBus& bus,
                      Messaging::IMessagingService& messaging)
      : service(service),
        balanceModel(balanceModel),
        gildedEngine(gildedEngine),
        assets(assets),
        bus(bus),
        messaging(messaging) {}

  // The listeners are added before SetBonus starts the timers. With no bonus in the service
  // SetBonus is not called, and the wheel does not spin.
  void RegisterView(DailyBonusView& registered) override {
    QorLog::BeginUserFlow(DailyBonusCrashAnalyticsFlow::DailyBonus);
    Presenter::RegisterView(registered);
    view->BonusShown.Add(this, &Self::OnBonusShown);
    view->QuickClaimClicked.Add(this, &Self::OnQuickClaim);
    view->SetLastDay(gildedEngine.MachineIsUnlocked());
    const IDailyBonusConfigModel* config = service.DailyBonusConfig();
    if (config && config->DailyMultipliers()) view->UpdateStreakValues(*config->DailyMultipliers());
    bus.Fire(DailyBonusDisplayedSignal{});
    if (const IDailyBonusDataModel* daily = service.DailyBonus()) {
      view->SetBonus(daily->BonusWon(), daily->AwardedBonus(), GetStreakDay(daily->Streak()));
    }
  }

  // A popup closed before its bonus showed still collects it, so that the task that opened it ends.
  void Dispose() override {
    if (std::exchange(disposed, true)) return;
    if (!collected) Collect(false);
    QorLog::EndUserFlow(DailyBonusCrashAnalyticsFlow::DailyBonus);
  }

 private:
  void OnBonusShown() { Collect(true); }

  // The token effect plays only for a bonus that the wheel showed.
  void Collect(bool withEffect) {
    // Reached both from the shown bonus and from Dispose. The first one pays, so the balance
    // cannot rise twice.
    if (std::exchange(collected, true)) return;
    const IDailyBonusDataModel* daily = service.DailyBonus();
    const std::int32_t awarded = daily ? daily->AwardedBonus() : 0;
    const std::int32_t streak = daily ? daily->Streak() : 0;
    // The amounts are read before this call because it runs listeners, among them the one that
    // completes the start-up task.
    service.CollectDailyBonus();
    if (withEffect && view) view->TriggerTokensFx();
    balanceModel.AdjustBalance(awarded, "token");
    // Tests the raw streak, which picks the same days that GetStreakDay maps to FinalStreakDay.
    // The signal below counts the medallion even when there is no prefab to show for it.
    const bool medallion = streak > 0 && streak % FinalStreakDay == 0 && gildedEngine.MachineIsUnlocked();
    if (medallion && view && !view->AutomaticMedallionPrefab().empty()) {
      // Taken before the load and copied into the callback, which may run after the view is gone.
      const Engine::Vec3 at = view->MedallionSpawnPosition();
      assets.InstantiatePrefab(view->AutomaticMedallionPrefab(), {this, [at](Engine::Node* made) {
                                                                    if (made) made->SetPosition(at);
                                                                  }});
    }
    bus.Fire(DailyBonusRewardSignal{.TokensGained = awarded,
                                    .MedallionsGained = medallion ? 1 : 0,
                                    .TokensBaseAmount = daily ? daily->BonusWon() : 0,
                                    .Multiplier = streak});
    messaging.TriggerInappEvent(Messaging::InAppTriggerEvents::DailyBonusClaimed);
  }

  // Reports the tap and nothing more: the view speeds up its wheel itself, and the collection
  // still comes with BonusShown.
  void OnQuickClaim() {
    const IDailyBonusDataModel* daily = service.DailyBonus();
    bus.Fire(DailyBonusTapCollectSignal{daily ? daily->BonusWon() : 0, daily ? daily->Streak() : 0});
  }

  IDailyBonusService& service;
  Plinth::Balance::IBalanceModel& balanceModel;
  GildedEngine::IGildedEngineService& gildedEngine;
  Plinth::AssetLoading::IAssetLoadingService& assets;
  Core::SignalBus& bus;
  Messaging::IMessagingService& messaging;
  bool collected = false;
  bool disposed = false;
};

}  // namespace

void DailyBonusInstaller::Describe(Core::TypeTable<DailyBonusInstaller>& type) {
  using Self = DailyBonusInstaller;
  type.Base<Engine::InstallerComponent>()
      .Field("IsActiveKey", &Self::IsActiveKey)
      .Field("notificationTitle", &Self::notificationTitle)
      .Field("notificationMessage", &Self::notificationMessage);
}

void DailyBonusInstaller::InstallBindings(Core::Container& container) {
  UI::BindViewToPresenter<DailyBonusView, DailyBonusPresenter>(container);
  // The texts are filled by position, so their order here must follow the fields of
  // DailyBonusTexts.
  container.Bind<DailyBonusService>().As<IDailyBonusService>().With(
      DailyBonusTexts{IsActiveKey, notificationTitle, notificationMessage});
  container.DeclareSignal<DailyBonusTriggeredSignal, DailyBonusDisplayedSignal, DailyBonusTapCollectSignal,
                          DailyBonusRewardSignal>();
}

void Register(Core::TypeRegistry& registry) {
  registry.Add<DailyBonusInstaller, DailyBonusDB, DailyBonusItemView, DailyBonusWheel, DailyBonusView>();
}

}  // namespace Qor::Modules::DailyBonus

/*
 * Asks the player for a rating after a good moment, such as a big win, a won round or a level-up,
 * and limits how often that happens. RateUsService hears these moments on the bus, tests them in
 * CanAskForRating and opens a modal screen. A button press travels from the view through its event
 * to the presenter, which records the answer with the service and leads on to a reward screen or
 * the support page. The user object holds what prevents repeated asking: the rated state, a
 * session flag and the date of the last popup. The native review is a separate flow of two steps.
 */
#include "app/rate_us/rate_us.h"

#include "app/analytics/lobby_signals.h"
#include "app/levels/level_signals.h"
#include "app/support/player_support.h"
#include "core/runtime.h"
#include "core/timer.h"
#include "engine/render/camera.h"
#include "host/play_signals.h"
#include "host/vfx_service.h"
#include "plinth/balance/balance_service.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Modules::RateUs {
namespace {

using Plinth::QorLog;

// These two apply only where the feature config has no value under the installer's keys.
constexpr std::int32_t kDefaultMinimumPlayerLevel = 5;
constexpr std::int32_t kDefaultShowPopupDaysInterval = 7;
constexpr char kPopupShownThisSession[] = "RateUsPopupShown";

// Handles one showing of the question. Both answers are recorded with the service and end in
// Dispose, so the popup closes whichever button is pressed; only a yes leads to the reward.
class EnjoyingGamePopupPresenter final : public UI::Presenter<EnjoyingGamePopupView> {
 public:
  EnjoyingGamePopupPresenter(IRateUsService& rateUs, Plinth::ScreenManagement::IPopupService& popups,
                             PlayerSupport::IPlayerSupportService& support, Core::SignalBus& bus)
      : rateUs(rateUs), popups(popups), support(support), bus(bus) {}

  void RegisterView(EnjoyingGamePopupView& registered) override {
    Presenter::RegisterView(registered);
    bus.Fire(Analytics::RateUsPopupOpenedSignal{view->popupName});
    view->OnYesClicked.Add(this, &EnjoyingGamePopupPresenter::OnYes);
    view->OnNoClicked.Add(this, &EnjoyingGamePopupPresenter::OnNo);
  }

  // Retiring also keeps a second tap, during the closing animation, from paying the reward again.
  void Dispose() override {
    // The view supplies the popup's name and starts its own closing, so both steps come before
    // Retire.
    bus.Fire(Analytics::RateUsPopupClosedSignal{view->popupName});
    view->StartClosePopup();
    Retire();
  }

 private:
  void OnYes() {
    bus.Fire(Analytics::RateUsButtonClickedSignal{view->yesBtnName});
    rateUs.RegisterRateAppResponse(true);
    rateUs.SetRatingPending();
    // Queued, so that it waits for a popup queued behind this one (a level's new machine) instead of standing
    // over it.
    popups.ShowModalScreen("RateUsReward", {.hasOwnDarkOverlay = true, .showSpinner = false});
    Dispose();
  }

  void OnNo() {
    bus.Fire(Analytics::RateUsButtonClickedSignal{view->noBtnName});
    rateUs.RegisterRateAppResponse(false);
    support.OpenSupportPage();
    Dispose();
  }

  IRateUsService& rateUs;
  Plinth::ScreenManagement::IPopupService& popups;
  PlayerSupport::IPlayerSupportService& support;
  Core::SignalBus& bus;
};

// The reward is paid as soon as the view registers and does not depend on the thanks button, which
// only closes the screen. Registering a view again would pay again.
class RateUsRewardPresenter final : public UI::Presenter<RateUsRewardView> {
 public:
  RateUsRewardPresenter(Plinth::FeatureConfig::IFeatureConfigModel& featureConfig,
                        Plinth::Balance::IBalanceService& balances, FX::IVFXService& effects,
                        Plinth::ScreenManagement::IScreenModel& screens)
      : featureConfig(featureConfig), balances(balances), effects(effects), screens(screens) {}

  void RegisterView(RateUsRewardView& registered) override {
    constexpr double kShownSeconds = 5;
    Presenter::RegisterView(registered);
    PayReward();
    view->ThanksButtonClicked.Add(this, &RateUsRewardPresenter::Close);
    // Closes the screen after five seconds if the player does not press the button.
    Core::After(kShownSeconds, {this, &RateUsRewardPresenter::Close});
  }

 private:
  void PayReward() {
    std::int64_t amount = 0;
    // Without a configured amount nothing is paid and no effect is played, but the thanks screen
    // still shows.
    if (!featureConfig.TryGetConfigValueAsLong("rateApp.tokenAmount", amount)) return;
    // The camera is needed only to turn the token's world position into viewport coordinates for
    // the effect. If there is none, the tokens are still paid.
    if (const Engine::Camera* camera = screens.RenderCamera()) {
      effects.RequestViewportRelativeVFX(Engine::Vec2(camera->WorldToViewport(view->tokenOrigin->Position())),
                                         FX::VFXType::Tokens);
    }
    balances.UpdateBalanceAsync("token", amount, nullptr, nullptr, true, "RateUsReward", true);
  }

  void Close() {
    // Both the button and the timer lead here, so the view is checked before use in case the other
    // came first.
    if (view) view->StartClosePopup();
    Retire();
  }

  Plinth::FeatureConfig::IFeatureConfigModel& featureConfig;
  Plinth::Balance::IBalanceService& balances;
  FX::IVFXService& effects;
  Plinth::ScreenManagement::IScreenModel& screens;
};

}  // namespace

RateUsService::RateUsService(Plinth::ScreenManagement::IPopupService& popups,
                             BrightwellUsers::IBrightwellUser& user,
                             Plinth::Progressions::IProgressionsModel& progressions, Core::SignalBus& bus,
                             Plinth::FeatureConfig::IFeatureConfigModel& featureConfig,
                             Engine::Device& device, std::string minimumPlayerLevelKey,
                             std::string showPopupDaysIntervalKey)
    : popups(popups),
      user(user),
      progressions(progressions),
      bus(bus),
      featureConfig(featureConfig),
      reviewPrompt(device.reviewPrompt),
      minimumPlayerLevelKey(std::move(minimumPlayerLevelKey)),
      showPopupDaysIntervalKey(std::move(showPopupDaysIntervalKey)) {
  // The bus handlers filter before they ask: a spin session without a big win, or a bingo or poker
  // round that paid nothing, does not even fire RateUsTriggeredSignal. A rewarded level-up asks
  // unconditionally.
  bus.Subscribe<Games::SpinSessionCompletedSignal>(this,
                                                   [this](const Games::SpinSessionCompletedSignal& spin) {
                                                     if (spin.SpinData.bigWin) RequestRateUsPopup();
                                                   });
  bus.Subscribe<Games::BingoGamePlayedSignal>(this, [this](const Games::BingoGamePlayedSignal& game) {
    if (game.TokensWon != 0) RequestRateUsPopup();
  });
  bus.Subscribe<Games::PokerRoundOverSignal>(this, [this](const Games::PokerRoundOverSignal& round) {
    if (round.CoinsRewarded > 0) RequestRateUsPopup();
  });
  bus.Subscribe<Level::LevelUpRewardedSignal>(this, &RateUsService::RequestRateUsPopup);
}

// The triggered signal counts every request, including those turned down on the next line.
void RateUsService::RequestRateUsPopup() {
  bus.Fire<Analytics::RateUsTriggeredSignal>();
  if (!CanAskForRating()) return;
  // Flag and date are stored before the screen is opened, so a second moment close behind, such as
  // a level-up right after a big win, is already refused.
  user.SetSessionValue(kPopupShownThisSession, true);
  RegisterRatePopupShownDate();
  popups.ShowModalScreen("EnjoyRateUs", {.showSpinner = false});
}

void RateUsService::RegisterRatePopupShownDate() {
  user.SetLastRateUsPopupShownDate(Core::UtcNow());
}

// The fallback stands in for a missing value only. A configured 0 is used as it is, which for the
// interval means no waiting between days.
std::int32_t RateUsService::Setting(const std::string& key, std::int32_t fallback) const {
  std::int32_t value = 0;
  return featureConfig.TryGetConfigValueAsInt(key, value) ? value : fallback;
}

// Every condition must hold: not yet rated, not asked this session, a default progression at or
// above the minimum level, and enough time since the last popup. With the defaults, level 5 passes
// and level 4 does not, and a popup shown 6 days and 23 hours ago still blocks while one of
// exactly 7 days does not.
bool RateUsService::CanAskForRating() const {
  if (user.HasRatedTheApp() || user.GetSessionValue<bool>(kPopupShownThisSession)) return false;
  const std::optional<Plinth::Progressions::Progression> progression = progressions.GetDefaultProgression();
  if (!progression || progression->Level < Setting(minimumPlayerLevelKey, kDefaultMinimumPlayerLevel))
    return false;
  const std::int32_t days = Setting(showPopupDaysIntervalKey, kDefaultShowPopupDaysInterval);
  return Core::UtcNow() - user.LastRateUsPopupShownDate() >= Core::TimeSpan::FromDays(days);
}

// Only requests the review; LaunchReview carries on when the request answers. The opened signal is
// fired first, before it is known whether the platform will show anything.
void RateUsService::OpenNativeRateUsPopup() {
  QorLog::LogDebug("Showing Native Popup");
  bus.Fire(Analytics::RateUsPopupOpenedSignal{"native_popup"});
  QorLog::LogDebug("Requesting Review");
  reviewPrompt.RequestFlow({this, &RateUsService::LaunchReview});
}

// An empty string means success. A failed request is logged and ends the flow without a launch or
// a retry.
void RateUsService::LaunchReview(const std::string& requestError) {
  if (!requestError.empty()) return QorLog::LogError("Request Error " + requestError);
  QorLog::LogDebug("Launching Review");
  reviewPrompt.LaunchFlow({this, [](const std::string& error) {
                             if (!error.empty()) QorLog::LogError("Launch Error " + error);
                           }});
}

// The three name fields are sent as the popup and button names in the analytics signals, so
// changing them changes what is reported.
void EnjoyingGamePopupView::Describe(Core::TypeTable<EnjoyingGamePopupView>& type) {
  type.Base<PopupScreenView>()
      .Inject(&EnjoyingGamePopupView::Init)
      .Field("Yes", &EnjoyingGamePopupView::Yes)
      .Field("No", &EnjoyingGamePopupView::No)
      .Field("popupName", &EnjoyingGamePopupView::popupName)
      .Field("yesBtnName", &EnjoyingGamePopupView::yesBtnName)
      .Field("noBtnName", &EnjoyingGamePopupView::noBtnName);
}

void EnjoyingGamePopupView::OnStart() {
  PopupScreenView::OnStart();
  Yes->onClick.Add(this, [this] { OnYesClicked.Raise(); });
  No->onClick.Add(this, [this] { OnNoClicked.Raise(); });
  // Registered after the buttons are wired, so a click is passed on through the view's events to
  // the presenter as soon as it listens.
  presenter->RegisterView(*this);
}

void RateUsRewardView::Describe(Core::TypeTable<RateUsRewardView>& type) {
  type.Base<PopupScreenView>()
      .Inject(&RateUsRewardView::Init)
      .Field("thanksButton", &RateUsRewardView::thanksButton)
      .Field("tokenOrigin", &RateUsRewardView::tokenOrigin);
}

void RateUsRewardView::OnStart() {
  PopupScreenView::OnStart();
  thanksButton->onClick.Add(this, [this] { ThanksButtonClicked.Raise(); });
  // This call also pays the reward, and the effect reads tokenOrigin, so the view's fields must be
  // filled by now.
  presenter->RegisterView(*this);
}

void RateUsServiceInstaller::Describe(Core::TypeTable<RateUsServiceInstaller>& type) {
  type.Base<Component>()
      .Field("minimumLevelConfigKey", &RateUsServiceInstaller::minimumLevelConfigKey)
      .Field("showPopupIntervalConfigKey", &RateUsServiceInstaller::showPopupIntervalConfigKey);
}

void RateUsServiceInstaller::InstallBindings(Core::Container& container) {
  // The keys fill the last two constructor parameters in this order. Both are strings, so swapping
  // them would compile and read the level from the interval's setting. Eager matters because the
  // service subscribes to the bus in its constructor: created only on demand, it would miss the
  // moments before that.
  container.Bind<RateUsService>()
      .As<IRateUsService>()
      .With(minimumLevelConfigKey, showPopupIntervalConfigKey)
      .Eager();
  UI::BindViewToPresenter<EnjoyingGamePopupView, EnjoyingGamePopupPresenter>(container);
  UI::BindViewToPresenter<RateUsRewardView, RateUsRewardPresenter>(container);
}

}  // namespace Qor::Modules::RateUs

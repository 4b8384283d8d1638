/*
 * Drives the top bar's profile button and the sign-in banners for guests. Two flags govern the
 * banners: one follows the HUD's show and hide requests, the other the current screen; the loop
 * starts when both are set and stops when either clears. The presenter passes the HUD's events on
 * to the view and queues a tutorial after enough starts of the panel. A separate component reports
 * the button's click.
 */
#include "app/profile/profile_panel.h"

#include "app/analytics/lobby_signals.h"
#include "app/login/account_linking.h"

namespace Qor::Brightwell::Profile {
namespace {

constexpr float kFirstBannerSeconds = 5;
constexpr std::int64_t kSessionsBeforeTutorial = 2;
constexpr char kSessionNumberKey[] = "profilePanelFTUE_sessionNumber";
constexpr char kPanelTutorialId[] = "profilePanel";

}  // namespace

void ProfilePanelView::Describe(Core::TypeTable<ProfilePanelView>& type) {
  using Self = ProfilePanelView;
  type.Base<BaseView>()
      .Field("buttonProfile", &Self::buttonProfile)
      .Field("animatorFb", &Self::animatorFb)
      .Field("animatorApple", &Self::animatorApple)
      .Field("bannerDelay", &Self::bannerDelay)
      .Field("bannerTime", &Self::bannerTime)
      .Field("arrowTarget", &Self::ArrowTarget)
      .Method("OnFacebookButtonClick", &Self::OnFacebookButtonClick)
      .Method("OnAppleButtonClick", &Self::OnAppleButtonClick);
}

void ProfilePanelView::SetUser(const Modules::BrightwellUsers::IBrightwellUser& user,
                               bool isAppleLoginAvailable) {
  // Kept because the banner loop reads it again on each round.
  appleLoginAvailable = isAppleLoginAvailable;
  animatorFb->GetNode().SetActive(user.IsGuest());
  animatorApple->GetNode().SetActive(user.IsGuest() && appleLoginAvailable);
}

void ProfilePanelView::ShowBanner() {
  // Tests the old flag before setting it, so a repeated request does not start anything twice.
  if (play && !bannersActive) StartPlayBanner();
  bannersActive = true;
}

void ProfilePanelView::HideBanner() {
  if (play && bannersActive) StopPlayBanner();
  bannersActive = false;
}

// Acts only on a change while the HUD shows. The wish is stored either way, so a later ShowBanner
// obeys the screen set in the meantime.
void ProfilePanelView::PlayBanner(bool shouldPlay) {
  if (bannersActive && shouldPlay != play) shouldPlay ? StartPlayBanner() : StopPlayBanner();
  play = shouldPlay;
}

void ProfilePanelView::StartPlayBanner() {
  if (!bannerLoop.IsActive()) bannerLoop = StartRoutine(BannerLoop());
}

void ProfilePanelView::StopPlayBanner() {
  // Ends the loop first, so it can't go on to another step, then hides the banner still on
  // display, if there is one.
  bannerLoop.Cancel();
  if (currentAnimator) currentAnimator->Play("Hide");
  currentAnimator.Reset();
}

// Never finishes by itself; only cancelling ends it. With the default times each banner takes 30 +
// 180 = 210 seconds plus its animations, so two banners in turn each come back after about 420.
Core::Routine ProfilePanelView::BannerLoop() {
  co_await Core::Seconds(kFirstBannerSeconds);
  while (true) {
    if (appleLoginAvailable) co_await BannerSequence(animatorApple);
    co_await BannerSequence(animatorFb);
  }
}

Core::Routine ProfilePanelView::BannerSequence(Core::Ref<Engine::Animator> banner) {
  // Noted before the animation starts, so that StopPlayBanner can hide the banner at any point
  // while it is up.
  currentAnimator = banner;
  banner->Play("Show");
  co_await Core::Until([banner] { return banner->CurrentState().IsName("Idle"); });
  co_await Core::Seconds(bannerTime);
  // Cleared before hiding, so a stop during the fade or the pause does not play Hide a second
  // time.
  currentAnimator.Reset();
  banner->Play("Hide");
  co_await Core::Until([banner] { return banner->CurrentState().IsName("Hidden"); });
  co_await Core::Seconds(bannerDelay);
}

ProfilePanelPresenter::ProfilePanelPresenter(
    Plinth::AssetLoading::IAssetLoadingService& assets, Modules::BrightwellUsers::IBrightwellUser& user,
    Modules::HostNotifications::IHostNotificationsService& notifications, Modules::Hud::IHudController& hud,
    Plinth::Authentication::IUserService& users)
    : user(user),
      notifications(notifications),
      hud(hud),
      users(users),
      arrowFTUE(Core::Make<Modules::HostNotifications::TutorialArrow>(assets)) {}

void ProfilePanelPresenter::Start() {
  hud.ShowRequested.Add(this, [this] {
    // Asked at each request, as the guest may have signed in since the start. Hiding has no such
    // test, so banners still running after a sign-in can be stopped.
    if (user.IsGuest()) View->ShowBanner();
  });
  hud.HideRequested.Add(this, [this] { View->HideBanner(); });
  hud.ScreenChanged.Add(this, &ProfilePanelPresenter::OnScreenChanged);
  View->OnFacebookConnect.Add(this,
                              [this] { SignalBus->Fire(Login::FacebookConnectSignal{{.Trigger = "hud"}}); });
  View->OnAppleSignIn.Add(this, [this] { SignalBus->Fire(Login::AppleSignInSignal{{.Trigger = "hud"}}); });
  View->SetUser(user, users.IsLoginWithAppleAvailable());
  CheckFTUE();
}

void ProfilePanelPresenter::OnScreenChanged(const std::string& screenId, const std::string&) {
  View->UpdateButtonInteractable(screenId != "GAME_FTUE");
  if (user.IsGuest()) View->PlayBanner(screenId == "MAIN");
}

void ProfilePanelPresenter::CheckFTUE() {
  // The session check comes last because it also counts: once either tutorial is complete, starts
  // are no longer recorded.
  if (user.IsFTUEComplete(kPanelTutorialId) || user.IsFTUEComplete("profileEdit") || !CheckSessionNumber())
    return;
  notifications.AddPendingNotification(
      {.Condition = "profile_panel",
       .NotificationType = Modules::HostNotifications::HostNotificationType::FTUE,
       .FTUEId = kPanelTutorialId,
       .OnShown = {this, &ProfilePanelPresenter::ShowFTUE},
       .OnClose = {this, &ProfilePanelPresenter::CloseFTUE}});
}

bool ProfilePanelPresenter::CheckSessionNumber() {
  // A missing or non-integer attribute counts as 0. The first start stores 1, the second stores 2,
  // and the third finds 2 and passes without writing.
  const std::int64_t earlier = user.GetAttribute(kSessionNumberKey, std::int64_t{0}).TryInt64().value_or(0);
  if (earlier >= kSessionsBeforeTutorial) return true;
  user.SetAttribute(kSessionNumberKey, earlier + 1);
  return false;
}

void ProfilePanelPresenter::ShowFTUE() {
  arrowFTUE->PointAt(View->ArrowTarget->Position(), &View->GetNode(), {2, -2, 1});
  // Done as soon as it is shown, so it does not return even if the player ignores it.
  user.CompleteFTUE(kPanelTutorialId);
}

void ProfileTriggerSignalProxy::Describe(Core::TypeTable<ProfileTriggerSignalProxy>& type) {
  type.Base<Component>()
      .Inject(&ProfileTriggerSignalProxy::Init)
      .Method("OnProfileTriggerClick", &ProfileTriggerSignalProxy::OnProfileTriggerClick);
}

void ProfileTriggerSignalProxy::OnProfileTriggerClick() {
  // The bus comes from Init, which must have run before the first click.
  bus->Fire(Modules::Analytics::ProfileScreenSignal{"TRIGGER"});
}

}  // namespace Qor::Brightwell::Profile

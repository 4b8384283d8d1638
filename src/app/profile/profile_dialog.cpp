/*
 * Shows the player's identity, balances and level, and stores edits of the name and the e-mail
 * address. The view turns template callbacks into events; the presenter subscribes to them in
 * Start, fills the view, and reports each edit's outcome back to it. A name is judged on the spot,
 * while a changed address goes to the authentication service, whose answer may come after another
 * edit or after the dialog has closed. Tutorial pages are gathered once the dialog has opened.
 */
#include "app/profile/profile_dialog.h"

#include "app/analytics/lobby_signals.h"
#include "app/login/account_linking.h"
#include "core/format.h"
#include "core/numbers.h"
#include "core/pattern.h"
#include "core/text.h"

namespace Qor::Brightwell::Profile {
namespace {

namespace Analytics = Modules::Analytics;

constexpr char kEditTutorialKey[] = "profile_edit";
constexpr char kProfileTrigger[] = "profile";

// Asks for one or more dotted endings of two to four characters after the first part of the host:
// site.co.uk passes with .co and .uk, a bare site does not. (*UCP) lets \w match letters and
// digits beyond ASCII.
bool HasEmailForm(const std::string& text) {
  return Core::Pattern(R"((*UCP)^[\w.-]+@[\w-]+(\.\w{2,4})+$)").IsMatch(text);
}

// Switches the parent node, so whatever surrounds the label appears and vanishes with it. The text
// is written even while hidden, and the label must have a parent.
void ShowWithParent(Engine::Label& label, bool visible, const std::string& text) {
  label.text = text;
  label.GetNode().Parent()->SetActive(visible);
}

// Writes the trimmed text back, so the field shows exactly what the listeners get to judge: " Ann
// " becomes "Ann" in both places.
std::string TrimField(Engine::InputField& field, const std::string& text) {
  std::string trimmed = Core::Trim(text);
  field.SetTextSilently(trimmed);
  return trimmed;
}

}  // namespace

void ProfileDialogView::Describe(Core::TypeTable<ProfileDialogView>& type) {
  using Self = ProfileDialogView;
  // The strings are the names under which the template reaches the members, so they must stay in
  // step with it; progressionId, for one, is spelled differently from its member.
  type.Base<BaseDialogView>()
      .Field("progressionId", &Self::ProgressionId)
      .Field("iconAvatar", &Self::iconAvatar)
      .Field("textChips", &Self::textChips)
      .Field("textMedallions", &Self::textMedallions)
      .Field("textLevel", &Self::textLevel)
      .Field("textXp", &Self::textXp)
      .Field("progressXp", &Self::progressXp)
      .Field("textName", &Self::textName)
      .Field("textEmail", &Self::textEmail)
      .Field("textId", &Self::textId)
      .Field("buttonFb", &Self::buttonFb)
      .Field("buttonApple", &Self::buttonApple)
      .Field("buttonSettings", &Self::buttonSettings)
      .Field("textNameError", &Self::textNameError)
      .Field("textEmailError", &Self::textEmailError)
      .Field("placeholderName", &Self::placeholderName)
      .Method("OnFacebookButtonClick", &Self::OnFacebookButtonClick)
      .Method("OnAppleButtonClick", &Self::OnAppleButtonClick)
      .Method("OnSettingsButtonClick", &Self::OnSettingsButtonClick)
      .Method("OnClickName", &Self::OnClickName)
      .Method("OnEndEditName", &Self::OnEndEditName)
      .Method("OnClickEmail", &Self::OnClickEmail)
      .Method("OnEndEditEmail", &Self::OnEndEditEmail);
}

void ProfileDialogView::SetUser(const Modules::BrightwellUsers::IBrightwellUser& user,
                                bool appleLoginAvailable) {
  // Without a picture, the avatar already in place stays.
  if (auto picture = user.Picture()) iconAvatar->sprite = std::move(picture);
  // Set silently, so that filling the fields does not count as an edit by the player.
  textName->SetTextSilently(user.DisplayName());
  textEmail->SetTextSilently(user.Email());
  textId->text = "ID: " + user.Id();
  if (user.IsGuest()) placeholderName->text = "Guest #" + user.Id();
  // Guests get the sign-in buttons and everyone else the settings button, so Facebook and settings
  // never show together.
  buttonFb->GetNode().SetActive(user.IsGuest());
  buttonApple->GetNode().SetActive(user.IsGuest() && appleLoginAvailable);
  buttonSettings->GetNode().SetActive(!user.IsGuest());
}

void ProfileDialogView::SetBalance(const Plinth::Balance::IBalanceModel& balanceModel, bool showMedallions) {
  textChips->text = Core::FormatNumber(balanceModel.GetBalance("token"), "N0");
  ShowWithParent(*textMedallions, showMedallions, Core::FormatNumber(balanceModel.GetBalance("medallion")));
}

// At the top level xp is ignored: the label reads MAX and the bar is full. Otherwise 42.5 gives
// "42.5%" and a bar value of 0.425.
void ProfileDialogView::SetLevel(std::int32_t level, float xp, bool isMaxLevel) {
  textLevel->text = Core::FormatNumber(level);
  textXp->text = isMaxLevel ? "MAX" : Core::FormatNumber(xp, "##0.#") + "%";
  progressXp->SetValue(isMaxLevel ? 1 : xp / 100);
}

void ProfileDialogView::ShowNameError(bool visible, const std::string& text) {
  ShowWithParent(*textNameError, visible, text);
}

void ProfileDialogView::ShowEmailError(bool visible, const std::string& text) {
  ShowWithParent(*textEmailError, visible, text);
}

void ProfileDialogView::OnEndEditName(const std::string& name) {
  NameEdited.Raise(TrimField(*textName, name));
}

void ProfileDialogView::OnEndEditEmail(const std::string& email) {
  EmailEdited.Raise(TrimField(*textEmail, email));
}

// The asset service is not kept; it only goes into the tutorial arrow.
ProfileDialogPresenter::ProfileDialogPresenter(
    Plinth::AssetLoading::IAssetLoadingService& assets,
    Plinth::Authentication::IAuthenticationService& authentication, Plinth::Balance::IBalanceModel& balances,
    Censor::ICensorService& censor, Modules::BrightwellUsers::IBrightwellUser& user,
    Modules::HostNotifications::IHostNotificationsService& notifications,
    Modules::GildedEngine::IGildedEngineService& gildedEngine,
    Plinth::Progressions::IProgressionsModel& progressions,
    Plinth::Progressions::IProgressionsService& progressionsService,
    Plinth::Authentication::IUserService& users)
    : authentication(authentication),
      balances(balances),
      censor(censor),
      user(user),
      notifications(notifications),
      gildedEngine(gildedEngine),
      progressions(progressions),
      progressionsService(progressionsService),
      users(users),
      arrowFTUE(Core::Make<Modules::HostNotifications::TutorialArrow>(assets)) {}

void ProfileDialogPresenter::Start() {
  // Subscribes before the view is filled, so no event raised from then on is missed.
  ListenToView();
  View->SetUser(user, users.IsLoginWithAppleAvailable());
  View->SetBalance(balances, gildedEngine.MachineIsUnlocked());
  ShowLevel();
  SignalBus->Fire(Analytics::ProfileScreenSignal{"ENTER"});
}

// Only now do the fields stand where the tutorial's arrow must point.
void ProfileDialogPresenter::DialogOpened() {
  CheckFTUE();
}

void ProfileDialogPresenter::Dispose() {
  // The test lets a presenter without a signal bus be disposed of too.
  if (SignalBus) SignalBus->Fire(Analytics::ProfileScreenSignal{"CLOSE"});
}

// The sign-in handlers only fire signals that carry the trigger "profile", which tells these
// requests from those of the top bar's panel, which send "hud".
void ProfileDialogPresenter::ListenToView() {
  View->OnFacebookConnect.Add(this, [this] {
    SignalBus->Fire(Login::FacebookConnectSignal{{.Trigger = kProfileTrigger}});
    SignalBus->Fire(Analytics::ProfileButtonClickSignal{"facebook"});
  });
  View->OnAppleSignIn.Add(this, [this] {
    SignalBus->Fire(Login::AppleSignInSignal{{.Trigger = kProfileTrigger}});
    SignalBus->Fire(Analytics::ProfileButtonClickSignal{"apple"});
  });
  View->OnSettings.Add(this, [this] {
    PopupService->ShowModalScreen("Panel_Game_Settings", {.enqueue = false, .showSpinner = false});
    SignalBus->Fire(Analytics::ProfileButtonClickSignal{"settings"});
  });
  View->NameClicked.Add(this,
                        [this] { SignalBus->Fire(Analytics::ProfileInputFieldSignal{"CLICK", "name"}); });
  View->EmailClicked.Add(this,
                         [this] { SignalBus->Fire(Analytics::ProfileInputFieldSignal{"CLICK", "email"}); });
  View->NameEdited.Add(this, &ProfileDialogPresenter::OnNameEdited);
  View->EmailEdited.Add(this, &ProfileDialogPresenter::OnEmailEdited);
}

// Shows the level now or waits for the progressions to load and then runs again. Cancelling first
// leaves at most one subscription, and none once a level is shown.
void ProfileDialogPresenter::ShowLevel() {
  progressionsWait.Cancel();
  if (const auto progression = progressions.GetProgression(View->ProgressionId)) {
    // The percentage arrives as text; one that can't be parsed counts as 0.
    View->SetLevel(progression->Level, Core::TryParseFloat(progression->Percentage).value_or(0),
                   progression->IsLast);
  } else if (progressions.ProgressionsLoaded()) {
    // Loaded, but with no entry for this id: the player is shown at level 1 with no progress.
    View->SetLevel(1, 0, false);
  } else {
    progressionsWait = progressionsService.ProgressionsLoaded.Add(this, &ProfileDialogPresenter::ShowLevel);
  }
}

// Builds one key for each page still owed. A guest with both tutorials open and Apple login
// available gets profile_edit and profile_load_ios, joined by a comma as the id of the whole
// notification.
void ProfileDialogPresenter::CheckFTUE() {
  if (!user.IsFTUEComplete("profileEdit")) {
    tutorialKeys.emplace_back(kEditTutorialKey);
    // The panel's tutorial, queued under this condition by ProfilePanelPresenter, leads to this
    // dialog, which the player has now found.
    notifications.RemovePendingNotifications({"profile_panel"});
  }
  if (user.IsGuest() && !user.IsFTUEComplete("profileLoad")) {
    tutorialKeys.emplace_back(users.IsLoginWithAppleAvailable() ? "profile_load_ios" : "profile_load");
  }
  if (tutorialKeys.empty()) return;
  notifications.ShowComposedNotification(tutorialKeys, Modules::HostNotifications::HostNotificationType::FTUE,
                                         {.FTUEId = Core::Join(tutorialKeys, ","),
                                          .OnCloseCallback = {this, &ProfileDialogPresenter::CloseFTUE},
                                          .PageShownCallback = {this, &ProfileDialogPresenter::ShowPage}});
}

// The index selects the key, so the pages must keep the order of tutorialKeys. An index outside
// the list is ignored.
void ProfileDialogPresenter::ShowPage(std::int32_t index) {
  if (!Core::HasIndex(tutorialKeys, index)) return;
  const bool isAboutEditing = tutorialKeys[index] == kEditTutorialKey;
  arrowFTUE->PointAt(isAboutEditing ? View->EditNamePos() : View->FacebookConnectPos(), &View->GetNode());
  // Completed when the page is shown, not when the tutorial closes, so a page the player never
  // reached is offered again next time. Both variants of the load page count as profileLoad.
  user.CompleteFTUE(isAboutEditing ? "profileEdit" : "profileLoad");
}

// Stores the name only if it passes both checks; a rejected one stays in the field beside its
// error. Exactly 60 characters pass, 61 do not.
void ProfileDialogPresenter::OnNameEdited(const std::string& name) {
  std::string error;
  if (censor.HasBadWords(name)) {
    error = "Please no bad words";
  } else if (Core::CharacterCount(name) > NameMaxChars) {
    error = Core::Format("You can't use more than {0} characters", NameMaxChars);
  } else {
    user.SetDisplayName(name);
  }
  // An empty error also hides the message left by an earlier attempt.
  View->ShowNameError(!error.empty(), error);
  ReportEdit("name", error);
}

void ProfileDialogPresenter::OnEmailEdited(const std::string& email) {
  // Recorded before any check, so even a malformed or empty entry makes pending answers for
  // earlier addresses stale.
  lastEditedEmail = email;
  if (!email.empty() && !HasEmailForm(email)) {
    return FinishEmailEdit("Please type your email in the format name@example.com");
  }
  // Clearing the address is allowed, and an unchanged one needs no question to the backend, which
  // might report it as in use.
  if (email.empty() || email == user.Email()) {
    user.SetEmail(email);
    return FinishEmailEdit("");
  }

  // Closing the dialog ends the edit too, so the answer must be able to outlive this presenter.
  const Core::Action<bool> answered(
      dynamic_cast<Core::Object*>(&user),
      [self = Core::Ref<ProfileDialogPresenter>(*this), &player = user, email](bool isValid) {
        // While the dialog lives, only the answer for the latest edit counts: if a second address
        // follows the first, the first one's answer is dropped. After closing there is no later
        // edit to compare with, so a valid address is still stored.
        if (self && email != self->lastEditedEmail) return;
        // Goes through the captured user and not through self, which may be gone by now.
        if (isValid) player.SetEmail(email);
        if (self) self->FinishEmailEdit(isValid ? "" : "The email is already in use");
      });
  // Bound to the presenter, unlike the answer above: a failure stores nothing, so once the dialog
  // has closed there is nothing left to do.
  const Core::Action<> failed(this, [this, email] {
    if (email == lastEditedEmail) FinishEmailEdit("Validation failed, please try again later");
  });
  authentication.ValidateEmail(email, answered, failed);
}

// Every outcome of an e-mail edit that is not stale ends here, at once or after the backend's
// answer.
void ProfileDialogPresenter::FinishEmailEdit(const std::string& error) {
  View->ShowEmailError(!error.empty(), error);
  ReportEdit("email", error);
}

// On failure the message takes the place of the field's name: success sends "SUCCESS" with
// "email", a taken address sends "FAIL" with the error text.
void ProfileDialogPresenter::ReportEdit(const std::string& field, const std::string& error) {
  SignalBus->Fire(error.empty() ? Analytics::ProfileInputFieldSignal{"SUCCESS", field}
                                : Analytics::ProfileInputFieldSignal{"FAIL", error});
}

}  // namespace Qor::Brightwell::Profile

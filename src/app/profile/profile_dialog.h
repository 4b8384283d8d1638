// The popup with the player's name, e-mail address, balances and level.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/censor/censor.h"
#include "app/gilded_engine/gilded_engine_service.h"
#include "app/host_notifications/notifications.h"
#include "app/host_notifications/tutorial_arrow.h"
#include "app/users/brightwell_user.h"
#include "engine/render/image.h"
#include "engine/ui/input_field.h"
#include "plinth/authentication/authentication_service.h"
#include "plinth/authentication/user_service.h"
#include "plinth/balance/balance_model.h"
#include "plinth/progressions/progressions_model.h"
#include "plinth/progressions/progressions_service.h"
#include "plinth/views/view.h"

namespace Qor::Brightwell::Profile {

// Its template calls the On… methods, which raise the events.
class ProfileDialogView final : public Views::BaseDialogView {
 public:
  static void Describe(Core::TypeTable<ProfileDialogView>& type);

  // Chooses the visible buttons by whether the user is a guest, so it must be called again if that
  // changes while the dialog is open.
  void SetUser(const Modules::BrightwellUsers::IBrightwellUser& user, bool appleLoginAvailable);
  // The medallion balance is written even when showMedallions is false; only its visibility
  // depends on the flag.
  void SetBalance(const Plinth::Balance::IBalanceModel& balanceModel, bool showMedallions);
  // `xp` is a percentage.
  void SetLevel(std::int32_t level, float xp, bool isMaxLevel);
  void ShowNameError(bool visible, const std::string& text);
  void ShowEmailError(bool visible, const std::string& text);
  // Reads the position at the time of the call, so ask only when the dialog stands in its final
  // place.
  Engine::Vec3 EditNamePos() const { return textName->GetNode().Position(); }
  // Serves as the arrow's target for the sign-in page, also when the Apple button is on offer.
  Engine::Vec3 FacebookConnectPos() const { return buttonFb->GetNode().Position(); }

  void OnFacebookButtonClick() { OnFacebookConnect.Raise(); }
  void OnAppleButtonClick() { OnAppleSignIn.Raise(); }
  void OnSettingsButtonClick() { OnSettings.Raise(); }
  void OnClickName() { NameClicked.Raise(); }
  // Unlike the click handlers, this changes the field before it raises its event.
  void OnEndEditName(const std::string& name);
  void OnClickEmail() { EmailClicked.Raise(); }
  void OnEndEditEmail(const std::string& email);

  // The default can be replaced from the template; ShowLevel looks up the progression under this
  // id.
  std::string ProgressionId = "global-bw3";
  Core::Event<> OnFacebookConnect;
  Core::Event<> OnAppleSignIn;
  Core::Event<> OnSettings;
  Core::Event<> NameClicked;
  Core::Event<> EmailClicked;
  // Carries the trimmed text, the same that the field then shows. EmailEdited does likewise.
  Core::Event<std::string> NameEdited;
  Core::Event<std::string> EmailEdited;

 private:
  // The setters use these references without testing them, so the template has to supply the
  // elements.
  Core::Ref<Engine::Image> iconAvatar;
  Core::Ref<Engine::Label> textChips;
  // This and the two errors are shown and hidden with their parents.
  Core::Ref<Engine::Label> textMedallions;
  Core::Ref<Engine::Label> textLevel;
  Core::Ref<Engine::Label> textXp;
  // Runs from 0 to 1, not in percent.
  Core::Ref<Engine::Slider> progressXp;
  Core::Ref<Engine::InputField> textName;
  Core::Ref<Engine::InputField> textEmail;
  Core::Ref<Engine::Label> textId;
  Core::Ref<Engine::Button> buttonFb;
  Core::Ref<Engine::Button> buttonApple;
  Core::Ref<Engine::Button> buttonSettings;
  Core::Ref<Engine::Label> textNameError;
  Core::Ref<Engine::Label> textEmailError;
  // Rewritten for guests only; for other users the template's own text remains.
  Core::Ref<Engine::Label> placeholderName;
};

// Fills the dialog, checks and stores what the player edits, and runs the dialog's tutorials.
class ProfileDialogPresenter final : public Views::BaseDialogPresenter<ProfileDialogView> {
 public:
  // Inclusive, and also inserted into the error message, so the check and the text can't drift
  // apart.
  static constexpr std::int32_t NameMaxChars = 60;

  // Apart from the asset service, each argument is kept as a reference and must outlive the
  // presenter.
  ProfileDialogPresenter(Plinth::AssetLoading::IAssetLoadingService& assets,
                         Plinth::Authentication::IAuthenticationService& authentication,
                         Plinth::Balance::IBalanceModel& balances, Censor::ICensorService& censor,
                         Modules::BrightwellUsers::IBrightwellUser& user,
                         Modules::HostNotifications::IHostNotificationsService& notifications,
                         Modules::GildedEngine::IGildedEngineService& gildedEngine,
                         Plinth::Progressions::IProgressionsModel& progressions,
                         Plinth::Progressions::IProgressionsService& progressionsService,
                         Plinth::Authentication::IUserService& users);

  // Leaves the tutorials to DialogOpened, as their arrow depends on where the fields stand.
  void Start() override;
  void DialogOpened() override;
  void Dispose() override;

 private:
  void ListenToView();
  // Can run more than once, since it subscribes itself while the progressions are still loading.
  void ShowLevel();
  void CheckFTUE();
  void ShowPage(std::int32_t index);
  // Runs when the tutorial closes, whichever page was showing.
  void CloseFTUE() { arrowFTUE->Remove(); }
  void OnNameEdited(const std::string& name);
  // May return before the edit is settled; the result then arrives through a callback.
  void OnEmailEdited(const std::string& email);
  // An empty error stands for success.
  void FinishEmailEdit(const std::string& error);
  void ReportEdit(const std::string& field, const std::string& error);

  Plinth::Authentication::IAuthenticationService& authentication;
  Plinth::Balance::IBalanceModel& balances;
  Censor::ICensorService& censor;
  // Not const, because accepted edits and finished tutorial pages are written straight to it.
  Modules::BrightwellUsers::IBrightwellUser& user;
  Modules::HostNotifications::IHostNotificationsService& notifications;
  Modules::GildedEngine::IGildedEngineService& gildedEngine;
  Plinth::Progressions::IProgressionsModel& progressions;
  Plinth::Progressions::IProgressionsService& progressionsService;
  Plinth::Authentication::IUserService& users;
  // Owned here and reused for each page of the tutorial.
  Core::Own<Modules::HostNotifications::TutorialArrow> arrowFTUE;
  // One for each page of the tutorial.
  std::vector<std::string> tutorialKeys;
  // The subscription that reruns ShowLevel, cancelled at the start of each run.
  Core::Handle progressionsWait;
  // The address that the backend was last asked about; answers for earlier ones are dropped.
  std::string lastEditedEmail;
};

}  // namespace Qor::Brightwell::Profile

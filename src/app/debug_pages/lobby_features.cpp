/*
 * Fills the debug pages that drive lobby features: starting a game, showing host messages, asking
 * for a rating, restarting, and editing remote preferences and the user's machines. Page fields
 * hold what was picked or typed, and actions read them at the press. Services are resolved then
 * too, and a missing one ends the action quietly. Starting a game depends on order: the open UI is
 * closed, the HUD is told to hide, and the load is left to the callback given to that request.
 */
#include "app/debug_pages/lobby_features.h"

#include "app/connectivity/refresh_app.h"
#include "app/host_notifications/notifications.h"
#include "app/hud/hud_controller.h"
#include "app/preferences/remote_preferences.h"
#include "app/rate_us/rate_us_service.h"
#include "app/users/brightwell_user.h"
#include "core/runtime.h"
#include "host/game_activation.h"
#include "plinth/ui/iris_service.h"

namespace Qor::DebugPanel {

using Engine::Debug::Option;
using Engine::Debug::OptionContainer;
using Plinth::Logger::QorLog;

namespace {

Plinth::QorLogChannel PreferenceChannel() {
  return Plinth::QorLogChannel("RemotePreferences");
}

}  // namespace

// Every game of the catalogue: the slot machines, the first two of them those a new player meets first, then
// the bingo games and the card tables.
const std::vector<std::string>& GamesSROptions::GameIds() {
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid. GameId starts as the front of this list: the list must not become empty, and putting
  // another id first changes the default.
  static const std::vector<std::string> ids = {
      "gorse_slots", "dogwood_glow",  "alder_ridge",   "amber_vale",    "birch_hollow",
      "cedar_crest", "classic_wheel", "ember777",      "fenwick_crown", "heather7s",
      "ivymoor",     "kestrel_spin",  "larkmere",      "marram_path",   "nettle_coin",
      "oxbow",       "pinecrest_2",   "rushmoor",      "sedge_reels",   "tansy_hoard",
      "umberline",   "willowmere",    "yarrow_plains", "zel_3d",        "zel_vegas",
      "video_bingo", "juniper_bingo", "deuces_wild",   "quarry_poker",  "classic_video_poker"};
  return ids;
}

void GamesSROptions::LoadGame() {
  auto* model = Resolve<Modules::Games::IGameActivationModel>();
  if (model == nullptr) return;
  // Both conditions are needed. The same id does not stop a load when no game is running, and a
  // different id goes ahead even from within a game.
  if (model->IsInGame() && model->GameId() == GameId) return;
  auto* iris = Resolve<Modules::UI::Iris::IUIIrisService>();
  auto* hud = Resolve<Modules::Hud::IHudController>();
  // Both are checked before the first visible step, so a missing HUD does not leave the UI closed
  // with no game on its way.
  if (iris == nullptr || hud == nullptr) return;
  iris->Close();
  // The id is copied, so a new pick made before the callback runs does not change which game
  // opens.
  hud->Hide({this, [gameId = GameId] {
               if (auto* games = Resolve<Modules::Games::IGameActivationService>())
                 games->LoadGame(gameId, "sr_options", -1);
             }});
}

void GamesSROptions::AddOptions(OptionContainer& container) {
  constexpr const char* kCategory = "Games";
  // The choices come from the list that also gives the default, so the initial GameId is one of
  // them.
  container.AddOption(Option::Picker("GameId", GameIds(), {this, [this] { return GameId; }},
                                     {this, [this](std::string id) { GameId = std::move(id); }}, kCategory,
                                     0));
  container.AddOption(Option::Action("Load Game", {this, &GamesSROptions::LoadGame}, kCategory, 1));
}

// The buttons share one action body and differ in label, key, touch blocking and priority, so a
// new test message needs just another row.
void HostNotificationsSROptions::AddOptions(OptionContainer& container) {
  using namespace Modules::HostNotifications;
  struct Button {
    const char* label;
    const char* key;
    bool blockTouches;
    int priority;
  };
  // The last row repeats the first one's key with touch blocking off, so the two can be compared
  // on the same message.
  for (const Button& button :
       {Button{"Show Host Popup - Single Screen", "test_notification", true, 0},
        Button{"Show Host Popup - Multiple Screen", "test_notification_2", true, 1},
        Button{"Show Host Popup - Equal Weight Options", "tooltip_test", true, 2},
        Button{"Show Host Popup - do not block touches", "test_notification", false, 0}}) {
    container.AddOption(Option::Action(button.label,
                                       {this,
                                        [key = std::string(button.key), blockTouches = button.blockTouches] {
                                          auto* host = Resolve<IHostNotificationsService>();
                                          if (host == nullptr) return;
                                          // Made afresh at each press, because the settings are
                                          // moved into the call. BlockTouches comes from the row;
                                          // the other three are off for every button.
                                          NotificationSettings settings;
                                          settings.BlockTouches = blockTouches;
                                          settings.AutoClose = false;
                                          settings.AutoCloseBlockTouches = false;
                                          settings.CloseOnAnyAction = false;
                                          host->ShowNotification(key, HostNotificationType::Test,
                                                                 std::move(settings));
                                        }},
                                       "HostNotifications", button.priority));
  }
}

void RateUsSROptions::AddOptions(OptionContainer& container) {
  // The page only passes the request on; what comes of it is left to the service.
  container.AddOption(Option::Action("Show Rate Us Popup (default behavior)",
                                     {this,
                                      [] {
                                        if (auto* rateUs = Resolve<Modules::RateUs::IRateUsService>())
                                          rateUs->RequestRateUsPopup();
                                      }},
                                     "Rate US", 1));
}

void RefreshAppSROptions::AddOptions(OptionContainer& container) {
  // There is no confirmation on this page: one press asks for the restart.
  container.AddOption(Option::Action("Force refresh app data",
                                     {this,
                                      [] {
                                        if (auto* refresh =
                                                Resolve<Modules::RefreshAppService::IRefreshAppService>())
                                          refresh->ForceRestart();
                                      }},
                                     "Refresh app", 0));
}

// Sends the three fields as typed, with no test for empty ones. The outcome goes to the log alone,
// and the fields stay as they are.
void RemotePrefSROptions::SaveRemotePreference() {
  // Resolved anew by each action, so a pointer left in the member by an earlier press is not
  // relied on.
  remotePreferences = Resolve<Services::RemotePreference::IRemotePreferenceService>();
  if (remotePreferences == nullptr) return;
  // The callbacks may run after the field has been edited; the copy makes the log name the feature
  // that was sent.
  const std::string feature = FeatureKey;
  remotePreferences->SetRemotePreferenceValue(
      FeatureKey, Key, Value,
      {this, [feature] { QorLog::LogDebug(PreferenceChannel(), "Preference saved for {0}", feature); }},
      {this,
       [feature] { QorLog::LogError(PreferenceChannel(), "Preference save failed for {0}", feature); }});
}

// Value is the output here and the input of Save, so a found value can be edited and saved back
// under the same keys. It is cleared first so that old text cannot pass for the answer.
void RemotePrefSROptions::GetRemotePreference() {
  remotePreferences = Resolve<Services::RemotePreference::IRemotePreferenceService>();
  if (remotePreferences == nullptr) return;
  Value.clear();
  OnPropertyChanged("");
  // The lookup answers through its return value, with no callback. It fills a local, so on a miss
  // anything left there is dropped and the page shows N/A.
  std::string stored;
  if (remotePreferences->TryGetRemotePreferenceValue(FeatureKey, Key, stored)) {
    Value = stored;
    OnPropertyChanged("Value");
    return;
  }
  Value = "N/A";
  OnPropertyChanged("Value");
  QorLog::LogError(PreferenceChannel(), "No Data found in {0} for Key: {1}", FeatureKey, Key);
}

// Passes only the feature key; Key and Value do not narrow the deletion.
void RemotePrefSROptions::DeleteRemotePreference() {
  remotePreferences = Resolve<Services::RemotePreference::IRemotePreferenceService>();
  if (remotePreferences == nullptr) return;
  const std::string feature = FeatureKey;
  remotePreferences->DeleteRemotePreference(
      FeatureKey,
      {this, [feature] { QorLog::LogDebug(PreferenceChannel(), "Preference Deleted for {0}", feature); }},
      {this, [feature] { QorLog::LogError("Preference Delete failed for {0}", feature); }});
}

void RemotePrefSROptions::AddOptions(OptionContainer& container) {
  // The helper refers to the container and runs only within this call, while the lambdas kept by
  // the options copy this and the member pointer.
  const auto field = [&](const char* label, std::string RemotePrefSROptions::* member, int priority) {
    container.AddOption(Option::Text(
        label, {this, [this, member] { return this->*member; }},
        {this, [this, member](std::string text) { this->*member = std::move(text); }}, CATEGORY, priority));
  };
  field("Feature Key", &RemotePrefSROptions::FeatureKey, 0);
  field("Key", &RemotePrefSROptions::Key, 1);
  field("Value", &RemotePrefSROptions::Value, 2);
  container.AddOption(Option::Action("Save Remote Preference",
                                     {this, &RemotePrefSROptions::SaveRemotePreference}, CATEGORY, 3));
  container.AddOption(Option::Action("Get Remote Preference",
                                     {this, &RemotePrefSROptions::GetRemotePreference}, CATEGORY, 4));
  container.AddOption(Option::Action("Delete Remote Preference",
                                     {this, &RemotePrefSROptions::DeleteRemotePreference}, CATEGORY, 4));
  container.AddOption(Option::Action(
      "Delete All Remote Preference",
      {this,
       [this] {
         remotePreferences = Resolve<Services::RemotePreference::IRemotePreferenceService>();
         // DeleteAllPreferences is called on the concrete class, hence the cast. A dynamic_cast of
         // null gives null, so this one test covers both a missing service and a different
         // implementation.
         if (auto* concrete =
                 dynamic_cast<Services::RemotePreference::RemotePreferenceService*>(remotePreferences))
           concrete->DeleteAllPreferences();
       }},
      CATEGORY, 5));
}

// A space in any place is enough to refuse: "my game" fails and "my_game" passes. Nothing is
// trimmed, so a trailing space counts too. Whether such a machine exists is not asked here.
bool UserSROptions::CheckMachineSku() const {
  if (MachineSku.empty() || MachineSku.find(' ') != std::string::npos) {
    Core::Log(Core::LogLevel::Error, "[Dabwick] MachineSku is not can be null, empty, or has spaces");
    return false;
  }
  return true;
}

// The check comes before the user is resolved, so a bad sku is logged even when there is no user
// to change.
void UserSROptions::UnlockGameMachine() {
  if (!CheckMachineSku()) return;
  if (auto* user = Resolve<Modules::BrightwellUsers::IBrightwellUser>()) user->UnlockMachine(MachineSku);
}

// Stands apart from unlocking: it makes the same check but does not call UnlockMachine first.
void UserSROptions::MarkGameMachineAsPlayed() {
  if (!CheckMachineSku()) return;
  if (auto* user = Resolve<Modules::BrightwellUsers::IBrightwellUser>()) user->MarkMachinePlayed(MachineSku);
}

void UserSROptions::AddOptions(OptionContainer& container) {
  constexpr const char* kCategory = "User Data";
  // The setter takes any text; the check waits for an action, so a half-typed sku logs no error.
  container.AddOption(Option::Text("Game Machine Sku", {this, [this] { return MachineSku; }},
                                   {this, [this](std::string sku) { MachineSku = std::move(sku); }},
                                   kCategory, 0));
  container.AddOption(
      Option::Action("Unlock Game Machine", {this, &UserSROptions::UnlockGameMachine}, kCategory, 1));
  container.AddOption(Option::Action("Mark Game Machine as Played",
                                     {this, &UserSROptions::MarkGameMachineAsPlayed}, kCategory, 2));
}

}  // namespace Qor::DebugPanel

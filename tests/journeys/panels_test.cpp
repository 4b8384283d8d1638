// The settings, the profile dialog and the profile panel, in the real app.
#include "app/hud/hud_controller.h"
#include "app/users/brightwell_user.h"
#include "engine/device/device.h"
#include "engine/scene/scene.h"
#include "engine/ui/input_field.h"
#include "plinth/audio/audio_manager_service.h"
#include "support/journeys/app_test.h"

namespace Qor::Modules {
namespace {

// Works the settings and the profile the way a player does, then checks what the user model and
// the audio service hold. Text is put straight into a field and the field is left, since leaving
// it is what submits the text. Waits are needed wherever the backend has to answer before a value
// counts as stored.
class Panels : public Testing::AppTest {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(Follow("first-lobby")); }

  BrightwellUsers::IBrightwellUser& Player() { return Get<BrightwellUsers::IBrightwellUser>(); }
  // Both steps are marked as done before the dialog is opened for the first time.
  void OpenProfile() {
    Player().CompleteFTUE("profileEdit");
    Player().CompleteFTUE("profileLoad");
    Run("tap ProfileButton\nwait 1");
  }
  // Leaves the field with this text, as typing and the return key would.
  void Enter(const std::string& fieldName, const std::string& text) {
    for (auto* field : Engine::Scene::Current().FindAll<Engine::InputField>()) {
      // The name given is that of the field's parent, as in Email/Input. A name that matches
      // nothing changes nothing and raises no failure here.
      if (field->GetNode().Parent()->name != fieldName) continue;
      field->Focus();
      field->SetText(text);
      field->Unfocus();
    }
  }
};

TEST_F(Panels, ANameIsStoredTrimmedAndWithinItsLimit) {
  OpenProfile();
  const std::string longest(60, 'a');
  // 63 characters with the spaces, 60 without: the limit applies to the trimmed name.
  Enter("Name", "  " + longest + " ");
  EXPECT_EQ(Player().DisplayName(), longest);

  // One character over is refused whole, not cut to fit, so the earlier name stays.
  Enter("Name", longest + "a");
  Run("wait-text \"more than 60 characters\"");
  EXPECT_EQ(Player().DisplayName(), longest);
}

TEST_F(Panels, AnAddressIsStoredOnlyOnceTheBackendHasAcceptedIt) {
  OpenProfile();
  Enter("Email", "robin@example.com");
  Run("wait 2");
  EXPECT_EQ(Player().Email(), "robin@example.com");

  Enter("Email", "robin@example");
  Run("wait-text \"Please type your email\"");
  EXPECT_EQ(Player().Email(), "robin@example.com");

  // The later edit wins over the answer to the earlier one.
  Enter("Email", "late@example.com");
  // No time passes between the two edits, so any answer about the first address arrives after the
  // field was emptied.
  Enter("Email", "");
  Run("wait 2\nwait-gone \"Please type your email\"");
  EXPECT_EQ(Player().Email(), "");

  // Here the field is never left by hand; closing the dialog must submit it.
  Run("tap Email/Input\ntype kim@example.com\ntap CloseButton\nwait 2");
  EXPECT_EQ(Player().Email(), "kim@example.com");
}

TEST_F(Panels, AGuestsBannerComesAndGoesInTheLobby) {
  Run("wait 6\nwait-text \"CONNECT WITH FACEBOOK\"\nwait 20\npatience 15\nwait-gone \"CONNECT WITH "
      "FACEBOOK\"");
  Run("wait 175\nwait-text \"CONNECT WITH FACEBOOK\"");
  // Leaving the lobby must take the banner away at once, hence the patience of one second.
  Get<Hud::IHudController>().SetScreen("GAME");
  Run("patience 1\nwait-gone \"CONNECT WITH FACEBOOK\"");
}

TEST_F(Panels, SettingsMuteOneGroupAndRecordARating) {
  std::vector<std::string> opened;
  Core::Scope listening(&Get<Engine::Device>());
  Engine::Device::Current().UrlOpened.Add(&listening, [&](const std::string& url) { opened.push_back(url); });
  auto& audio = Get<Plinth::AudioManager::IAudioManagerService>();

  Run("tap SettingsButton\ntap Music/Switch");
  EXPECT_TRUE(audio.IsGroupMuted("Music"));
  EXPECT_FALSE(audio.IsGroupMuted("FX"));
  // The panel is closed and opened again, so the second tap starts from the stored setting.
  Run("back\nwait-gone \"RATE US\"\ntap SettingsButton\ntap Music/Switch");
  EXPECT_FALSE(audio.IsGroupMuted("Music"));

  // Putting the question off records nothing, and the same button must ask again.
  Run("tap COMMUNITY\ntap \"RATE US\"\ntap Later\nwait 1");
  EXPECT_FALSE(Player().HasRatedTheApp());
  Run("tap \"RATE US\"\nwait-text \"Show your support\"\nwait 1\ntap Rate\nwait 1");
  EXPECT_TRUE(Player().HasRatedTheApp());
  EXPECT_THAT(opened, testing::ElementsAre("https://brightwell.example/community",
                                           "market://details?id=com.qor.brightwell"));
}

}  // namespace
}  // namespace Qor::Modules

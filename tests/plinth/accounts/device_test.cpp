/*
 * Checks the choice of backend environment, the calls into the Android plugin, the device
 * description, its registration with the backend and the keep-awake switch. Most tests use the
 * account fixture, whose simulated device answers the plugin calls. Some set up the device or the
 * installer before Start(), so that the services meet the prepared state.
 */
#include <gmock/gmock.h>

#include "core/json.h"
#include "engine/device/device.h"
#include "engine/net/addresses.h"
#include "plinth/device/android_native_interface.h"
#include "plinth/device/device_info.h"
#include "plinth/device/device_tasks.h"
#include "plinth/device/keep_alive_service.h"
#include "plinth/device/network_devices_service.h"
#include "support/plinth/account_test.h"

namespace Plinth::Device {
namespace {

using DeviceTest = Testing::AccountTest;

TEST_F(DeviceTest, AutoMeansProductionAndAnUnknownEnvironmentIntegration) {
  using Networking::Enviroment;
  installer.QA.stage = "qa";
  installer.Integration.stage = "integration";
  // "local" is not set in this test; it is the stage that the fixture's configuration already
  // carries. The value 9 stands for a selection that the installer does not know.
  const std::pair<Enviroment, std::string> cases[] = {
      {Enviroment::Auto, "local"}, {Enviroment::QA, "qa"}, {Enviroment{9}, "integration"}};
  for (const auto& [selected, stage] : cases) {
    installer.SelectedEnviroment = selected;
    EXPECT_EQ(installer.GetWeftConfig().stage, stage);
  }
}

TEST_F(DeviceTest, EveryPluginCallFitsAMethodOfThePlugin) {
  namespace Wrapper = DeviceInfoAndroidWrapper;
  AndroidNativeInterface native;
  // Written before the file name changes below. Afterwards the user id is looked up in "Other",
  // which is why it reads back as empty further down.
  native.SetWEFTUserId("default file");
  Wrapper::CustomPreferencesFileName() = "Other";
  Wrapper::SetSharedPreferenceInt("number", 7);
  Wrapper::SetSharedPreferenceString("text", "seven");
  std::string alert;
  app.GetDevice().plugin.AlertShown.Add(&owner,
                                        [&](const std::string&, const std::string& body) { alert = body; });
  native.ShowAlert("Title", "Body", "OK");
  // Nothing is checked after these calls. What counts is that their names and arguments fit
  // methods of the plugin.
  native.LaunchWebView("https://brightwell.example");
  native.OpenAppSettings();
  Wrapper::RequestExternalStorage();

  EXPECT_EQ(native.WEFTUserId() + native.Referrer() + native.getInstalledPackages(","), "");
  EXPECT_EQ(Wrapper::GetSharedPreferenceInt("number"), 7);
  EXPECT_EQ(Wrapper::GetSharedPreferenceString("text"), "seven");
  // Exactly one of the two has to hold, whatever the answer to the request was.
  EXPECT_NE(Wrapper::IsExternalStorageGranted(), Wrapper::IsExternalStorageDenied());
  EXPECT_EQ(alert, "Body");
  EXPECT_GT(native.GetFreeDiskspace(dataFolder.Path()), 0u);
  EXPECT_GT(native.GetRealMemoryUsed(), 1'000'000);
}

TEST_F(DeviceTest, ASystemInformationMemberOfTheWrongTypeCountsAsAbsent) {
  // The country is a number and the jailbreak mark a text, so both are dropped without spoiling
  // the model beside them. The platform is missing altogether.
  const auto answer = [] { return std::string(R"({"model":"Slate","country":7,"isJailbroken":"true"})"); };
  app.GetDevice().plugin.Define("com.qor.androidplugin.SystemInfo", "getSystemInfoJson", "os",
                                {&owner, answer});
  Start();

  const DeviceInfoModel& info = Get<IDeviceInfoService>().GetDeviceInfo();
  EXPECT_EQ(info.Model, "Slate");
  EXPECT_FALSE(info.Country || info.Platform || info.Jailbroken);
}

TEST(MacAddress, IsThatOfTheFirstRealInterfaceThatIsUp) {
  using namespace std::string_literals;
  // None of these qualifies: a loopback, one that is down, one whose address starts with zeros,
  // and one without an address. The s suffix keeps the zero bytes, at which a plain literal would
  // be cut off.
  std::vector<Engine::NetworkInterface> interfaces{{"lo", true, true, "\1\1"},
                                                   {"down", false, false, "\2\2"},
                                                   {"zero", true, false, "\0\0\3"s},
                                                   {"tunnel", true}};
  EXPECT_EQ(DeviceInfoService::MacAddressAmong(interfaces), "");
  interfaces.push_back({"wire", true, false, "\2\0\xAB"s});
  EXPECT_EQ(DeviceInfoService::MacAddressAmong(interfaces), "02:00:AB");
}

TEST_F(DeviceTest, RegistrationLetsTheStartGoOnAndIsRepeatedEveryTenSeconds) {
  Start();
  backend.Refuse("/devices/v1/register", 403, 2);
  // Ends although the first registration is refused, so a failing backend does not hold up the
  // start.
  Run(container.Create<SendDeviceInfoToWeftTask>());
  // With attempts at about 0, 10 and 20 seconds and the first two refused, second 19 is still too
  // early and second 21 is past the third. That one is the request at index 2 below.
  StepSeconds(19);
  EXPECT_FALSE(Get<INetworkDevicesService>().Registered());
  StepSeconds(2);
  EXPECT_TRUE(Get<INetworkDevicesService>().Registered());

  const Core::Value sent = Core::ParseJson(backend.Requests("/devices/v1/register").at(2).body);
  EXPECT_EQ(sent["id"], "ANDROID_ID:" + app.GetDevice().Id());
  EXPECT_EQ(sent["info"]["runtimeDeviceUniqueIdentifier"], app.GetDevice().Id());
  // All of the description but the joined version and the three texts that are never set.
  EXPECT_EQ(sent["info"].Size(), DeviceInfoModel().ToMap().Size() - 4);
  EXPECT_TRUE(TakeError("response failed"));
}

TEST_F(DeviceTest, TheScreenStaysAwakeBetweenSpinsOfOneFrame) {
  Start();
  auto& service = Get<IKeepAliveService>();
  // The three changes come without a step between them, and the last one must win.
  for (const bool value : {true, false, true}) service.SetKeepAlive(value);
  Step(2);
  EXPECT_TRUE(app.GetDevice().KeepsAwake());
  service.SetKeepAlive(false);
  Step(2);
  EXPECT_FALSE(app.GetDevice().KeepsAwake());
}

}  // namespace
}  // namespace Plinth::Device

/*
 * Exercises the calls from C++ into Java classes and objects: static and instance methods, with
 * and without a result, by class name or by class handle. The first test switches logging on and
 * compares the exact lines written; the second checks that a failed lookup or call throws to the
 * caller.
 */
#include "plinth/android/call_java.h"

#include <gmock/gmock.h>

#include "engine/device/device.h"
#include "support/runtime_test.h"
#include "support/temp_folder.h"

namespace Plinth::Plugins::Android {
namespace {

class CallJavaTest : public Testing::RuntimeTest {
 protected:
  Testing::TempFolder folder;
  Engine::Device device{{.dataFolder = folder.Path()}};
  const std::string helpers = "com.qor.androidplugin.RuntimeHelpers";
  const JavaObject activity = CallJava::CurrentActivity();
};

TEST_F(CallJavaTest, LogsEachFormOfCallOnlyWhenAskedAndNeverTheToken) {
  device.plugin.Define(activity.className, "resize", "ilbs", {&owner, [] { return std::int32_t{3}; }});
  // Made before logging is switched on, so it must be missing from the notes below.
  CallJava::CallStatic(helpers, "openAppSettings", {activity});
  CallJava::SetLogCalls(true);

  CallJava::CallStatic(helpers, "setWEFTSessionToken", {activity, "secret", "File"});
  EXPECT_EQ(CallJava::CallStatic<std::string>(CallJava::GetClass(helpers), "getWEFTSessionToken",
                                              {activity, "File"}),
            "secret");
  EXPECT_GT(CallJava::CallStatic<std::int64_t>(helpers, "getTotalPss"), 0);
  EXPECT_EQ(CallJava::CallMethod<std::int32_t>(activity, "resize", {1, std::int64_t{2}, true, {}}), 3);

  // The session token is left out of the argument list altogether, and a call through a class
  // handle is logged without the class name.
  EXPECT_THAT(notes,
              testing::ElementsAre("Call static void " + helpers + ".setWEFTSessionToken(activity,\"File\")",
                                   "Call static String getWEFTSessionToken(activity,\"File\")",
                                   "Call static Int64 " + helpers + ".getTotalPss()",
                                   "Call Int32 resize(1,2,True,null)"));
}

TEST_F(CallJavaTest, FailuresReachTheCaller) {
  EXPECT_THROW(CallJava::GetClass("no.such.Class"), Engine::PluginError);
  EXPECT_THROW(CallJava::CallStatic(helpers, "noSuchMethod"), Engine::PluginError);
  // The method exists but gives a 64-bit integer, so asking for a bool has to throw instead of
  // converting.
  EXPECT_THROW(CallJava::CallStatic<bool>(helpers, "getTotalPss"), Engine::PluginError);
}

}  // namespace
}  // namespace Plinth::Plugins::Android

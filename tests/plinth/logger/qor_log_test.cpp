/*
 * Checks the text that each kind of log call produces, both in the notes and errors caught by the
 * fixture and in the LogMessage sent to listeners. The two differ in form, since notes carry
 * colour tags and the caller while listeners mostly get the channel and the plain text. The last
 * test follows calls into the crash reporter's file.
 */
#include "plinth/logger/qor_log.h"

#include <gmock/gmock.h>

#include "engine/device/files.h"
#include "plinth/logger/crash_sink.h"
#include "support/runtime_test.h"
#include "support/temp_folder.h"

namespace Plinth::Logger {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

class QorLogTest : public Testing::RuntimeTest {
 protected:
  QorLogTest() {
    // The handler captures this, so it must not outlive the fixture. It is registered under owner.
    QorLog::Logger().LogMessageReceived.Add(&owner,
                                            [this](const LogMessage& line) { heard.push_back(line); });
  }

  std::vector<LogMessage> heard;
};

TEST_F(QorLogTest, WritesEachKindOfLineInItsOwnForm) {
  // A text without arguments is not formatted, so its braces survive, while {1} of {0} with gold
  // and 3 becomes 3 of gold. The two empty texts at the end yield no line, which is why eight
  // calls leave six.
  QorLog::LogDebug("literal {0}");
  QorLog::LogDebug(QorLogChannel::Purchasing(), {"Store", "Buy", "{1} of {0}", 12}, "gold", 3);
  QorLog::LogWarning("low: {0}", 1.5);
  QorLog::AdsLog("ready");
  QorLog::LeaveBreadcrumbTrail({"src/Foo.cpp", "Bar", "M", 7});
  QorLog::BeginUserFlow(CrashAnalytics::CrashAnalyticsFlow("BOOTSTRAP"));
  QorLog::LogDebug("");
  QorLog::LogError("");

  EXPECT_THAT(notes,
              ElementsAre("<color=green>[Common] ::(): - literal {0}</color>",
                          "<color=green>[Purchasing] Store::Buy(): - 3 of gold</color>",
                          "<color=yellow>[Common] ::(): - low: 1.5</color>",
                          "<color=cyan>[Ads] ::(): - ready</color>",
                          "BREAD CRUMB -> [Common] Foo::Bar(): : 7 - M", "USER FLOW -> [BOOTSTRAP] - BEGAN"));
  ASSERT_EQ(heard.size(), 6u);
  EXPECT_EQ(heard[1].message, "[Purchasing] 3 of gold");
  // The caller was given as Store, yet a listener gets no class for this debug line. The error in
  // the next test does carry its place.
  EXPECT_EQ(heard[1].className, "");
  EXPECT_EQ(heard[2].type, LogType::Warning);
  EXPECT_EQ(heard[5].message, "[Common] ::(): - USER FLOW -> [BOOTSTRAP] - BEGAN");
}

TEST_F(QorLogTest, AnErrorNamesThePlaceOfTheCall) {
  // The call must stay on the very next line, because the expected text contains its number.
  const int line = __LINE__ + 1;
  [] { QorLog::LogError("broken {0}", 4); }();

  EXPECT_TRUE(TakeError(Core::Format("<color=red>[Common] ::(): : {0} - broken 4</color>", line)));
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_THAT(heard[0].className, EndsWith("logger/qor_log_test.cpp"));
  // The call sits in a lambda, but the enclosing function is the one named.
  EXPECT_EQ(heard[0].methodName, "TestBody");
  EXPECT_EQ(heard[0].message, "[Common] broken 4");
}

TEST_F(QorLogTest, ACallerNamedByHandKeepsTheLineOfTheCall) {
  const int line = __LINE__ + 1;
  QorLog::LeaveBreadcrumbTrail({"AbstractTask", "Execute", "LoadBundle"});
  // A line of 0 leaves the number out of the text. With no line given, as in the call above, the
  // line of the call is filled in.
  QorLog::LeaveBreadcrumbTrail({"AbstractTask", "Complete", "LoadBundle", 0});

  EXPECT_THAT(
      notes,
      ElementsAre(Core::Format("BREAD CRUMB -> [Common] AbstractTask::Execute(): : {0} - LoadBundle", line),
                  "BREAD CRUMB -> [Common] AbstractTask::Complete(): - LoadBundle"));
}

TEST_F(QorLogTest, ReachesTheCrashReporterOnlyOnceItIsConnected) {
  Testing::TempFolder folder;
  Engine::CrashReporter reporter(folder.Path() / "crashes");
  reporter.available = false;
  Firebase::FirebaseCrashalyticsLogger::Instance().Connect(reporter);
  EXPECT_TRUE(TakeError("Could not resolve all Firebase dependencies"));
  // The first Connect failed, so this line has nowhere to go. It is not kept for later either: the
  // report lacks it even after the second Connect.
  QorLog::LogDebug("too early");

  reporter.available = true;
  Firebase::FirebaseCrashalyticsLogger::Instance().Connect(reporter);
  QorLog::SetUserId("player-7");
  QorLog::SetVariableKeyValue(LogVariableKey::ModalState, "True");
  QorLog::FailUserFlow(CrashAnalytics::CrashAnalyticsFlow("SHOPPING"));
  QorLog::LogHandledException(std::runtime_error("no stock"));

  EXPECT_TRUE(TakeError("HANDLED EXCEPTION ->  [Common] ::(): - no stock"));
  // A missing file reads as empty text, so the checks below fail with a message instead of reading
  // an empty optional.
  const std::string report = Engine::ReadFile(reporter.File()).value_or("");
  for (const char* part : {"player-7", "ModalState", "Fail user flow SHOPPING", "no stock"}) {
    EXPECT_THAT(report, HasSubstr(part));
  }
  EXPECT_THAT(report, Not(HasSubstr("too early")));
}

}  // namespace
}  // namespace Plinth::Logger

/*
 * Runs the log service on a temporary folder and a local HTTP server, and checks which lines it
 * records, which session files it keeps and what it uploads. The service hears both QorLog and the
 * core log. A fetch task reads the logs.CloudWatch settings, which set level, channels, limits and
 * upload triggers or switch the service off. Once configured, it buffers lines and writes them to
 * the session's file every five seconds. Files of earlier sessions are pruned by age and count, or
 * uploaded as JSON arrays of their lines.
 */
#include "plinth/logs/logs_service.h"

#include <gmock/gmock.h>

#include "core/json.h"
#include "core/text.h"
#include "engine/device/device.h"
#include "engine/device/files.h"
#include "plinth/logger/qor_log.h"
#include "plinth/logs/logs_installer.h"
#include "support/engine/http_server.h"
#include "support/plinth/account_fakes.h"
#include "support/runtime_test.h"
#include "support/temp_folder.h"
#include "weft/host.h"

namespace Qor::Modules::Logs {
namespace {

namespace fs = std::filesystem;
using Plinth::QorLog;
using testing::ElementsAre;
using testing::HasSubstr;
using Testing::StepWithNetwork;

class LogsServiceTest : public Testing::RuntimeTest {
 protected:
  LogsServiceTest() {
    Weft::SDK::WeftMonobehavior::InitWeft();
    // Answers 204 to requests for which a test has queued no reply.
    server.Handle([](const auto&) { return Testing::HttpReply{.status = 204}; });
    container.BindInstance(user).As<Plinth::Authentication::IUserModel>();
    container.BindInstance(config).As<Plinth::FeatureConfig::IFeatureConfigModel>();
    container.BindValue(Weft::SDK::WeftEnvironment{
        .stage = "qa", .endPoint = server.Url(), .appId = "app", .appSecret = "secret"});
    container.Install<LogsInstaller>();
    container.Start();
  }
  // Ends the services while the folder, the server and the bound fakes still exist.
  ~LogsServiceTest() override { container.Dispose(); }

  void RunFetchTask() {
    const auto task = container.Create<LogsCloudWatchFetchConfigsTask>();
    int completions = 0;
    task->Completed.Add(&owner, [&] { ++completions; });
    task->Execute();
    // The task has to complete once and within Execute, as nothing is stepped in between. This
    // also holds for the tests with a broken or missing configuration.
    EXPECT_EQ(completions, 1);
  }

  // Later members of a JSON object win, so `settings` may override the limits.
  void Start(const std::string& settings) {
    // The text ends in a comma before settings, so settings must hold at least one member for the
    // JSON to be valid.
    config.texts["logs.CloudWatch"] =
        R"({"enabled":true,"maxLogSessionFilesCount":9,"maxLogSessionFilesLifetimeInDays":7,)" + settings +
        "}";
    RunFetchTask();
  }

  fs::path AddEarlierFile(char session, double daysOld) {
    // The session part is 36 characters long, like a UUID in text form. The age at the end keeps
    // two files of one session apart.
    const fs::path file = logs / Core::Format("QOR_BW_Logs_{0}_{1}.log", std::string(36, session), daysOld);
    Engine::WriteFileAtomically(file, std::string(1, session) + "1\n" + session + "2\n");
    const std::chrono::sys_seconds time(
        std::chrono::seconds(Core::UtcNow().AddDays(-daysOld).ToUnixSeconds()));
    // Set after the writing, which would otherwise leave the present time on the file.
    fs::last_write_time(file, std::chrono::file_clock::from_sys(time));
    return file;
  }

  // The stored records whose message contains "probe".
  std::vector<Core::Value> Probes() const {
    std::vector<Core::Value> records;
    for (const fs::path& file : SessionLogFolder(logs, "").AllFiles()) {
      for (const std::string& line : Core::Split(*Engine::ReadFile(file), '\n', Core::EmptyParts::Drop)) {
        if (Core::Contains(line, "probe")) records.push_back(Core::ParseJson(line));
      }
    }
    return records;
  }

  std::vector<std::string> ProbeMessages() const {
    std::vector<std::string> messages;
    for (const Core::Value& record : Probes()) messages.push_back(record["message"].Text());
    return messages;
  }

  ILogsCloudWatchService& Service() { return container.Resolve<ILogsCloudWatchService>(); }

  // The order counts: logs and device are built from folder, and container, declared last, is
  // destroyed first.
  Testing::TempFolder folder;
  const fs::path logs = folder / "Logs";
  Engine::Device device{{.dataFolder = folder.Path()}};
  Testing::HttpServer server;
  Testing::FakeUser user;
  Testing::FakeFeatureConfig config;
  Core::Container container;
};

TEST_F(LogsServiceTest, WritesEarlyLinesAtOnceAndLaterOnesEveryFiveSeconds) {
  QorLog::LogDebug("probe early");
  Start(R"("logLevel":"WARNING")");
  user.SetId("player");
  QorLog::LogWarning({"Shop", "Open", "probe \"late\""});
  // The two looks fall on either side of the five second write, at 4.9 and 5.1 seconds. The early
  // line, logged before the settings arrived, is on disk without that wait.
  StepSeconds(4.9);
  ASSERT_THAT(ProbeMessages(), ElementsAre("[Common] probe early"));
  // No user was set when the early line was logged, so the device id takes its place.
  EXPECT_EQ(Probes()[0]["userId"].Text(), device.Id());

  StepSeconds(0.2);
  ASSERT_EQ(Probes().size(), 2u);
  const std::string session = Probes()[1]["awsRequestId"].Text();
  // Comparing the whole text also fixes the order of the members. The timestamp counts
  // milliseconds: 1767268800001 is one past the 12:00:00 in the file name.
  EXPECT_EQ(Core::ToJson(Probes()[1]),
            R"({"awsRequestId":")" + session +
                R"(","category":"Shop::Open","data":{},"exception":[],"level":"WARN",)"
                R"("message":"[Common] probe \"late\"","requestPath":"","service":"Common","stage":"qa",)"
                R"("timestamp":1767268800001,"type":"MESSAGE","userId":"player","deviceId":")" +
                device.Id() + R"(","logType":"Warning"})");
  EXPECT_TRUE(fs::exists(logs / ("QOR_BW_Logs_" + session + "_2026.01.01_12.00.00.log")));
}

TEST_F(LogsServiceTest, FiltersByChannelAndAnalyticsPostsAndSkipsOnlyEchoes) {
  Start(R"("channels":{"Ads":false,"Common":true})");
  QorLog::AdsLog("probe off");
  // Purchasing has no entry in the settings, and a channel without one stays on.
  QorLog::LogDebug(Plinth::QorLogChannel::Purchasing(), "probe unnamed");
  // A debug line with this path is dropped, while the warning with the same path below is kept.
  Core::Log(Core::LogLevel::Debug, "probe /analytics/v1/event/postEvent");
  Core::LogWarning("probe warning /analytics/v1/event/postEvent");
  // QorLog lines come back through the core log as echoes, which the service skips. This call
  // makes no echo, so a skip left waiting for one would swallow the warning that follows.
  QorLog::SetUserFlowValue(QorLog::Flow("FLOW"), 1);
  Core::LogWarning("probe after a line without echo");
  // Disposing writes out the buffer, so the test need not wait five seconds.
  Service().Dispose();
  EXPECT_THAT(ProbeMessages(),
              ElementsAre("[Purchasing] probe unnamed", "probe warning /analytics/v1/event/postEvent",
                          "probe after a line without echo"));
}

TEST_F(LogsServiceTest, AtErrorLevelKeepsOnlyErrors) {
  Start(R"("logLevel":"ERROR")");
  QorLog::LogDebug("probe debug");
  QorLog::LogWarning("probe warning");
  Core::LogError("probe error");
  Service().Dispose();
  EXPECT_THAT(ProbeMessages(), ElementsAre("probe error"));
  TakeError("probe");
}

TEST_F(LogsServiceTest, SwitchesOffWithoutAUsableConfiguration) {
  // Counted while the service is listening, so that switching off must remove exactly one handler.
  const std::size_t listeners = QorLog::Logger().LogMessageReceived.Count();
  config.texts["logs.CloudWatch"] = "{broken";
  RunFetchTask();
  EXPECT_TRUE(TakeError("HANDLED EXCEPTION"));
  EXPECT_EQ(QorLog::Logger().LogMessageReceived.Count(), listeners - 1);

  config.texts.clear();
  RunFetchTask();
  EXPECT_TRUE(TakeError("Could not marshal ConfigDataModelFeatureKey = logs.CloudWatch data as string"));
  // Asking for an upload while switched off must do nothing, not even create the folder.
  Service().SendCurrentSessionLogsToServer();
  EXPECT_FALSE(Service().Enabled());
  EXPECT_FALSE(fs::exists(logs));
}

TEST_F(LogsServiceTest, PrunesWholeSessionsByAgeAndThenByCount) {
  struct Case {
    int days;
    int count;
    std::string kept;
  };
  // Session a has files of 10 and 0.5 days, and b to e are 4 to 1 days old. A limit of 7 days
  // removes both files of a, as one old file condemns its session. Up to the count nothing more
  // goes, but beyond it the sessions shrink to one fewer than the count: 4 keeps b to e, whereas 3
  // leaves d and e.
  for (const auto& [days, count, kept] :
       {Case{30, 5, "aabcde"}, {30, 3, "de"}, {7, 4, "bcde"}, {7, 3, "de"}, {30, 0, ""}, {0, 9, ""}}) {
    // Each case writes the same six files again, so what an earlier case removed does not matter.
    std::vector<fs::path> files{AddEarlierFile('a', 10), AddEarlierFile('a', 0.5)};
    for (const char session : {'b', 'c', 'd', 'e'}) files.push_back(AddEarlierFile(session, 'f' - session));
    // This name is too short to hold a session id, so it must survive even limits of 0.
    Engine::WriteFileAtomically(logs / "QOR_BW_Logs_short.log", "");

    SessionLogFolder(logs, std::string(36, 'z')).RemoveOldLogFiles(days, count);
    std::string left;
    // A removed file adds nothing and a kept one its first letter, so left spells the surviving
    // files.
    for (const fs::path& file : files) left += Engine::ReadFile(file).value_or("").substr(0, 1);
    EXPECT_EQ(left, kept) << days << " days, " << count << " sessions";
    EXPECT_TRUE(fs::exists(logs / "QOR_BW_Logs_short.log"));
  }
}

TEST_F(LogsServiceTest, UploadsEarlierSessionsOldestFirstAndStopsAtARefusal) {
  // The letters run against the ages, so sending in order of name would fail the test.
  const std::vector files{AddEarlierFile('c', 3), AddEarlierFile('b', 2), AddEarlierFile('a', 1)};
  server.Enqueue({.status = 200});
  // The refusal of the second file ends the run: the third is not tried, and both stay on disk,
  // while the accepted first is deleted.
  server.Enqueue({.status = 400});
  Start(R"("sendOnLogin":true)");
  StepWithNetwork(20);

  ASSERT_EQ(server.Requests().size(), 2u);
  EXPECT_EQ(server.Requests()[0].target, "/qa/logging/v1/app/logsArray");
  EXPECT_EQ(server.Requests()[0].body, R"(["c1","c2"])");
  EXPECT_TRUE(TakeError("Send old logs to server failed. File path = " + files[1].string()));
  EXPECT_FALSE(fs::exists(files[0]));
  EXPECT_TRUE(fs::exists(files[1]) && fs::exists(files[2]));
}

TEST_F(LogsServiceTest, ARepeatedExceptionUploadsAtMostEveryFiveSeconds) {
  Start(R"("sendOnException":true)");
  const auto fail = [] { QorLog::LogHandledException(std::runtime_error("boom")); };
  fail();
  Service().SendCurrentSessionLogsToServer();
  // This goes to the next file, which is started within the same second and must outlive the upload.
  Core::Log(Core::LogLevel::Exception, "probe");
  StepWithNetwork(10);
  EXPECT_THAT(ProbeMessages(), ElementsAre("probe"));

  // This comes within five seconds of the first upload and sends nothing, nor does the wait that
  // follows make up for it. The next failure after the pause does upload.
  fail();
  StepWithNetwork(360);
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_THAT(server.Requests()[0].body, HasSubstr("boom"));
  fail();
  StepWithNetwork(10);
  ASSERT_EQ(server.Requests().size(), 2u);
  EXPECT_THAT(server.Requests()[1].body, testing::Not(HasSubstr("HANDLED EXCEPTION")))
      << "An echo was recorded.";
  errors.clear();
}

TEST_F(LogsServiceTest, SurvivesAFolderThatCannotBeWritten) {
  Start(R"("sendOnException":true)");
  fs::remove_all(logs);
  // A plain file in place of the folder makes the write fail. That must end in a logged error,
  // with the original exception still reported.
  Engine::WriteFileAtomically(logs, "not a folder");
  QorLog::LogHandledException(std::runtime_error("boom"));
  EXPECT_TRUE(TakeError("Save logs from buffer to file failed. "));
  EXPECT_TRUE(TakeError("boom"));
  // Clears the way before the fixture disposes the service, which would write any buffered lines
  // to the same place.
  fs::remove(logs);
}

}  // namespace
}  // namespace Qor::Modules::Logs

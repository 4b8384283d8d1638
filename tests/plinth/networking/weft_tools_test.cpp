/*
 * Checks how WEFTTools::ProcessResult and Judged route a service reply to the network events and
 * to the success or failure callback. The fixture turns each event and callback into a word in one
 * trace string, so a comparison covers both which handlers ran and their order. The bad-connection
 * handler also stores the continuation it receives, and a test calls that later to let the failure
 * path go on.
 */
#include "plinth/networking/weft_tools.h"

#include "plinth/networking/replies.h"

#include "support/runtime_test.h"

namespace Plinth::Networking {
namespace {

struct SampleResult : Weft::SDK::WeftBaseResult {};

// kPayload points at the optional whose value the success handler of Judged receives unwrapped. An
// empty optional turns even a 201 into a failure.
struct CountResult : Weft::SDK::WeftBaseResult {
  std::optional<int> count;
  static constexpr auto kPayload = &CountResult::count;
};

class RecordingReconnectDialog final : public Core::Object, public ScreenManagement::IReconnectDialogService {
 public:
  explicit RecordingReconnectDialog(std::string& trace) : trace(trace) {}

  void ShowReconnectDialog(Core::Action<> reconnect, Core::Action<>, const std::string&,
                           const std::string&) override {
    trace += "dialog ";
    // Runs inside the call, so whatever the reconnect action writes follows the dialog word
    // directly.
    reconnect();
  }

 private:
  std::string& trace;
};

class WeftToolsTest : public Testing::RuntimeTest {
 protected:
  WeftToolsTest() {
    WEFTTools::GoodNetworkConnection().Add(Note("good"));
    WEFTTools::AutoLogout().Add(Note("logout"));
    WEFTTools::BadNetworkConnection().Add(&owner, [this](const Core::Action<>& next) {
      trace += "bad ";
      continuation = next;
    });
  }

  // The word is captured by value because the action runs long after the argument is gone. The
  // space after it separates the entries in the trace.
  Core::Action<> Note(std::string word) {
    return {&owner, [this, word] { trace += word + " "; }};
  }
  // The nested braces fill the response inside the base class, status first and body second.
  static SampleResult Reply(int status, std::string body = "") { return {{{status, std::move(body)}}}; }

  std::string trace;
  Core::Action<> continuation;
};

TEST_F(WeftToolsTest, JudgesByStatusAndThenBySessionError) {
  const std::string expired = R"({"code":200010,"message":"expired"})";
  // A session error code in the body does not spoil a 200, while 202 fails although it is in the
  // 2xx range. With 401, both session codes log out instead of calling the failure callback,
  // unless allowAutoLogout is false. Status 0 gives just the bad-connection event, since its
  // failure waits for the continuation.
  const std::vector<std::tuple<SampleResult, bool, std::string>> cases{
      {Reply(204), true, "good success "},      {Reply(200, expired), true, "good success "},
      {Reply(202), true, "failure "},           {Reply(500, "<html>"), true, "failure "},
      {Reply(401, expired), true, "logout "},   {Reply(401, R"({"code":200009})"), true, "logout "},
      {Reply(401, expired), false, "failure "}, {Reply(0), true, "bad "},
  };
  for (const auto& [result, allowAutoLogout, expected] : cases) {
    WEFTTools::ProcessResult(result, Note("success"), Note("failure"), allowAutoLogout);
    EXPECT_EQ(std::exchange(trace, ""), expected) << result.ResponseStatusCode();
  }
}

TEST_F(WeftToolsTest, TheFailurePathKeepsItsResultUntilItIsContinued) {
  // The reply is a temporary that dies with this statement, so the text read after the step has to
  // come from a result that the continuation keeps.
  WEFTTools::ProcessResult(Reply(0, "kept"), nullptr, {&owner, [this](const SampleResult& result) {
                                                         trace += result.getResponseJson();
                                                       }});
  Step();
  continuation();
  EXPECT_EQ(trace, "bad kept");
}

TEST_F(WeftToolsTest, AContinuedBadNetworkFailureStillPassesTheSessionCheck) {
  for (const bool allowAutoLogout : {true, false}) {
    WEFTTools::ProcessResult(Reply(0, R"({"code":200009})"), Note("success"), Note("failure"),
                             allowAutoLogout);
    Step();
    continuation();
  }
  EXPECT_EQ(trace, "bad logout bad failure ");
}

// A failure that is continued later still has the reply, though the reply is gone by then.
TEST_F(WeftToolsTest, AJudgedFailureGetsItsReplyNowOrWhenContinued) {
  const FailureAction onFailure(&owner, [this](const Weft::SDK::WeftBaseResult& result) {
    trace += std::to_string(result.ResponseStatusCode()) + ":" + result.getResponseJson() + " ";
  });
  const auto judge = Judged([this] { trace += "success "; }, onFailure);
  judge(Reply(500, "<html>"));
  {
    SampleResult lost = Reply(0, "lost");
    // Overwriting the variable afterwards exposes a stored reference, which would report 200 and
    // the new text instead of 0 and lost.
    judge(lost);
    lost = Reply(200, "overwritten");
  }
  Step();
  continuation();
  EXPECT_EQ(trace, "500:<html> bad 0:lost ");
}

// A success goes to its handler as ProcessResult would send it, after the good connection; one without its
// payload is a failure.
TEST_F(WeftToolsTest, AJudgedSuccessGetsItsPayloadAfterTheGoodConnection) {
  const FailureAction onFailure(&owner, [this](const Weft::SDK::WeftBaseResult& result) {
    trace += "failure " + std::to_string(result.ResponseStatusCode()) + " ";
  });
  const auto judge =
      Judged([this](int count) { trace += "count " + std::to_string(count) + " "; }, onFailure);
  CountResult result;
  result.WeftResponse.ResponseCode = 201;
  result.count = 3;
  judge(result);
  // The same 201 without its count still raises the good connection first and then fails. The 202
  // below fails without that event, even with a count present.
  result.count.reset();
  judge(result);
  result.WeftResponse.ResponseCode = 202;
  result.count = 3;
  judge(result);
  EXPECT_EQ(trace, "good count 3 good failure 201 failure 202 ");
}

TEST_F(WeftToolsTest, TheReconnectDialogComesBeforeTheFailureCallback) {
  RecordingReconnectDialog dialog(trace);
  const WEFTTools::ErrorAction onFailure(&owner, [this](std::optional<int> code, const std::string& message) {
    trace += std::to_string(code.value_or(-1)) + message + " ";
  });
  // The first body yields code 7 and its message, printed as 7oops. The second reply has no code,
  // so value_or prints -1.
  for (const SampleResult& result : {Reply(500, R"({"code":7,"message":"oops"})"), Reply(500)}) {
    WEFTTools::ProcessResult(result, dialog, {&owner, [] { ADD_FAILURE(); }}, Note("again"), {}, true,
                             onFailure);
  }
  EXPECT_EQ(trace, "dialog again 7oops dialog again -1 ");
}

}  // namespace
}  // namespace Plinth::Networking

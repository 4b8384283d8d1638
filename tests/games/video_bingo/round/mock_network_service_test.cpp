/*
 * Steps a scene's clock to check when the mock backend answers and what it delivers, both for a
 * bet with no canned reply and for the debug reset.
 */
#include "games/video_bingo/round/mock_network_service.h"

#include <gtest/gtest.h>

#include "games/video_bingo/services/routines.h"
#include "support/engine/scene_test.h"

namespace com::qorgames::videobingo {
namespace {

class MockBackend : public ::Testing::SceneTest {
 protected:
  // The coroutine manager needs a node in the scene to live on and must be set up before a test
  // makes a request; the destructor takes it down again.
  MockBackend() { CoroutineManager::Init(scene.CreateNode("Routines")); }
  ~MockBackend() override { CoroutineManager::Cleanup(); }

  Core::Own<VBMockNetworkService> network = Core::Make<VBMockNetworkService>();
};

TEST_F(MockBackend, AMissingReplyIsReportedAndDeliveredAsNoneAfterTwoSeconds) {
  bool called = false;
  // Starts as a real object, so finding null later proves that the callback delivered null.
  VBSpinResultPtr result = std::make_shared<VBSpinResult>();
  network->PlayBingo(100, 1, "", false, false, false, false, {}, {&scene, [&](VBSpinResultPtr reply) {
                                                                    called = true;
                                                                    result = reply;
                                                                  }});
  StepSeconds(1.9);
  EXPECT_FALSE(called);
  StepUntil([&] { return called; });
  EXPECT_EQ(result, nullptr);
  EXPECT_TRUE(TakeError("Reading empty mockdata for PlayBingo. Is this intentional?"));
}

TEST_F(MockBackend, TheDebugResetIsMockedAfterAShortWait) {
  std::string reply;
  network->ClearGameState({&scene, [&](const std::string& text) { reply = text; }});
  // The reply must be absent at 0.4 seconds and present by 3.1 (0.4 + 2.7), which leaves the exact
  // wait open.
  StepSeconds(0.4);
  EXPECT_EQ(reply, "");
  StepSeconds(2.7);
  EXPECT_EQ(reply, "Mocked!");
}

}  // namespace
}  // namespace com::qorgames::videobingo

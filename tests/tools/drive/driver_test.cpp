/*
 * Runs short scripts through a Driver and judges them by the returned result and the captured
 * output. Most tests start the engine without the app, add one tap-counting button to the current
 * scene and let the script act on it; Finish then gives the final verdict, which also covers
 * logged errors and objects still alive. The last test needs no Driver: it calls the interceptor
 * that BackendScript attaches to the server options.
 */
#include "drive/driver.h"

#include <gmock/gmock.h>

#include <sstream>

#include "core/json.h"
#include "engine/device/device.h"
#include "engine/device/files.h"
#include "engine/render/label.h"
#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"
#include "support/temp_folder.h"

namespace Drive {
namespace {

using testing::HasSubstr;

// A button that counts its taps, on an otherwise empty scene.
void AddCounter() {
  Engine::Node& node = Engine::Scene::Current().CreateNode("Counter");
  node.SetSize({300, 100});
  auto& label = node.Add<Engine::Label>();
  label.text = "Taps 0";
  // The click raises the last character of the text itself, so "Taps 0" becomes "Taps 1". This
  // counts correctly only up to 9.
  node.Add<Engine::Button>().onClick.Add(&label, [&label] { ++label.text.back(); });
}

DriverOptions EngineOnly() {
  DriverOptions options;
  options.game.startApp = false;
  options.seed = 42;
  return options;
}

TEST(Driver, PlaysAScriptAndItsIncludes) {
  const Testing::TempFolder folder;
  // The first tap in main.journey matches "Taps 0" despite its lower case and makes it 1. The
  // included loop then taps three more times to reach 4, passing over Missing, which names nothing
  // on the scene.
  Engine::WriteFileAtomically(folder / "parts/more.journey", "until \"Taps 4\" tap Missing Counter\n");
  Engine::WriteFileAtomically(
      folder / "main.journey",
      "# Counts.\n\ntap \"taps 0\"  # once\ninclude parts/more.journey\nwait 1\nstats\n");
  std::ostringstream output;
  Driver driver(EngineOnly(), output);
  AddCounter();
  ASSERT_TRUE(driver.RunFile(folder / "main.journey")) << output.str();
  // The whole output must parse as JSON, so the commands before `stats` may print nothing. The
  // one-second wait accounts for the more than 60 frames.
  EXPECT_GT(Core::ParseJson(output.str())["frames"].ToInt32(), 60);

  output.str("");
  EXPECT_TRUE(driver.Run("texts\ntree\nshot " + (folder / "shots/a.png").string()));
  EXPECT_EQ(output.str(), "Taps 4\nCounter [Label, Button] \"Taps 4\"\n");
  EXPECT_TRUE(std::filesystem::exists(folder / "shots/a.png"));

  driver.GetGame().App().GetDevice().preferences.SetInt("kept", 3);
  // A relaunch drops the scene, and with it the hand-made Counter, while the device's preferences
  // must survive it. The allowed error is matched by a part of its text: "expected" covers the "an
  // expected fault" logged below.
  EXPECT_TRUE(driver.Run("allow-error expected\nrelaunch\nwait-gone Counter"));
  EXPECT_EQ(driver.GetGame().App().GetDevice().preferences.GetInt("kept"), 3);
  Core::LogError("an expected fault");
  EXPECT_TRUE(driver.Finish()) << output.str();
}

TEST(Driver, SaysWhereAndWhyAScriptFailed) {
  // Each case pairs a script with a part of the report it must cause. Line numbers count from 1
  // and include the setting lines, so the wait after `patience 1` fails at script:2.
  const std::pair<const char*, const char*> cases[] = {
      {"patience 1\nwait-text Jackpot", "script:2: Waited 1 s in vain for the text \"Jackpot\""},
      {"patience 0\ntap Nothing", "\"Nothing\" to take a tap"},
      {"jump", "script:1: There is no command jump"},
      {"wait", "Usage: wait SECONDS"},
      {"tap \"open", "A quote is not closed"},
      {"include absent.journey", "Cannot read absent.journey"},
      {"complain", "Unexpected error: trouble"},
  };
  for (const auto& [script, message] : cases) {
    std::ostringstream output;
    Driver driver(EngineOnly(), output);
    // This command itself returns normally; the logged error alone has to fail the run.
    driver.commands["complain"].run = [](Driver&, const Words&) { Core::LogError("trouble"); };
    AddCounter();
    EXPECT_FALSE(driver.Run(script));
    // A failed Run must stick: Finish reports failure too, and the output carries the seed and the
    // texts on screen, here the untouched "Taps 0".
    EXPECT_FALSE(driver.Finish());
    EXPECT_THAT(output.str(), testing::AllOf(HasSubstr(message), HasSubstr("seed: 42"), HasSubstr("Taps 0")));
  }
}

TEST(Driver, FailsOnObjectsLeftAlive) {
  std::ostringstream output;
  Driver driver(EngineOnly(), output);
  // The node is still owned here when Finish counts the living objects, which is what makes it a
  // leak.
  const Core::Own<Engine::Node> leaked = Core::Make<Engine::Node>();
  EXPECT_FALSE(driver.Finish());
  EXPECT_THAT(output.str(), HasSubstr("Still alive at exit: 1 Engine::Node"));
}

// A screen on which nothing would take a tap for a minute is a dead game.
TEST(Monkey, FailsWhenNothingTakesATapForAMinute) {
  for (const bool withCounter : {false, true}) {
    std::ostringstream output;
    Driver driver(EngineOnly(), output);
    if (withCounter) AddCounter();
    // The run is set to 90 so that it outlasts the 60 s limit for a screen without controls. Both
    // rounds must fail, each for its own reason.
    EXPECT_FALSE(driver.Run("monkey 90 1"));
    // With a control to tap, the run goes on to its end, where no lobby can be reached.
    EXPECT_EQ(output.str().find("nothing would take a tap for 60 s") != std::string::npos, !withCounter)
        << output.str();
    EXPECT_THAT(output.str(), HasSubstr("last actions: "));
  }
}

// A long run keeps only the last requests, and a spoiled one is still counted from the first.
TEST(BackendScript, CountsRequestsFromTheFirstWhenOnlyTheLastAreKept) {
  // Three requests are kept. After the first four, the kept ones are numbers 2 to 4, so counting
  // from the kept list would go wrong from here on.
  BackendScript script(3);
  Backend::ServerOptions options;
  script.AttachTo(options);
  const auto send = [&](int number) {
    return options.interceptor({.method = "GET", .path = "/r" + std::to_string(number)},
                               [] { return Backend::Reply{}; });
  };
  for (int number = 1; number <= 4; ++number) send(number);
  // The number counts requests from this call on: 5 is the first and passes, 6 is the second and
  // gets the error, and 7 passes again because the fault strikes once.
  script.FailRequest(2, BackendScript::Fault::ServerError);
  EXPECT_EQ(send(5).status, 200);
  EXPECT_EQ(send(6).status, 500);
  EXPECT_EQ(send(7).status, 200);
  EXPECT_THAT(script.RequestPaths(), testing::ElementsAre("GET /r5", "GET /r6", "GET /r7"));
  EXPECT_EQ(script.RequestCount(), 7U);
  // The index is a position in the kept list, from 0: request 6 stands second among 5, 6 and 7.
  // Request 8 pushes out 5, and request 9 pushes out 6, after which there is no spoiled request
  // left to point at.
  EXPECT_EQ(script.SpoiledIndex(), 1U);
  send(8);
  send(9);
  EXPECT_EQ(script.SpoiledIndex(), std::nullopt);
}

}  // namespace
}  // namespace Drive

/*
 * Checks the numbers, graph and colours of the profiler's CPU panel. The panel is put together by
 * hand from a label, a graph and a draggable element; FrameUpdate takes in a frame, and Refresh
 * turns what was gathered into text and graph values.
 */
#include "app/debug_pages/visual_profiler.h"

#include <gmock/gmock.h>

#include <cmath>

#include "engine/scene/scene.h"
#include "support/engine/scene_test.h"

namespace Qor::Tools::Profiler {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class VisualProfilerTest : public Testing::SceneTest {
 protected:
  Engine::Node& Make(const std::string& name) {
    Engine::Node& node = Engine::Scene::Current().Root().CreateChild(name);
    node.SetSize({300, 100});
    return node;
  }
};

TEST_F(VisualProfilerTest, TheCpuPanelShowsNumbersFromItsFirstRefreshOn) {
  auto& overlay = Make("Overlay").Add<VisualProfiler>();
  Engine::Node& panel = Make("Cpu");
  auto& text = panel.CreateChild("Text").Add<Engine::Label>();
  auto& graph = panel.CreateChild("Graph").Add<FPSGraph>();
  graph.GetNode().SetSize({256, 40});
  auto cpu = Core::Make<CpuProfiler>(overlay, panel.Add<DraggableElement>(), text, graph);
  // Before any frame has been sampled, and with a frame that took no time.
  cpu->Refresh();
  // An average over no frames is a division by zero unless it is guarded. The search respects
  // case, so both spellings are tried.
  for (const char* bad : {"nan", "inf", "NaN", "Inf"}) EXPECT_THAT(text.text, Not(HasSubstr(bad)));
  EXPECT_EQ(cpu->avgFPS, 0);
  EXPECT_THAT(text.text, HasSubstr("avg: <size=120%><b><color=#FF0000>00</color>"));
  for (int frame = 0; frame < 30; ++frame) {
    Step();
    cpu->FrameUpdate();
  }
  cpu->Refresh();
  EXPECT_GT(cpu->avgFPS, 0);
  EXPECT_TRUE(std::isfinite(cpu->avgFPS));
  // The newest value comes to about 0.77 and not 1, which leaves room above it.
  EXPECT_NEAR(graph.Values.back(), 1 / 1.3f, 0.01f);
}

TEST_F(VisualProfilerTest, RatesAreColouredByTheirBand) {
  EXPECT_EQ(CpuProfiler::GetColorizedText(51), "<color=#66FF66>51</color>");
  // A rate of exactly 50 is not yet green; that band begins above it.
  EXPECT_EQ(CpuProfiler::GetColorizedText(50), "<color=#FFFF66>50</color>");
  EXPECT_EQ(CpuProfiler::GetColorizedText(30), "<color=#FFBB66>30</color>");
  EXPECT_EQ(CpuProfiler::GetColorizedText(20), "<color=#FF0000>20</color>");
  // Rates below ten are padded to two digits.
  EXPECT_EQ(CpuProfiler::GetColorizedText(5), "<color=#FF0000>05</color>");
}

}  // namespace
}  // namespace Qor::Tools::Profiler

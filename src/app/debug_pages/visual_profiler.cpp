/*
 * Builds and runs an overlay of CPU, GPU and memory panels, and keeps in the device's preferences
 * where each was left and whether it was closed. OnStart makes a profiler for each panel still
 * active and links the two: the panel reports drags and double taps, the profiler fills in the
 * figures. Each late update lets the profilers count the frame, and every eleventh by default
 * refreshes one of them, in turn. A double tap marks the panel closed, destroys its node and drops
 * its profiler from the list. One reference per runtime names the overlay shown.
 */
#include "app/debug_pages/visual_profiler.h"

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "core/format.h"
#include "core/runtime.h"
#include "engine/audio/sound_clip.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/render/graphics_device.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "plinth/assets/asset_loading_service.h"
#include "plinth/debugger/frame_util.h"

namespace Qor::Tools::Profiler {
namespace {

Engine::Preferences& Prefs() {
  return Engine::Device::Current().preferences;
}

// The process's resident size in bytes, from the kernel; 0 where it cannot be read.
std::int64_t ResidentBytes() {
  // The file is read word by word until the wanted key turns up; the number after it is in
  // kilobytes. A line with 204800 kB gives 209715200 bytes. If the file does not open, the loop
  // never runs and the result is 0.
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      std::int64_t kilobytes = 0;
      status >> kilobytes;
      return kilobytes * 1024;
    }
  }
  return 0;
}

// Of the textures that the graphics device holds for the window; 0 before it has drawn.
std::int64_t TextureBytes() {
  const Engine::Input* input = Engine::Input::TryCurrent();
  Engine::Window* window = input != nullptr ? input->GetRenderer().GetWindow() : nullptr;
  return window != nullptr ? static_cast<std::int64_t>(window->Device().TextureBytes()) : 0;
}

// Of the sound decoded so far by the clips that are loaded.
std::int64_t DecodedSoundBytes() {
  // Walks all live objects and tests the type of each, so the cost grows with the whole program
  // and not just with its sounds. It runs only when the memory panel has its turn.
  std::int64_t bytes = 0;
  for (const Core::Object* object : Core::Runtime::Current().LiveObjects()) {
    if (const auto* clip = dynamic_cast<const Engine::SoundClip*>(object))
      bytes += static_cast<std::int64_t>(clip->DecodedBytes());
  }
  return bytes;
}

// Held in the runtime's local storage and not in a plain static, so each runtime has its own
// overlay reference.
struct Shared {
  Core::Ref<VisualProfiler> visualProfilerGo;
};

Core::Ref<VisualProfiler>& ShownOverlay() {
  return Core::Runtime::Current().Local<Shared>().visualProfilerGo;
}

// A share of the used memory; none when the used memory reads nothing.
float Share(float part, float used) {
  return used > 0 ? part / used : 0;
}

}  // namespace

// A key that was never written, or that Reset deleted, reads as 1, so panels are open by default.
// Any stored value other than 1 counts as closed.
bool VisualProfilerPrefs::IsActive(const char* key) {
  return Prefs().GetInt(key, 1) == 1;
}
void VisualProfilerPrefs::SetActive(const char* key, bool active) {
  Prefs().SetInt(key, active ? 1 : 0);
  // Saved at once, so the choice does not depend on an orderly exit.
  Prefs().Save();
}
Engine::Vec2 VisualProfilerPrefs::Position(const char* xKey, const char* yKey) {
  return {Prefs().GetFloat(xKey), Prefs().GetFloat(yKey)};
}
void VisualProfilerPrefs::SetPosition(const char* xKey, const char* yKey, Engine::Vec2 position) {
  Prefs().SetFloat(xKey, position.x);
  Prefs().SetFloat(yKey, position.y);
  Prefs().Save();
}
// Deletes the keys instead of writing defaults, and relies on IsActive to read a missing flag as
// open. A new preference has to join this list, or a forced Init will leave it as it was.
void VisualProfilerPrefs::Reset() {
  for (const char* key :
       {CPU_PANEL_ACTIVE_KEY, GPU_PANEL_ACTIVE_KEY, MEMORY_PANEL_ACTIVE_KEY, CPU_PANEL_POSITION_X_KEY,
        CPU_PANEL_POSITION_Y_KEY, GPU_PANEL_POSITION_X_KEY, GPU_PANEL_POSITION_Y_KEY,
        MEMORY_PANEL_POSITION_X_KEY, MEMORY_PANEL_POSITION_Y_KEY}) {
    Prefs().DeleteKey(key);
  }
  Prefs().Save();
}

// Closes the panel for good. An override has to do its own work before calling this, because the
// object may be gone once it returns.
void BaseProfiler::Destroy() {
  // Remove drops the list's owner, which may be the last one. This extra owner keeps the object
  // alive until the end of the method.
  Core::Own<BaseProfiler> keep(this);
  if (panel) panel->GetNode().Destroy();
  if (profiler) profiler->Remove(*this);
}

void FPSGraph::Describe(Core::TypeTable<FPSGraph>& type) {
  type.Base<Component>();
}

// Builds one bar per value. A graph 320 wide gives each bar a step of 5, with 4 drawn and 1 left
// as a gap; narrow graphs still get bars 1 wide. Call it once, since a second call would add
// another set of bars.
void FPSGraph::Init() {
  Values.fill(0);
  Engine::Node& node = GetNode();
  const Engine::Vec2 size = node.Size();
  const float width = size.x / static_cast<float>(Values.size());
  for (std::size_t index = 0; index < Values.size(); ++index) {
    Engine::Node& bar = node.CreateChild("Bar");
    bar.SetAnchors({0, 0}, {0, 0});
    bar.SetPivot({0, 0});
    bar.SetAnchoredPosition({width * static_cast<float>(index), 0});
    // The height stays 0 until the first UpdateGraph.
    bar.SetSize({std::max(1.f, width - 1), 0});
    auto& image = bar.Add<Engine::Image>();
    image.sprite = nullptr;
    image.color = Engine::Color{0.4f, 1, 0.4f, 0.9f};
    // The bars must not catch the pointer, or they would take the drags and taps meant for the
    // panel.
    image.takesHits = false;
    bars.push_back(bar);
  }
}

// Turns each value into a height. Values above 1 are cut to the full height, and after Destroy the
// list of bars is empty, so nothing happens.
void FPSGraph::UpdateGraph() {
  const float height = GetNode().Size().y;
  for (std::size_t index = 0; index < bars.size() && index < Values.size(); ++index) {
    if (bars[index])
      bars[index]->SetSize({bars[index]->Size().x, height * std::clamp(Values[index], 0.f, 1.f)});
  }
}

void FPSGraph::Destroy() {
  for (auto& bar : bars) {
    if (bar) bar->Destroy();
  }
  bars.clear();
}

void MemoryGraph::Describe(Core::TypeTable<MemoryGraph>& type) {
  type.Base<Component>();
}

void MemoryGraph::UpdateGraph() {
  // The segments are the node's children A to E, each as wide as its share.
  const float width = GetNode().Size().x;
  // The order here has to match the order of the child nodes, because they are paired by index and
  // not by name.
  const std::array<float, 5> values{SegmentA, SegmentB, SegmentC, SegmentD, SegmentE};
  const auto& children = GetNode().Children();
  for (std::size_t index = 0; index < children.size() && index < values.size(); ++index) {
    children[index]->SetSize({width * std::clamp(values[index], 0.f, 1.f), children[index]->Size().y});
  }
}

// The graph's bars are made here, so they exist before the first Refresh.
CpuProfiler::CpuProfiler(VisualProfiler& profiler, DraggableElement& panel, Engine::Label& infoText,
                         FPSGraph& graph)
    : BaseProfiler(profiler, panel), fpsGraph(graph), infoText(infoText) {
  graph.Init();
}

// Adds up the rate of each frame between refreshes. The average is the mean of those rates: frames
// of 10 ms and 30 ms count as 100 and 33.3, which gives 66.7.
void CpuProfiler::FrameUpdate() {
  const float frame = Core::Time().unscaledDelta;
  // A frame that took no time has no rate.
  if (!(frame > 0)) return;
  sampledFPS += 1 / frame;
  frameCount += 1;
}

// Each limit belongs to the lower band: exactly 50 is yellow, 30 is orange and 20 is red.
std::string CpuProfiler::GetColorizedText(float value) {
  const char* color = value > 50   ? COLOR_GREEN
                      : value > 30 ? COLOR_YELLOW
                      : value > 20 ? COLOR_ORANGE
                                   : COLOR_RED;
  return Core::Format("{0}{1:00}</color>", color, value);
}

void CpuProfiler::Refresh() {
  // Has to be set before FillGraph, which scales the new bar by it.
  avgFPS = frameCount > 0 ? sampledFPS / static_cast<float>(frameCount) : 0;
  const float frame = Core::Time().unscaledDelta;
  const float current = frame > 0 ? 1 / frame : 0;
  if (infoText) {
    infoText->text = Core::Format(CPU_INFO_TEXT_FORMAT, Core::Time().delta * 1000.0, GetColorizedText(avgFPS),
                                  GetColorizedText(current));
  }
  FillGraph(current);
  // Starting afresh after more than 1000 frames keeps the average close to recent speed, instead
  // of letting a long session flatten it. The last average stays in avgFPS until the next refresh.
  if (frameCount > 1000) {
    sampledFPS = 0;
    frameCount = 0;
  }
}

void CpuProfiler::FillGraph(float current) {
  if (!fpsGraph) return;
  // Rotating left by one brings the oldest value to the end, where the next line overwrites it
  // with the newest.
  std::rotate(fpsGraph->Values.begin(), fpsGraph->Values.begin() + 1, fpsGraph->Values.end());
  // The factor leaves headroom: a frame at the average fills 1 / 1.3, about 77 percent of the
  // height, and one 30 percent faster reaches the top. An average of zero gives an empty bar.
  fpsGraph->Values.back() = avgFPS > 0 ? current / (avgFPS * 1.3f) : 0;
  fpsGraph->UpdateGraph();
}

void CpuProfiler::OnDragComplete(Engine::Vec2 newPos) {
  VisualProfilerPrefs::SetCpuPanelPosition(newPos);
}

// The bars go first, while the graph can still be reached, and the base call comes last because it
// may end this object's life.
void CpuProfiler::Destroy() {
  if (fpsGraph) fpsGraph->Destroy();
  VisualProfilerPrefs::SetActive(VisualProfilerPrefs::CPU_PANEL_ACTIVE_KEY, false);
  BaseProfiler::Destroy();
}

GpuProfiler::GpuProfiler(VisualProfiler& profiler, DraggableElement& panel, Engine::Label& infoText)
    : BaseProfiler(profiler, panel), infoText(infoText) {}

void GpuProfiler::Refresh() {
  // Without a current input the text shows the values of a default-constructed RenderStats.
  Engine::RenderStats stats;
  if (const Engine::Input* input = Engine::Input::TryCurrent()) stats = input->GetRenderer().Stats();
  if (infoText) {
    infoText->text = Core::Format(GPU_INFO_TEXT_FORMAT, std::int64_t{stats.drawCalls},
                                  std::int64_t{stats.batchedShapes}, std::int64_t{stats.triangles},
                                  stats.vertices, ConvertBytesToMegabytes(stats.geometryBytes));
  }
}

void GpuProfiler::OnDragComplete(Engine::Vec2 newPos) {
  VisualProfilerPrefs::SetGpuPanelPosition(newPos);
}

void GpuProfiler::Destroy() {
  VisualProfilerPrefs::SetActive(VisualProfilerPrefs::GPU_PANEL_ACTIVE_KEY, false);
  BaseProfiler::Destroy();
}

MemoryProfiler::MemoryProfiler(VisualProfiler& profiler, DraggableElement& panel, Engine::Label& infoText,
                               MemoryGraph& graph)
    : BaseProfiler(profiler, panel), memoryGraph(graph), infoText(infoText) {}

void MemoryProfiler::Refresh() {
  // There is no managed heap.
  const float used = ConvertBytesToMegabytes(ResidentBytes());
  const float texture = ConvertBytesToMegabytes(TextureBytes());
  const float audio = ConvertBytesToMegabytes(DecodedSoundBytes());
  const float mono = 0;
  // These figures come from the C library's allocator. Large blocks mapped on their own are
  // counted apart in hblkhd, so they are added to both the used and the reserved sum.
  const struct mallinfo2 heap = mallinfo2();
  const float allocated = ConvertBytesToMegabytes(static_cast<std::int64_t>(heap.uordblks + heap.hblkhd));
  const float reserved = ConvertBytesToMegabytes(static_cast<std::int64_t>(heap.arena + heap.hblkhd));
  // The highest resident size seen at a refresh; a spike between two refreshes goes unnoticed.
  peakMemoryAllocated = std::max(peakMemoryAllocated, used);
  const Engine::SystemFacts& facts = Engine::Device::Current().Facts();
  if (infoText) {
    infoText->text =
        Core::Format(MEMORY_INFO_TEXT_FORMAT, facts.memoryMegabytes, facts.graphicsMemoryMegabytes,
                     peakMemoryAllocated, texture, audio, mono, allocated, reserved, used);
  }
  if (memoryGraph) {
    // A to C add up, while D and E are shares on their own. With 200 MB used, 50 of textures, 10
    // of sound, 80 allocated and 100 reserved, A is 0.25, B and C are 0.3, D is 0.4 and E is 0.5.
    memoryGraph->SegmentA = Share(texture, used);
    memoryGraph->SegmentB = memoryGraph->SegmentA + Share(audio, used);
    memoryGraph->SegmentC = memoryGraph->SegmentB + Share(mono, used);
    memoryGraph->SegmentD = Share(allocated, used);
    memoryGraph->SegmentE = Share(reserved, used);
    memoryGraph->UpdateGraph();
  }
}

void MemoryProfiler::OnDragComplete(Engine::Vec2 newPos) {
  VisualProfilerPrefs::SetMemoryPanelPosition(newPos);
}

void MemoryProfiler::Destroy() {
  VisualProfilerPrefs::SetActive(VisualProfilerPrefs::MEMORY_PANEL_ACTIVE_KEY, false);
  BaseProfiler::Destroy();
}

void DraggableElement::Describe(Core::TypeTable<DraggableElement>& type) {
  type.Base<Component>().Field("padding", &DraggableElement::padding);
}

void DraggableElement::Init(IInteractable& owner, Engine::Vec2 position) {
  interactable = &owner;
  // A position shorter than about 0.00001 counts as none, so the panel keeps the place that its
  // layout gave it.
  if (position.x * position.x + position.y * position.y >= 1e-10f) GetNode().SetAnchoredPosition(position);
}

// For a parent of 1000 by 600, a panel of 200 by 100 and a padding of 4, the margin is 104 by 54,
// so x runs from -396 to 396 and y from -246 to 246.
void DraggableElement::OnStart() {
  // The panel's middle stays within the parent's rectangle, by half its size and the padding.
  const Engine::Node* parent = GetNode().Parent();
  const Engine::Vec2 area = parent != nullptr ? parent->Size() : Engine::ScreenSize();
  const Engine::Vec2 margin = GetNode().Size() * 0.5f + Engine::Vec2(padding);
  windowMin = -area * 0.5f + margin;
  windowMax = area * 0.5f - margin;
  lastClickTime = Core::RealTime();
  Reposition();
}

void DraggableElement::Reposition() {
  const Engine::Vec2 at = GetNode().AnchoredPosition();
  // A panel larger than its parent makes the upper limit smaller than the lower one, which
  // std::clamp does not allow. Raising the upper limit to the lower one pins such a panel to
  // windowMin.
  GetNode().SetAnchoredPosition({std::clamp(at.x, windowMin.x, std::max(windowMin.x, windowMax.x)),
                                 std::clamp(at.y, windowMin.y, std::max(windowMin.y, windowMax.y))});
}

void DraggableElement::OnPress(const Engine::Pointer& pointer) {
  // Remembers how far the pointer is from the panel's position, so the panel does not jump to the
  // pointer when the drag begins.
  dragOffset = GetNode().AnchoredPosition() - pointer.In(*GetNode().Parent());
}

void DraggableElement::OnDrag(const Engine::Pointer& pointer) {
  // No limits apply during the drag, so the panel may leave the area until it is let go.
  GetNode().SetAnchoredPosition(pointer.In(*GetNode().Parent()) + dragOffset);
}

void DraggableElement::OnDragEnd(const Engine::Pointer&) {
  dragOffset = Engine::Vec2(0);
  // Comes before the report below, so the position that gets saved is already within the limits.
  Reposition();
  if (interactable != nullptr) interactable->OnDragComplete(GetNode().AnchoredPosition());
}

void DraggableElement::OnTap(const Engine::Pointer&) {
  const double now = Core::RealTime();
  const bool isDouble = now - lastClickTime < 0.3;
  // Stored before the callback, because a double tap destroys this panel's node. Nothing here is
  // touched after that call.
  lastClickTime = now;
  if (isDouble && interactable != nullptr) interactable->OnDoubleClick();
}

void VisualProfiler::Describe(Core::TypeTable<VisualProfiler>& type) {
  using Self = VisualProfiler;
  type.Base<Component>()
      .Field("refreshIntervalInFrames", &Self::refreshIntervalInFrames)
      .Field("cpuInfoPanel", &Self::cpuInfoPanel)
      .Field("cpuInfoText", &Self::cpuInfoText)
      .Field("cpuGraph", &Self::cpuGraph)
      .Field("gpuInfoPanel", &Self::gpuInfoPanel)
      .Field("gpuInfoText", &Self::gpuInfoText)
      .Field("memoryInfoPanel", &Self::memoryInfoPanel)
      .Field("memoryInfoText", &Self::memoryInfoText)
      .Field("memoryGraph", &Self::memoryGraph);
}

VisualProfiler* VisualProfiler::Shown() {
  return ShownOverlay().Get();
}

// The old overlay goes first in any case, so without a container the call ends with none shown.
// Resetting the preferences has to come before the prefab is made, because OnStart reads them.
void VisualProfiler::Init(bool force) {
  if (VisualProfiler* shown = Shown()) shown->GetNode().Destroy();
  ShownOverlay().Reset();
  if (force) VisualProfilerPrefs::Reset();
  Core::Container* container = Plinth::Debugger::SRFrameUtil::TryGetContainer();
  if (container == nullptr) return;
  container->Resolve<Plinth::AssetLoading::IAssetLoadingService>().InstantiatePrefab(
      "VisualProfiler", Plinth::AssetLoading::InstanceCallback(),
      Plinth::AssetLoading::InstanceCallback::Unowned([](Engine::Node* node) {
        // A null node leaves the reference empty, so Shown then returns null.
        if (node != nullptr) ShownOverlay() = node->Get<VisualProfiler>();
      }));
}

void VisualProfiler::OnStart() {
  using Prefs = VisualProfilerPrefs;
  ShownOverlay() = *this;
  // Handles one panel: skips it if unset, destroys it if it was closed earlier, and otherwise
  // links it to a new profiler. The profiler is made only in the last case, so the labels and
  // graphs are needed only for panels that stay open.
  const auto place = [this](Core::Ref<DraggableElement>& panel, const char* activeKey, const char* xKey,
                            const char* yKey, auto make) {
    if (!panel) return;
    if (!Prefs::IsActive(activeKey)) {
      panel->GetNode().Destroy();
      return;
    }
    Core::Own<BaseProfiler> profiler = make();
    panel->Init(*profiler, Prefs::Position(xKey, yKey));
    profilers.push_back(std::move(profiler));
  };
  place(cpuInfoPanel, Prefs::CPU_PANEL_ACTIVE_KEY, Prefs::CPU_PANEL_POSITION_X_KEY,
        Prefs::CPU_PANEL_POSITION_Y_KEY, [this] {
          return Core::Own<BaseProfiler>(
              Core::Make<CpuProfiler>(*this, *cpuInfoPanel, *cpuInfoText, *cpuGraph));
        });
  place(gpuInfoPanel, Prefs::GPU_PANEL_ACTIVE_KEY, Prefs::GPU_PANEL_POSITION_X_KEY,
        Prefs::GPU_PANEL_POSITION_Y_KEY, [this] {
          return Core::Own<BaseProfiler>(Core::Make<GpuProfiler>(*this, *gpuInfoPanel, *gpuInfoText));
        });
  place(memoryInfoPanel, Prefs::MEMORY_PANEL_ACTIVE_KEY, Prefs::MEMORY_PANEL_POSITION_X_KEY,
        Prefs::MEMORY_PANEL_POSITION_Y_KEY, [this] {
          return Core::Own<BaseProfiler>(
              Core::Make<MemoryProfiler>(*this, *memoryInfoPanel, *memoryInfoText, *memoryGraph));
        });
  frameCounter = 0;
  refreshCounter = 0;
  started = true;
  // Fills one panel at once instead of after the first interval; the others follow in their turns.
  RefreshOne();
}

void VisualProfiler::OnLateUpdate() {
  if (!started) return;
  // Loops over a copy, so a profiler that removes itself during the update does not disturb the
  // loop, and the copied owners keep it alive.
  for (const auto& profiler : std::vector(profilers)) profiler->FrameUpdate();
  // With an interval of 10 the test passes on the eleventh frame. Three open panels are thus each
  // refreshed every 33 frames.
  if (++frameCounter > refreshIntervalInFrames) {
    frameCounter = 0;
    RefreshOne();
  }
}

void VisualProfiler::RefreshOne() {
  if (profilers.empty()) return;
  // Steps before use, so with three panels the first refresh goes to index 1, then 2, then 0.
  // Taking the remainder by the current size keeps the index valid after panels have closed.
  refreshCounter = (refreshCounter + 1) % profilers.size();
  profilers[refreshCounter]->Refresh();
}

void VisualProfiler::Remove(BaseProfiler& profiler) {
  std::erase_if(profilers, [&](const Core::Own<BaseProfiler>& listed) { return listed.Get() == &profiler; });
}

// Clears the reference only if it still names this overlay, so an old one that ends late does not
// wipe out its replacement.
void VisualProfiler::OnDestroy() {
  if (ShownOverlay().Get() == this) ShownOverlay().Reset();
}

}  // namespace Qor::Tools::Profiler

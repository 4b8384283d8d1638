// An overlay of live performance figures in three panels that a tester drags about and closes with a double
// tap.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/input/pointer.h"
#include "engine/render/label.h"
#include "engine/scene/component.h"

namespace Qor::Tools::Profiler {

// Declaring the names is enough here, since BaseProfiler and the classes derived from it hold them
// only through references and Core::Ref.
class VisualProfiler;
class DraggableElement;

// Where the panels were left and which were closed, in the device's preferences.
struct VisualProfilerPrefs {
  // These strings are the stored names. Changing one makes the device forget the value saved under
  // the old name, so a closed panel would open again.
  static constexpr const char* CPU_PANEL_ACTIVE_KEY = "CpuPanelActive";
  static constexpr const char* GPU_PANEL_ACTIVE_KEY = "GpuPanelActive";
  static constexpr const char* MEMORY_PANEL_ACTIVE_KEY = "MemoryPanelActive";
  static constexpr const char* CPU_PANEL_POSITION_X_KEY = "CpuPanelPositionX";
  static constexpr const char* CPU_PANEL_POSITION_Y_KEY = "CpuPanelPositionY";
  static constexpr const char* GPU_PANEL_POSITION_X_KEY = "GpuPanelPositionX";
  static constexpr const char* GPU_PANEL_POSITION_Y_KEY = "GpuPanelPositionY";
  static constexpr const char* MEMORY_PANEL_POSITION_X_KEY = "MemoryPanelPositionX";
  static constexpr const char* MEMORY_PANEL_POSITION_Y_KEY = "MemoryPanelPositionY";

  static bool IsActive(const char* key);
  static void SetActive(const char* key, bool active);
  // The two coordinates are stored as separate floats under separate keys.
  static Engine::Vec2 Position(const char* xKey, const char* yKey);
  static void SetPosition(const char* xKey, const char* yKey, Engine::Vec2 position);
  static Engine::Vec2 CpuPanelPosition() {
    return Position(CPU_PANEL_POSITION_X_KEY, CPU_PANEL_POSITION_Y_KEY);
  }
  static Engine::Vec2 GpuPanelPosition() {
    return Position(GPU_PANEL_POSITION_X_KEY, GPU_PANEL_POSITION_Y_KEY);
  }
  static Engine::Vec2 MemoryPanelPosition() {
    return Position(MEMORY_PANEL_POSITION_X_KEY, MEMORY_PANEL_POSITION_Y_KEY);
  }
  static void SetCpuPanelPosition(Engine::Vec2 at) {
    SetPosition(CPU_PANEL_POSITION_X_KEY, CPU_PANEL_POSITION_Y_KEY, at);
  }
  static void SetGpuPanelPosition(Engine::Vec2 at) {
    SetPosition(GPU_PANEL_POSITION_X_KEY, GPU_PANEL_POSITION_Y_KEY, at);
  }
  static void SetMemoryPanelPosition(Engine::Vec2 at) {
    SetPosition(MEMORY_PANEL_POSITION_X_KEY, MEMORY_PANEL_POSITION_Y_KEY, at);
  }
  // Forgets both the closed flags and the positions of all three panels.
  static void Reset();
};

// What a panel tells its owner. DraggableElement calls it without knowing which profiler is behind
// it.
class IInteractable {
 public:
  virtual ~IInteractable() = default;
  virtual void OnDoubleClick() = 0;
  virtual void OnDragComplete(Engine::Vec2 newPos) = 0;
};

// The half of a panel that gathers figures, where DraggableElement is the half that moves. A
// derived class supplies Refresh and saves its own position and closed flag.
class BaseProfiler : public Core::Object, public IInteractable {
 public:
  // Opening tags for the label's rich text; GetColorizedText adds the closing tag.
  static constexpr const char* COLOR_GREEN = "<color=#66FF66>";
  static constexpr const char* COLOR_YELLOW = "<color=#FFFF66>";
  static constexpr const char* COLOR_ORANGE = "<color=#FFBB66>";
  static constexpr const char* COLOR_RED = "<color=#FF0000>";

  BaseProfiler(VisualProfiler& profiler, DraggableElement& panel) : profiler(profiler), panel(panel) {}

  // The call is virtual, so a double tap runs the derived class's Destroy, which records the panel
  // as closed.
  void OnDoubleClick() override { Destroy(); }
  // Called only when this profiler has its turn, so slower work belongs here and not in
  // FrameUpdate.
  virtual void Refresh() = 0;
  // Called on each late update; only CpuProfiler needs it, to count frames.
  virtual void FrameUpdate() {}
  virtual void Destroy();

  // Divides as a double and narrows at the end, so large byte counts lose little precision. For
  // example, 1572864 bytes give 1.5.
  static float ConvertBytesToMegabytes(std::int64_t bytes) {
    return static_cast<float>(static_cast<double>(bytes) / 1024 / 1024);
  }

 protected:
  Core::Ref<VisualProfiler> profiler;
  Core::Ref<DraggableElement> panel;
};

// A rolling graph of the last 64 frame rates, each a bar from 0 to 1 of the graph's height.
class FPSGraph final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<FPSGraph>& type);
  void Init();
  void UpdateGraph();
  void Destroy();

  // Oldest first, newest last. CpuProfiler adds one value per Refresh, so neighbouring bars are a
  // refresh apart, not a frame.
  std::array<float, 64> Values{};

 private:
  std::vector<Core::Ref<Engine::Node>> bars;
};

// A bar of five stacked parts, each up to its share of the used memory.
class MemoryGraph final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<MemoryGraph>& type);
  void UpdateGraph();

  // Fractions of the graph's width, cut to the range from 0 to 1 when drawn. These starting values
  // hold until the first Refresh of MemoryProfiler.
  float SegmentA = 0.1f, SegmentB = 0.2f, SegmentC = 0.3f, SegmentD = 0.4f, SegmentE = 0.5f;
};

class CpuProfiler final : public BaseProfiler {
 public:
  // Takes the frame time in milliseconds, then the average and current rates as text already
  // coloured.
  static constexpr const char* CPU_INFO_TEXT_FORMAT =
      "time: <size=120%><b>{0:0.00}</b><size=100%> ms<br><color=#88FFFF><b>FPS</b></color> <pos=30%>avg: "
      "<size=120%><b>{1}</b><size=100%> <pos=70%>cur: <size=120%><b>{2}</b><size=100%>";

  CpuProfiler(VisualProfiler& profiler, DraggableElement& panel, Engine::Label& infoText, FPSGraph& graph);
  void OnDragComplete(Engine::Vec2 newPos) override;
  void Refresh() override;
  void FrameUpdate() override;
  void Destroy() override;
  static std::string GetColorizedText(float value);
  // Moves the graph's values one place on, the newest showing `current` against the average.
  void FillGraph(float current);

  // The sum of frame rates and the number of frames behind it. They are reset together, or the
  // average would be wrong.
  float sampledFPS = 0;
  std::int32_t frameCount = 0;
  // Kept between refreshes because FillGraph uses it as its scale.
  float avgFPS = 0;

 private:
  Core::Ref<FPSGraph> fpsGraph;
  Core::Ref<Engine::Label> infoText;
};

// Keeps no figures of its own; each Refresh reads the renderer's statistics afresh.
class GpuProfiler final : public BaseProfiler {
 public:
  static constexpr const char* GPU_INFO_TEXT_FORMAT =
      "draw calls: <size=120%><b>{0}</b><size=100%><br>batched: "
      "<size=120%><b>{1}</b><size=100%><br>triangles: "
      "<size=120%><b>{2}</b><size=100%><br>vertices: <size=120%><b>{3}</b><size=100%><br>buff: "
      "<size=120%><b>{4:0.0}MB</b><size=100%>";

  GpuProfiler(VisualProfiler& profiler, DraggableElement& panel, Engine::Label& infoText);
  void OnDragComplete(Engine::Vec2 newPos) override;
  void Refresh() override;
  void Destroy() override;

 private:
  Core::Ref<Engine::Label> infoText;
};

class MemoryProfiler final : public BaseProfiler {
 public:
  // The placeholders follow the argument order in Refresh: 6 and 7 are allocated and reserved
  // heap, and 8 is the resident size.
  static constexpr const char* MEMORY_INFO_TEXT_FORMAT =
      "total: {0} MB <pos=33%>vram: {1} MB <pos=70%>peak: {2:0.0} MB<br>tex: {3:0.0} MB <pos=33%>audio: "
      "{4:0.0} MB "
      "<pos=70%>mono: {5:0.0} MB<br><size=80%><voffset=-0.4em><b>{6:0.0} / {7:0.0}</b> MB <pos=70%>[ "
      "<b>{8:0.0}</b> "
      "MB ]";

  MemoryProfiler(VisualProfiler& profiler, DraggableElement& panel, Engine::Label& infoText,
                 MemoryGraph& graph);
  void OnDragComplete(Engine::Vec2 newPos) override;
  void Refresh() override;
  void Destroy() override;

  // In megabytes, and only ever raised, so it lasts as long as this profiler does.
  float peakMemoryAllocated = 0;

 private:
  Core::Ref<MemoryGraph> memoryGraph;
  Core::Ref<Engine::Label> infoText;
};

// A panel that the pointer drags within the screen, and that a double tap closes.
class DraggableElement final : public Engine::Component,
                               public Engine::IPressHandler,
                               public Engine::ITapHandler,
                               public Engine::IDragHandler {
 public:
  static void Describe(Core::TypeTable<DraggableElement>& type);
  // Must be called before a drag or double tap can have any effect beyond moving the panel.
  void Init(IInteractable& owner, Engine::Vec2 position);

  // The gap kept between the panel's edge and its parent's edge; read once, in OnStart.
  float padding = 4;

 private:
  void OnStart() override;
  void OnPress(const Engine::Pointer& pointer) override;
  void OnTap(const Engine::Pointer& pointer) override;
  void OnDrag(const Engine::Pointer& pointer) override;
  void OnDragEnd(const Engine::Pointer& pointer) override;
  void Reposition();

  // Not owned. The overlay's list owns the profiler, and closing a panel destroys the node and
  // drops the profiler together.
  IInteractable* interactable = nullptr;
  Engine::Vec2 dragOffset{0};
  // Limits for the panel's anchored position, worked out once in OnStart, so a later change in the
  // parent's size is not taken into account.
  Engine::Vec2 windowMin{0}, windowMax{0};
  // In seconds of real time; two taps less than 0.3 apart count as a double tap.
  double lastClickTime = 0;
};

// The overlay. It refreshes one panel every eleven frames, in turn.
class VisualProfiler final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<VisualProfiler>& type);

  // Replaces the overlay shown, if any, with a new one; with `force` the panels start from the defaults.
  static void Init(bool force = false);
  static VisualProfiler* Shown();
  void Remove(BaseProfiler& profiler);
  const std::vector<Core::Own<BaseProfiler>>& Profilers() const { return profilers; }

  // The number of frames skipped between two refreshes, so 10 means that each eleventh frame
  // refreshes.
  std::int32_t refreshIntervalInFrames = 10;

 private:
  void OnStart() override;
  void OnLateUpdate() override;
  void OnDestroy() override;
  void RefreshOne();

  // The references from here to memoryGraph are filled from the prefab under the field names given
  // in Describe.
  Core::Ref<DraggableElement> cpuInfoPanel;
  Core::Ref<Engine::Label> cpuInfoText;
  Core::Ref<FPSGraph> cpuGraph;
  Core::Ref<DraggableElement> gpuInfoPanel;
  Core::Ref<Engine::Label> gpuInfoText;
  Core::Ref<DraggableElement> memoryInfoPanel;
  Core::Ref<Engine::Label> memoryInfoText;
  Core::Ref<MemoryGraph> memoryGraph;
  // Holds only the panels that are open, in the order CPU, GPU, memory. A closed one leaves the
  // list, and the rest then get their turns more often.
  std::vector<Core::Own<BaseProfiler>> profilers;
  int frameCounter = 0;
  std::size_t refreshCounter = 0;
  // Keeps OnLateUpdate idle until OnStart has built the list.
  bool started = false;
};

}  // namespace Qor::Tools::Profiler

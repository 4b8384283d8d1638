/*
 * Turns the scene into a draw list, runs that list on the window's device, and answers from the
 * same draw order what is where on the screen. `Collect` refills the order and picks the cameras,
 * and `ForEachSeen` then walks it for one camera, so a collection must come before any walk.
 * Painting and the queries are both visitors of that walk. `DrawInto` serves frames, stills and
 * the check for awaited pictures, but only a drawing of the screen itself changes which canvases
 * are held back.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/numbers.h"
#include "core/runtime.h"
#include "engine/render/graphics_device.h"
#include "engine/render/label.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace Engine {
namespace {

// Half a step of an 8-bit channel: an opacity no greater than this would round to nothing.
constexpr float kLeastOpacity = 0.5f / 255;
// A canvas whose pictures take longer to decode than this is shown without them.
constexpr int kMostFramesHeld = 20;
// Of a screenshot, which waits for its pictures.
constexpr int kMostScreenshotTries = 20;

Composite CompositeOf(Blend blend) {
  if (blend == Blend::Add) return Composite::Add;
  return blend == Blend::Erase ? Composite::Erase : Composite::Over;
}

// Follows the chain of clips from the innermost outwards until an index is negative, narrowing the
// view's area at each step. An index of -1 therefore gives the whole area.
Rect ClipOnScreen(std::span<const ClipRecord> clips, int index, const View& view) {
  Rect area = view.area;
  for (; index >= 0; index = clips[index].outer) {
    area = area.Intersection(view.ToScreen(clips[index].bounds, clips[index].node->WorldMatrix()));
  }
  return area;
}

// A single world-space canvas anywhere above decides for false, even when a nearer canvas is not
// in world space, so the walk cannot stop at the first canvas it meets.
bool IsOnScreenCanvas(const Node& node) {
  bool onCanvas = false;
  for (const Node* above = &node; above != nullptr; above = above->Parent()) {
    const Canvas* canvas = above->Get<Canvas>();
    if (canvas == nullptr) continue;
    if (canvas->worldSpace) return false;
    onCanvas = true;
  }
  return onCanvas;
}

}  // namespace

Renderer::Renderer(Scene& scene) : scene(scene) {}

Renderer::~Renderer() = default;

Window& Renderer::OpenWindow(const WindowOptions& options) {
  // The old window goes before the new one is built; assignment alone would have both exist for a
  // moment.
  window.reset();
  window = std::make_unique<Window>(options);
  SetScreenSize(window->Size());
  return *window;
}

// Besides filling the draw order, this settles whose turn it is: `screenCameras` gets the cameras
// without a target, or one null so that the loops over it still run once. It also drops the mark
// of a reusable collection, since drawings and stills come through here too.
void Renderer::Collect(Node& root) {
  collectedForQuestions = false;
  order.Collect(root);
  screenCameras.clear();
  for (const Camera* camera : order.Cameras()) {
    if (!camera->target) screenCameras.push_back(camera);
  }
  if (screenCameras.empty()) screenCameras.push_back(nullptr);
  // The last screen camera takes the canvases unless some camera asks for them, and among those
  // that ask the last wins. With A asking and B after it not asking, the first choice is B and the
  // loop changes it to A.
  canvasesCamera = screenCameras.back();
  for (const Camera* camera : screenCameras) {
    if (camera != nullptr && camera->takesCanvases) canvasesCamera = camera;
  }
}

void Renderer::ReuseCollectionThisFrame() {
  // A second call in the same frame keeps the collection already made; only the first call of a
  // frame discards it.
  if (reusingFrame != Core::Time().frame) collectedForQuestions = false;
  reusingFrame = Core::Time().frame;
}

void Renderer::StopReusingCollection() {
  reusingFrame.reset();
  collectedForQuestions = false;
}

void Renderer::CollectForQuestions() {
  if (collectedForQuestions && reusingFrame == Core::Time().frame) return;
  Collect(scene.Root());
  // Set after `Collect`, which clears it. Without a reuse asked for in this frame it stays false,
  // and the next question collects again.
  collectedForQuestions = reusingFrame == Core::Time().frame;
}

// A canvas whose own camera is not among those collected falls back to the common one, so it is
// still drawn. The pointer is only compared here.
const Camera* Renderer::CameraOfCanvas(const DrawItem& item) const {
  const bool running =
      item.canvasCamera != nullptr && std::ranges::count(order.Cameras(), item.canvasCamera) > 0;
  return running ? item.canvasCamera : canvasesCamera;
}

// Visits in draw order. Items on a canvas go to the one camera that `CameraOfCanvas` names and use
// the design's view; the others go to each camera that sees their node, and a null camera sees
// them all. The view handed to `visit` is a local of this call, so a visitor must not keep the
// reference beyond it.
template <class Visit>
void Renderer::ForEachSeen(const Camera* camera, Visit visit) {
  const View design = View::OfDesign(
      camera && camera->target ? Vec2(camera->target->width, camera->target->height) : ScreenSize());
  const View world = camera ? camera->GetView() : design;
  const View* lastView = nullptr;
  int lastClip = -1;
  Rect clip;
  for (const DrawItem& item : order.Items()) {
    if (item.onCanvas ? CameraOfCanvas(item) != camera : camera && !camera->Sees(*item.node)) continue;
    const View& view = item.onCanvas ? design : world;
    // Neighbouring items mostly share view and clip, so the rectangle is worked out only when one
    // changes. `lastView` starts as null, which forces the first item to compute it even though
    // its clip may be -1.
    if (&view != lastView || item.clip != lastClip) clip = ClipOnScreen(order.Clips(), item.clip, view);
    lastView = &view;
    lastClip = item.clip;
    visit(Seen{item, view, clip});
  }
}

void Renderer::Draw() {
  DrawFrame();
  if (rasterise) window->Present();
}

Pixels Renderer::Screenshot() {
  DrawFrame();
  return window->Device().ReadPixels();
}

void Renderer::SaveScreenshot(const std::filesystem::path& path) {
  Pixels picture = Screenshot();
  // Each try waits for background work and draws anew, since only a new drawing can tell whether
  // pictures are still missing. After the last try the picture is saved as it is.
  for (int tries = 0; picturesAwaited && tries < kMostScreenshotTries; ++tries) {
    Core::Runtime& runtime = Core::Runtime::Current();
    runtime.WaitForBackgroundWork();
    runtime.IdleUntil(std::chrono::steady_clock::now());
    picture = Screenshot();
  }
  picture.SavePng(path);
}

void Renderer::DrawFrame() {
  const Vec2 size = ScreenSize();
  // An offscreen window follows the screen size by being opened again; a visible one is left
  // alone.
  if (!window || (window->IsOffscreen() && window->Size() != size)) {
    OpenWindow({.width = static_cast<int>(size.x), .height = static_cast<int>(size.y), .offscreen = true});
  }
  stats = {};
  picturesAwaited = false;
  painter.BeginFrame();
  Collect(scene.Root());
  // Cameras with a target come before the screen, so a graphic on the screen that shows such a
  // target gets this frame's picture. Each is drawn alone, over a clear background.
  for (const Camera* camera : order.Cameras()) {
    Bitmap* target = camera->target ? camera->target->GetBitmap() : nullptr;
    if (target == nullptr || !target->IsTarget()) continue;
    DrawInto(target, Vec2(target->Width(), target->Height()), {&camera, 1}, Color::Clear());
  }
  DrawInto(nullptr, size, screenCameras, Color::Black());
}

// Paints the list, for the screen perhaps twice, then runs it and adds up the statistics. The
// first pass is needed to learn which pictures are awaited; if that leaves canvases to hold back,
// the second paints the list again without them.
void Renderer::DrawInto(Bitmap* target, Vec2 size, std::span<const Camera* const> cameras,
                        const Color& background, const Node* before, bool onlyPaint) {
  GraphicsDevice& device = window->Device();
  const bool screen = target == nullptr && !onlyPaint;
  bool holding = false;
  awaitingCanvases.clear();
  drawnCanvases.clear();
  const auto paint = [&] {
    list.Begin(size, device.IsPremultiplied());
    bool reached = false;
    // Masks opened before `before`, and those opened after it, which are left out whole.
    int openMasks = 0;
    int masksAfter = 0;
    for (const Camera* camera : cameras) {
      // Later cameras matter after the stopping point only while a mask opened earlier still waits
      // to be closed.
      if (reached && openMasks == 0) break;
      if (!reached && camera != nullptr && camera->background.a > 0) PaintBackground(*camera);
      // Starts as null for each camera, because `PaintBackground` has replaced the painter's view
      // and the first item must set its own.
      const View* current = nullptr;
      ForEachSeen(camera, [&](const Seen& seen) {
        const DrawItem::Kind kind = seen.item.kind;
        if (holding && IsHeld(*seen.item.node)) return;
        if (!reached && before != nullptr && seen.item.node->IsWithin(*before)) reached = true;
        // Past the stopping point only the closing of earlier masks is painted. For open A, open B
        // under `before`, close B, close A: B raises `masksAfter` to 1 and its closing lowers it
        // to 0 unpainted, then A's closing is painted and `openMasks` returns to 0.
        if (reached) {
          if (kind == DrawItem::Kind::OpenMask) ++masksAfter;
          if (kind != DrawItem::Kind::CloseMask) return;
          if (masksAfter > 0) {
            --masksAfter;
            return;
          }
          if (openMasks == 0) return;
        }
        if (kind == DrawItem::Kind::OpenMask) ++openMasks;
        if (kind == DrawItem::Kind::CloseMask) --openMasks;
        if (std::exchange(current, &seen.view) != &seen.view) painter.SetView(seen.view);
        // Counts dropped shapes too, so the number still points at this item's first shape if
        // painting it makes the list drop earlier ones.
        const std::size_t firstShape = list.DroppedShapes() + list.Shapes().size();
        PaintItem(seen);
        if (screen && seen.item.canvas != nullptr &&
            (drawnCanvases.empty() || drawnCanvases.back() != seen.item.canvas))
          drawnCanvases.push_back(seen.item.canvas);
        NoteAwaited(seen.item, firstShape);
      });
    }
  };
  paint();
  if (screen) {
    ChooseHeldCanvases();
    holding = !heldCanvases.empty();
    if (holding) paint();
  }
  // Nothing has reached the device and the statistics are untouched; the caller wanted only what
  // `NoteAwaited` found.
  if (onlyPaint) return;
  stats.drawCalls += rasterise ? device.Run(list, target, background) : Core::Count(list.Batches());
  double area = 0;
  std::int64_t drawn = 0;
  for (const Batch& batch : list.Batches()) {
    if (batch.kind == Batch::Kind::Draw) ++drawn;
    stats.triangles += static_cast<int>(batch.indices.size() / 3);
    stats.vertices += Core::Count(batch.vertices);
    stats.geometryBytes += static_cast<std::int64_t>(batch.vertices.size() * sizeof(Vertex) +
                                                     batch.indices.size() * sizeof(int));
    area += PixelsOf(batch);
  }
  // With 12 shapes in 4 draw batches, 8 shapes went along in another's call. Batches of other
  // kinds are not counted against them.
  stats.batchedShapes += static_cast<int>(std::max<std::int64_t>(0, Core::Count(list.Shapes()) - drawn));
  // The device may have copied a kept picture instead of some of them.
  if (rasterise) area -= device.PixelsSpared();
  if (target == nullptr) stats.screens += static_cast<float>(area / (size.x * size.y));
}

void Renderer::NoteAwaited(const DrawItem& item, std::size_t firstShape) {
  GraphicsDevice& device = window->Device();
  const std::span<const DrawnShape> shapes = list.Shapes();
  // A picture that covers the whole screen drops what came before it, and so moves itself forward.
  const std::size_t dropped = list.DroppedShapes();
  // Turns the running count back into an index. If 10 shapes stood in the list and the item
  // dropped them all, `firstShape` and `dropped` are both 10 and the search starts at 0.
  for (std::size_t i = firstShape > dropped ? firstShape - dropped : 0; i < shapes.size(); ++i) {
    if (shapes[i].bitmap == nullptr || !device.Awaits(*shapes[i].bitmap)) continue;
    picturesAwaited = true;
    if (item.canvas != nullptr && std::ranges::find(awaitingCanvases, item.canvas) == awaitingCanvases.end())
      awaitingCanvases.push_back(item.canvas);
  }
}

bool Renderer::IsHeld(const Node& node) const {
  return std::ranges::any_of(heldCanvases, [&](const auto& held) { return node.IsWithin(*held.first); });
}

// Holds back the canvases that await pictures and were not shown in the previous drawing, then
// records the rest of the drawn ones as shown. A canvas starts at a count of 1 and is held up to
// 20; at 21 it is let through, counts as shown, and is not held again while it keeps being drawn.
void Renderer::ChooseHeldCanvases() {
  std::vector<std::pair<const Node*, int>> wereHeld = std::exchange(heldCanvases, {});
  // After frames that were not drawn, every canvas comes anew.
  const std::uint64_t now = Core::Time().frame;
  // If the screen was last drawn in frame 7, a drawing in 7 or 8 carries on from it, while one in
  // 9 starts afresh because 8 is less than 9.
  if (screenDrawnAt + 1 < now) {
    shownCanvases.clear();
    wereHeld.clear();
  }
  screenDrawnAt = now;
  for (const Node* canvas : awaitingCanvases) {
    // Already on the screen: a canvas whose picture changes must not vanish while the new one is
    // decoded.
    if (std::ranges::find(shownCanvases, canvas) != shownCanvases.end()) continue;
    const auto before = std::ranges::find(wereHeld, canvas, &std::pair<const Node*, int>::first);
    const int frames = before == wereHeld.end() ? 1 : before->second + 1;
    if (frames <= kMostFramesHeld) heldCanvases.emplace_back(canvas, frames);
  }
  // Only now may the old list go, since the loop above still compares against it.
  shownCanvases.clear();
  for (const Node* canvas : drawnCanvases) {
    if (std::ranges::find(heldCanvases, canvas, &std::pair<const Node*, int>::first) == heldCanvases.end())
      shownCanvases.push_back(canvas);
  }
}

void Renderer::SetClip(const Rect& screenArea) {
  // The list measures from the opposite vertical edge. On a target 1080 high, an area from 100 to
  // 300 gets y = 1080 - 300 = 780.
  list.SetClip({screenArea.x, list.TargetSize().y - screenArea.Max().y, screenArea.width, screenArea.height});
}

void Renderer::PaintBackground(const Camera& camera) {
  const Rect area = camera.GetView().area;
  SetClip(area);
  painter.SetView({});
  // The alpha goes in as the opacity and the colour is made opaque below, so that it is not
  // applied twice.
  painter.Begin(Mat4(), camera.background.a, Composite::Over);
  painter.Use(nullptr, true);
  painter.AddRect(area, {}, camera.background.WithAlpha(1));
  painter.Flush();
}

void Renderer::PaintItem(const Seen& seen) {
  const DrawItem& item = seen.item;
  SetClip(seen.clip);
  switch (item.kind) {
    case DrawItem::Kind::Graphic:
      if (const float opacity = item.alpha * item.graphic->Opacity(); opacity > kLeastOpacity) {
        PaintGraphic(*item.graphic, opacity, CompositeOf(item.graphic->blend));
      }
      break;
    // A mask encloses its content: the layer opens before it, and the mask's own graphic is
    // painted into the layer only when it closes. Each opening therefore needs its closing, which
    // is why `DrawInto` counts them.
    case DrawItem::Kind::OpenMask:
      list.OpenLayer();
      break;
    case DrawItem::Kind::CloseMask:
      // The mask's graphic is painted at full opacity, whatever its own. Without a graphic the
      // layer closes with its content uncut.
      if (item.graphic != nullptr) {
        if (!item.mask->inverted) list.BeginLayerShape();
        PaintGraphic(*item.graphic, 1, item.mask->inverted ? Composite::Erase : Composite::Keep);
      }
      list.CloseLayer();
      break;
  }
}

void Renderer::PaintGraphic(const Graphic& graphic, float opacity, Composite composite) {
  painter.Begin(graphic.GetNode().WorldMatrix(), opacity, composite);
  // Asked after `Begin`, which gives the painter the matrix that tells which side faces the
  // viewer.
  if (graphic.oneSided && painter.IsReversed()) return;
  graphic.Paint(painter);
  painter.Flush();
}

Core::Own<Sprite> Renderer::Snapshot(std::span<const Core::Ref<Camera>> cameras) {
  Collect(scene.Root());
  std::vector<const Camera*> chosen;
  for (const Core::Ref<Camera>& camera : cameras) {
    if (camera) chosen.push_back(camera.Get());
  }
  return DrawStill(chosen);
}

Core::Own<Sprite> Renderer::Snapshot(Node& node) {
  Collect(scene.Root());
  // Only the draw order is narrowed to the node; `screenCameras` and `canvasesCamera` keep what
  // the whole scene gave them, so the node is seen as on the screen.
  order.Collect(node);
  return DrawStill(screenCameras);
}

Core::Own<Sprite> Renderer::SnapshotBehind(const Node& node) {
  Collect(scene.Root());
  Core::Own<Sprite> still = DrawStill(screenCameras, &node);
  still->opaque = true;
  return still;
}

// Goes through the painting of `SnapshotBehind` without a device run. It overwrites what
// `AwaitedPictures` reports, and without a window it answers false.
bool Renderer::AwaitsPicturesBehind(const Node& node) {
  if (!window) return false;
  Collect(scene.Root());
  picturesAwaited = false;
  DrawInto(nullptr, ScreenSize(), screenCameras, Color::Black(), &node, true);
  return picturesAwaited;
}

Core::Own<Sprite> Renderer::DrawStill(std::span<const Camera* const> cameras, const Node* before) {
  const Vec2 size = ScreenSize();
  auto still = Sprite::FromBitmap(Bitmap::Target(static_cast<int>(size.x), static_cast<int>(size.y)),
                                  DesignScale(size));
  picturesAwaited = false;
  // What stands behind everything on the screen is black.
  if (window) DrawInto(still->GetBitmap(), size, cameras, before ? Color::Black() : Color::Clear(), before);
  return still;
}

std::vector<Graphic*> Renderer::HitTest(Vec2 screenPoint) {
  CollectForQuestions();
  std::vector<Graphic*> hits;
  for (const Camera* camera : screenCameras) {
    ForEachSeen(camera, [&](const Seen& seen) {
      const DrawItem& item = seen.item;
      if (item.kind != DrawItem::Kind::Graphic || !item.blocksHits || !seen.clip.Contains(screenPoint))
        return;
      // Graphics that add or erase let the hit through to what lies beneath.
      if (!item.graphic->takesHits || item.graphic->blend != Blend::Normal) return;
      const std::optional<Vec2> local = seen.view.ToPlane(screenPoint, item.node->WorldMatrix());
      if (local && item.graphic->Contains(*local)) hits.push_back(item.graphic);
    });
  }
  // Cameras and items were visited back to front, and callers expect the topmost first.
  std::ranges::reverse(hits);
  return hits;
}

std::vector<Label*> Renderer::VisibleLabels() {
  CollectForQuestions();
  std::vector<Label*> labels;
  for (const Camera* camera : screenCameras) {
    ForEachSeen(camera, [&](const Seen& seen) {
      // Not drawn yet, so not seen.
      if (screenDrawnAt == Core::Time().frame && !heldCanvases.empty() && IsHeld(*seen.item.node)) return;
      auto* label =
          seen.item.kind == DrawItem::Kind::Graphic ? dynamic_cast<Label*>(seen.item.graphic) : nullptr;
      if (label == nullptr || seen.item.alpha * label->Opacity() <= kLeastOpacity ||
          label->PlainText().empty())
        return;
      const Rect area = seen.view.ToScreen(label->Arranged().Bounds(), seen.item.node->WorldMatrix());
      if (!seen.clip.Intersection(area).IsEmpty()) labels.push_back(label);
    });
  }
  return labels;
}

bool Renderer::IsSeen(const Node& node) {
  CollectForQuestions();
  const auto isUnder = [&node](const Node* drawn) {
    for (; drawn != nullptr; drawn = drawn->Parent()) {
      if (drawn == &node) return true;
    }
    return false;
  };
  bool seen = false;
  for (const Camera* camera : screenCameras) {
    ForEachSeen(camera, [&](const Seen& each) {
      const DrawItem& item = each.item;
      // The walk cannot be broken off, so once a graphic is found the rest is skipped; otherwise a
      // later one off the screen would set `seen` back to false.
      if (seen || item.kind != DrawItem::Kind::Graphic ||
          item.alpha * item.graphic->Opacity() <= kLeastOpacity || !isUnder(item.node))
        return;
      const Rect area = each.view.ToScreen(item.graphic->LocalBounds(), item.node->WorldMatrix());
      seen = !each.clip.Intersection(area).IsEmpty();
    });
  }
  return seen;
}

View Renderer::ViewOf(const Node& node) {
  if (!IsOnScreenCanvas(node)) {
    CollectForQuestions();
    const auto seesNode = [&](const Camera* camera) { return camera != nullptr && camera->Sees(node); };
    // The last camera draws on top, hence the search from the back. A null entry sees no node
    // here, which leads to the design's view below.
    const auto topmost = std::find_if(screenCameras.rbegin(), screenCameras.rend(), seesNode);
    if (topmost != screenCameras.rend()) return (*topmost)->GetView();
  }
  return View::OfDesign(ScreenSize());
}

Vec2 Renderer::WorldToScreen(const Node& node, Vec3 world) {
  return ViewOf(node).ToScreen(world).value_or(Vec2(-1));
}

std::optional<Vec2> Renderer::ScreenToLocal(const Node& node, Vec2 screenPoint) {
  return ViewOf(node).ToPlane(screenPoint, node.WorldMatrix());
}

Vec3 Renderer::ScreenToWorld(const Node& node, Vec2 screenPoint) {
  return TransformPoint(node.WorldMatrix(), Vec3(ScreenToLocal(node, screenPoint).value_or(Vec2()), 0));
}

}  // namespace Engine

#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/object.h"
#include "engine/render/draw_order.h"
#include "engine/render/painter.h"
#include "engine/render/window.h"

namespace Engine {

class Label;
class Scene;

struct RenderStats {
  int drawCalls = 0;
  /// The shapes that were drawn within another's draw call instead of one of their own.
  int batchedShapes = 0;
  int triangles = 0;
  std::int64_t vertices = 0;
  /// Of the vertices and indices handed to the device.
  std::int64_t geometryBytes = 0;
  /// The area of the triangles drawn into the screen, in screens: 1 is as many pixels as the screen has, each
  /// covered once. Pixels drawn over again count again.
  float screens = 0;
};

/// Draws the scene, and answers what is where on the screen. It does nothing of its own accord: with no call
/// of `Draw` there is no device and no cost, and the queries work all the same.
class Renderer final : public Core::Object {
 public:
  explicit Renderer(Scene& scene);
  ~Renderer() override;

  /// Without this, the first drawing opens an offscreen window of the screen's size.
  Window& OpenWindow(const WindowOptions& options);
  Window* GetWindow() const { return window.get(); }

  void Draw();
  /// Draws the scene as it is now and returns the picture.
  Pixels Screenshot();
  /// The file shows the screen whole: pictures still being decoded are waited for.
  void SaveScreenshot(const std::filesystem::path& path);
  /// A still picture, as large as the screen, of what these cameras draw or of what lies under this node.
  /// It is blank while there is no window.
  Core::Own<Sprite> Snapshot(std::span<const Core::Ref<Camera>> cameras);
  Core::Own<Sprite> Snapshot(Node& node);
  /// A still picture, as large as the screen and opaque, of all that the screen's cameras draw before this
  /// node's graphics: what they cover. Blank while there is no window.
  Core::Own<Sprite> SnapshotBehind(const Node& node);
  /// Whether such a still, taken now, would leave out pictures that are still being decoded; those not yet
  /// asked for begin to be. It draws nothing: the node's graphics must be in the draw order.
  bool AwaitsPicturesBehind(const Node& node);
  /// Of the last frame drawn.
  const RenderStats& Stats() const { return stats; }
  /// Whether the last drawing, of a frame or a still, left out pictures that were still being decoded.
  bool AwaitedPictures() const { return picturesAwaited; }
  /// When false, a frame is collected and batched as ever but the device draws nothing, so that the cost of
  /// everything before the pixels can be measured; each batch still counts as a draw call.
  bool rasterise = true;

  /// For a caller that asks many of the questions below before the next frame and changes nothing on the
  /// screen meanwhile: until this frame ends, or until `StopReusingCollection`, they answer from one
  /// collection of the draw order instead of collecting it for each. Drawing and stills collect it afresh.
  void ReuseCollectionThisFrame();
  void StopReusingCollection();
  /// The graphics that take hits under a screen point, topmost first.
  std::vector<Graphic*> HitTest(Vec2 screenPoint);
  /// The labels with some text that are on the screen and not faded out, back to front. They may be covered.
  std::vector<Label*> VisibleLabels();
  /// Whether a graphic of the node, or of a node under it, is on the screen and not faded out. It may be
  /// covered.
  bool IsSeen(const Node& node);

  /// The view through which a node is seen: the design's under a canvas, else that of its topmost camera.
  View ViewOf(const Node& node);
  Vec2 WorldToScreen(const Node& node, Vec3 world);
  /// The point of the node's own plane that is seen at a screen point; nothing when that plane is edge on.
  std::optional<Vec2> ScreenToLocal(const Node& node, Vec2 screenPoint);
  /// The same point in the world; the node's position when the plane is edge on.
  Vec3 ScreenToWorld(const Node& node, Vec2 screenPoint);

 private:
  /// An item as one camera sees it.
  struct Seen {
    const DrawItem& item;
    const View& view;
    /// In screen pixels.
    Rect clip;
  };

  void Collect(Node& root);
  /// For the questions: the collection of this frame while it is being reused.
  void CollectForQuestions();
  /// Calls `visit` with each item of a camera's turn; no camera is the default one.
  template <class Visit>
  void ForEachSeen(const Camera* camera, Visit visit);
  const Camera* CameraOfCanvas(const DrawItem& item) const;

  void DrawFrame();
  /// With `before`, stops at the first graphic under that node; the masks that are open there are closed.
  /// Without `target` it draws the screen, and with `onlyPaint` it only paints the list.
  void DrawInto(Bitmap* target, Vec2 size, std::span<const Camera* const> cameras, const Color& background,
                const Node* before = nullptr, bool onlyPaint = false);
  Core::Own<Sprite> DrawStill(std::span<const Camera* const> cameras, const Node* before = nullptr);
  void PaintBackground(const Camera& camera);
  void PaintItem(const Seen& seen);
  /// Notes the canvases of the pictures that the shapes from `firstShape` on wait for, and whether any do;
  /// `firstShape` counts the shapes that the list has dropped.
  void NoteAwaited(const DrawItem& item, std::size_t firstShape);
  bool IsHeld(const Node& node) const;
  /// A canvas that was not drawn in the last frame is held back, for a few frames at most, until the
  /// pictures on it have been decoded, so that it comes whole; the rest of the frame is drawn meanwhile.
  void ChooseHeldCanvases();
  void PaintGraphic(const Graphic& graphic, float opacity, Composite composite);
  void SetClip(const Rect& screenArea);

  Scene& scene;
  std::unique_ptr<Window> window;
  DrawOrder order;
  /// Holds one null when the scene has none.
  std::vector<const Camera*> screenCameras;
  /// The one in whose turn canvases without a camera of their own are drawn.
  const Camera* canvasesCamera = nullptr;
  DrawList list;
  Painter painter{list};
  RenderStats stats;
  std::optional<std::uint64_t> reusingFrame;
  bool collectedForQuestions = false;
  bool picturesAwaited = false;
  /// Compared only, never followed: a canvas may have gone since.
  std::vector<const Node*> shownCanvases;
  std::vector<const Node*> drawnCanvases;
  std::vector<const Node*> awaitingCanvases;
  /// With the frames for which each has been held.
  std::vector<std::pair<const Node*, int>> heldCanvases;
  /// The frame in which the screen was last drawn; the canvases above are of it.
  std::uint64_t screenDrawnAt = 0;
};

}  // namespace Engine

#pragma once

#include <span>
#include <vector>

#include "engine/render/canvas.h"

namespace Engine {

/// A graphic with what it inherits from the nodes above it, or the start or end of a mask.
struct DrawItem {
  enum class Kind { Graphic, OpenMask, CloseMask };

  Kind kind = Kind::Graphic;
  Node* node = nullptr;
  /// For a mask, its shape if it has one.
  Graphic* graphic = nullptr;
  const Mask* mask = nullptr;
  /// Under a canvas that stays put on the screen, which may name a camera.
  bool onCanvas = false;
  const Camera* canvasCamera = nullptr;
  /// The node of the nearest canvas that sorts it, if any.
  const Node* canvas = nullptr;
  float alpha = 1;
  bool blocksHits = true;
  /// Index of the innermost clip, or -1.
  int clip = -1;
};

struct ClipRecord {
  const Node* node = nullptr;
  Rect bounds;
  /// Always an earlier record, or -1.
  int outer = -1;
};

/// The enabled graphics under a node, back to front. It holds plain pointers, so it is valid only until the
/// scene next changes. Memory is kept from one collection to the next.
class DrawOrder {
 public:
  void Collect(Node& root);

  std::span<const DrawItem> Items() const { return items; }
  std::span<const ClipRecord> Clips() const { return clips; }
  /// By rising depth.
  std::span<const Camera* const> Cameras() const { return cameras; }

 private:
  /// A graphic or a set of entries that is sorted as one.
  struct Entry {
    int set = 0;
    SortLayer layer = SortLayer::Default;
    int order = 0;
    float nearness = 0;
    /// Into `found`, whose order is that of the hierarchy.
    int index = 0;
    /// The set that this entry stands for, or 0.
    int contents = 0;
  };
  /// What a node hands down to those below it. Only a node that changes it makes a copy.
  struct Inherited {
    DrawItem item;
    int set = 0;
    bool byDepth = false;
    bool inCanvas = false;
    /// Inside a mask: the set and the clip outside the outermost one.
    bool inMask = false;
    int unmaskedSet = 0;
    int unmaskedClip = -1;
  };

  void Visit(Node& node, const Inherited& inherited);
  void Enter(const Canvas& canvas, Inherited& state);
  void Enter(Node& node, const Mask& mask, Graphic* shape, Inherited& state);
  void AddCamera(const Camera& camera);
  void AddClip(const Node& node, const Rect& bounds, Inherited& state);
  void AddGraphic(Node& node, Graphic& graphic, const Inherited& state);
  Entry& AddEntry(Node& node, SortLayer layer, int order, const Inherited& state);
  void OpenSet(Node& node, SortLayer layer, int order, Inherited& state);
  void SortBySet();
  void Flatten(int set);

  std::vector<DrawItem> found;
  std::vector<Entry> entries;
  int setCount = 0;
  /// Where each set's entries begin once sorted, and one past the last set.
  std::vector<int> setStarts;
  std::vector<int> placing;
  std::vector<Entry> bySet;
  std::vector<DrawItem> items;
  std::vector<ClipRecord> clips;
  std::vector<const Camera*> cameras;
};

}  // namespace Engine

/*
 * Registers the fields of a graphic, derives its screen bounds from its local ones, and blends
 * colours along a gradient.
 */
#include "engine/render/graphic.h"

#include <algorithm>

#include "engine/render/view.h"
#include "engine/scene/node.h"

namespace Engine {

void Graphic::Describe(Core::TypeTable<Graphic>& type) {
  type.Base<Component>()
      .Field("color", &Graphic::color)
      .Field("alpha", &Graphic::alpha)
      .Field("blend", &Graphic::blend)
      .Field("sortingLayer", &Graphic::sortingLayer)
      .Field("sortingOrder", &Graphic::sortingOrder)
      .Field("takesHits", &Graphic::takesHits)
      .Field("clipped", &Graphic::clipped)
      .Field("masked", &Graphic::masked)
      .Field("oneSided", &Graphic::oneSided);
}

Rect Graphic::LocalBounds() const {
  return GetNode().HasRect() ? GetNode().LocalRect() : Rect::Around({}, PreferredSize());
}

// Calls the virtual LocalBounds, so a subclass that overrides that changes this too.
Rect Graphic::WorldBounds() const {
  return View().ToScreen(LocalBounds(), GetNode().WorldMatrix());
}

Color SampleGradient(std::span<const Color> stops, float position) {
  // Fewer than two stops must leave here: the unsigned size() - 2 below would wrap for none.
  if (stops.size() < 2) return stops.empty() ? Color::White() : stops.front();
  const float along = Clamp01(position) * static_cast<float>(stops.size() - 1);
  // The cap keeps stop + 1 in range at position 1: three stops give along 2, stop 1 and a fraction
  // of 1, so the last colour.
  const std::size_t stop = std::min(static_cast<std::size_t>(along), stops.size() - 2);
  return Lerp(stops[stop], stops[stop + 1], along - static_cast<float>(stop));
}

}  // namespace Engine

/*
 * Adds the flip-book and camera-effect components to the type registry in one call.
 */
#include "slots/rendering/register.h"

#include "core/type_registry.h"
#include "slots/rendering/camera_effects.h"
#include "slots/rendering/flip_book.h"

namespace Qor::Slots {

void RegisterRendering(Core::TypeRegistry& registry) {
  using namespace Rendering;
  // SnapshotFader is abstract, so its two subclasses are added instead.
  registry.Add<FlipBookRenderer, FlipBookAnimator, CameraScissorRect, FadeCamera, FadeGameObject,
               ScaleToFillScreen, SortingLayer, SpriteGroupsCustom, TextMeshAnimateColor>();
}

}  // namespace Qor::Slots

// The kestrels seen through cameras of their own while their stacks play: a camera lent from a pool is
// fitted to the part of the stack that lies between the reels' top and bottom edges.
#pragma once

#include "engine/math.h"

namespace Core {
class Container;
class TypeRegistry;
}  // namespace Core

namespace Qor::Slots::KestrelSpin {

// A lent camera's field of view, its local height and its viewport, for a symbol's rectangle in the main
// camera's viewport and the viewport heights of the reels' edges.
struct CameraFit {
  float fieldOfView = 60;
  float localY = 0;
  Engine::Rect viewport;
};
CameraFit FitCamera(Engine::Rect symbol, float top, float bottom);

void RegisterCharacterEffects(Core::TypeRegistry& registry);
void BindCharacterEffects(Core::Container& container);

}  // namespace Qor::Slots::KestrelSpin

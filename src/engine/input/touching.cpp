/*
 * Checks that this frame's press landed on a node, by requiring every graphic hit under the
 * pointer to lie within that node.
 */
#include "engine/input/touching.h"

#include "engine/input/input.h"
#include "engine/render/graphic.h"
#include "engine/render/renderer.h"

namespace Engine {

bool LegacyGamesHelpers::EventSystemIsTouching(const Node& target) {
  Input* input = Input::TryCurrent();
  if (input == nullptr || !input->PointerPressed()) return false;
  for (Graphic* hit : input->GetRenderer().HitTest(input->GetPointer().position)) {
    if (!hit->GetNode().IsWithin(target)) return false;
  }
  return true;
}

}  // namespace Engine

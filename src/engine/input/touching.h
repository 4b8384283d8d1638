#pragma once

namespace Engine {

class Node;

struct LegacyGamesHelpers {
  // Whether a touch has begun this frame on the target, with nothing but the target and what lies below it in
  // the way. A touch over no graphic at all counts. False with no input, no touch, or one that began earlier.
  static bool EventSystemIsTouching(const Node& target);
};

}  // namespace Engine

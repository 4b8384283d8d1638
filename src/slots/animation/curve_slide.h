#pragma once

#include <algorithm>
#include "engine/animation/curve.h"
#include "engine/scene/node.h"

namespace Qor::Slots::Animation {

// A straight move that its owner steps. The curve gives the weight of the target, and its last key the
// duration.
class CurveSlide {
 public:
  void Start(Engine::Node& movedNode, Engine::Vec2 target, const Engine::Curve& weights) {
    node = movedNode;
    from = Engine::Vec2(movedNode.Position());
    to = target;
    curve = weights;
    elapsed = 0;
  }

  // True on the step that arrives.
  bool Advance(float seconds) {
    if (!node) return false;
    elapsed = std::min(elapsed + seconds, curve.LastKeyTime());
    node->SetPosition(Engine::Vec3(from + (to - from) * curve.Evaluate(elapsed), 0));
    if (elapsed < curve.LastKeyTime()) return false;
    node = {};
    return true;
  }

 private:
  Core::Ref<Engine::Node> node;
  Engine::Vec2 from{0};
  Engine::Vec2 to{0};
  Engine::Curve curve;
  float elapsed = 0;
};

}  // namespace Qor::Slots::Animation

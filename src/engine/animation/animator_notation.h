#pragma once

#include "engine/content/notation.h"

namespace Engine {

// From the authored form of an animator, which docs/animation.md describes, to the component's fields.
Core::Value ExpandAnimator(const Core::Value& authored, IPackContext& context);

}  // namespace Engine

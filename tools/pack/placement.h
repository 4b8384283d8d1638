#pragma once

#include "pack/document.h"

namespace Pack {

// Takes `at`, `size`, `anchor`, `margin` and their kin out of an authored node and returns the fields of
// Engine::Node that they stand for.
Doc TakePlacement(Doc& node);

}  // namespace Pack

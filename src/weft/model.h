// What the generated wire records are made of.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/ordered_map.h"
#include "core/value.h"

namespace Core {

template <class T>
class TypeTable;

}  // namespace Core

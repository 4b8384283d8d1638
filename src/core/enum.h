#pragma once

#include <cstdint>

// Declares, at namespace scope, an enumeration whose names type tables know:
//   CORE_ENUM(LoadingMode, Remote, Packaged, Virtual = 5);
// Numbers must be plain literals. An ordinary enumeration is known by number only.
#define CORE_ENUM(Name, ...)                                   \
  enum class Name : std::int32_t;                              \
  [[maybe_unused]] constexpr const char* EnumeratorsOf(Name) { \
    return #__VA_ARGS__;                                       \
  }                                                            \
  enum class Name : std::int32_t { __VA_ARGS__ }

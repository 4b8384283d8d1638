#pragma once

#include "core/callback.h"

// Declares an action that is a type of its own, so that the container can tell it from others of the same
// signature:  CORE_DELEGATE(ShowReward, std::int64_t amount, bool animate);
#define CORE_DELEGATE(Name, ...)                      \
  struct Name : ::Core::Callback<void(__VA_ARGS__)> { \
    using Callback::Callback;                         \
  }

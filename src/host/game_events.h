// The delegates through which a game tells the app what happens in it. The app binds them.
#pragma once

#include "core/callback.h"

namespace Qor::Modules::Games {

// The game's flow has come back to its idle state.
struct GameIdleEvent : Core::Action<> {
  using Callback::Callback;
};

}  // namespace Qor::Modules::Games

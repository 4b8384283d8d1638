#pragma once

#include <optional>

#include "engine/math.h"
#include "host/game_activation.h"
#include "plinth/screens/screen_model.h"

namespace Qor::Modules::FX {

// Where the running game's spin button is on the screen, from (0, 0) to (1, 1); nothing when it has none.
std::optional<Engine::Vec2> BetButtonInViewport(const Games::IGameActivationModel& game);

// The point of the app's own world that is drawn there.
Engine::Vec3 ViewportToWorld(const Plinth::ScreenManagement::IScreenModel& screens, Engine::Vec2 point);

}  // namespace Qor::Modules::FX

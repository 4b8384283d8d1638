// Whether the app's own top bar is on screen, as it is while the app runs a game: it shows the player's
// tokens, so a game that also has a balance readout hides it rather than show a second, briefly different
// figure.
#pragma once

#include <string_view>

namespace Games::Shared {

inline constexpr std::string_view kHostTopBarName = "Canvas_UI_TopBar";

bool HostHasTopBar(std::string_view topBarName = kHostTopBarName);

}  // namespace Games::Shared

// The names of the app's states and triggers.
#pragma once

namespace Qor::Brightwell {

namespace BrightwellState {
inline constexpr char INIT[] = "INIT";
inline constexpr char BOOTSTRAP[] = "BOOTSTRAP";
// Only the name of a location: the machine never enters it.
inline constexpr char LOGIN[] = "LOGIN";
// Follows a login: both BOOTSTRAP and LOGOUT lead here once their sequences complete.
inline constexpr char LOADING_DASHBOARD[] = "LOADING_DASHBOARD";
// Follows RESTART, in which the player stays logged in.
inline constexpr char LOADING_DASHBOARD_INTERNAL[] = "LOADING_DASHBOARD_INTERNAL";
inline constexpr char DASHBOARD[] = "DASHBOARD";
inline constexpr char LOADING_GILDED_ENGINE[] = "LOADING_GILDED_ENGINE";
inline constexpr char GILDED_ENGINE[] = "GILDED_ENGINE";
// The trigger below has the same name and text, as does RESTART. Both are plain character arrays,
// so the compiler does not notice a state passed for a trigger: the namespace in front has to be
// right.
inline constexpr char LOGOUT[] = "LOGOUT";
inline constexpr char LOADING_SUBLOBBY[] = "LOADING_SUBLOBBY";
inline constexpr char SUBLOBBY[] = "SUBLOBBY";
inline constexpr char LOADING_GAME[] = "LOADING_GAME";
inline constexpr char GAME[] = "GAME";
inline constexpr char RESTART[] = "RESTART";
}  // namespace BrightwellState

namespace BrightwellTrigger {
inline constexpr char START_BOOTSTRAP[] = "START_BOOTSTRAP";
inline constexpr char LOAD_DASHBOARD[] = "LOAD_DASHBOARD";
// Fired by a step of the reload flow, and permitted in RESTART.
inline constexpr char LOAD_DASHBOARD_INTERNAL[] = "LOAD_DASHBOARD_INTERNAL";
inline constexpr char SHOW_DASHBOARD[] = "SHOW_DASHBOARD";
inline constexpr char LOAD_GILDED_ENGINE[] = "LOAD_GILDED_ENGINE";
inline constexpr char SHOW_GILDED_ENGINE[] = "SHOW_GILDED_ENGINE";
// Ignored in BOOTSTRAP and LOGOUT, but permitted in RESTART, where an aborted reload needs it.
inline constexpr char LOGOUT[] = "LOGOUT";
inline constexpr char LOAD_SUBLOBBY[] = "LOAD_SUBLOBBY";
inline constexpr char SHOW_SUBLOBBY[] = "SHOW_SUBLOBBY";
inline constexpr char LOAD_GAME[] = "LOAD_GAME";
inline constexpr char SHOW_GAME[] = "SHOW_GAME";
inline constexpr char RESTART[] = "RESTART";
}  // namespace BrightwellTrigger

}  // namespace Qor::Brightwell

/*
 * Holds one shared value that says what the game is doing, and the task by which a flow changes
 * it. The task writes its state into the manager and completes in the same call. The manager
 * raises no event, so a view has to read the field at the moment it needs it. The names below are
 * shared, so that features use the same spelling for animator parameters and keys.
 */
#pragma once

#include "core/enum.h"
#include "engine/animation/animator_graph.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::CommonModules {

CORE_ENUM(SlotGameState, Loading, Idle, Spinning, Respins, FreeSpins);

// What the flow last said the game is doing, for views that behave differently by it.
struct SlotGameStateManager final : Core::Object {
  // Stays at Loading until a task writes another state.
  CommonModules::SlotGameState SlotGameState = CommonModules::SlotGameState::Loading;
};

class SetSlotGameStateTask final : public Sequences::AbstractTask {
 public:
  // Keeps a reference to the manager, which must therefore outlive the task.
  SetSlotGameStateTask(SlotGameState state, SlotGameStateManager& manager) : state(state), manager(manager) {}
  void Execute() override {
    // Written before Complete, so that whatever runs on completion already reads the new state.
    manager.SlotGameState = state;
    Complete();
  }

 private:
  SlotGameState state;
  SlotGameStateManager& manager;
};

namespace CommonConstants {

inline constexpr Engine::NameId TriggerIntroHash = "TriggerIntro";
inline constexpr Engine::NameId TriggerOutroHash = "TriggerOutro";
inline constexpr Engine::NameId TriggerWinHash = "TriggerWin";
inline constexpr Engine::NameId TriggerStopHash = "TriggerStop";
inline constexpr Engine::NameId ShowBool = "Show";
inline constexpr Engine::NameId TriggerEnableHash = "TriggerEnable";
inline constexpr Engine::NameId TriggerDisableHash = "TriggerDisable";
inline constexpr Engine::NameId TriggerChangeBetHash = "TriggerChangeBet";
inline constexpr Engine::NameId TriggerDimHash = "TriggerDim";
inline constexpr Engine::NameId TriggerTeaseHash = "TriggerTease";

inline constexpr char JACKPOT_ELIGIBLE_SFX_ID[] = "SFX_Jackpot_Activated";
inline constexpr char JACKPOT_IN_ELIGIBLE_SFX_ID[] = "SFX_Jackpot_Deactivated";
inline constexpr char USER_KEY[] = "user";
inline constexpr char SEED[] = "seed";
inline constexpr char BASE_GAME_STATE[] = "BASEGAME";
inline constexpr char RESPINS_GAME_STATE[] = "RESPINS";

}  // namespace CommonConstants

}  // namespace Qor::Slots::CommonModules

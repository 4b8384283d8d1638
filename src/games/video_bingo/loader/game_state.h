// What start-up reads and writes of the round's models, which answer through this interface.
#pragma once

#include <string>

#include "core/enum.h"
#include "games/video_bingo/injection/signal.h"

namespace com::qorgames::videobingo {

CORE_ENUM(ENUM_GAME_STATE, NONE, WAGER_SCREEN, MAIN_GAME, META_GAME, GAME_END, PLAY_AGAIN_DIALOG,
          AUTO_OPEN_META_GAME, PUZZLE_GAME);
CORE_ENUM(E_MAIN_GAME_TYPE, DEFAULT, PathFinder);

class IVBGameState {
 public:
  virtual ~IVBGameState() = default;
  virtual ENUM_GAME_STATE GameState() const = 0;
  virtual void SetMainGameType(E_MAIN_GAME_TYPE type) = 0;
  // True once the game's session has been set up in this visit.
  virtual bool IsSessionInited() const = 0;
  // The game version that the round's requests carry.
  virtual std::string GameVersion() const = 0;
};

// Asks the configuration command to fill the models from the engine configuration.
class LoadGameConfigSignal final : public injection::Signal<> {};
class InitDeviceLayoutSignal final : public injection::Signal<> {};
class InitGameSignal final : public injection::Signal<> {};
// The balance, and whether it is added to the present one.
class SetTokenBalanceSignal final : public injection::Signal<std::int64_t, bool> {};

}  // namespace com::qorgames::videobingo

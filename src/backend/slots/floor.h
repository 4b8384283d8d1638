#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "backend/game_data.h"
#include "backend/slots/slot_machine.h"

namespace Backend {

// The machines of the game data, made ready to play when they are first asked for.
class SlotFloor {
 public:
  explicit SlotFloor(const GameData& data);
  ~SlotFloor();

  // By its game id or a variant; null for a game without math. It lasts until the next call.
  const SlotMachine* Find(std::string_view gameId);

  RuleBook rules = StandardRules();

  // For tests: outcomes for the next spins, which come before a request's own, and a witness of each session.
  std::deque<Core::Value> forcedOutcomes;
  std::function<void(const SlotMachine&, const SlotSession&)> onPlayed;

 private:
  struct Prepared {
    Core::Value math;
    std::unique_ptr<SlotMachine> machine;
  };

  Core::Value MathInForce(const Machine& machine) const;

  const GameData& data;
  std::map<std::string, Prepared> prepared;
};

}  // namespace Backend

#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "backend/game_data.h"
#include "backend/slots/forcing.h"
#include "backend/slots/slot_machine.h"

namespace Backend {

// The machines of the game data, made ready to play when they are first asked for.
class SlotFloor {
 public:
  explicit SlotFloor(const GameData& data);
  ~SlotFloor();

  // By its game id or a variant; null for a game without math. It lasts until the next call.
  const SlotMachine* Find(std::string_view gameId);
  // The machine that Find gave, kept alive for as long as it is held, also after a later call has made the
  // machine anew.
  std::shared_ptr<const SlotMachine> Hold(const SlotMachine& machine) const;

  RuleBook rules = StandardRules();

  // For tests: outcomes for the next spins, which come before a request's own, and a witness of each session.
  std::deque<Core::Value> forcedOutcomes;
  std::function<void(const SlotMachine&, const SlotSession&)> onPlayed;
  // For tests: runs on the request's thread while it searches for a forced outcome, outside the lock.
  std::function<void()> whileSearching;

  // What the search outside the lock found for the request being run again, while it runs.
  std::optional<SearchedOutcome> searched;

 private:
  struct Prepared {
    Core::Value math;
    std::shared_ptr<SlotMachine> machine;
  };

  Core::Value MathInForce(const Machine& machine) const;

  const GameData& data;
  std::map<std::string, Prepared> prepared;
};

}  // namespace Backend

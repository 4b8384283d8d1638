#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "backend/slots/session.h"

namespace Backend {

class SlotPlay;

// What a title adds to the standard game. One object serves every player and keeps no state: that belongs in
// the play's `memory` (for this session) or its session's `saved` (for good). All chance comes from the play.
class SlotRules {
 public:
  virtual ~SlotRules() = default;

  virtual void ExtendInit(Core::Value& data, const Core::Value& saved) const {}
  // The strip set that a spin of the state lands on, in place of the state's own; empty for the state's.
  virtual std::string ChooseStrips(SlotPlay& play, std::string_view state) const { return {}; }
  // The reels have landed; may change the spin's grid and multiplier before it is evaluated.
  virtual void ChangeGrid(SlotPlay& play, Spin& spin) const {}
  // The spin is evaluated; may change its wins, and add free spins, feature wins, offers and values.
  virtual void AddFeatures(SlotPlay& play, Spin& spin) const {}
  // A paid or free spin is over, with its tumbles; may play further spins, such as respins.
  virtual void AfterRound(SlotPlay& play) const {}
  // Plays what the player chose, at the bet of the last spin. False refuses a pick that is not on offer.
  virtual bool Pick(SlotPlay& play, std::string_view pick) const { return false; }
  // A pick that the player could make now, which the simulator plays as a player would.
  virtual std::optional<std::string> OfferedPick(const Core::Value& saved) const { return std::nullopt; }
};

// Makes rules from the settings under their name in a machine's `rules`.
using RulesFactory = std::function<std::unique_ptr<SlotRules>(const SlotMath&, const Core::Value& settings)>;
using RuleBook = std::map<std::string, RulesFactory, std::less<>>;

// Everything in the folder rules/.
RuleBook StandardRules();

}  // namespace Backend

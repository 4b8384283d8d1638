/*
 * Makes playable machines from the authored math on demand and keeps them in `prepared`. Find
 * works out at each call which math the configuration puts in force, and makes the machine anew
 * only when that differs from the math the kept one was made from. Hold then shares ownership of
 * what Find returned, so that a search can go on with it while later requests replace it.
 */
#include "backend/slots/floor.h"

#include <algorithm>
#include <stdexcept>

#include "backend/slots/rules/rule_book.h"
#include "core/json.h"
#include "core/text.h"

namespace Backend {
namespace {

// The same test as the game's own, which also reads both values from their text.
bool HasFreeTokens(const Core::Value& configuration, const std::string& gameId) {
  const Core::Value& enabled = configuration["mobile.casino.features.gloamcoffer.enabled"];
  // An absent or unreadable value counts as off.
  if (!(enabled.IsText() ? Core::TryParseBool(enabled.Text()) : enabled.TryBool()).value_or(false))
    return false;
  const Core::Value& list = configuration["mobile.casino.features.gloamcoffer.configuration"];
  const Core::Value parsed = list.IsText() ? Core::TryParseJson(list.Text()).value_or(Core::Value()) : list;
  const Core::Value& first = parsed[0];
  return first["cpxType"] == Core::Value("TokenAndMultiplier") &&
         std::ranges::count(first["games"].Items(), Core::Value(gameId)) > 0;
}

}  // namespace

SlotFloor::SlotFloor(const GameData& data) : data(data) {}

SlotFloor::~SlotFloor() = default;

const SlotMachine* SlotFloor::Find(std::string_view gameId) {
  const Machine* machine = data.FindMachine(gameId);
  if (!machine || !machine->math.HasValue()) return nullptr;

  const Core::Value math = MathInForce(*machine);
  // Keyed by the machine's own id, not by the one asked for, so that its variants share one entry.
  Prepared& entry = prepared[machine->gameId];
  // A new entry has no math yet, so it differs too and is filled here.
  if (entry.math != math) entry = {math, std::make_shared<SlotMachine>(machine->gameId, math, rules)};
  return entry.machine.get();
}

std::shared_ptr<const SlotMachine> SlotFloor::Hold(const SlotMachine& machine) const {
  const auto found = prepared.find(machine.Id());
  if (found == prepared.end() || found->second.machine.get() != &machine)
    throw std::logic_error("The machine " + machine.Id() + " is not the one in force.");
  return found->second.machine;
}

// A game that has the free-token feature off would credit less than an award pays, so the configuration
// alone decides whether there are any.
Core::Value SlotFloor::MathInForce(const Machine& machine) const {
  // A copy, as the rules are changed below and the game data must stay as authored.
  Core::Value math = machine.math.Clone();
  Core::Value ruleSettings = Core::Value::Map(math["rules"].Members());
  const Core::Value authored = ruleSettings[kFreeTokensRules];
  ruleSettings.Remove(kFreeTokensRules);
  // With the feature on, a machine whose math has no such rule still gets it, with empty settings.
  if (math["dialect"] != Core::Value("Partner") && HasFreeTokens(data.configuration, machine.gameId)) {
    ruleSettings.Set(kFreeTokensRules, authored.HasValue() ? authored : Core::Value::Map());
  }
  math.Set("rules", ruleSettings);
  return math;
}

}  // namespace Backend

// A rocket wild fires in one of eight directions, and every cell along its flight turns wild. The reply names
// the direction and the cells; the game draws the flight and shows the wins on the rocket's own tiles.
#include "backend/slots/play.h"
#include "backend/slots/rules/rule_book.h"
#include "core/value_mapping.h"

namespace Backend {
namespace {

using Core::Value;

struct RocketWildSettings {
  static void Describe(Core::TypeTable<RocketWildSettings>& type) {
    type.Field("symbol", &RocketWildSettings::symbol).Field("wild", &RocketWildSettings::wild);
  }

  std::string symbol;
  // What the cells of the flight become.
  std::string wild;
};

// In the order of the game's directions, from up clockwise; rows count down.
struct Direction {
  const char* name;
  int reels;
  int rows;
};

constexpr Direction kDirections[] = {{"UP", 0, -1},        {"UP_RIGHT", 1, -1}, {"RIGHT", 1, 0},
                                     {"DOWN_RIGHT", 1, 1}, {"DOWN", 0, 1},      {"DOWN_LEFT", -1, 1},
                                     {"LEFT", -1, 0},      {"UP_LEFT", -1, -1}};

class RocketWildRules final : public SlotRules {
 public:
  RocketWildRules(const SlotMath& math, const RocketWildSettings& settings)
      : rocket(math.IdOf(settings.symbol)), wild(math.IdOf(settings.wild)) {}

  // The game can show only one rocket at a time.
  void ChangeGrid(SlotPlay& play, Spin& spin) const override {
    const std::vector<Cell> rockets = spin.landed.Find(rocket).List();
    if (rockets.size() != 1) return;
    std::vector<std::vector<Cell>> flights;
    std::vector<const Direction*> directions;
    for (const Direction& direction : kDirections) {
      std::vector<Cell> cells = Flight(spin.grid, rockets.front(), direction);
      if (cells.empty()) continue;
      flights.push_back(std::move(cells));
      directions.push_back(&direction);
    }
    const std::size_t chosen = play.random.Index(flights.size());
    Value wilds = Value::Array();
    for (const Cell& cell : flights[chosen]) {
      spin.grid.at[cell.reel][cell.row] = static_cast<std::uint8_t>(wild);
      wilds.Add(Value::Map({{"x", cell.reel}, {"y", cell.row}}));
    }
    spin.values.Set("rocketWild", Value::Map({{"direction", directions[chosen]->name}, {"wilds", wilds}}));
    play.Mark("rocketWild");
  }

 private:
  static std::vector<Cell> Flight(const Grid& grid, Cell from, const Direction& direction) {
    std::vector<Cell> cells;
    for (Cell cell{from.reel + direction.reels, from.row + direction.rows};
         cell.reel >= 0 && cell.reel < grid.reels && cell.row >= 0 && cell.row < grid.rows[cell.reel];
         cell = {cell.reel + direction.reels, cell.row + direction.rows}) {
      cells.push_back(cell);
    }
    return cells;
  }

  SymbolId rocket;
  SymbolId wild;
};

}  // namespace

std::unique_ptr<SlotRules> MakeRocketWildRules(const SlotMath& math, const Core::Value& settings) {
  return std::make_unique<RocketWildRules>(math, Core::FromValue<RocketWildSettings>(settings));
}

}  // namespace Backend

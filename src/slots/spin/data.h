// The values in which a spin's outcome travels through the kit.
#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "slots/partner/spin_record.h"
#include "slots/spin/parser_types.h"

namespace Qor::Slots::Services::Data {

// A cell of the grid: x is the reel from the left, y the visible row from the top.
struct GridCoord {
  static void Describe(Core::TypeTable<GridCoord>& type);

  std::int32_t x = 0;
  std::int32_t y = 0;

  auto operator<=>(const GridCoord&) const = default;
};

// Symbol names by reel, then by row.
using SymbolGrid = std::vector<std::vector<std::string>>;

// One paying line, way or scatter.
struct WinLineVO {
  // The product of the numbers of cells on each reel; 1 without cells.
  std::int32_t CalculatedWays() const;
  WinLineVO WithCoordinates(std::vector<GridCoord> newWinCoordinates) const;
  std::string ToString() const;

  std::string SymbolID;
  // In the partner dialect, "-1" for a scatter and the number of ways for a ways win.
  std::string PaylineID;
  std::vector<GridCoord> WinCoordinates;
  std::int64_t WinValue = 0;
  std::int32_t WinsInARow = 0;
  // The partner's number of the winning symbol.
  std::int32_t WinningType = 0;
  std::int32_t Ways = 1;
  bool IsJackpot = false;
  bool IsScatterOutcome = false;

  bool operator==(const WinLineVO&) const = default;
};

// Without repeats, in order of first appearance.
std::vector<GridCoord> DistinctCoordinates(const std::vector<WinLineVO>& winLines);

struct WinDataVO {
  std::vector<GridCoord> GetAllWinCoords() const { return DistinctCoordinates(WinLines); }

  std::vector<WinLineVO> WinLines;
  // As the reply gives it, which need not be the sum of the lines.
  std::int64_t TotalWin = 0;
  bool TumblingOccurs = false;
};

struct SpinResultVO {
  // A missing or null entry gives 0, false or empty text.
  template <class T>
  T GetGameSpecificValue(std::string_view id) const {
    const Core::Value& value = GameSpecificValues[id];
    return value.HasValue() ? ParserTypes::ConvertValue<T>(value) : T();
  }
  // Does nothing when there is no such reel.
  void OverrideReelStop(std::int32_t reelIndex, std::int32_t stopValue);
  std::string ToString() const;

  std::vector<std::int32_t> ReelStops;
  WinDataVO WinData;
  SymbolGrid ReelGridSymbols;
  std::string ReelGridId;
  // Names of GameModeEnum, or a game's own.
  std::string GameState;
  std::string NextGameState;
  std::int32_t Multiplier = 0;
  // The partner's replacement symbol for each reel.
  std::vector<std::int32_t> ReelReplacements;
  // A map. The kit's dialect seeds it with the configured keys, so a key may be present and null.
  Core::Value GameSpecificValues = Core::Value::Map();
  bool TumblingOccurs = false;
  bool BonusTriggered = false;
  // For consumers to fill; the parsers leave it at 0.
  std::int64_t TotalSessionWin = 0;
  std::optional<SpinRecord> Apex5SpinRecord;
};

// Results and sessions are shared by their holders, and there are none before the first spin. A flow that
// reads one too early gets an exception, not a crash.
template <class T>
class CheckedPtr : public std::shared_ptr<T> {
 public:
  using std::shared_ptr<T>::shared_ptr;
  CheckedPtr(std::shared_ptr<T> pointer) : std::shared_ptr<T>(std::move(pointer)) {}

  T* operator->() const {
    if (!*this) throw Core::MissingObjectError("There is no " + Core::ShortName(typeid(T)) + " yet");
    return this->get();
  }
  T& operator*() const { return *operator->(); }
};

using SpinResultPtr = CheckedPtr<SpinResultVO>;

// All the spins that one reply decides.
struct GameSessionVO {
  // A session that names no game or bet, and tumbles when one of its results does.
  static GameSessionVO Of(std::vector<SpinResultPtr> spinResultVos, std::int64_t totalCreditsWon);

  bool ContainsTumblingSpins() const { return TumblingOccurs; }

  std::string GameId;
  std::int64_t BaseBet = 0;
  std::int32_t CoinValue = 0;
  std::int64_t GameSessionWin = 0;
  // Those not yet played: the spin service takes them from the front.
  std::vector<SpinResultPtr> SpinResults;
  bool TumblingOccurs = false;
};

using GameSessionPtr = CheckedPtr<GameSessionVO>;

}  // namespace Qor::Slots::Services::Data

namespace Qor::Slots {
using Services::Data::GameSessionPtr;
using Services::Data::GameSessionVO;
using Services::Data::GridCoord;
using Services::Data::SpinResultPtr;
using Services::Data::SpinResultVO;
using Services::Data::SymbolGrid;
using Services::Data::WinDataVO;
using Services::Data::WinLineVO;
}  // namespace Qor::Slots

/*
 * Turns a spin reply into a game session with its list of spin results. Parse reads the session's
 * fields and passes each entry of "results" to ParseResult, which reads the grid, the states and
 * the wins, then corrects the total win where the free-token feature or the end of respins calls
 * for it. Malformed data is reported by exception, so a caller never gets a half-read session.
 */
#include "slots/spin/slots_spin_result_parser.h"

#include "core/numbers.h"
#include "core/text.h"

namespace Qor::Slots::Services::Parsers {
namespace {

using ParserTypes::Basic;
using ParserTypes::Required;

GridCoord ParseWinCoord(const Core::Value& coord) {
  return {Basic<std::int32_t>(coord, "x"), Basic<std::int32_t>(coord, "y")};
}

WinLineVO ParseWinPattern(const Core::Value& pattern) {
  WinLineVO line{.SymbolID = Basic<std::string>(pattern, "symbol"),
                 .PaylineID = Basic<std::string>(pattern, "paylineId"),
                 .WinCoordinates = ParserTypes::Objects(pattern, "winCoords", ParseWinCoord),
                 .WinValue = Basic<std::int64_t>(pattern, "winAmount"),
                 .IsJackpot = Basic<bool>(pattern, "jackpot")};
  // The count comes from the coordinates and is not read from the reply: three entries in
  // "winCoords" give 3, an empty list 0.
  line.WinsInARow = Core::Count(line.WinCoordinates);
  return line;
}

WinDataVO ParseWinData(const Core::Value& winData) {
  const Core::Value& amount = winData["winAmount"];
  // The amount is checked by hand so that a missing, null or fractional win fails loudly and is
  // not taken for some number.
  if (!amount.IsInteger()) throw Core::ConversionError("Expected an integer in \"winAmount\"");
  return {ParserTypes::Objects(winData, "winPatterns", ParseWinPattern), amount.ToInt64()};
}

// The reply's win includes the free-token multiplier, which the game shows as a step of its own.
std::int64_t WithoutFreeTokenMultiplier(std::int64_t win, const Core::Value& cpx) {
  // Only a "MULTIPLIER" award changes the win; without a "cpx" map it is returned untouched.
  if (!cpx.IsMap() || Core::FormatValue(Required(cpx, "award")) != "MULTIPLIER") return win;
  const std::int32_t multiplier =
      Core::TryParseInt32(Core::FormatValue(Required(cpx, "multiplier"))).value_or(1);
  // A win of 600 with multiplier 3 becomes 200. Text that is no 32-bit integer counts as 1 and
  // leaves 600, while 0 gives 0 and avoids a division by zero.
  return multiplier == 0 ? 0 : Core::Divide(win, multiplier);
}

}  // namespace

GameSessionPtr SlotsSpinResultParser::Parse(const Core::Value& data) {
  return std::make_shared<GameSessionVO>(
      GameSessionVO{.GameId = Basic<std::string>(data, "gameId"),
                    .BaseBet = Basic<std::int64_t>(data, "baseBet"),
                    .CoinValue = Basic<std::int32_t>(data, "coinValue"),
                    .GameSessionWin = Basic<std::int64_t>(data, "gameSessionWin"),
                    .SpinResults = ParserTypes::Objects(
                        data, "results", [this](const Core::Value& result) { return ParseResult(result); })});
}

SpinResultPtr SlotsSpinResultParser::ParseResult(const Core::Value& result) const {
  const std::string gameState = Required(result, "gameState").ToText();
  const std::string nextGameState = Required(result, "nextGameState").ToText();
  const Core::Value& values = ParserTypes::RequiredMap(result, "gameSpecificKeyValues");

  SpinResultVO spin{.ReelStops = ParserTypes::List<std::int32_t>(result, "stopPositions"),
                    .WinData = ParseWinData(ParserTypes::RequiredMap(result, "winData")),
                    .ReelGridSymbols = ParserTypes::ListList<std::string>(result, "reelGridState"),
                    .ReelGridId = Basic<std::string>(result, "reelGridId"),
                    .GameState = Core::ToUpper(gameState),
                    .NextGameState = Core::ToUpper(nextGameState)};

  if (freeTokens && freeTokens->IsCoinPixieEnabled())
    spin.WinData.TotalWin = WithoutFreeTokenMultiplier(spin.WinData.TotalWin, values["cpx"]);
  // The states are compared as the backend sent them, not in upper case. This comes after the
  // multiplier step, so the respins total replaces the win undivided.
  if (gameState == "RESPINS" && nextGameState == "BASEGAME") {
    spin.WinData.TotalWin = Basic<std::int64_t>(values, "respinsTotalWin");
  }

  for (const std::string& key : remoteConfig.GameSpecificValuesConfigVo.GameSpecificValuesKeys) {
    if (spin.GameSpecificValues.Contains(key)) {
      throw std::invalid_argument("The game-specific key \"" + key + "\" is configured twice");
    }
    // Each configured key starts as null, so readers find it even when the reply leaves it out.
    // The reply's own values must be set afterwards, or these nulls would overwrite them.
    spin.GameSpecificValues.Set(key, Core::Value::Null());
  }
  for (const auto& [key, value] : values.Members()) spin.GameSpecificValues.Set(key, value);
  return std::make_shared<SpinResultVO>(std::move(spin));
}

}  // namespace Qor::Slots::Services::Parsers

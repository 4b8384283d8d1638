/*
 * Runs a title's win lines through the base looper and writes the message of each. StartLooping
 * turns the lines into entries that carry the winning animation and the message settings, and
 * Begin takes them over; DrawLine and ShowMessage then serve one entry at a time. The options that
 * they and Coins read belong to the loop.
 */
#include "games/shared/win_lines_looper/win_lines_looper.h"

#include <algorithm>
#include <set>

#include "core/format.h"
#include "slots/utils/formatting_tools.h"

namespace Games::Shared::WinLines {

std::string TitleWinLinesLooper::LineMessage(std::string_view format, const std::string& win,
                                             const std::string& paylineId, std::int64_t ways) {
  std::vector<Core::Value> arguments = {Core::Value(win), Core::Value(paylineId), Core::Value(ways)};
  // With three real arguments, the places 3 to 9 are filled with the texts "{3}" to "{9}", so
  // those placeholders come out unchanged.
  constexpr std::size_t kPlaceholders = 10;
  while (arguments.size() < kPlaceholders) arguments.emplace_back(Core::Format("{{{0}}}", arguments.size()));
  return Core::FormatValues(format, arguments);
}

void TitleWinLinesLooper::StartLooping(std::vector<WinLineVO> winLineVOs,
                                       const LoopingOptions& loopingOptions) {
  std::vector<Entry> lines;
  for (WinLineVO& line : winLineVOs)
    lines.push_back({std::move(line), Qor::Slots::TileAnimation::WIN, loopingOptions.messageFormat,
                     loopingOptions.messageContainerId});
  Begin(std::move(lines), loopingOptions);
}

std::string TitleWinLinesLooper::Coins(std::int64_t amount) const {
  return Qor::Slots::Utils::FormattingTools::FormatCoins(amount, options.coinFormat);
}

void TitleWinLinesLooper::DrawLine(const WinLineVO& line, std::size_t) {
  paylines->ShowWinline(line, options.winLineCoinFormat);
}

void TitleWinLinesLooper::ShowMessage(const Entry& entry) {
  const WinLineVO& line = entry.line;
  std::int64_t ways = WaysOf(line);
  // One way or none keeps the entry's own format.
  std::string format =
      options.withWaysMessageFormat && ways > 1 ? options.waysMessageFormat : entry.messageFormat;
  if (options.withIconsOnMessage) {
    std::vector<std::string> icons;
    if (line.SymbolID == "S") {
      // A scatter's message counts the scatters on all the reels.
      format = options.waysMessageFormat;
      // From here ways holds the number of scatters, and the plain message below uses it too.
      ways = 0;
      for (const auto& reel : spinData->GetReelGridSymbols()) ways += std::ranges::count(reel, line.SymbolID);
      icons = {line.SymbolID};
    } else {
      // A set, because a reel can hold several winning cells: cells on the reels 0, 1, 1 and 2
      // give three icons.
      std::set<int> reels;
      for (const Qor::Slots::GridCoord coord : line.WinCoordinates) reels.insert(coord.x);
      icons.assign(reels.size(), line.SymbolID);
    }
    messages->ShowWithIcons(LineMessage(format, Coins(line.WinValue), line.PaylineID, ways),
                            options.messageContainerId, icons);
    if (!PlainAfterIcons()) return;
  }
  const std::string plain = LineMessage(format, Coins(line.WinValue), line.PaylineID, ways);
  messages->Show(Amend(line, format, ways, plain), options.messageContainerId);
}

}  // namespace Games::Shared::WinLines

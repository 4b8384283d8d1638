/*
 * Turns an authored message into final text and sends it to a bar as one step of a sequence.
 * Execute builds the text, with TextOf reading the current free spins and win figures, and passes
 * it to the DisplayMessage of the concrete task, then completes.
 */
#include "slots/message_display/tasks.h"

#include "core/runtime.h"
#include "core/text.h"
#include "slots/utils/formatting_tools.h"

namespace Qor::Slots::MessageDisplay {

void DisplayMessageVO::Describe(Core::TypeTable<DisplayMessageVO>& type) {
  type.Field("id", &DisplayMessageVO::id)
      .Field("message", &DisplayMessageVO::message)
      .Field("arguments", &DisplayMessageVO::arguments);
}

void BaseDisplayMessageTask::Execute() {
  // A reply that lacks what the message needs must not keep the win from being credited.
  Core::Guarded([this] { DisplayMessage(config.id, BuildMessage()); });
  // Stays outside the guarded call, so the sequence goes on even when no message could be shown.
  Complete();
}

std::string BaseDisplayMessageTask::BuildMessage() const {
  std::string message = config.message;
  // Replaces one placeholder for each argument in order, so a "{2}" with only two arguments stays
  // in the text as written.
  for (std::size_t i = 0; i < config.arguments.size(); ++i) {
    message = Core::Replace(message, "{" + std::to_string(i) + "}", TextOf(config.arguments[i]));
  }
  return message;
}

std::string BaseDisplayMessageTask::TextOf(MessageArgument argument) const {
  using Utils::FormattingTools::FormatCoins;
  switch (argument) {
    case MessageArgument::FREESPINS_TOTAL:
      return std::to_string(freeSpins.TotalFreeSpins());
    case MessageArgument::FREESPINS_CURRENT:
      // Counts from one: with 10 spins in total and 7 remaining, this gives 10 - 7 + 1 = 4.
      return std::to_string(freeSpins.TotalFreeSpins() - freeSpins.RemainingFreeSpins() + 1);
    case MessageArgument::FREESPINS_AWARDED:
      return std::to_string(freeSpins.FreeSpinsAwarded());
    case MessageArgument::RUNNING_TOTAL_WIN:
      return FormatCoins(freeSpins.GetRunningTotalWin());
    case MessageArgument::TOTAL_WIN:
      return FormatCoins(wins.TotalWin());
    case MessageArgument::SAVED_TOTAL_WIN:
      return FormatCoins(wins.SavedTotalWin());
    case MessageArgument::WIN_LINES_COUNT:
      return std::to_string(wins.GetWinLineCount());
  }
  // A value without a case above turns its placeholder into empty text.
  return {};
}

void DisplayMessageWithFirstWinlineIconsTask::DisplayMessage(const std::string& id,
                                                             const std::string& message) {
  std::vector<std::string> icons;
  // front() needs a win line, hence the test. Without a win the list stays empty, and a bar with
  // an icons mode still switches to it and drops its old icons.
  if (wins.HasWin()) icons = tiles.GetSymbolIdsForCoords(wins.GetWinLines().front().WinCoordinates);
  executor.ShowWithIcons(message, id, icons);
}

}  // namespace Qor::Slots::MessageDisplay

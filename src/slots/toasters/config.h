/*
 * Holds the texts of the toasters and registers each under a string key, so that they can be set
 * as data.
 */
#pragma once

#include <string>

#include "core/type_table.h"

namespace Qor::Slots::Keypad::Toasters {

// A game's toaster messages. The comments list what fills {0}, {1} and {2}; any other placeholder stays.
struct ToastersConfigVO {
  // A message needs an entry here besides its member; without one the type table does not know it.
  static void Describe(Core::TypeTable<ToastersConfigVO>& type) {
    using Self = ToastersConfigVO;
    type.Field("gameWaysMessage", &Self::gameWaysMessage)
        .Field("winSingleWayMessage", &Self::winSingleWayMessage)
        .Field("winWaysMessage", &Self::winWaysMessage)
        .Field("winlineMessageOnlyOneWay", &Self::winlineMessageOnlyOneWay)
        .Field("winlineMessage", &Self::winlineMessage)
        .Field("gameTotalWinMessage", &Self::gameTotalWinMessage)
        .Field("gameOverMessage", &Self::gameOverMessage)
        .Field("freeGamesWinMessage", &Self::freeGamesWinMessage)
        .Field("freeGamesNoWinMessage", &Self::freeGamesNoWinMessage)
        .Field("bonusSelectMessage", &Self::bonusSelectMessage)
        .Field("bonusRetriggerMessage", &Self::bonusRetriggerMessage)
        .Field("bonusRoundMessage", &Self::bonusRoundMessage)
        .Field("bonusRoundEndedMessage", &Self::bonusRoundEndedMessage)
        .Field("paylineMessage", &Self::paylineMessage)
        .Field("scatterBucksMessage", &Self::scatterBucksMessage)
        .Field("wayWinPaysMessageSingle", &Self::wayWinPaysMessageSingle)
        .Field("wayWinPaysMessage", &Self::wayWinPaysMessage);
  }

  // With 243 ways this reads "PLAYING 243 WAYS"; the total bet is on offer as {1}, which the
  // default leaves out.
  std::string gameWaysMessage = "PLAYING {0} WAYS";  // ways, total bet
  std::string winSingleWayMessage;
  std::string winWaysMessage;                         // ways
  std::string winlineMessageOnlyOneWay = "WIN {0}";   // win
  // A win of 5 per way on 4 ways reads "WIN 5 x 4 WAYS"; the whole win, 20, is there for a text
  // that uses {2}.
  std::string winlineMessage = "WIN {0} x {1} WAYS";  // win per way, ways, win; or only the count of lines
  std::string gameTotalWinMessage = "GAME PAYS {0}";  // win
  std::string gameOverMessage = "GAME OVER";
  std::string freeGamesWinMessage = "FREE GAMES PAYS {0}";  // win
  std::string freeGamesNoWinMessage;
  std::string bonusSelectMessage;
  std::string bonusRetriggerMessage;
  std::string bonusRoundMessage = "PLAYING FREE GAMES REELS";
  std::string bonusRoundEndedMessage = "FREE GAMES COMPLETE";
  std::string paylineMessage = "LINE {0} PAYS {1}";                // line from 1, win
  std::string scatterBucksMessage = "SCATTER BUCKS PAYS {0}";      // win
  std::string wayWinPaysMessageSingle = "WAY WIN PAYS {0}";        // total
  // A win of 5 with multiplier 3 reads "WAY WIN PAYS 5 X 3 = 15"; the total comes in as a value of
  // its own, as the text does no arithmetic.
  std::string wayWinPaysMessage = "WAY WIN PAYS {0} X {1} = {2}";  // win, multiplier, total
};

}  // namespace Qor::Slots::Keypad::Toasters

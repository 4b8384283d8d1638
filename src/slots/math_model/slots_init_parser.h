/*
 * Declares a parser that takes one init reply and hands its parts to the reels, coin values,
 * paytable and paylines models passed to its constructor. It owns none of them and keeps
 * references, so each must outlive the parser.
 */
#pragma once

#include "slots/bets/coin_values_config.h"
#include "slots/math_model/init_parser.h"
#include "slots/paytable/models.h"
#include "slots/reels/reels_model.h"

namespace Qor::Slots::Parser {

// One stop for each strip, drawn evenly.
std::vector<std::int32_t> RandomReelStops(const Reels::Models::ReelGridSet& strips);

// Reads the init reply in the kit's own dialect.
class SlotsInitParser : public InitParser {
 public:
  SlotsInitParser(Reels::Models::IReelsModel& reels, Bets::IAvailableCoinValuesConfigVO& coinValues,
                  IPaytableModel& paytable, IPaylinesModel& paylines,
                  const Symbols::RandomMathModelConfigVO* randomMathModel)
      : reels(reels),
        coinValues(coinValues),
        paytable(paytable),
        paylines(paylines),
        randomMathModel(randomMathModel) {}

 protected:
  void PopulateCommonModels(const Core::Value& data) override;

 private:
  void PopulateReels(const Core::Value& data);
  void PopulateCoinValues(const Core::Value& data);

  Reels::Models::IReelsModel& reels;
  Bets::IAvailableCoinValuesConfigVO& coinValues;
  IPaytableModel& paytable;
  IPaylinesModel& paylines;
  // Held as a pointer, so unlike the references beside it, it can be null; the constructor stores
  // it without a check.
  const Symbols::RandomMathModelConfigVO* randomMathModel;
};

}  // namespace Qor::Slots::Parser

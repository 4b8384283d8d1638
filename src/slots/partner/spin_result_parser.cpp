/*
 * Turns a partner's spin reply into a game session with one result for each spin record. The reply
 * is first read into plain structs; then each record in turn becomes a result, and a counter
 * writes the free-spin values into it. The counter looks over the whole reply beforehand and
 * carries totals from record to record, so records must be handled once each and in order. The
 * restore task at the end puts a saved result back on the reels.
 */
#include "slots/partner/spin_result_parser.h"

#include <algorithm>

#include "core/numbers.h"
#include "slots/providers/free_spins_model.h"

namespace Qor::Slots::Apex5 {
namespace {

using ParserTypes::Basic;
using Services::Data::SpinDataResponse;

// Reads every field of an outcome but spinsValue, which keeps its zero.
SpinOutcome ReadSpinOutcome(const Core::Value& outcome) {
  return {.ofAKindCount = Basic<std::int32_t>(outcome, "ofAKindCount"),
          .winningType = Basic<std::int32_t>(outcome, "winningType"),
          .pairs = ParserTypes::ListList<std::int32_t>(outcome, "pairs"),
          .rightToLeft = Basic<bool>(outcome, "rightToLeft"),
          .numberOfWays = Basic<std::int32_t>(outcome, "numberOfWays"),
          .symbol = Basic<std::int32_t>(outcome, "symbol"),
          .creditsValue = Basic<std::int64_t>(outcome, "creditsValue"),
          .type = Basic<std::string>(outcome, "type"),
          .multiplier = Basic<std::int32_t>(outcome, "multiplier"),
          .paylineIndex = Basic<std::int32_t>(outcome, "paylineIndex"),
          .displayValue = Basic<std::int64_t>(outcome, "displayValue"),
          .affectedReels = ParserTypes::List<std::int32_t>(outcome, "affectedReels"),
          .reel = Basic<std::int32_t>(outcome, "reel"),
          .row = Basic<std::int32_t>(outcome, "row")};
}

SpinRecord ReadSpinRecord(const Core::Value& record) {
  return {.bonus = Basic<bool>(record, "bonus"),
          .bonusTriggered = Basic<bool>(record, "bonusTriggered"),
          .creditsWon = Basic<std::int64_t>(record, "creditsWon"),
          .outcomes = ParserTypes::Objects(record, "outcomes", ReadSpinOutcome),
          .replacement = ParserTypes::List<std::int32_t>(record, "replacement"),
          .respin = Basic<bool>(record, "respin"),
          .respinTriggered = Basic<bool>(record, "respinTriggered"),
          .spinsWon = Basic<std::int32_t>(record, "spinsWon"),
          .stops = ParserTypes::List<std::int32_t>(record, "stops"),
          .tumblingOccurs = Basic<bool>(record, "tumblingOccurs")};
}

SpinDataResponse ReadSpinDataResponse(const Core::Value& data) {
  // The session may be the reply itself or sit one level down under data; the presence of
  // spinRecords decides.
  const Core::Value& session = data.Contains("spinRecords") ? data : ParserTypes::RequiredMap(data, "data");
  return {.responseId = Basic<std::int32_t>(session, "responseId"),
          .success = Basic<bool>(session, "success"),
          .errorCode = Basic<std::int32_t>(session, "errorCode"),
          .spinRecords = ParserTypes::Objects(session, "spinRecords", ReadSpinRecord),
          .totalCreditsWon = Basic<std::int64_t>(session, "totalCreditsWon"),
          .totalSpinsWon = Basic<std::int32_t>(session, "totalSpinsWon")};
}

// Free spins won in the base game are no retrigger and give 0 here. Only a free spin that triggers
// again returns its spinsWon.
std::int32_t RetriggeredSpins(const SpinRecord& record) {
  return record.bonus && record.bonusTriggered ? record.spinsWon : 0;
}

// Gives each record of a reply, in turn, its free-spin values. A retrigger counts only once it is reached.
class PartnerFreeSpinsCounter {
 public:
  // Counts what the whole reply holds before the first Write. Each cascade ends with one record
  // that does not tumble, so counting those records counts the free spins. Retriggered spins are
  // then taken off until they are won: 15 cascades with 5 from a retrigger start at 10.
  PartnerFreeSpinsCounter(const SpinDataResponse& response, bool tumbles)
      : response(response), tumbles(tumbles) {
    for (const SpinRecord& record : response.spinRecords) {
      retriggersAhead += RetriggeredSpins(record);
      if (record.bonus && !record.tumblingOccurs) ++cascadesLeft;
    }
    cascadesLeft -= retriggersAhead;
  }

  // Must be called once for each index, from 0 upwards, because it moves the counters along.
  void Write(std::int32_t index, Core::Value& values) {
    const SpinRecord& record = response.spinRecords[index];
    // Taken off before the values are written, so the retriggering record already shows its new
    // spins. With a total of 15 and a retrigger of 5 at record 4, records 0 to 3 show 10 and
    // record 4 shows 15.
    retriggersAhead -= RetriggeredSpins(record);
    if (record.bonus) CountCascade(index);
    // The first record's win is the base game's, which the round's total leaves out.
    if (index > 0) roundWin = Core::SaturatingAdd(roundWin, record.creditsWon);

    const std::int32_t recordsLeft = Core::Count(response.spinRecords) - 1 - index;
    values.Set(FreespinsValues::freespins, response.totalSpinsWon - retriggersAhead);
    // Without tumbling, each later record is one spin. For a base spin and 15 free spins with 5
    // retriggered at record 4, record 3 shows 12 - 5 = 7 and record 4 shows 11.
    values.Set(FreespinsValues::freespinsRemaining, tumbles ? cascadesLeft : recordsLeft - retriggersAhead);
    // Wins of 50, 20 and 30 are shown as 50, 20 and 50: the total starts afresh after the first
    // record.
    values.Set(FreespinsValues::runningTotalWin, index == 0 ? record.creditsWon : roundWin);
  }

 private:
  void CountCascade(std::int32_t index) {
    if (index > 0) {
      const SpinRecord& previous = response.spinRecords[index - 1];
      // A new cascade starts after a record that did not tumble. The base spin that triggered the
      // bonus may itself be marked as tumbling, yet the next record is a new free spin, so the
      // first such trigger counts as well. Later on, a tumbling retrigger is followed by more of
      // the same cascade.
      if (!previous.tumblingOccurs || (previous.bonusTriggered && isFirstTriggeringSpin)) {
        isFirstTriggeringSpin = false;
        // A spin is taken off when its cascade starts, not when it ends. If a base spin is
        // followed by a cascade of two records and one of a single record, the values are 2, 1, 1,
        // 0.
        --cascadesLeft;
      }
    }
    // Puts back the retriggered spins that the constructor took off. A negative number of spins
    // adds nothing.
    cascadesLeft += std::max(response.spinRecords[index].spinsWon, 0);
  }

  // Only a reference, so the reply must outlive the counter; Parse keeps both as locals.
  const SpinDataResponse& response;
  bool tumbles;
  std::int32_t retriggersAhead = 0;
  // Where reels tumble, a free spin is a whole cascade of records.
  std::int32_t cascadesLeft = 0;
  bool isFirstTriggeringSpin = true;
  std::int64_t roundWin = 0;
};

}  // namespace

GameSessionPtr Apex5SpinResultParser::Parse(const Core::Value& data) {
  const SpinDataResponse response = ReadSpinDataResponse(data);
  const std::vector<SpinRecord>& records = response.spinRecords;
  // One tumbling record is enough to make the whole session count by cascades, so this must be
  // known before the counter is built.
  hasTumbling = std::ranges::any_of(records, &SpinRecord::tumblingOccurs);

  PartnerFreeSpinsCounter freeSpins(response, hasTumbling);
  std::vector<SpinResultPtr> results;
  for (std::int32_t index = 0; index < Core::Count(records); ++index) {
    // The last record has no successor, and BuildResult then gets null.
    const SpinRecord* next = Core::HasIndex(records, index + 1) ? &records[index + 1] : nullptr;
    results.push_back(BuildResult(records[index], next));
    freeSpins.Write(index, results.back()->GameSpecificValues);
  }
  return std::make_shared<GameSessionVO>(GameSessionVO::Of(std::move(results), response.totalCreditsWon));
}

SpinResultPtr Apex5SpinResultParser::BuildResult(const SpinRecord& record, const SpinRecord* next) {
  const std::string gameState = record.bonus ? "FREESPINS" : "BASEGAME";
  // A trigger leads to free spins even from the last record. Otherwise a free spin is followed by
  // another only if the next record is one, so the last one leads back to the base game.
  const bool nextIsFree = record.bonusTriggered || (record.bonus && next && next->bonus);
  SpinResultVO result{.ReelStops = record.stops,
                      .WinData = winDataParser.PopulateWinData(record),
                      .ReelGridId = gameState,
                      .GameState = gameState,
                      .NextGameState = nextIsFree ? "FREESPINS" : "BASEGAME",
                      .ReelReplacements = record.replacement,
                      .TumblingOccurs = record.tumblingOccurs,
                      .BonusTriggered = record.bonusTriggered,
                      .Apex5SpinRecord = record};
  for (const auto& reel : winDataParser.GridOf(record))
    result.ReelGridSymbols.push_back(symbols.GetNames(reel));
  // The multipliers of the outcomes are added, not multiplied: 2 and 3 add 5.
  for (const SpinOutcome& outcome : record.outcomes) result.Multiplier += outcome.multiplier;
  // This model is shared by all results and set while parsing, record by record, so the last
  // record's replacements are the last it receives.
  substitutions.SetReelReplacements(Apex5ReplacementHelper::GetReelReplacements(symbols, record.replacement));
  return std::make_shared<SpinResultVO>(std::move(result));
}

void Apex5RestoreReelsFromSavedReelsTask::Execute() {
  // A saved result must exist, as it is dereferenced unchecked. The reference is used until the
  // end of the restore.
  const SpinResultVO& saved = *spinData.SavedSpinResult();
  spinData.RestoreSpinResultToSaved();
  // The saved replacements are set before the scheduler places the reels and cleared only after
  // both of its calls, so that stops and tiles are restored with them in place.
  replacements.SetReelReplacements(
      Apex5ReplacementHelper::GetReelReplacements(symbols, saved.ReelReplacements));
  scheduler.ForceReelStops(saved.ReelStops);
  scheduler.RestoreTilesModel(saved.ReelStops);
  replacements.ClearSubstitutionSymbols();
  Complete();
}

}  // namespace Qor::Slots::Apex5

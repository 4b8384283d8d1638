// What is on the cards and what they have won this round: numbers, collectibles, daubs and called numbers per
// card, the patterns of the configuration by type, and one result per card. Cells are numbered row by row,
// cell = row x 5 + column; cell 12 is the free centre and holds -1.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/random.h"
#include "games/video_bingo/round/models.h"
#include "games/video_bingo/round/records.h"

namespace com::qorgames::videobingo {

using Grid = std::vector<std::vector<std::int32_t>>;

class CardsModel final : public VBModel {
 public:
  static constexpr std::int32_t metaDaubIndex = 12;

  struct CardModel {
    std::vector<std::int32_t> GetBingoCount() const { return bingoCounts; }
    // Five lines to the engine log, line i holding the daub flags of cells i, i + 5, ... i + 20.
    void PrintDaubData() const;
    void PrintExtraDaubData() const;

    std::int32_t index = 0;
    std::int32_t col = 0;
    std::int32_t row = 0;
    std::vector<std::int32_t> cellsData;
    std::vector<std::int32_t> cellsExtraData;
    std::vector<std::int32_t> daubData;
    std::vector<std::int32_t> daubDataType;
    std::vector<std::int32_t> calledNumberData;
    std::vector<std::int32_t> bingoCounts{0, 0, 0, 0, 0};
    std::vector<std::int32_t> collectedTiles{-1, -1, -1, -1, -1};
  };

  // A card that is not 5 x 5, or a number that is not decimal, throws std::invalid_argument; the cards built
  // before it stay.
  void LoadData(const std::vector<CardVO>& cards);
  void LoadData(const std::string& json);
  std::int32_t numCards() const { return static_cast<std::int32_t>(_cards.size()); }
  void Reset() override { _cards.clear(); }

  // The card's own lists. Card and cell indexes outside the cards throw std::out_of_range.
  std::vector<std::int32_t>& GetCellsDataForCard(std::int32_t card) { return Card(card).cellsData; }
  std::vector<std::int32_t>& GetDaubDataForCard(std::int32_t card) { return Card(card).daubData; }
  std::vector<std::int32_t>& GetDaubDataTypeForCard(std::int32_t card) { return Card(card).daubDataType; }
  std::vector<std::int32_t>& GetCellsExtraDataForCard(std::int32_t card) { return Card(card).cellsExtraData; }
  std::vector<std::int32_t>& GetCalledNumberDataForCard(std::int32_t card) {
    return Card(card).calledNumberData;
  }
  std::vector<std::int32_t>& GetBingoCountDataForCard(std::int32_t card) { return Card(card).bingoCounts; }
  std::vector<std::int32_t>& GetCollectedTilesForCard(std::int32_t card) { return Card(card).collectedTiles; }
  // The daub flags as five rows.
  Grid GetDaubDataForCardAsNestedList(std::int32_t card);

  void Daub(std::int32_t card, std::int32_t cell, std::int32_t daubType);
  void AddCalledNumber(std::int32_t card, std::int32_t cell) { Card(card).calledNumberData.at(cell) = 1; }
  bool IsCellDaubed(std::int32_t card, std::int32_t cell) { return Card(card).daubData.at(cell) == 1; }
  bool IsCollectibleCell(std::int32_t card, std::int32_t cell) {
    return Card(card).cellsExtraData.at(cell) != 0;
  }
  std::int32_t GetCollectibleCellId(std::int32_t card, std::int32_t cell) {
    return Card(card).cellsExtraData.at(cell);
  }

  // The daubed numbers as decimal text, in cell order; what the round's end sends to be verified.
  std::vector<std::string> GetDaubResultForCard(std::int32_t card);
  std::vector<std::vector<std::string>> GetDaubResultForCards(std::int32_t count);
  std::vector<std::vector<std::int32_t>> GetBingoCountsForCards(std::int32_t count);

  // Two puzzle pieces on each card, one before the centre and one after it, in place of the dealt ones.
  void UpdateDataForPuzzles(Core::Random& random);
  void UpdateEmptyPuzzleData();
  bool ValidateMetaData() const;

 private:
  CardModel& Card(std::int32_t card) { return _cards.at(card); }

  std::vector<CardModel> _cards;
};

class BingoResult {
 public:
  explicit BingoResult(std::int32_t index) : index(index) {}

  std::int32_t bingoCount() const { return static_cast<std::int32_t>(completedPatternIds.size()); }
  void addBingo(const Pattern& pattern);
  void UpdateCompletedBingo();
  void UpdateCompletedBingo(const Pattern& pattern);
  // Both grids are five rows of five; a cell of the overlay that is neither 0 nor -1 must equal the daub.
  static bool IsMatching(const Grid& overlay, const Grid& daubData);
  static bool HasBingoAnticipation(const Grid& overlay, const Grid& daubData);
  // The cell that is the only one missing, or -1.
  static std::int32_t getAnticipationIndex(const Grid& overlay, const Grid& daubData);
  static bool IsValidMatch(const BingoResult& result, std::int32_t patternId);
  void addAnticipationIndex(std::int32_t patternId, std::int32_t cell);
  void removeAnticipationIndex(std::int32_t patternId, std::int32_t cell);
  const std::vector<std::int32_t>* getAnticipationIndicesForPatternId(std::int32_t patternId) const;

  std::int32_t index;
  std::vector<std::int32_t> completedPatternIds;
  std::int32_t bonusBingoCount = 0;
  std::vector<Pattern> bingoPatternsFormed;
  std::map<std::int32_t, std::vector<std::int32_t>> activeAnticipation;
  std::uint64_t bingoWinnings = 0;
  std::uint64_t prizeWinnings = 0;
};

class BingoResultsModel final : public VBModel {
 public:
  void Init(std::int32_t numCards);
  BingoResult& resultForCard(std::int32_t index) { return _results.at(index); }
  std::int32_t GetTotalBingosForCard(std::int32_t index) { return resultForCard(index).bingoCount(); }
  std::int32_t GetTotalBingos() const;
  std::uint64_t GetTotalWinnings() const;
  std::int64_t JackpotWinnings() const { return jackpotWinnings; }
  void SetJackpotWinnings(std::int64_t winnings) { jackpotWinnings = winnings; }
  void Reset() override;

  std::int64_t jackpotWinnings = 0;

 private:
  std::vector<BingoResult> _results;
};

class PatternsModel final : public VBModel {
 public:
  explicit PatternsModel(ConfigModel& configModel) : configModel(configModel) {}
  ConfigModel& Config() const { return configModel; }

  // The overlays are made row by row here, once; a pattern that is not 5 x 5 throws std::invalid_argument.
  void InitWithData(std::vector<Pattern> patterns);
  void LoadData(const std::string& json);
  void UpdateAvailableTypes(bool isExtraAvailable, bool isBonusAvailable);
  // Null when no pattern has that type.
  const std::vector<Pattern>* GetPatternsByType(const std::string& type) const;
  std::string GetPatternTypeFromId(std::int32_t id) const;

  PatternsVO vo;
  std::vector<std::pair<std::string, std::vector<Pattern>>> patternsByType;
  std::vector<std::string> availablePatternTypes;

 private:
  void Init();

  ConfigModel& configModel;
};

}  // namespace com::qorgames::videobingo

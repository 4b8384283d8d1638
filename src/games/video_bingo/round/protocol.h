// The records of the video bingo requests and replies, and the engine configuration.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/type_table.h"
#include "core/value.h"
#include "games/video_bingo/round/records.h"

namespace com::qorgames::videobingo {

// One win of the verify reply.
struct BingoOutcome {
  static void Describe(Core::TypeTable<BingoOutcome>& type);

  std::int32_t multiplier = 0;
  std::int32_t cardId = 0;
  // "bonus" for a bonus pattern.
  std::string patternType;
  std::int32_t payout = 0;
  // "bingo" or "prizeBall".
  std::string type;
};

struct SessionState {
  static void Describe(Core::TypeTable<SessionState>& type);

  std::int32_t WinsThisSession = 0;
  std::int32_t GamePlayCounter = 0;
  std::int64_t TokenBalance = 0;
};

struct SpinResult {
  static void Describe(Core::TypeTable<SpinResult>& type);

  std::vector<BingoOutcome> Outcomes;
  std::int64_t TotalPayout = 0;
};

// The reply of play, power-up and verify.
struct VBSpinResult : SpinResult {
  static void Describe(Core::TypeTable<VBSpinResult>& type);

  std::int32_t extraBallPowerUpCount = 0;
  // The player's state after the request; the round reads its balance and round counter.
  SessionState state;
  std::vector<CardVO> vbCardList;
  // Enciphered: see EncryptionUtilXTea.
  std::string ballCallList;
  std::string purchasableBallsToCall;
  std::string guaranteedDaubBallsToCall;
  bool validFTUE = false;
};

// A reply, or none when it had no content or did not fit.
using VBSpinResultPtr = std::shared_ptr<VBSpinResult>;

// A per-line win record of the configuration format; nothing in the round reads it.
struct Outcome {
  static void Describe(Core::TypeTable<Outcome>& type);

  std::int32_t PaylineType = 0;
  std::vector<std::string> Symbols;
  std::vector<std::int32_t> IconPositions;
  std::int32_t PaylineIndex = 0;
  std::int32_t SymbolMultiplier = 0;
  std::int32_t Multiplier = 0;
  std::int64_t Payout = 0;
};

struct SpinParameters {
  static void Describe(Core::TypeTable<SpinParameters>& type);

  std::int32_t GameId = 0;
  std::optional<std::string> SlotConfigName;
  std::int64_t BetUnit = 0;
  std::int32_t NumLines = 0;
};

struct VBFreeRoundParams {
  static void Describe(Core::TypeTable<VBFreeRoundParams>& type);

  VBFreeRoundParams() = default;
  VBFreeRoundParams(bool active, bool selected) : isFreeRoundSelected(selected), isFreeRoundActive(active) {}

  bool isFreeRoundSelected = false;
  bool isFreeRoundActive = false;
};

// What the callers of the power-up and verify requests fill in; only what a request names is sent.
struct VBSpinParameters : SpinParameters {
  static void Describe(Core::TypeTable<VBSpinParameters>& type);

  VBSpinParameters() = default;
  VBSpinParameters(std::int64_t betUnit, std::int32_t numLines);
  // Leaves `cheatCode` absent.
  VBSpinParameters(std::string slotConfigName, std::int64_t betUnit, std::int32_t numLines);
  void SetFreeRoundData(const VBFreeRoundParams& params) { freeRoundData = params; }
  void SetSessionState(const SessionState& state) { sessionState = state; }

  std::int32_t cardCount = 0;
  bool isWildBallSelected = false;
  bool isBonusPatternSelected = false;
  bool isExtraPatternSelected = false;
  bool applyWildBall = false;
  bool verifyBingo = false;
  bool applyGuaranteedSingleDaub = false;
  bool applyGuaranteedDoubleDaub = false;
  std::optional<std::string> wildNumber;
  bool applyExtraBall = false;
  std::optional<std::string> powerUpType;
  std::vector<CardVO> vbCardList;
  std::optional<std::string> ballCallList;
  std::optional<std::string> purchasableBallsToCall;
  std::optional<std::string> guaranteedDaubBallsToCall;
  bool loadGameStateFromDB = true;
  // Per card, the daubed numbers as decimal texts.
  std::vector<std::vector<std::string>> daubedBallList;
  bool debitPlayer = false;
  bool creditPlayer = false;
  bool applyFTUE = false;
  std::optional<std::string> cheatCode;
  std::vector<std::vector<std::int32_t>> clientPayouts;
  std::optional<VBFreeRoundParams> freeRoundData;
  std::optional<SessionState> sessionState;
};

// The engine configuration as the round reads it.
class IVbEngineConfig {
 public:
  virtual ~IVbEngineConfig() = default;
  virtual const IVBClientConfig& GetClientConfig() const = 0;
  // The first of "miniGameEngines", unparsed; throws std::out_of_range when there is none.
  virtual Core::Value GetMiniGameEngine() const = 0;
  virtual const std::vector<Pattern>& GetPatterns() const = 0;
  virtual const std::vector<PayTableVO>& GetPaytable() const = 0;
  virtual const std::map<std::string, VBCommonPayTable>& GetPaytables() const = 0;
  virtual const std::vector<std::int64_t>& GetBetOptions() const = 0;
};

// The "result" of GET /videobingo/engineconfig. The meta game's engine records stay unparsed here; a meta
// game reads them as its own.
struct VbEngineConfig : IVbEngineConfig {
  static void Describe(Core::TypeTable<VbEngineConfig>& type);

  const IVBClientConfig& GetClientConfig() const override { return clientConfig; }
  Core::Value GetMiniGameEngine() const override;
  const std::vector<Pattern>& GetPatterns() const override { return patterns; }
  const std::vector<PayTableVO>& GetPaytable() const override { return PayTable; }
  const std::map<std::string, VBCommonPayTable>& GetPaytables() const override { return PayTables; }
  const std::vector<std::int64_t>& GetBetOptions() const override { return BetOptions; }
  // Throws std::out_of_range for a name that is absent.
  const VBCommonPayTable& GetPayTable(const std::string& name) const { return PayTables.at(name); }

  std::string Name;
  std::vector<std::int32_t> ReelSizes;
  std::vector<std::int64_t> BetOptions;
  std::map<std::string, VBCommonPayTable> PayTables;
  std::vector<PayTableVO> PayTable;
  std::vector<Pattern> patterns;
  Core::Value rawMiniGameConfig;
  VBClientConfig clientConfig;
};

}  // namespace com::qorgames::videobingo

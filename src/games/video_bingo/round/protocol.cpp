/*
 * Registers the members of the request, reply and engine configuration records, so that one
 * serializer can move them to and from JSON without a parser per record. Each Describe fills a
 * type table with member pointers: a field goes by the given name unless a JsonPropertyAttribute
 * sets another key. VBSpinResult and VBSpinParameters take in their parent's fields through Base.
 * The VBSpinParameters constructors set the bet and configuration name before a caller adds the
 * rest, and GetMiniGameEngine picks one raw entry out of a loaded configuration.
 */
#include "games/video_bingo/round/protocol.h"

#include <stdexcept>

#include "weft/json/json_attributes.h"

namespace com::qorgames::videobingo {
namespace {

using Weft::SDK::Utils::Json::JsonPropertyAttribute;
using Weft::SDK::Utils::Json::JsonSerializationAttribute;

}  // namespace

// The payout of a single win is 32 bits wide but SpinResult::TotalPayout is 64, so sums over wins
// belong in the wider type.
void BingoOutcome::Describe(Core::TypeTable<BingoOutcome>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("multiplier", &BingoOutcome::multiplier)
      .Field("cardId", &BingoOutcome::cardId)
      .Field("patternType", &BingoOutcome::patternType)
      .Field("payout", &BingoOutcome::payout)
      .Field("type", &BingoOutcome::type);
}

// This record travels both ways: a reply carries it as "newGameState", a request as "state". Its
// own keys start with a capital, unlike those of BingoOutcome, and must keep that spelling.
void SessionState::Describe(Core::TypeTable<SessionState>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("WinsThisSession", &SessionState::WinsThisSession)
      .Field("GamePlayCounter", &SessionState::GamePlayCounter)
      .Field("TokenBalance", &SessionState::TokenBalance);
}

// Outcomes holds BingoOutcome records, not the Outcome type described further down, which has
// different fields.
void SpinResult::Describe(Core::TypeTable<SpinResult>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("Outcomes", &SpinResult::Outcomes)
      .Field("TotalPayout", &SpinResult::TotalPayout);
}

void VBSpinResult::Describe(Core::TypeTable<VBSpinResult>& type) {
  // Base brings in Outcomes and TotalPayout, so they are not listed again. Where an attribute
  // gives the key, the member can be renamed freely, but the attribute's text is part of the
  // exchange with the backend.
  type.Base<SpinResult>()
      .Attribute(JsonSerializationAttribute())
      .Field("extraBallPowerUpCount", &VBSpinResult::extraBallPowerUpCount)
      .Field("state", &VBSpinResult::state, JsonPropertyAttribute{"newGameState"})
      .Field("vbCardList", &VBSpinResult::vbCardList, JsonPropertyAttribute{"cards"})
      .Field("ballCallList", &VBSpinResult::ballCallList, JsonPropertyAttribute{"ballsToCall"})
      .Field("purchasableBallsToCall", &VBSpinResult::purchasableBallsToCall)
      .Field("guaranteedDaubBallsToCall", &VBSpinResult::guaranteedDaubBallsToCall)
      .Field("validFTUE", &VBSpinResult::validFTUE);
}

void Outcome::Describe(Core::TypeTable<Outcome>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("PaylineType", &Outcome::PaylineType)
      .Field("Symbols", &Outcome::Symbols)
      .Field("IconPositions", &Outcome::IconPositions)
      .Field("PaylineIndex", &Outcome::PaylineIndex)
      .Field("SymbolMultiplier", &Outcome::SymbolMultiplier)
      .Field("Multiplier", &Outcome::Multiplier)
      .Field("Payout", &Outcome::Payout);
}

// SlotConfigName is optional, so a request can tell "no configuration named" from a name that was
// set.
void SpinParameters::Describe(Core::TypeTable<SpinParameters>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("GameId", &SpinParameters::GameId)
      .Field("SlotConfigName", &SpinParameters::SlotConfigName, JsonPropertyAttribute{"engineConfig"})
      .Field("BetUnit", &SpinParameters::BetUnit)
      .Field("NumLines", &SpinParameters::NumLines);
}

void VBFreeRoundParams::Describe(Core::TypeTable<VBFreeRoundParams>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("isFreeRoundSelected", &VBFreeRoundParams::isFreeRoundSelected)
      .Field("isFreeRoundActive", &VBFreeRoundParams::isFreeRoundActive);
}

// The members set here belong to the base, so they are assigned in the body; a derived constructor
// cannot name them in its initializer list. GameId stays 0 and cardCount stays 0 until the caller
// sets them.
VBSpinParameters::VBSpinParameters(std::int64_t betUnit, std::int32_t numLines) {
  SlotConfigName = "useSUMM";
  BetUnit = betUnit;
  NumLines = numLines;
  // Assigning makes the optional hold a value, so this constructor yields a present `cheatCode`
  // where the other one yields none.
  cheatCode = "";
}

VBSpinParameters::VBSpinParameters(std::string slotConfigName, std::int64_t betUnit, std::int32_t numLines) {
  // The name was taken by value and is moved on, so the parameter must not be read after this
  // line.
  SlotConfigName = std::move(slotConfigName);
  BetUnit = betUnit;
  NumLines = numLines;
}

// The cards and ball lists use the same keys as in VBSpinResult. loadGameStateFromDB is the one
// flag that starts as true, so a caller who wants it off has to clear it.
void VBSpinParameters::Describe(Core::TypeTable<VBSpinParameters>& type) {
  type.Base<SpinParameters>()
      .Attribute(JsonSerializationAttribute())
      .Field("cardCount", &VBSpinParameters::cardCount)
      .Field("isWildBallSelected", &VBSpinParameters::isWildBallSelected)
      .Field("isBonusPatternSelected", &VBSpinParameters::isBonusPatternSelected)
      .Field("isExtraPatternSelected", &VBSpinParameters::isExtraPatternSelected)
      .Field("applyWildBall", &VBSpinParameters::applyWildBall)
      .Field("verifyBingo", &VBSpinParameters::verifyBingo)
      .Field("applyGuaranteedSingleDaub", &VBSpinParameters::applyGuaranteedSingleDaub)
      .Field("applyGuaranteedDoubleDaub", &VBSpinParameters::applyGuaranteedDoubleDaub)
      .Field("wildNumber", &VBSpinParameters::wildNumber)
      .Field("applyExtraBall", &VBSpinParameters::applyExtraBall)
      .Field("powerUpType", &VBSpinParameters::powerUpType)
      .Field("vbCardList", &VBSpinParameters::vbCardList, JsonPropertyAttribute{"cards"})
      .Field("ballCallList", &VBSpinParameters::ballCallList, JsonPropertyAttribute{"ballsToCall"})
      .Field("purchasableBallsToCall", &VBSpinParameters::purchasableBallsToCall)
      .Field("guaranteedDaubBallsToCall", &VBSpinParameters::guaranteedDaubBallsToCall)
      .Field("loadGameStateFromDB", &VBSpinParameters::loadGameStateFromDB)
      .Field("daubedBallList", &VBSpinParameters::daubedBallList)
      .Field("debitPlayer", &VBSpinParameters::debitPlayer)
      .Field("creditPlayer", &VBSpinParameters::creditPlayer)
      .Field("applyFTUE", &VBSpinParameters::applyFTUE)
      .Field("cheatCode", &VBSpinParameters::cheatCode)
      .Field("clientPayouts", &VBSpinParameters::clientPayouts, JsonPropertyAttribute{"clientPayout"})
      .Field("freeRoundData", &VBSpinParameters::freeRoundData)
      .Field("sessionState", &VBSpinParameters::sessionState, JsonPropertyAttribute{"state"});
}

void VbEngineConfig::Describe(Core::TypeTable<VbEngineConfig>& type) {
  // "PayTables" and "PayTable" are separate keys: the first is a map from a name to a
  // VBCommonPayTable, the second a plain list of PayTableVO.
  type.Attribute(JsonSerializationAttribute())
      .Field("Name", &VbEngineConfig::Name)
      .Field("ReelSizes", &VbEngineConfig::ReelSizes)
      .Field("BetOptions", &VbEngineConfig::BetOptions)
      .Field("PayTables", &VbEngineConfig::PayTables)
      .Field("PayTable", &VbEngineConfig::PayTable)
      .Field("patterns", &VbEngineConfig::patterns)
      .Field("rawMiniGameConfig", &VbEngineConfig::rawMiniGameConfig,
             JsonPropertyAttribute{"miniGameEngines"})
      .Field("clientConfig", &VbEngineConfig::clientConfig);
}

Core::Value VbEngineConfig::GetMiniGameEngine() const {
  // The array test comes first, so Size is asked only of an array. A value of another kind and an
  // empty array end in the same exception, which keeps the index below in range.
  if (!rawMiniGameConfig.IsArray() || rawMiniGameConfig.Size() == 0) {
    throw std::out_of_range("The engine configuration has no mini-game engine.");
  }
  // With two entries the first is returned and the second is ignored.
  return rawMiniGameConfig[0];
}

}  // namespace com::qorgames::videobingo

/*
 * Maps the card, ball, pattern, pay table and client configuration records to their JSON keys, and
 * turns some of them into numbers or readable text. The Describe functions only register members;
 * the values arrive later, when a record is read. CardVO keeps its numbers as text, and
 * GetCardDataAsInt converts them on each call without changing the record. The ToString functions
 * build on one another: CardsVO joins the texts of its cards, and CardVO formats both of its grids
 * through Columns.
 */
#include "games/video_bingo/round/records.h"

#include <fmt/core.h>
#include <fmt/format.h>

#include "core/conversion_error.h"
#include "core/text.h"
#include "weft/json/json_attributes.h"

namespace com::qorgames::videobingo {
namespace {

using Weft::SDK::Utils::Json::JsonPropertyAttribute;
using Weft::SDK::Utils::Json::JsonSerializationAttribute;

// Writes a grid as bracketed columns: {{1,2},{3}} becomes "[1,2], [3]". It serves both the text
// grid and the integer grid of a card, so T must be a type that fmt can format. No columns give an
// empty text, and an empty column gives "[]".
template <class T>
std::string Columns(const std::vector<std::vector<T>>& columns) {
  std::vector<std::string> texts;
  for (const auto& column : columns) texts.push_back(fmt::format("[{}]", fmt::join(column, ",")));
  return fmt::format("{}", fmt::join(texts, ", "));
}

}  // namespace

void CardVO::Describe(Core::TypeTable<CardVO>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("card", &CardVO::card)
      .Field("collectibles", &CardVO::collectibles);
}

// Keeps the layout of `card`, including columns of unequal length, so result[c][r] matches
// card[c][r]. A column {"7", "", "12"} becomes {7, -1, 12}.
std::vector<std::vector<std::int32_t>> CardVO::GetCardDataAsInt() const {
  std::vector<std::vector<std::int32_t>> numbers;
  for (const std::vector<std::string>& column : card) {
    // The reference stays valid while its column is filled, because `numbers` grows again only on
    // the next pass.
    std::vector<std::int32_t>& converted = numbers.emplace_back();
    for (const std::string& text : column) {
      // The empty text is handled before parsing, since the parser's failure below is treated as
      // an error and not as an empty cell.
      if (text.empty()) {
        converted.push_back(-1);
        continue;
      }
      const std::optional<std::int32_t> number = Core::TryParseInt32(text);
      // One bad cell abandons the whole card; the columns converted so far are local and are
      // dropped with the exception.
      if (!number) throw Core::ConversionError("A card number is not a decimal number: " + text);
      converted.push_back(*number);
    }
  }
  return numbers;
}

std::string CardVO::ToString() const {
  // The card {{"1","2"},{"3"}} with collectibles {{0,5},{0}} reads "{card:[1,2], [3],
  // collectibles:[0,5], [0]}".
  return "{card:" + Columns(card) + ", collectibles:" + Columns(collectibles) + "}";
}

void CardsVO::Describe(Core::TypeTable<CardsVO>& type) {
  type.Attribute(JsonSerializationAttribute()).Field("cardsdata", &CardsVO::cardsdata);
}

std::string CardsVO::ToString() const {
  std::vector<std::string> cards;
  for (const CardVO& card : cardsdata) cards.push_back(card.ToString());
  // Doubled braces are fmt's escape for a literal brace, so an empty list prints "{cardsdata:}".
  return fmt::format("{{cardsdata:{}}}", fmt::join(cards, ", "));
}

void Pattern::Describe(Core::TypeTable<Pattern>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("patternId", &Pattern::patternId)
      .Field("overlay", &Pattern::overlay)
      .Field("patternType", &Pattern::patternType);
}

std::string Pattern::ToString() const {
  std::string rows;
  // Each row adds its own comma, the last one too: {{1,0},{0,1}} becomes "[1, 0],[0, 1],". The
  // rows printed are the outer entries of `overlay`, whichever way round it is stored at that
  // moment.
  for (const auto& row : overlay) rows += fmt::format("[{}],", fmt::join(row, ", "));
  // Of the three braces on each side, two make one literal brace and the third belongs to the
  // placeholder for the rows.
  return fmt::format("[Pattern: patternType={}, patternId={}, overlay={{{}}}]", patternType, patternId, rows);
}

void PatternsVO::Describe(Core::TypeTable<PatternsVO>& type) {
  type.Attribute(JsonSerializationAttribute()).Field("patterns", &PatternsVO::patterns);
}

// `sym` stays a raw Core::Value, so this record fixes no shape for it.
void PayTableVO::Describe(Core::TypeTable<PayTableVO>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("id", &PayTableVO::id)
      .Field("sym", &PayTableVO::sym)
      .Field("patternCountMultiplier", &PayTableVO::patternCountMultiplier);
}

void Matcher::Describe(Core::TypeTable<Matcher>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("Type", &Matcher::Type)
      .Field("Id", &Matcher::Id)
      .Field("Comment", &Matcher::Comment)
      .Field("ReelCountMultiplier", &Matcher::ReelCountMultiplier)
      .Field("Symbols", &Matcher::Symbols)
      .Field("Symbol", &Matcher::Symbol)
      .Field("PaylineMatcher", &Matcher::PaylineMatcher);
}

void VBMatcher::Describe(Core::TypeTable<VBMatcher>& type) {
  // Base adds the Matcher fields, so an entry of VBCommonPayTable::Matchers carries them next to
  // "bingoCount" in one flat object.
  type.Base<Matcher>()
      .Attribute(JsonSerializationAttribute())
      .Field("jackpotBingoCount", &VBMatcher::jackpotBingoCount, JsonPropertyAttribute{"bingoCount"});
}

void VBCommonPayTable::Describe(Core::TypeTable<VBCommonPayTable>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("Type", &VBCommonPayTable::Type)
      .Field("Matchers", &VBCommonPayTable::Matchers);
}

void CallerBall::Describe(Core::TypeTable<CallerBall>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("ballType", &CallerBall::ballType)
      .Field("ballNumber", &CallerBall::ballNumber)
      .Field("award", &CallerBall::award);
}

std::string CallerBall::ToString() const {
  return fmt::format("[CallerBall: ballType={}, ballNumber={}, award={}]", ballType, ballNumber, award);
}

// Here "ballsToCall" is a list of CallerBall records, whereas VBSpinResult and VBSpinParameters
// use the same key for a single text.
void BallsToCallVO::Describe(Core::TypeTable<BallsToCallVO>& type) {
  type.Attribute(JsonSerializationAttribute()).Field("ballsToCall", &BallsToCallVO::ballsToCall);
}

// These options are 32 bits wide; VbEngineConfig::BetOptions holds 64-bit values.
void BetOtpionsVO::Describe(Core::TypeTable<BetOtpionsVO>& type) {
  type.Attribute(JsonSerializationAttribute()).Field("betOptions", &BetOtpionsVO::betOptions);
}

void ClientConfigDataVO::Describe(Core::TypeTable<ClientConfigDataVO>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("name", &ClientConfigDataVO::name)
      .Field("id", &ClientConfigDataVO::id)
      .Field("assetName", &ClientConfigDataVO::assetName);
}

void VBMilestoneDataVO::Describe(Core::TypeTable<VBMilestoneDataVO>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("name", &VBMilestoneDataVO::name)
      .Field("id", &VBMilestoneDataVO::id)
      .Field("levelCompleteID", &VBMilestoneDataVO::levelCompleteID)
      .Field("completionReward", &VBMilestoneDataVO::completionReward);
}

void PurchaseTier::Describe(Core::TypeTable<PurchaseTier>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("betValue", &PurchaseTier::betValue)
      .Field("tierValues", &PurchaseTier::tierValues)
      .Field("creditTierValues", &PurchaseTier::creditTierValues);
}

// The two tier dictionaries are left out on purpose: a record fresh from JSON has them empty, and
// a lookup finds nothing until they have been built from purchaseTiers.
void PurchaseProduct::Describe(Core::TypeTable<PurchaseProduct>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("boostName", &PurchaseProduct::boostName)
      .Field("productRoot", &PurchaseProduct::productRoot)
      .Field("purchaseTiers", &PurchaseProduct::purchaseTiers);
}

void PurchaseProductVO::Describe(Core::TypeTable<PurchaseProductVO>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("purchaseProducts", &PurchaseProductVO::purchaseProducts);
}

void JackpotInfo::Describe(Core::TypeTable<JackpotInfo>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("Id", &JackpotInfo::Id)
      .Field("betMultipliers", &JackpotInfo::betMultipliers);
}

// The map is keyed by text, and each JackpotInfo also carries an Id of its own; nothing here
// checks that the two agree.
void VBJackpotConfigVO::Describe(Core::TypeTable<VBJackpotConfigVO>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("JackpotMaps", &VBJackpotConfigVO::JackpotMaps, JsonPropertyAttribute{"jackpotMap"});
}

// Collectibles, collections and badges share one record type and differ only by key, where
// "Badges" has a capital. milestoneData is optional so that GetMilestones can return null for no
// list, but a pointer to an empty vector for a list without entries.
void VBClientConfig::Describe(Core::TypeTable<VBClientConfig>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("collectibles", &VBClientConfig::collectibles)
      .Field("collectionsData", &VBClientConfig::collectionsData, JsonPropertyAttribute{"collections"})
      .Field("badgesData", &VBClientConfig::badgesData, JsonPropertyAttribute{"Badges"})
      .Field("milestoneData", &VBClientConfig::milestoneData, JsonPropertyAttribute{"milestones"})
      .Field("purchaseData", &VBClientConfig::purchaseData, JsonPropertyAttribute{"purchaseProductData"})
      .Field("gameType", &VBClientConfig::gameType)
      .Field("freeRoundBetAmount", &VBClientConfig::freeRoundBetAmount);
}

}  // namespace com::qorgames::videobingo

/*
 * Runs one player's video bingo requests against a record that is loaded from the database on
 * construction and written back whole by Save. Play deals and charges a round, PowerUp and Collect
 * act on it while it is open, and Verify pays it and closes it. A jackpot must be claimed before
 * Verify, since a first claim needs an open round. Operations change the record in memory and save
 * it last, so a Refusal thrown on the way leaves the stored record as it was. Replies are kept in
 * the round so that repeated requests can be answered without booking twice.
 */
#include "backend/video_bingo/table.h"

#include <fmt/core.h>

#include <algorithm>

#include "backend/http.h"
#include "backend/video_bingo/ball_cipher.h"
#include "backend/video_bingo/boost_payments.h"
#include "backend/video_bingo/meta/meta_games.h"
#include "core/json.h"
#include "core/numbers.h"
#include "core/text.h"
#include "core/value_mapping.h"

namespace Backend {
namespace {

using Core::Value;

// The refusal text in Play spells this limit out in words, so the two change together.
constexpr std::int32_t kMostCards = 4;

// An absent member counts as false, while one that is present but not a boolean is refused instead
// of being converted.
bool Flag(const Value& request, std::string_view key) {
  const Value& member = request[key];
  if (!member.HasValue()) return false;
  if (!member.IsBool()) throw Refusal(400, fmt::format("{} must be true or false.", key));
  return member.ToBool();
}

// Keeps the nesting of the lists, and sends each number as text. No lists give an empty array,
// which is what PowerUp sends for a wild ball or extra balls.
Value BallsJson(const std::vector<std::vector<std::int32_t>>& lists) {
  Value json = Value::Array();
  for (const auto& list : lists) {
    Value balls = Value::Array();
    for (const std::int32_t number : list) {
      balls.Add(Value::Map({{"ballType", "normal"}, {"ballNumber", std::to_string(number)}, {"award", 0}}));
    }
    json.Add(balls);
  }
  return json;
}

}  // namespace

// These names are the keys of the stored record, which the constructor reads and Save writes, so
// renaming one loses touch with the records already saved.
void BingoPlayer::Describe(Core::TypeTable<BingoPlayer>& type) {
  type.Field("gamePlayCounter", &BingoPlayer::gamePlayCounter)
      .Field("winsThisSession", &BingoPlayer::winsThisSession)
      .Field("freeRoundsUsed", &BingoPlayer::freeRoundsUsed)
      .Field("collectibles", &BingoPlayer::collectibles)
      .Field("round", &BingoPlayer::round)
      .Field("meta", &BingoPlayer::meta);
}

// The one product that the wager screen's choice buys: a boost alone, or all three as the combo pack.
std::optional<std::string_view> WagerBoost(const BingoWager& wager) {
  // The flags add up as 0 or 1 each: wild ball with extra patterns makes 2 and is refused, while
  // all three make 3 and buy the combo pack.
  const int chosen = wager.wildBall + wager.bonusPatterns + wager.extraPatterns;
  if (chosen == 0) return std::nullopt;
  if (chosen == 3) return kComboPack;
  if (chosen != 1) throw Refusal(400, "A round has one boost, or all three.");
  return wager.extraPatterns ? kExtraPatterns : wager.bonusPatterns ? kBonusPatterns : kWildBalls;
}

// Each player has one row with the whole record as JSON, so a new field of BingoPlayer needs no
// new column.
void BingoTable::DefineTable(Database& database) {
  BoostPayments::DefineTable(database);
  database.Define(R"(
    CREATE TABLE IF NOT EXISTS videoBingo (
      user TEXT PRIMARY KEY REFERENCES users ON DELETE CASCADE, record TEXT NOT NULL) WITHOUT ROWID)");
}

BingoTable::BingoTable(Services& services, std::string player_)
    : services(services), rules(services.data.videoBingo), userId(std::move(player_)) {
  const Value row = services.database.First("SELECT record FROM videoBingo WHERE user = ?", {userId});
  // A player without a row keeps the defaults of BingoPlayer, and gets a row at the first Save.
  if (row.HasValue()) player = Core::FromValue<BingoPlayer>(Core::ParseJson(row["record"].Text()));
}

// With one free round allowed, a player at counter 0 is offered none, is offered it once a round
// has been dealt, and loses the offer when freeRoundsUsed reaches 1.
bool BingoTable::FreeRoundOffered() const {
  return player.gamePlayCounter > 0 && player.freeRoundsUsed < rules.freeRounds;
}

// Reads the balance and counters as they stand at the call, so bookings and counter changes must
// come before it for the reply to show them.
Value BingoTable::SessionState() const {
  Value state = Value::Map({{"winsThisSession", player.winsThisSession},
                            {"gamePlayCounter", player.gamePlayCounter},
                            {"tokenBalance", services.ledger.Balance(userId)},
                            {"isFreeRoundEnabled", FreeRoundOffered()}});
  AddMetaSessionState(services, player, state);
  return state;
}

std::string BingoTable::Encipher(const std::string& json) const {
  const std::string key = services.data.configuration["videobingo.ballListKey"].TryText().value_or("");
  return EncipherBallList(json, key);
}

// The common shape of the replies to Play, PowerUp and Verify. Outcomes and payout are empty here,
// and Verify fills them in; the later replies also drop the members they do not send.
Value BingoTable::SpinResult(const BingoRound& round) const {
  return Value::Map({{"cards", round.CardsToWire()},
                     {"ballsToCall", Encipher(Core::ToJson(round.BallsToWire()))},
                     {"extraBallPowerUpCount", round.extraBallsBought},
                     {"validFTUE", round.firstTime},
                     {"outcomes", Value::Array()},
                     {"totalPayout", 0},
                     {"newGameState", SessionState()}});
}

// The same request while its round is unverified returns the stored reply, so a resend neither
// deals nor charges again. Once the round is verified, an equal request deals a new one.
Value BingoTable::Play(const Value& request) {
  if (player.round && !player.round->verified && player.round->playRequest == request) {
    return player.round->playReply;
  }
  const std::int64_t betUnit = RequireInteger(request, "betUnit");
  const std::int64_t cardCount = RequireInteger(request, "cardCount");
  if (cardCount < 1 || cardCount > kMostCards) throw Refusal(400, "A round has one to four cards.");
  if (std::ranges::count(rules.engineConfig.betOptions, betUnit) == 0) {
    throw Refusal(400, "There is no such bet per card.");
  }
  // The first-time flag is ignored, not refused, once a round has been dealt. When it does apply
  // it overrides the free round flag, so a first round never uses up a free one.
  const bool firstTime = Flag(request, "applyFTUE") && player.gamePlayCounter == 0;
  const bool freeRound = !firstTime && Flag(request, "isFreeRoundSelected");
  if (freeRound && !FreeRoundOffered()) throw Refusal(409, "No free round is on offer.");
  if (freeRound && betUnit != rules.FreeRoundBet())
    throw Refusal(409, "A free round is played at its own bet.");

  const BingoWager wager{.betPerCard = betUnit,
                         .cardCount = static_cast<std::int32_t>(cardCount),
                         .wildBall = Flag(request, "isWildBallSelected"),
                         .bonusPatterns = Flag(request, "isBonusPatternSelected"),
                         .extraPatterns = Flag(request, "isExtraPatternSelected"),
                         .firstTime = firstTime};
  // The wager has passed its checks by now, so a bad request does not use up a payment. The boost
  // is priced on the whole bet: 3 cards at 100 look for a payment at 300.
  if (const std::optional<std::string_view> boost = WagerBoost(wager)) {
    const BoostTier tier{.boost = std::string(*boost), .betValue = betUnit * cardCount};
    if (!BoostPayments(services, userId).Take(tier)) throw Refusal(402, "The boost has not been paid for.");
  }
  // Each round dealt uses up one queued entry, and 0 goes to the deal when the queue is empty.
  std::int32_t planted = 0;
  if (!services.forcedBingoPatterns.empty()) {
    planted = services.forcedBingoPatterns.front();
    services.forcedBingoPatterns.pop_front();
  }
  BingoRound round = BingoRound::Deal(rules, wager, services.random, planted);
  // The path finder's collectible is a row joined across a card, so its cells carry none.
  if (const MetaCohort* cohort = CohortOf(services); cohort != nullptr && cohort->pathFinder) {
    for (BingoCard& card : round.cards) std::ranges::fill(card.collectibles, 0);
  }
  // The bookings for the bet, win and jackpot build their identifiers from this id, so it must be
  // set before the first Book.
  round.id = Services::NewId(16);
  round.freeRound = freeRound;
  // Counted before the reply is built, so the first round carries 1 and the reply already shows
  // the new count.
  round.counter = ++player.gamePlayCounter;
  if (freeRound) ++player.freeRoundsUsed;
  // First-time and free rounds cost nothing and add nothing to the jackpot pots.
  if (!firstTime && !freeRound) {
    Book(-round.TotalBet(), "videoBingoBet", round.id + " bet");
    services.jackpots.Contribute(std::string(kVideoBingoGameId), rules.jackpots, round.TotalBet());
  }
  round.playRequest = request;
  // Built after the booking, so that its balance is the one left after the bet.
  round.playReply = SpinResult(round);
  player.round = std::move(round);
  Save();
  return player.round->playReply;
}

// The reference points into the player's record, so changes made through it are stored by the next
// Save.
BingoRound& BingoTable::OpenRound() {
  if (!player.round || player.round->verified) throw Refusal(409, "No round is open.");
  return *player.round;
}

// The daub power-ups name the bet alone: a card count that is absent or 0 stands for the round's.
void BingoTable::RequireSameWager(const BingoRound& round, const Value& request) const {
  const bool cardsGiven = request["cardCount"].HasValue() && RequireInteger(request, "cardCount") != 0;
  if (RequireInteger(request, "betUnit") != round.betPerCard ||
      (cardsGiven && RequireInteger(request, "cardCount") != round.cardCount)) {
    throw Refusal(409, "That is not the open round's wager.");
  }
}

Value BingoTable::PowerUp(const Value& request) {
  BingoRound& round = OpenRound();
  RequireSameWager(round, request);
  const bool wild = Flag(request, "applyWildBall");
  const bool extraBall = Flag(request, "applyExtraBall");
  const bool singleDaub = Flag(request, "applyGuaranteedSingleDaub");
  const bool extraDaubs = Flag(request, "applyGuaranteedDoubleDaub");
  // Exactly one flag may be set, because the branches below apply a single power-up and keep a
  // single reply.
  if (wild + extraBall + singleDaub + extraDaubs != 1) throw Refusal(400, "Ask for one power-up at a time.");

  std::vector<std::vector<std::int32_t>> placed;
  if (wild) {
    const std::int64_t number = RequireInteger(request, "wildNumber");
    // A repeated pick is recognised by its number alone. This branch looks for no payment: the
    // wild ball is bought with the wager in Play.
    if (round.wildPick && *round.wildPick == number) return round.wildReply;
    round.PickWildNumber(Core::Saturate<std::int32_t>(number), services.random);
  } else {
    // Priced by what the round has bought so far, as the game prices it.
    const BoostTier tier =
        extraBall    ? BoostTier{std::string(kExtraBalls), round.TotalBet(),
                              static_cast<std::size_t>(round.extraDaubsBought + round.extraBallsBought)}
        : singleDaub ? BoostTier{std::string(kSingleDaub), round.betPerCard,
                                 static_cast<std::size_t>(round.singleDaubsBought)}
                     : BoostTier{std::string(kExtraDaubs), round.TotalBet(),
                                 static_cast<std::size_t>(round.extraBallsBought)};
    BoostPayments payments(services, userId);
    // Asked before the power-up is applied, because the answer depends on how many the round has
    // had so far.
    const bool free = FreeUse(tier);
    // The transport sends a request again whose reply it missed; the payment bought only the first.
    if (round.powerUpRequest == request && !free && !payments.Has(tier)) return round.powerUpReply;
    if (extraBall) {
      round.AddExtraBalls(rules, services.random);
    } else if (singleDaub) {
      placed = round.AddSingleDaub(services.random);
    } else {
      placed = round.AddExtraDaubs(rules, services.random);
    }
    // The payment is taken after the power-up is applied, so one that throws leaves the payment
    // unspent. If there is no payment, the refusal comes before Save and the change is dropped
    // with this object.
    if (!free && !payments.Take(tier)) throw Refusal(402, "The power-up has not been paid for.");
  }
  Value reply = SpinResult(round);
  reply.Remove("cards");
  reply.Set("validFTUE", false);
  reply.Set("guaranteedDaubBallsToCall", Encipher(Core::ToJson(BallsJson(placed))));
  // Wild picks and the other power-ups keep their replies apart, so one kind does not displace the
  // other's.
  if (wild) {
    round.wildReply = reply;
  } else {
    round.powerUpRequest = request;
    round.powerUpReply = reply;
  }
  Save();
  return reply;
}

// A verified round answers only the request that verified it, so a resend gets its reply without a
// second payout, and different daubs are refused.
Value BingoTable::Verify(const Value& request) {
  if (player.round && player.round->verified) {
    if (player.round->verifyRequest == request) return player.round->verifyReply;
    throw Refusal(409, "The round has been verified.");
  }
  BingoRound& round = OpenRound();
  RequireSameWager(round, request);
  // Text that is not JSON becomes an empty value here and is left to Outcomes.
  const Value daubs = Core::TryParseJson(RequireText(request, "daubedBallList")).value_or(Value());
  const Value outcomes = round.Outcomes(rules, daubs);
  std::int64_t payout = 0;
  for (const Value& outcome : outcomes.Items()) payout += outcome["payout"].ToInt64();
  Book(payout, "videoBingoWin", round.id + " win");
  if (payout > 0) ++player.winsThisSession;

  round.verified = true;
  round.verifyRequest = request;
  // Built after the win is booked and counted, so the session state includes both.
  Value reply = SpinResult(round);
  reply.Remove("cards");
  reply.Remove("ballsToCall");
  reply.Set("validFTUE", false);
  reply.Set("outcomes", outcomes);
  reply.Set("totalPayout", payout);
  round.verifyReply = reply;
  Save();
  return reply;
}

// A collectible counts only on a cell of a card in play whose number was called, as often as there are such
// cells in the round.
Value BingoTable::Collect(const Value& request) {
  BingoRound& round = OpenRound();
  const std::int64_t id = RequireInteger(request, "id");
  const std::int64_t count = RequireInteger(request, "count");
  if (count < 1 || id < 1) throw Refusal(400, "A collectible has an id and a count.");
  const std::set<std::int32_t> called = round.CalledNumbers();
  std::int32_t available = 0;
  for (const BingoCard& card : round.cards) {
    for (std::int32_t cell = 0; cell < kCardCells; ++cell) {
      // Adds 1 for each cell that carries the collectible and whose number was called, over all
      // the round's cards.
      available += card.collectibles[cell] == id && called.contains(card.numbers[cell]);
    }
  }
  // The path finder's collectible is a row that the daubs join across a card.
  if (const MetaCohort* cohort = CohortOf(services); cohort != nullptr && cohort->pathFinder && id == 1)
    available = PathRowsJoined(round);
  // Counts what this round has given of the id, apart from the player's total. With 2 available
  // and 1 collected, a count of 1 passes and a count of 2 is refused.
  std::int32_t& collected = round.collected[std::to_string(id)];
  if (collected + count > available) throw Refusal(409, "That collectible has not been daubed.");
  collected += static_cast<std::int32_t>(count);
  player.collectibles[std::to_string(id)] += static_cast<std::int32_t>(count);
  Save();
  Value holdings = Value::Map();
  for (const auto& [collectible, held] : player.collectibles) holdings.Set(collectible, held);
  return Value::Map({{"collectibles", holdings}});
}

Value BingoTable::ClaimJackpot(const JackpotTier& tier) {
  // Comes before OpenRound, so a repeated claim for the same tier gets its reply even after the
  // round is verified. A round wins one tier at most.
  if (player.round && player.round->jackpotTier) {
    if (*player.round->jackpotTier == tier.tier) return player.round->jackpotReply;
    throw Refusal(409, "The round's jackpot has been claimed.");
  }
  BingoRound& round = OpenRound();
  if (round.TotalBet() < tier.minimumBet) throw Refusal(409, "The round's bet does not reach that jackpot.");
  if (round.MostPatternsOnACard(rules) < rules.JackpotBingoCount()) {
    throw Refusal(409, "The round has not won the jackpot.");
  }
  const std::string gameId(kVideoBingoGameId);
  // Read before Take and again afterwards, so the reply can give the start of the pot that was won
  // and of the one that follows.
  const std::string before = services.jackpots.Look(gameId, tier).started.ToIso8601();
  const std::string name = services.accounts.Profile(userId)["displayName"].TryText().value_or("");
  const std::int64_t prize = services.jackpots.Take(gameId, tier, round.TotalBet(), name);
  Book(prize, "jackpot", round.id + " jackpot");
  round.jackpotTier = tier.tier;
  round.jackpotReply = Value::Map({{"gameId", gameId},
                                   {"tier", tier.tier},
                                   {"amount", prize},
                                   {"startDate", before},
                                   {"nextDate", services.jackpots.Look(gameId, tier).started.ToIso8601()},
                                   {"approved", true},
                                   {"locked", false}});
  Save();
  return round.jackpotReply;
}

// A free round gives its first single daub and its extra daubs: the game offers them once in each, and the
// backend bounds the free rounds.
bool BingoTable::FreeUse(const BoostTier& tier) const {
  // Needs a round in the record and does not check for one; PowerUp calls OpenRound first.
  const BingoRound& round = *player.round;
  return round.freeRound && ((tier.boost == kSingleDaub && round.singleDaubsBought == 0) ||
                             (tier.boost == kExtraDaubs && round.extraDaubsBought == 0));
}

// Resets the copy in memory as well, so that a later Save does not bring the old record back.
void BingoTable::Clear() {
  services.database.Execute("DELETE FROM videoBingo WHERE user = ?", {userId});
  player = {};
}

// A negative amount is a charge and a positive one a win. Zero books nothing, so a round without a
// payout leaves no entry.
void BingoTable::Book(std::int64_t amount, const std::string& source, const std::string& uuid) {
  if (amount == 0) return;
  services.ledger.Apply({.userId = userId,
                         .amount = amount,
                         .source = source,
                         .gameId = std::string(kVideoBingoGameId),
                         .clientUuid = "videoBingo " + uuid});
}

// Replaces the whole row, or inserts it for a new player. Ledger bookings are separate and do not
// wait for this.
void BingoTable::Save() {
  services.database.Execute("REPLACE INTO videoBingo VALUES (?, ?)", {userId, Core::ToValue(player)});
}

}  // namespace Backend

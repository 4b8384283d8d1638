/*
 * Binds the settings and the backend's script to named fields, picks sound clips by rating, length
 * or offer, and keeps the queue of claimed prizes. Claim turns a backend reply into a prize at the
 * back of the queue, and Collect hands prizes out from the front, so they are paid in the order
 * they were claimed.
 */
#include "games/gorse_slots/config.h"

#include "core/json.h"

namespace Qor::Slots::GameFeatures::Gorse {

// The strings, not the C++ identifiers, are the names in the table. Renaming a member is harmless,
// but a changed string no longer matches data that uses the old one.
void GorseGameData::Phase::Describe(Core::TypeTable<Phase>& type) {
  type.Field("offer", &Phase::offer)
      .Field("openCases", &Phase::openCases)
      .Field("phaseId", &Phase::phaseId)
      .Field("phaseNumber", &Phase::phaseNumber)
      .Field("hash", &Phase::hash);
}

void GorseGameData::Describe(Core::TypeTable<GorseGameData>& type) {
  type.Field("myCase", &GorseGameData::myCase).Field("phases", &GorseGameData::phases);
}

void GORSE_SFX::Describe(Core::TypeTable<GORSE_SFX>& type) {
  type.Field("Audio", &GORSE_SFX::Audio).Field("Volume", &GORSE_SFX::Volume);
}

void GorseConfig::Describe(Core::TypeTable<GorseConfig>& type) {
  type.Field("multiplerValues", &GorseConfig::multiplerValues)
      .Field("miniGameCaseTemplate", &GorseConfig::miniGameCaseTemplate)
      .Field("miniGameFinalCaseTemplate", &GorseConfig::miniGameFinalCaseTemplate)
      .Field("spotlightTemplate", &GorseConfig::spotlightTemplate)
      .Field("openCaseGoodNormal", &GorseConfig::openCaseGoodNormal)
      .Field("openCaseGoodShort", &GorseConfig::openCaseGoodShort)
      .Field("openCaseGoodLong", &GorseConfig::openCaseGoodLong)
      .Field("openCaseBadNormal", &GorseConfig::openCaseBadNormal)
      .Field("openCaseBadShort", &GorseConfig::openCaseBadShort)
      .Field("openCaseBadLong", &GorseConfig::openCaseBadLong)
      .Field("lessThanOrEqualTo100", &GorseConfig::lessThanOrEqualTo100)
      .Field("lessThanOrEqualTo200", &GorseConfig::lessThanOrEqualTo200)
      .Field("greaterThan200", &GorseConfig::greaterThan200)
      .Field("crowdGoodReaction", &GorseConfig::crowdGoodReaction)
      .Field("crowdBadReaction", &GorseConfig::crowdBadReaction)
      .Field("onCaseClick", &GorseConfig::onCaseClick)
      .Field("onMiniGameBarIntro", &GorseConfig::onMiniGameBarIntro)
      .Field("onBalanceRollup", &GorseConfig::onBalanceRollup)
      .Field("onPlayLineWin", &GorseConfig::onPlayLineWin);
}

// NORMAL has no test of its own and falls through to the last line. The result refers to a member,
// so it's valid only as long as this config.
const Clip& GorseConfig::OpenCaseSound(Rating rating, Duration duration) const {
  const bool isGood = rating == Rating::GOOD;
  if (duration == Duration::SHORT) return isGood ? openCaseGoodShort : openCaseBadShort;
  if (duration == Duration::LONG) return isGood ? openCaseGoodLong : openCaseBadLong;
  return isGood ? openCaseGoodNormal : openCaseBadNormal;
}

// Both bounds are inclusive: 100 gives the first clip, 101 and 200 the second, 201 the third.
const Clip& GorseConfig::BankerOfferFlip(std::int64_t multiplier) const {
  if (multiplier <= 100) return lessThanOrEqualTo100;
  return multiplier <= 200 ? lessThanOrEqualTo200 : greaterThan200;
}

bool GorseClaimModel::Claim(const std::string& reply) {
  // A success may come without a body, as 204 does.
  const std::optional<Core::Value> body = Core::TryParseJson(reply);
  // False means that no prize was queued, not that the claim itself failed.
  if (!body || !body->IsMap()) return false;
  // A balance that can't be read as an integer becomes 0 and is turned away by the next check.
  const std::int64_t tokenBalance = (*body)["tokenBalance"].TryInt64().value_or(0);
  if (tokenBalance < 1) return false;
  // With a ledger at 1500 and a game balance of 1200, the prize is 300. This must run before the
  // game's balance takes over the ledger's total, or the difference would be 0.
  prizes.push_back(tokenBalance - balance.Balance());
  return true;
}

std::int64_t GorseClaimModel::Collect() {
  // Read before the pop, which destroys the front element. On an empty queue the result is 0 and
  // the pop is skipped, since pop_front on an empty deque is undefined.
  const std::int64_t prize = Peek();
  if (!prizes.empty()) prizes.pop_front();
  return prize;
}

}  // namespace Qor::Slots::GameFeatures::Gorse

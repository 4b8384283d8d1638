// Timed bonuses: the simple ones that pay once an interval has passed, and the calendar with its streak.
#include <algorithm>
#include <cmath>

#include "backend/routes/routes.h"
#include "core/json.h"
#include "core/numbers.h"
#include "core/text.h"

namespace Backend {
namespace {

using Core::DateTime;
using Core::Value;

// The calendar's errors, which the app tells apart.
constexpr std::int32_t kPrizeNotClaimable = 3409063;
// Sent for a day or gift box that is claimed already in the current round; the code above it is
// for one that the time or the streak does not allow.
constexpr std::int32_t kPrizeAlreadyClaimed = 3409065;
// Tells the two kinds of prize apart in the claim route: "gift7" names the box whose target is 7,
// while a bare "3" names the third day. CalendarRecord builds its box keys with the same prefix,
// so what the app reads there can be sent back as it is.
constexpr std::string_view kGiftPrefix = "gift";

// Returns a reference into the services' data, so it copies nothing and must not outlive that
// data. An unknown key ends the request with a 404 through the exception, which spares the callers
// a check.
const SimpleBonus& RequireSimple(const Services& services, const std::string& key) {
  const auto found = services.data.bonuses.simple.find(key);
  if (found == services.data.bonuses.simple.end()) throw Refusal(404, "There is no such bonus.");
  return found->second;
}

const CalendarBonus& RequireCalendar(const Services& services, const std::string& key) {
  const auto found = services.data.bonuses.calendars.find(key);
  if (found == services.data.bonuses.calendars.end()) throw Refusal(404, "There is no such calendar.");
  return found->second;
}

// Looks among the simple bonuses first and among the calendars after that, so a key present in
// both is answered as a simple bonus, and a key in neither gets RequireCalendar's 404. Both
// branches fill the same record, and "type" tells the app how to read "value".
Reply GetBonusConfiguration(Services& services, const Call& call) {
  const std::string& key = call.Path("key");
  Value record = Value::Map({{"_id", key}, {"key", key}, {"description", ""}});
  if (const auto simple = services.data.bonuses.simple.find(key);
      simple != services.data.bonuses.simple.end()) {
    record.Set("enabled", simple->second.enabled);
    record.Set("type", "simpleoption");
    Value multipliers = Value::Array();
    for (const double multiplier : simple->second.streakMultipliers) multipliers.Add(multiplier);
    record.Set("value", Value::Map({{"interval", simple->second.interval.ToWire()},
                                    {"streakCyclic", simple->second.streakCyclic},
                                    {"streakMultipliers", multipliers}}));
    return Reply::Json(record);
  }
  const CalendarBonus& calendar = RequireCalendar(services, key);
  record.Set("enabled", calendar.enabled);
  record.Set("type", "calendar");
  record.Set("value", Value::Map({{"interval", calendar.interval.ToWire()}}));
  return Reply::Json(record);
}

// Simple bonuses

struct SimpleState {
  // From this moment the bonus may be claimed. It is also the base of the streak's deadline, which
  // lies one more interval later.
  DateTime nextTime;
  // Claims made in a row up to the last one; 0 means that none has been made.
  std::int32_t streak = 0;
};

// A player's first bonus is ready at once.
SimpleState LoadSimple(Services& services, const std::string& userId, const std::string& key) {
  // Reading a missing row writes nothing: the row first appears when ClaimSimpleBonus saves. Until
  // then each read gives the present time as nextTime, so the bonus stays ready.
  const Value row = services.database.First(
      "SELECT nextTime, streak FROM simple_bonuses WHERE user = ? AND type = ?", {userId, key});
  if (!row.HasValue()) return {.nextTime = services.clock.Now()};
  return {.nextTime = DateTime::Parse(row["nextTime"].Text()), .streak = row["streak"].ToInt32()};
}

// One row per player and bonus. The conflict is with the primary key (user, type), so a later
// claim overwrites the time and the streak in place.
void SaveSimple(Services& services, const std::string& userId, const std::string& key,
                const SimpleState& state) {
  services.database.Execute(
      "INSERT INTO simple_bonuses VALUES (?, ?, ?, ?) "
      "ON CONFLICT DO UPDATE SET nextTime = excluded.nextTime, streak = excluded.streak",
      {userId, key, state.nextTime.ToIso8601(), state.streak});
}

// The factor for the claim that brings the streak to this number, counted from 1. Without
// multipliers, or with a streak below 1, the factor is 1, which also keeps the subtraction below
// from going under zero.
double StreakMultiplier(const SimpleBonus& bonus, std::int32_t streak) {
  const std::vector<double>& multipliers = bonus.streakMultipliers;
  if (multipliers.empty() || streak < 1) return 1;
  const std::size_t day = static_cast<std::size_t>(streak - 1);
  // A cyclic streak starts the list again, another one stays at its last entry. With multipliers
  // 1, 1.5 and 2, a streak of 4 gives day 3: cyclic, 3 % 3 = 0 picks 1; otherwise min(3, 2) = 2
  // picks 2.
  return multipliers[bonus.streakCyclic ? day % multipliers.size() : std::min(day, multipliers.size() - 1)];
}

// The clock is read once, so that "currentTime" and "ready" agree with each other. The moment of
// nextTime itself counts as ready.
Value SimpleRecord(const Services& services, const SimpleState& state) {
  const DateTime now = services.clock.Now();
  return Value::Map({{"currentTime", now.ToIso8601()},
                     {"nextTime", state.nextTime.ToIso8601()},
                     {"ready", now >= state.nextTime},
                     {"streak", state.streak}});
}

// A bonus of one amount tells what its next claim would pay, as long as its streak holds until then.
Reply GetSimpleBonus(Services& services, const Call& call) {
  const std::string& key = call.Path("type");
  const SimpleBonus& bonus = RequireSimple(services, key);
  const SimpleState state = LoadSimple(services, call.userId, key);
  Value record = SimpleRecord(services, state);
  // With several amounts the claim draws one at random, so there is no single figure to announce
  // and these fields are left out.
  if (bonus.amounts.size() == 1) {
    // The same test as in ClaimSimpleBonus, and the two must stay alike or the app would announce
    // another sum than the claim pays. With an interval of 24 hours, a claim on Monday at 12:00
    // makes the bonus ready on Tuesday at 12:00 and keeps the streak through Wednesday at 12:00.
    const bool keepsStreak =
        state.streak > 0 && services.clock.Now() <= state.nextTime + bonus.interval.Span();
    // The next claim would raise the streak by one, or start it at 1 if it has lapsed, so the
    // multiplier is looked up for that number and not for the stored one.
    const double multiplier = StreakMultiplier(bonus, keepsStreak ? state.streak + 1 : 1);
    record.Set("bonusWon", bonus.amounts.front());
    record.Set("awardedBonus", Core::RoundToInt64(static_cast<double>(bonus.amounts.front()) * multiplier));
    record.Set("streakMultiplier", multiplier);
  }
  return Reply::Json(record);
}

// A claim before the bonus is ready is answered with its state, which says so.
Reply ClaimSimpleBonus(Services& services, const Call& call) {
  // Refuses a bonus that is switched off, whereas GetSimpleBonus still shows it. The streak is
  // settled before the multiplier is looked up, since this claim counts as part of it.
  const std::string& key = call.Path("type");
  const SimpleBonus& bonus = RequireSimple(services, key);
  if (!bonus.enabled) throw Refusal(403, "The bonus is switched off.");
  SimpleState state = LoadSimple(services, call.userId, key);
  const DateTime now = services.clock.Now();
  if (now < state.nextTime) return Reply::Json(SimpleRecord(services, state));

  const bool keptStreak = state.streak > 0 && now <= state.nextTime + bonus.interval.Span();
  state.streak = keptStreak ? state.streak + 1 : 1;
  // A bonus without amounts wins 0, which also avoids drawing an index from an empty list.
  const std::int64_t bonusWon =
      bonus.amounts.empty() ? 0 : bonus.amounts[services.random.Index(bonus.amounts.size())];
  const double multiplier = StreakMultiplier(bonus, state.streak);
  const std::int64_t awarded = Core::RoundToInt64(static_cast<double>(bonusWon) * multiplier);
  // A claim worth nothing makes no ledger entry, yet it still moves the streak on and starts the
  // next interval.
  if (awarded > 0) services.ledger.Apply({.userId = call.userId, .amount = awarded, .source = key});
  // Counted from the moment of the claim and not from the old nextTime, so a late claim does not
  // shorten the next wait.
  state.nextTime = now + bonus.interval.Span();
  SaveSimple(services, call.userId, key, state);

  Value record = SimpleRecord(services, state);
  // SimpleRecord has just worked out "ready" from the new nextTime, which lies an interval ahead.
  // It is set to true here so that the app can tell a claim that paid from one that came too
  // early.
  record.Set("ready", true);
  record.Set("bonusWon", bonusWon);
  record.Set("awardedType", "token");
  record.Set("awardedBonus", awarded);
  record.Set("streakMultiplier", multiplier);
  return Reply::Json(record);
}

// Without its row the player counts as new: the bonus is ready at once and the streak is back at
// 0.
Reply DeleteSimpleBonus(Services& services, const Call& call) {
  services.database.Execute("DELETE FROM simple_bonuses WHERE user = ? AND type = ?",
                            {call.Path("userId"), call.Path("type")});
  return {};
}

// The calendar

struct CalendarState {
  // Counts the passes through the calendar's days, from 1. Gift boxes pay their prize times this
  // number.
  std::int32_t round = 1;
  // The day to claim next, from 1.
  std::int32_t step = 1;
  // Before this moment no day can be claimed. Gift boxes do not wait for it.
  DateTime nextTime;
  // Absent while there is no streak to lose.
  std::optional<DateTime> windowEnd;
  // The days claimed in this round. A day is claimed only when it equals step, so within a round
  // these are the days 1 to step - 1.
  std::vector<std::int32_t> days;
  // The gift boxes claimed in this round, as full keys with the prefix, such as "gift7".
  std::vector<std::string> gifts;

  bool HasDay(std::int32_t day) const { return std::ranges::count(days, day) > 0; }
  bool HasGift(const std::string& key) const { return std::ranges::count(gifts, key) > 0; }
};

// Round 1, day 1, nothing claimed, no window, and ready at once.
CalendarState FreshCalendar(const Services& services) {
  return {.nextTime = services.clock.Now()};
}

CalendarState LoadCalendar(Services& services, const std::string& userId, const std::string& key) {
  const Value row =
      services.database.First("SELECT * FROM calendar_bonuses WHERE user = ? AND type = ?", {userId, key});
  if (!row.HasValue()) return FreshCalendar(services);
  CalendarState state{.round = row["round"].ToInt32(),
                      .step = row["step"].ToInt32(),
                      .nextTime = DateTime::Parse(row["nextTime"].Text())};
  // The column is null while no window has been set; then windowEnd stays empty and IsBroken
  // answers false.
  if (row["windowEnd"].IsText()) state.windowEnd = DateTime::Parse(row["windowEnd"].Text());
  const Value days = Core::ParseJson(row["days"].Text());
  for (const Value& day : days.Items()) state.days.push_back(day.ToInt32());
  const Value gifts = Core::ParseJson(row["gifts"].Text());
  for (const Value& gift : gifts.Items()) state.gifts.push_back(gift.Text());
  return state;
}

// Writes the whole state, so it must be given one that came from LoadCalendar or FreshCalendar and
// was then changed; a partly filled state would wipe the claimed days and gifts.
void SaveCalendar(Services& services, const std::string& userId, const std::string& key,
                  const CalendarState& state) {
  Value days = Value::Array();
  for (const std::int32_t day : state.days) days.Add(day);
  Value gifts = Value::Array();
  for (const std::string& gift : state.gifts) gifts.Add(gift);
  services.database.Execute(
      "INSERT INTO calendar_bonuses VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO UPDATE SET "
      "round = excluded.round, step = excluded.step, nextTime = excluded.nextTime, "
      "windowEnd = excluded.windowEnd, days = excluded.days, gifts = excluded.gifts",
      {userId, key, state.round, state.step, state.nextTime.ToIso8601(),
       state.windowEnd ? Value(state.windowEnd->ToIso8601()) : Value(), days, gifts});
}

// At least 1, since AdvanceRound divides by it and a calendar may have no days.
std::int32_t RoundLength(const CalendarBonus& calendar) {
  return std::max(Core::Count(calendar.days), 1);
}

// A round ends once its last day and all its gift boxes are claimed; after the last step the first begins
// again.
void AdvanceRound(const CalendarBonus& calendar, CalendarState& state) {
  // ClaimDay leaves step one past the last day when the round's days are all claimed: 8 in a round
  // of 7. Until then there is nothing to advance.
  if (state.step <= RoundLength(calendar)) return;
  for (const auto& [target, prize] : calendar.giftBoxes) {
    // One open gift box holds the round, because clearing the state would take away the player's
    // chance to claim it. The claim of the last box comes through here again and ends the round
    // then.
    if (!state.HasGift(std::string(kGiftPrefix) + target)) return;
  }
  // The number of rounds before the count starts over. With 7 days and a lastStep of 28 there are
  // 4: round 3 gives 3 % 4 + 1 = 4, and round 4 gives 4 % 4 + 1 = 1. A lastStep shorter than a
  // round still counts as one round.
  const std::int32_t rounds = std::max(calendar.lastStep / RoundLength(calendar), 1);
  state.round = state.round % rounds + 1;
  // nextTime is left alone, so the first day of the new round still waits for the interval that
  // the last claimed day began.
  state.step = 1;
  state.days.clear();
  state.gifts.clear();
}

// At step 1 there is no streak to lose, even if windowEnd is still set from the round before. The
// window's end is exclusive: at that very moment the streak is broken.
bool IsBroken(const Services& services, const CalendarState& state) {
  return state.step > 1 && state.windowEnd && services.clock.Now() >= *state.windowEnd;
}

Value ResumptionProductRecord(const Services& services, const CalendarBonus& calendar) {
  const std::optional<Product> product = services.data.FindProduct(calendar.resumptionProduct);
  // An absent value tells CalendarRecord to leave the offer out, both when the product is not
  // found and when it has no currency to be priced in.
  if (!product || product->currency.empty()) return {};
  const Value price = Value::Map({{"currencyType", product->CostsMoney() ? "REAL" : "VIRTUAL"},
                                  {"currencyCode", product->currency},
                                  {"amount", product->price}});
  return Value::Map({{"productSku", product->sku}, {"prices", Value::Array({price})}});
}

Value CalendarRecord(const Services& services, const CalendarBonus& calendar, const CalendarState& state) {
  const DateTime now = services.clock.Now();
  const bool broken = IsBroken(services, state);
  // The first entry is when the next day opens. The second, present while a window is set and the
  // streak holds, is when the streak will break.
  Value nextTimes = Value::Array({state.nextTime.ToIso8601()});
  if (state.windowEnd && !broken) nextTimes.Add(state.windowEnd->ToIso8601());
  Value prizes = Value::Map();
  for (std::int32_t day = 1; day <= Core::Count(calendar.days); ++day) {
    prizes.Set(std::to_string(day), Value::Map({{"prizes", Core::At(calendar.days, day - 1).ToWire()},
                                                {"rewarded", state.HasDay(day)}}));
  }
  Value giftBoxes = Value::Map();
  for (const auto& [target, prize] : calendar.giftBoxes) {
    const std::string key = std::string(kGiftPrefix) + target;
    // The box's prize is shown multiplied by the current round, just as ClaimGift pays it. The
    // days above are shown at their plain worth.
    giftBoxes.Set(key, Value::Map({{"prizes", prize.ToWire(state.round)}, {"rewarded", state.HasGift(key)}}));
  }
  // The field "streak" carries the round, and "step" the day to claim next. A broken streak is
  // never "ready", whatever the time, which agrees with the refusal in ClaimDay.
  Value record = Value::Map({{"currentTime", now.ToIso8601()},
                             {"nextTimes", nextTimes},
                             {"ready", !broken && now >= state.nextTime},
                             {"streak", state.round},
                             {"step", state.step},
                             {"lastStep", calendar.lastStep},
                             {"prizes", prizes},
                             {"giftBoxes", giftBoxes},
                             {"brokenStreak", broken}});
  if (const Value product = ResumptionProductRecord(services, calendar); product.HasValue())
    record.Set("resumptionProduct", product);
  return record;
}

Reply GetCalendar(Services& services, const Call& call) {
  const std::string& key = call.Path("type");
  const CalendarBonus& calendar = RequireCalendar(services, key);
  return Reply::Json(CalendarRecord(services, calendar, LoadCalendar(services, call.userId, key)));
}

// Credits the tokens and the medallions as separate ledger entries, since they belong to different
// balances, and skips a part that is zero. Its result describes the prize with the same factor
// that was paid, so the answer and the ledger agree.
Value Pay(Services& services, const std::string& userId, const std::string& key, const BonusPrize& prize,
          std::int64_t times) {
  if (prize.token > 0) {
    services.ledger.Apply({.userId = userId, .amount = prize.token * times, .source = key});
  }
  if (prize.medallion > 0) {
    services.ledger.Apply(
        {.userId = userId, .balanceId = "medallion", .amount = prize.medallion * times, .source = key});
  }
  return prize.ToWire(times);
}

// Changes the caller's state but does not save it; ClaimCalendarPrize does that. Neither nextTime
// nor a broken streak is looked at here, only how many days the round has behind it.
Value ClaimGift(Services& services, const Call& call, const CalendarBonus& calendar, CalendarState& state) {
  const std::string& prize = call.Path("prize");
  // The caller has checked that the prize starts with the prefix, so substr cannot begin past the
  // end.
  const auto box = calendar.giftBoxes.find(prize.substr(kGiftPrefix.size()));
  if (box == calendar.giftBoxes.end()) throw Refusal(404, "There is no such gift box.");
  if (state.HasGift(prize)) throw Refusal(409, "The gift box is claimed already.", kPrizeAlreadyClaimed);
  const std::optional<std::int32_t> target = Core::TryParseInt32(box->first);
  // step - 1 is the number of days claimed in this round. A box with target 7 opens at step 8,
  // after the seventh day; at step 7 only six are claimed, and it is refused. A target that is not
  // a number cannot be reached.
  if (!target || state.step - 1 < *target) {
    throw Refusal(409, "The streak has not reached the gift box.", kPrizeNotClaimable);
  }
  state.gifts.push_back(prize);
  // Paid times the round: a box of 100 tokens gives 300 in round 3. This happens before
  // AdvanceRound, so the round in which the box was earned is the one that counts.
  return Pay(services, call.userId, call.Path("type"), box->second, state.round);
}

// Like ClaimGift, it changes the state for the caller to save. The range is checked first, so that
// the index into the days below is within bounds.
Value ClaimDay(Services& services, const Call& call, const CalendarBonus& calendar, CalendarState& state) {
  const std::optional<std::int32_t> day = Core::TryParseInt32(call.Path("prize"));
  if (!day || *day < 1 || *day > Core::Count(calendar.days)) throw Refusal(404, "There is no such day.");
  // Must come before the test of step: a claimed day is below step, and would otherwise be
  // reported as not claimable instead of claimed already.
  if (state.HasDay(*day)) throw Refusal(409, "The day is claimed already.", kPrizeAlreadyClaimed);
  const DateTime now = services.clock.Now();
  // Days are claimed strictly in order, at or after nextTime and before the window's end.
  if (IsBroken(services, state) || now < state.nextTime || *day != state.step) {
    throw Refusal(409, "The day cannot be claimed now.", kPrizeNotClaimable);
  }
  state.days.push_back(*day);
  ++state.step;
  // Both times follow from this claim. With an interval and a window of 24 hours each, a claim on
  // Monday at 12:00 opens the next day on Tuesday at 12:00, and the streak breaks on Wednesday at
  // 12:00.
  state.nextTime = now + calendar.interval.Span();
  state.windowEnd = state.nextTime + calendar.window.Span();
  return Pay(services, call.userId, call.Path("type"), Core::At(calendar.days, *day - 1), 1);
}

Reply ClaimCalendarPrize(Services& services, const Call& call) {
  const std::string& key = call.Path("type");
  const CalendarBonus& calendar = RequireCalendar(services, key);
  if (!calendar.enabled) throw Refusal(403, "The calendar is switched off.");
  CalendarState state = LoadCalendar(services, call.userId, key);
  const std::string& prize = call.Path("prize");
  const Value prizes = prize.starts_with(kGiftPrefix) ? ClaimGift(services, call, calendar, state)
                                                      : ClaimDay(services, call, calendar, state);
  // After either kind of prize, because the last day or the last gift box may be the one that
  // completes the round. It must precede the save, or the new round would be lost.
  AdvanceRound(calendar, state);
  SaveCalendar(services, call.userId, key, state);
  return Reply::Json(
      Value::Map({{"awardedPrize", Value::Map({{"rewardId", prize},
                                               {"rewarded", true},
                                               {"rewardedDate", services.clock.Now().ToIso8601()},
                                               {"prizes", prizes}})}}));
}

// The calendar starts again at its first day, which waits for the interval that the last claim began, so that
// a reset cannot pay a day twice in one interval. The debug tools may claim again at once.
Reply ResetCalendar(Services& services, const Call& call) {
  const std::string& key = call.Path("type");
  const CalendarBonus& calendar = RequireCalendar(services, key);
  CalendarState fresh = FreshCalendar(services);
  if (!services.DebugToolsOn()) {
    // The later of now and the stored time. A player without a row loads as ready now, so for them
    // nothing changes.
    fresh.nextTime = std::max(fresh.nextTime, LoadCalendar(services, call.userId, key).nextTime);
  }
  SaveCalendar(services, call.userId, key, fresh);
  return Reply::Json(CalendarRecord(services, calendar, fresh));
}

Reply ResumeCalendarOfUser(Services& services, const Call& call) {
  ResumeCalendar(services, call.Path("userId"), call.Path("type"));
  return {};
}

// Unlike a reset, this also drops the wait: without a row the next load gives a fresh calendar
// that is ready at once.
Reply DeleteCalendar(Services& services, const Call& call) {
  services.database.Execute("DELETE FROM calendar_bonuses WHERE user = ? AND type = ?",
                            {call.Path("userId"), call.Path("type")});
  return {};
}

}  // namespace

// Mends a broken streak where it stopped: round, step and the claimed days and gifts stay, and
// only the two times are set anew. Defined outside the unnamed namespace, so it can be called from
// elsewhere too.
void ResumeCalendar(Services& services, const std::string& userId, const std::string& key) {
  const CalendarBonus& calendar = RequireCalendar(services, key);
  CalendarState state = LoadCalendar(services, userId, key);
  // Resuming makes the day claimable at once, so an unbroken streak must be refused or it could
  // skip its interval.
  if (!IsBroken(services, state)) throw Refusal(409, "The streak is not broken.");
  state.nextTime = services.clock.Now();
  // Without a new window the old one, which has passed, would leave the streak broken.
  state.windowEnd = state.nextTime + calendar.window.Span();
  SaveCalendar(services, userId, key, state);
}

// The names in braces must match what the handlers ask of call.Path. The handlers for Access::User
// take the player from call.userId, those for Access::Master from the path.
void AddBonusRoutes(Router& router, Services& services) {
  services.database.Define(R"(
    CREATE TABLE IF NOT EXISTS simple_bonuses (
      user TEXT NOT NULL REFERENCES users ON DELETE CASCADE, type TEXT NOT NULL, nextTime TEXT NOT NULL,
      streak INTEGER NOT NULL, PRIMARY KEY (user, type));
    CREATE TABLE IF NOT EXISTS calendar_bonuses (
      user TEXT NOT NULL REFERENCES users ON DELETE CASCADE, type TEXT NOT NULL, round INTEGER NOT NULL,
      step INTEGER NOT NULL, nextTime TEXT NOT NULL, windowEnd TEXT, days TEXT NOT NULL, gifts TEXT NOT NULL,
      PRIMARY KEY (user, type)))");
  router.Add("GET", "/bonus/v1/configuration/{key}", Access::App, GetBonusConfiguration);
  router.Add("GET", "/bonus/v1/simpleoption/{type}", Access::User, GetSimpleBonus);
  router.Add("POST", "/bonus/v1/simpleoption/{type}", Access::User, ClaimSimpleBonus);
  router.Add("DELETE", "/bonus/v1/simpleoption/{type}/{userId}", Access::Master, DeleteSimpleBonus);
  router.Add("GET", "/bonus/v1/calendar/user/{type}", Access::User, GetCalendar);
  router.Add("POST", "/bonus/v1/calendar/claim/user/{type}/{prize}", Access::User, ClaimCalendarPrize);
  router.Add("POST", "/bonus/v1/calendar/reset/user/{type}", Access::User, ResetCalendar);
  router.Add("POST", "/bonus/v1/calendar/resume/{userId}/{type}", Access::Master, ResumeCalendarOfUser);
  router.Add("DELETE", "/bonus/v1/calendar/{userId}/{type}", Access::Master, DeleteCalendar);
}

}  // namespace Backend

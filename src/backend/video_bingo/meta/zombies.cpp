/*
 * Keeps the backend's own count of a zombie game and checks the device's reports against it.
 * ReportOf turns the device's message into plain numbers, Apply accepts only as many kills as the
 * collectibles spent and the wave's remaining zombies allow, and Wins describes the resulting
 * state. The record ties them together: BeginWave fills it from the rules, Apply draws it down,
 * and finishing a wave begins the next until none is left. Waves are found by number, so the rules
 * have to pass Check first.
 */
#include "backend/video_bingo/meta/zombies.h"

#include "backend/video_bingo/meta/replies.h"

#include <algorithm>
#include <stdexcept>

namespace Backend {
namespace {

using Core::Value;

// The enemy id whose remaining count caps "selfDestructZombies" in Apply.
constexpr std::int32_t kTrap = 6;

Value Progress(std::int32_t completed, std::int32_t required) {
  return Value::Map({{"completed", completed}, {"required", required}});
}

// Stricter than MoveInteger on text: "5" reads as 0 here, as does an absent value. A number out of
// range is still refused with 400.
std::int32_t IntOf(const Value& value) {
  return value.IsNumber() ? MoveInteger(value).value_or(0) : 0;
}

}  // namespace

// AddTo sends these keys on in the engine configuration, so "disapperTimerInSec" has to stay
// spelled as it is, whatever the member is called.
void ZombieKind::Describe(Core::TypeTable<ZombieKind>& type) {
  type.Field("id", &ZombieKind::id)
      .Field("name", &ZombieKind::name)
      .Field("moveSpeed", &ZombieKind::moveSpeed)
      .Field("cancelSquashStreak", &ZombieKind::cancelSquashStreak)
      .Field("shootsToKill", &ZombieKind::shootsToKill)
      .Field("moveType", &ZombieKind::moveType)
      .Field("disapperTimerInSec", &ZombieKind::disappearTimerInSec)
      .Field("awardPoint", &ZombieKind::awardPoint);
}

void ZombieEnemyCount::Describe(Core::TypeTable<ZombieEnemyCount>& type) {
  type.Field("enemyId", &ZombieEnemyCount::enemyId).Field("count", &ZombieEnemyCount::count);
}

void ZombieWave::Describe(Core::TypeTable<ZombieWave>& type) {
  type.Field("id", &ZombieWave::id)
      .Field("totalEnemiesToKill", &ZombieWave::totalEnemiesToKill)
      .Field("maxSpawnCount", &ZombieWave::maxSpawnCount)
      .Field("spawnIntervalInSec", &ZombieWave::spawnIntervalInSec)
      .Field("isbonusLevel", &ZombieWave::isbonusLevel)
      .Field("levelEnemies", &ZombieWave::levelEnemies);
}

void ZombieStreak::Describe(Core::TypeTable<ZombieStreak>& type) {
  type.Field("id", &ZombieStreak::id)
      .Field("count", &ZombieStreak::count)
      .Field("award", &ZombieStreak::award);
}

void ZombieRules::Describe(Core::TypeTable<ZombieRules>& type) {
  type.Field("enemyList", &ZombieRules::enemyList)
      .Field("waves", &ZombieRules::waves)
      .Field("killStreaks", &ZombieRules::killStreaks);
}

void ZombieRecord::Describe(Core::TypeTable<ZombieRecord>& type) {
  type.Field("waveId", &ZombieRecord::waveId)
      .Field("totalKilled", &ZombieRecord::totalKilled)
      .Field("waveKilled", &ZombieRecord::waveKilled)
      .Field("remaining", &ZombieRecord::remaining)
      .Field("stage", &ZombieRecord::stage)
      .Field("selfDestructZombies", &ZombieRecord::selfDestructZombies)
      .Field("streakCount", &ZombieRecord::streakCount)
      .Field("complete", &ZombieRecord::complete)
      .Field("tokensEarned", &ZombieRecord::tokensEarned)
      .Field("moves", &ZombieRecord::moves)
      .Field("started", &ZombieRecord::started)
      .Field("series", &ZombieRecord::series);
}

const ZombieKind* ZombieRules::Kind(std::int32_t id) const {
  // The pointer leads into enemyList, so it holds only while that list is unchanged. An unknown id
  // gives null, which callers must test.
  const auto found = std::ranges::find(enemyList, id, &ZombieKind::id);
  return found != enemyList.end() ? &*found : nullptr;
}

void ZombieRules::Check(const std::string& tlc) const {
  if (waves.empty()) throw std::invalid_argument("videoBingo: " + tlc + " needs its zombie waves");
  for (std::size_t i = 0; i < waves.size(); ++i) {
    const ZombieWave& wave = waves[i];
    std::int32_t counted = 0;
    for (const ZombieEnemyCount& enemy : wave.levelEnemies) {
      const ZombieKind* kind = Kind(enemy.enemyId);
      if (kind == nullptr || kind->shootsToKill < 1)
        throw std::invalid_argument("videoBingo: " + tlc + " has a wave with an unknown zombie");
      // Kinds that cancel a streak do not advance a wave, so they cannot help to reach its goal. A
      // wave of 5 ordinary zombies and 3 cancelling ones may ask for 5 kills at most.
      if (!kind->cancelSquashStreak) counted += enemy.count;
    }
    // The ids must run from 1 without gaps because Wave uses the number minus 1 as an index.
    if (wave.id != static_cast<std::int32_t>(i) + 1 || wave.totalEnemiesToKill < 1 ||
        wave.totalEnemiesToKill > counted || wave.maxSpawnCount < 1)
      throw std::invalid_argument("videoBingo: " + tlc + " has a wave that cannot be completed");
  }
  // Strictly rising counts also rule out duplicates, so Apply's search by count finds a single
  // award.
  for (std::size_t i = 1; i < killStreaks.size(); ++i) {
    if (killStreaks[i].count <= killStreaks[i - 1].count)
      throw std::invalid_argument("videoBingo: " + tlc + " needs its streaks in ascending order");
  }
}

void ZombieRules::AddTo(Value& engine) const {
  Value kinds = Value::Array();
  for (const ZombieKind& kind : enemyList) kinds.Add(Core::ToValue(kind));
  Value levels = Value::Array();
  for (const ZombieWave& wave : waves) levels.Add(Core::ToValue(wave));
  Value streaks = Value::Array();
  for (const ZombieStreak& streak : killStreaks) streaks.Add(Core::ToValue(streak));
  engine.Set("enemyList", kinds);
  engine.Set("gamePlay", Value::Map({{"miniGameLevelsList", levels}, {"killStreaks", streaks}}));
}

const ZombieWave* ZombieLanes::Wave() const {
  // With 3 waves, number 4 gives index 3 and so null, which is how the end of the game shows.
  // Numbers below 1 read as the first wave.
  const auto index = static_cast<std::size_t>(std::max(record.waveId, 1) - 1);
  return index < rules.waves.size() ? &rules.waves[index] : nullptr;
}

std::int32_t ZombieLanes::Required() const {
  std::int32_t required = 0;
  for (const ZombieWave& wave : rules.waves) required += wave.totalEnemiesToKill;
  return required;
}

// Clears what belongs to one wave; totalKilled, tokensEarned and the streak are left alone. The
// number must be set before Wave is called, which looks it up in the record.
void ZombieLanes::BeginWave(std::int32_t id) {
  record.waveId = id;
  record.waveKilled = 0;
  record.stage = Value::Array();
  record.selfDestructZombies = 0;
  record.remaining.clear();
  const ZombieWave* wave = Wave();
  record.complete = wave == nullptr;
  if (wave == nullptr) return;
  // Adds rather than assigns, so a wave that lists the same kind twice gets both counts.
  for (const ZombieEnemyCount& enemy : wave->levelEnemies) record.remaining[enemy.enemyId] += enemy.count;
}

// Does nothing on a record already started, so Apply can call it for every report without setting
// the player back to wave 1.
void ZombieLanes::Start() {
  if (record.started) return;
  record.started = true;
  BeginWave(1);
}

ZombieLanes::Report ZombieLanes::ReportOf(const Value& params, std::int32_t held) {
  Report report;
  report.isComplete = params["isComplete"] == Value(true);
  report.waveId = IntOf(params["clientData"]["waveId"]);
  // The device reports what it holds; it never raises what the backend holds.
  const std::int32_t left = std::clamp(IntOf(params["collectibleCount"]), 0, std::max(held, 0));
  report.spent = std::max(held, 0) - left;
  // Entries with the same id add up, and a negative count becomes 0 so that it cannot cancel
  // another entry's kills.
  for (const Value& entry : params["killCount"].Items())
    report.kills[IntOf(entry["id"])] += std::max(IntOf(entry["count"]), 0);
  for (const Value& streak : params["killStreakCount"].Items()) report.streaks.push_back(IntOf(streak));
  report.streakCount = std::max(IntOf(params["streakCount"]), 0);
  if (params["clientData"]["zombiesOnStage"].IsArray()) report.stage = params["clientData"]["zombiesOnStage"];
  report.selfDestructZombies = std::max(IntOf(params["clientData"]["selfDestructZombies"]), 0);
  return report;
}

std::int64_t ZombieLanes::Apply(const Report& report) {
  Start();
  const ZombieWave* wave = Wave();
  if (record.complete || wave == nullptr) return 0;
  std::int64_t payout = 0;
  // Each accepted kill uses up one spent collectible. With 5 spent and claims of 4 and then 3, the
  // first kind is paid 4 and the second only 1.
  std::int32_t budget = report.spent;
  std::int32_t kills = 0;
  for (const auto& [id, claimed] : report.kills) {
    const ZombieKind* kind = rules.Kind(id);
    if (kind == nullptr) continue;
    // A kind that the wave does not hold reads as 0 remaining here and is skipped by the next
    // line.
    const std::int32_t paid = std::min({claimed, record.remaining[id], budget});
    if (paid <= 0) continue;
    budget -= paid;
    kills += paid;
    record.remaining[id] -= paid;
    payout += static_cast<std::int64_t>(paid) * kind->awardPoint;
    // Cancelling kinds still use the budget and bring their award points, but leave the wave's
    // progress where it is.
    if (!kind->cancelSquashStreak) {
      record.waveKilled += paid;
      record.totalKilled += paid;
    }
  }
  std::int32_t streakKills = 0;
  for (std::int32_t count : report.streaks) {
    const auto streak = std::ranges::find(rules.killStreaks, count, &ZombieStreak::count);
    // The streaks together may not be longer than the kills accepted above. With 7 kills, a streak
    // of 3 counts, a following 5 would make 8 and is skipped, and a 4 after that still fits.
    if (streak == rules.killStreaks.end() || count <= 0 || streakKills + count > kills) continue;
    streakKills += count;
    payout += streak->award;
  }
  // Award points below zero can pull the sum under zero; the move then pays nothing rather than
  // taking tokens back.
  payout = std::max<std::int64_t>(payout, 0);
  // A streak can grow only by the kills just accepted: from 3 with 2 kills, a reported 9 is stored
  // as 5. A reported 1 is stored as 1, since a streak may break.
  record.streakCount = std::min(report.streakCount, record.streakCount + kills);
  // The stage as saved, of zombies that the wave still has, at most as many as it may hold.
  std::map<std::int32_t, std::int32_t> standing;
  Value stage = Value::Array();
  for (const Value& zombie : report.stage.Items()) {
    const std::int32_t type = IntOf(zombie["type"]);
    const ZombieKind* kind = rules.Kind(type);
    // The remaining counts already lack this report's kills, so this has to follow the kill loop.
    // With 2 of a kind remaining, a third one on stage is left out.
    if (kind == nullptr || standing[type] >= record.remaining[type] ||
        static_cast<std::int32_t>(stage.Size()) >= wave->maxSpawnCount)
      continue;
    ++standing[type];
    // Rebuilt field by field, so nothing else the device sent is stored. Health stays between 1
    // and the kind's shootsToKill, and direction becomes -1 or 1.
    stage.Add(Value::Map({{"type", type},
                          {"spawnId", Value::Map({{"laneId", IntOf(zombie["spawnId"]["laneId"])},
                                                  {"posId", IntOf(zombie["spawnId"]["posId"])}})},
                          {"health", std::clamp(IntOf(zombie["health"]), 1, kind->shootsToKill)},
                          {"direction", IntOf(zombie["direction"]) < 0 ? -1 : 1}}));
  }
  record.stage = stage;
  record.selfDestructZombies = std::min(report.selfDestructZombies, record.remaining[kTrap]);
  record.tokensEarned += payout;
  // A wave whose kills are all in is complete, whether the device said so or went back to bingo first; a
  // completion of another wave than the current one is one already made.
  if (record.waveKilled >= wave->totalEnemiesToKill) {
    record.streakCount = 0;
    BeginWave(record.waveId + 1);
  }
  return payout;
}

Value ZombieLanes::Wins(std::int32_t collectibles) const {
  const ZombieWave* wave = Wave();
  // After the last wave there is no current one, so the state goes on describing the last; back()
  // needs at least one wave, which Check demands.
  if (wave == nullptr) wave = &rules.waves.back();
  Value enemies = Value::Array();
  for (const auto& [id, count] : record.remaining) {
    // Kinds that are used up, or were only looked up by Apply, stay in the record with 0 and are
    // left out here.
    if (count > 0) enemies.Add(Value::Map({{"count", count}, {"enemyID", id}}));
  }
  // The kill and streak lists go out empty because the device fills them in for its next report.
  // BeginWave has set waveKilled back to 0 by the time the game is complete, so level progress
  // then shows the goal itself, such as 12 of 12.
  return Value::Map(
      {{"isComplete", false},
       {"killCount", Value::Array()},
       {"killStreakCount", Value::Array()},
       {"streakCount", record.streakCount},
       {"totalProgress", Progress(record.totalKilled, Required())},
       {"levelProgress",
        Progress(record.complete ? wave->totalEnemiesToKill : record.waveKilled, wave->totalEnemiesToKill)},
       {"remainingEnemies", Value::Map({{"id", wave->id},
                                        {"totalEnemiesToKill", wave->totalEnemiesToKill},
                                        {"isBonusLevel", wave->isbonusLevel},
                                        {"maxSpawnCount", wave->maxSpawnCount},
                                        {"spawnIntervalInSec", wave->spawnIntervalInSec},
                                        {"levelEnemies", enemies}})},
       {"clientData", Value::Map({{"zombiesOnStage", record.stage},
                                  {"selfDestructZombies", record.selfDestructZombies},
                                  {"waveId", wave->id}})},
       {"collectibleCount", collectibles},
       {"metaGameCompletionTriggered", record.complete}});
}

}  // namespace Backend

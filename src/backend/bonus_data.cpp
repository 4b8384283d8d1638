#include "backend/bonus_data.h"

#include <stdexcept>

namespace Backend {

using Core::Value;

void BonusInterval::Describe(Core::TypeTable<BonusInterval>& type) {
  type.Field("type", &BonusInterval::type).Field("value", &BonusInterval::value);
}

Value BonusInterval::ToWire() const {
  return Value::Map({{"absolute", false}, {"value", value}, {"type", type}, {"timezone", "UTC"}});
}

Core::TimeSpan BonusInterval::Span() const {
  if (type == "DAYS") return Core::TimeSpan::FromDays(value);
  if (type == "HOURS") return Core::TimeSpan::FromHours(value);
  if (type == "MINUTES") return Core::TimeSpan::FromMinutes(value);
  if (type == "SECONDS") return Core::TimeSpan::FromSeconds(value);
  throw std::runtime_error("An interval's type is DAYS, HOURS, MINUTES or SECONDS, not " + type);
}

void BonusPrize::Describe(Core::TypeTable<BonusPrize>& type) {
  type.Field("token", &BonusPrize::token).Field("medallion", &BonusPrize::medallion);
}

Value BonusPrize::ToWire(std::int64_t times) const {
  Value prizes = Value::Array();
  if (token > 0) prizes.Add(Value::Map({{"rewardType", "token"}, {"value", token * times}}));
  if (medallion > 0) prizes.Add(Value::Map({{"rewardType", "medallion"}, {"value", medallion * times}}));
  return prizes;
}

void SimpleBonus::Describe(Core::TypeTable<SimpleBonus>& type) {
  type.Field("enabled", &SimpleBonus::enabled)
      .Field("interval", &SimpleBonus::interval)
      .Field("amounts", &SimpleBonus::amounts)
      .Field("streakMultipliers", &SimpleBonus::streakMultipliers)
      .Field("streakCyclic", &SimpleBonus::streakCyclic);
}

void CalendarBonus::Describe(Core::TypeTable<CalendarBonus>& type) {
  type.Field("enabled", &CalendarBonus::enabled)
      .Field("interval", &CalendarBonus::interval)
      .Field("window", &CalendarBonus::window)
      .Field("lastStep", &CalendarBonus::lastStep)
      .Field("resumptionProduct", &CalendarBonus::resumptionProduct)
      .Field("days", &CalendarBonus::days)
      .Field("giftBoxes", &CalendarBonus::giftBoxes);
}

void Bonuses::Describe(Core::TypeTable<Bonuses>& type) {
  type.Field("simple", &Bonuses::simple).Field("calendars", &Bonuses::calendars);
}

}  // namespace Backend

// A reply of the timed bonuses and of the calendar, read as their services read it: the hourly and daily
// bonus's state and configuration, and the calendar's state, which becomes the model that the popup shows.
#include <cmath>

#include "app/bonus_calendar/bonus_calendar_service.h"
#include "core/numbers.h"
#include "reply.h"
#include "weft/families/bonus.h"

namespace {

namespace Model = Weft::SDK::bonus::Model;
namespace Calendar = Qor::Modules::BonusCalendar;

void ReadCalendar(const Model::BonusV1CalendarBonusModel& reply) {
  const std::shared_ptr<Calendar::BonusCalendarDataModel> model = Calendar::ModelFromReply(reply);
  if (!model) return;
  model->TimeNow();
  model->RemainingTime();
  model->StreakLostRemainingTime();
  model->InitialDayIndex();
  for (const auto& day : model->DailyRewards()) static_cast<void>(day->UiDay);
  if (const auto& product = model->StreakResumptionProduct()) product->Price();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return Fuzz::ReadReply(data, size, [](const std::string& body) {
    if (const auto simple = Fuzz::Payload<Model::BonusV1SimpleBonusModel>(body)) {
      (simple->nextTime - simple->currentTime).TotalSeconds();
    }
    Fuzz::Payload<Model::BonusV1BonusConfigModel>(body);
    if (const auto calendar = Fuzz::Payload<Model::BonusV1CalendarBonusModel>(body)) {
      Fuzz::Try([&] { ReadCalendar(*calendar); });
    }
    if (const auto claim = Fuzz::Payload<Model::BonusV1CalendarBonusClaimModel>(body);
        claim && claim->awardedPrize) {
      for (const Model::BonusV1BonusPrizeModel& prize : claim->awardedPrize->prizes) {
        if (prize.value) Core::Saturate<std::int64_t>(std::trunc(*prize.value));
      }
    }
  });
}

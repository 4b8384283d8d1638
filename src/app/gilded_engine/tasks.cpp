/*
 * Brackets a visit to the machine: one task fetches the jackpot's configuration and then
 * initialises the machine, the other releases that data.
 */
#include "app/gilded_engine/tasks.h"

#include "app/gilded_engine/gilded_engine_service.h"
#include "engine/net/network.h"
#include "host/jackpots.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Modules::GildedEngine {

void InitializeGldnTask::Execute() {
  // Checked before the base class's Execute, so without a connection the task fails without having
  // been started.
  if (!Engine::Network::Current().IsReachable()) return OnTaskFail.Raise(*this);
  TimedAbstractTask::Execute();
  jackpots.GetJackpotConfiguration(
      machine.JackpotName(),
      {this, [this] { machine.InitGildedEngine({this, &InitializeGldnTask::Complete}); }},
      {this, [this] {
         Plinth::QorLog::LogError("Jackpot Configuration fetch failed for the Gilded Engine");
         Complete();
       }});
}

void ClearGldnJackpotDataTask::Execute() {
  TimedAbstractTask::Execute();
  jackpots.ReleaseJackpotData(machine.JackpotName());
  Complete();
}

}  // namespace Qor::Modules::GildedEngine

/*
 * Starts the two loading tasks: each hands the service its own Complete and FetchProgressionFail,
 * so the reply either ends the task or raises OnTaskFail.
 */
#include "plinth/progressions/progressions_service.h"

#include "engine/net/network.h"

namespace Plinth::Progressions {

void FetchProgressionsTask::Execute() {
  TimedAbstractTask::Execute();
  progressionsService.LoadProgressions({this, &FetchProgressionsTask::Complete},
                                       {this, &FetchProgressionsTask::FetchProgressionFail});
}

void FetchProgressionMapsTask::Execute() {
  // Checked ahead of the base Execute, which an offline task therefore never runs.
  if (!Engine::Network::Current().IsReachable()) return FetchProgressionFail();
  TimedAbstractTask::Execute();
  progressionsService.LoadProgressionMaps({this, &FetchProgressionMapsTask::Complete},
                                          {this, &FetchProgressionMapsTask::FetchProgressionFail});
}

}  // namespace Plinth::Progressions

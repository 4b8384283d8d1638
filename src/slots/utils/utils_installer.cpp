/*
 * Fills a container with the kit's general services. Apart from the task factory, each class is
 * bound to an interface, so code that asks for the interface does not depend on the class chosen
 * here.
 */
#include "slots/utils/utils_installer.h"

#include "slots/animation/ticker.h"
#include "slots/animation/wait_tasks.h"
#include "slots/sequences/task_factory.h"
#include "slots/spin/json_parser.h"
#include "slots/time/timers.h"

namespace Qor::Slots::Utils {

void UtilsInstaller::InstallBindings(Core::Container& container) {
  container.Bind<QorTime::Stopwatch>().As<QorTime::IStopwatch>();
  container.Bind<QorTime::Time>().As<QorTime::ITime>();
  container.Bind<Animation::Ticker>().As<Animation::ITicker>();
  container.Bind<Sequences::TaskFactory>();
  container.Bind<Services::Json::JsonParser>().As<Services::Json::IJsonParser>();
  container.Bind<Animation::GenericAnimationEventModel>().As<Animation::IGenericAnimationEventModel>();
}

}  // namespace Qor::Slots::Utils

#include "weft/weft_service.h"

#include "weft/families/betconfig.h"
#include "weft/families/jackpots.h"
#include "weft/families/logging.h"
#include "weft/families/slots.h"
#include "weft/families/users.h"
#include "weft/families/videobingo.h"
#include "weft/host.h"

namespace Weft::SDK {

WeftService::WeftService(const WeftEnvironment& env) : env(env) {
  WeftMonobehavior::InitWeft();
}

void WeftService::SetDebug(bool debug) {
  weftOptions->Debug(debug);
}

Core::Own<users::WeftUsers> WeftService::GetWeftUserClient(const Options& options) {
  return Core::Make<users::WeftUsersClient>(Connection(options));
}

Core::Own<betconfig::WeftBetconfig> WeftService::GetWeftBetconfigClient(const Options& options) {
  return Core::Make<betconfig::WeftBetconfigClient>(Connection(options));
}

Core::Own<jackpots::WeftJackpots> WeftService::GetWeftJackpotsClient(const Options& options) {
  return Core::Make<jackpots::WeftJackpotsClient>(Connection(options));
}

Core::Own<slots::WeftSlots> WeftService::GetWeftSlotsClient(const Options& options) {
  return Core::Make<slots::WeftSlotsClient>(Connection(options));
}

Core::Own<videobingo::WeftVideobingo> WeftService::GetWeftVideobingoClient(const Options& options) {
  return Core::Make<videobingo::WeftVideobingoClient>(Connection(options));
}

Core::Own<logging::WeftLogging> WeftService::GetWeftLoggingClient(const Options& options) {
  return Core::Make<logging::WeftLoggingClient>(Connection(options));
}

WeftClient WeftService::Connection(const Options& options) const {
  WeftClient connection = ConnectionTo(env, options.value_or(WeftOptions()), MasterSecret::Without);
  if (!options) connection.ShareOptions(weftOptions);
  return connection;
}

}  // namespace Weft::SDK

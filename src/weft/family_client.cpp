#include "weft/family_client.h"

#include "weft/environment.h"
#include "weft/reply_handler.h"

namespace Weft::SDK {

void FamilyClient::Send(const Operation& operation, OperationArguments arguments,
                        ReplyHandler handler) const {
  if (readRepliesInBackground) handler.inBackground = true;
  SendOperation(weftClient, operation, std::move(arguments), std::move(handler));
}

WeftClient ConnectionTo(const WeftEnvironment& environment, WeftOptions options, MasterSecret masterSecret) {
  return WeftClient().initializeWithOptions(
      environment.region, environment.stage, environment.endPoint, environment.appId, environment.appSecret,
      environment.userSecret, masterSecret == MasterSecret::With ? environment.masterSecret : "",
      std::move(options));
}

}  // namespace Weft::SDK

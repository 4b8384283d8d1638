// Device descriptions, analytics and logs. Nothing on this machine acts on them: they are checked and
// acknowledged, and the analytics events are kept in memory for scripts and tests to read.
#include "backend/routes/routes.h"

namespace Backend {
namespace {

Reply RegisterDevice(Services&, const Call& call) {
  return Reply::Json(Core::Value::Map({{"id", RequireText(call.Object(), "id")}}));
}

Reply LinkDevice(Services&, const Call& call) {
  return Reply::Json(Core::Value::Map({{"id", call.Path("deviceId")}}));
}

// The app repeats a refused event for ever, and holds all later ones back, so any object will do, unless it
// is larger than any the app makes.
Reply PostAnalyticsEvent(Services& services, const Call& call) {
  if (!services.analytics.Keep(call.Object())) throw Refusal(413, "The event is too large.");
  return {};
}

Reply PostLogLines(Services&, const Call& call) {
  call.List();
  return {};
}

}  // namespace

void AddTelemetryRoutes(Router& router) {
  router.Add("POST", "/devices/v1/register", Access::App, RegisterDevice);
  router.Add("GET", "/devices/v1/link/{deviceId}", Access::User, LinkDevice);
  router.Add("POST", "/analytics/v1/event/postEvent", Access::App, PostAnalyticsEvent,
             AnalyticsInbox::kLargestEvent);
  router.Add("POST", "/logging/v1/app/logsArray", Access::App, PostLogLines);
}

}  // namespace Backend

#include "backend/legacy_users.h"

#include "core/date_time.h"
#include "core/json.h"

namespace Backend {
namespace {

bool IsDate(const Core::Value& value) {
  return value.IsText() && Core::DateTime::TryParse(value.Text()).has_value();
}

}  // namespace

Reply AnswerLegacyUser(Services& services, const Request& request) {
  if (!services.DebugToolsOn()) return Reply::Error(404, "No such operation.");
  if (request.method != "POST") return Reply::Error(405, "Accounts are posted.");
  const std::optional<Core::Value> body = Core::TryParseJson(request.body);
  if (!body || !body->IsMap()) return Reply::Error(400, "The body is not a JSON object.");
  const Core::Value& user = *body;
  const Core::Value& name = user["deviceUserName"];
  if (!name.IsText() || name.Text().empty()) return Reply::Error(400, "An account needs a device user name.");
  if (!IsDate(user["creationDate"]) || !IsDate(user["firstPaymentDate"]))
    return Reply::Error(400, "An account needs its creation and first payment dates.");
  if (!user["tokenBalance"].IsInteger() || !user["btd"].IsNumber())
    return Reply::Error(400, "An account needs a token balance and a btd.");
  const Core::Value& facebookId = user["facebookId"];
  if (facebookId.HasValue() && (!facebookId.IsText() || facebookId.Text().empty()))
    return Reply::Error(400, "A social-network id is a text.");
  services.legacyUsers.push_back(user);
  return Reply::Json(Core::Value::Map({{"deviceUserName", name}}), 201);
}

}  // namespace Backend

/*
 * Takes in posted accounts of the legacy user service and keeps the latest of them in
 * `services.legacyUsers`. A request passes its checks one after another, and the first that fails
 * decides the reply; nothing is stored before all have passed. The signer that requests are
 * checked against comes from `LegacyUserSignerIn`.
 */
#include "backend/legacy_users.h"

#include <array>

#include "backend/router.h"
#include "core/date_time.h"
#include "core/json.h"
#include "engine/device/files.h"
#include "weft/utils.h"

namespace Backend {
namespace {

// What an account is kept with; anything else that a post holds is left out.
constexpr std::array<const char*, 7> kAccountFields = {"deviceUserName", "creationDate", "firstPaymentDate",
                                                       "tokenBalance",   "btd",          "facebookId",
                                                       "guestConversion"};

bool IsDate(const Core::Value& value) {
  return value.IsText() && Core::DateTime::TryParse(value.Text()).has_value();
}

}  // namespace

// Each value falls back on its own: a file that gives only appId is combined with the utility's
// appSecret.
LegacyUserSigner LegacyUserSignerIn(const std::filesystem::path& dataFolder) {
  const Weft::SDK::Utils::UtilWeb::Credentials utility;
  const Core::Value file =
      Core::TryParseJson(Engine::ReadFile(dataFolder / "legacy_user_service.json").value_or(""))
          .value_or(Core::Value());
  return {.appId = file["appId"].TryText().value_or(utility.appId),
          .appSecret = file["appSecret"].TryText().value_or(utility.appSecret)};
}

// With the debug tools off, every request gets 404, whatever its method or signature. The
// signature and the size are checked before the body is parsed.
Reply AnswerLegacyUser(Services& services, const Request& request) {
  if (!services.DebugToolsOn()) return Reply::Error(404, "No such operation.");
  if (request.method != "POST") return Reply::Error(405, "Accounts are posted.");
  if (!IsSignedWith(request, "", services.legacyUserSigner.appId, services.legacyUserSigner.appSecret))
    return Reply::Error(401, "The request is not signed for the legacy user service.");
  if (request.body.size() > kLargestLegacyUser) return Reply::Error(413, "The body is too large.");
  const std::optional<Core::Value> body = Core::TryParseJson(request.body);
  if (!body || !body->IsMap()) return Reply::Error(400, "The body is not a JSON object.");
  const Core::Value& user = *body;
  const Core::Value& name = user["deviceUserName"];
  if (!name.IsText() || name.Text().empty()) return Reply::Error(400, "An account needs a device user name.");
  // A missing date is not a text and so fails as well, which makes both dates mandatory.
  if (!IsDate(user["creationDate"]) || !IsDate(user["firstPaymentDate"]))
    return Reply::Error(400, "An account needs its creation and first payment dates.");
  // The token balance has to be whole, while btd may be a fraction such as 12.5.
  if (!user["tokenBalance"].IsInteger() || !user["btd"].IsNumber())
    return Reply::Error(400, "An account needs a token balance and a btd.");
  const Core::Value& facebookId = user["facebookId"];
  // The id may be missing, but if it is given it cannot be empty.
  if (facebookId.HasValue() && (!facebookId.IsText() || facebookId.Text().empty()))
    return Reply::Error(400, "A social-network id is a text.");
  Core::Value account = Core::Value::Map();
  // A field that the post lacks stays absent instead of being stored as null. guestConversion is
  // copied as it came, without a check.
  for (const char* field : kAccountFields) {
    if (user.Contains(field)) account.Set(field, user[field]);
  }
  services.legacyUsers.push_back(account);
  // The oldest account makes room once the limit is passed. Accounts are not compared by name, so
  // posting one twice keeps both.
  if (services.legacyUsers.size() > kLegacyUsersKept) services.legacyUsers.pop_front();
  return Reply::Json(Core::Value::Map({{"deviceUserName", name}}), 201);
}

}  // namespace Backend

// Legal documents and the decisions on them. Before the login, the device's id stands for the user's.
#include "backend/routes/routes.h"

namespace Backend {
namespace {

using Core::Value;

// Lists the legal documents with a user's decision on each, and stores new decisions. Reading and
// writing meet in the consents table, whose key is user, type and version. Because the version is
// part of that key, a decision on one version does not carry over to the next, which is reported
// as "required" until it is decided too.
Value DocumentWithStatus(Services& services, const LegalDocument& document, const std::string& userId) {
  const Value decision =
      services.database.First("SELECT status FROM consents WHERE user = ? AND type = ? AND version = ?",
                              {userId, document.type, document.version});
  const Value record = Value::Map({{"_id", document.type + "-" + document.version},
                                   {"type", document.type},
                                   {"version", document.version},
                                   {"data", document.text},
                                   {"locked", true},
                                   {"urls", Value::Array()}});
  // Without a stored decision there is no status text, and "required" takes its place. That word
  // is never stored, as PostDecisions accepts only the two real decisions.
  return Value::Map(
      {{"legalDocument", record}, {"status", decision["status"].TryText().value_or("required")}});
}

Reply RetrieveDocuments(Services& services, const Call& call) {
  // The user comes from the query and not from the call's own userId, since this must also work
  // before the login.
  const std::string userId = call.request.Query("userId");
  if (userId.empty()) throw Refusal(400, "'userId' is missing.");
  Value documents = Value::Array();
  for (const LegalDocument& document : services.data.legalDocuments) {
    documents.Add(DocumentWithStatus(services, document, userId));
  }
  return Reply::Json(
      Value::Map({{"count", static_cast<std::int64_t>(documents.Size())}, {"data", documents}}));
}

Reply PostDecisions(Services& services, const Call& call) {
  for (const Value& decision : call.List()) {
    const std::string& status = RequireText(decision, "status");
    if (status != "optin" && status != "optout") throw Refusal(400, "'status' must be optin or optout.");
    // A second decision on the same document and version replaces the first along with its time,
    // so an optin followed by an optout leaves one row, the optout.
    services.database.Execute("REPLACE INTO consents VALUES (?, ?, ?, ?, ?)",
                              {RequireText(decision, "userId"), RequireText(decision, "type"),
                               RequireText(decision, "version"), status, services.clock.Now().ToIso8601()});
  }
  return Reply::Json(call.body, 201);
}

}  // namespace

void AddLegalRoutes(Router& router, Services& services) {
  // Unlike the tables of bets and gift claims, this one does not reference users, because the id
  // may be a device's.
  services.database.Define(R"(
    CREATE TABLE IF NOT EXISTS consents (
      user TEXT, type TEXT, version TEXT, status TEXT NOT NULL, time TEXT NOT NULL,
      PRIMARY KEY (user, type, version)) WITHOUT ROWID)");
  router.Add("GET", "/legal/v1/legaldocument/validateretrieve", Access::App, RetrieveDocuments);
  router.Add("POST", "/legal/v1/opt", Access::App, PostDecisions);
}

}  // namespace Backend

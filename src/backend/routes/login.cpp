// Signing in and out, and giving an account a further identity.
#include "backend/routes/routes.h"
#include "core/text.h"

namespace Backend {
namespace {

using Core::Value;

// The result points into credentials, so it holds only while that array lives. When a type is sent
// twice, the first one wins.
const Value* FindCredential(const Value& credentials, std::string_view type) {
  for (const Value& credential : credentials.Items()) {
    if (credential["type"] == Value(type)) return &credential;
  }
  return nullptr;
}

// Only the two provider kinds get through. A guest or session credential ends in the 400, so
// PostLink and PostConvert cannot attach a device with this.
Identity ProviderIdentity(const Value& credential) {
  const std::string& kind = RequireText(credential, "type");
  if (kind != Identity::kSocial && kind != Identity::kPlatform) {
    throw Refusal(400, "That kind of credential cannot be linked.");
  }
  // The field that holds the id depends on the kind: facebookId for a social credential, appleId
  // for a platform one. Both kinds carry their proof in accessToken.
  return {.kind = kind,
          .id = RequireText(credential, kind == Identity::kSocial ? "facebookId" : "appleId"),
          .proof = RequireText(credential, "accessToken")};
}

// A provider's identity goes before the device's, which comes along with it. A seed makes another guest.
Identity LoginIdentity(const Value& credentials) {
  // The order of this list is the order of preference: with both providers in the request, the
  // social one decides the account.
  for (const std::string_view kind : {Identity::kSocial, Identity::kPlatform}) {
    if (const Value* credential = FindCredential(credentials, kind)) return ProviderIdentity(*credential);
  }
  const Value* device = FindCredential(credentials, Identity::kGuest);
  if (device == nullptr) throw Refusal(400, "There is no credential to sign in with.");
  Identity guest{.kind = std::string(Identity::kGuest), .id = RequireText(*device, "silentId")};
  // The seed becomes part of the guest's id, after a line break that keeps the two parts apart. A
  // silentId of A1 with a seedId of 7 is looked up as A1, line break, 7, which is another identity
  // than plain A1.
  if (const Value* seed = FindCredential(credentials, "seed"))
    guest.id += "\n" + RequireText(*seed, "seedId");
  return guest;
}

// Does not ask whether the identity is taken. Both callers find that out first with OwnerOf:
// SignUp runs only when there is no owner, and LinkIdentity refuses a foreign one.
void AttachIdentity(Services& services, const std::string& userId, const Identity& identity) {
  services.accounts.AddIdentity(userId, identity);
  Value profile = services.accounts.Profile(userId);
  if (identity.kind == Identity::kPlatform) profile.Set("hasApple", true);
  if (identity.kind == Identity::kSocial) {
    profile.Set("hasFacebook", true);
    // These members are set after the flag, so a configured key of the same name replaces what the
    // profile held.
    for (const auto& [key, value] : services.data.socialProfile.Members()) profile.Set(key, value);
  }
  services.accounts.SetProfile(userId, profile);
  // An account has one identity of a kind, so this pays once: the app promises it to whoever connects.
  if (identity.kind == Identity::kSocial && services.data.socialLinkTokens > 0) {
    // This is reached from SignUp too, so an account that begins with a social identity gets these
    // tokens on top of its starting balances.
    services.ledger.Apply({.userId = userId, .amount = services.data.socialLinkTokens, .source = "social"});
  }
}

// The user has to exist before the identity, the balances and the progressions can refer to it.
// Authenticate calls this only for an identity without an owner.
std::string SignUp(Services& services, const Identity& identity) {
  std::string userId = services.accounts.CreateUser();
  AttachIdentity(services, userId, identity);
  for (const auto& [balanceId, amount] : services.data.startingBalances) {
    if (amount == 0) continue;
    services.ledger.Apply({.userId = userId, .balanceId = balanceId, .amount = amount, .source = "welcome"});
  }
  // Only the ids are used here: each configured progression is put at a default Standing, whatever
  // its levels are.
  for (const auto& [id, levels] : services.data.progressions) {
    services.progressions.MoveTo(userId, id, Standing(), true);
  }
  return userId;
}

// The userId in the credential is optional. When it is given, it is checked twice: the account
// must exist, and the token must lead to the same account.
std::string UserOfStoredSession(const Services& services, const Value& credential) {
  const std::string claimed = OptionalText(credential, "userId");
  // This comes before the token is looked at, so that a vanished account is answered with its own
  // error code and not with whatever a stale token would cause.
  if (!claimed.empty() && !services.accounts.Exists(claimed)) {
    throw Refusal(404, "There is no earlier account.", ErrorCode::kNoEarlierAccount);
  }
  std::string userId = services.accounts.UserOfSession(RequireText(credential, "sessionToken"));
  // Without this, a token of one user sent with the id of another would sign in the token's owner
  // unnoticed.
  if (!claimed.empty() && claimed != userId) throw Refusal(403, "The session belongs to another user.");
  return userId;
}

struct Login {
  Value record;
  // 201 for a new account.
  int status = 200;
};

// A stored session goes before every other credential. If it is refused, the exception leaves at
// once and the other credentials of the same request are not tried.
Login Authenticate(Services& services, const Value& credentials) {
  Login login;
  std::string userId;
  if (const Value* session = FindCredential(credentials, "session")) {
    userId = UserOfStoredSession(services, *session);
  } else {
    const Identity identity = LoginIdentity(credentials);
    const std::optional<std::string> owner = services.accounts.OwnerOf(identity);
    // The owner was looked up before the sign-up and stays empty after it, which is how the next
    // line still knows that the account is new and answers 201.
    userId = owner ? *owner : SignUp(services, identity);
    if (!owner) login.status = 201;
  }

  // The app sets its server clock from this date wherever it meets it, so it is not stored: a later reply
  // that repeated it would turn that clock back.
  Value profile = SentProfile(services, services.accounts.Profile(userId));
  profile.Set("lastLoginDate", services.clock.Now().ToString("o"));
  // A game that runs without the app learns its balance only here.
  profile.Set("balance", Value::Map({{std::string(kTokens), services.ledger.Balance(userId, kTokens)}}));
  // A session is started on each login, also on one that came with a stored session, so the app
  // has to take the token from this reply.
  login.record = Value::Map({{"_id", userId},
                             {"sessionToken", services.accounts.StartSession(userId)},
                             {"profile", profile},
                             {"userData", services.accounts.Preferences(userId)}});
  return login;
}

// Here a refusal goes out as the reply's own failure, whereas ExecuteLoginBatch wraps most of them
// in a command.
Reply PostAuthenticate(Services& services, const Call& call) {
  const Login login = Authenticate(services, RequireArray(call.Object(), "credentials"));
  return Reply::Json(login.record, login.status);
}

// They come as ['a','b'], which is not JSON.
Value::ItemList ParseLoginKeys(const std::string& text) {
  // The text ['a','b'] loses its brackets, is split at the comma, and each part loses its quotes
  // and spaces, which leaves a and b. Empty text or [] gives no keys, since empty parts are
  // dropped.
  Value::ItemList keys;
  for (const std::string& quoted : Core::Split(Core::Trim(text, "[]"), ',', Core::EmptyParts::Drop)) {
    keys.emplace_back(Core::Trim(quoted, "' "));
  }
  return keys;
}

// The ok flag follows from the status: 200 and 201 give true, 403 and 404 give false.
Value CommandResult(std::string_view alias, int status, const Value& data) {
  return Value::Map({{"alias", alias}, {"status", status}, {"ok", status < 400}, {"data", data}});
}

// A login that is turned down still has to be a batch that succeeded: only then does the app see the reason,
// and fall back from a stored session to its full credentials.
Reply ExecuteLoginBatch(Services& services, const Call& call) {
  if (RequireText(call.Object(), "name") != "authenticateUser") throw Refusal(404, "There is no such batch.");
  const Value& parameters = RequireMap(call.body, "parameters");
  const Value& credentials = RequireArray(parameters, "credentials");
  // This runs before the login and outside the try, so a failure here is not reported as a refused
  // login and comes before an account could be created.
  const Value features = ConfigurationRecords(services, ParseLoginKeys(OptionalText(parameters, "keys")));

  Value commands = Value::Array();
  try {
    const Login login = Authenticate(services, credentials);
    commands.Add(CommandResult("authenticateCommand", login.status, Value::Array({login.record})));
    commands.Add(CommandResult("getFeaturesCommand", 200, features));
  } catch (const Refusal& refusal) {
    // A 400 means that the request itself is malformed, and it fails the whole batch. Other
    // refusals, such as the 403 for a foreign session, become a command with ok false, and then no
    // features command follows.
    if (refusal.status == 400) throw;
    const Value error = Value::Map({{"code", refusal.code}, {"message", refusal.what()}});
    commands.Add(CommandResult("authenticateCommand", refusal.status, Value::Array({error})));
  }
  return Reply::Json(Value::Map({{"commands", commands}}));
}

// A repeated link of one's own identity returns quietly, before AttachIdentity could pay its
// tokens again. An identity of another account is refused with the code the caller chose, and a
// second identity of the same kind without a code.
void LinkIdentity(Services& services, const std::string& userId, const Identity& identity,
                  std::int32_t inUseCode) {
  const std::optional<std::string> owner = services.accounts.OwnerOf(identity);
  if (owner == userId) return;
  if (owner) throw Refusal(409, "The identity belongs to another account.", inUseCode);
  if (services.accounts.HasIdentity(userId, identity.kind))
    throw Refusal(409, "The account is already linked.");
  AttachIdentity(services, userId, identity);
}

Reply PostLink(Services& services, const Call& call) {
  call.RequireOwnId("uid");
  // Only the first credential of the array is linked; further ones are ignored.
  const Identity identity = ProviderIdentity(RequireArray(call.Object(), "credentials")[std::size_t{0}]);
  const bool social = identity.kind == Identity::kSocial;
  LinkIdentity(services, call.userId, identity, social ? ErrorCode::kUserInUse : ErrorCode::kCredentialInUse);
  return Reply::Json(ProfileRecord(services, call.userId));
}

// Unlike a link, this leaves the device free for a new guest.
Reply PostConvert(Services& services, const Call& call) {
  call.RequireOwnId("uid");
  const Identity identity = ProviderIdentity(RequireMap(call.Object(), "credential"));
  LinkIdentity(services, call.userId, identity, ErrorCode::kCredentialInUse);
  // The guest identity goes only after the link has succeeded, so a refused link leaves the
  // account reachable from its device. If the identity was already linked to this account, the
  // removal still takes place.
  services.accounts.RemoveIdentities(call.userId, Identity::kGuest);
  return Reply::Json(ProfileRecord(services, call.userId));
}

Reply PostLogout(Services& services, const Call& call) {
  // Only the session of this call ends. The account and its identities stay, so the same
  // credentials find it again.
  services.accounts.EndSession(call.sessionToken);
  return {};
}

}  // namespace

// The sign-in routes ask for App access, because their caller has no session yet. The others work
// on the session's own user or token and need User.
void AddLoginRoutes(Router& router) {
  router.Add("POST", "/composite/v1/batch/execute", Access::App, ExecuteLoginBatch);
  router.Add("POST", "/users/authenticate", Access::App, PostAuthenticate);
  router.Add("POST", "/users/logout", Access::User, PostLogout);
  router.Add("POST", "/users/{uid}/link", Access::User, PostLink);
  router.Add("POST", "/users/{uid}/convert", Access::User, PostConvert);
}

}  // namespace Backend

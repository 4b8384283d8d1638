#include "backend/accounts.h"

#include <array>

#include "backend/http.h"
#include "core/crypto.h"
#include "core/guid.h"
#include "core/json.h"

namespace Backend {
namespace {

constexpr double kSessionDays = 90;
constexpr std::size_t kSessionTokenBytes = 24;

std::string StoredDigest(std::string_view secret) {
  return Core::ToHex(Core::Digest(Core::HashAlgorithm::Sha256, secret));
}

}  // namespace

Accounts::Accounts(Database& database, const Clock& clock) : database(database), clock(clock) {
  database.Define(R"(
    CREATE TABLE IF NOT EXISTS users (id TEXT PRIMARY KEY, profile TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS identities (
      kind TEXT, digest TEXT, proof TEXT NOT NULL, user TEXT NOT NULL REFERENCES users ON DELETE CASCADE,
      PRIMARY KEY (kind, digest)) WITHOUT ROWID;
    CREATE TABLE IF NOT EXISTS sessions (
      digest TEXT PRIMARY KEY, user TEXT NOT NULL REFERENCES users ON DELETE CASCADE,
      expires INTEGER NOT NULL) WITHOUT ROWID;
    CREATE TABLE IF NOT EXISTS preferences (
      user TEXT REFERENCES users ON DELETE CASCADE, feature TEXT, content TEXT NOT NULL,
      PRIMARY KEY (user, feature)) WITHOUT ROWID)");
}

std::string Accounts::CreateUser() {
  std::string userId = Core::Guid::New().ToDigits();
  const Core::Value profile = Core::Value::Map(
      {{"earliestCreationDate", clock.Now().ToString("o")}, {"hasFacebook", false}, {"hasApple", false}});
  database.Execute("INSERT INTO users VALUES (?, ?)", {userId, profile});
  return userId;
}

bool Accounts::Exists(std::string_view userId) const {
  return database.First("SELECT id FROM users WHERE id = ?", {userId}).HasValue();
}

std::vector<std::string> Accounts::Users() const {
  std::vector<std::string> users;
  for (const Core::Value& row : database.Query("SELECT id FROM users ORDER BY rowid")) {
    users.push_back(row["id"].Text());
  }
  return users;
}

void Accounts::DeleteUser(std::string_view userId) {
  database.Execute("DELETE FROM users WHERE id = ?", {userId});
}

std::optional<std::string> Accounts::OwnerOf(const Identity& identity) const {
  const Core::Value row = database.First("SELECT user, proof FROM identities WHERE kind = ? AND digest = ?",
                                         {identity.kind, StoredDigest(identity.id)});
  if (!row.HasValue()) return std::nullopt;
  if (!Core::SecretsEqual(row["proof"].Text(), StoredDigest(identity.proof))) {
    throw Refusal(401, "The access token is not valid.");
  }
  return row["user"].Text();
}

void Accounts::AddIdentity(std::string_view userId, const Identity& identity) {
  database.Execute("INSERT INTO identities VALUES (?, ?, ?, ?)",
                   {identity.kind, StoredDigest(identity.id), StoredDigest(identity.proof), userId});
}

bool Accounts::HasIdentity(std::string_view userId, std::string_view kind) const {
  return database.First("SELECT kind FROM identities WHERE user = ? AND kind = ?", {userId, kind}).HasValue();
}

void Accounts::RemoveIdentities(std::string_view userId, std::string_view kind) {
  database.Execute("DELETE FROM identities WHERE user = ? AND kind = ?", {userId, kind});
}

std::string Accounts::StartSession(std::string_view userId) {
  const Core::DateTime now = clock.Now();
  database.Execute("DELETE FROM sessions WHERE expires <= ?", {now.ToUnixSeconds()});
  std::string token = Core::ToHex(Core::SecureRandomBytes(kSessionTokenBytes));
  database.Execute("INSERT INTO sessions VALUES (?, ?, ?)",
                   {StoredDigest(token), userId, now.AddDays(kSessionDays).ToUnixSeconds()});
  return token;
}

std::string Accounts::UserOfSession(std::string_view token) const {
  const Core::Value row = database.First("SELECT user FROM sessions WHERE digest = ? AND expires > ?",
                                         {StoredDigest(token), clock.Now().ToUnixSeconds()});
  if (!row.HasValue()) throw Refusal(401, "The session is not valid.", ErrorCode::kInvalidSessionToken);
  return row["user"].Text();
}

void Accounts::EndSession(std::string_view token) {
  database.Execute("DELETE FROM sessions WHERE digest = ?", {StoredDigest(token)});
}

void Accounts::EndAllSessions() {
  database.Execute("DELETE FROM sessions");
}

Core::Value Accounts::Profile(std::string_view userId) const {
  const Core::Value row = database.First("SELECT profile FROM users WHERE id = ?", {userId});
  if (!row.HasValue()) throw Refusal(404, "There is no such user.");
  return Core::ParseJson(row["profile"].Text());
}

Core::Value Accounts::PublicProfile(std::string_view userId) const {
  static constexpr std::array<std::string_view, 3> kPublicKeys{"displayName", "fbFirstName", "fbPictureUrl"};
  const Core::Value stored = Profile(userId);
  Core::Value profile = Core::Value::Map();
  for (const std::string_view key : kPublicKeys) profile.Set(key, stored[key]);
  return profile;
}

void Accounts::SetProfile(std::string_view userId, const Core::Value& profile) {
  database.Execute("UPDATE users SET profile = ? WHERE id = ?", {profile, userId});
}

Core::Value Accounts::Preferences(std::string_view userId) const {
  Core::Value features = Core::Value::Map();
  for (const Core::Value& row : database.Query("SELECT * FROM preferences WHERE user = ?", {userId})) {
    features.Set(row["feature"].Text(), Core::ParseJson(row["content"].Text()));
  }
  return features;
}

void Accounts::SetPreferences(std::string_view userId, std::string_view feature, const Core::Value& values) {
  if (values.Size() == 0) {
    database.Execute("DELETE FROM preferences WHERE user = ? AND feature = ?", {userId, feature});
  } else {
    database.Execute("REPLACE INTO preferences VALUES (?, ?, ?)", {userId, feature, values});
  }
}

}  // namespace Backend

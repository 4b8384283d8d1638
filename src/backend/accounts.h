#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/clock.h"
#include "backend/database.h"

namespace Backend {

// One way of signing in to an account.
struct Identity {
  static constexpr std::string_view kGuest = "silent";
  static constexpr std::string_view kSocial = "facebook";
  static constexpr std::string_view kPlatform = "apple";

  std::string kind;
  std::string id;
  // No provider can be asked whether a token is good, so it has to be the one that the identity first came
  // with.
  std::string proof;
};

// Users with their identities, sessions, profiles and preferences. Whatever would let someone sign in is
// stored only as a digest.
class Accounts {
 public:
  Accounts(Database& database, const Clock& clock);

  std::string CreateUser();
  bool Exists(std::string_view userId) const;
  // Oldest first.
  std::vector<std::string> Users() const;
  // With everything that belongs to the user.
  void DeleteUser(std::string_view userId);

  // Refuses with 401 a known identity that comes with another proof.
  std::optional<std::string> OwnerOf(const Identity& identity) const;
  void AddIdentity(std::string_view userId, const Identity& identity);
  bool HasIdentity(std::string_view userId, std::string_view kind) const;
  void RemoveIdentities(std::string_view userId, std::string_view kind);

  // Gives the token.
  std::string StartSession(std::string_view userId);
  // Refuses an unknown or expired token with the session error.
  std::string UserOfSession(std::string_view token) const;
  void EndSession(std::string_view token);
  void EndAllSessions();

  Core::Value Profile(std::string_view userId) const;
  // The attributes of the profile that other players may see, each of them, absent or not.
  Core::Value PublicProfile(std::string_view userId) const;
  void SetProfile(std::string_view userId, const Core::Value& profile);

  // A map from each feature's key to its map of values.
  Core::Value Preferences(std::string_view userId) const;
  // An empty map removes the feature.
  void SetPreferences(std::string_view userId, std::string_view feature, const Core::Value& values);

 private:
  Database& database;
  const Clock& clock;
};

}  // namespace Backend

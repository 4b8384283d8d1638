// Profiles and remote preferences.
#include <algorithm>
#include <array>

#include "backend/routes/routes.h"
#include "core/json.h"
#include "core/text.h"

namespace Backend {
namespace {

using Core::Value;

// A player's update leaves these as they are.
constexpr std::array<std::string_view, 10> kBackendOwnedKeys{
    "hasFacebook",  "hasApple",      "fbName",          "fbFirstName",          "fbEmail",
    "fbPictureUrl", "lastLoginDate", "sprintPrizeTier", "earliestCreationDate", "balance"};

// So that a profile, and a search that shows many, stay small.
constexpr std::size_t kLargestAttribute = 8 << 10;
// Counted in bytes, as the key's size() is, so a name in a non-Latin script reaches the limit with
// fewer letters.
constexpr std::size_t kLongestAttributeName = 128;
constexpr std::size_t kMostAttributes = 64;
// A search that finds more is refused whole, not cut short.
constexpr std::size_t kMostSearchedUsers = 100;
// A player's feature states come back whole with every login, which must stay answerable.
constexpr std::size_t kLargestFeatureState = 64 << 10;
constexpr std::size_t kLongestFeatureKey = 128;
constexpr std::size_t kMostFeatureStates = 32;

// The match is exact, including case, so a key that differs in one letter's case counts as the
// player's own.
bool IsBackendOwned(std::string_view key) {
  return std::ranges::count(kBackendOwnedKeys, key) > 0;
}

// POST merges the given attributes in; PUT drops the player's other ones.
Reply UpdateProfile(Services& services, const Call& call) {
  call.RequireOwnId("uid");
  const Value stored = services.accounts.Profile(call.userId);
  Value profile = Value::Map();
  // The new profile is built from an empty map: with POST every stored attribute is carried over,
  // with PUT only the backend's. What the body sends is then laid over that.
  for (const auto& [key, value] : stored.Members()) {
    if (call.request.method == "POST" || IsBackendOwned(key)) profile.Set(key, value);
  }
  // A body without a profile is let through. A POST then leaves the attributes as they were, and a
  // PUT clears the player's own.
  if (call.Object()["profile"].HasValue()) RequireMap(call.body, "profile");
  for (const auto& [key, value] : call.body["profile"].Members()) {
    // Skipped without a refusal, so that a client can send back a whole profile it received, these
    // keys included.
    if (IsBackendOwned(key)) continue;
    // The value is measured as JSON text, so quotes, escapes and nested structure count towards
    // its 8192 bytes.
    if (key.size() > kLongestAttributeName || Core::ToJson(value).size() > kLargestAttribute) {
      throw Refusal(413, "A profile attribute is too large.");
    }
    profile.Set(key, value);
  }
  // Checked on the merged result: an attribute that replaces a stored one counts once, and the
  // backend's own count too. Nothing is stored until every check has passed.
  if (profile.Size() > kMostAttributes) throw Refusal(413, "A profile has too many attributes.");
  services.accounts.SetProfile(call.userId, profile);
  return Reply::Json(ProfileRecord(services, call.userId));
}

Value PublicProfileRecord(const Services& services, const std::string& userId) {
  return Value::Map(
      {{"_id", userId}, {"profile", SentProfile(services, services.accounts.PublicProfile(userId))}});
}

// The one search that the app makes: {"_id": {"$in": [ids]}}.
Reply SearchUsers(Services& services, const Call& call) {
  // Text that is not JSON becomes an empty value, so it fails in RequireArray just as a query
  // without "$in" does.
  const Value query = Core::TryParseJson(call.request.Query("query")).value_or(Value());
  Value records = Value::Array();
  std::vector<std::string> found;
  for (const Value& id : RequireArray(query["_id"], "$in").Items()) {
    // Ids that are not text, repeated or unknown are passed over, so the reply can be shorter than
    // the list. A client has to match records by "_id", not by position.
    if (!id.IsText() || std::ranges::count(found, id.Text()) > 0 || !services.accounts.Exists(id.Text()))
      continue;
    found.push_back(id.Text());
    // Only distinct users that exist count: the 100th still passes and the 101st throws.
    if (found.size() > kMostSearchedUsers) throw Refusal(413, "That asks for too many users at once.");
    const bool own = id.Text() == call.userId;
    records.Add(own ? ProfileRecord(services, call.userId) : PublicProfileRecord(services, id.Text()));
  }
  return Reply::Json(records);
}

bool LooksLikeEmail(const std::string& address) {
  const std::vector<std::string> halves = Core::Split(address, '@');
  if (halves.size() != 2 || halves[0].empty()) return false;
  if (address.find_first_of(Core::kWhiteSpace) != std::string::npos) return false;
  const std::vector<std::string> labels = Core::Split(halves[1], '.');
  return labels.size() >= 2 && std::ranges::count(labels, "") == 0;
}

Reply ValidateEmail(Services&, const Call& call) {
  return Reply::Json(Value::Map({{"valid", LooksLikeEmail(OptionalText(call.Object(), "email"))}}));
}

Reply DeleteUser(Services& services, const Call& call) {
  if (!services.accounts.Exists(call.Path("id"))) throw Refusal(404, "There is no such user.");
  services.accounts.DeleteUser(call.Path("id"));
  return {};
}

Reply GetFeatureState(Services& services, const Call& call) {
  // A feature that was never saved reads as an empty map, not as a 404.
  const Value values = services.accounts.Preferences(call.userId)[call.Path("featureKey")];
  return Reply::Json(values.HasValue() ? values : Value::Map());
}

Reply UpdateFeatureState(Services& services, const Call& call) {
  const std::string& key = call.Path("featureKey");
  if (key.size() > kLongestFeatureKey || Core::ToJson(call.Object()).size() > kLargestFeatureState) {
    throw Refusal(413, "A feature state is too large.");
  }
  const Value stored = services.accounts.Preferences(call.userId);
  // The count holds back only new keys with content. With 32 states stored, replacing one of them
  // still works, and so does an empty body.
  if (call.body.Size() > 0 && !stored[key].HasValue() && stored.Size() >= kMostFeatureStates) {
    throw Refusal(413, "A player has too many feature states.");
  }
  services.accounts.SetPreferences(call.userId, key, call.Object());
  return Reply::Json(call.body);
}

}  // namespace

Value ProfileRecord(const Services& services, const std::string& userId) {
  return Value::Map({{"_id", userId}, {"profile", SentProfile(services, services.accounts.Profile(userId))}});
}

// Only the picture's placeholder is replaced: "{backend}/a.png" becomes the address followed by
// "/a.png". A profile whose picture is missing or not text is returned as it came.
Value SentProfile(const Services& services, Value profile) {
  constexpr std::string_view kPicture = "fbPictureUrl";
  if (const std::optional<std::string> picture = profile[kPicture].TryText())
    profile.Set(kPicture, Core::Replace(*picture, "{backend}", services.address));
  return profile;
}

void AddProfileRoutes(Router& router) {
  // Both methods share one handler, which reads the request's method to choose between merging and
  // replacing.
  router.Add("POST", "/users/update/{uid}", Access::User, UpdateProfile);
  router.Add("PUT", "/users/update/{uid}", Access::User, UpdateProfile);
  router.Add("GET", "/users/search", Access::User, SearchUsers);
  router.Add("POST", "/users/v1/email/validate", Access::User, ValidateEmail);
  router.Add("DELETE", "/users/delete/{id}", Access::Master, DeleteUser);
  router.Add("GET", "/users/v1/feature/{featureKey}", Access::User, GetFeatureState);
  router.Add("POST", "/users/v1/feature/{featureKey}", Access::User, UpdateFeatureState);
}

}  // namespace Backend

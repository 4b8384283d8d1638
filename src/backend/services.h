#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "backend/accounts.h"
#include "backend/analytics_inbox.h"
#include "backend/clock.h"
#include "backend/database.h"
#include "backend/game_data.h"
#include "backend/inventory.h"
#include "backend/ledger.h"
#include "backend/progressions.h"
#include "backend/slots/floor.h"
#include "backend/slots/jackpots.h"
#include "core/build.h"
#include "core/crypto.h"
#include "core/random.h"

namespace Backend {

// The app id and secret that posts to the stand-in for the legacy user service are signed with.
struct LegacyUserSigner {
  std::string appId;
  std::string appSecret;
};

// What operations work on. It is used by one request at a time, inside that request's transaction. These are
// the server's threads: there is no Core::Runtime, and so no Core::Object.
struct Services {
  Services(GameData gameData, const std::filesystem::path& databaseFile, bool durable, std::uint64_t seed)
      : data(std::move(gameData)), random(seed), database(databaseFile, durable) {}

  // An id for something stored, of `digits` hexadecimal digits (an even number). It is drawn apart from
  // `random`, whose seed repeats its draws after a restart, while the ids drawn before are still kept.
  static std::string NewId(std::size_t digits) { return Core::ToHex(Core::SecureRandomBytes(digits / 2)); }

  GameData data;
  Clock clock;
  // For the outcomes of games, and nothing that must be unique.
  Core::Random random;
  // "http://127.0.0.1:PORT".
  std::string address;
  // Lets a request choose its own outcomes and levels, as only the debug tools may, in a development build.
  bool debugTools = false;
  bool DebugToolsOn() const { return Core::kDevelopmentBuild && debugTools; }

  Database database;
  Accounts accounts{database, clock};
  Ledger ledger{database, clock};
  Inventory inventory{database, clock, ledger};
  Progressions progressions{database, data, inventory};
  SlotFloor slots{data};
  Jackpots jackpots{database, clock};
  AnalyticsInbox analytics;
  // For tests: standard patterns that the next video bingo deals plant on their first card, to be called
  // early.
  std::deque<std::int32_t> forcedBingoPatterns;
  // The accounts that the stand-in for the legacy user service has taken, the latest kLegacyUsersKept.
  std::deque<Core::Value> legacyUsers;
  LegacyUserSigner legacyUserSigner;
};

}  // namespace Backend

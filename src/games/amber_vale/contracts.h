#pragma once

// What the parts of Amber Vale share: its game states, records, configuration and the contracts through
// which its presenters and views call one another.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/callback.h"
#include "core/enum.h"
#include "core/event.h"
#include "core/object.h"
#include "core/type_table.h"
#include "core/value.h"
#include "engine/math.h"

namespace Qor::Slots::AmberVale {

inline constexpr char BASE_GAME_STATE[] = "BASEGAME";
inline constexpr char LOCK_SPIN_GAME_STATE[] = "RESPINS";
inline constexpr char EMERALD_LOCK_SPIN_GAME_STATE[] = "EMERALDSPINS";
inline constexpr char TALLOWBY_STATE[] = "TALLOWBYSPINS";
inline constexpr char CORBELIN_STATE[] = "CORBELINSPINS";
inline constexpr char MAJOR_STATE[] = "MAJORSPINS";

inline constexpr char GEM_SYMBOL_ID[] = "X";
inline constexpr char MAGIC_SYMBOL_ID[] = "M";
inline constexpr char WILD_SYMBOL_ID[] = "W";

// The lock-and-spin grid: five columns of four rows, whose cell (x, y) is the reel x + 5y + 5.
inline constexpr int kColumns = 5;
inline constexpr int kRows = 4;
inline constexpr int kMainReels = 5;
constexpr int CellReel(int x, int y) {
  return x + kColumns * y + kMainReels;
}

// The three jackpots; as an index, the minor, major or super ticker.
CORE_ENUM(AmberJackpotType, Minor, Major, Grand);

// A symbol that locks: a gem, or a jackpot piece. Orders by column, then row; none sorts first.
struct LockedSymbolInfo {
  bool operator<(const LockedSymbolInfo& other) const { return x != other.x ? x < other.x : y < other.y; }
  static bool Less(const LockedSymbolInfo* left, const LockedSymbolInfo* right) {
    if (left == nullptr || right == nullptr) return left == nullptr && right != nullptr;
    return *left < *right;
  }

  int x = 0;
  int y = 0;
  // A multiple of the bet.
  float prize = 0;
  // "NONE" for a gem, else "MINOR", "MAJOR" or "GRAND".
  std::string jackpot = "NONE";
};

struct MagicSymbolInfo {
  int x = 0;
  int y = 0;
};

// The upgrade that a magic symbol gives the gem at its cell.
struct EmeraldMagicSymbolInfo {
  bool operator<(const EmeraldMagicSymbolInfo& other) const {
    return x != other.x ? x < other.x : y < other.y;
  }

  int x = 0;
  int y = 0;
  double multiplier = 0;
};

// The configuration records of the game's installer.
struct GemsCollectionConfig {
  static void Describe(Core::TypeTable<GemsCollectionConfig>& type);

  float delayBeforeFlying = 0;
  Engine::Vec3 targetGemRotation{0};
  Engine::Vec3 targetGemScale{1};
  float flyDuration = 0.6f;
  float offset = 120;
};

struct AnticipationConfig {
  static void Describe(Core::TypeTable<AnticipationConfig>& type);

  int TopTilesPerSecond = 20;
  float StopDelay = 0.5f;
};

struct LockSpinConfig {
  static void Describe(Core::TypeTable<LockSpinConfig>& type);

  float trailTravelDuration = 0.35f;
  float collectionTrailDelayBeforeDestroy = 0.2f;
  float delayBetweenEachGemCollection = 0.15f;
};

struct AudioClipNamesConfig {
  static void Describe(Core::TypeTable<AudioClipNamesConfig>& type);

  std::string GemFlyClipID;
  std::vector<std::string> JackpotPopupAudioClips;
  std::string YouWinPopupId;
  std::string RewardFlyId;
  std::string NewPathUnlockId;
  std::string PrincessIconAppearId;
  std::string PrincessIconMoveId;
  std::string PrincessIconReachId;
  std::string CorbelinWalkId;
  std::string CorbelinJumpId;
};

class AmberValeEmeraldLocknSpinView;
class AmberValeEmeraldCollectionsView;
class AmberValeBrickPathView;
class AmberValeEmeraldSymbolView;
struct MilestoneTemporaryAnalytics;

class IAmberValeLockSpinPresenter {
 public:
  virtual ~IAmberValeLockSpinPresenter() = default;

  virtual std::int64_t AverageBet() const = 0;
  virtual void SetAverageBet(std::int64_t bet) = 0;
  virtual void RegisterView(AmberValeEmeraldLocknSpinView& view) = 0;
  virtual const std::vector<LockedSymbolInfo>& InitialLockedSymbols() const = 0;
  virtual void SetInitialLockedSymbols(std::vector<LockedSymbolInfo> symbols) = 0;
  virtual void OnFeatureStart(Core::Action<> onComplete) = 0;
  virtual void StartCollection(Core::Action<> onComplete) = 0;
  virtual double RespinsTotalWin() const = 0;
  virtual int TotalRespins() const = 0;
  virtual int GetLockedSymbolCountTillReel(int reel, bool inclusive) const = 0;
  virtual void UpgradeEmeraldSymbols(Core::Action<> onComplete) = 0;
  virtual bool IsMagicSymbolLanded() const = 0;
  virtual bool HasAnticipation() const = 0;
  virtual std::string GetJackpotWinData() const = 0;
  virtual std::int64_t GetTotalJackpotWinAmount() const = 0;
  virtual void ClearJackpotWinData() = 0;
  virtual void AddJackpotAmountToAnalyticsList(AmberJackpotType type, std::int64_t amount) = 0;
  virtual void RegisterTemporarilyUnregisteredReel() = 0;
  virtual void OnFeatureEnd() = 0;
  virtual void ToggleMainReels(bool value) = 0;
  virtual void AddWinAmount(std::int64_t win) = 0;
};

// The counter of a feature's spins: "left / total".
class IAmberValeUpdateRemainingSpinsModel {
 public:
  virtual ~IAmberValeUpdateRemainingSpinsModel() = default;
  virtual void ToggleRespinsCounter(bool value) = 0;
  virtual void UpdateTotalSpins(std::int64_t count) = 0;
  virtual void UpdateRemainingSpins(std::int64_t count) = 0;
  virtual std::int64_t GetTotalSpins() const = 0;
};

class IAmberValeEmeraldCollections {
 public:
  virtual ~IAmberValeEmeraldCollections() = default;

  virtual std::int64_t ProgressBarValue() const = 0;
  virtual void SetProgressBarValue(std::int64_t value) = 0;
  virtual bool IsGameIdle() const = 0;
  virtual void SetGameIdle(bool idle) = 0;
  virtual std::int64_t AverageBet() const = 0;
  // Run when the title's win sequence ends.
  Core::Event<> WinSequenceCompleted;
  // Runs those handlers; a bar that fills later starts the heroine at once.
  virtual void OnWinSequenceCompleted() = 0;
  virtual void RegisterView(AmberValeEmeraldCollectionsView& view) = 0;
  virtual std::int64_t GetSaffronwayWinAmount() const = 0;
  virtual void CollectInitialLockedGems() = 0;
  virtual void SetPopupActive() = 0;
  virtual MilestoneTemporaryAnalytics& GetMilestoneTemporaryAnalytics() = 0;
  virtual AmberValeEmeraldCollectionsView* GetView() const = 0;
  // Whether the heroine has ended this spin's advance.
  virtual bool IsProgressUpdated() const = 0;
};

class IAmberValeEmeraldBrickPathModel {
 public:
  virtual ~IAmberValeEmeraldBrickPathModel() = default;

  Core::Event<> OnSequenceCompleted;
  virtual void RegisterView(AmberValeBrickPathView& view) = 0;
  virtual void MoveTo(int brickIndex) = 0;
  virtual void AdvanceIndex(int index, std::int64_t level) = 0;
  virtual void Reset() = 0;
  virtual void FadeOut() = 0;
};

class IAmberValeEmeraldSymbolPool {
 public:
  virtual ~IAmberValeEmeraldSymbolPool() = default;
  // Index 0 a gem, 1 to 3 the jackpots, 4 the magic piece.
  virtual AmberValeEmeraldSymbolView* GetSymbolFromPool(int jackpot) = 0;
  virtual void ReturnSymbolBackToPool(AmberValeEmeraldSymbolView& symbol, int jackpot) = 0;
};

// Whether the game's metadata asks for the newer auto-spin configuration.
class AmberValeAutoSpinConfig {
 public:
  virtual ~AmberValeAutoSpinConfig() = default;
  virtual bool HasNewAutoSpinConfig() const = 0;
};

// The short money format of the title's gems and tickers.
namespace AmberValeTokensFormatter {
std::string FormatBMKC(double tokens);
double RoundDown(double tokens, int decimalPlaces);
std::string FormatTokens(const std::string& text);
}  // namespace AmberValeTokensFormatter

}  // namespace Qor::Slots::AmberVale

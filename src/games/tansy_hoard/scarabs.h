#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/content/template.h"
#include "engine/render/label.h"
#include "slots/bets/bet_model.h"
#include "slots/bets/bet_up.h"
#include "slots/keypad/modes.h"
#include "slots/math_model/init_parser.h"
#include "slots/providers/providers.h"
#include "slots/reels/grid_models.h"
#include "slots/utils/formatting_tools.h"

// The scarab meters above the reels and the pot toward the super bonus: what the backend sends of them, the
// view that shows them, and the symbols and flights that move values between them.
namespace Qor::Slots::TansyHoard {

using Bets::IBetModel;
using Bets::IBetUpModel;
using Services::Providers::ISpinDataProvider;

namespace TNHConstants {
inline constexpr char BET_ZONE_MULTIPLIER_KEY[] = "betMultipliers";
inline constexpr char BET_ZONE_EXT_KEY[] = "ext";
inline constexpr char BET_ZONE_BASE_BET_KEY[] = "baseBet";
inline constexpr char GAME_REEL_MODEL_KEY[] = "reelModel";
inline constexpr char GAME_REEL_TOKENS_KEY[] = "reelTokens";
inline constexpr char GAME_REEL_TOKENS_SEED_KEY[] = "startingReelSeeds";
inline constexpr char GAME_SPECIFIC_VALUE_SUPER_BONUS_KEY[] = "superBonus";
inline constexpr char DATA_SUPER_BONUS_KEY[] = "superBonus";
inline constexpr char PICKER_DATA_WON_KEY[] = "won";
inline constexpr char PICKER_DATA_VALUE_KEY[] = "value";
inline constexpr char PICKER_DATA_PICKS_KEY[] = "picks";
inline constexpr char PICKER_DATA_UNPICKS_KEY[] = "unPicks";
inline constexpr char GAME_AMOUNT_KEY[] = "amount";
inline constexpr char PICKER_DATA_AMOUNT[] = "amount";
inline constexpr char GAME_PICK_TYPE_KEY[] = "pickType";
inline constexpr char PICKER_DATA_PICK_TYPE[] = "pickType";
inline constexpr char GAME_PROGRESS_KEY[] = "progress";
inline constexpr char GAME_CLAIMED_TOKEN_VALUES_KEY[] = "claimedTokenValues";
inline constexpr char GAME_TOKEN_VALUES_KEY[] = "tokenValues";
inline constexpr char GAME_FREE_SPINS_KEY[] = "FREESPINS";
inline constexpr char DATA_SUPER_BONUS_COUNT_KEY[] = "superBonusCount";
inline constexpr char DATA_SUPER_BONUS_VALUE_KEY[] = "superBonusValue";
inline constexpr char DATA_USER_KEY[] = "user";
inline constexpr char DATA_TOKEN_FEED_KEY[] = "tokenFeeds";
inline constexpr char DATA_TOKEN_SEED_KEY[] = "tokenSeeds";
inline constexpr char GAME_COLLECTION_THRESHOLD_KEY[] = "collectionToTriggerSuperBonus";
inline constexpr char GAME_FREE_SPIN_COUNT_KEY[] = "freespinsCount";
inline constexpr char ANIMATION_PROGRESSBAR_ENABLE_TRIGGER[] = "TriggerEnable";
inline constexpr char ANIMATION_PROGRESSBAR_DISABLE_TRIGGER[] = "TriggerDisable";
inline constexpr char ANIMATION_DEACTIVE_TRIGGER[] = "TriggerDeactive";
inline constexpr char ANIMATION_BETUP_SHOW_TRIGGER[] = "TriggerShow";
inline constexpr char ANIMATION_BETUP_HIDE_TRIGGER[] = "TriggerHide";
inline constexpr char MESSAGE_RIGHT_PANEL_ENABLE[] = "Pot size increases with higher Bets!             ";
inline constexpr char MESSAGE_RIGHT_PANEL_DISABLE[] = "Pot size increases with higher Bets!             ";
inline constexpr char MESSAGE_RIGHT_PANEL_MINBET[] = "Min Bet ";
inline constexpr char TRIGGER_WIN[] = "TriggerWin";
inline constexpr char BLUE_SCARAB[] = "Y";
inline constexpr char GOLDEN_SCARAB[] = "X";
// The pot, in design pixels.
inline const Engine::Vec3 FLYING_TARGET_LOCATION{-548, -60, 0};
inline constexpr int REELS = 5;
}  // namespace TNHConstants

struct ScarabInitData {
  std::int64_t SuperBonusValue = 0;
  std::int64_t SuperCountValue = 0;
  std::int32_t CollectionThresold = 0;
  std::vector<std::int64_t> ReelTokensList;
  std::vector<std::int64_t> TokenSeedValue;
  std::vector<std::int32_t> FreeSpinCountList;
};

struct ScarabSpinData {
  std::vector<std::int64_t> ClaimedTokenValue;
  std::vector<std::int64_t> NewTokenValue;
  std::int64_t SuperBonusProgress = 0;
  std::int64_t SuperBonusValue = 0;
};

class ITNHScarabDataModel {
 public:
  virtual ~ITNHScarabDataModel() = default;
  ScarabInitData ScarabFeatureInitData;
  ScarabSpinData ScarabFeatureSpinData;
};

class TNHScarabDataModel final : public Core::Object, public ITNHScarabDataModel {};

// Reads the collection state of the game-init reply. Every key is required; a reply that lacks one leaves
// the model as it was.
class TNHScarabDataParser final : public Core::Object, public Parser::IInitParserPostprocessor {
 public:
  static void Describe(Core::TypeTable<TNHScarabDataParser>& type);
  void Init(ITNHScarabDataModel& model) { dataModel = model; }
  void Parse(const Core::Value& data) override;

 private:
  Core::Ref<ITNHScarabDataModel> dataModel;
};

// Values written as numbers or as their text.
std::int64_t ParseInt64(const Core::Value& value);
// Whatever lies under "0", "1", ... of an object keyed by reel; 0 where a key is missing.
std::int64_t ByReel(const Core::Value& object, int reel);
// The spin's game-specific value, or null before the first spin.
Core::Value SpinValue(const ISpinDataProvider& spins, std::string_view key);

class TNHFlyingScarabPool;
class TNHFlyingTextPool;
class TNHScarabCollectionManagerView;

// What tasks and other views reach of the meters and the pot.
class ITNHScarabFeatureManager {
 public:
  virtual ~ITNHScarabFeatureManager() = default;
  virtual void RestorePastSessionProgress() = 0;
  virtual TNHFlyingScarabPool* GetScarabPool() = 0;
  virtual void OnScarabCollected() = 0;
  virtual TNHFlyingTextPool* GetTextPool() = 0;
  virtual Engine::Vec3 GetTargetLocationForFlyingText(int index) = 0;
  virtual void PopulateFeatureDataFromSpinResult() = 0;
  virtual void PopulateFsFeatureDataFromSpinResult() = 0;
  virtual void ShowFullScreenTransition() = 0;
  virtual std::int64_t GetTokenValue(int index) = 0;
  virtual std::int64_t GetClaimedTokenValue(int index) = 0;
  virtual void ReSetTokenCounter(int index) = 0;
  virtual std::int64_t GetTotalScarabWin() = 0;
  virtual std::int64_t GetTotalScarabWinInFs() = 0;
  virtual std::int64_t GetTotalProgressSuperBonus() = 0;
  virtual void ResetProgressSUperBonus() = 0;
  virtual std::int64_t GetPreviousTokenValue(int index) = 0;
  virtual std::int64_t GetFinalScarabValue(int reel) = 0;
  virtual void ReFillStashDefaultValue() = 0;
  virtual bool IsProgressBarActive() = 0;
  virtual void EnableDisableSparkle(bool flag) = 0;
};

// Forwards to the pot view; without one, reads as empty.
class TNHScarabFeaturePresenter final : public Core::Object, public ITNHScarabFeatureManager {
 public:
  Core::Ref<TNHScarabCollectionManagerView> View;

  void RestorePastSessionProgress() override;
  TNHFlyingScarabPool* GetScarabPool() override;
  void OnScarabCollected() override;
  TNHFlyingTextPool* GetTextPool() override;
  Engine::Vec3 GetTargetLocationForFlyingText(int index) override;
  void PopulateFeatureDataFromSpinResult() override;
  void PopulateFsFeatureDataFromSpinResult() override;
  void ShowFullScreenTransition() override;
  std::int64_t GetTokenValue(int index) override;
  std::int64_t GetClaimedTokenValue(int index) override;
  void ReSetTokenCounter(int index) override;
  std::int64_t GetTotalScarabWin() override;
  std::int64_t GetTotalScarabWinInFs() override;
  std::int64_t GetTotalProgressSuperBonus() override;
  void ResetProgressSUperBonus() override;
  std::int64_t GetPreviousTokenValue(int index) override;
  std::int64_t GetFinalScarabValue(int reel) override;
  void ReFillStashDefaultValue() override;
  bool IsProgressBarActive() override;
  void EnableDisableSparkle(bool flag) override;
};

// Moves its node to a target over a time, then calls back; the frame loop drives it.
struct Flight {
  bool Step(Engine::Node& node, float delta);
  bool active = false;
  Engine::Vec3 from{};
  Engine::Vec3 to{};
  float seconds = 0.5f;
  float elapsed = 0;
};

// The label on a scarab symbol's tile. A tile that goes back to the kit's pool loses its value.
class TNHScarabSymbolManager final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<TNHScarabSymbolManager>& type);
  void SetValue(const std::string& text);
  const std::string& GetTextValue() const { return textValue; }
  void Reset();

  Core::Ref<Engine::Label> scarabValueText;

 private:
  void OnCreate() override;
  void OnStart() override;

  std::string textValue;
};

// The dimmed look of a scarab that has sent its value away: it shows that value while it is on.
class TNHDeactivatedScarabManager final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<TNHDeactivatedScarabManager>& type);

  Core::Ref<Engine::Label> scarabDisableValueText;
  Core::Ref<TNHScarabSymbolManager> scarabSymbolManager;

 private:
  void OnEnable() override;
  void OnDisable() override;
};

// One feature of a spin as the analytics text lists it.
struct TNHFeatureData {
  std::string type;
  std::string name;
  std::int64_t coins_gained = 0;
};

// A compact JSON array of objects with their keys in that order.
std::string FeatureDataText(const std::vector<TNHFeatureData>& features);

// The number of reels, among the first `tillReel` that exist, whose symbols hold `symbol`.
int CountReelsWithSymbol(const SymbolGrid& grid, const std::string& symbol, int tillReel);

// The scarab label on a tile, if its symbol has one.
TNHScarabSymbolManager* ScarabLabelOf(const ITileView& tile);

class TNHFlyingScarabManager final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<TNHFlyingScarabManager>& type);
  void startMoving(Engine::Vec3 target);
  void CachePoolReference(TNHFlyingScarabPool& pool) { scarabPool = pool; }

  float FLYING_SCARAB_FLY_TIME = 0.8f;
  float FLYING_SCARAB_SCALE_TIME = 0.7f;

 private:
  void OnStart() override;
  void OnUpdate() override;

  Core::Ref<TNHFlyingScarabPool> scarabPool;
  Flight flight;
  Engine::Vec3 startScale{1};
};

// A fixed number of flying scarabs, made when the pool starts; the pool never grows.
class TNHFlyingScarabPool final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<TNHFlyingScarabPool>& type);
  Engine::Node* GetPooledObject();
  void RecollectAllinPool();
  void FireScarabCollectedSignal() { OnScarabCollected.Raise(); }
  Engine::Node* Container() const { return PoolContainer.Get(); }

  Core::Own<Engine::Template> gamePrefab;
  int PoolLimit = 5;
  Core::Event<> OnScarabCollected;

 private:
  void OnStart() override;

  std::vector<Core::Ref<Engine::Node>> pooledObjects;
  Core::Ref<Engine::Node> PoolContainer;
};

// A value that flies between a scarab symbol and its reel's meter.
class TNHFlyingTextManager final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<TNHFlyingTextManager>& type);
  void startMoving(Engine::Vec3 target, int reelIndex) { Move(target, reelIndex, FLYING_TEXT_TIME, false); }
  void startMovingReverse(Engine::Vec3 target, int reelIndex) {
    Move(target, reelIndex, FLYING_TEXT_TIME_REVERSE, true);
  }
  void SetValueText(const std::string& text);
  void ReseetValueText() { SetValueText(""); }
  void CachePoolReference(TNHFlyingTextPool& pool) { textPool = pool; }

  Core::Ref<Engine::Label> tokenText;
  float FLYING_TEXT_TIME = 0.5f;
  float FLYING_TEXT_TIME_REVERSE = 0.25f;
  float minDistance = 0.5f;

 private:
  void OnStart() override;
  void OnUpdate() override;
  void Move(Engine::Vec3 target, int reelIndex, float seconds, bool reverse);
  bool StepMove(float delta);
  void Finish();

  Core::Ref<TNHFlyingTextPool> textPool;
  bool moving = false;
  bool isReverse = false;
  int reel = 0;
  float duration = 0.5f;
  float t = 0;
  Engine::Vec3 target{};
  Engine::Vec3 originalPosition{};
  Engine::Vec3 originalScale{1};
};

class TNHFlyingTextPool final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<TNHFlyingTextPool>& type);
  TNHFlyingTextManager* GetPooledObject();
  void RecollectAllinPool();
  void FireTextCollectedSignal(int reel) { OnTextCollected.Raise(reel); }
  void OnTextCollectedGoldenSignal(int reel) { OnTextCollectedGolden.Raise(reel); }
  Engine::Node* Container() const { return PoolContainer.Get(); }

  Core::Own<Engine::Template> gamePrefab;
  int PoolLimit = 10;
  Core::Event<int> OnTextCollected;
  Core::Event<int> OnTextCollectedGolden;

 private:
  void OnStart() override;

  std::vector<Core::Ref<Engine::Node>> pooledObjects;
  Core::Ref<Engine::Node> PoolContainer;
};

// The meters above the reels and the pot bar beside them.
class TNHScarabCollectionManagerView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<TNHScarabCollectionManagerView>& type);
  void Init(TNHScarabFeaturePresenter& presenter, ITNHScarabDataModel& data, ISpinDataProvider& spins,
            IVisibleStoppedTilesModel& tiles, IBetUpModel& betUp, IBetModel& bets,
            Keypad::IGlobalKeypadExecutor& keypad);

  void RestorePastSessionProgress();
  void OnBetUpdated();
  void PopulateFeatureDataFromSpinResult();
  void PopulateFsFeatureDataFromSpinResult();
  void OnScarabCollected();
  void OnTextbCollected(int reel);
  void OnTextbCollectedforGoldenScarab(int reel);
  void TireUpdated(std::int32_t zone);
  void ResetProgressSUperBonus();
  void ShowFullScreenTransition();
  // Timed steps that the scene may start: the trigger pop-up closes after 4 s and empties the bar; the
  // collection effect ends after a quarter of a second.
  void WaitFOrScarabTriggerpoPup();
  void RollUpSuperBonus();
  void EnableDisableSparkle(bool flag);
  void ReSetTokenCounter(int index);
  void OnPayTableOpened();
  TNHFlyingScarabPool* GetScarabPool();
  TNHFlyingTextPool* GetTextPool();
  Engine::Vec3 GetTargetLocationForFlyingText(int index) const;

  std::int64_t GetFinalScarabValue(int reel) const;
  std::int64_t GetTotalClaimedToken() const { return currentSessionTokenClaimedValue; }
  std::int64_t GetCurrentSuperBonusAmount() const { return latestAmount; }
  std::int64_t GetTotalTokenClaimedInCurrentFsRound() const { return totalClaimedTokenInFs; }
  bool IsProgressBarActive() const { return isProgressBarActive; }
  bool IsSparkleOn() const { return isSparkleOn; }

  // Five entries each, by reel; an index outside them reads 0 and writes nothing.
  std::array<std::int64_t, TNHConstants::REELS> TokenValuesList{};
  std::array<std::int64_t, TNHConstants::REELS> TokenCurrentValuesList{};
  std::array<std::int64_t, TNHConstants::REELS> ClaimedTokenValuesList{};
  std::array<std::int64_t, TNHConstants::REELS> tokenSeedValueList{};
  std::array<std::int64_t, TNHConstants::REELS> tokenFeedValueList{};

  std::vector<Core::Ref<Engine::Label>> scarabCollectionList;
  std::vector<Core::Ref<Engine::Label>> scarabGrayedCollectionList;
  Core::Ref<Engine::Label> progressBarValue;
  Core::Ref<Engine::Node> fillImage;
  float maxSize = 400;
  float fillThreshold = 43;
  Core::Ref<TNHFlyingScarabPool> scarabPool;
  Core::Ref<TNHFlyingTextPool> textPool;
  std::vector<Core::Ref<Engine::Node>> flyingTextTargetList;
  std::vector<Core::Ref<Engine::Animator>> tokenAccumulatorList;
  Core::Ref<Engine::Animator> fullScreenTransitionAnimator;
  Core::Ref<Engine::Animator> progressBarAnimator;
  Core::Ref<Engine::Node> DustParticle;
  Core::Ref<Engine::Node> progressAmountParticle;
  Core::Ref<Engine::Node> sparkleParticle;
  Core::Ref<Engine::Animator> ScarabTriggerAnimator;
  Utils::CoinFormat coinFormat = Utils::CoinFormat::B_M_K_C;

 private:
  void OnCreate() override;
  void OnUpdate() override;
  void ShowMeter(int reel, std::int64_t value);
  void SetWidth(float width);
  void FillStep(float fraction);
  void RollStep(float fraction);
  Engine::Animator* Meter(int reel) const;

  Core::Ref<TNHScarabFeaturePresenter> presenterRef;
  Core::Ref<ITNHScarabDataModel> dataModel;
  Core::Ref<ISpinDataProvider> spinData;
  Core::Ref<IVisibleStoppedTilesModel> stoppedTiles;
  Core::Ref<IBetModel> betModel;
  Core::Ref<Keypad::IGlobalKeypadExecutor> keypadModes;

  std::int64_t currentSessionTokenClaimedValue = 0;
  std::int64_t totalClaimedTokenInFs = 0;
  bool isProgressBarActive = false;
  bool isSparkleOn = false;
  std::int64_t lastAmountSuperBonus = 0;
  std::int64_t latestAmount = 0;
  float lastFillAmount = 0;
  float currentFillAmount = 0;
  float currentTempFillAmount = 0;
  bool isScarabCollectionOn = false;
  bool isFillingDOne = false;
  // The roll-up and fill under way, and how far they have come.
  bool filling = false;
  float fillElapsed = 0;
  float fillSeconds = 0.5f;
  Core::Scope timers{this};
};

}  // namespace Qor::Slots::TansyHoard

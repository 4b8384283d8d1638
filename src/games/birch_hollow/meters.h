// Birch Hollow's hit-to-win meters over the reels, and the wild reels that the hit symbol makes of reels 1
// and
// 3. The rest of the title reaches the meters' view through IHitPresenter.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/render/label.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "games/birch_hollow/bet_up.h"
#include "slots/keypad/modes.h"
#include "slots/providers/free_spins_model.h"
#include "slots/providers/providers.h"
#include "slots/reels/grid_models.h"
#include "slots/spin/spin_service.h"

namespace Qor::Slots::BirchHollow {

inline constexpr char kHitSymbol[] = "X";

// The values of a spin's keys, which a null counts as missing.
const Core::Value* FindValue(const Core::Value& values, std::string_view key);
// The current result's game-specific values; none before the first result.
const Core::Value& CurrentSpinValues(const ISpinDataProvider& spinData);
// The current game session's win; 0 before the first.
std::int64_t SessionWin(const Services::ISpinService& spins);
// The state's key: "basegame" or "freespin" followed by the name, or empty in any other state.
std::string StateKey(const std::string& gameState, std::string_view name);

class AHitCountView;

class IHitPresenter {
 public:
  virtual ~IHitPresenter() = default;

  virtual AHitCountView* View() const = 0;
  virtual void Start() = 0;
  virtual void Cleanup() {}
  virtual void ShowFullWIld(std::int32_t reelNo, std::int32_t symbolValue, std::int32_t symbolIndex) = 0;
  virtual void RemoveWIld(bool hide) = 0;
  virtual void AnimateMeter(std::int32_t index) = 0;
  virtual void UpdateFreeSpinInitHitInfo() = 0;
  virtual void ShowBetUpMessage() = 0;
  virtual void HideBetUpMessage() = 0;
  virtual void SaveMultiPlier() = 0;
  virtual void RestoreMultiPlier() = 0;
};

// Forwards to the view, which sets itself when the container makes it.
class HitPresenter final : public Core::Object, public IHitPresenter {
 public:
  AHitCountView* View() const override { return view.Get(); }
  void SetView(AHitCountView& hitView) { view = hitView; }

  void Start() override;
  void ShowFullWIld(std::int32_t reelNo, std::int32_t symbolValue, std::int32_t symbolIndex) override;
  void RemoveWIld(bool hide) override;
  void AnimateMeter(std::int32_t index) override;
  void UpdateFreeSpinInitHitInfo() override;
  void ShowBetUpMessage() override;
  void HideBetUpMessage() override;
  void SaveMultiPlier() override;
  void RestoreMultiPlier() override;

 private:
  AHitCountView& Required() const;

  Core::Ref<AHitCountView> view;
};

// One meter's label, four faces of a strip that scrolls sideways for a spin's new value and upward for a bet.
class HitTexBox final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<HitTexBox>& type);

  void SetTex(const std::string& text);
  void SetTexUp(const std::string& text);
  // The face that the strip comes back to changes once the scroll has passed.
  void SetTexSide(const std::string& text);
  void HighLightTheHitWindow();
  void StopHighLightTheHitWindow();

  Core::Ref<Engine::Label> hitTextSide_1;
  Core::Ref<Engine::Label> hitTextSide_2;
  Core::Ref<Engine::Label> hitTextUp_1;
  Core::Ref<Engine::Label> hitTextUp_2;
  float LateUpdateTimeInterval = 1;
  Core::Ref<Engine::Animator> Highlighter;
  bool isHighLighting = false;

 private:
  Core::Routine WriteLater(std::string text);

  Core::Handle lateWrite;
};

// The tall wild of a wild reel, with its multiplier in free spins.
CORE_ENUM(wildAnimState, top, middle, bottom);

class WildSPecialSymbolController final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<WildSPecialSymbolController>& type);

  void PlayWIldAnimation(wildAnimState state);
  // Shown after a moment, as "x" and the number.
  void SetMultiPlier(std::int32_t value);
  void ResetMultiplier();
  void SetToIdle();
  void HideWild();
  void Reset();
  void Stop();

  Core::Ref<Engine::Animator> wildAnimator;
  Core::Ref<Engine::Label> textWild;
  Core::Ref<Engine::Node> textFeild;

 private:
  Core::Routine ShowMultiplier(std::int32_t value);

  Core::Handle pendingMultiplier;
};

// A pool of wild objects, made when it starts; nothing takes from it yet.
class WildObjectPool final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<WildObjectPool>& type);
  void OnStart() override;

  // None when every one is active; the pool does not grow.
  Engine::Node* GetPooledObject();
  void RecollectAllinPool();

  Core::Own<Engine::Template> gameTemplate;
  std::int32_t PoolLimit = 0;

 private:
  std::vector<Core::Ref<Engine::Node>> pooledObjects;
  Core::Ref<Engine::Node> container;
};

// Gives a squashed tile its shape back when it leaves the reel.
class BHWildController final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<BHWildController>& type);
  void OnStart() override;

 private:
  void Restore();
};

// Restarts a scatter's animations when it leaves the reel.
class SactterReset final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<SactterReset>& type);
  void OnStart() override;
};

// The remembered colour of a meter: -1 none yet, 0 blue, 1 green, 2 red.
struct MeterInfo {
  std::int32_t colorIndex = -1;
};

class AHitCountView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<AHitCountView>& type);
  void Init(HitPresenter& presenter, ISpinDataProvider& spinData, IVisibleStoppedTilesModel& tiles,
            IBetModel& bets, IBetUpModel& betUp, Services::ISpinService& spins, IWinDataProvider& wins,
            IFreeSpinsModel& freeSpins, Keypad::IGlobalKeypadExecutor& keypad);

  void IntializeAndCalculate();
  void FreeSpinIntialHitWInClaculation();
  void BetUpdated();
  void SetColorOfMeter(std::int32_t meterIndex, double mValue);
  void ShowBetMessage();
  void HideBetMessage();
  void SaveMultiPlier();
  void RestoreMultiPlier();
  void ANimateMeter(std::int32_t index);
  void HideMeterHighlights();
  const std::vector<double>& GetCurrentMultiplier() const { return listOfCurrentMultiplier; }
  double GetMultiPlier(std::int32_t index) const;
  std::int32_t GetFeatureFees() const { return betUp->GetFeatureFee(); }
  void OnPaytableOpened();
  void SetKeyPadActive();
  void CleanUp() {}

  // The wild reels (Part of the same view).
  void makeFull(std::int32_t reelNo, std::int32_t symbolValue, std::int32_t symbolIndex);
  void makeWildExpand(std::int32_t wildIndex, std::int32_t symbolValue, std::int32_t tilePosition);
  void RemoveWild(bool hide);
  // Whether a wild reel of this spin takes part in its win.
  bool WildTakesPartInWin() const;

  Core::Ref<Engine::Animator> meterAnimator;
  Core::Ref<Engine::Animator> _betUpAnimator;
  float _waitTimeForBetUpMsg = 2;
  std::vector<Core::Ref<HitTexBox>> hitTextBoxList;
  std::vector<Core::Ref<Engine::Animator>> ColorAnimator;
  float colorWaitValue = 0.8f;
  std::vector<Core::Ref<Engine::Node>> HighliterObjectList;
  std::vector<Core::Ref<Engine::Node>> LongWIldArray;
  std::array<std::int32_t, 2> wildIndexArray = {1, 3};

 private:
  void ReadMeters(const Core::Value& prizes);
  bool DrawMetersOfTheBet();
  void CancelPendingColours();
  std::string AmountText(double value, bool fromSpin) const;
  Core::Routine ColourLater(std::int32_t meter, double value);
  Core::Routine HideMessageLater();

  Core::Ref<ISpinDataProvider> spinData;
  Core::Ref<IVisibleStoppedTilesModel> tiles;
  Core::Ref<IBetModel> bets;
  Core::Ref<IBetUpModel> betUp;
  Core::Ref<Services::ISpinService> spins;
  Core::Ref<IWinDataProvider> wins;
  Core::Ref<IFreeSpinsModel> freeSpins;
  Core::Ref<Keypad::IGlobalKeypadExecutor> keypad;

  std::vector<double> listOfCurrentMultiplier;
  std::vector<double> SavedlistOfCurrentMultiplier;
  // Each bet's own meters by coin value, from the init reply and then from each base-game spin; none when
  // the backend keeps one set for every bet.
  Core::Value metersOfBets;
  // While free spins show their own meters, the base game's are set aside.
  bool baseMetersSetAside = false;
  std::array<MeterInfo, 5> listMeterInfo;
  bool _isMsgActive = false;
  bool _isGameStart = true;
  Core::Handle pendingHide;
  std::vector<Core::Handle> pendingColours;
};

// The feature's fee in the paytable, two digits at least.
class DynamicPaytableValue final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DynamicPaytableValue>& type);
  void OnStart() override;
  void OnPayTableClosed();

  Core::Ref<Engine::Label> freatureFeesText;
};

// Hides a tile of the reels by squashing it, or shows it again.
void SquashTile(ITileView& tile, Engine::Vec3 scale);
float TileScaleX(ITileView& tile);

}  // namespace Qor::Slots::BirchHollow

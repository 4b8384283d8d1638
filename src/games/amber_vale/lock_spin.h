/*
 * Declares the presenter, the views and the piece pool that together run the emerald spins. The
 * presenter holds the feature's data, such as locked pieces, jackpot wins and the average bet, and
 * drives the single view handed to it through RegisterView. That view is given the piece pool,
 * keeps references to the pieces placed over the grid and reaches the one-cell reels through their
 * container view. Presenter and view each have their own list of locked symbols and their own
 * average bet, so a change on one side has to be carried to the other. Steps that take time accept
 * an onComplete action, by which the caller learns that it may go on.
 */
#pragma once

// Amber Vale's two lock-and-spin features on a grid of twenty one-cell reels: the respins, whose gems and
// jackpot pieces pay at the current bet, and the emerald spins of the path's castle, whose gems pay at the
// collection's average bet and grow when a magic symbol lands.
#include <array>
#include <map>
#include <tuple>

#include "core/container.h"
#include "engine/animation/animator.h"
#include "engine/content/template.h"
#include "engine/render/label.h"
#include "engine/scene/component.h"
#include "games/amber_vale/contracts.h"
#include "host/network_services.h"
#include "slots/audio/animation_driven_audio.h"
#include "slots/bets/bet_model.h"
#include "slots/providers/providers.h"
#include "slots/reels/grid_models.h"
#include "slots/reels/reel_config.h"
#include "slots/reels/reel_views.h"
#include "slots/reels/reels_model.h"
#include "slots/reels/spin_scheduler.h"

namespace Qor::Slots::AmberVale {

class AmberValeJackpotPresenter;
class AmberValeJackpotPopupView;
class AmberValeEmeraldJackpotSymbolView;

// Tells the kinds of piece apart. Jackpot is also what a new piece starts as, so it does not by
// itself prove that a jackpot was assigned.
CORE_ENUM(SymbolType, Jackpot, Gem, Fenwick);

// Holds the feature's state and answers questions about it, while the registered view does the
// showing. It is reached through IAmberValeLockSpinPresenter, which is how the views below know
// it, so a change to an overridden signature has to be made in that interface too.
class AmberValeEmeraldLocknSpinPM final : public Core::Object, public IAmberValeLockSpinPresenter {
 public:
  static void Describe(Core::TypeTable<AmberValeEmeraldLocknSpinPM>& type);
  void Init(ISpinDataProvider& spinData, IReelsContainerPM& reels, IReelsModel& strips,
            IReelsGridStateModel& gridState, IBetModel& bets,
            Qor::Services::NetworkServices::IBalanceModel& balance,
            IAmberValeEmeraldCollections& collections);

  std::int64_t AverageBet() const override { return averageBet; }
  // Stores the number and nothing more: the registered view is not told, and its own averageBet is
  // a separate field.
  void SetAverageBet(std::int64_t bet) override { averageBet = bet; }
  // Replaces the view held before. Until this has run the reference is empty, so registration has
  // to come before any step that drives the view.
  void RegisterView(AmberValeEmeraldLocknSpinView& registered) override { view = registered; }
  // Returns a reference to the member, not a copy. A caller that holds on to it sees the contents
  // change when SetInitialLockedSymbols runs, so iterate over a copy if that can happen in
  // between.
  const std::vector<LockedSymbolInfo>& InitialLockedSymbols() const override { return initialLockedSymbols; }
  // Takes the list by value and moves it in, which replaces the earlier list whole instead of
  // adding to it. An empty list therefore clears it.
  void SetInitialLockedSymbols(std::vector<LockedSymbolInfo> symbols) override {
    initialLockedSymbols = std::move(symbols);
  }
  void OnFeatureStart(Core::Action<> onComplete) override;
  void StartCollection(Core::Action<> onComplete) override;
  double RespinsTotalWin() const override;
  int TotalRespins() const override { return totalRespinCount; }
  int GetLockedSymbolCountTillReel(int reel, bool inclusive) const override;
  void UpgradeEmeraldSymbols(Core::Action<> onComplete) override;
  // Both lists need an entry. A magic symbol with no emerald entries, or emerald entries with no
  // magic symbol, counts as not landed.
  bool IsMagicSymbolLanded() const override { return !emeraldMagicSymbols.empty() && !magicSymbol.empty(); }
  bool HasAnticipation() const override { return hasAnticipation; }
  std::string GetJackpotWinData() const override;
  std::int64_t GetTotalJackpotWinAmount() const override;
  void ClearJackpotWinData() override;
  void AddJackpotAmountToAnalyticsList(AmberJackpotType type, std::int64_t amount) override;
  void RegisterTemporarilyUnregisteredReel() override;
  void OnFeatureEnd() override;
  void ToggleMainReels(bool value) override;
  void AddWinAmount(std::int64_t win) override;

  // The symbol id of a jackpot text: "X" for a gem, "NULL" for an unknown one.
  static std::string SymbolIdOf(const std::string& jackpot);

 private:
  void OnSpinStarted();
  void OnSpinDataUpdated();
  void OnSpinCompleted();
  void OnTileCreated(int reel, ITileView& tile);
  void OnCellStopped(int reel);
  bool AddLockedSymbols(const Core::Value& list, bool withJackpot);
  void RewriteFeatureStrips();
  void PrepareFeatureStrips();
  std::string RandomFiller() const;
  const LockedSymbolInfo* NewLockedAt(int x, int y) const;
  std::string State() const;
  std::string NextState() const;
  Core::Routine Upgrade(Core::Action<> onComplete);

  Core::Ref<ISpinDataProvider> spinData;
  Core::Ref<IReelsModel> strips;
  Core::Ref<IReelsGridStateModel> gridState;
  Core::Ref<IBetModel> bets;
  Core::Ref<Qor::Services::NetworkServices::IBalanceModel> balance;
  Core::Ref<IAmberValeEmeraldCollections> collections;
  Core::Ref<AmberValeEmeraldLocknSpinView> view;
  std::vector<LockedSymbolInfo> lockedSymbols;
  std::vector<LockedSymbolInfo> newLockedSymbols;
  std::vector<LockedSymbolInfo> initialLockedSymbols;
  std::vector<int> allSymbolsBeforeRespins;
  std::vector<LockedSymbolInfo> lockedSymbolsInBaseGame;
  std::vector<int> reelsContainingGems;
  std::map<int, std::map<int, float>> symbols;
  std::vector<MagicSymbolInfo> magicSymbol;
  std::vector<EmeraldMagicSymbolInfo> emeraldMagicSymbols;
  int totalRespinCount = 0;
  // Starts at -1, which is no valid index, so that "no reel" can be told from reel 0.
  int temporarilyUnregisteredReelIndex = -1;
  bool hasAnticipation = false;
  bool magicLockedThisSpin = false;
  // The array fixes the number of lists at three, so an index into it has to stay within 0 to 2;
  // each list can take several amounts.
  std::array<std::vector<std::int64_t>, 3> jackpotWins;
  std::int64_t averageBet = 0;
  // What the base game's strips held where the server's pieces were written, by grid, reel and place, put
  // back at the next spin.
  std::vector<std::tuple<std::string, int, int, std::string>> overwritten;
  // There are two scopes because the handlers have two lifetimes: those of one spin can be dropped
  // without losing the ones that have to last for the whole feature.
  Core::Scope duringSpin{this};
  Core::Scope duringFeature{this};
};

// A gem, jackpot or magic piece: on the reels as a tile, or locked over a cell of the grid.
class AmberValeEmeraldSymbolView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<AmberValeEmeraldSymbolView>& type);
  // The pool and the audio player come as pointers and may be null, so check them before use; the
  // arguments taken by reference have to exist.
  void Init(AmberValeJackpotPopupView& popup, const LockSpinConfig& config, IAmberValeEmeraldSymbolPool* pool,
            IAmberValeLockSpinPresenter& presenter, IReelsContainerPM& reels,
            Audio::IAnimationDrivenAudioPlayerController* audio);

  double WinAmount() const { return winAmount; }
  // Changes the stored amount only. The prizeText label is not touched here, so the number shown
  // and the number held can differ after this call.
  void SetWinAmount(double amount) { winAmount = amount; }
  SymbolType Type() const { return symbolType; }
  // Hands out the piece's own record for writing, so a caller's change stays in the piece. Copy
  // the result if it is only meant to be read and altered locally.
  LockedSymbolInfo& Info() { return lockedSymbolInfo; }
  void SetPrizeValue(double prizeValue);
  void SetPrizeValue(double prizeValue, const LockedSymbolInfo& info);
  void UpgradeSymbol(double prize);
  void DisappearFenwick();
  void ResetSymbolData();
  // Changes the kind and nothing else: no animator is triggered and no label is written.
  void MarkFenwick() { symbolType = SymbolType::Fenwick; }
  AmberValeEmeraldJackpotSymbolView* JackpotView() const;
  Core::Routine StartCollection(const Engine::Template* trail, Engine::Vec3 endPosition);
  bool IsCollected() const { return isCollected; }

 private:
  void OnCreate() override;
  void Trigger(const Core::Ref<Engine::Node>& node, const char* trigger);
  void ShowPrize();
  void Fly(Engine::Node& trail, bool isJackpot);

  Core::Ref<Engine::Label> prizeText;
  Core::Ref<Engine::Node> gemAnimator;
  Core::Ref<Engine::Node> dimGroupForJP;
  Core::Ref<Engine::Node> jpAnimator;
  Core::Ref<Engine::Node> dimGroupForGem;
  Core::Ref<Engine::Node> fenwickAnimator;
  double winAmount = 0;
  Engine::Vec3 endPosition{0};
  SymbolType symbolType = SymbolType::Jackpot;
  LockedSymbolInfo lockedSymbolInfo;
  bool isCollected = false;
  bool updated = false;
  Core::Ref<AmberValeJackpotPopupView> popup;
  // A plain pointer without ownership, like pool below, so the object behind it has to outlive the
  // piece.
  const LockSpinConfig* config = nullptr;
  IAmberValeEmeraldSymbolPool* pool = nullptr;
  Core::Ref<IAmberValeLockSpinPresenter> presenter;
  Core::Ref<Audio::IAnimationDrivenAudioPlayerController> audio;
};

// Keeps pieces for reuse. The jackpot index is passed both when a piece is fetched and when it is
// given back, so a caller has to remember the index it asked with and return the piece under the
// same one.
class AmberValeEmeraldSymbolPool final : public Engine::Component, public IAmberValeEmeraldSymbolPool {
 public:
  static void Describe(Core::TypeTable<AmberValeEmeraldSymbolPool>& type);
  void Init(Core::Container& container) { instantiator = container; }

  AmberValeEmeraldSymbolView* GetSymbolFromPool(int jackpot) override;
  void ReturnSymbolBackToPool(AmberValeEmeraldSymbolView& symbol, int jackpot) override;

 private:
  void OnStart() override;
  void Make(int index);

  // The pool owns the templates, while the pieces in idle are held by Ref and not by Own.
  std::vector<Core::Own<Engine::Template>> staticSymbolPrefabs;
  int individualPoolCount = 4;
  Core::Ref<Engine::Node> poolParent;
  Core::Ref<Core::Container> instantiator;
  std::vector<std::vector<Core::Ref<AmberValeEmeraldSymbolView>>> idle;
};

// The twenty one-cell reels, which stop column by column, top to bottom.
class AmberValeEmeraldReelContainerView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<AmberValeEmeraldReelContainerView>& type);
  void Init(IReelsContainerPM& reelsContainer, Reels::IReelsAnimationGetter& animationGetter);

  void OnReadyToRegister();
  void SetSpinAnimationConfigs();
  void UnregisterExtraReels();
  void ToggleReel(int cell, bool value);

 private:
  Tiles::TileConfigVO config;
  std::vector<Core::Ref<Reels::ReelView>> reels;
  Core::Ref<IReelsContainerPM> container;
  Core::Ref<Reels::IReelsAnimationGetter> animations;
  std::vector<Reels::ReelSpinAnimationConfigVO> motions;
};

// Shows the feature on the screen: it places pieces over the cells, runs the collection and shows
// the win. It works on what the presenter hands it, and passes reel matters on to cellReels.
class AmberValeEmeraldLocknSpinView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<AmberValeEmeraldLocknSpinView>& type);
  void Init(IAmberValeEmeraldSymbolPool& pool, IBetModel& bets, AmberValeJackpotPresenter& jackpots,
            IAmberValeLockSpinPresenter& presenter, const LockSpinConfig& config,
            IAmberValeEmeraldCollections& collections, ISpinDataProvider& spinData,
            Audio::IAnimationDrivenAudioPlayerController* audio);

  void OnFeatureStart(const std::string& featureName, Core::Action<> onComplete);
  void TriggerCollection(Core::Action<> onComplete);
  AmberValeEmeraldSymbolView* GetFenwickSymbol() const;
  // Drops the references only. The pieces are neither hidden nor returned to the pool here, so
  // whatever else has to happen to them must be done before this call.
  void ForgetFenwickSymbol() { fenwickSymbols.clear(); }
  // Calls cellReels without a check, as SetSpinAnimationConfigs does, so that field has to be
  // bound before either is used.
  void RegisterReel(int cell) { cellReels->ToggleReel(cell, true); }
  void OnFeatureComplete();
  void ToggleMainReels(bool value);
  void AddWinAmount(std::int64_t win);
  void LockSymbol(const LockedSymbolInfo& info, bool initialSymbols);
  void LockFenwickSymbol(int x, int y);
  // The pointers returned give no ownership, so use them at once and do not keep them past the
  // life of the pieces.
  std::vector<AmberValeEmeraldSymbolView*> GetLockedSymbols(
      const std::vector<EmeraldMagicSymbolInfo>& magic) const;
  double TotalWinFromLockSpin() const { return totalWinFromLockSpin; }
  static int GetIndexForJackpot(const std::string& jackpot, bool emerald);
  void SetSpinAnimationConfigs() { cellReels->SetSpinAnimationConfigs(); }

 private:
  Core::Routine CollectionRoutine(Core::Action<> onComplete);
  void Place(AmberValeEmeraldSymbolView& piece, int x, int y);
  void Play(const char* clip);
  void ShowWin();

  Core::Ref<AmberValeEmeraldReelContainerView> cellReels;
  Core::Ref<Reels::ReelContainerView> mainReelContainerView;
  std::vector<Core::Ref<Engine::Node>> staticReelParents;
  std::vector<float> staticSymbolYPositions;
  Core::Ref<Engine::Node> lockSpnReelsBG;
  Core::Own<Engine::Template> trailParticlePrefab;
  Core::Ref<Engine::Label> winAmountText;
  Core::Ref<Engine::Node> collectionTargetPosition;
  Core::Ref<Engine::Node> avgBetGroup;
  Core::Ref<Engine::Label> avgBetText;
  Core::Ref<Engine::Node> frameSparkles;
  float frameSparkleLifetime = 1;
  IAmberValeEmeraldSymbolPool* pool = nullptr;
  const LockSpinConfig* config = nullptr;
  Core::Ref<IBetModel> bets;
  Core::Ref<AmberValeJackpotPresenter> jackpots;
  Core::Ref<IAmberValeLockSpinPresenter> presenter;
  Core::Ref<IAmberValeEmeraldCollections> collections;
  Core::Ref<ISpinDataProvider> spinData;
  Core::Ref<Audio::IAnimationDrivenAudioPlayerController> audio;
  std::vector<Core::Ref<AmberValeEmeraldSymbolView>> lockedSymbols;
  // Kept apart from lockedSymbols so that ForgetFenwickSymbol can empty this list without losing
  // the other locked pieces.
  std::vector<Core::Ref<AmberValeEmeraldSymbolView>> fenwickSymbols;
  double totalWinFromLockSpin = 0;
  std::int64_t averageBet = 0;
};

// The summary before a character feature or the emerald spins.
class AmberValeEmeraldWinSummaryView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<AmberValeEmeraldWinSummaryView>& type);

  // The level, spin count and bet arrive as finished text, so any number formatting is the
  // caller's job. The shorter overload takes the average bet alone.
  void Show(int featureIndex, const std::string& level, const std::string& respinCount,
            const std::string& averageBet, Core::Action<> onComplete);
  void Show(const std::string& averageBet, Core::Action<> onComplete);
  void Hide();

 private:
  void Open(Core::Action<> onComplete);
  void ApplyAlpha(float value);

  float respinsPopupLifeTime = 3;
  float extraTimeForTransition = 1;
  Core::Ref<Engine::Node> winSummaryPopupAnimator;
  std::vector<Core::Ref<Engine::Label>> levelTexts;
  std::vector<Core::Ref<Engine::Node>> characterImages;
  std::vector<Core::Ref<Engine::Node>> titleTexts;
  std::vector<Core::Ref<Engine::Node>> bodyMsgObjects;
  std::vector<Core::Ref<Engine::Label>> numberOfSpinsText;
  Core::Ref<Engine::Label> averageBetText;
  Core::Ref<Engine::Label> flowTwoAverageBetText;
  // The feature's bet, which stays in its box beside the reels while the feature plays.
  Core::Ref<Engine::Label> averageBetTextInKeypad;
  Core::Ref<Engine::Node> overlaySprite;
  // Starts with every channel at zero, which is fully transparent.
  Engine::Color color{0, 0, 0, 0};
  Core::Ref<Engine::Node> flow1;
  Core::Ref<Engine::Node> flow2;
};

}  // namespace Qor::Slots::AmberVale

// A fountain of coins that celebrates a win, sized by the win, which a skip ends at once.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/animation/tweens.h"
#include "engine/content/template.h"
#include "engine/render/image.h"
#include "games/fenwick_crown/revealing_scatters.h"
#include "slots/audio/audio_sources.h"
#include "slots/sequences/task.h"
#include "slots/win_presentation/win_sequence.h"

namespace Qor::Slots::Fenwick {

CORE_ENUM(Quantity, Small, Normal, Big, Huge, None);

class IFenwickExecutorCoinSpawn {
 public:
  virtual ~IFenwickExecutorCoinSpawn() = default;
  virtual void ShowCoins(Quantity quantity) = 0;
  virtual void DestroyCoins() = 0;

  Core::Event<> Completed;
};

class IFenwickCoinSpawnContainerPM {
 public:
  virtual ~IFenwickCoinSpawnContainerPM() = default;
  virtual void EndGeneratingCoins() = 0;

  Core::Event<Quantity> CreateCoins;
  Core::Event<> DestroyCoinsAction;
};

class FenwicCoinSpawnContainerPM final : public Core::Object,
                                         public IFenwickExecutorCoinSpawn,
                                         public IFenwickCoinSpawnContainerPM {
 public:
  void ShowCoins(Quantity quantity) override { CreateCoins.Raise(quantity); }
  void DestroyCoins() override { DestroyCoinsAction.Raise(); }
  void EndGeneratingCoins() override { Completed.Raise(); }
};

// The spawner inside the fountain's template: coins appear at its points in turn and each flies on a bent
// path to the target, turning as it goes.
class FCCoinSpawner final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<FCCoinSpawner>& type);

  void SpawnCoins(Quantity quantity);
  void SpawnCoins(int coinCount);
  void CancelSpawn();
  void ClearCoins();
  void StoreCoin(Engine::Node& coin);
  void DestroyCoin(Engine::Node& coin) { StoreCoin(coin); }
  const std::vector<Core::Ref<Engine::Node>>& TakeCoins() const { return coins; }
  const std::vector<Core::Ref<Engine::Node>>& GenerateCoins(int coinCount);
  Engine::Node& GetCoin(Engine::Vec3 position);
  void FlyCoin(Engine::Node& coin);
  void BoomComplete(Engine::Node& coin) { StoreCoin(coin); }
  // Every coin of the fountain, now and later, shows the chip's picture; then the coin's own again.
  void ReplaceCoinTexture();
  void RevertCoinTexture();
  int PooledCoins() const { return static_cast<int>(coinPool.size()); }

  // Raised once the last coin of a run has left; it must have a listener.
  Core::Event<> CoinsSpawned;

 private:
  void OnUpdate() override;
  Core::Routine Spawning(int quantity);
  void ShowOnCoins(const Core::Own<Engine::Sprite>& picture) const;

  Core::Own<Engine::Template> coinTemplate;
  std::int32_t smallCoinAmount = 8;
  std::int32_t normalCoinAmount = 16;
  std::int32_t bigCoinAmount = 28;
  std::int32_t hugeCoinAmount = 44;
  std::vector<Core::Ref<Engine::Node>> positionsToSpawn;
  float timeBetweenSpawns = 0.4f;
  Core::Own<Engine::Sprite> chipTexture;
  // The coin's own picture while the chip's stands in for it.
  std::optional<Core::Own<Engine::Sprite>> initialMaterial;
  bool SpawnKinematic = true;
  Core::Ref<Engine::Node> flyTarget;
  float startCurve = 0.25f;
  float endCurve = 0.15f;
  float flyTime = 1;
  float spinRate = 1;
  bool doPooling = true;
  std::vector<Core::Ref<Engine::Node>> coins;
  std::vector<Core::Ref<Engine::Node>> coinPool;
  Core::Handle spawning;
};

// On the instantiated fountain.
class FenwickCoinSpawnView final : public Engine::Component {
 public:
  // Makes a fountain from the title's template.
  class Factory final : public Core::Object {
   public:
    Factory(Core::Own<Engine::Template> coins, RevealingScatterVO settings, Core::Container& instantiator)
        : coins(std::move(coins)), settings(std::move(settings)), instantiator(instantiator) {}
    FenwickCoinSpawnView& Create() const;

   private:
    Core::Own<Engine::Template> coins;
    RevealingScatterVO settings;
    Core::Container& instantiator;
  };

  RevealingScatterVO revealingScatterVO;
  Core::Ref<RevealingScatterVisualElements> Elements;
};

// Puts the fountain on and takes it off, with its looping sound.
class FenwickCoinSpawnContainerView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<FenwickCoinSpawnContainerView>& type);
  void Initialize(IFenwickCoinSpawnContainerPM& model, FenwickCoinSpawnView::Factory& factory,
                  Audio::IAudioSources& sources, Audio::IAudioClipModel& clips);

 private:
  void OnCreateCoins(Quantity quantity);
  void OnCoinsSpawned();
  void OnDestroyCoinsAction();
  void RemoveFountain();

  Core::Ref<IFenwickCoinSpawnContainerPM> coinSpawnContainerPM;
  Core::Ref<FenwickCoinSpawnView::Factory> coinSpawnFactory;
  Core::Ref<Audio::IAudioSources> audioSources;
  Core::Ref<Audio::IAudioClipModel> audioClipModel;
  Core::Ref<FenwickCoinSpawnView> coinSpawnView;
  Core::Ref<FCCoinSpawner> coinSpawner;
};

// "Fenwick-CoinSpawnTask": the fountain for a quantity of coins. It ends when the last coin has left, or
// with a skip of the win.
class FenwickCoinSpawnTask final : public Sequences::AbstractTask {
 public:
  FenwickCoinSpawnTask(Quantity quantity, IFenwickExecutorCoinSpawn& executor,
                       WinSequence::IWinSequenceModel& winSequence)
      : quantity(quantity), executor(executor), winSequence(winSequence) {}

  void Execute() override;
  void Complete() override;

 private:
  Quantity quantity;
  IFenwickExecutorCoinSpawn& executor;
  WinSequence::IWinSequenceModel& winSequence;
  Core::Scope run{this};
};

void RegisterCoinFountain(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::Fenwick

/*
 * Runs the coin fountain from the sequence task down to the single coin. The task calls ShowCoins
 * on the executor, whose event makes the container view build a fountain and start its spawner.
 * When the spawner raises CoinsSpawned, the view removes the fountain and reports back through
 * EndGeneratingCoins, which completes the task. A skip completes the task directly, and its
 * DestroyCoins call then takes the fountain down. Listeners are added before the call that starts
 * the work, since a run without coins has nothing to wait for.
 */
#include "games/fenwick_crown/coin_fountain.h"

#include "core/build.h"
#include "core/type_registry.h"
#include "engine/input/input.h"
#include "slots/audio/animation_driven_audio.h"
#include "slots/logging/log.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots::Fenwick {
namespace {

// CoinWin loops for as long as the fountain stands; the flight sound is asked for once per coin.
constexpr char kCoinSound[] = "CoinWin";
constexpr char kCoinFlightSound[] = "SFX_HugeWin";
constexpr int kTestFountainCoins = 40;

}  // namespace

void FCCoinSpawner::Describe(Core::TypeTable<FCCoinSpawner>& type) {
  using Self = FCCoinSpawner;
  type.Base<Component>()
      .Field("coinTemplate", &Self::coinTemplate)
      .Field("smallCoinAmount", &Self::smallCoinAmount)
      .Field("normalCoinAmount", &Self::normalCoinAmount)
      .Field("bigCoinAmount", &Self::bigCoinAmount)
      .Field("hugeCoinAmount", &Self::hugeCoinAmount)
      .Field("positionsToSpawn", &Self::positionsToSpawn)
      .Field("timeBetweenSpawns", &Self::timeBetweenSpawns)
      .Field("chipTexture", &Self::chipTexture)
      .Field("SpawnKinematic", &Self::SpawnKinematic)
      .Field("flyTarget", &Self::flyTarget)
      .Field("startCurve", &Self::startCurve)
      .Field("endCurve", &Self::endCurve)
      .Field("flyTime", &Self::flyTime)
      .Field("spinRate", &Self::spinRate)
      .Field("doPooling", &Self::doPooling);
}

// None still starts a run, of zero coins, so that CoinsSpawned is raised and the waiting task can
// end. Small is the default case.
void FCCoinSpawner::SpawnCoins(Quantity quantity) {
  switch (quantity) {
    case Quantity::Normal:
      return SpawnCoins(normalCoinAmount);
    case Quantity::Big:
      return SpawnCoins(bigCoinAmount);
    case Quantity::Huge:
      return SpawnCoins(hugeCoinAmount);
    case Quantity::None:
      return SpawnCoins(0);
    default:
      return SpawnCoins(smallCoinAmount);
  }
}

// A run still under way is cancelled first, or two runs would fill the same list and each raise
// CoinsSpawned.
void FCCoinSpawner::SpawnCoins(int coinCount) {
  spawning.Cancel();
  spawning = StartRoutine(Spawning(coinCount));
}

// The cancelled run does not raise CoinsSpawned, so a listener hears nothing of this.
void FCCoinSpawner::CancelSpawn() {
  spawning.Cancel();
  ClearCoins();
}

Core::Routine FCCoinSpawner::Spawning(int quantity) {
  ClearCoins();
  // Without a point to start from, or a coin to show, the fountain is over at once.
  if (quantity > 0 && (positionsToSpawn.empty() || !coinTemplate)) {
    Log::ERROR("The coin fountain has no spawn points or no coin");
    quantity = 0;
  }
  std::size_t point = 0;
  for (int left = quantity; left > 0; --left) {
    // A spawn point whose node is gone is replaced by the spawner's own position.
    const Engine::Node* spawnPoint = positionsToSpawn[point].Get();
    Engine::Node& coin = GetCoin(spawnPoint != nullptr ? spawnPoint->Position() : GetNode().Position());
    coin.SetParent(&GetNode(), Engine::Keep::World);
    coins.emplace_back(coin);
    // With three points, coins one to four start at points 0, 1, 2 and 0.
    point = (point + 1) % positionsToSpawn.size();
    // Each coin rests at its point for this time before it flies, so 8 coins at 0.4 seconds take
    // 3.2 seconds in all.
    co_await Core::Seconds(timeBetweenSpawns);
    if (coin.IsAlive()) FlyCoin(coin);
  }
  if (CoinsSpawned.Count() == 0) Log::ERROR("Nobody waits for the coins");
  // The last coin has only begun its flight here; the run does not wait for it to land.
  CoinsSpawned.Raise();
}

void FCCoinSpawner::FlyCoin(Engine::Node& coin) {
  if (auto* player = GetNode().Get<Audio::AnimationDrivenAudioPlayer>())
    player->PlayAudioClip(kCoinFlightSound);
  const Engine::Vec3 p0 = coin.Position() + Engine::Vec3(0, 1, 0);
  const Engine::Vec3 p3 = flyTarget ? flyTarget->Position() : GetNode().Position();
  const float distance = glm::distance(p0, p3);
  // The two middle points bend the path first left, then right, in proportion to its length. From
  // (0,0,0) to (0,10,0) with curves of 0.25 and 0.15 they are (-2.5,3,0) and (1.5,7,0).
  const Engine::Vec3 p1 = p0 + (p3 - p0) * 0.3f + Engine::Vec3(-1, 0, 0) * distance * startCurve;
  const Engine::Vec3 p2 = p0 + (p3 - p0) * 0.7f + Engine::Vec3(1, 0, 0) * distance * endCurve;
  // The coin may be destroyed during the flight, so the callback holds a reference that it can
  // test.
  Core::Ref<Engine::Node> flying = coin;
  Engine::Tweens::MoveAlong(coin, Engine::BezierPath({p0, p1, p2, p3}), flyTime)
      .WithEase(Engine::Ease::Linear)
      .OnComplete({this, [this, flying] {
                     if (flying) BoomComplete(*flying);
                   }});
  // This turn repeats without end; for a pooled coin it is StoreCoin that cancels it.
  Engine::Tweens::RotateBy(coin, {0, 360 * spinRate, 0}, flyTime)
      .WithEase(Engine::Ease::Linear)
      .WithLoop(Engine::Looping::Repeat);
}

void FCCoinSpawner::StoreCoin(Engine::Node& coin) {
  if (!doPooling) return coin.Destroy();
  // A landed coin stays in the coins list, and one reused in the same run is listed there twice.
  // Without this check ClearCoins would pool it twice, and GetCoin could hand it out for two coins
  // at once.
  if (std::ranges::find(coinPool, &coin, [](const auto& pooled) { return pooled.Get(); }) != coinPool.end())
    return;
  Engine::Tweens::Cancel(coin);
  coin.SetParent(&GetNode(), Engine::Keep::World);
  coin.SetActive(false);
  coinPool.emplace_back(coin);
}

Engine::Node& FCCoinSpawner::GetCoin(Engine::Vec3 position) {
  // Coins destroyed while pooled are dropped first, because the last entry is dereferenced below.
  std::erase_if(coinPool, [](const auto& pooled) { return !pooled; });
  if (coinPool.empty()) {
    Engine::Node& coin = coinTemplate->Instantiate(&GetNode());
    coin.SetPosition(position);
    coin.SetLocalEuler({0, 0, 0});
    // While the chip's picture is on, a newly made coin needs it too; pooled coins were already
    // changed by ShowOnCoins.
    if (initialMaterial) {
      if (auto* picture = coin.GetInChildren<Engine::Image>(Engine::Inactive::Include))
        picture->sprite = chipTexture;
    }
    return coin;
  }
  Engine::Node& coin = *coinPool.back();
  coinPool.pop_back();
  coin.SetPosition(position);
  coin.SetLocalEuler({0, 0, 0});
  coin.SetActive(true);
  return coin;
}

void FCCoinSpawner::ClearCoins() {
  // Going backwards into an empty pool leaves the first coin at its end, where GetCoin takes from:
  // A, B, C are pooled as C, B, A, and A is reused first.
  for (auto coin = coins.rbegin(); coin != coins.rend(); ++coin) {
    if (*coin) StoreCoin(**coin);
  }
  coins.clear();
}

void FCCoinSpawner::ReplaceCoinTexture() {
  if (!coinTemplate) return;
  // A filled initialMaterial marks the chip's picture as being on, even if the coin had no picture
  // of its own. A second call therefore keeps the stored one and only shows chipTexture again.
  if (!initialMaterial) {
    // The coin's own picture, from an instance that is made only to be read.
    Engine::Node& sample = coinTemplate->Instantiate(&GetNode());
    const auto* picture = sample.GetInChildren<Engine::Image>(Engine::Inactive::Include);
    initialMaterial = picture != nullptr ? picture->sprite : Core::Own<Engine::Sprite>();
    sample.DestroyNow();
  }
  ShowOnCoins(chipTexture);
}

void FCCoinSpawner::RevertCoinTexture() {
  if (!initialMaterial) return;
  ShowOnCoins(*initialMaterial);
  initialMaterial.reset();
}

void FCCoinSpawner::ShowOnCoins(const Core::Own<Engine::Sprite>& picture) const {
  // Pooled coins are changed as well, since GetCoin does not touch the picture of a coin it
  // reuses.
  for (const auto* list : {&coins, &coinPool}) {
    for (const Core::Ref<Engine::Node>& coin : *list) {
      if (!coin) continue;
      if (auto* image = coin->GetInChildren<Engine::Image>(Engine::Inactive::Include))
        image->sprite = picture;
    }
  }
}

// These coins stand at the world origin and do not fly. The result is the spawner's own list,
// which the next ClearCoins empties.
const std::vector<Core::Ref<Engine::Node>>& FCCoinSpawner::GenerateCoins(int coinCount) {
  ClearCoins();
  for (int left = coinCount; left > 0; --left) {
    Engine::Node& coin = GetCoin({0, 0, 0});
    coin.SetParent(&GetNode(), Engine::Keep::World);
    coins.emplace_back(coin);
  }
  return coins;
}

void FCCoinSpawner::OnUpdate() {
  // A tester's way to see the fountain; a player's build has no such key.
  if constexpr (Core::kDevelopmentBuild) {
    if (Engine::Input::Current().KeyPressed("A")) SpawnCoins(kTestFountainCoins);
  }
}

FenwickCoinSpawnView& FenwickCoinSpawnView::Factory::Create() const {
  Engine::Node& node = coins->Instantiate(nullptr, &instantiator);
  // The view is added in code to each new instance, and takes its visual elements from the root
  // node only.
  auto& view = node.AddInjected<FenwickCoinSpawnView>(instantiator);
  view.revealingScatterVO = settings;
  view.Elements = node.Get<RevealingScatterVisualElements>();
  return view;
}

void FenwickCoinSpawnContainerView::Describe(Core::TypeTable<FenwickCoinSpawnContainerView>& type) {
  type.Base<Component>().Inject(&FenwickCoinSpawnContainerView::Initialize);
}

void FenwickCoinSpawnContainerView::Initialize(IFenwickCoinSpawnContainerPM& model,
                                               FenwickCoinSpawnView::Factory& factory,
                                               Audio::IAudioSources& sources, Audio::IAudioClipModel& clips) {
  coinSpawnContainerPM = model;
  coinSpawnFactory = factory;
  audioSources = sources;
  audioClipModel = clips;
  model.CreateCoins.Add(this, &FenwickCoinSpawnContainerView::OnCreateCoins);
  model.DestroyCoinsAction.Add(this, &FenwickCoinSpawnContainerView::OnDestroyCoinsAction);
}

void FenwickCoinSpawnContainerView::OnCreateCoins(Quantity quantity) {
  // Only one fountain stands at a time; the old spawner is also unsubscribed, so it cannot end the
  // new run.
  RemoveFountain();
  FenwickCoinSpawnView& view = coinSpawnFactory->Create();
  coinSpawnView = view;
  coinSpawner = view.GetNode().GetInChildren<FCCoinSpawner>(Engine::Inactive::Include);
  Audio::IAudioSource& source = audioSources->SoundEffects();
  source.SetClip(audioClipModel->GetAudioClip(kCoinSound));
  source.SetLoop(true);
  source.SetTime(0);
  source.Play();
  if (!coinSpawner) {
    Log::ERROR("The coin fountain has no spawner");
    // Without a spawner nothing would raise CoinsSpawned, so the end is reported here and the task
    // does not hang.
    return OnCoinsSpawned();
  }
  coinSpawner->CoinsSpawned.Add(this, &FenwickCoinSpawnContainerView::OnCoinsSpawned);
  coinSpawner->SpawnCoins(quantity);
}

void FenwickCoinSpawnContainerView::OnCoinsSpawned() {
  // The fountain goes before the report, because the report completes the task, which calls
  // DestroyCoins and so comes back to RemoveFountain. That second call finds empty references and
  // does nothing.
  RemoveFountain();
  coinSpawnContainerPM->EndGeneratingCoins();
}

void FenwickCoinSpawnContainerView::OnDestroyCoinsAction() {
  RemoveFountain();
}

void FenwickCoinSpawnContainerView::RemoveFountain() {
  if (coinSpawner) coinSpawner->CoinsSpawned.RemoveAll(this);
  // The sound source is touched only if a fountain was up, so a repeated call does not stop a clip
  // that something else has started on it. Looping is switched off for the next user of the
  // source.
  if (coinSpawnView) {
    coinSpawnView->GetNode().Destroy();
    Audio::IAudioSource& source = audioSources->SoundEffects();
    source.Stop();
    source.SetLoop(false);
  }
  coinSpawnView = {};
  coinSpawner = {};
}

void FenwickCoinSpawnTask::Execute() {
  // Subscriptions left from an earlier Execute are dropped, so that one event cannot complete the
  // task twice.
  run.Clear();
  executor.Completed.Add(&run, [this] { Complete(); });
  winSequence.SkipEvent.Add(&run, [this] { Complete(); });
  executor.ShowCoins(quantity);
}

void FenwickCoinSpawnTask::Complete() {
  // Unsubscribing first keeps a late skip or Completed event from completing the task again.
  // DestroyCoins matters after a skip, when the fountain and its sound are still running.
  run.Clear();
  AbstractTask::Complete();
  executor.DestroyCoins();
}

void RegisterCoinFountain(Core::TypeRegistry& registry) {
  registry.Add<FCCoinSpawner, FenwickCoinSpawnContainerView>();
  registry.AddAs<Quantity>("FCCoinSpawnerQuantity");
  // The parameter is named WinTier but carries a Quantity, the enum registered just above.
  RFKTask<FenwickCoinSpawnTask>(registry, "Fenwick-CoinSpawnTask", {RFKParameter<Quantity>("WinTier")});
}

}  // namespace Qor::Slots::Fenwick

/*
 * Lays mirror and multiplier overlays over mystery tiles and runs their reveal.
 * SubscribeToOnTileCreatedEvent fills three pools and starts listening; OnTileCreated then covers
 * new tiles, Reveal stops further covering and waits for the mirrors, and OnTileRemoved takes the
 * overlays back. Each pool's byTile map records which overlays a tile carries, and the later steps
 * rely on it. ShowBigMirrorWins plays the win on the big mirror while its tile is still covered.
 * The config, the models and the symbol id modifier that support this are here too.
 */
#include "slots/mystery/decorator.h"

#include <algorithm>
#include "core/numbers.h"
#include "core/runtime.h"
#include "core/text.h"
#include "slots/tiles/hide_bool.h"
#include "slots/tiles/tile_view.h"

namespace Qor::Slots::GameFeatures::Mystery {

void AudioClipVolume::Describe(Core::TypeTable<AudioClipVolume>& type) {
  using Self = AudioClipVolume;
  type.Field("AudioClip", &Self::AudioClip).Field("Volume", &Self::Volume);
}

void MysteryConfigVO::Describe(Core::TypeTable<MysteryConfigVO>& type) {
  using Self = MysteryConfigVO;
  type.Field("StackableSymbols", &Self::StackableSymbols)
      .Field("RevealToWinSounds", &Self::RevealToWinSounds)
      .Field("RevealToNoWinSounds", &Self::RevealToNoWinSounds)
      .Field("BigMirrorPrefab", &Self::BigMirrorPrefab)
      .Field("BigMirrorPoolSize", &Self::BigMirrorPoolSize)
      .Field("SmallMirrorPrefab", &Self::SmallMirrorPrefab)
      .Field("SmallMirrorPoolSize", &Self::SmallMirrorPoolSize)
      .Field("MultiplierPrefab", &Self::MultiplierPrefab)
      .Field("MultiplierPoolSize", &Self::MultiplierPoolSize);
}

void MysteryInstaller::Describe(Core::TypeTable<MysteryInstaller>& type) {
  using Self = MysteryInstaller;
  type.Base<RFKConfigurationInstaller>().Field("config", &Self::config);
}

// Empty text gives an empty list directly and is never passed to Split.
MysteryConfig::MysteryConfig(const MysteryConfigVO& config, Core::Container& instantiator)
    : config(config),
      stackableSymbols(config.StackableSymbols.empty() ? std::vector<std::string>()
                                                       : Core::Split(config.StackableSymbols, ',')),
      instantiator(instantiator) {}

// Picks one clip at random from the list for a win or for no win, and gives null when that list is
// empty. The pointer leads into the config's list rather than to a copy.
const AudioClipVolume* MysteryConfig::RevealSound(bool isWin) const {
  const auto& sounds = isWin ? config.RevealToWinSounds : config.RevealToNoWinSounds;
  return sounds.empty() ? nullptr : &sounds[Core::SharedRandom().Index(sounds.size())];
}

Engine::Node& MysteryConfig::CreateEmptyObject(const std::string& name) const {
  return Engine::Instantiate(Core::Make<Engine::Node>(name), nullptr, &instantiator);
}

void MysteryInstaller::InstallBindings(Core::Container& container) {
  container.BindValue(config);
  container.Bind<MysteryConfig>();
  container.Bind<MysteryRevealModel>().As<IMysteryRevealModel>();
  container.Bind<BigSymbolModel>().As<IBigSymbolModel>();
  container.Bind<MysteryTileDecorator>().As<IMysteryTileDecorator>();
}

// The whole id, with "rand" turned into "Rand", is the key into the spin's values: "rand1" is
// looked up as "Rand1". Before the first spin, or when no text is found there, the id comes back
// unchanged.
std::string MysterySymbolIDModifier::ModifySymbolID(const std::string& symbolId, int) {
  const SpinResultPtr result = spinData.CurrentSpinResult();
  if (!result || !Core::Contains(symbolId, "rand")) return symbolId;
  return result->GameSpecificValues[Core::Replace(symbolId, "rand", "Rand")].TryText().value_or(symbolId);
}

bool MysteryRevealModel::Contains(GameModeEnum mode, std::int32_t reel, std::int32_t index) const {
  if (!positions.contains(mode)) return false;
  const IndexesByReel& byReel = positions.at(mode);
  // Reels count from 0 in the code but from 1 in the keys, so reel 2 is looked up as "reel3".
  const std::string key = "reel" + std::to_string(reel + 1);
  return reel < Core::Count(byReel) && byReel.contains(key) && std::ranges::count(byReel.at(key), index) > 0;
}

// Only describes the pools: a name, a way to create an overlay, and a size. No overlay is created
// until the first subscription or the first tile that needs one.
MysteryTileDecorator::MysteryTileDecorator(const MysteryConfig& config, Audio::IAudioSources& sources,
                                           IBigSymbolModel& bigSymbol, IWinDataProvider& wins,
                                           ISpinDataProvider& spinData, IReelsContainerPM& reels,
                                           IReelsGridStateModel& gridState, IMysteryRevealModel& positions,
                                           IVisibleStoppedTilesModel& stoppedTiles, ITilesGridInfoModel& grid)
    : config(config),
      sources(sources),
      bigSymbol(bigSymbol),
      wins(wins),
      spinData(spinData),
      reels(reels),
      gridState(gridState),
      positions(positions),
      stoppedTiles(stoppedTiles),
      grid(grid),
      bigMirrors{"Big Mirror Pool",
                 [](const MysteryConfig& made) -> MysteryOverlay& { return made.BigMirrorPrefab(); },
                 config.BigMirrorPoolSize()},
      smallMirrors{"Mirror Pool",
                   [](const MysteryConfig& made) -> MysteryOverlay& { return made.SmallMirrorPrefab(); },
                   config.SmallMirrorPoolSize()},
      multipliers{"Multiplier Pool",
                  [](const MysteryConfig& made) -> MysteryOverlay& { return made.MultiplierPrefab(); },
                  config.MultiplierPoolSize()} {}

MysteryOverlay& MysteryTileDecorator::Create(const Pool& pool) const {
  return pool.create(config);
}

void MysteryTileDecorator::Return(Pool& pool, MysteryOverlay& overlay) {
  // The size limits only the idle overlays. Cover creates extra ones when a pool runs dry, and the
  // surplus is destroyed here on its way back.
  if (Core::Count(pool.idle) >= pool.size) return overlay.GetNode().Destroy();
  // The holder is made at the first return and parks idle overlays far to the side. It must exist
  // before SetParent below.
  if (!pool.holder) {
    constexpr float kOffScreen = 3000;
    pool.holder = config.CreateEmptyObject(pool.name);
    pool.holder->SetPosition({kOffScreen, 0, 0});
  }
  overlay.GetNode().SetParent(pool.holder.Get());
  overlay.GetNode().SetLocalPosition(Engine::Vec3(0));
  overlay.Idle();
  pool.idle.emplace_back(overlay);
}

void MysteryTileDecorator::SubscribeToOnTileCreatedEvent(bool subscribe) {
  // Set before the early return, because Reveal clears this flag without unsubscribing; calling
  // again with true must resume covering even though the event is already connected.
  active = subscribe;
  if (std::exchange(subscribed, subscribe) == subscribe) return;
  if (!subscribe) return gridState.RemoveOnTileCreatedEvent({this, &MysteryTileDecorator::OnTileCreated});
  // Filling the pools before listening means the first tiles find overlays ready. Return cannot
  // destroy any here, since the loop runs only while the pool is short of its size.
  for (Pool* pool : {&bigMirrors, &smallMirrors, &multipliers}) {
    while (Core::Count(pool->idle) < pool->size) Return(*pool, Create(*pool));
  }
  gridState.AddOnTileCreatedEvent({this, &MysteryTileDecorator::OnTileCreated});
}

const MysteryTileDecorator::Overlays& MysteryTileDecorator::Cover(Pool& pool, ITileView& tile, bool eachRow) {
  // A tile can be covered from two pools, small mirrors and multipliers, but its removal must be
  // handled once.
  if (!tile.OnRemove.Contains(this, &MysteryTileDecorator::OnTileRemoved))
    tile.OnRemove.Add(this, &MysteryTileDecorator::OnTileRemoved);
  Overlays& overlays = pool.byTile[&tile];
  // A tile three rows high gets an overlay for each row: with a tile height of 100, they sit at
  // -100, 0 and 100 from its centre node. Any other height, or eachRow being false, gives a single
  // overlay at 0.
  const int reach = eachRow && tile.Info().heightMultiplier == 3 ? 1 : 0;
  for (int row = -reach; row <= reach; ++row) {
    if (pool.idle.empty()) pool.idle.emplace_back(Create(pool));
    overlays.push_back(pool.idle.front());
    pool.idle.pop_front();
    Engine::Node& node = overlays.back()->GetNode();
    node.SetParent(&tile.TileNode());
    node.SetLocalPosition(Engine::Vec3(0, grid.GetTileHeight() * static_cast<float>(row), 0));
  }
  return overlays;
}

void MysteryTileDecorator::OnTileCreated(int reel, ITileView& tile) {
  // Only the reels' own tiles carry overlays.
  if (!active || dynamic_cast<Tiles::TileView*>(&tile) == nullptr) return;
  // Tiles inside the big symbol never get small mirrors or multipliers. Only one of them, on its
  // middle reel, carries the big mirror, and the rest return with nothing.
  if (bigSymbol.Contains(mode, reel, tile.Index())) {
    const BigSymbolBounds bounds = *bigSymbol.GetBigSymbolBounds(mode);
    // A tall tile is matched by the last index of the big symbol, a single-row tile by the middle
    // one.
    const int anchorIndex = tile.Info().heightMultiplier > 1 ? bounds.IndexMax : bounds.IndexMid;
    if (reel == bounds.ReelMid && tile.Index() == anchorIndex)
      dynamic_cast<BigMirrorView&>(*Cover(bigMirrors, tile, false).back()).AnchorTileView = tile;
    return;
  }
  if (!positions.Contains(mode, reel, tile.Index())) return;
  Cover(smallMirrors, tile, true);
  const SpinResultPtr result = spinData.CurrentSpinResult();
  const int multiplier = result ? result->GameSpecificValues["multiplier"].TryInt32().value_or(0) : 0;
  // Multipliers go on the first reel only, and a factor of 0 or 1 shows none.
  if (reel != 0 || multiplier < 2) return;
  for (const auto& overlay : Cover(multipliers, tile, true))
    dynamic_cast<MultiplierTileView&>(*overlay).SetMultiplier(multiplier);
}

void MysteryTileDecorator::OnTileRemoved(ITileView& tile) {
  tile.OnRemove.RemoveAll(this);
  // Must come before the loop, which erases the entry that this test looks for.
  if (bigMirrors.byTile.contains(&tile)) Tiles::SetHideBool(tile, false);
  for (Pool* pool : {&bigMirrors, &smallMirrors, &multipliers}) {
    for (const auto& overlay : pool->byTile[&tile]) {
      if (overlay) Return(*pool, *overlay);
    }
    // The key is the tile's address, which a later tile may reuse, so no entry may stay behind.
    // This also drops the empty entries that the lookup above creates for pools that did not cover
    // the tile.
    pool->byTile.erase(&tile);
  }
}

// front() relies on a rule of this pool: Cover puts at least one overlay into every entry it
// makes, and OnTileRemoved erases the entry as a whole.
BigMirrorView* MysteryTileDecorator::BigMirrorOn(const Core::Ref<ITileView>& tile) const {
  const auto found = bigMirrors.byTile.find(tile.Get());
  return found != bigMirrors.byTile.end() ? dynamic_cast<BigMirrorView*>(found->second.front().Get())
                                          : nullptr;
}

// Needs a big symbol in the current mode, since the bounds are read without a check; Reveal calls
// it only after finding one. The first visible tile of the middle reel is tried first, then the
// reel's current tile at the middle index.
BigMirrorView* MysteryTileDecorator::FindBigMirror() const {
  const BigSymbolBounds bounds = *bigSymbol.GetBigSymbolBounds(mode);
  const TileList visible = stoppedTiles.GetTilesOnReel(bounds.ReelMid);
  if (BigMirrorView* mirror = visible.empty() ? nullptr : BigMirrorOn(visible.front())) return mirror;
  const std::vector<TileList> current = reels.GetCurrentTilesInReels();
  for (const Core::Ref<ITileView>& tile : Core::At(current, bounds.ReelMid)) {
    if (tile->Index() == bounds.IndexMid) return BigMirrorOn(tile);
  }
  return nullptr;
}

void MysteryTileDecorator::PlayRevealSound() const {
  if (const AudioClipVolume* sound = config.RevealSound(wins.HasWin()))
    sources.SoundEffects().PlayOneShot(sound->AudioClip, sound->Volume);
}

void MysteryTileDecorator::Reveal(Core::Action<> onComplete) {
  // Tiles created from now on stay bare until the next subscription call with true.
  active = false;
  // Drops handlers still pending from an earlier reveal or win, so that they cannot count down
  // this one.
  waiting.Clear();
  bool anyBig = false;
  bool anyMystery = false;
  // Once each, in the order of the reels.
  std::vector<const ITileView*> covered;
  for (int reel = 0; reel < stoppedTiles.GetNumReels(); ++reel) {
    for (const Core::Ref<ITileView>& tile : stoppedTiles.GetTilesOnReel(reel)) {
      const bool isBig = tile && bigSymbol.Contains(mode, reel, tile->Index());
      const bool isMystery = tile && positions.Contains(mode, reel, tile->Index());
      // Tiles of the big symbol are left out because the big mirror stands for them, though they
      // still count towards playing the sound.
      if (isMystery && !isBig && std::ranges::count(covered, tile.Get()) == 0) covered.push_back(tile.Get());
      anyBig |= isBig;
      anyMystery |= isMystery;
    }
  }
  if (anyMystery) PlayRevealSound();

  // One more than the mirrors, so that those which end at once do not end the whole reveal.
  mirrorsToReveal = 1;
  // With one big mirror and two small ones the counter climbs to 4; three completions and the
  // closing call below bring it to 0. With no mirrors it goes from 1 to 0 at once and onComplete
  // runs before Reveal returns. The callback is captured by value because mirrors may finish after
  // that.
  const auto countDown = [this, onComplete] {
    if (--mirrorsToReveal > 0) return;
    waiting.Clear();
    onComplete();
  };
  if (BigMirrorView* mirror = anyBig ? FindBigMirror() : nullptr) {
    // Counted and connected before Reveal starts, as a mirror may complete within that call.
    ++mirrorsToReveal;
    mirror->OnRevealCompleted.Add(&waiting, countDown);
    mirror->Reveal(bigSymbol.GetBigSymbolBounds(mode));
  }
  for (const ITileView* tile : covered) {
    for (const auto& overlay : smallMirrors.byTile[tile]) {
      auto& mirror = dynamic_cast<MysteryTileView&>(*overlay);
      ++mirrorsToReveal;
      mirror.OnRevealCompleted.Add(&waiting, countDown);
      mirror.Reveal();
    }
  }
  // Multipliers are switched on once all the mirrors have started, and the reveal does not wait
  // for them.
  for (const ITileView* tile : covered) {
    for (const auto& overlay : multipliers.byTile[tile])
      dynamic_cast<MultiplierTileView&>(*overlay).SetReveal(true);
  }
  countDown();
}

// Plays the win on the first tile of the middle reel that carries a big mirror. With no big
// symbol, or no mirror on its visible tiles, onComplete runs at once so the caller is not left
// waiting.
void MysteryTileDecorator::ShowBigMirrorWins(Core::Action<> onComplete) {
  const std::optional<BigSymbolBounds> bounds = bigSymbol.GetBigSymbolBounds(mode);
  for (const Core::Ref<ITileView>& tile :
       bounds ? stoppedTiles.GetTilesOnReel(bounds->ReelMid) : TileList()) {
    BigMirrorView* mirror = BigMirrorOn(tile);
    if (mirror == nullptr) continue;
    mirror->OnWinCompleted.Add(&waiting, [this, onComplete] {
      // Detaches this handler before calling on, so a later win on the same mirror does not run
      // the old callback again.
      waiting.Clear();
      onComplete();
    });
    return mirror->ShowWin(bounds);
  }
  onComplete();
}

}  // namespace Qor::Slots::GameFeatures::Mystery

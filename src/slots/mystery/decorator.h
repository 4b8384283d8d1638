/*
 * Declares what a mystery game needs to lay mirrors over tiles and reveal them. A reveal model
 * keeps the mystery positions of each game mode, and the decorator holds it by reference beside
 * the models of tiles, wins and the big symbol. MysteryConfig makes the overlays, which the
 * decorator sorts into three pools: big mirrors, small mirrors and multipliers. The sequence tasks
 * reach the decorator through IMysteryTileDecorator, and set the game mode before they subscribe
 * to new tiles.
 */
#pragma once

#include <deque>
#include <map>
#include "engine/content/template.h"
#include "engine/scene/context.h"
#include "slots/audio/audio_sources.h"
#include "slots/installers/module_installer.h"
#include "slots/mystery/overlays.h"
#include "slots/mystery/reveal_model.h"
#include "slots/mystery/spin_values.h"
#include "slots/providers/providers.h"
#include "slots/reels/spin_scheduler.h"
#include "slots/symbols/symbol_modifiers.h"

namespace Qor::Slots::GameFeatures::Mystery {

// Turns a strip's "rand3" into the symbol that the result gives under "Rand3".
class MysterySymbolIDModifier final : public Core::Object, public Symbols::ISymbolIDModifier {
 public:
  // Keeps a reference, so the provider has to outlive the modifier.
  explicit MysterySymbolIDModifier(ISpinDataProvider& spinData) : spinData(spinData) {}
  std::string ModifySymbolID(const std::string& symbolId, int reelIndex) override;

 private:
  ISpinDataProvider& spinData;
};

class MysteryRevealModel final : public Core::Object, public IMysteryRevealModel {
 public:
  // Replaces all positions of this mode and leaves those of the other modes alone.
  void Populate(const IndexesByReel& indexes, GameModeEnum mode) override { positions[mode] = indexes; }
  // The stored keys are strings such as "reel1" while the reel comes as a number, so the lookup
  // has to turn one into the other.
  bool Contains(GameModeEnum mode, std::int32_t reel, std::int32_t index) const override;

 private:
  std::map<GameModeEnum, IndexesByReel> positions;
};

struct AudioClipVolume {
  static void Describe(Core::TypeTable<AudioClipVolume>& type);

  Audio::AudioClip AudioClip;
  // Stays at 1 when nothing sets it.
  float Volume = 1;
};

struct MysteryConfigVO {
  static void Describe(Core::TypeTable<MysteryConfigVO>& type);

  // Separated by commas.
  std::string StackableSymbols;
  std::vector<AudioClipVolume> RevealToWinSounds;
  std::vector<AudioClipVolume> RevealToNoWinSounds;
  Core::Own<Engine::Template> BigMirrorPrefab;
  Core::Own<Engine::Template> SmallMirrorPrefab;
  Core::Own<Engine::Template> MultiplierPrefab;
  int BigMirrorPoolSize = 1;
  int SmallMirrorPoolSize = 15;
  int MultiplierPoolSize = 6;
};

// The settings with what they make: overlays from their templates, and a sound for a reveal.
class MysteryConfig final : public Core::Object {
 public:
  // The settings are copied into the object, but the container is only referenced and has to
  // outlive it.
  MysteryConfig(const MysteryConfigVO& config, Core::Container& instantiator);

  const std::vector<std::string>& StackableSymbols() const { return stackableSymbols; }
  // Drawn from the sounds of a reveal to a win, or to none; nothing when there are none.
  const AudioClipVolume* RevealSound(bool isWin) const;
  // Unlike the plain getters nearby, each call of these three makes a new overlay, so call them to
  // fill a pool and not to look at a setting.
  BigMirrorView& BigMirrorPrefab() const { return Create<BigMirrorView>(config.BigMirrorPrefab); }
  MysteryTileView& SmallMirrorPrefab() const { return Create<MysteryTileView>(config.SmallMirrorPrefab); }
  MultiplierTileView& MultiplierPrefab() const { return Create<MultiplierTileView>(config.MultiplierPrefab); }
  Engine::Node& CreateEmptyObject(const std::string& name) const;
  int BigMirrorPoolSize() const { return config.BigMirrorPoolSize; }
  int SmallMirrorPoolSize() const { return config.SmallMirrorPoolSize; }
  int MultiplierPoolSize() const { return config.MultiplierPoolSize; }

 private:
  template <class Overlay>
  Overlay& Create(const Core::Own<Engine::Template>& prefab) const {
    // Made without a parent, so the caller has to place the node. The container goes along because
    // a view may ask for injection, as BigMirrorView does with Init.
    return prefab->Instantiate(nullptr, &instantiator).Require<Overlay>();
  }

  MysteryConfigVO config;
  std::vector<std::string> stackableSymbols;
  Core::Container& instantiator;
};

// Covers new tiles at mystery positions with mirrors, until the next reveal.
class IMysteryTileDecorator {
 public:
  virtual ~IMysteryTileDecorator() = default;
  virtual void SetGameMode(GameModeEnum mode) = 0;
  virtual void SubscribeToOnTileCreatedEvent(bool subscribe) = 0;
  // The task that calls this completes only through onComplete, so an implementation has to call
  // it even when there is nothing to reveal, or the sequence stops there.
  virtual void Reveal(Core::Action<> onComplete) = 0;
  virtual void ShowBigMirrorWins(Core::Action<> onComplete) = 0;
};

// The models and the config are all held by reference and have to outlive the decorator.
class MysteryTileDecorator final : public Core::Object, public IMysteryTileDecorator {
 public:
  MysteryTileDecorator(const MysteryConfig& config, Audio::IAudioSources& sources, IBigSymbolModel& bigSymbol,
                       IWinDataProvider& wins, ISpinDataProvider& spinData, IReelsContainerPM& reels,
                       IReelsGridStateModel& gridState, IMysteryRevealModel& positions,
                       IVisibleStoppedTilesModel& stoppedTiles, ITilesGridInfoModel& grid);

  // Only stores the mode; overlays that already lie on tiles are not touched.
  void SetGameMode(GameModeEnum newMode) override { mode = newMode; }
  void SubscribeToOnTileCreatedEvent(bool subscribe) override;
  void Reveal(Core::Action<> onComplete) override;
  void ShowBigMirrorWins(Core::Action<> onComplete) override;

 private:
  using Overlays = std::vector<Core::Ref<MysteryOverlay>>;
  // One kind of overlay: how to make it, how many, which ones are idle and which lie on a tile.
  struct Pool {
    const char* name;
    // A plain function pointer, so a lambda given here cannot capture and has to get all it needs
    // from the config.
    MysteryOverlay& (*create)(const MysteryConfig& config);
    int size;
    // The empty initialisers from here on let a pool be written with just its name, create
    // function and size.
    Core::Ref<Engine::Node> holder{};
    std::deque<Core::Ref<MysteryOverlay>> idle{};
    // The key is a bare address that neither keeps the tile alive nor tells whether it still
    // exists, so an entry has to go when its tile does. One tile may carry several overlays.
    std::map<const ITileView*, Overlays> byTile{};
  };

  MysteryOverlay& Create(const Pool& pool) const;
  void Return(Pool& pool, MysteryOverlay& overlay);
  const Overlays& Cover(Pool& pool, ITileView& tile, bool eachRow);
  void OnTileCreated(int reel, ITileView& tile);
  void OnTileRemoved(ITileView& tile);
  // This and FindBigMirror return pointers, so callers have to allow for null when there is no big
  // mirror.
  BigMirrorView* BigMirrorOn(const Core::Ref<ITileView>& tile) const;
  BigMirrorView* FindBigMirror() const;
  void PlayRevealSound() const;

  const MysteryConfig& config;
  Audio::IAudioSources& sources;
  IBigSymbolModel& bigSymbol;
  IWinDataProvider& wins;
  ISpinDataProvider& spinData;
  IReelsContainerPM& reels;
  IReelsGridStateModel& gridState;
  IMysteryRevealModel& positions;
  IVisibleStoppedTilesModel& stoppedTiles;
  ITilesGridInfoModel& grid;
  Pool bigMirrors;
  Pool smallMirrors;
  Pool multipliers;
  // Holds the enum's zero value until SetGameMode is called.
  GameModeEnum mode{};
  bool active = false;
  bool subscribed = false;
  int mirrorsToReveal = 0;
  // Declared last, so it is destroyed before the pools and the counters above.
  Core::Scope waiting{this};
};

// Binds the mystery models and the decorator, for a title to list among its modules.
class MysteryInstaller final : public Installers::RFKConfigurationInstaller {
 public:
  static void Describe(Core::TypeTable<MysteryInstaller>& type);
  void InstallBindings(Core::Container& container) override;

 private:
  MysteryConfigVO config;
};

}  // namespace Qor::Slots::GameFeatures::Mystery

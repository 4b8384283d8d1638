/*
 * Declares the presentation that shows all winning symbols at once, split into a model, a view and
 * installers. The model times the sequence and raises ShowRequested and HideRequested, which the
 * view turns into calls on the dark overlay. Flows reach the model through the two delegates,
 * which the installer binds to ShowSequence and Abort.
 */
#pragma once

#include "core/delegate.h"
#include "engine/scene/context.h"
#include "slots/audio/audio_clips.h"
#include "slots/audio/audio_sources.h"
#include "slots/overlays/overlays.h"
#include "slots/providers/providers.h"
#include "slots/reels/grid_models.h"
#include "slots/time/timers.h"
#include "slots/utils/scene_installer.h"

namespace Qor::Slots::WinPresentation::Features::AllWinningSymbols {

CORE_ENUM(AllWinningSymbolsSFX, WinSummaryLow, WinSummaryMedium, WinSummaryHigh);
CORE_DELEGATE(ShowAllWinningSymbols, Core::Action<> completed);
CORE_DELEGATE(AbortAllWinningSymbolsPresentation);

// Holds the sounds; the values of sfx are looked up by AllWinningSymbolsSFX.
struct AllWinningSymbolsConfigVO {
  static void Describe(Core::TypeTable<AllWinningSymbolsConfigVO>& type);

  Audio::RandomAudioClipProvider VoiceOverSounds;
  Audio::AudioClipMap sfx;
};

class IAllWinningSymbolsPM {
 public:
  virtual ~IAllWinningSymbolsPM() = default;

  // With the winning positions and the size of a tile.
  Core::Event<std::vector<Engine::Vec2>, Engine::Vec2> ShowRequested;
  Core::Event<> HideRequested;
};

// Shows every winning symbol at once, for TIME seconds or until the slowest tile has finished.
class AllWinningSymbolsPM final : public Core::Object, public IAllWinningSymbolsPM {
 public:
  // The shortest time in seconds, unless Abort is called earlier. Longer tile animations extend
  // it.
  static constexpr float TIME = 2;

  AllWinningSymbolsPM(IWinDataProvider& wins, QorTime::IStopwatch& stopwatch, Audio::IAudioSources& sources,
                      Audio::IAudioClipModel& clips, ITilesGridInfoModel& grid,
                      IVisibleStoppedTilesModel& tiles)
      : wins(wins), stopwatch(stopwatch), sources(sources), clips(clips), grid(grid), tiles(tiles) {}

  void ShowSequence(Core::Action<> onCompleted);
  // Drops the minimum length, but cuts no tile short.
  void Abort();

 private:
  void AnimateTiles(const std::vector<GridCoord>& coords);
  void OnTileCompleted(ITileView& tile, const std::string& animation);
  AllWinningSymbolsSFX SummarySound() const;

  IWinDataProvider& wins;
  QorTime::IStopwatch& stopwatch;
  Audio::IAudioSources& sources;
  Audio::IAudioClipModel& clips;
  ITilesGridInfoModel& grid;
  IVisibleStoppedTilesModel& tiles;
  // Set while a sequence runs and null otherwise, which Abort uses to tell the two apart.
  Core::Own<QorTime::Alarm> alarm;
  // Tiles whose WIN animation has not finished yet. The sequence cannot end before this is empty.
  TileList animatingTiles;
  // Set by any Abort during a sequence and not just by the alarm. From then on, the last tile to
  // finish ends the sequence.
  bool timerCompletedBeforeAnimation = false;
  Core::Event<> completed;
};

class AllWinningSymbolsView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<AllWinningSymbolsView>& type);
  void Init(IAllWinningSymbolsPM& model, MaskableDarkOverlayView& overlay);
};

// Takes the config by value, so a caller can install the feature without a scene component.
class AllWinningSymbolsNormalInstaller final : public Core::Object, public Core::IInstaller {
 public:
  explicit AllWinningSymbolsNormalInstaller(AllWinningSymbolsConfigVO config) : config(std::move(config)) {}
  void InstallBindings(Core::Container& container) override;

 private:
  AllWinningSymbolsConfigVO config;
};

// The same from a scene.
class AllWinningSymbolsInstaller final
    : public SceneInstaller<AllWinningSymbolsNormalInstaller, AllWinningSymbolsConfigVO> {
 public:
  static void Describe(Core::TypeTable<AllWinningSymbolsInstaller>& type) {
    type.Base<Engine::InstallerComponent>().Base<AllWinningSymbolsConfigVO>();
  }
};

}  // namespace Qor::Slots::WinPresentation::Features::AllWinningSymbols

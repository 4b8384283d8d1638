// Shows the line wins one payline at a time, each with a message and a row of icons.
#pragma once

#include "slots/audio/animation_driven_audio.h"
#include "slots/message_display/message_display.h"
#include "slots/paytable/models.h"
#include "slots/reels/grid_models.h"
#include "slots/utils/formatting_tools.h"
#include "slots/win_presentation/tile_highlight.h"

namespace Qor::Slots::ZelWheel {

// From a payline's id in the replies to its index among the game's paylines.
struct PaylineMapEntry {
  static void Describe(Core::TypeTable<PaylineMapEntry>& type) {
    type.Field("id", &PaylineMapEntry::id).Field("index", &PaylineMapEntry::index);
  }

  std::string id;
  std::int32_t index = 0;
};

class PaylineMapView;

class IPaylineMapPresenter {
 public:
  virtual ~IPaylineMapPresenter() = default;
  virtual void RegisterView(PaylineMapView& view) = 0;
};

class IPaylineMapExecutor {
 public:
  virtual ~IPaylineMapExecutor() = default;
  // The row on each reel; none for an id that the map lacks.
  virtual std::vector<std::int32_t> GetPaylineCoords(const std::string& paylineId) const = 0;

  std::vector<GridCoord> CellsOf(const WinLineVO& line) const;
};

class PaylineMapView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<PaylineMapView>& type);
  void Init(IPaylineMapPresenter& presenter) { presenter.RegisterView(*this); }

  std::vector<PaylineMapEntry> paylineMap;
};

class PaylineMapPresenter final : public Core::Object,
                                  public IPaylineMapPresenter,
                                  public IPaylineMapExecutor {
 public:
  explicit PaylineMapPresenter(IPaylinesModel& paylines) : paylines(paylines) {}

  void RegisterView(PaylineMapView& map) override { view = map; }
  std::vector<std::int32_t> GetPaylineCoords(const std::string& paylineId) const override;

 private:
  IPaylinesModel& paylines;
  Core::Ref<PaylineMapView> view;
};

struct WinLinesDetailsVO {
  std::vector<WinLineVO> WinLines;
  std::string MessageId;
  std::string MessageFormat;
  Utils::CoinFormat CoinFormat{};
  // The icon for a reel on which the line does not win.
  std::string AnyId;
  bool Loop = false;
  std::string SfxId;
};

class IWinLineDetailsLooper {
 public:
  virtual ~IWinLineDetailsLooper() = default;
  // Calls back after the last line; at once when it loops or there are no lines.
  virtual void StartLooping(WinLinesDetailsVO winLinesDetailsVo, Core::Action<> onComplete) = 0;
  virtual void StopLooping() = 0;
};

class WinLineDetailsLooper final : public Core::Object, public IWinLineDetailsLooper {
 public:
  WinLineDetailsLooper(ITileHighlightPresenter& highlight, MessageDisplay::IMessageDisplayExecutor& display,
                       IVisibleStoppedTilesModel& tiles, IPaylineMapExecutor& paylines,
                       Audio::IAnimationDrivenAudioPlayerController& audio)
      : highlight(highlight), display(display), tiles(tiles), paylines(paylines), audio(audio) {}

  void StartLooping(WinLinesDetailsVO winLinesDetailsVo, Core::Action<> onComplete) override;
  void StopLooping() override;

 private:
  void ShowNextLine();
  void Finish();
  std::vector<std::string> IconsOf(const WinLineVO& line) const;

  ITileHighlightPresenter& highlight;
  MessageDisplay::IMessageDisplayExecutor& display;
  IVisibleStoppedTilesModel& tiles;
  IPaylineMapExecutor& paylines;
  Audio::IAnimationDrivenAudioPlayerController& audio;
  WinLinesDetailsVO details;
  std::size_t nextLine = 0;
  // How many highlights in a row have ended inside their own start.
  std::size_t instantHighlights = 0;
  Core::Action<> completed;
};

}  // namespace Qor::Slots::ZelWheel

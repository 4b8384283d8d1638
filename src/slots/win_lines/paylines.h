#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/content/template.h"
#include "engine/render/label.h"
#include "engine/scene/component.h"
#include "slots/paytable/models.h"
#include "slots/reels/grid_models.h"
#include "slots/utils/formatting_tools.h"

// The drawings of paylines over the reels, and the frames on the tiles of a winning line.
namespace Qor::Slots::WinPresentation::Features::WinLines {

struct TileHighlightConfigVo {
  static void Describe(Core::TypeTable<TileHighlightConfigVo>& type);

  // Binds the paylines presenter.
  bool HighlightWinLines = false;
  // Binds the scene's WinMessagePresenter.
  bool ShowWinLineMessage = false;
  // Symbols whose frames are doubled.
  std::vector<std::string> DoubleSymbols;
};

class IPaylinesHighlightNotifier {
 public:
  virtual ~IPaylinesHighlightNotifier() = default;
  virtual void NotifyPayline(int paylineId, float colorOffset, std::int64_t win) = 0;

  Core::Event<int, float, std::int64_t> PaylineHighlighted;
};

class PaylinesHighlightNotifier final : public Core::Object, public IPaylinesHighlightNotifier {
 public:
  void NotifyPayline(int paylineId, float colorOffset, std::int64_t win) override {
    PaylineHighlighted.Raise(paylineId, colorOffset, win);
  }
};

// An unknown id is ignored, and so is a line that is on show already.
class IPaylinesHighlightView {
 public:
  virtual ~IPaylinesHighlightView() = default;

  // These two return the line's hue, which is 0 without colours.
  virtual float ShowWinline(const WinLineVO& line, Utils::CoinFormat format, bool showColors) = 0;
  virtual float ShowWinline(const WinLineVO& line, const std::string& text, bool showColors) = 0;
  virtual void ShowWinlines(const std::vector<WinLineVO>& lines, Utils::CoinFormat format,
                            bool showColors) = 0;
  virtual void ShowPayline(const std::string& id) = 0;
  virtual void ShowAllPaylines() = 0;
  virtual void HidePayline(const std::string& id) = 0;
  virtual void HideAll() = 0;
};

struct WinlineStyle {
  bool showSymbolPaylineFrames = false;
  bool showColors = false;
  // These two shift the number that listeners are told.
  bool incrementDisplayId = false;
  bool decrementDisplayId = false;
};

// Bound only in games that draw paylines.
class IPaylinesHighlightPresenter {
 public:
  virtual ~IPaylinesHighlightPresenter() = default;

  virtual void SetHighlightView(IPaylinesHighlightView& view) = 0;
  virtual void ShowWinline(const WinLineVO& line, Utils::CoinFormat format) = 0;
  virtual void ShowWinLine(const WinLineVO& line, const std::string& text) = 0;
  // Only the frames of the last framed line are taken off, so call this between lines.
  virtual void HideAll() = 0;
  // Also tells the notifier's listeners.
  virtual void ShowWinline(const WinLineVO& line, Utils::CoinFormat format, WinlineStyle style) = 0;
  virtual void ShowOnlyHighlightsOfWinline(const WinLineVO& line, float colorHue,
                                           bool shouldNotifyWinline) = 0;
  virtual void ShowWinlines(const std::vector<WinLineVO>& lines, Utils::CoinFormat format,
                            bool showColors = false) = 0;
  virtual void ShowPayline(const std::string& id) = 0;
  virtual void ShowAllPaylines() = 0;
  virtual void HidePayline(const std::string& id) = 0;
};

class PaylinesHighlightPresenter final : public Core::Object, public IPaylinesHighlightPresenter {
 public:
  PaylinesHighlightPresenter(IVisibleStoppedTilesModel& tiles, IPaylinesHighlightNotifier& notifier,
                             const TileHighlightConfigVo* config)
      : tiles(tiles), notifier(notifier), config(config) {}

  void SetHighlightView(IPaylinesHighlightView& highlightView) override { view = highlightView; }
  void ShowWinline(const WinLineVO& line, Utils::CoinFormat format) override {
    view->ShowWinline(line, format, false);
  }
  void ShowWinLine(const WinLineVO& line, const std::string& text) override {
    view->ShowWinline(line, text, false);
  }
  void HideAll() override;
  void ShowWinline(const WinLineVO& line, Utils::CoinFormat format, WinlineStyle style) override;
  void ShowOnlyHighlightsOfWinline(const WinLineVO& line, float colorHue, bool shouldNotifyWinline) override;
  void ShowWinlines(const std::vector<WinLineVO>& lines, Utils::CoinFormat format, bool showColors) override {
    view->ShowWinlines(lines, format, showColors);
  }
  void ShowPayline(const std::string& id) override { view->ShowPayline(id); }
  void ShowAllPaylines() override { view->ShowAllPaylines(); }
  void HidePayline(const std::string& id) override { view->HidePayline(id); }

 private:
  void Notify(const WinLineVO& line, int shift, float colorOffset);
  void ShowHighlights(const WinLineVO& line, bool showColors, float colorOffset);

  IVisibleStoppedTilesModel& tiles;
  IPaylinesHighlightNotifier& notifier;
  const TileHighlightConfigVo* config;
  Core::Ref<IPaylinesHighlightView> view;
  TileList highlightedTiles;
};

// Shows authored line drawings by payline id. The tint goes to the graphic on a drawing's own node.
class PaylinesHighlightView : public Engine::Component, public IPaylinesHighlightView {
 public:
  struct PaylineInfoVO {
    static void Describe(Core::TypeTable<PaylineInfoVO>& type);

    std::string id;
    Core::Ref<Engine::Node> winline;
    Core::Ref<Engine::Label> winAmount;
  };

  static void Describe(Core::TypeTable<PaylinesHighlightView>& type);
  void InjectItself(IPaylinesHighlightPresenter* presenter);
  // Replaces the authored list, before the component starts.
  void Construct(std::vector<PaylineInfoVO> paylines) { paylinesList = std::move(paylines); }

  float ShowWinline(const WinLineVO& line, Utils::CoinFormat format, bool showColors) override;
  float ShowWinline(const WinLineVO& line, const std::string& text, bool showColors) override;
  void ShowWinlines(const std::vector<WinLineVO>& lines, Utils::CoinFormat format, bool showColors) override;
  void ShowPayline(const std::string& id) override;
  void ShowAllPaylines() override;
  void HidePayline(const std::string& id) override;
  void HideAll() override;
  // One frame from now.
  void ShowAllPaylinesDeferred() { StartRoutine(ShowAllNextFrame()); }
  float CalculateColorHue(const WinLineVO& line) const;

 protected:
  void OnStart() override;
  void AddPayline(const PaylineInfoVO& payline);

  std::vector<PaylineInfoVO> paylinesList;
  std::map<std::string, PaylineInfoVO> allPaylines;
  std::vector<std::string> showingPaylines;

 private:
  // False when it is showing already.
  bool MarkShowing(const std::string& id);
  Core::Routine ShowAllNextFrame();
};

// Makes its drawings from the math model's paylines, so that a title need not author them.
class GeneratedPaylinesView : public PaylinesHighlightView {
 public:
  static void Describe(Core::TypeTable<GeneratedPaylinesView>& type);
  void Init(IPaylinesModel& paylinesModel, ITilesGridInfoModel& gridInfo);

  using PaylinesHighlightView::ShowWinline;
  float ShowWinline(const WinLineVO& line, const std::string& text, bool showColors) override;
  void ShowPayline(const std::string& id) override;
  void ShowAllPaylines() override;

 private:
  void Generate();
  void Generate(const std::string& id, const std::vector<std::int32_t>& rows);

  // Each Line in it takes the points.
  Core::Own<Engine::Template> linePrefab;
  Core::Ref<IPaylinesModel> model;
  Core::Ref<ITilesGridInfoModel> grid;
};

}  // namespace Qor::Slots::WinPresentation::Features::WinLines

namespace Qor::Slots {
using WinPresentation::Features::WinLines::IPaylinesHighlightNotifier;
using WinPresentation::Features::WinLines::IPaylinesHighlightPresenter;
}  // namespace Qor::Slots

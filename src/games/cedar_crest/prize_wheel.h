// The 10X wheel's pieces: the classic wheel, read from one trigger and numbered from 1, and what it adds
// around the wins: a highlighter with fire and a frame, and a message bar that shows the winning payline.
#pragma once

#include "games/shared/zel_wheel/prize_wheel.h"
#include "games/shared/zel_wheel/win_lines.h"
#include "slots/animation/executors.h"
#include "slots/bets/bet_model.h"
#include "slots/message_display/message_display.h"
#include "slots/providers/providers.h"
#include "slots/reels/grid_models.h"
#include "slots/spin/signals.h"

namespace Qor::Slots::Zel10x {

// The twins of the classic title's types, under the names that this title gives them.
using Zel2x4xIPaylineMapExecutor = ZelWheel::IPaylineMapExecutor;
using Zel2x4xIPaylineMapPresenter = ZelWheel::IPaylineMapPresenter;
using Zel2x4xIPrizeWheelExecutor = ZelWheel::IPrizeWheelExecutor;
using Zel2x4xIPrizeWheelModel = ZelWheel::IPrizeWheelModel;
using Zel2x4xIPrizeWheelPresenter = ZelWheel::IPrizeWheelPresenter;
using Zel2x4xIPrizeWheelView = ZelWheel::IPrizeWheelView;
using Zel2x4xIWinLineDetailsLooper = ZelWheel::IWinLineDetailsLooper;
using Zel2x4xPaylineMapEntry = ZelWheel::PaylineMapEntry;
using Zel2x4xPaylineMapPresenter = ZelWheel::PaylineMapPresenter;
using Zel2x4xPaylineMapView = ZelWheel::PaylineMapView;
using Zel2x4xPrizeWheelConfiguration = ZelWheel::PrizeWheelConfiguration;
using Zel2x4xPrizeWheelPresenter = ZelWheel::PrizeWheelPresenter;
using Zel2x4xPrizeWheelView = ZelWheel::PrizeWheelView;
using Zel2x4xWinLineDetailsLooper = ZelWheel::WinLineDetailsLooper;
using Zel2x4xWinLinesDetailsVO = ZelWheel::WinLinesDetailsVO;
using Zel2x4xZelPaytableView = ZelWheel::ZelPaytableView;
using ZelWheel::PrizeWheelSpin;

namespace ZelClassicValues {
// Named as in the classic title; this one reads the trigger instead.
inline constexpr char PRIZES[] = "prizes";
inline constexpr char TOTAL_WIN[] = "totalWin";
inline constexpr int NUMBER_OF_LINES = 5;
inline constexpr char WHEEL_TRIGGER[] = "wheelTrigger";
}  // namespace ZelClassicValues

// One reply spins the wheel at most once: its slice and prize come in "wheelTrigger". A reply without the key
// leaves the model as it was, and the number of spins in a reply is not kept.
class Zel2x4xPrizeWheelModel final : public ZelWheel::PrizeWheelModelBase {
 public:
  using PrizeWheelModelBase::PrizeWheelModelBase;

 private:
  void Read(const Core::Value& values) override;
};

// The winning lines of the last result, and their tiles, each once.
class IZel10XWinDataProvider {
 public:
  virtual ~IZel10XWinDataProvider() = default;
  virtual const std::vector<GridCoord>& GetWinningCoordinates() const = 0;
};

class Zel10XWinDataProvider final : public Core::Object, public IZel10XWinDataProvider {
 public:
  Zel10XWinDataProvider(Services::Signals::SpinResultReceivedSignal& received,
                        const Services::Providers::WinDataPostprocess* postprocess);

  const std::vector<WinLineVO>& GetWinLines() const { return lines; }
  const std::vector<GridCoord>& GetWinningCoordinates() const override { return coordinates; }

 private:
  void Take(const SpinResultPtr& result);

  const Services::Providers::WinDataPostprocess* postprocess;
  std::vector<WinLineVO> lines;
  std::vector<GridCoord> coordinates;
};

CORE_ENUM(EffectID, fireEffect, HighlightEffect);

class Zel10xHighlighterView;

class IZel10HighLighterPresenter {
 public:
  virtual ~IZel10HighLighterPresenter() = default;
  virtual void SetView(Zel10xHighlighterView& view) = 0;
  virtual void PlayEffect(EffectID effect) = 0;
  virtual void stopEffect() = 0;
  virtual void PlayReelSpinSfx() = 0;
  virtual void SkipReelSpinSfx() = 0;
};

class Zel10HighLighterPresenter final : public Core::Object, public IZel10HighLighterPresenter {
 public:
  void SetView(Zel10xHighlighterView& highlighter) override { view = highlighter; }
  void PlayEffect(EffectID effect) override;
  void stopEffect() override;
  void PlayReelSpinSfx() override;
  void SkipReelSpinSfx() override;

 private:
  Core::Ref<Zel10xHighlighterView> view;
};

// The fire over a big win, the frame that lights round the reels, and the music of the spinning reels. A
// change of bet puts the frame out.
class Zel10xHighlighterView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<Zel10xHighlighterView>& type);
  void Init(IZel10HighLighterPresenter& presenter, IBetModel& bets);

  void PlayEffct(EffectID effect);
  void StopEffect();
  void PlayReelSpinSound();
  void SkipReelSpinSound();

  Core::Ref<Engine::Animator> FireParticalAnimator;
  Core::Ref<Engine::Animator> frameHighlighterAnimator;
  Core::Ref<Engine::Animator> MainANimator;
  std::string FireTrigger;
  std::string StopTrigger;
  std::string TriggerReelSPin = "TriggerReelSpin";
  std::string TriggerSkipReelSpin = "TriggerReelSpinMusicSkip";

 private:
  bool frameRunning = false;
  bool reelSpinMusicPlaying = false;
};

// The message bar while line wins are shown: beside the text, the symbols of the first winning line's
// payline, blanks first. It ignores the icons that it is given.
class Zel10xMessageDisplayView final : public MessageDisplay::MessageDisplayView {
 public:
  static void Describe(Core::TypeTable<Zel10xMessageDisplayView>& type);
  void Init10x(IVisibleStoppedTilesModel& tiles, IWinDataProvider& wins,
               Zel2x4xIPaylineMapExecutor& paylines);

  void ShowWithIcons(const std::string& message, const std::vector<std::string>& iconsIds) override;

 private:
  Core::Ref<IVisibleStoppedTilesModel> tiles;
  Core::Ref<IWinDataProvider> wins;
  Core::Ref<Zel2x4xIPaylineMapExecutor> paylines;
};

void RegisterTasks(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::Zel10x

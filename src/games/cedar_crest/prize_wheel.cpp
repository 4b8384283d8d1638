/*
 * Reads the wheel's result from a spin's values, keeps the win lines of the latest result with
 * their cells, fires the highlighter's animator triggers and fills the message bar with payline
 * symbols. The win data provider subscribes in its constructor and replaces its state on each
 * result. The highlighter's presenter only forwards calls to its view, and the view registers
 * itself there in Init, so Init has to come before any effect is played.
 */
#include "games/cedar_crest/prize_wheel.h"

#include <algorithm>
#include <limits>

#include "core/text.h"
#include "engine/animation/animator.h"

namespace Qor::Slots::Zel10x {

void Zel2x4xPrizeWheelModel::Read(const Core::Value& values) {
  if (!values.Contains(ZelClassicValues::WHEEL_TRIGGER)) return;
  const Core::Value& trigger = values[ZelClassicValues::WHEEL_TRIGGER];
  const std::int32_t slice = Core::ParseInt32(trigger["wheelPrizeIndex"].ToText());
  // The slice is parsed as 32 bits but must fit in 16: 32767 passes and 32768 throws. The check
  // comes before the assignments, so a rejected slice leaves the previous prizes and total in
  // place.
  if (slice < std::numeric_limits<std::int16_t>::min() || slice > std::numeric_limits<std::int16_t>::max())
    throw std::out_of_range(Core::Format("The wheel's slice {0} is out of range", slice));
  const std::int64_t win = Core::ParseInt64(trigger["wheelPrizeWin"].ToText());
  // Replaces the list rather than adding to it, so the total always belongs to the one spin held.
  prizes = {PrizeWheelSpin{slice, win}};
  TotalWin = win;
}

// The postprocess is optional and kept as a bare pointer, so when given it must outlive this
// provider.
Zel10XWinDataProvider::Zel10XWinDataProvider(Services::Signals::SpinResultReceivedSignal& received,
                                             const Services::Providers::WinDataPostprocess* postprocess)
    : postprocess(postprocess) {
  received.Event.Add(this, &Zel10XWinDataProvider::Take);
}

void Zel10XWinDataProvider::Take(const SpinResultPtr& result) {
  // Both the pointer and the function behind it may be empty; in either case the lines are taken
  // as they came.
  lines = postprocess != nullptr && *postprocess ? (*postprocess)(result->WinData.WinLines)
                                                 : result->WinData.WinLines;
  // Built from the processed lines, so it has to follow them; otherwise the cells would belong to
  // the previous result.
  coordinates = DistinctCoordinates(lines);
}

void Zel10HighLighterPresenter::PlayEffect(EffectID effect) {
  view->PlayEffct(effect);
}
void Zel10HighLighterPresenter::stopEffect() {
  view->StopEffect();
}
void Zel10HighLighterPresenter::PlayReelSpinSfx() {
  view->PlayReelSpinSound();
}
void Zel10HighLighterPresenter::SkipReelSpinSfx() {
  view->SkipReelSpinSound();
}

void Zel10xHighlighterView::Describe(Core::TypeTable<Zel10xHighlighterView>& type) {
  using Self = Zel10xHighlighterView;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("FireParticalAnimator", &Self::FireParticalAnimator)
      .Field("frameHighlighterAnimator", &Self::frameHighlighterAnimator)
      .Field("MainANimator", &Self::MainANimator)
      .Field("FireTrigger", &Self::FireTrigger)
      .Field("StopTrigger", &Self::StopTrigger)
      .Field("TriggerReelSPin", &Self::TriggerReelSPin)
      .Field("TriggerSkipReelSpin", &Self::TriggerSkipReelSpin);
}

void Zel10xHighlighterView::Init(IZel10HighLighterPresenter& presenter, IBetModel& bets) {
  presenter.SetView(*this);
  // Bet updates arrive whether or not the frame is lit; StopEffect's own flag makes the idle case
  // do nothing.
  bets.Updated.Add(this, &Zel10xHighlighterView::StopEffect);
}

// Both effects use the same trigger name on different animators. Only the frame is remembered as
// running, so StopEffect never reaches the fire. An effect without its animator is skipped.
void Zel10xHighlighterView::PlayEffct(EffectID effect) {
  if (effect == EffectID::HighlightEffect && frameHighlighterAnimator) {
    frameHighlighterAnimator->SetTrigger(FireTrigger);
    frameRunning = true;
  } else if (effect == EffectID::fireEffect && FireParticalAnimator) {
    FireParticalAnimator->SetTrigger(FireTrigger);
  }
}

void Zel10xHighlighterView::StopEffect() {
  if (!frameRunning) return;
  if (frameHighlighterAnimator) frameHighlighterAnimator->SetTrigger(StopTrigger);
  frameRunning = false;
}

void Zel10xHighlighterView::PlayReelSpinSound() {
  if (!MainANimator) return;
  MainANimator->SetTrigger(TriggerReelSPin);
  reelSpinMusicPlaying = true;
}

void Zel10xHighlighterView::SkipReelSpinSound() {
  // The flag lets one skip through for each start: a second call, or one before any music, sends
  // no trigger.
  if (!MainANimator || !reelSpinMusicPlaying) return;
  MainANimator->SetTrigger(TriggerSkipReelSpin);
  reelSpinMusicPlaying = false;
}

void Zel10xMessageDisplayView::Describe(Core::TypeTable<Zel10xMessageDisplayView>& type) {
  type.Base<MessageDisplayView>().Inject(&Zel10xMessageDisplayView::Init10x);
}

void Zel10xMessageDisplayView::Init10x(IVisibleStoppedTilesModel& stoppedTiles, IWinDataProvider& winData,
                                       Zel2x4xIPaylineMapExecutor& paylineMap) {
  tiles = stoppedTiles;
  wins = winData;
  paylines = paylineMap;
}

void Zel10xMessageDisplayView::ShowWithIcons(const std::string& message, const std::vector<std::string>&) {
  SetIconsMode(true);
  // Icons mode is requested first and then checked, because a bar without it falls back to the
  // plain text message.
  if (!HasIconsMode()) return Show(message);
  // Turns a backslash followed by the letter n, as typed in the text, into a real line break.
  iconsModeTextObject->text = Core::Replace(message, "\\n", "\n");
  std::vector<std::string> icons;
  std::vector<std::string> blanks;
  if (!wins->GetWinLines().empty()) {
    // Walks the whole payline of the first winning line, not just its winning cells, which is why
    // blanks turn up here and need sorting out.
    for (const auto& tile : tiles->GetTilesForCoords(paylines->CellsOf(wins->GetWinLines().front()))) {
      const std::string& symbol = tile ? tile->SymbolId() : std::string();
      const bool blank = symbol == "Blank" || symbol == "BONUS" || symbol == "BLANK";
      (blank ? blanks : icons).push_back(symbol);
    }
  }
  // Blanks go in front so that they take up the first positions. A payline of A, Blank, B becomes
  // Blank, A, B.
  for (const std::string& blank : blanks) icons.insert(icons.begin(), blank);
  // Clears the icons of the previous message; this also happens when there is no winning line,
  // which leaves the text alone.
  RemoveIcons();
  for (int position = 0; position < Core::Count(icons); ++position) {
    const std::string& id = Core::At(icons, position);
    // The position still counts the skipped blanks, so in the example above A is placed at 1 and B
    // at 2, with 0 left empty.
    if (id != "Blank" && id != "BONUS") AddIcon(id, position);
  }
}

}  // namespace Qor::Slots::Zel10x

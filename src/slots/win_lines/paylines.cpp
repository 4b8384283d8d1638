/*
 * Draws winning paylines over the reels and switches the frames on their tiles. The presenter
 * passes drawing to its view, tells listeners the line's number and hue, and sets animator flags
 * on the tiles, which it remembers until HideAll. The view keeps its drawings in a map by id and
 * the ids on show in a list. The generated view fills that map itself on first use, then hands
 * over to the base methods. SetHighlightView has to come before calls that draw or hide, as they
 * use the view without a test.
 */
#include "slots/win_lines/paylines.h"

#include <algorithm>
#include <cmath>

#include "core/text.h"
#include "engine/animation/animator.h"
#include "engine/render/line.h"
#include "engine/scene/node.h"
#include "slots/logging/log.h"

namespace Qor::Slots::WinPresentation::Features::WinLines {

namespace {

std::optional<int> PaylineNumber(std::string_view id) {
  constexpr std::string_view kPrefix = "Line ";
  return Core::TryParseInt32(id.starts_with(kPrefix) ? id.substr(kPrefix.size()) : id);
}

// Each channel is a clamped triangle wave over the hue circle, a third of the circle apart from
// the others. At 1/3, hue * 6 is 2, so the channels are 0, 1 and 0, which is green; hues 0 and 1
// both give red.
Engine::Color ColorOfHue(float hue) {
  const auto channel = [hue](float offset) {
    return std::clamp(std::abs(std::fmod(hue * 6 + offset, 6.0f) - 3) - 1, 0.0f, 1.0f);
  };
  return {channel(0), channel(4), channel(2), 1};
}

void SetPaylineActive(const PaylinesHighlightView::PaylineInfoVO& payline, bool drawing, bool amount) {
  payline.winline->SetActive(drawing);
  if (payline.winAmount) payline.winAmount->GetNode().SetActive(amount);
}

Engine::Animator* FrameAnimatorOf(const Core::Ref<ITileView>& tile) {
  return tile ? tile->TileAnimator().Animator() : nullptr;
}

}  // namespace

void TileHighlightConfigVo::Describe(Core::TypeTable<TileHighlightConfigVo>& type) {
  using Self = TileHighlightConfigVo;
  type.Field("HighlightWinLines", &Self::HighlightWinLines)
      .Field("ShowWinLineMessage", &Self::ShowWinLineMessage)
      .Field("DoubleSymbols", &Self::DoubleSymbols);
}

void PaylinesHighlightPresenter::ShowWinline(const WinLineVO& line, Utils::CoinFormat format,
                                             WinlineStyle style) {
  // A scatter outcome is not drawn and gets hue 0, yet listeners are told and its frames may still
  // be shown.
  const float hue = line.IsScatterOutcome ? 0 : view->ShowWinline(line, format, style.showColors);
  Notify(line, int{style.incrementDisplayId} - int{style.decrementDisplayId}, hue);
  if (style.showSymbolPaylineFrames) ShowHighlights(line, style.showColors, hue);
}

void PaylinesHighlightPresenter::ShowOnlyHighlightsOfWinline(const WinLineVO& line, float colorHue,
                                                             bool shouldNotifyWinline) {
  if (shouldNotifyWinline) Notify(line, 0, colorHue);
  ShowHighlights(line, true, colorHue);
}

void PaylinesHighlightPresenter::Notify(const WinLineVO& line, int shift, float colorOffset) {
  const std::optional<int> number = PaylineNumber(line.PaylineID);
  // An id without a number costs just the notification: the callers go on to the frames.
  if (!number) return Log::WARNING("The payline id '{0}' is not a number", line.PaylineID);
  notifier.NotifyPayline(*number + shift, colorOffset, line.WinValue);
}

void PaylinesHighlightPresenter::ShowHighlights(const WinLineVO& line, bool showColors, float colorOffset) {
  const bool doubled = config != nullptr && std::ranges::count(config->DoubleSymbols, line.SymbolID) > 0;
  // HideAll works from this list rather than from coordinates, so it reaches the same tile views
  // later on.
  highlightedTiles = tiles.GetTilesForCoords(line.WinCoordinates);
  for (const Core::Ref<ITileView>& tile : highlightedTiles) {
    Engine::Animator* animator = FrameAnimatorOf(tile);
    if (animator == nullptr) continue;
    if (doubled) animator->SetBool("DoubleHighlight", true);
    animator->SetBool("BoolHighlight", true);
    if (showColors) animator->SetFloat("ColorBlend", colorOffset);
  }
}

void PaylinesHighlightPresenter::HideAll() {
  // The list is emptied as it is read, so a second call touches no tiles. Both flags are lowered
  // because the line's symbol is not known here; a doubling left on would still be set when the
  // tile is next framed.
  for (const Core::Ref<ITileView>& tile : std::exchange(highlightedTiles, {})) {
    Engine::Animator* animator = FrameAnimatorOf(tile);
    if (animator == nullptr) continue;
    animator->SetBool("BoolHighlight", false);
    animator->SetBool("DoubleHighlight", false);
  }
  view->HideAll();
}

void PaylinesHighlightView::PaylineInfoVO::Describe(
    Core::TypeTable<PaylinesHighlightView::PaylineInfoVO>& type) {
  using Self = PaylinesHighlightView::PaylineInfoVO;
  type.Field("id", &Self::id).Field("winline", &Self::winline).Field("winAmount", &Self::winAmount);
}

void PaylinesHighlightView::Describe(Core::TypeTable<PaylinesHighlightView>& type) {
  using Self = PaylinesHighlightView;
  type.Base<Engine::Component>().Inject(&Self::InjectItself).Field("paylinesList", &Self::paylinesList);
}

void PaylinesHighlightView::InjectItself(IPaylinesHighlightPresenter* presenter) {
  if (presenter != nullptr) presenter->SetHighlightView(*this);
}

void PaylinesHighlightView::OnStart() {
  for (const PaylineInfoVO& payline : paylinesList) AddPayline(payline);
}

void PaylinesHighlightView::AddPayline(const PaylineInfoVO& payline) {
  // For a repeated id the first entry is kept, though the later drawing is still switched off
  // below.
  allPaylines.emplace(payline.id, payline);
  SetPaylineActive(payline, false, false);
}

float PaylinesHighlightView::ShowWinline(const WinLineVO& line, Utils::CoinFormat format, bool showColors) {
  // Goes through the virtual text overload, so a generated view builds its drawings on this path
  // too.
  return ShowWinline(line, Utils::FormattingTools::FormatCoins(line.WinValue, format), showColors);
}

float PaylinesHighlightView::ShowWinline(const WinLineVO& line, const std::string& text, bool showColors) {
  const float hue = showColors ? CalculateColorHue(line) : 0;
  // The order matters: an id must be in the map before it is marked as showing, because
  // HidePayline and HideAll look marked ids up with at(), which throws for a missing key. The hue
  // is returned even when nothing is drawn, since the presenter uses it for the frames.
  if (!allPaylines.contains(line.PaylineID) || !MarkShowing(line.PaylineID)) return hue;
  const PaylineInfoVO& payline = allPaylines.at(line.PaylineID);
  SetPaylineActive(payline, true, true);
  auto* graphic = payline.winline->Get<Engine::Graphic>();
  if (showColors && graphic != nullptr) graphic->color = ColorOfHue(hue);
  if (payline.winAmount) payline.winAmount->text = text;
  return hue;
}

float PaylinesHighlightView::CalculateColorHue(const WinLineVO& line) const {
  const std::optional<int> number = PaylineNumber(line.PaylineID);
  if (!number || allPaylines.empty()) return 0;
  const auto n = static_cast<float>(*number);
  const auto count = static_cast<float>(allPaylines.size());
  const float x = *number % 2 != 0 ? 0.5f / count * (count - n) : 0.9f / count * n + 0.5f;
  return std::abs(x - std::trunc(x));
}

void PaylinesHighlightView::ShowWinlines(const std::vector<WinLineVO>& lines, Utils::CoinFormat format,
                                         bool showColors) {
  for (const WinLineVO& line : lines) ShowWinline(line, format, showColors);
}

void PaylinesHighlightView::ShowPayline(const std::string& id) {
  // The amount label stays off here, but a line already on show with its amount is left as it is.
  if (allPaylines.contains(id) && MarkShowing(id)) SetPaylineActive(allPaylines.at(id), true, false);
}

void PaylinesHighlightView::ShowAllPaylines() {
  // The generated override of ShowPayline does not alter the map during this walk, as Generate
  // returns early once a drawing exists.
  for (const auto& [id, payline] : allPaylines) ShowPayline(id);
}

void PaylinesHighlightView::HidePayline(const std::string& id) {
  // The count of erased ids is 0 for a line that is unknown or hidden already, so at() is reached
  // just for marked ids.
  if (std::erase(showingPaylines, id) > 0) SetPaylineActive(allPaylines.at(id), false, false);
}

void PaylinesHighlightView::HideAll() {
  std::vector<std::string> hiding;
  // The member list is emptied before the nodes are switched off. A line shown meanwhile enters
  // the new list, and the swap back is then skipped so that it is not lost.
  hiding.swap(showingPaylines);
  for (const std::string& id : hiding) SetPaylineActive(allPaylines.at(id), false, false);
  // The list keeps its storage for the next line.
  hiding.clear();
  if (showingPaylines.empty()) showingPaylines.swap(hiding);
}

bool PaylinesHighlightView::MarkShowing(const std::string& id) {
  if (std::ranges::find(showingPaylines, id) != showingPaylines.end()) return false;
  showingPaylines.push_back(id);
  return true;
}

Core::Routine PaylinesHighlightView::ShowAllNextFrame() {
  co_await Core::NextFrame();
  ShowAllPaylines();
}

void GeneratedPaylinesView::Describe(Core::TypeTable<GeneratedPaylinesView>& type) {
  using Self = GeneratedPaylinesView;
  type.Base<PaylinesHighlightView>().Inject(&Self::Init).Field("linePrefab", &Self::linePrefab);
}

void GeneratedPaylinesView::Init(IPaylinesModel& paylinesModel, ITilesGridInfoModel& gridInfo) {
  model = paylinesModel;
  grid = gridInfo;
}

float GeneratedPaylinesView::ShowWinline(const WinLineVO& line, const std::string& text, bool showColors) {
  // Comes first, since the base looks the id up in the map and takes the hue from its size.
  Generate();
  return PaylinesHighlightView::ShowWinline(line, text, showColors);
}

void GeneratedPaylinesView::ShowPayline(const std::string& id) {
  Generate();
  PaylinesHighlightView::ShowPayline(id);
}

void GeneratedPaylinesView::ShowAllPaylines() {
  Generate();
  PaylinesHighlightView::ShowAllPaylines();
}

// On first use, when both the math model and the reels are there.
void GeneratedPaylinesView::Generate() {
  // Authored drawings registered at start also fill the map, and then none are generated. If no
  // payline yields a drawing, the next call tries again.
  if (!allPaylines.empty()) return;
  int id = 0;
  // The number rises even for a payline that gets no drawing, so ids follow the model's order from
  // 0.
  for (const auto& rows : model->Paylines()) Generate(std::to_string(id++), rows);
}

void GeneratedPaylinesView::Generate(const std::string& id, const std::vector<std::int32_t>& rows) {
  std::vector<Engine::Vec3> points;
  try {
    // A row's place in the list is its reel. Points are turned into this node's space, as the
    // drawing becomes its child.
    for (int reel = 0; const std::int32_t row : rows)
      points.push_back(GetNode().WorldToLocal({grid->GetTileWorldPosition({reel++, row}), 0}));
  } catch (const Reels::Models::NoWorldPositionsForCoordinatesException&) {
    // One missing position drops the whole payline; the others are still made.
    return Log::WARNING("Payline {0} leaves the reels", id);
  }
  if (points.size() < 2) return;
  // Half the horizontal step between the first two tiles, added past both ends at the end tiles'
  // own height: x of 0, 2 and 4 becomes -1, 0, 2, 4 and 5. A step needs two points, hence the test
  // above.
  const Engine::Vec3 overhang((points[1].x - points[0].x) / 2, 0, 0);
  points.insert(points.begin(), points.front() - overhang);
  points.push_back(points.back() + overhang);
  Engine::Node& drawing = linePrefab->Instantiate(&GetNode());
  for (auto* line : drawing.GetAllInChildren<Engine::Line>(Engine::Inactive::Include)) line->points = points;
  // AddPayline keeps the drawing switched off until it is shown. No amount label is given, so
  // generated lines carry no win text.
  AddPayline({id, drawing, {}});
}

}  // namespace Qor::Slots::WinPresentation::Features::WinLines

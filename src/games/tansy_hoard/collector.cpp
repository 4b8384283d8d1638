/*
 * Moves prizes between symbols and reel tops, and scarabs to the progress bar. A blue scarab sends
 * a text up that adds its amount to the reel top on landing; a golden one draws the top's value
 * down and leaves it at zero. TNHCollectionScript launches its queued scarabs in turn, and each
 * arrival updates the bar from the model's progress. Flights and tweens advance by the frame's
 * delta in OnUpdate, and the views need their Init before they can use the model.
 */
#include "games/tansy_hoard/collector.h"

#include <algorithm>
#include <cmath>

#include "core/runtime.h"
#include "core/timer.h"

namespace Qor::Slots::TansyHoard {
namespace {

using Utils::FormattingTools::FormatBMKC;

constexpr float kTextSeconds = 0.3f;
constexpr float kScarabSeconds = 1.0f;
// Far shorter than a flight, so the scarabs travel as a stream: the twentieth leaves 0.19 seconds
// after the first.
constexpr double kLaunchInterval = 0.01;

// Zero and negative amounts give an empty text, whereas a reel top shows them as "0".
std::string Amount(std::int64_t value) {
  return value > 0 ? FormatBMKC(value) : "";
}

float InQuad(float t) {
  return t * t;
}
// The two halves meet at 0.5, where both give 0.5. A quarter of the time covers only 4 * 0.25^3 =
// 0.0625 of the way.
float InOutCubic(float t) {
  return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
}

// At 0 this is exactly the first point and at 1 the last; the middle two only bend the path.
Engine::Vec3 Bezier(const std::array<Engine::Vec3, 4>& p, float t) {
  const float u = 1 - t;
  return u * u * u * p[0] + 3 * u * u * t * p[1] + 3 * u * t * t * p[2] + t * t * t * p[3];
}

// Gives null when the model has no list of tops or the reel lies outside it, so callers test the
// result before use.
ReelTopView* ReelTop(ITNHScarabModel& model, int reel) {
  const std::vector<Core::Ref<ReelTopView>>* tops = model.getReelTops();
  if (tops == nullptr || reel < 0 || reel >= Core::Count(*tops)) return nullptr;
  return (*tops)[reel].Get();
}

}  // namespace

void ReelTopView::Describe(Core::TypeTable<ReelTopView>& type) {
  type.Base<Component>().Field("prize", &ReelTopView::prize).Field("label", &ReelTopView::label);
}

void ReelTopView::SetPrize(std::int64_t value) {
  prize = value;
  // Only the label is floored at "0"; the prize field keeps the value as given.
  if (label) label->text = value < 1 ? "0" : FormatBMKC(value);
}

void ProgressBar::Describe(Core::TypeTable<ProgressBar>& type) {
  type.Base<Component>()
      .Field("fillImage", &ProgressBar::fillImage)
      .Field("maxSize", &ProgressBar::maxSize)
      .Field("sandParticleSystem", &ProgressBar::sandParticleSystem)
      .Field("dimmedImage", &ProgressBar::dimmedImage)
      .Field("potValueText", &ProgressBar::potValueText);
}

// While the bar collects, a first fill is a share of one and later ones are percentages that it tweens to;
// a bar that does not collect only plays its sand.
void ProgressBar::UpdateProgressBar(double newDelta, bool isInit) {
  // True is the state in which the fill moves, and ToggleProgressbar(true) sets it. The flag
  // starts as false, so until then a call can at most switch on the sand.
  if (!_isProgressBarDisabled) {
    if (!isInit && sandParticleSystem) sandParticleSystem->SetActive(true);
    return;
  }
  if (isInit) {
    // A tween still running would overwrite the width set here on the next frame.
    tweening = false;
    SetWidth(maxSize * static_cast<float>(newDelta));
    return;
  }
  // Starts from the width now shown, so an update in the middle of a tween carries on without a
  // jump. With a maxSize of 200, a value of 25 gives a target of 50, the same width that an
  // initial 0.25 sets.
  from = width;
  to = maxSize * static_cast<float>(newDelta) / 100;
  elapsed = 0;
  tweening = true;
}

void ProgressBar::ToggleProgressbar(bool value) {
  _isProgressBarDisabled = value;
  if (dimmedImage) dimmedImage->SetActive(!value);
}

void ProgressBar::UpdatePotValue(double value) {
  if (potValueText) potValueText->text = FormatBMKC(static_cast<std::int64_t>(std::trunc(value)));
}

void ProgressBar::OnUpdate() {
  if (!tweening) return;
  elapsed += Core::Time().delta;
  // The tween takes 0.2 seconds. The cap at 1 makes the last step land exactly on the target
  // width, however long the frame was.
  const float share = std::min(elapsed / 0.2f, 1.0f);
  SetWidth(from + (to - from) * InOutCubic(share));
  tweening = share < 1;
}

void ProgressBar::SetWidth(float value) {
  // The upper bound is raised to zero because std::clamp needs its bounds in order, which a
  // negative maxSize would break.
  width = std::clamp(value, 0.0f, std::max(maxSize, 0.0f));
  if (fillImage) fillImage->SetSize({width, fillImage->Size().y});
}

void FlyingScarabView::Describe(Core::TypeTable<FlyingScarabView>& type) {
  type.Base<Component>()
      .Field("prize", &FlyingScarabView::prize)
      .Field("label", &FlyingScarabView::label)
      .Field("scarabIdle", &FlyingScarabView::scarabIdle)
      .Field("scarabFlying", &FlyingScarabView::scarabFlying);
}

void FlyingScarabView::SetPrize(std::int64_t value) {
  prize = value;
  if (label) label->text = Amount(value);
}

void FlyingScarabView::ShowFlying() {
  if (label) label->text.clear();
  if (scarabIdle) scarabIdle->SetActive(false);
  if (scarabFlying) scarabFlying->SetActive(true);
}

void CollectableTextView::Describe(Core::TypeTable<CollectableTextView>& type) {
  type.Base<Component>()
      .Inject(&CollectableTextView::Init)
      .Field("label", &CollectableTextView::label)
      .Field("ScarabToreel", &CollectableTextView::ScarabToreel);
}

void CollectableTextView::Init(ITNHScarabModel& scarabs) {
  model = scarabs;
}

// Reads Prize and the node's position at the call, so both have to be set beforehand. Index may
// matter as late as the landing, where it picks the reel top.
void CollectableTextView::FlyTo(Engine::Vec3 to, bool adding) {
  ScarabToreel = adding;
  if (label) label->text = Amount(Prize);
  start = GetNode().Position();
  target = to;
  elapsed = 0;
  flying = true;
}

void CollectableTextView::OnUpdate() {
  if (!flying) return;
  elapsed += Core::Time().delta;
  const float share = std::min(elapsed / kTextSeconds, 1.0f);
  GetNode().SetPosition(start + (target - start) * InQuad(share));
  if (share < 1) return;
  flying = false;
  if (model) {
    // The sum uses the top's prize at the moment of landing, so several values in flight add up:
    // 200 landing on 500 makes 700. A value flying away from the top sets it to 0 when it arrives.
    if (ReelTopView* top = ReelTop(*model, Index)) top->SetPrize(ScarabToreel ? top->prize + Prize : 0);
  }
  GetNode().Destroy();
}

void BlueScarabView::Describe(Core::TypeTable<BlueScarabView>& type) {
  type.Base<Component>()
      .Inject(&BlueScarabView::Init)
      .Field("collectablePrefab", &BlueScarabView::collectablePrefab)
      .Field("text", &BlueScarabView::text)
      .Field("label", &BlueScarabView::label);
}

void BlueScarabView::Init(ITNHScarabModel& scarabs, Reels::IReelsContainerPM& reels,
                          Core::Container& container) {
  model = scarabs;
  instantiator = container;
  // Each start of the reels clears the prize and label left from the spin before.
  reels.Started.Add(this, &BlueScarabView::Clear);
}

void BlueScarabView::Clear() {
  Prize = 0;
  X = 0;
  if (label) label->text.clear();
}

void BlueScarabView::AddPrizeToReel(int reelIndex, std::int64_t amount, bool inFreeGames, std::int64_t x,
                                    std::int64_t y) {
  if (x != 0) X = x;
  if (y != 0) Y = y;
  Prize = amount;
  // In free games the amount appears on the symbol itself; no scarab or text is made and the reel
  // top keeps its value.
  if (inFreeGames) {
    if (label) label->text = Amount(amount);
    return;
  }
  Engine::Node& symbol = GetNode();
  // New nodes become siblings of the symbol, so its position can be copied to them as it is.
  // Without a parent nothing is made.
  if (collectablePrefab && symbol.Parent() != nullptr) {
    Engine::Node& made = collectablePrefab->Instantiate(symbol.Parent(), &*instantiator);
    made.SetPosition(symbol.Position());
    if (auto* scarab = made.Get<FlyingScarabView>()) {
      scarab->SetPrize(amount);
      model->AddNewText(*scarab);
    }
  }
  // The flying text needs a reel top to land on, but the scarab above is made even when there is
  // none.
  ReelTopView* top = ReelTop(*model, reelIndex);
  if (!text || top == nullptr || symbol.Parent() == nullptr) return;
  Engine::Node& made = text->Instantiate(symbol.Parent(), &*instantiator);
  made.SetPosition(symbol.Position());
  if (auto* collectable = made.Get<CollectableTextView>()) {
    collectable->Index = reelIndex;
    collectable->Prize = amount;
    collectable->FlyTo(top->GetNode().Position(), true);
  }
}

void GoldenScarabView::Describe(Core::TypeTable<GoldenScarabView>& type) {
  type.Base<Component>()
      .Inject(&GoldenScarabView::Init)
      .Field("textPrefab", &GoldenScarabView::textPrefab)
      .Field("label", &GoldenScarabView::label);
}

void GoldenScarabView::Init(ITNHScarabModel& scarabs, Reels::IReelsContainerPM& reels,
                            Core::Container& container) {
  model = scarabs;
  instantiator = container;
  reels.Started.Add(this, &GoldenScarabView::Clear);
}

void GoldenScarabView::Clear() {
  // Cancels a reveal still waiting, which could otherwise write to the label after it was cleared
  // for the new spin.
  reveal.Clear();
  X = 0;
  Y = 0;
  Prize = 0;
  if (label) label->text.clear();
}

// The symbol shows its prize a moment later, while the reel top's value flies down to it and is paid.
void GoldenScarabView::Collect(int reelIndex, std::int64_t x, std::int64_t y) {
  // Prize is read when the delay ends, so one set after this call still shows. The delay equals
  // the flight time of the text.
  Core::After(0.3, {&reveal, [this] {
                      if (label && Prize > 0) label->text = Amount(Prize);
                    }});
  ReelTopView* top = ReelTop(*model, reelIndex);
  // An empty top ends the method here with no flight and no GiveAway, though the reveal above is
  // still due.
  if (top == nullptr || top->prize == 0) return;
  X = x;
  Y = y;
  if (textPrefab && GetNode().Parent() != nullptr) {
    Engine::Node& made = textPrefab->Instantiate(GetNode().Parent(), &*instantiator);
    made.SetPosition(top->GetNode().Position());
    if (auto* collectable = made.Get<CollectableTextView>()) {
      collectable->Index = reelIndex;
      collectable->Prize = top->prize;
      collectable->goldenScarab = GetNode();
      collectable->FlyTo(GetNode().Position(), false);
    }
  }
  // Comes after the flying text has taken its copy of the top's prize, and runs even when no text
  // could be made.
  model->GiveAway(reelIndex);
}

void TNHCollectionScript::Describe(Core::TypeTable<TNHCollectionScript>& type) {
  type.Base<Component>()
      .Inject(&TNHCollectionScript::Init)
      .Field("reelTops", &TNHCollectionScript::reelTops)
      .Field("progressBar", &TNHCollectionScript::progressBar)
      .Field("Target", &TNHCollectionScript::Target);
}

void TNHCollectionScript::Init(ITNHScarabModel& scarabs) {
  // Stored before registering, so the model is already in place if RegisterView calls back into
  // this script.
  model = scarabs;
  scarabs.RegisterView(*this);
}

void TNHCollectionScript::Collect() {
  if (progressBar) progressBar->UpdatePotValue(model->GetPotValue());
  // The whole queue is taken out first, so scarabs added from now on wait for the next Collect.
  std::vector<Core::Ref<FlyingScarabView>> queued = std::move(blueScarabs);
  blueScarabs.clear();
  double wait = 0;
  for (const Core::Ref<FlyingScarabView>& scarab : queued) {
    // The reference is captured by value and tested when the delay ends, because the scarab may be
    // gone before its turn.
    Core::After(wait, {&launches, [this, scarab] {
                         if (scarab) Launch(*scarab);
                       }});
    wait += kLaunchInterval;
  }
}

// Along a curve that rises above the target's height and comes down on it, shrinking on the way.
void TNHCollectionScript::Launch(FlyingScarabView& scarab) {
  scarab.ShowFlying();
  const Engine::Vec3 from = scarab.GetNode().Position();
  const Engine::Vec3 to = Target ? Target->Position() : from;
  const float height = Target ? Target->Size().y : 0;
  // From a start at y 100 with a target 50 high, lift is 150 and the middle points lie at y 150
  // and 0.15. Both keep the starting x, so the scarab sets off vertically before it swings across.
  // With no Target, the path ends where it began.
  const float lift = from.y + height;
  flights.push_back(
      {scarab, {from, {from.x, lift, 0}, {from.x, lift / 1000, 0}, to}, scarab.GetNode().LocalScale()});
  // Kept equal to the number of entries in flights: each push adds one and each erase takes one
  // away.
  ++flying;
}

void TNHCollectionScript::OnUpdate() {
  const float delta = Core::Time().delta;
  // The loop header does not advance the iterator, since erase already returns the next flight;
  // only a flight still under way steps forward itself.
  for (auto flight = flights.begin(); flight != flights.end();) {
    // A scarab destroyed in mid-flight is dropped without updating the bar.
    if (!flight->scarab) {
      flight = flights.erase(flight);
      --flying;
      continue;
    }
    flight->elapsed += delta;
    const float share = std::min(flight->elapsed / kScarabSeconds, 1.0f);
    Engine::Node& node = flight->scarab->GetNode();
    const Engine::Vec3 at = Bezier(flight->points, share);
    // A point slightly further along the curve gives the direction to face. At the end both points
    // coincide, so the last angle is kept.
    const Engine::Vec3 ahead = Bezier(flight->points, std::min(share + 0.01f, 1.0f));
    node.SetPosition(at);
    if (ahead != at) node.SetLocalAngle(glm::degrees(std::atan2(ahead.y - at.y, ahead.x - at.x)));
    // Blends from the scale at launch towards 0.4, so a scarab that began at 1 is at 0.7 halfway.
    node.SetLocalScale(flight->scale + (Engine::Vec3(0.4f, 0.4f, 1) - flight->scale) * share);
    if (share < 1) {
      ++flight;
      continue;
    }
    // Progress is read on arrival, so each landing passes on the model's current figure, not a
    // share per scarab.
    if (progressBar) progressBar->UpdateProgressBar(model->GetProgress(), false);
    node.Destroy();
    flight = flights.erase(flight);
    --flying;
  }
}

void CollectionView::Describe(Core::TypeTable<CollectionView>& type) {
  type.Base<Component>()
      .Inject(&CollectionView::Init)
      .Field("reelTokens", &CollectionView::reelTokens)
      .Field("ProgressBar", &CollectionView::ProgressBar);
}

void CollectionView::Init(ITNHCollectionModel& model) {
  // Registering is all this view does with the model; it keeps no reference to it.
  model.RegisterView(*this);
}

}  // namespace Qor::Slots::TansyHoard

/*
 * Keeps a level bar and its labels in step with one progression and animates the gains. The
 * presenter listens to the progressions model and passes each value to SetExperience, which places
 * the first one at once and starts the UpdateXP routine for later ones. UpdateXP sets targetXP
 * once the effect is under way, and OnUpdate moves the bar while targetXP differs from oldXP.
 * RestAt closes a run by making the two equal again at the new level.
 */
#include "app/levels/level_view.h"

#include <algorithm>
#include <cmath>

#include "core/format.h"
#include "core/numbers.h"
#include "core/text.h"

namespace Qor::Modules::Level {
namespace {

float WithinLevel(float xp) {
  return xp - std::floor(xp);
}

std::int32_t ThousandthsOfLevel(float xp) {
  return Core::RoundToInt32(xp * 1000);
}

}  // namespace

void LevelView::Describe(Core::TypeTable<LevelView>& type) {
  type.Base<Component>()
      .Inject(&LevelView::Init)
      .Field("ProgressionId", &LevelView::ProgressionId)
      .Field("MaxReachedText", &LevelView::MaxReachedText)
      .Field("levelText", &LevelView::levelText)
      .Field("expBar", &LevelView::expBar)
      .Field("expNumber", &LevelView::expNumber)
      .Field("expNumberFormat", &LevelView::expNumberFormat)
      .Field("defaultFXDuration", &LevelView::defaultFXDuration)
      .Field("xpAnimationTimePerLevel", &LevelView::xpAnimationTimePerLevel)
      .Field("xpAnimationCurve", &LevelView::xpAnimationCurve)
      .Field("fxListener", &LevelView::fxListener)
      .Field("OnLevelUp", &LevelView::OnLevelUp);
}

void LevelView::Init(Core::Own<UI::Presenter<LevelView>> made) {
  presenter = std::move(made);
  presenter->RegisterView(*this);
}

// Switches the children only, so the node that holds this component keeps its own state.
void LevelView::SetViewActive(bool value) {
  for (const auto& child : GetNode().Children()) child->SetActive(value);
}

void LevelView::ResetView() {
  awaitingEffect.Cancel();
  currentLevel = targetLevel = 0;
  targetXP = oldXP = currentXP = animationTime = 0;
  isLevelingUp = xpIsInit = false;
}

void LevelView::SetExperience(std::int32_t level, float exp, bool isMaxLevel) {
  targetIsMaxLevel = isMaxLevel;
  // The flag is set here and cleared by ResetView, so one value after each reset is placed without
  // a run.
  if (!std::exchange(xpIsInit, true)) return RestAt(level, exp);
  awaitingEffect.Cancel();
  awaitingEffect = StartRoutine(UpdateXP(level, exp));
}

void LevelView::RestAt(std::int32_t level, float exp) {
  targetXP = oldXP = currentXP = exp;
  currentLevel = targetLevel = level;
  levelText->text = std::to_string(level);
  ShowMeters(true);
}

Core::Routine LevelView::UpdateXP(std::int32_t level, float exp) {
  // A run still under way is finished first, so that the new gain is measured from where it was
  // heading. A gain cancelled during its wait has not reached targetXP or currentLevel, so the
  // next one covers it as well.
  if (oldXP != targetXP) RestAt(targetLevel, WithinLevel(targetXP));
  animationTime = 0;
  targetLevel = level;
  if (currentLevel == level && targetIsMaxLevel) co_return;
  // A bar that rests full starts the next level from empty.
  oldXP = currentXP = WithinLevel(currentXP);

  // From level 3 at 0.75 to level 4 at 0.25 the target is 1.25. That is a gain of 0.5, which takes
  // 2.5 seconds at 5 seconds per level.
  const float target = exp + static_cast<float>(level - currentLevel);
  const float duration = targetIsMaxLevel ? defaultFXDuration : (target - oldXP) * xpAnimationTimePerLevel;
  if (fxListener->IsPlaying()) {
    fxListener->SetFXDuration(duration);
  } else {
    fxListener->Play(duration);
    co_await Core::Seconds(fxListener->ParticleLife());
  }
  targetXP = target;
}

void LevelView::OnUpdate() {
  if (oldXP == targetXP) return;
  // A drop in XP gives a total of zero, so the run ends on this frame with currentXP set straight
  // to targetXP.
  const float total = std::max(0.0f, (targetXP - oldXP) * xpAnimationTimePerLevel);
  // The cap at total is what lets the exact comparison below find the end.
  animationTime = std::min(animationTime + Core::Time().delta, total);
  const bool isEnding = animationTime == total;
  // A curve that overshoots takes the bar no further than the gain.
  const float done = std::clamp(
      xpAnimationCurve.Evaluate(animationTime * xpAnimationCurve.LastKeyTime() / total), 0.0f, 1.0f);
  currentXP = isEnding ? targetXP : oldXP + (targetXP - oldXP) * done;

  // A level-up whose animation was cut short is announced with the next gain.
  if (isLevelingUp && (currentXP >= 1 || oldXP == 0 || currentLevel == targetLevel)) {
    isLevelingUp = false;
    OnLevelUp.Raise(targetLevel);
  }
  if (isEnding) return RestAt(targetLevel, WithinLevel(targetXP));
  ShowMeters(false);
}

void LevelView::ShowMeters(bool isEnding) {
  // On the way up to the last level the percentage still counts, and the full bar comes when the
  // run ends.
  if (targetIsMaxLevel && (targetLevel == currentLevel || isEnding)) {
    expBar->SetValue(1);
    expNumber->text = MaxReachedText;
    return;
  }
  const std::int32_t shown = ThousandthsOfLevel(currentXP);
  // At rest 0.25 gives 250 and is written without a decimal, while 0.255 gives 255 and keeps one.
  // During a run a value that merely passes 250 keeps its decimal too, so the text does not
  // flicker between the two forms.
  const bool isWhole = shown % 10 == 0 && (isEnding || ThousandthsOfLevel(targetXP) == shown);
  expBar->SetValue(WithinLevel(currentXP));
  expNumber->text = Core::Format(expNumberFormat,
                                 Core::FormatNumber(WithinLevel(currentXP) * 100, isWhole ? "##0" : "##0.0"));
}

void LevelPresenter::RegisterView(LevelView& registered) {
  Presenter::RegisterView(registered);
  progressionsService.ProgressionsLoaded.Add(this, [this] { SetProgression(true); });
  progressionsModel.ProgressionUpdated.Add(this, [this](const std::string& id) {
    if (id == view->ProgressionId) SetProgression(false);
  });
  progressionsModel.ProgressionLevelUp.Add(this,
                                           [this](const std::string& id, const Plinth::Rewards::RewardList&) {
                                             if (id == view->ProgressionId) view->NotifyLevelUP();
                                           });
  SetProgression(false);
}

void LevelPresenter::SetProgression(bool reset) {
  const auto progression = progressionsModel.GetProgression(view->ProgressionId);
  if (progression) {
    if (reset) view->ResetView();
    // A percentage of 25 becomes 0.25, and text that does not parse counts as 0.
    view->SetExperience(progression->Level, Core::TryParseFloat(progression->Percentage).value_or(0) / 100,
                        progression->IsLast);
  } else if (progressionsModel.ProgressionsLoaded()) {
    // Once the model is loaded, a progression that it lacks is shown as an empty level 1. Before
    // that the children stay hidden.
    view->SetExperience(1, 0, false);
  }
  view->SetViewActive(progression || progressionsModel.ProgressionsLoaded());
}

}  // namespace Qor::Modules::Level

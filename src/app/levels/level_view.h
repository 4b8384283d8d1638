/*
 * Declares the level bar and the presenter that feeds it. The view owns its presenter, which calls
 * back into it through SetExperience, NotifyLevelUP and ResetView. The private fields hold one
 * animation run, from oldXP to targetXP, with currentXP as the value on show.
 */
#pragma once

#include <string>

#include "app/fx/listeners.h"
#include "engine/animation/curve.h"
#include "engine/render/label.h"
#include "engine/ui/widgets.h"
#include "plinth/progressions/progressions_model.h"
#include "plinth/progressions/progressions_service.h"
#include "plinth/views/presenter.h"

namespace Qor::Modules::Level {

// The level bar. XP is counted in levels here: 1.2 is a fifth into the level after the one shown.
class LevelView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<LevelView>& type);

  void SetViewActive(bool value);
  // The next value is shown without animation.
  void ResetView();
  // Takes exp as a fraction of the level, so level 4 with 0.25 is a quarter of the way through it.
  void SetExperience(std::int32_t level, float exp, bool isMaxLevel);
  // Only marks the level-up. OnUpdate raises OnLevelUp later, when the moving bar gets there, and
  // then clears the mark.
  void NotifyLevelUP() { isLevelingUp = true; }

  std::string ProgressionId = "global-fdp";
  // Raised with the level reached, as the bar runs over.
  Engine::AuthoredEvent<std::int32_t> OnLevelUp;

 private:
  void Init(Core::Own<UI::Presenter<LevelView>> made);
  void OnUpdate() override;
  void OnRetire() override { presenter.Reset(); }
  Core::Routine UpdateXP(std::int32_t level, float exp);
  void RestAt(std::int32_t level, float exp);
  void ShowMeters(bool isEnding);

  std::string MaxReachedText = "MAX";
  Core::Ref<Engine::Label> levelText;
  Core::Ref<Engine::Slider> expBar;
  Core::Ref<Engine::Label> expNumber;
  std::string expNumberFormat = "{0}%";
  float defaultFXDuration = 1;
  // Seconds for a whole level, so half a level takes 2.5 at this default.
  float xpAnimationTimePerLevel = 5;
  Engine::Curve xpAnimationCurve = Engine::Curve::Linear(0, 0, 1, 1);
  Core::Ref<FX::AbstractVFXServiceListener> fxListener;

  Core::Own<UI::Presenter<LevelView>> presenter;
  // The pending UpdateXP routine, cancelled before another starts so that two never wait to set
  // targetXP.
  Core::Handle awaitingEffect;
  float targetXP = 0;
  float oldXP = 0;
  float currentXP = 0;
  float animationTime = 0;
  // The level on the label, which stays behind targetLevel until the run comes to rest.
  std::int32_t currentLevel = 0;
  std::int32_t targetLevel = 0;
  bool xpIsInit = false;
  bool targetIsMaxLevel = false;
  bool isLevelingUp = false;
};

class LevelPresenter final : public UI::Presenter<LevelView> {
 public:
  LevelPresenter(Plinth::Progressions::IProgressionsModel& progressionsModel,
                 Plinth::Progressions::IProgressionsService& progressionsService)
      : progressionsModel(progressionsModel), progressionsService(progressionsService) {}

  void RegisterView(LevelView& registered) override;

 private:
  void SetProgression(bool reset);

  Plinth::Progressions::IProgressionsModel& progressionsModel;
  Plinth::Progressions::IProgressionsService& progressionsService;
};

}  // namespace Qor::Modules::Level

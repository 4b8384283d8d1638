// The smaller panels around the wager screen's bet: the pre-round boosts, the pay table at the chosen bet and
// the help button, which the main game shows too.
#pragma once

#include <vector>

#include "engine/render/label.h"
#include "engine/ui/widgets.h"
#include "games/video_bingo/round/commands.h"
#include "games/video_bingo/views/view_bases.h"

namespace com::qorgames::videobingo {

// Only a pointer to DialogManager is kept below, so a declaration is enough here and the dialog
// headers stay out of this one.
class DialogManager;
class HelpScreenDialogView;

// One boost for the next round: wild balls, bonus patterns, extra patterns, or all three as the combo.
class BoostsPanelView final : public VBSceneView {
 public:
  static constexpr char COMBO_TAG[] = "Image - ComboTag";
  static constexpr char SELECTED_TAG[] = "Image - SelectedTag";

  static void Describe(Core::TypeTable<BoostsPanelView>& type);
  bool InitView() override;
  void SetSelectedAll(bool state);
  void SetSelected(Engine::Button* btn, bool state);
  void UpdateStateFromModel();
  void OnToggle(bool val) override;
  void Cleanup() override;

  // A plain pointer, so the view does not own the model; it is null until one is assigned.
  GameModel* gameModel = nullptr;
  Core::Ref<Engine::Button> wildBallBtn;
  Core::Ref<Engine::Button> extraPatternBtn;
  Core::Ref<Engine::Button> bonusPatternBtn;
  Core::Ref<Engine::Button> comboBtn;
};

class BoostsPanelMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<BoostsPanelMediator>& type);
  // The view, the models and the signal come as references and have to exist, while
  // audioController comes as a pointer and may be null.
  void Init(BoostsPanelView& view, GameModel& gameModel, ShowWagerScreen& showWagerScreen,
            VBAudioController* audioController);
  void OnInit() override;
  void Cleanup() override;

  void OnSelectWildBall();
  void OnSelectExtraPattern();
  void OnSelectBonusPattern();
  void OnSelectCombo();

 private:
  void DeselectCombo();
  // The flag is a pointer to a bool member of GameModel, so a caller names the field to work on
  // together with the button that goes with it, and one routine can serve several boosts.
  void SelectSingle(bool GameModel::* flag, Engine::Button* button);
  void Click();

  // The plain pointers here own nothing, so the view and the model have to outlive the mediator's
  // use of them.
  BoostsPanelView* panel = nullptr;
  GameModel* gameModel = nullptr;
  Core::Ref<ShowWagerScreen> showWagerScreen;
  VBAudioController* audioController = nullptr;
};

// What each number of patterns on a card pays at the chosen bet per card.
class PaytableView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<PaytableView>& type);
  bool InitView() override;
  // A shorter list of multipliers repeats its last one; with none the rows stay as they are.
  void UpdatePayTable(std::int64_t betAmount, const std::vector<std::int32_t>* normal,
                      const std::vector<std::int32_t>* bonus);

  // Rows and multipliers are matched by position, so the order of the labels matters. With the
  // multipliers 2 and 5 and three rows, the rows use 2, 5 and 5.
  std::vector<Core::Ref<Engine::Label>> normalPatterns;
  std::vector<Core::Ref<Engine::Label>> bonusPatterns;
};

class PaytableMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<PaytableMediator>& type);
  void Init(PaytableView& view, ConfigModel& configModel, GameModel& gameModel,
            OnBetAmountChanged& onBetAmountChanged);
  void OnInit() override;
  void Cleanup() override;

 private:
  // Takes the bet as an amount per card, as PaytableView::UpdatePayTable does, and not as an index
  // into the bet options.
  void updatePayTable(std::int64_t betAmount);

  PaytableView* paytable = nullptr;
  ConfigModel* configModel = nullptr;
  GameModel* gameModel = nullptr;
  Core::Ref<OnBetAmountChanged> onBetAmountChanged;
};

class HelpButtonView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<HelpButtonView>& type);
  bool InitView() override;
  void OnToggle(bool val) override;
  void ResetViewPosition(const ResetViewPositionVO& vo) override;
  void PlayGameOverAnim(const GameOverDataVO& vo) override;
  void PlayGameStartAnim(const GameStartDataVO& vo) override;

  Core::Ref<Engine::Button> helpButton;
  bool isWagerPanel = false;
  Core::Ref<Engine::Node> resetTransform;

 private:
  void Slide(float to, float seconds);
  // Kept as a member so that a slide can still be reached after the call to Slide that started it
  // has returned.
  Core::Handle slide;
};

class HelpButtonMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<HelpButtonMediator>& type);
  // The last two arguments are pointers and may be null, unlike the references before them.
  void Init(HelpButtonView& view, SignalCreateDialogHelpScreen& signalCreateDialogHelpScreen,
            ConfigModel& configModel, StartBallCallerSignal& startBallCallerSignal,
            OnRollOutAllBalls& onRollOutAllBalls, OutOfBallsSignal& outOfBallsSignal, GameModel& gameModel,
            IContainerManager& containerManager, DialogManager* dialogManager,
            CommonGameObjectRefs* commonGameObjectRefs);
  void OnInit() override;
  void Cleanup() override;

 private:
  void OnHelpButtonClicked();
  // Here button is the HelpButtonView, so the call goes through the view's own OnToggle and not
  // straight to the engine's button inside it.
  void OnStartBallCall() { button->OnToggle(true); }
  // The counterpart of OnStartBallCall: the view is toggled off again once the balls have been
  // rolled out.
  void OnAllBallsRollOut() { button->OnToggle(false); }
  void OnOutOfBalls();
  std::string RunnerName() const;

  HelpButtonView* button = nullptr;
  Core::Ref<SignalCreateDialogHelpScreen> signalCreateDialogHelpScreen;
  ConfigModel* configModel = nullptr;
  Core::Ref<StartBallCallerSignal> startBallCallerSignal;
  Core::Ref<videobingo::OnRollOutAllBalls> onRollOutAllBalls;
  Core::Ref<OutOfBallsSignal> outOfBallsSignal;
  GameModel* gameModel = nullptr;
  IContainerManager* containerManager = nullptr;
  DialogManager* dialogManager = nullptr;
  CommonGameObjectRefs* commonGameObjectRefs = nullptr;
  Core::Handle delayed;
};

}  // namespace com::qorgames::videobingo

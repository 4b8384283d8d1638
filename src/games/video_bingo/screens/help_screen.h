// The help screen: pages of how to play, turned with Previous and Next, shown before any other waiting
// dialog. The main game and the wager screen show the bingo pages, a phone some more after them, and a meta
// game its own.
#pragma once

#include <vector>

#include "engine/ui/widgets.h"
#include "games/video_bingo/screens/dialogs.h"

namespace com::qorgames::videobingo {

class HelpScreenDialogView final : public DialogSceneView {
 public:
  static void Describe(Core::TypeTable<HelpScreenDialogView>& type);
  bool InitView() override;
  void Load() override;
  void Unload() override;
  ENUM_DIALOG_PRIORITY priority() const override { return ENUM_DIALOG_PRIORITY::HIGH; }
  void GoTo(std::int32_t index);
  void OnNextClick() { nextClickSignal->Dispatch(); }
  void OnPrevClick() { prevClickSignal->Dispatch(); }
  void OnCloseClick() { closeClickSignal->Dispatch(); }
  void Cleanup() override;

  std::vector<Core::Ref<Engine::Node>> screensMaingame;
  std::vector<Core::Ref<Engine::Node>> screensMetagame;
  std::vector<Core::Ref<Engine::Node>> screensMainPhoneOnly;
  Core::Ref<Engine::Button> NextButton;
  Core::Ref<Engine::Button> PrevButton;
  std::vector<Core::Ref<Engine::Node>> screensToShow;
  std::int32_t availableScreens = 0;
  std::int32_t _runningIndex = 0;
  Core::Own<injection::Signal<>> nextClickSignal = Core::Make<injection::Signal<>>();
  Core::Own<injection::Signal<>> prevClickSignal = Core::Make<injection::Signal<>>();
  Core::Own<injection::Signal<>> closeClickSignal = Core::Make<injection::Signal<>>();

 private:
  void ShowPage(std::int32_t index, bool show);
};

class HelpScreenDialogMediator final : public DialogSceneViewMediator {
 public:
  static void Describe(Core::TypeTable<HelpScreenDialogMediator>& type);
  void Init(HelpScreenDialogView& view, GameModel& gameModel, DialogManager* dialogManager);
  void OnInit() override;
  void Cleanup() override;

  // The pages for the game's state: the meta game's in a meta game, else the bingo pages and, on a phone,
  // the phone's after them.
  static std::vector<Core::Ref<Engine::Node>> SetScreens(const HelpScreenDialogView& view,
                                                         ENUM_GAME_STATE state, bool isPhone);

  void OnLoad() override;

 private:
  void UpdateButtonInteractivity();
  void OnNextClick();
  void OnPrevClick();
  void OnCloseClick();

  HelpScreenDialogView* help = nullptr;
  GameModel* gameModel = nullptr;
  DialogManager* dialogManager = nullptr;
  std::int32_t _currentScreen = 0;
};

}  // namespace com::qorgames::videobingo

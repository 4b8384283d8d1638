/*
 * Runs a paged help dialog: the view holds the page lists and shows one page at a time, while the
 * mediator picks the pages and decides how far a click may go. A button click reaches the view,
 * which dispatches a signal; the mediator hears it, moves _currentScreen and calls the view's
 * GoTo. The view's _runningIndex and the mediator's _currentScreen stand for the same page, so
 * both go back to 0 when the dialog loads. screensToShow and availableScreens are set together in
 * OnLoad and have to agree.
 */
#include "games/video_bingo/screens/help_screen.h"

#include "games/video_bingo/services/logging.h"

namespace com::qorgames::videobingo {

void HelpScreenDialogView::Describe(Core::TypeTable<HelpScreenDialogView>& type) {
  using Self = HelpScreenDialogView;
  type.Base<DialogSceneView>()
      .Field("screensMaingame", &Self::screensMaingame)
      .Field("screensMetagame", &Self::screensMetagame)
      .Field("screensMainPhoneOnly", &Self::screensMainPhoneOnly)
      .Field("NextButton", &Self::NextButton)
      .Field("PrevButton", &Self::PrevButton)
      .Method("OnNextClick", &Self::OnNextClick)
      .Method("OnPrevClick", &Self::OnPrevClick)
      .Method("OnCloseClick", &Self::OnCloseClick);
}

bool HelpScreenDialogView::InitView() {
  screensToShow.clear();
  return DialogSceneView::InitView();
}

void HelpScreenDialogView::ShowPage(std::int32_t index, bool show) {
  // An index outside the list is ignored, so with no pages ShowPage(0, true) does nothing; an
  // empty entry is skipped as well.
  if (index < 0 || index >= static_cast<std::int32_t>(screensToShow.size())) return;
  if (const auto& page = screensToShow[static_cast<std::size_t>(index)]) page->SetActive(show);
}

// The pages are chosen when the dialog becomes current; a showing without pages shows none.
void HelpScreenDialogView::Load() {
  DialogSceneView::Load();
  // The pages of all three lists go off first, chosen or not, so that one left active can't show
  // beside page 0.
  for (const auto* list : {&screensMaingame, &screensMetagame, &screensMainPhoneOnly}) {
    for (const auto& page : *list) {
      if (page) page->SetActive(false);
    }
  }
  _runningIndex = 0;
  ShowPage(0, true);
}

void HelpScreenDialogView::Unload() {
  DialogSceneView::Unload();
  ShowPage(_runningIndex, false);
}

void HelpScreenDialogView::GoTo(std::int32_t index) {
  // Just the upper end is tested here; the mediator's own tests keep the index at 0 or more.
  if (index >= availableScreens) return;
  ShowPage(_runningIndex, false);
  _runningIndex = index;
  ShowPage(index, true);
}

void HelpScreenDialogView::Cleanup() {
  try {
    for (const auto* list : {&screensMaingame, &screensMetagame, &screensMainPhoneOnly, &screensToShow}) {
      for (const auto& page : *list) {
        if (page) page->Destroy();
      }
    }
    screensToShow.clear();
    for (auto* signal : {&nextClickSignal, &prevClickSignal, &closeClickSignal}) {
      if (*signal) (*signal)->RemoveAllListeners();
    }
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[[HelpScreenDialogView]: Cleanup: Error", error));
  }
  // Outside the try, so the base class is still cleaned up after a logged exception.
  DialogSceneView::Cleanup();
}

void HelpScreenDialogMediator::Describe(Core::TypeTable<HelpScreenDialogMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&HelpScreenDialogMediator::Init);
}

void HelpScreenDialogMediator::Init(HelpScreenDialogView& view, GameModel& game, DialogManager* manager) {
  help = &view;
  gameModel = &game;
  dialogManager = manager;
}

void HelpScreenDialogMediator::OnInit() {
  DialogSceneViewMediator::OnInit();
  using Self = HelpScreenDialogMediator;
  help->nextClickSignal->AddListener(this, &Self::OnNextClick);
  help->prevClickSignal->AddListener(this, &Self::OnPrevClick);
  help->closeClickSignal->AddListener(this, &Self::OnCloseClick);
  // The buttons call the view, whose methods dispatch the signals heard above. A layout without
  // one of the buttons is accepted.
  if (help->NextButton) help->NextButton->onClick.Add(help, &HelpScreenDialogView::OnNextClick);
  if (help->PrevButton) help->PrevButton->onClick.Add(help, &HelpScreenDialogView::OnPrevClick);
  // Before the first load availableScreens is 0, so both tests fail (0 > 0 and 0 < -1) and both
  // buttons start disabled.
  UpdateButtonInteractivity();
}

void HelpScreenDialogMediator::Cleanup() {
  try {
    using Self = HelpScreenDialogMediator;
    help->nextClickSignal->RemoveListener(this, &Self::OnNextClick);
    help->prevClickSignal->RemoveListener(this, &Self::OnPrevClick);
    help->closeClickSignal->RemoveListener(this, &Self::OnCloseClick);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[HelpScreenDialogMediator]: Cleanup: Error", error));
  }
  DialogSceneViewMediator::Cleanup();
}

std::vector<Core::Ref<Engine::Node>> HelpScreenDialogMediator::SetScreens(const HelpScreenDialogView& view,
                                                                          ENUM_GAME_STATE state,
                                                                          bool isPhone) {
  std::vector<Core::Ref<Engine::Node>> pages;
  // Any state other than the two meta game ones gets the bingo pages, so a newly added state falls
  // here too.
  if (state != ENUM_GAME_STATE::META_GAME && state != ENUM_GAME_STATE::AUTO_OPEN_META_GAME) {
    pages = view.screensMaingame;
    if (isPhone)
      pages.insert(pages.end(), view.screensMainPhoneOnly.begin(), view.screensMainPhoneOnly.end());
  } else {
    pages = view.screensMetagame;
  }
  return pages;
}

void HelpScreenDialogMediator::OnLoad() {
  help->screensToShow = SetScreens(*help, gameModel->gameState, ConfigModel::isPhone());
  DialogSceneViewMediator::OnLoad();
  _currentScreen = 0;
  help->availableScreens = static_cast<std::int32_t>(help->screensToShow.size());
  UpdateButtonInteractivity();
}

void HelpScreenDialogMediator::UpdateButtonInteractivity() {
  if (help->PrevButton) help->PrevButton->SetInteractable(_currentScreen > 0);
  // With 3 pages, Next works on pages 0 and 1 and is off on page 2, since 2 < 2 fails.
  if (help->NextButton) help->NextButton->SetInteractable(_currentScreen < help->availableScreens - 1);
}

void HelpScreenDialogMediator::OnNextClick() {
  // The index is raised before the call, so the view's _runningIndex ends equal to _currentScreen;
  // on the last page nothing moves.
  if (_currentScreen < help->availableScreens - 1) help->GoTo(++_currentScreen);
  UpdateButtonInteractivity();
}

void HelpScreenDialogMediator::OnPrevClick() {
  if (_currentScreen > 0) help->GoTo(--_currentScreen);
  UpdateButtonInteractivity();
}

void HelpScreenDialogMediator::OnCloseClick() {
  if (dialogManager != nullptr) dialogManager->RemoveCurrent();
}

}  // namespace com::qorgames::videobingo

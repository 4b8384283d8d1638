/*
 * Builds tutorials from structured data and leads the player through their pages. A command parses
 * the data, creates one node per page, attaches a dialog view to a container and, two frames
 * later, gives it to the dialog manager. The view shows the page at _index, blocks input around
 * its highlight and remembers the action the page waits for. Mediators listen to game signals and
 * call ShowNext when the remembered action matches, while timers and taps can do the same. Page
 * nodes and page records are parallel lists, so both must be set, in the same order, before the
 * dialog is added.
 */
#include "games/video_bingo/screens/tutorials.h"

#include <cstdlib>

#include "engine/animation/tweens.h"
#include "engine/render/label.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"
#include "games/video_bingo/views/components.h"
#include "games/video_bingo/views/references.h"

namespace com::qorgames::videobingo {
namespace {

// Reads the leading number and ignores what follows: "2.5s" gives 2.5. Text without a number, as
// well as zero or a negative value, gives 0.
double ParseSeconds(const std::string& text) {
  char* end = nullptr;
  const double seconds = std::strtod(text.c_str(), &end);
  return end != text.c_str() && seconds > 0 ? seconds : 0;
}

// The manager that the command was given, or else the loaded main game's.
DialogManager* ResolveDialogManager(DialogManager* given) {
  if (given != nullptr) return given;
  const ReferenceCache* cache = ReferenceCache::instance();
  const GameObjectRefs* refs = cache != nullptr ? cache->gameObjectRefs.Get() : nullptr;
  return refs != nullptr && refs->_dialogManager ? refs->_dialogManager->Get<DialogManager>() : nullptr;
}

// References handed to the command win over the cached ones. The result can still be null, so
// users of it have to check.
GameObjectRefs* ResolveRefs(GameObjectRefs* given) {
  if (given != nullptr) return given;
  const ReferenceCache* cache = ReferenceCache::instance();
  return cache != nullptr ? cache->gameObjectRefs.Get() : nullptr;
}

// A missing or non-numeric field counts as 0. A transform that gives only x = 40 therefore places
// its child at (40, 0) with no rotation.
float Number(const Core::Value& value) {
  return value.IsNumber() ? value.ToFloat() : 0;
}

// Keeps "absent" apart from an empty text. Numbers are not converted: a timer value must be
// written as the text "3", since the number 3 becomes an empty value and so a time of 0.
std::optional<std::string> Text(const Core::Value& value) {
  return value.IsText() ? std::optional<std::string>(value.ToText()) : std::nullopt;
}

}  // namespace

// Throws invalid_argument if the value is not an object or a page has no assetName; other missing
// fields get defaults. Without a popups array the result has no pages, and such a tutorial closes
// as soon as it is shown.
std::shared_ptr<FTUEDialogVO> FTUEDialogVO::FromValue(const Core::Value& json) {
  if (!json.IsMap()) throw std::invalid_argument("A tutorial is an object.");
  auto vo = std::make_shared<FTUEDialogVO>();
  vo->_type = Text(json["type"]).value_or("");
  if (!json["popups"].IsArray()) return vo;
  for (const Core::Value& item : json["popups"].Items()) {
    FTUEDailogData& page = vo->popups.emplace_back();
    page._type = Text(item["type"]).value_or("");
    const std::optional<std::string> assetName = Text(item["assetName"]);
    if (!assetName) throw std::invalid_argument("A tutorial page names no template.");
    page.assetName = *assetName;
    page.text = Text(item["text"]);
    page.textPath = Text(item["textPath"]);
    // Stays unset unless the data holds an object, which is how SetNextPopupActive tells a page
    // without a highlight from one whose node cannot be found.
    if (item["highlight"].IsMap()) {
      page.highlight = DialogHighlight{
          Text(item["highlight"]["gameObject"]).value_or(""),
          item["highlight"]["toggleId"].IsInteger() ? item["highlight"]["toggleId"].ToInt32() : 0};
    }
    if (item["transforms"].IsArray()) {
      for (const Core::Value& transform : item["transforms"].Items()) {
        page.transforms.push_back({Text(transform["gameObject"]).value_or(""), Number(transform["x"]),
                                   Number(transform["y"]), Number(transform["rotationX"]),
                                   Number(transform["rotationY"]), Number(transform["rotationZ"])});
      }
    }
    if (item["actions"].IsArray()) {
      for (const Core::Value& action : item["actions"].Items())
        page.actions.push_back({Text(action["type"]).value_or(""), Text(action["value"]).value_or("")});
    }
  }
  return vo;
}

// The dialog.

void FTUEDialog::Describe(Core::TypeTable<FTUEDialog>& type) {
  type.Base<DialogView>();
}

bool FTUEDialog::InitView() {
  return DialogView::InitView();
}

// The data must have been set on the view before this. If it is of another type the cast gives
// null, and the pages then show without highlights or actions.
void FTUEDialog::Load() {
  _vo = std::dynamic_pointer_cast<FTUEDialogVO>(vo());
  GetNode().SetActive(true);
  DialogView::Load();
}

void FTUEDialog::Show() {
  // Sent before the check for pages, so listeners hear of an empty tutorial too.
  showSignal->Dispatch();
  // A tutorial without pages has nothing to show and closes.
  if (dialogs.empty()) {
    CloseAndRemovePopup();
    return;
  }
  SetNextPopupActive();
}

// Shows the page at _index without advancing it; ShowNext does the counting. An index outside the
// list is ignored.
void FTUEDialog::SetNextPopupActive() {
  if (_index < 0 || _index >= static_cast<std::int32_t>(dialogs.size())) return;
  if (const auto& page = dialogs[static_cast<std::size_t>(_index)]) page->SetActive(true);
  // Null when the data has fewer records than there are page nodes. The page is still shown, with
  // a full blocker and no actions.
  const FTUEDailogData* record = _vo != nullptr && _index < static_cast<std::int32_t>(_vo->popups.size())
                                     ? &_vo->popups[static_cast<std::size_t>(_index)]
                                     : nullptr;
  Engine::Node* parent = GetParentGameObject();
  Engine::Node* highlight = record != nullptr && record->highlight && parent != nullptr
                                ? parent->Find(record->highlight->gameObject)
                                : nullptr;
  Engine::Node* root = commonGameObjectRefs != nullptr ? commonGameObjectRefs->GetRoot() : nullptr;
  if (dialogManager != nullptr) {
    if (highlight != nullptr && root != nullptr) {
      const Engine::Rect rect = highlight->WorldRect();
      // The blocker's centre is given in the local space of the common root, so the world centre
      // has to be converted. The size is the highlight's own and is passed on unconverted.
      const Engine::Vec3 centre = root->WorldToLocal(Engine::Vec3(rect.Center(), 0));
      const Engine::Vec2 size = highlight->Size();
      dialogManager->UpdateBlocker(centre.x, centre.y, size.x, size.y);
    } else {
      // A page that names a highlight but cannot get one is still blocked over the full screen.
      // The breadcrumb is the only trace of the failed lookup.
      if (record != nullptr && record->highlight)
        VBLog::LeaveBreadcrumb("[FTUEDialog]: no highlight " + record->highlight->gameObject);
      dialogManager->ShowFullScreenBlocker();
    }
  }
  if (record != nullptr) {
    // Each action replaces the one before it as the active action, so with several on a page the
    // last one remains in _activeDialogAction.
    for (const DialogAction& action : record->actions) ExecuteAction(action);
  }
}

// Only timer actions start something here. The others are just remembered, and a mediator or a tap
// compares them later with what the player did.
void FTUEDialog::ExecuteAction(const DialogAction& action) {
  _activeDialogAction = action;
  if (!UsesTimers() || action.type != DialogActionTypes::Timer || timeManager == nullptr) return;
  auto timer = std::make_shared<Timer>();
  timer->time = static_cast<float>(ParseSeconds(action.value));
  // Copied because _index moves on. A timer started on page 1 that fires while page 2 is showing
  // finds a different index and does nothing.
  const std::int32_t page = _index;
  // A timer advances only the page that started it, and only while this tutorial lives.
  timer->callback = [self = Core::Ref<FTUEDialog>(this), page] {
    if (self && self->_index == page) self->ShowNext();
  };
  // Kept here as well as in the time manager, so that CancelPageTimers can still reach the
  // callback.
  pageTimers.push_back(timer);
  timeManager->AddTimer(timer);
}

// Empties the callbacks and drops this view's hold on the timers; it does not take them out of the
// time manager.
void FTUEDialog::CancelPageTimers() {
  for (const auto& timer : pageTimers) timer->callback = nullptr;
  pageTimers.clear();
}

// Leaves the current page and shows the next, or closes after the last. With two pages, leaving
// page 1 raises _index to 2, which equals the page count, so the tutorial is removed.
void FTUEDialog::ShowNext() {
  CancelPageTimers();
  pageLeftSignal->Dispatch(_index);
  // Has to run before the index goes up, because it hides the page that _index still points to.
  OnShowNext(_vo != nullptr ? _vo->type() : "");
  ++_index;
  if (_index < static_cast<std::int32_t>(dialogs.size())) {
    SetNextPopupActive();
  } else {
    CloseAndRemovePopup();
  }
}

// Only this tutorial leaves: whatever dialog is on screen otherwise stays.
void FTUEDialog::CloseAndRemovePopup() {
  if (dialogManager != nullptr) dialogManager->RemoveDialog(this);
}

// Hides the page being left for the sequential type only. With other types the earlier pages stay
// visible under the new one.
void FTUEDialog::OnShowNext(const std::string& renderType) {
  if (renderType != DialogRenderTypes::Sequencial) return;
  if (_index >= 0 && _index < static_cast<std::int32_t>(dialogs.size())) {
    if (const auto& page = dialogs[static_cast<std::size_t>(_index)]) page->SetActive(false);
  }
}

void FTUEDialog::OnClick(Engine::Button& button) {
  VBLog::LeaveBreadcrumb("[FTUEDialog]: OnClick " + button.GetNode().name);
}

// The node lives on for HIDE_SECONDS, so timers are cancelled now and cannot turn a page while the
// dialog is going away. The page nodes are children of the container and are destroyed with it.
void FTUEDialog::Unload() {
  CancelPageTimers();
  DialogView::Unload();
  dialogs.clear();
  GetNode().DestroyAfter(HIDE_SECONDS);
}

// Cancels timers again for a dialog that is cleaned up without an Unload; after one, the list is
// already empty.
void FTUEDialog::Cleanup() {
  CancelPageTimers();
  dialogs.clear();
  dialogManager = nullptr;
  timeManager = nullptr;
  DialogView::Cleanup();
}

void WagerScreenFTUEView::Describe(Core::TypeTable<WagerScreenFTUEView>& type) {
  type.Base<FTUEDialog>();
}

// The base only records the tap. Here it also turns the page, provided the active action's value
// is Close, whatever the action's type.
void MainGameFTUEView::OnClick(Engine::Button& button) {
  FTUEDialog::OnClick(button);
  if (_activeDialogAction.value == DialogActionValues::Close) ShowNext();
}

void MainGameDaubFTUEView::Describe(Core::TypeTable<MainGameDaubFTUEView>& type) {
  type.Base<FTUEDialog>();
}

// Swiping goes off as soon as the tutorial loads, before its first page is shown.
void MainGameDaubFTUEView::Load() {
  FTUEDialog::Load();
  if (toggleSwipe != nullptr) toggleSwipe->Dispatch(false);
}

void MainGameFTUESwipeView::Describe(Core::TypeTable<MainGameFTUESwipeView>& type) {
  type.Base<FTUEDialog>();
}

void MainGameFTUESwipeView::Show() {
  FTUEDialog::Show();
  // The view is passed as a parameter because a coroutine copies its parameters into its own
  // frame, while captures would die with this temporary lambda. It is checked again after the half
  // second, as the view may be gone by then.
  delayedToggle = StartRoutine([](Core::Ref<MainGameFTUESwipeView> view) -> Core::Routine {
    co_await Core::Seconds(0.5);
    if (view && view->toggleSwipe != nullptr) view->toggleSwipe->Dispatch(false);
  }(this));
}

void EaglePowerupFTUEView::Describe(Core::TypeTable<EaglePowerupFTUEView>& type) {
  type.Base<FTUEDialog>();
}

void RocketPowerupFTUEView::Describe(Core::TypeTable<RocketPowerupFTUEView>& type) {
  type.Base<FTUEDialog>();
}

// The mediators.

void FTUEDialogMediator::Describe(Core::TypeTable<FTUEDialogMediator>& type) {
  type.Base<VBMediator>().Inject(&FTUEDialogMediator::InjectShared);
}

void FTUEDialogMediator::InjectShared(DialogManager* manager, CommonGameObjectRefs* refs, TimeManager* time) {
  dialogManager = manager;
  commonGameObjectRefs = refs;
  timeManager = time;
}

// Hands the dialog what it needs for blocking and closing, but not the time manager. The wager and
// main game mediators add that themselves, and ExecuteAction starts no timer without one.
void FTUEDialogMediator::OnInit() {
  VBMediator::OnInit();
  FTUEDialog& dialog = Tutorial();
  dialog.dialogManager = dialogManager;
  dialog.commonGameObjectRefs = commonGameObjectRefs;
}

void MainGameFTUEMediator::Describe(Core::TypeTable<MainGameFTUEMediator>& type) {
  type.Base<FTUEDialogMediator>();
}

void MainGameFTUEMediator::OnInit() {
  FTUEDialogMediator::OnInit();
  Tutorial().timeManager = timeManager;
}

void FTUEDialogMediator::Cleanup() {
  try {
    FTUEDialog& dialog = Tutorial();
    dialog.showSignal->RemoveAllListeners();
    dialog.loadSignal->RemoveAllListeners();
    dialog.unloadSignal->RemoveAllListeners();
    dialog.pageLeftSignal->RemoveAllListeners();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[FTUEDialogMediator]: Cleanup: Error", error));
  }
  // Stands outside the try block so that the base is cleaned up even if clearing the signals
  // failed.
  DialogMediator::Cleanup();
}

void WagerScreenFTUEMediator::Describe(Core::TypeTable<WagerScreenFTUEMediator>& type) {
  type.Base<FTUEDialogMediator>().Inject(&WagerScreenFTUEMediator::Init);
}

void WagerScreenFTUEMediator::Init(WagerScreenFTUEView& view, PlayerModel& player, OnClickPlayBingo& play) {
  wager = &view;
  playerModel = &player;
  onClickPlayBingo = &play;
}

void WagerScreenFTUEMediator::OnInit() {
  FTUEDialogMediator::OnInit();
  wager->timeManager = timeManager;
  wager->playerModel = playerModel;
  onClickPlayBingo->AddListener(this, &WagerScreenFTUEMediator::OnPlayBingo);
}

// The listener may be gone already if play was tapped, so this removal can find nothing to remove.
void WagerScreenFTUEMediator::Cleanup() {
  if (onClickPlayBingo) onClickPlayBingo->RemoveListener(this, &WagerScreenFTUEMediator::OnPlayBingo);
  FTUEDialogMediator::Cleanup();
}

// The first tap on play moves the tutorial on, whatever its page waits for.
void WagerScreenFTUEMediator::OnPlayBingo() {
  // Removed before the page turns, so a second tap on play cannot skip another page.
  onClickPlayBingo->RemoveListener(this, &WagerScreenFTUEMediator::OnPlayBingo);
  // Stays set until the swipe tutorial's first page is left, where OnPageLeft clears it.
  playerModel->DisableSwipeOnFTUE = true;
  wager->ShowNext();
}

void MainGameDaubFTUEMediator::Describe(Core::TypeTable<MainGameDaubFTUEMediator>& type) {
  type.Base<MainGameFTUEMediator>().Inject(&MainGameDaubFTUEMediator::Init);
}

void MainGameDaubFTUEMediator::Init(MainGameDaubFTUEView& view, ToggleSwipe& toggle,
                                    ShowMainGameSwipeFTUE& show, FTUEDataModel& ftue) {
  daub = &view;
  toggleSwipe = &toggle;
  showSwipe = &show;
  ftueModel = &ftue;
  // Given to the view at injection and not in OnInit, unlike the swipe view's signal. The view's
  // Load dispatches on it.
  daub->toggleSwipe = &toggle;
}

// Chains the tutorials: when the daub tutorial unloads, the swipe tutorial is requested with its
// data from the model.
void MainGameDaubFTUEMediator::OnUnload() {
  showSwipe->Dispatch(ftueModel->FirstTimeMainGameSwipeVO);
}

void MainGameFTUESwipeMediator::Describe(Core::TypeTable<MainGameFTUESwipeMediator>& type) {
  type.Base<MainGameFTUEMediator>().Inject(&MainGameFTUESwipeMediator::Init);
}

void MainGameFTUESwipeMediator::Init(MainGameFTUESwipeView& view, ToggleSwipe& toggle, PlayerModel& player,
                                     FTUESwipeCardsCompleteSignal& swipedSignal,
                                     FTUESwapCardsCompleteSignal& swappedSignal,
                                     videobingo::OnValidDaub& valid, OnShowSwipeFTUE& shown) {
  swipe = &view;
  toggleSwipe = &toggle;
  playerModel = &player;
  swiped = &swipedSignal;
  swapped = &swappedSignal;
  validDaub = &valid;
  onShowSwipe = &shown;
}

// Swaps are not listened to yet; OnSwiped adds that listener after the first swipe.
void MainGameFTUESwipeMediator::OnInit() {
  MainGameFTUEMediator::OnInit();
  swipe->toggleSwipe = toggleSwipe.Get();
  swipe->playerModel = playerModel;
  using Self = MainGameFTUESwipeMediator;
  swipe->pageLeftSignal->AddListener(this, &Self::OnPageLeft);
  swiped->AddListener(this, &Self::OnSwiped);
  validDaub->AddListener(this, &Self::OnValidDaub);
}

void MainGameFTUESwipeMediator::OnShow() {
  if (ConfigModel::isPhone()) onShowSwipe->Dispatch();
}

// The page number is the one being left, counted from 0. Leaving the first page gives swiping back
// to the player, and later pages change nothing.
void MainGameFTUESwipeMediator::OnPageLeft(std::int32_t page) {
  if (page != 0) return;
  playerModel->DisableSwipeOnFTUE = false;
  toggleSwipe->Dispatch(true);
}

// Stays attached until unload, so every valid daub is tested, but the page turns only while it
// waits for a daub.
void MainGameFTUESwipeMediator::OnValidDaub(DaubVO) {
  if (swipe->ActiveActionIs(DialogActionTypes::Daub, DialogActionValues::Close)) swipe->ShowNext();
}

// The first swipe moves the listening on to swaps, whatever the page waits for.
void MainGameFTUESwipeMediator::OnSwiped() {
  swiped->RemoveListener(this, &MainGameFTUESwipeMediator::OnSwiped);
  swapped->AddListener(this, &MainGameFTUESwipeMediator::OnSwapped);
  if (swipe->ActiveActionIs(DialogActionTypes::Swipe, DialogActionValues::Close)) swipe->ShowNext();
}

// Heard once, like the first swipe. A swap made while the page waits for something else uses up
// the listener without turning the page.
void MainGameFTUESwipeMediator::OnSwapped() {
  swapped->RemoveListener(this, &MainGameFTUESwipeMediator::OnSwapped);
  if (swipe->ActiveActionIs(DialogActionTypes::Swap, DialogActionValues::Close)) swipe->ShowNext();
}

// The swap listener may never have been added if the player did not swipe. The page listener is
// left to Cleanup, which clears the dialog's own signals.
void MainGameFTUESwipeMediator::OnUnload() {
  using Self = MainGameFTUESwipeMediator;
  swiped->RemoveListener(this, &Self::OnSwiped);
  swapped->RemoveListener(this, &Self::OnSwapped);
  validDaub->RemoveListener(this, &Self::OnValidDaub);
}

void EaglePowerupFTUEMediator::Describe(Core::TypeTable<EaglePowerupFTUEMediator>& type) {
  type.Base<FTUEDialogMediator>().Inject(&EaglePowerupFTUEMediator::Init);
}

void EaglePowerupFTUEMediator::Init(EaglePowerupFTUEView& view, SingleDaubBoostPurchasedSignal& bought,
                                    SingleDaubBoostCompleteSignal& done) {
  eagle = &view;
  purchased = &bought;
  complete = &done;
}

void EaglePowerupFTUEMediator::OnInit() {
  FTUEDialogMediator::OnInit();
  purchased->AddListener(this, &EaglePowerupFTUEMediator::OnPurchased);
  complete->AddListener(this, &EaglePowerupFTUEMediator::OnComplete);
}

// Purchases made while the page waits for something else are ignored, and the listener stays on
// for a later one.
void EaglePowerupFTUEMediator::OnPurchased() {
  if (eagle->ActiveActionIs(DialogActionTypes::Purchase, DialogActionValues::Close)) eagle->ShowNext();
}

// Asks the dialog manager, not this tutorial, for what comes next. OnUnload takes off only the
// purchase listener, so this one remains until the boost completes.
void EaglePowerupFTUEMediator::OnComplete() {
  complete->RemoveListener(this, &EaglePowerupFTUEMediator::OnComplete);
  if (dialogManager != nullptr) dialogManager->ShowNext();
}

void EaglePowerupFTUEMediator::OnUnload() {
  purchased->RemoveListener(this, &EaglePowerupFTUEMediator::OnPurchased);
}

void RocketPowerupFTUEMediator::Describe(Core::TypeTable<RocketPowerupFTUEMediator>& type) {
  type.Base<FTUEDialogMediator>().Inject(&RocketPowerupFTUEMediator::Init);
}

void RocketPowerupFTUEMediator::Init(RocketPowerupFTUEView& view, ExtraDaubsBoostPurchasedSignal& bought,
                                     ApplyGuaranteedDaub& apply) {
  rocket = &view;
  purchased = &bought;
  applyGuaranteedDaub = &apply;
}

// Same pattern as the eagle tutorial: a purchase turns the page, and the use of the boost moves
// the dialog manager on.
void RocketPowerupFTUEMediator::OnInit() {
  FTUEDialogMediator::OnInit();
  purchased->AddListener(this, &RocketPowerupFTUEMediator::OnPurchased);
  applyGuaranteedDaub->AddListener(this, &RocketPowerupFTUEMediator::OnApplied);
}

void RocketPowerupFTUEMediator::OnPurchased() {
  if (rocket->ActiveActionIs(DialogActionTypes::Purchase, DialogActionValues::Close)) rocket->ShowNext();
}

// Runs once, whichever daub type was applied.
void RocketPowerupFTUEMediator::OnApplied(ENUM_DAUB_TYPE) {
  applyGuaranteedDaub->RemoveListener(this, &RocketPowerupFTUEMediator::OnApplied);
  if (dialogManager != nullptr) dialogManager->ShowNext();
}

void RocketPowerupFTUEMediator::OnUnload() {
  purchased->RemoveListener(this, &RocketPowerupFTUEMediator::OnPurchased);
}

// The commands.

void VBFTUEDialogCommand::InitShared(FTUEDialogData newData, DialogManager* manager,
                                     GameObjectRefs* newRefs) {
  // Both lookups can end in null. Build then creates no dialog without a manager, while missing
  // references only leave the view without its screen node.
  data = std::move(newData);
  dialogManager = ResolveDialogManager(manager);
  refs = ResolveRefs(newRefs);
}

// AfterStart follows the start of the routine, not its end. The wager tutorial's "start" event is
// thus sent before the dialog is added, and does not prove that the pages could be built.
void VBFTUEDialogCommand::Execute() {
  CoroutineManager::StartCoroutine(COROUTINE_KEY, Build());
  VBLog::LeaveBreadcrumb("[" + Name() + "]");
  AfterStart();
}

// Returns null if the asset references, the named template or the dialog manager are missing. The
// new page hangs under the manager's node until Build moves it into the container.
Engine::Node* VBFTUEDialogCommand::CreatePopup(const std::string& type, const std::string&) {
  const ReferenceCache* cache = ReferenceCache::instance();
  const auto* assets =
      cache != nullptr && cache->assetRefs ? dynamic_cast<AssetReference*>(cache->assetRefs.Get()) : nullptr;
  Engine::Template* popup = assets != nullptr ? assets->GetPopupByName(type) : nullptr;
  if (popup == nullptr || dialogManager == nullptr) return nullptr;
  return &popup->Instantiate(&dialogManager->GetNode());
}

Core::Routine VBFTUEDialogCommand::Build() {
  // Holds the command for as long as the routine runs, so its members can still be used after the
  // frame waits. Every exit, early or not, releases it.
  const Core::Own<VBFTUEDialogCommand> self(this);
  try {
    vo = FTUEDialogVO::FromValue(data);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[" + Name() + "]: Error", error));
    co_return;
  }
  _dialogs.clear();
  for (const FTUEDailogData& page : vo->popups) {
    Engine::Node* node = CreatePopup(page.assetName, "");
    // A tutorial is built whole or not at all: one page that cannot be created destroys those
    // already made.
    if (node == nullptr) {
      VBLog::LogHandledException(LogException("[" + Name() + "]: no tutorial page " + page.assetName));
      for (const auto& built : _dialogs) {
        if (built) built->Destroy();
      }
      co_return;
    }
    // Added before the transforms are applied, so that a missing child below also destroys this
    // page.
    _dialogs.push_back(node);
    for (const DialogComponentTransform& transform : page.transforms) {
      Engine::Node* child = node->Find(transform.gameObject);
      if (child == nullptr) {
        VBLog::LogHandledException(LogException("[" + Name() + "]: no child " + transform.gameObject));
        for (const auto& built : _dialogs) {
          if (built) built->Destroy();
        }
        co_return;
      }
      child->SetLocalPosition(Engine::Vec3(transform.x, transform.y, 0));
      child->SetLocalEuler({transform.rotationX, transform.rotationY, transform.rotationZ});
    }
    // Needs both the text and the path. A missing child or label is passed over here and the
    // template's own text stays, whereas a missing transform child ends the build.
    if (page.text && page.textPath) {
      if (Engine::Node* child = node->Find(*page.textPath)) {
        if (auto* label = child->Get<Engine::Label>()) label->text = *page.text;
      }
    }
  }
  // Reached with a null manager only when there are no pages, because CreatePopup fails without
  // one.
  if (dialogManager == nullptr) co_return;
  Engine::Node& container = dialogManager->GetNode().CreateChild("");
  container.SetSize({960, 640});
  container.SetPosition(Engine::Vec3(dialogManager->GetNode().Position()));
  FTUEDialog& view = AttachView(container);
  // Pages and data are set before AddDialog, as the view reads them when it loads and shows. One
  // node was added per record, so the same index fits both lists.
  view.dialogs = _dialogs;
  view.SetVo(vo);
  // Moves each page into the container, centres it and resets its scale. All start hidden, and
  // SetNextPopupActive turns them on one by one.
  for (const auto& page : _dialogs) {
    if (!page) continue;
    page->SetParent(&container);
    page->SetLocalPosition(Engine::Vec3(0));
    page->SetLocalScale(1);
    page->SetActive(false);
  }
  co_await Core::EndOfFrame();
  co_await Core::EndOfFrame();
  // The container can be marked for destruction during the two frames, so it is checked again
  // before the dialog is added.
  if (dialogManager != nullptr && !container.IsBeingDestroyed()) dialogManager->AddDialog(view);
}

void ShowWagerScreenFTUECommand::Describe(Core::TypeTable<ShowWagerScreenFTUECommand>& type) {
  type.Base<VBCommand>().Inject(&ShowWagerScreenFTUECommand::Init);
}

void ShowWagerScreenFTUECommand::Init(FTUEDialogData newData, DialogManager* manager, GameObjectRefs* newRefs,
                                      VbSendAnalytics& send) {
  InitShared(std::move(newData), manager, newRefs);
  analytics = &send;
}

// AttachView is where the commands differ: each names the container and picks the view class,
// while Build does the rest. The wager screen node depends on the device type and is null without
// references.
FTUEDialog& ShowWagerScreenFTUECommand::AttachView(Engine::Node& container) {
  container.name = "WagerScreen-FTUE";
  auto& view = container.Add<WagerScreenFTUEView>();
  view.wagerScreen = refs != nullptr ? refs->GetWagerScreen(CurrentDeviceType()) : nullptr;
  return view;
}

void ShowWagerScreenFTUECommand::AfterStart() {
  analytics->Dispatch({VB_ANALYTICS_EVENTS::FtueMain, {std::string("start")}});
}

void ShowMainGameDaubFTUECommand::Describe(Core::TypeTable<ShowMainGameDaubFTUECommand>& type) {
  type.Base<VBCommand>().Inject(&ShowMainGameDaubFTUECommand::Init);
}

void ShowMainGameDaubFTUECommand::Init(FTUEDialogData newData, DialogManager* manager,
                                       GameObjectRefs* newRefs) {
  InitShared(std::move(newData), manager, newRefs);
}

FTUEDialog& ShowMainGameDaubFTUECommand::AttachView(Engine::Node& container) {
  container.name = "MainGame-Daub-FTUE";
  return container.Add<MainGameDaubFTUEView>();
}

void ShowMainGameSwipeFTUECommand::Describe(Core::TypeTable<ShowMainGameSwipeFTUECommand>& type) {
  type.Base<VBCommand>().Inject(&ShowMainGameSwipeFTUECommand::Init);
}

void ShowMainGameSwipeFTUECommand::Init(FTUEDialogData newData, DialogManager* manager,
                                        GameObjectRefs* newRefs) {
  InitShared(std::move(newData), manager, newRefs);
}

// The view gets the main game node for the current device type, or null if no references were
// resolved.
FTUEDialog& ShowMainGameSwipeFTUECommand::AttachView(Engine::Node& container) {
  container.name = "MainGame-Swipe-FTUE";
  auto& view = container.Add<MainGameFTUESwipeView>();
  view.mainGame = refs != nullptr ? refs->GetMainGame(CurrentDeviceType()) : nullptr;
  return view;
}

void ShowMainGameEaglePowerupFTUECommand::Describe(
    Core::TypeTable<ShowMainGameEaglePowerupFTUECommand>& type) {
  type.Base<VBCommand>().Inject(&ShowMainGameEaglePowerupFTUECommand::Init);
}

void ShowMainGameEaglePowerupFTUECommand::Init(FTUEDialogData newData, DialogManager* manager,
                                               GameObjectRefs* newRefs) {
  InitShared(std::move(newData), manager, newRefs);
}

// Runs inside Build, before the pages are handed over, so the view has no pages yet at this point.
FTUEDialog& ShowMainGameEaglePowerupFTUECommand::AttachView(Engine::Node& container) {
  container.name = "MainGame-EaglePowerup-FTUE";
  auto& view = container.Add<EaglePowerupFTUEView>();
  view.mainGame = refs != nullptr ? refs->GetMainGame(CurrentDeviceType()) : nullptr;
  return view;
}

void ShowMainGameRocketPowerupFTUECommand::Describe(
    Core::TypeTable<ShowMainGameRocketPowerupFTUECommand>& type) {
  type.Base<VBCommand>().Inject(&ShowMainGameRocketPowerupFTUECommand::Init);
}

void ShowMainGameRocketPowerupFTUECommand::Init(FTUEDialogData newData, DialogManager* manager,
                                                GameObjectRefs* newRefs) {
  InitShared(std::move(newData), manager, newRefs);
}

// Like the eagle version but with the rocket view, whose mediator listens for the extra daubs
// purchase.
FTUEDialog& ShowMainGameRocketPowerupFTUECommand::AttachView(Engine::Node& container) {
  container.name = "MainGame-RocketPowerup-FTUE";
  auto& view = container.Add<RocketPowerupFTUEView>();
  view.mainGame = refs != nullptr ? refs->GetMainGame(CurrentDeviceType()) : nullptr;
  return view;
}

}  // namespace com::qorgames::videobingo

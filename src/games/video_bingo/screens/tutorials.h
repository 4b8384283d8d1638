// A new player's tutorials: the wager screen, daubing, swiping the cards and, in a free round, the eagle's
// and the rocket's free uses. Each is a dialog built at run time from its sequence of pages, shown page by
// page until the action that each page waits for, and destroyed when it closes.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/widgets.h"
#include "games/video_bingo/screens/dialogs.h"

namespace com::qorgames::videobingo {

class Timer;
class TimeManager;

namespace DialogRenderTypes {
inline constexpr char Overlay[] = "Overlay";
inline constexpr char Sequencial[] = "Sequential";
}  // namespace DialogRenderTypes
namespace DialogActionTypes {
inline constexpr char Timer[] = "timer";
inline constexpr char Click[] = "click";
inline constexpr char Swipe[] = "swipe";
inline constexpr char Swap[] = "swap";
inline constexpr char Daub[] = "daub";
inline constexpr char Purchase[] = "purchase";
}  // namespace DialogActionTypes
namespace DialogActionValues {
inline constexpr char Close[] = "close";
}  // namespace DialogActionValues
namespace DialogTypes {
inline constexpr char GenericDialog1[] = "genericpopup1";
inline constexpr char GenericDialog2[] = "genericpopup2";
}  // namespace DialogTypes
CORE_ENUM(ENUM_DIALOG_TYPE, DEFAULT = -1, GenericDialog1 = 0, GenericDialog2 = 1, GenericPopup3 = 2);

struct DialogAction {
  std::string type;
  std::string value;
};

struct DialogHighlight {
  std::string gameObject;
  std::int32_t toggleId = 0;
};

struct DialogComponentTransform {
  std::string gameObject;
  float x = 0, y = 0, rotationX = 0, rotationY = 0, rotationZ = 0;
};

// One page of a tutorial.
struct FTUEDailogData : DialogVO {
  std::string assetName;
  std::optional<std::string> text;
  std::optional<std::string> textPath;
  std::optional<DialogHighlight> highlight;
  std::vector<DialogComponentTransform> transforms;
  std::vector<DialogAction> actions;
};

// One tutorial: its render type and its pages, read from its member of the tutorial text; other members are
// ignored. Throws for a sequence that is no object or a page without a template name.
struct FTUEDialogVO : DialogVO {
  static std::shared_ptr<FTUEDialogVO> FromValue(const Core::Value& json);

  std::vector<FTUEDailogData> popups;
};

// A tutorial dialog. Its pages are children of its node; it leaves when its last page's action comes.
class FTUEDialog : public DialogView {
 public:
  static void Describe(Core::TypeTable<FTUEDialog>& type);
  bool InitView() override;
  void Load() override;
  void Show() override;
  // The object goes once the shrink of its hiding is over.
  void Unload() override;
  void Cleanup() override;

  // The object below which highlights are found; none by default.
  virtual Engine::Node* GetParentGameObject() const { return nullptr; }
  virtual void SetNextPopupActive();
  virtual void ExecuteAction(const DialogAction& action);
  virtual void OnShowNext(const std::string& renderType);
  void OnClick(Engine::Button& button) override;
  void ShowNext();
  void CloseAndRemovePopup();
  std::int32_t dialogIndex() const { return _index; }
  bool ActiveActionIs(const char* type, const char* value) const {
    return _activeDialogAction.type == type && _activeDialogAction.value == value;
  }
  const FTUEDialogVO* Sequence() const { return _vo.get(); }

  std::vector<Core::Ref<Engine::Node>> dialogs;
  DialogAction _activeDialogAction;
  CommonGameObjectRefs* commonGameObjectRefs = nullptr;
  DialogManager* dialogManager = nullptr;
  TimeManager* timeManager = nullptr;
  // The page that is left, before the next one shows.
  Core::Own<injection::Signal<std::int32_t>> pageLeftSignal = Core::Make<injection::Signal<std::int32_t>>();

 protected:
  // Whether a page's timer may advance it; the power-up tutorials start none.
  virtual bool UsesTimers() const { return false; }
  void CancelPageTimers();

  std::shared_ptr<FTUEDialogVO> _vo;
  std::int32_t _index = 0;
  std::vector<std::shared_ptr<Timer>> pageTimers;
};

class WagerScreenFTUEView final : public FTUEDialog {
 public:
  static void Describe(Core::TypeTable<WagerScreenFTUEView>& type);
  Engine::Node* GetParentGameObject() const override { return wagerScreen; }

  PlayerModel* playerModel = nullptr;
  Engine::Node* wagerScreen = nullptr;

 protected:
  bool UsesTimers() const override { return true; }
};

// The daub and swipe tutorials: timers advance their pages, and so does any button while the action closes.
class MainGameFTUEView : public FTUEDialog {
 public:
  void OnClick(Engine::Button& button) override;

 protected:
  bool UsesTimers() const override { return true; }
};

class MainGameDaubFTUEView final : public MainGameFTUEView {
 public:
  static void Describe(Core::TypeTable<MainGameDaubFTUEView>& type);
  void Load() override;

  ToggleSwipe* toggleSwipe = nullptr;
};

class MainGameFTUESwipeView final : public MainGameFTUEView {
 public:
  static void Describe(Core::TypeTable<MainGameFTUESwipeView>& type);
  void Show() override;
  Engine::Node* GetParentGameObject() const override { return mainGame; }

  ToggleSwipe* toggleSwipe = nullptr;
  PlayerModel* playerModel = nullptr;
  Engine::Node* mainGame = nullptr;

 private:
  Core::Handle delayedToggle;
};

class EaglePowerupFTUEView final : public FTUEDialog {
 public:
  static void Describe(Core::TypeTable<EaglePowerupFTUEView>& type);
  Engine::Node* GetParentGameObject() const override { return mainGame; }

  Engine::Node* mainGame = nullptr;
};

class RocketPowerupFTUEView final : public FTUEDialog {
 public:
  static void Describe(Core::TypeTable<RocketPowerupFTUEView>& type);
  Engine::Node* GetParentGameObject() const override { return mainGame; }

  Engine::Node* mainGame = nullptr;
};

// What every tutorial's mediator does: hands the view the manager and the references. Those whose pages run
// on timers hand over the time manager too.
class FTUEDialogMediator : public DialogMediator {
 public:
  static void Describe(Core::TypeTable<FTUEDialogMediator>& type);
  void InjectShared(DialogManager* dialogManager, CommonGameObjectRefs* commonGameObjectRefs,
                    TimeManager* timeManager);
  void OnInit() override;
  void Cleanup() override;

 protected:
  virtual FTUEDialog& Tutorial() = 0;
  void OnShow() override {}
  void OnLoad() override {}
  void OnUnload() override {}

  DialogManager* dialogManager = nullptr;
  CommonGameObjectRefs* commonGameObjectRefs = nullptr;
  TimeManager* timeManager = nullptr;
};

class WagerScreenFTUEMediator final : public FTUEDialogMediator {
 public:
  static void Describe(Core::TypeTable<WagerScreenFTUEMediator>& type);
  void Init(WagerScreenFTUEView& view, PlayerModel& playerModel, OnClickPlayBingo& onClickPlayBingo);
  void OnInit() override;
  void Cleanup() override;

 protected:
  FTUEDialog& Tutorial() override { return *wager; }

 private:
  void OnPlayBingo();

  WagerScreenFTUEView* wager = nullptr;
  PlayerModel* playerModel = nullptr;
  Core::Ref<OnClickPlayBingo> onClickPlayBingo;
};

// The daub and swipe tutorials' base: their pages run on timers, so it hands the view the time manager.
class MainGameFTUEMediator : public FTUEDialogMediator {
 public:
  static void Describe(Core::TypeTable<MainGameFTUEMediator>& type);
  void OnInit() override;
};

class MainGameDaubFTUEMediator final : public MainGameFTUEMediator {
 public:
  static void Describe(Core::TypeTable<MainGameDaubFTUEMediator>& type);
  void Init(MainGameDaubFTUEView& view, ToggleSwipe& toggleSwipe, ShowMainGameSwipeFTUE& showSwipe,
            FTUEDataModel& ftueModel);

 protected:
  FTUEDialog& Tutorial() override { return *daub; }
  void OnUnload() override;

 private:
  MainGameDaubFTUEView* daub = nullptr;
  Core::Ref<ToggleSwipe> toggleSwipe;
  Core::Ref<ShowMainGameSwipeFTUE> showSwipe;
  FTUEDataModel* ftueModel = nullptr;
};

class MainGameFTUESwipeMediator final : public MainGameFTUEMediator {
 public:
  static void Describe(Core::TypeTable<MainGameFTUESwipeMediator>& type);
  void Init(MainGameFTUESwipeView& view, ToggleSwipe& toggleSwipe, PlayerModel& playerModel,
            FTUESwipeCardsCompleteSignal& swiped, FTUESwapCardsCompleteSignal& swapped,
            OnValidDaub& validDaub, OnShowSwipeFTUE& onShowSwipe);
  void OnInit() override;

 protected:
  FTUEDialog& Tutorial() override { return *swipe; }
  void OnShow() override;
  void OnUnload() override;

 private:
  void OnPageLeft(std::int32_t page);
  void OnSwiped();
  void OnSwapped();
  void OnValidDaub(DaubVO daub);

  MainGameFTUESwipeView* swipe = nullptr;
  Core::Ref<ToggleSwipe> toggleSwipe;
  PlayerModel* playerModel = nullptr;
  Core::Ref<FTUESwipeCardsCompleteSignal> swiped;
  Core::Ref<FTUESwapCardsCompleteSignal> swapped;
  Core::Ref<videobingo::OnValidDaub> validDaub;
  Core::Ref<OnShowSwipeFTUE> onShowSwipe;
};

// The eagle's free use: its purchase advances the pages, and its animation's end lets the queue go on.
class EaglePowerupFTUEMediator final : public FTUEDialogMediator {
 public:
  static void Describe(Core::TypeTable<EaglePowerupFTUEMediator>& type);
  void Init(EaglePowerupFTUEView& view, SingleDaubBoostPurchasedSignal& purchased,
            SingleDaubBoostCompleteSignal& complete);
  void OnInit() override;

 protected:
  FTUEDialog& Tutorial() override { return *eagle; }
  void OnUnload() override;

 private:
  void OnPurchased();
  void OnComplete();

  EaglePowerupFTUEView* eagle = nullptr;
  Core::Ref<SingleDaubBoostPurchasedSignal> purchased;
  Core::Ref<SingleDaubBoostCompleteSignal> complete;
};

class RocketPowerupFTUEMediator final : public FTUEDialogMediator {
 public:
  static void Describe(Core::TypeTable<RocketPowerupFTUEMediator>& type);
  void Init(RocketPowerupFTUEView& view, ExtraDaubsBoostPurchasedSignal& purchased,
            ApplyGuaranteedDaub& applyGuaranteedDaub);
  void OnInit() override;

 protected:
  FTUEDialog& Tutorial() override { return *rocket; }
  void OnUnload() override;

 private:
  void OnPurchased();
  void OnApplied(ENUM_DAUB_TYPE type);

  RocketPowerupFTUEView* rocket = nullptr;
  Core::Ref<ExtraDaubsBoostPurchasedSignal> purchased;
  Core::Ref<ApplyGuaranteedDaub> applyGuaranteedDaub;
};

// Builds a tutorial from its sequence: its pages from their templates, placed and filled, under a new dialog
// object, queued two frame ends later.
class VBFTUEDialogCommand : public VBCommand {
 public:
  static constexpr char COROUTINE_KEY[] = "Default-Coroutine";

  void Execute() override;

 protected:
  void InitShared(FTUEDialogData data, DialogManager* dialogManager, GameObjectRefs* refs);
  // Names the object and puts the tutorial's view on it.
  virtual FTUEDialog& AttachView(Engine::Node& container) = 0;
  virtual std::string Name() const = 0;
  virtual void AfterStart() {}
  // Null, and the tutorial is not shown, for a template that the game lacks.
  Engine::Node* CreatePopup(const std::string& type, const std::string& data);
  Core::Routine Build();

  FTUEDialogData data;
  std::shared_ptr<FTUEDialogVO> vo;
  DialogManager* dialogManager = nullptr;
  GameObjectRefs* refs = nullptr;
  std::vector<Core::Ref<Engine::Node>> _dialogs;
};

class ShowWagerScreenFTUECommand final : public VBFTUEDialogCommand {
 public:
  static void Describe(Core::TypeTable<ShowWagerScreenFTUECommand>& type);
  void Init(FTUEDialogData data, DialogManager* dialogManager, GameObjectRefs* refs,
            VbSendAnalytics& analytics);

 protected:
  FTUEDialog& AttachView(Engine::Node& container) override;
  std::string Name() const override { return "ShowWagerScreenFTUECommand"; }
  void AfterStart() override;

 private:
  VbSendAnalytics* analytics = nullptr;
};

class ShowMainGameDaubFTUECommand final : public VBFTUEDialogCommand {
 public:
  static void Describe(Core::TypeTable<ShowMainGameDaubFTUECommand>& type);
  void Init(FTUEDialogData data, DialogManager* dialogManager, GameObjectRefs* refs);

 protected:
  FTUEDialog& AttachView(Engine::Node& container) override;
  std::string Name() const override { return "ShowMainGameDaubFTUECommand"; }
};

class ShowMainGameSwipeFTUECommand final : public VBFTUEDialogCommand {
 public:
  static void Describe(Core::TypeTable<ShowMainGameSwipeFTUECommand>& type);
  void Init(FTUEDialogData data, DialogManager* dialogManager, GameObjectRefs* refs);

 protected:
  FTUEDialog& AttachView(Engine::Node& container) override;
  std::string Name() const override { return "ShowMainGameSwipeFTUECommand"; }
};

class ShowMainGameEaglePowerupFTUECommand final : public VBFTUEDialogCommand {
 public:
  static void Describe(Core::TypeTable<ShowMainGameEaglePowerupFTUECommand>& type);
  void Init(FTUEDialogData data, DialogManager* dialogManager, GameObjectRefs* refs);

 protected:
  FTUEDialog& AttachView(Engine::Node& container) override;
  std::string Name() const override { return "ShowMainGameEaglePowerupFTUECommand"; }
};

class ShowMainGameRocketPowerupFTUECommand final : public VBFTUEDialogCommand {
 public:
  static void Describe(Core::TypeTable<ShowMainGameRocketPowerupFTUECommand>& type);
  void Init(FTUEDialogData data, DialogManager* dialogManager, GameObjectRefs* refs);

 protected:
  FTUEDialog& AttachView(Engine::Node& container) override;
  std::string Name() const override { return "ShowMainGameRocketPowerupFTUECommand"; }
};

}  // namespace com::qorgames::videobingo

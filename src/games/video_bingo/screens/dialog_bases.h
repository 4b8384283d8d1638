// Every pop-up of the game goes through one dialog manager, which shows one dialog at a time above a blocker
// of every touch behind it, with the game paused while one is up. Two families of dialog fill its contract:
// scene dialogs, placed in the scene once and reused each time they are queued, and tutorial dialogs, built
// at run time from data and destroyed when they close.
#pragma once

#include <deque>
#include <vector>

#include "engine/ui/widgets.h"
#include "games/video_bingo/round/commands.h"
#include "games/video_bingo/views/view_bases.h"

namespace com::qorgames::videobingo {

class AssetManager;

// A dialog of the scene. When it closes it goes back under the parent it had at first, at its first place in
// the world, one frame later. One without an authored rest place is switched off at once, so that a closed
// dialog is never left drawn over the game.
class DialogSceneView : public VBSceneView, public IDialog {
 public:
  static void Describe(Core::TypeTable<DialogSceneView>& type);
  bool InitView() override;
  void Cleanup() override;

  const DialogVOPtr& vo() const override { return _vo; }
  void SetVo(DialogVOPtr vo) override { _vo = std::move(vo); }
  // Collects every button below it, inactive ones included, then tells the mediator.
  void Load() override;
  void Show() override { showSignal->Dispatch(); }
  void Hide() override { hideSignal->Dispatch(); }
  void Unload() override { unloadSignal->Dispatch(); }
  virtual void OnHide() {}
  virtual void OnShow() {}
  virtual void OnLoad() {}
  virtual void OnUnload();
  ENUM_DIALOG_PRIORITY priority() const override { return ENUM_DIALOG_PRIORITY::LOW; }
  Engine::Node& gameObj() override { return GetNode(); }

  Core::Own<injection::Signal<>> showSignal = Core::Make<injection::Signal<>>();
  Core::Own<injection::Signal<>> hideSignal = Core::Make<injection::Signal<>>();
  Core::Own<injection::Signal<>> loadSignal = Core::Make<injection::Signal<>>();
  Core::Own<injection::Signal<>> unloadSignal = Core::Make<injection::Signal<>>();
  std::vector<Core::Ref<Engine::Button>> btns;
  Core::Ref<Engine::Node> parentTransform;
  Core::Ref<Engine::Node> restPlace;

 private:
  DialogVOPtr _vo;
  Core::Handle returnRoutine;
};

// The mediator of a scene dialog: it hears the dialog's four signals and passes them to the view's hooks.
class DialogSceneViewMediator : public VBSceneMediator {
 public:
  void OnInit() override;
  void Cleanup() override;
  virtual void OnHide();
  virtual void OnShow();
  virtual void OnLoad();
  virtual void OnUnload();

 protected:
  DialogSceneView* SceneDialog() const { return dynamic_cast<DialogSceneView*>(view.Get()); }
};

// A tutorial's dialog: each of its buttons is heard while it is loaded, and it shrinks away when it hides.
class DialogView : public VBView, public IDialog {
 public:
  static constexpr float HIDE_SECONDS = 0.15f;

  static void Describe(Core::TypeTable<DialogView>& type);
  bool InitView() override { return true; }

  const DialogVOPtr& vo() const override { return _vo; }
  void SetVo(DialogVOPtr vo) override { _vo = std::move(vo); }
  virtual void OnClick(Engine::Button& button) {}
  void Load() override;
  void Show() override { showSignal->Dispatch(); }
  void Hide() override;
  void Unload() override;
  virtual void OnHide() {}
  virtual void OnShow() {}
  virtual void OnLoad() {}
  virtual void OnUnload() {}
  ENUM_DIALOG_PRIORITY priority() const override { return ENUM_DIALOG_PRIORITY::LOW; }
  Engine::Node& gameObj() override { return GetNode(); }

  Core::Own<injection::Signal<>> showSignal = Core::Make<injection::Signal<>>();
  Core::Own<injection::Signal<>> hideSignal = Core::Make<injection::Signal<>>();
  Core::Own<injection::Signal<>> loadSignal = Core::Make<injection::Signal<>>();
  Core::Own<injection::Signal<>> unloadSignal = Core::Make<injection::Signal<>>();

 private:
  DialogVOPtr _vo;
  std::vector<Core::Ref<Engine::Button>> clickButtons;
};

// The mediator of a tutorial's dialog. Its own set-up runs once, when the binder makes it; registration then
// initialises the view and hears its four signals.
class DialogMediator : public VBMediator {
 public:
  void OnRegister() override;
  void Cleanup() override;
  virtual void OnHide();
  virtual void OnShow();
  virtual void OnLoad();
  virtual void OnUnload();

 protected:
  DialogView* Dialog() const { return dynamic_cast<DialogView*>(view.Get()); }
};

// Shows the queued dialogs one at a time, the higher priorities first, above a blocker of every touch
// behind, with the game paused while one is up.
class DialogManager final : public VBSceneMonoBehaviour {
 public:
  static void Describe(Core::TypeTable<DialogManager>& type);
  void Inject(PauseGameSignal* pauseGameSignal, ResumeGameSignal* resumeGameSignal,
              CommonGameObjectRefs* commonGameObjectRefs);

  // Throws for a dialog that waits already.
  bool AddDialog(IDialog& dialog);
  // Closes the dialog when it is the one on screen; false otherwise.
  bool RemoveDialog(IDialog* dialog);
  bool RemoveCurrent() { return RemoveDialog(current); }
  void ShowNext();
  // -1 for one that does not wait.
  std::int32_t GetIndex(const IDialog& dialog) const;
  IDialog* CurrentDialog() const { return current; }
  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);

  void ShowFullScreenBlocker();
  void ClearBlockers() { ResetBlocker(); }
  // An opening of w by h around (cx, cy), in the screen root's space with the origin at its centre, stays
  // touchable; the four edge blockers take the rest.
  void UpdateBlocker(float cx, float cy, float w, float h);
  void ResetBlocker();

  Core::Ref<Engine::Node> top, bottom, left, right, fullscreen;
  // The help screen of this template, for the help buttons when the common references hold none.
  Core::Ref<Engine::Node> helpScreen;

 protected:
  void OnDestroy() override;

 private:
  void PopQueue();

  std::deque<IDialog*> _dialogArray;
  IDialog* current = nullptr;
  bool _enabled = true;
  PauseGameSignal* pauseGameSignal = nullptr;
  ResumeGameSignal* resumeGameSignal = nullptr;
  CommonGameObjectRefs* commonGameObjectRefs = nullptr;
};

// What every dialog command is given.
class VBDialogCommand : public VBCommand {
 public:
  static void Describe(Core::TypeTable<VBDialogCommand>& type);
  void InjectDialogs(AssetManager* assetManager, CommonGameObjectRefs* commonGameObjectRefs,
                     DialogManager* dialogManager);
  void Execute() override {}

 protected:
  AssetManager* assetManager = nullptr;
  CommonGameObjectRefs* commonGameObjectRefs = nullptr;
  DialogManager* dialogManager = nullptr;
};

// Queues a dialog with its record.
class ShowDialogCommand : public VBDialogCommand {
 public:
  static void Describe(Core::TypeTable<ShowDialogCommand>& type);
  void Init(DialogVOPtr vo, IDialog* view);
  void Execute() override;

 protected:
  DialogVOPtr vo;
  IDialog* view = nullptr;
};

// The help screen, and its analytics event.
class CommandCreateHelpScreen final : public ShowDialogCommand {
 public:
  static void Describe(Core::TypeTable<CommandCreateHelpScreen>& type);
  void InitAnalytics(VbSendAnalytics& vbSendAnalytics) { this->vbSendAnalytics = &vbSendAnalytics; }
  void Execute() override;

 private:
  VbSendAnalytics* vbSendAnalytics = nullptr;
};

class HideDialogCommand final : public VBDialogCommand {
 public:
  static void Describe(Core::TypeTable<HideDialogCommand>& type);
  void Execute() override;
};

// What the commands that raise and clear the full-screen blocker are given.
class FullScreenRaycastBlockerCommand : public VBCommand {
 public:
  void Init(CommonGameObjectRefs* refs, DialogManager* manager) {
    commonGameObjectRefs = refs;
    dialogManager = manager;
  }

 protected:
  CommonGameObjectRefs* commonGameObjectRefs = nullptr;
  DialogManager* dialogManager = nullptr;
};

class ShowFullScreenRaycastBlockerCommand final : public FullScreenRaycastBlockerCommand {
 public:
  static void Describe(Core::TypeTable<ShowFullScreenRaycastBlockerCommand>& type);
  void Execute() override;
};

class HideFullScreenRaycastBlockerCommand final : public FullScreenRaycastBlockerCommand {
 public:
  static void Describe(Core::TypeTable<HideFullScreenRaycastBlockerCommand>& type);
  void Execute() override;
};

}  // namespace com::qorgames::videobingo

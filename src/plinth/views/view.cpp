/*
 * Ties a presenter's life to that of its view. Injection makes the presenter if a factory is
 * bound, the view's start and destruction are passed on to it, and a dialog also reports its
 * parameters and the end of its opening. Each step does nothing when there is no presenter.
 */
#include "plinth/views/view.h"

#include "core/runtime.h"
#include "plinth/scene_helpers/state_notifiers.h"

namespace Qor::Brightwell::Views {

void BaseView::Describe(Core::TypeTable<BaseView>& type) {
  type.Base<Component>().Inject(&BaseView::InitView);
}

void BaseView::InitView(const PresenterFactory* makePresenter) {
  if (makePresenter != nullptr) viewPresenter = (*makePresenter)(*this);
}

void BaseView::OnStart() {
  if (viewPresenter) viewPresenter->Start();
}

void BaseView::OnDestroy() {
  if (viewPresenter) viewPresenter->Dispose();
}

void BaseDialogView::Describe(Core::TypeTable<BaseDialogView>& type) {
  type.Base<PopupScreenView>().Inject(&BaseDialogView::InitView);
}

void BaseDialogView::InitView(const PresenterFactory* makePresenter) {
  if (makePresenter != nullptr) viewPresenter = (*makePresenter)(*this);
}

void BaseDialogView::SetParams(const std::any&) {
  // The cast is empty for a presenter that is not a dialog's, which then just misses this call.
  if (const auto dialog = viewPresenter.As<IDialogPresenter>()) dialog->Initialized();
}

void BaseDialogView::OnStart() {
  PopupScreenView::OnStart();
  if (viewPresenter) viewPresenter->Start();
  // Without an animator or such a behaviour nothing is subscribed, and DialogOpened is not called
  // from here.
  if (auto* introEnd = Animator ? Animator->Behaviour<Plinth::Animation::NotifyOnExitState>() : nullptr) {
    introEnd->StateExited.Add(this, &BaseDialogView::OnDialogOpened);
  }
}

void BaseDialogView::OnDialogOpened() {
  if (const auto dialog = viewPresenter.As<IDialogPresenter>()) dialog->DialogOpened();
}

void BaseDialogView::OnDestroy() {
  // Guarded, so that a Dispose that throws does not keep the popup's own OnDestroy from running.
  if (viewPresenter) Core::Guarded([this] { viewPresenter->Dispose(); });
  PopupScreenView::OnDestroy();
}

}  // namespace Qor::Brightwell::Views

// The bar above a partner game's reels, which shows its title or a free-spins message.
#pragma once

#include "core/event.h"
#include "engine/animation/animator.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::Apex5 {

CORE_ENUM(Apex5TopBarMessageType, TITLE, FREESPINS);

class IApex5TopBarPresenter {
 public:
  virtual ~IApex5TopBarPresenter() = default;
  virtual void ShowMessage(int typeIndex) = 0;

  Core::Event<int> MessageRequested;
};

class Apex5TopBarPresenter final : public Core::Object, public IApex5TopBarPresenter {
 public:
  void ShowMessage(int typeIndex) override { MessageRequested.Raise(typeIndex); }
};

class Apex5ShowTopBarMessageTask final : public Sequences::AbstractTask {
 public:
  Apex5ShowTopBarMessageTask(IApex5TopBarPresenter& topBar, Apex5TopBarMessageType type)
      : topBar(topBar), type(type) {}

  void Execute() override {
    topBar.ShowMessage(static_cast<int>(type));
    Complete();
  }

 private:
  IApex5TopBarPresenter& topBar;
  Apex5TopBarMessageType type;
};

// The messages themselves are states of the animator on its node.
class Apex5TopBarView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<Apex5TopBarView>& type) {
    type.Base<Engine::Component>().Inject(&Apex5TopBarView::Init);
  }

  void Init(IApex5TopBarPresenter& topBar) { topBar.MessageRequested.Add(this, &Apex5TopBarView::Show); }

 private:
  void Show(int typeIndex) { GetNode().Require<Engine::Animator>().SetInt("message", typeIndex); }
};

}  // namespace Qor::Slots::Apex5

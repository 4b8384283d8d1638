/*
 * Checks how object lifetime interacts with callbacks and events. Resetting an Own retires the
 * object at once, which ends its subscriptions, while its memory lasts until the frame ends, so
 * code still running inside it can finish. The tests pin down what callbacks keep alive, what a
 * raise does when handlers change the event under it, and where a thrown exception ends up. Step
 * marks the end of a frame.
 */
#include "core/event.h"
#include "support/runtime_test.h"

namespace {

using OwnershipTest = Testing::RuntimeTest;

struct IListener {
  virtual ~IListener() = default;
  virtual void Hear(int number) = 0;
};

struct Listener final : IListener, Core::Object {
  void Hear(int number) override { heard.push_back(number); }
  void Poke() { heard.push_back(-1); }
  std::vector<int> heard;
};

TEST_F(OwnershipTest, AnObjectReleasedInsideItsOwnCallbackLastsUntilTheFrameEnds) {
  Core::Event<int> event;
  Core::Own<Listener> listener = Core::Make<Listener>();
  const Core::Ref<IListener> reference = listener;
  // The raw pointer is captured because the Reset below empties the Own. The captured text is read
  // after that Reset to show that the running callback's captures outlive it.
  event.Add(listener.Get(), [&, self = listener.Get(), text = std::string(100, 'x')] {
    listener.Reset();
    self->Hear(static_cast<int>(text.size()));
  });
  event.Add(listener.Get(), [] { FAIL() << "called after its owner retired"; });

  event.Raise(1);
  // The reference reads as empty from the moment of release, yet calls through it work until the
  // frame ends; after Step they throw.
  EXPECT_FALSE(reference);
  EXPECT_EQ(event.Count(), 0u);
  EXPECT_NO_THROW(reference->Hear(2));
  Step();
  EXPECT_THROW(reference->Hear(3), Core::MissingObjectError);
}

TEST_F(OwnershipTest, AReplyAfterItsReceiverHasGoneDoesNothingUnlessTheReceiverKeepsItself) {
  Core::Own<Listener> gone = Core::Make<Listener>();
  const Core::Callback<bool(int)> lateReply(gone.Get(), [] { return true; });
  gone.Reset();
  Step();
  // The callback would have returned true; with its owner gone it returns the default, false.
  EXPECT_FALSE(lateReply(1));

  Core::Own<Listener> command = Core::Make<Listener>();
  const Core::Ref<Listener> watched = command;
  // Built from the Own itself and not from Get(), the callback shares ownership, so the Reset
  // below does not retire the object.
  Core::Action<int> reply(command, &Listener::Hear);
  command.Reset();
  Step();
  reply(7);
  EXPECT_EQ(watched->heard, std::vector{7});
  // This drops the last owner, which retires the listener.
  reply = nullptr;
  EXPECT_FALSE(watched);
}

TEST_F(OwnershipTest, ARetiredObjectCanStartNothingAndANewOwnerKeepsItsMemory) {
  Core::Event<> event;
  Core::Own<Listener> listener = Core::Make<Listener>();
  Listener* plain = listener.Get();
  listener.Reset();
  // Adding for a retired owner is ignored, so the count stays 0.
  event.Add(plain, &Listener::Poke);
  EXPECT_EQ(event.Count(), 0u);

  // Taking ownership before the frame ends keeps the memory past Step, so one Listener is still
  // counted as live.
  const Core::Own<Listener> late(plain);
  Step();
  EXPECT_TRUE(late->heard.empty());
  EXPECT_EQ(runtime.LiveObjectsByType()[Core::FullName(typeid(Listener))], 1);
}

TEST_F(OwnershipTest, WhatACallbackHoldsIsLetGoOnceWhenItsLastCopyGoesOrItsOwnerRetires) {
  const auto held = std::make_shared<int>(0);
  {
    const Core::Action<> callback(&owner, [held] {});
    const Core::Action<> copy = callback;
    // The test's pointer and one shared capture: copying a callback does not copy what it holds.
    EXPECT_EQ(held.use_count(), 2);
  }
  EXPECT_EQ(held.use_count(), 1);

  Core::Own<Listener> listener = Core::Make<Listener>();
  const Core::Callback<int()> kept(listener.Get(), [held] { return *held + 1; });
  EXPECT_EQ(kept(), 1);
  listener.Reset();
  Step();
  // The callback still exists, but its owner's retirement released the capture. Calling it now
  // gives the default 0, not 1.
  EXPECT_EQ(held.use_count(), 1);
  EXPECT_EQ(kept(), 0);
}

TEST_F(OwnershipTest, ACallbackMayBeReplacedWhileItRuns) {
  Core::Callback<std::string()> callback;
  // The assignment replaces the very callback that is running, and the old captured text must
  // survive until it has been returned.
  callback = {&owner, [&, text = std::string(64, 'a')] {
                callback = {&owner, [] { return "second"; }};
                return text;
              }};
  EXPECT_EQ(callback(), std::string(64, 'a'));
  EXPECT_EQ(callback.Take()(), "second");
  // Take hands the callback over and leaves the variable empty.
  EXPECT_FALSE(callback);
}

TEST_F(OwnershipTest, ARaiseRunsOverASnapshotAndMayNest) {
  Core::Event<int> event;
  Listener removed;
  Listener added;
  Listener cancelled;
  Core::Handle handle;
  // The outer raise covers this handler, removed and cancelled. The nested raise of 2 covers this
  // handler and added. Back in the outer one, removed still hears 1 because Remove does not touch
  // the snapshot, but Cancel takes effect at once, so cancelled hears nothing.
  event.Add(&owner, [&](int number) {
    if (number != 1) return;
    event.Remove(&removed, &Listener::Hear);
    event.Add(&added, &Listener::Hear);
    handle.Cancel();
    event.Raise(2);
  });
  event.Add(&removed, &Listener::Hear);
  handle = event.Add(&cancelled, &Listener::Hear);

  event.Raise(1);
  EXPECT_EQ(removed.heard, std::vector{1});
  EXPECT_EQ(added.heard, std::vector{2});
  EXPECT_TRUE(cancelled.heard.empty());
}

TEST_F(OwnershipTest, RemovalTakesOneRegistration) {
  Core::Event<int> event;
  Listener listener;
  // Removing what was not added does nothing.
  event.Remove(&listener, &Listener::Hear);
  event.Add(&listener, &Listener::Hear);
  event.Add(&listener, &Listener::Poke);
  event.Add(&listener, &Listener::Hear);
  // Of the two Hear registrations the later one goes: Hear still comes before Poke, giving 5 and
  // then -1.
  event.Remove({&listener, &Listener::Hear});
  event.Raise(5);
  EXPECT_EQ(listener.heard, (std::vector{5, -1}));
  event.RemoveAll(&listener);
  EXPECT_EQ(event.Count(), 0u);
}

TEST_F(OwnershipTest, AnEventMayBeDestroyedByItsOwnHandler) {
  auto event = std::make_unique<Core::Event<int>>();
  Listener listener;
  // The raise must not touch the event after this; the second handler still gets its 3 from the
  // snapshot.
  event->Add(&owner, [&] { event.reset(); });
  event->Add(&listener, &Listener::Hear);
  event->Raise(3);
  EXPECT_EQ(listener.heard, std::vector{3});
}

TEST_F(OwnershipTest, AnExceptionReachesTheRaiserButNotTheFrameLoop) {
  Core::Event<>& update = runtime.On(Core::Phase::Update);
  Listener listener;
  update.Add(&owner, [] { throw std::runtime_error("broken handler"); });
  update.Add(&listener, &Listener::Poke);
  // A direct Raise stops at the first exception, so the listener is not reached. In Step the frame
  // loop records the error and goes on to the next handler.
  EXPECT_THROW(update.Raise(), std::runtime_error);
  EXPECT_TRUE(listener.heard.empty());
  Step();
  EXPECT_EQ(listener.heard.size(), 1u);
  EXPECT_TRUE(TakeError("broken handler"));
}

TEST_F(OwnershipTest, AScopeEndsItsSubscriptionsWhenClearedAndWithItsParent) {
  Core::Event<> event;
  Listener parent;
  Core::Scope scope(&parent);
  event.Add(&scope, [] {});
  // Clearing ends the subscriptions but not the scope, which accepts a new one below.
  scope.Clear();
  EXPECT_EQ(event.Count(), 0u);
  event.Add(&scope, [] {});
  EXPECT_EQ(event.Count(), 1u);
  // Retiring the parent ends the scope's subscriptions without another Clear.
  parent.Retire();
  EXPECT_EQ(event.Count(), 0u);
}

}  // namespace

/*
 * Pins down how a signal keeps and calls its listeners. A dispatch goes through three groups in
 * turn: persistent listeners, those added for a single call, and untyped ones that receive the
 * signal itself and boxed arguments. A listener is tied to an owner object and is no longer called
 * once that owner is gone. The fixture holds one signal with two arguments and one with none, and
 * listeners append to a shared log, so the expected strings spell out who was called, with what
 * and in which order.
 */
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <typeindex>

#include "games/video_bingo/injection/signal.h"
#include "support/runtime_test.h"

namespace com::qorgames::videobingo::injection {
namespace {

class RoundSignal final : public Signal<std::int64_t, bool> {};
class PlainSignal final : public Signal<> {};
class BoolSignal final : public Signal<bool> {};

// Notes what it is called with.
class Listener final : public Core::Object {
 public:
  explicit Listener(std::string& log, std::string name = "a") : log(log), name(std::move(name)) {}
  // The flag is written as a sign: name a, amount 5 and true give "a5+ ".
  void On(std::int64_t amount, bool flag) { log += name + std::to_string(amount) + (flag ? "+" : "-") + " "; }
  void OnPlain() { log += name + " "; }

  // Refers to the test's own string, so several listeners share one log, and the string must
  // outlive them.
  std::string& log;
  std::string name;
};

class SignalTest : public Testing::RuntimeTest {
 protected:
  std::string log;

 private:
  // Declared ahead of the references that are bound to them, because members are initialised in
  // declaration order.
  Core::Own<RoundSignal> roundOwned = Core::Make<RoundSignal>();
  Core::Own<PlainSignal> plainOwned = Core::Make<PlainSignal>();

 protected:
  RoundSignal& round = *roundOwned;
  PlainSignal& plain = *plainOwned;
};

// b is added for one call before it is added for good, yet its persistent call comes first: the
// group outranks the time of adding. A bool prints as 1 or 0, so 5 and true read untyped51. The
// second dispatch has lost the one-time b.
TEST_F(SignalTest, CallsPersistentThenOnceThenUntypedListenersInTheOrderOfAdding) {
  Listener a(log, "a"), b(log, "b");
  round.AddListener(&a, &Listener::On);
  round.AddOnce(&b, &Listener::On);
  round.AddListener(&b, &Listener::On);
  round.AddListener(&owner, [this](IBaseSignal& signal, const SignalArguments* arguments) {
    ASSERT_NE(arguments, nullptr);
    log += "untyped" + std::to_string(std::any_cast<std::int64_t>(arguments->at(0))) +
           std::to_string(std::any_cast<bool>(arguments->at(1))) + (&signal == &round ? "" : "?") + " ";
  });
  round.Dispatch(5, true);
  EXPECT_EQ(log, "a5+ b5+ b5+ untyped51 ");

  log.clear();
  round.Dispatch(7, false);
  EXPECT_EQ(log, "a7- b7- untyped70 ");
}

// The persistent and one-time lists each drop their own duplicates, so four adds leave one entry
// in each and a is heard twice.
TEST_F(SignalTest, AddingTheSameMethodTwiceKeepsOneButSeparateLambdasAreTwo) {
  Listener a(log);
  round.AddListener(&a, &Listener::On);
  round.AddListener(&a, &Listener::On);
  round.AddOnce(&a, &Listener::On);
  round.AddOnce(&a, &Listener::On);
  plain.AddListener(&owner, [this] { log += "x "; });
  plain.AddListener(&owner, [this] { log += "x "; });
  round.Dispatch(1, true);
  plain.Dispatch();
  EXPECT_EQ(log, "a1+ a1+ x x ");
}

TEST_F(SignalTest, RemovingReachesOnlyThePersistentListUntilAllAreRemoved) {
  Listener a(log);
  round.AddListener(&a, &Listener::On);
  round.AddOnce(&a, &Listener::On);
  round.RemoveListener(&a, &Listener::On);
  // The persistent list no longer holds a, so the repeat does nothing, and the one-time entry
  // still fires below.
  round.RemoveListener(&a, &Listener::On);
  round.Dispatch(1, true);
  EXPECT_EQ(log, "a1+ ");

  round.AddListener(&a, &Listener::On);
  round.AddOnce(&a, &Listener::On);
  round.RemoveAllListeners();
  round.Dispatch(2, true);
  EXPECT_EQ(log, "a1+ ");
  EXPECT_FALSE(round.Listener());
}

TEST_F(SignalTest, ChangesThatListenersMakeFollowTheListsAlreadyRead) {
  Listener a(log, "a"), b(log, "b"), late(log, "late"), lost(log, "lost");
  // b is removed while the persistent list is being run, and that run still includes it. The
  // one-time list is read only afterwards, so late gets in within the same dispatch.
  plain.AddListener(&a, [&] {
    log += "a ";
    plain.RemoveListener(&b, &Listener::OnPlain);
    plain.AddOnce(&late, &Listener::OnPlain);
  });
  plain.AddListener(&b, &Listener::OnPlain);
  // Added while the one-time list is already running, lost misses this dispatch and is not kept
  // for the next one either.
  plain.AddOnce(&owner, [&] { plain.AddOnce(&lost, &Listener::OnPlain); });
  plain.Dispatch();
  EXPECT_EQ(log, "a b late ");

  log.clear();
  plain.Dispatch();
  EXPECT_EQ(log, "a late ");
}

// depth stops the recursion after one level. p0 dispatches again, and that inner dispatch runs p1
// and then the one-time listener, whose own dispatch adds p2. When the outer dispatch reaches the
// one-time list, nothing is left in it.
TEST_F(SignalTest, ADispatchFromAListenerRunsWholeBeforeTheOuterGoesOn) {
  int depth = 0;
  plain.AddListener(&owner, [&] {
    log += "p" + std::to_string(depth) + " ";
    if (depth++ == 0) plain.Dispatch();
  });
  plain.AddOnce(&owner, [&] {
    log += "once ";
    plain.Dispatch();  // from a once-listener: runs the persistent listeners, not this one again
  });
  plain.Dispatch();
  EXPECT_EQ(log, "p0 p1 once p2 ");
}

TEST_F(SignalTest, AListenerThatThrowsStopsTheDispatchAndLeavesTheOnceListeners) {
  Listener a(log);
  bool fail = true;
  round.AddListener(&owner, [&] {
    if (fail) throw std::runtime_error("refused");
  });
  round.AddOnce(&a, &Listener::On);
  // The exception passes through Dispatch to the caller before a is reached. Its entry stays, so a
  // hears 4 instead of 3, and by 5 it has been used up.
  EXPECT_THROW(round.Dispatch(3, false), std::runtime_error);
  EXPECT_EQ(log, "");

  fail = false;
  round.Dispatch(4, false);
  round.Dispatch(5, false);
  EXPECT_EQ(log, "a4- ");
}

TEST_F(SignalTest, UntypedListenersGetNoArrayWithoutArgumentsAndBoxedCopiesWithThem) {
  auto flag = Core::Make<BoolSignal>();
  // Starts as true, so that a listener that never ran would fail the check.
  bool plainHadArray = true;
  std::size_t flagCount = 0;
  plain.AddListener(
      &owner, [&](IBaseSignal&, const SignalArguments* arguments) { plainHadArray = arguments != nullptr; });
  flag->AddOnce(&owner, [&](IBaseSignal&, const SignalArguments* arguments) {
    flagCount = arguments->size();
    EXPECT_TRUE(std::any_cast<bool>(arguments->front()));
  });
  plain.Dispatch();
  flag->Dispatch(true);
  flag->Dispatch(true);
  EXPECT_FALSE(plainHadArray);
  EXPECT_EQ(flagCount, 1u);
}

TEST_F(SignalTest, TellsItsArgumentTypesAndSwapsItsListOnlyForOneOfItsOwnSignature) {
  EXPECT_EQ(round.GetTypes(), (std::vector<std::type_index>{typeid(std::int64_t), typeid(bool)}));
  EXPECT_TRUE(plain.GetTypes().empty());

  Listener a(log);
  round.AddListener(&a, &Listener::On);
  // The list travels in a std::any, whose cast demands the exact type. A PlainSignal list has
  // another type, so the swap throws and leaves plain without a list.
  const std::any list = round.UntypedListener();
  EXPECT_THROW(plain.SetUntypedListener(list), std::bad_any_cast);
  EXPECT_FALSE(plain.UntypedListener().has_value());

  auto other = Core::Make<RoundSignal>();
  other->SetUntypedListener(list);
  other->Dispatch(9, true);
  round.SetListener({});
  round.Dispatch(1, true);
  EXPECT_EQ(log, "a9+ ");
}

TEST_F(SignalTest, AListenerEndsWithItsOwner) {
  auto a = Core::Make<Listener>(log);
  round.AddListener(a.Get(), &Listener::On);
  // Drops the only owning handle and so ends the object. If the signal kept it alive, the log
  // would not be empty.
  a = nullptr;
  round.Dispatch(1, true);
  EXPECT_EQ(log, "");
}

}  // namespace
}  // namespace com::qorgames::videobingo::injection

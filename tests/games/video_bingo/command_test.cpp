/*
 * Checks how a signal bound to a command runs it: a dispatch makes a command, fills its Init from
 * the container's objects and the dispatched values, and then calls Execute. Commands write into
 * one Journal that the container also hands to the tests, so the order of its lines is the order
 * of the work. A test binds its signal, starts the container, and only then resolves the signal
 * and dispatches.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/container.h"
#include "games/video_bingo/injection/command.h"
#include "support/runtime_test.h"

namespace com::qorgames::videobingo::injection {
namespace {

class AmountSignal final : public Signal<std::int64_t, bool> {};
class PairSignal final : public Signal<std::int32_t, std::int32_t> {};
class GoSignal final : public Signal<> {};

// What the commands report to.
class Journal final : public Core::Object {
 public:
  std::vector<std::string> lines;
  // Kept only to be compared; a command may be gone by the time a test looks, so these must not be
  // followed.
  std::vector<const void*> commands;
};

class AmountCommand final : public Command {
 public:
  // Registers Init for injection: the Journal comes from the container, the number and the flag
  // from the dispatch.
  static void Describe(Core::TypeTable<AmountCommand>& type) {
    type.Base<Command>().Inject(&AmountCommand::Init);
  }
  void Init(Journal& newJournal, std::int64_t newAmount, bool newAdd) {
    journal = &newJournal;
    amount = newAmount;
    add = newAdd;
  }
  void Execute() override {
    journal->lines.push_back("amount " + std::to_string(amount) + (add ? " add" : " set"));
    journal->commands.push_back(this);
  }

 private:
  Journal* journal = nullptr;
  std::int64_t amount = 0;
  bool add = false;
};

// Two values of one type arrive in the order that Init declares them.
class PairCommand final : public Command {
 public:
  static void Describe(Core::TypeTable<PairCommand>& type) {
    type.Base<Command>().Inject(&PairCommand::Init);
  }
  // Both numbers have one type, so only their order can tell the row from the column.
  void Init(Journal& journal, std::int32_t row, std::int32_t column) {
    journal.lines.push_back("row " + std::to_string(row) + " column " + std::to_string(column));
  }
};

// Dispatches its own signal once more from Execute.
class RepeatCommand final : public Command {
 public:
  static void Describe(Core::TypeTable<RepeatCommand>& type) {
    type.Base<Command>().Inject(&RepeatCommand::Init);
  }
  void Init(Journal& newJournal, GoSignal& newGo) {
    journal = &newJournal;
    go = &newGo;
  }
  void Execute() override {
    journal->lines.push_back("go begins");
    // The first run finds one line in the journal and dispatches; the nested run finds two and
    // does not, which ends the recursion.
    if (journal->lines.size() == 1) go->Dispatch();
    journal->lines.push_back("go ends");
  }

 private:
  Journal* journal = nullptr;
  GoSignal* go = nullptr;
};

// Takes no value, though its signal dispatches one.
class DeafCommand final : public Command {
 public:
  // With no Init there is nothing to take the bool, so reaching this body is itself the failure.
  void Execute() override { ADD_FAILURE() << "ran without its values"; }
};
class FlagSignal final : public Signal<bool> {};

class CommandTest : public Testing::RuntimeTest {
 protected:
  CommandTest() { container->Bind<Journal>(); }
  Journal& journal() { return container->Resolve<Journal>(); }

  Core::Own<Core::Container> container = Core::Make<Core::Container>();
};

TEST_F(CommandTest, EachDispatchRunsAFreshCommandWithTheDispatchedValuesBeforeOtherListeners) {
  BindSignalToCommand<AmountSignal, AmountCommand>(*container);
  container->Start();
  auto& signal = container->Resolve<AmountSignal>();
  signal.AddListener(&owner, [&](std::int64_t amount, bool) {
    journal().lines.push_back("mediator " + std::to_string(amount));
  });
  signal.Dispatch(250, true);
  signal.Dispatch(-4, false);
  EXPECT_EQ(journal().lines,
            (std::vector<std::string>{"amount 250 add", "mediator 250", "amount -4 set", "mediator -4"}));
  EXPECT_NE(journal().commands[0], journal().commands[1]);
  Step();
  // After a Step the finished commands are released, and a type without live objects has no entry
  // at all.
  EXPECT_EQ(runtime.LiveObjectsByType().count(Core::FullName(typeid(AmountCommand))), 0u);
}

TEST_F(CommandTest, TwoValuesOfOneTypeArriveInDeclarationOrder) {
  BindSignalToCommand<PairSignal, PairCommand>(*container);
  container->Start();
  container->Resolve<PairSignal>().Dispatch(3, 4);
  EXPECT_EQ(journal().lines, std::vector<std::string>{"row 3 column 4"});
}

TEST_F(CommandTest, ACommandThatDispatchesItsOwnSignalRunsTheSecondFirst) {
  BindSignalToCommand<GoSignal, RepeatCommand>(*container);
  container->Start();
  container->Resolve<GoSignal>().Dispatch();
  // The inner run begins and ends between the outer run's two lines, because Dispatch returns only
  // after the command has executed.
  EXPECT_EQ(journal().lines, (std::vector<std::string>{"go begins", "go begins", "go ends", "go ends"}));
}

TEST_F(CommandTest, AValueThatTheCommandCannotTakeStopsTheDispatch) {
  BindSignalToCommand<FlagSignal, DeafCommand>(*container);
  container->Start();
  auto& signal = container->Resolve<FlagSignal>();
  bool heard = false;
  signal.AddListener(&owner, [&] { heard = true; });
  // The error reaches whoever called Dispatch, and the listener, whose turn comes after the
  // command, is not called.
  EXPECT_THROW(signal.Dispatch(true), Core::ResolveError);
  EXPECT_FALSE(heard);
}

TEST_F(CommandTest, NothingIsMadeBeforeTheContainerStarts) {
  BindSignalToCommand<GoSignal, RepeatCommand>(*container);
  // Binding only records the signal; Start creates it, though nobody has resolved it.
  EXPECT_EQ(runtime.LiveObjectsByType().count(Core::FullName(typeid(GoSignal))), 0u);
  container->Start();
  EXPECT_EQ(runtime.LiveObjectsByType().count(Core::FullName(typeid(GoSignal))), 1u);
}

}  // namespace
}  // namespace com::qorgames::videobingo::injection

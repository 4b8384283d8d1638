/*
 * Exercises the dependency container: bindings say how a type is made, and resolving or creating
 * an object fills its constructor parameters from call arguments, the container's own bindings and
 * those of its parent. The small types at the top are the object graph being wired, including two
 * that need each other through an Init method and two whose constructors form a real cycle. Later
 * tests cover start, tick and dispose hooks and the signal bus that a child shares with its
 * parent. The fixture's container is the parent wherever a test builds a child.
 */
#include "core/container.h"

#include "support/runtime_test.h"

namespace {

using Trace = std::vector<std::string>;

struct IWallet {
  virtual ~IWallet() = default;
  virtual int Tokens() const = 0;
};
struct IAudit {
  virtual ~IAudit() = default;
};

// IWallet is deliberately not the first base, so a Wallet pointer and its IWallet pointer differ
// in address and the container has to convert between them properly.
struct Wallet final : IAudit, Core::Object, IWallet {
  explicit Wallet(int tokens) : tokens(tokens) {}
  int Tokens() const override { return tokens; }
  int tokens;
};

struct Payer : Core::Object {
  explicit Payer(IWallet& wallet) : wallet(wallet) {}
  IWallet& wallet;
};
struct HighRoller final : Payer {
  using Payer::Payer;
};

struct PublishWin : Core::Action<int> {
  using Callback::Callback;
};

// Mixes the parameter kinds the container must supply: call arguments, a reference, an optional
// pointer, a value bound under an id, a list, a callback, an owned object and the signal bus.
struct Demanding final : Core::Object {
  Demanding(std::string first, IWallet& wallet, const std::string& second, IAudit* audit, Payer* absent,
            Core::Named<bool, "HasVideo"> hasVideo, const std::vector<Core::Ref<IWallet>>& all,
            PublishWin publish, Core::Own<Payer> own, Core::SignalBus& bus)
      : summary(first + second + std::to_string(wallet.Tokens()) + std::to_string(all.size())),
        complete(audit != nullptr && absent == nullptr && hasVideo.value && own) {
    publish(3);
  }
  std::string summary;
  bool complete;
};

struct Egg;
struct Hen final : Core::Object {
  static void Describe(Core::TypeTable<Hen>& type);
  // Taking the Egg here instead of in a constructor is what lets Hen and Egg refer to each other;
  // Yin and Yang below have no such way out.
  void Init(Egg& laid) { egg = &laid; }
  Egg* egg = nullptr;
};
struct Egg final : Core::Object {
  explicit Egg(Hen& hen) : hen(hen) {}
  Hen& hen;
};
void Hen::Describe(Core::TypeTable<Hen>& type) {
  type.Inject(&Hen::Init);
}

struct Yang;
struct Yin final : Core::Object {
  explicit Yin(Yang&) {}
};
struct Yang final : Core::Object {
  explicit Yang(Yin&) {}
};

template <char Name, class... Needs>
struct Hooked final : Core::Object, Core::IInitializable, Core::ITickable, Core::IDisposable {
  // The unnamed Needs parameters are there to force those types to be made first, before this one
  // notes its own making.
  explicit Hooked(Trace& trace, Needs&...) : trace(trace) { Note("make"); }
  void Initialize() override { Note("init"); }
  void Tick() override { Note("tick"); }
  void Dispose() override { Note("dispose"); }
  void Note(const std::string& what) { trace.push_back(what + Name); }
  Trace& trace;
};

struct WonSignal {
  int amount = 0;
};

class ContainerTest : public Testing::RuntimeTest {
 protected:
  template <class T>
  std::string ErrorOf() {
    // Only ResolveError becomes text; another exception type would escape and fail the test.
    try {
      container.Resolve<T>();
    } catch (const Core::ResolveError& error) {
      return error.what();
    }
    return "no error";
  }

  Core::Container container;
};

TEST_F(ContainerTest, SuppliesEveryFormOfParameter) {
  int published = 0;
  container.Bind<Wallet>().As<IWallet, IAudit>().With(7);
  container.BindValue(true).Id("HasVideo");
  container.BindValue(PublishWin(&owner, [&](int amount) { published = amount; }));
  // The condition refuses the first request and accepts later ones. Demanding therefore gets null
  // for its Payer pointer and a real object for its Own<Payer>, and complete is true only if both
  // happen.
  container.Bind<HighRoller>().As<Payer>().Transient().When(
      [asked = 0](auto&) mutable { return asked++ > 0; });

  const Core::Own<Demanding> made = container.Create<Demanding>("a", std::string("b"));
  // "a" and "b" come from the call, 7 from the wallet's tokens and 1 from the number of IWallet
  // bindings.
  EXPECT_EQ(made->summary, "ab71");
  EXPECT_TRUE(made->complete);
  EXPECT_EQ(published, 3);
  // One binding under two interfaces gives one object, reached here from either side.
  EXPECT_EQ(dynamic_cast<Wallet*>(&container.Resolve<IAudit>()), &container.Resolve<IWallet>());
}

TEST_F(ContainerTest, TheMostSpecificSourceWins) {
  container.Bind<Wallet>().As<IWallet>().With(1);
  // This applies only where a HighRoller is being built, so a plain Payer still gets the wallet
  // with 1 token.
  container.Bind<Wallet>().As<IWallet>().With(2).For<HighRoller>();
  Core::Container child(&container);
  EXPECT_EQ(child.Create<Payer>()->wallet.Tokens(), 1);
  EXPECT_EQ(child.Create<HighRoller>()->wallet.Tokens(), 2);

  child.BindMethod<IWallet>([](Core::Container& self) { return self.Create<Wallet>(3); });
  // The child's general binding beats the parent's binding made just for HighRoller: 3, not 2.
  EXPECT_EQ(child.Create<HighRoller>()->wallet.Tokens(), 3);
  Wallet given(4);
  // An argument passed with the call beats the bindings of both containers.
  EXPECT_EQ(child.Create(Core::RecipeOf<Payer>(), {given}).As<Payer>()->wallet.Tokens(), 4);
  child.Unbind<IWallet>();
  // With the child's binding gone the lookup falls through to the parent. Nothing is being built
  // for a HighRoller, so the answer is 1.
  EXPECT_EQ(child.Resolve<IWallet>().Tokens(), 1);
}

TEST_F(ContainerTest, AMethodBindingKeepsWhatItsMethodHoldsAndGivesAValueAReferenceOrAnOwn) {
  const auto held = std::make_shared<int>(5);
  Wallet existing(8);
  {
    Core::Container child(&container);
    int calls = 0;
    child.BindMethod<std::string>([held, &calls](Core::Container&) {
      ++calls;
      return std::to_string(*held);
    });
    child.BindMethod<IWallet>([&existing](Core::Container&) -> Wallet& { return existing; });
    child.BindMethod<Payer>(
        [held, &existing](Core::Container& self) { return self.Create<Payer>(existing); });
    // One count is the test's own pointer and one belongs to each of the two methods that captured
    // it.
    EXPECT_EQ(held.use_count(), 3);

    EXPECT_EQ(child.Resolve<std::string>(), "5");
    EXPECT_EQ(child.Resolve<std::string>(), "5");
    // The string was resolved twice but made once, since the result is kept.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(&child.Resolve<IWallet>(), &existing);
    EXPECT_EQ(&child.Resolve<Payer>(), &child.Resolve<Payer>());
    EXPECT_EQ(&child.Resolve<Payer>().wallet, &existing);
  }
  // Destroying the child released both captures. The wallet returned by reference was not the
  // child's to destroy and is read again below.
  EXPECT_EQ(held.use_count(), 1);
  EXPECT_EQ(existing.Tokens(), 8);
}

TEST_F(ContainerTest, FactoriesTransientsAndListsMakeSeparateInstances) {
  container.BindFactory<IWallet, Wallet, int>();
  EXPECT_EQ((container.Resolve<Core::Factory<IWallet, int>>().Create(9)->Tokens()), 9);

  container.Bind<Wallet>().As<IWallet>().With(1).Transient();
  // Transient makes a new object per request, so two requests give two addresses.
  EXPECT_NE(&container.Resolve<IWallet>(), &container.Resolve<IWallet>());
  container.Bind<Wallet>().As<IWallet>().With(2);
  const auto all = container.ResolveAll<IWallet>();
  ASSERT_EQ(all.size(), 2u);
  // 1 * 10 + 2 = 12 holds only if the list follows the order of binding.
  EXPECT_EQ(all[0]->Tokens() * 10 + all[1]->Tokens(), 12);
  // A list may hold both bindings, but a request for a single IWallet cannot choose between them.
  EXPECT_TRUE(ErrorOf<IWallet>().starts_with("More than one binding"));
}

TEST_F(ContainerTest, ACycleThroughInitWorksFromEitherEnd) {
  for (const bool henFirst : {true, false}) {
    Core::Container farm;
    farm.Bind<Hen>();
    farm.Bind<Egg>();
    // Starting with Hen, Init asks for an Egg whose constructor takes the Hen already made.
    // Starting with Egg, the Hen is made while the Egg is still waiting for it. Either way there
    // must be one of each.
    if (henFirst) farm.Resolve<Hen>();
    Egg& egg = farm.Resolve<Egg>();
    EXPECT_EQ(egg.hen.egg, &egg);
  }
}

TEST_F(ContainerTest, ErrorsShowTheWholeChain) {
  container.Bind<Payer>();
  // Wallet is bound without a token count, so its int parameter has no source and ends the chain
  // reported below.
  container.Bind<Wallet>().As<IWallet>();
  container.Bind<Yin>();
  container.Bind<Yang>();
  const auto name = [](const std::type_info& type) { return Core::FullName(type); };
  EXPECT_EQ(ErrorOf<Payer>(),
            "No binding: " + name(typeid(Payer)) + " -> " + name(typeid(Wallet)) + " -> int");
  EXPECT_EQ(ErrorOf<Yin>(), "Constructor cycle: " + name(typeid(Yin)) + " -> " + name(typeid(Yang)) + " -> " +
                                name(typeid(Yin)));
  // The 1 fills the only parameter; the float matches nothing, and a leftover argument is an
  // error.
  EXPECT_THROW(container.Create<Wallet>(1, 2.0f), Core::ResolveError);
}

TEST_F(ContainerTest, HooksRunInOrderAndALaterStartTakesOnlyNewBindings) {
  container.BindValue(Trace());
  const Trace& trace = container.Resolve<Trace>();
  Core::Container game(&container);
  // A needs B, so B is made first although A is bound first. Initialize and Tick still follow the
  // order of binding.
  game.Bind<Hooked<'A', Hooked<'B'>>>();
  game.Bind<Hooked<'B'>>();
  game.Start();
  game.Bind<Hooked<'C'>>();
  // This second start makes and initialises C alone; A and B are not initialised again.
  game.Start();
  Step();
  game.Dispose();
  Step();
  // C, from the later start, is disposed before A and B, which keep their binding order. The Step
  // after Dispose adds no ticks.
  EXPECT_EQ(trace, (Trace{"makeB", "makeA", "initA", "initB", "makeC", "initC", "tickA", "tickB", "tickC",
                          "disposeC", "disposeA", "disposeB"}));
}

TEST_F(ContainerTest, AChildSharesItsParentsSignalsAndKeepsItsOwn) {
  struct LocalSignal {};
  container.DeclareSignal<WonSignal>();
  Core::Container child(&container);
  child.DeclareSignal<WonSignal, LocalSignal>();
  int total = 0;
  // Declared before the subscription so that the handler can capture it and cancel itself on its
  // first call.
  Core::Handle once;
  once = child.Signals().Subscribe<WonSignal>(&owner, [&](const WonSignal& won) {
    total += won.amount;
    once.Cancel();
  });
  container.Signals().Subscribe<WonSignal>(&owner, [&] { total += 100; });

  container.Signals().Fire(WonSignal{1});
  child.Signals().Fire(WonSignal{2});
  // The first signal adds 1 and 100, and the self-cancelled handler misses the second, which adds
  // 100: 201. Firing through the parent or the child reaches the same subscribers, even though the
  // child declared WonSignal again.
  EXPECT_EQ(total, 201);
  EXPECT_NO_THROW(child.Signals().Fire<LocalSignal>());
  // The parent does not know a signal that only its child declared.
  EXPECT_THROW(container.Signals().Fire<LocalSignal>(), std::logic_error);
}

TEST_F(ContainerTest, ASignalThatRequiresASubscriberIsAnErrorToFireUnheard) {
  struct HeardSignal {};
  container.DeclareSignalWithSubscriber<HeardSignal>();
  container.DeclareSignal<WonSignal>();
  Core::Container child(&container);
  container.Signals().Fire<WonSignal>();
  child.Signals().Fire<HeardSignal>();
  // The missing subscriber is reported as an error and not thrown, so Fire returns normally.
  // WonSignal, declared plainly, went unheard without a report.
  EXPECT_TRUE(TakeError("HeardSignal was fired with nobody subscribed"));
  int heard = 0;
  container.Signals().Subscribe<HeardSignal>(&owner, [&] { ++heard; });
  // A subscriber on the parent's bus counts for a signal fired through the child.
  child.Signals().Fire<HeardSignal>();
  EXPECT_EQ(heard, 1);
}

TEST_F(ContainerTest, ASignalDeclaredAgainAsRequiringASubscriberRequiresOne) {
  struct HeardSignal {};
  container.DeclareSignal<HeardSignal, WonSignal>();
  container.DeclareSignalWithSubscriber<HeardSignal>();
  // Declaring it plainly afterwards takes nothing back.
  container.DeclareSignal<HeardSignal>();
  container.DeclareSignal<WonSignal>();
  // Unheard as well, but the requirement was put on HeardSignal alone.
  container.Signals().Fire<WonSignal>();
  container.Signals().Fire<HeardSignal>();
  EXPECT_TRUE(TakeError("HeardSignal was fired with nobody subscribed"));
}

}  // namespace

/*
 * Checks the notation in which flows are written: how steps are ordered, branched and joined, how
 * arguments are given, how one title extends another, and what the packer says of mistakes. Sound
 * texts are packed, launched and judged by the words in the trace. Faulty ones must fail in Pack,
 * with a message that is searched for a telling part.
 */
#include <gmock/gmock.h>

#include "flow_fixture.h"

namespace Qor::Slots::GameStates {
namespace {

using NotationTest = FlowTest;

TEST_F(NotationTest, StepsRunInOrderBranchAndJoin) {
  SetFlags({"on"});
  // With on set and off clear, the first condition is true and not (false or true), which is
  // false. The second shows that and binds tighter than or: true or (false and false) is true,
  // whereas (true or false) and false would have kept yes out.
  Launch(Pack(R"(
Flow:
  type: GameFlow
  sequences:
    pair: [Say(p), Say(q)]
  states:
    A:
      do:
        - also: [Wait(side), Say(sideEnd)]
        - together: [Wait(x), [Wait(y), Say(z)]]
        - include: pair
        - Say(no) if Flag(on) and not (Flag(off) or Flag(on))
        - Say(yes) if Flag(on) or Flag(off) and Flag(off)
        - {do: [Say(no), Say(no)], if: Flag(off)}
      to: B
    B: {do: Wait(b), to: A}
)"));
  EXPECT_EQ(trace.Take(), "side x y");
  // The list inside together is a branch of its own, so z follows y at once while x is still
  // waiting.
  EXPECT_EQ(Finish("y"), "z");
  // The pair starts once both branches have ended, though side, begun by also, still waits. The
  // state itself does wait for side: b comes only after it.
  EXPECT_EQ(Finish("x"), "p q yes");
  EXPECT_EQ(Finish("side"), "sideEnd b");
}

TEST_F(NotationTest, ArgumentsReachTheConstructorTyped) {
  // Arguments may come as a call, a map by name or a plain list. What is left out reads as 0,
  // False, Slow or untitled, so [c, 3] becomes c|3|0|0|False|Slow|untitled.
  Launch(Pack(R"(
Flow:
  type: GameFlow
  states:
    A:
      do:
        - Tune Up("a, b", 1, -2, 0.25, true, Fast)
        - Tune Up: {valueId: 7, High: 9, banner: {title: WIN}}
        - Tune Up: [c, 3]
        - StartShow abort StopShow
      to: A
)"))
      .State()
      ->Abort();
  EXPECT_EQ(
      trace.Take(),
      "a, b|1|-2|0.25|True|Fast|untitled 7|0|9|0|False|Slow|WIN c|3|0|0|False|Slow|untitled show ~show");
}

// Say(a) stands twice in SPIN, so an edit must say which one it means, as Say(a)#2 does. The empty
// hook is a place for extending flows to fill. The line breaks at both ends let other titles be
// joined on before or after.
constexpr char kBaseFlow[] = R"(
Base:
  type: GameFlow
  sequences: {hook: []}
  states:
    SPIN:
      do: [Wait(go), Say(a), Say(b), Say(a), {include: hook}, {together: [Say(c), Say(d)]}]
      exit: Say(out)
      to: {BIG: Flag(big), OLD: Flag(old), SMALL: else}
    BIG: {do: Say(big), to: SPIN}
    SMALL: {do: Say(small), to: SPIN}
    OLD: {to: SPIN}
)";

TEST_F(NotationTest, ATitleStatesOnlyWhatDiffers) {
  Launch(Pack(kBaseFlow + std::string(R"(
Bonus:
  extends: Base
  type: GameFlow
  states:
    SPIN: {to: {BONUS: Flag(bonus), OLD: ~}}
    BONUS: {do: Say(bonus), to: SPIN}
    OLD: ~
Extra:
  extends: Base
  type: GameFlow
  sequences: {hook: Say(hooked)}
Flow:
  type: GameFlow
  extends: [Bonus, Extra]
  states:
    SPIN:
      replace: {Say(a)#2: [Say(a2), Say(a3)]}
      before: {Say(b): Say(preB)}
      after: {Say(c): Say(postC)}
      remove: [Say(out), Say(d)]
      append: Say(end)
)")));
  // The second a has become a2 a3, hook is filled by Extra, d is gone from the together step, and
  // end is appended last. The exit's out was removed as well, so small follows end directly.
  EXPECT_EQ(Finish("go"), "go a preB b a2 a3 hooked c postC end small go");
  SetFlags({"big", "old"});
  EXPECT_THAT(Finish("go"), testing::EndsWith("end big go"));
  // Both conditions hold, and the transition added by Bonus is tried before the inherited one to
  // BIG.
  SetFlags({"big", "bonus"});
  EXPECT_THAT(Finish("go"), testing::EndsWith("end bonus go"));
}

TEST_F(NotationTest, AFlowThatExtendsAnotherTakesItsType) {
  Launch(Pack(kBaseFlow + std::string("Flow: {extends: Base, states: {SPIN: {prepend: Say(first)}}}")));
  EXPECT_EQ(trace.Take(), "first go");
}

TEST_F(NotationTest, MistakesFailThePackerWithTheirLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"do: [Sing]", "unknown task 'Sing'"},
      {"do: TuneTask", "did you mean 'Tune Up'"},
      {"do: Say(a) if Raining", "unknown condition 'Raining'"},
      {"do: Say(a, b)", "too many arguments for Say(Word)"},
      {"do: [Tune Up(a, 1)]", "')' is missing"},
      {"do: Tune Up(a, 1.5)", "'Low' of Tune Up must be a whole number"},
      {"do: {Tune Up: {Pace: 5}}", "one of Slow, Fast"},
      {"do: {Tune Up: {Speed: 1}}", "no parameter 'Speed'"},
      {"do: {Tune Up: {Banner: {colour: red}}}", "colour"},
      {"do: Say(a) abort StopShow", "only a callable"},
      {"do: StartShow abort StartShow", "cannot abort"},
      {"do: {include: chorus}", "unknown sequence 'chorus'"},
      {"do: {also: Say(a), if: Flag(x)}", "'if' goes with"},
      {"to: NOWHERE", "unknown state 'NOWHERE'"},
      {"to: {BIG: else, OLD: else}", "only one 'else'"},
      {"remove: Say(a)", "2 times"},
      {"after: {Play: Say(a)}", "'Play' is not in this state"},
      {"entry: Say(a)", "unknown key 'entry'"},
  };
  for (const auto& [line, message] : cases) {
    const std::string flow = "Flow:\n  type: GameFlow\n  extends: Base\n  states:\n    SPIN:\n      ";
    const std::string error = Testing::ErrorOf([&] { Pack(flow + line + kBaseFlow); });
    EXPECT_THAT(error, testing::AllOf(testing::HasSubstr("test.yaml:6"), testing::HasSubstr(message)))
        << line;
  }
}

TEST_F(NotationTest, CirclesAndUnusedOverridesFailThePacker) {
  // The second case fills the inherited hook with an include of itself. In the third, hock matches
  // no include in Base, so an override that would have no effect is refused.
  const std::pair<const char*, const char*> cases[] = {
      {"Flow: {type: GameFlow, extends: Flow}", "extends"},
      {"Flow: {type: GameFlow, extends: Base, sequences: {hook: {include: hook}}}", "includes itself"},
      {"Flow: {type: GameFlow, extends: Base, sequences: {hock: []}}", "nothing includes 'hock'"},
      {"Flow: {type: GameFlow, extends: Base, states: {BIG: {within: BIG}}}", "within itself"},
  };
  for (const auto& [flow, message] : cases) {
    EXPECT_THAT(Testing::ErrorOf([&] { Pack(kBaseFlow + std::string(flow)); }), testing::HasSubstr(message));
  }
}

}  // namespace
}  // namespace Qor::Slots::GameStates

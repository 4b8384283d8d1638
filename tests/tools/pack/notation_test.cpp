/*
 * Packs small YAML texts and checks what they turn into: how templates and assets extend,
 * override, repeat and refer to one another, and how events and notations find their nodes. The
 * template tests go through the fixture's Show and look at the instantiated tree, while the asset
 * tests keep the bundle and load from it by name. The last test feeds in broken texts and expects
 * packing itself to throw.
 */
#include <gmock/gmock.h>

#include "content_fixture.h"

namespace Testing {
namespace {

using Engine::Node;
using Engine::Vec2;
using testing::ElementsAre;

std::vector<std::string> ChildNames(const Node& node) {
  std::vector<std::string> names;
  for (const auto& child : node.Children()) names.push_back(child->name);
  return names;
}

TEST_F(ContentTest, ExtendsOverridesDeeplyPassesArgumentsAndRemoves) {
  const Node& main = Show(R"(
styles: {big: {size: 60, wrap: true}, huge: {style: big, size: 90}}
Part:
  params: {caption: required, count: 1}
  Probe: {count: $count, label: Text}
  children: {Text: {Label: {style: huge, text: $caption!}}, Shine: {}}
Base:
  params: {first: one}
  children: {A: {use: Part, caption: $first}, B: {use: Part, caption: two}, C: {}}
Middle: {extends: Base, children: {C: ~}}
Main:
  extends: Middle
  first: "007"
  children:
    B: {count: 5, children: {Shine: ~, Text: {Label: {size: 10}}}}
    Z: {before: B}
)");
  // C is gone because Middle sets it to `~`, and `before: B` puts Z between the two inherited
  // children.
  EXPECT_THAT(ChildNames(main), ElementsAre("A", "Z", "B"));
  // Main's override of B removes Shine, a child that B got from Part.
  EXPECT_THAT(ChildNames(*main.Find("B")), ElementsAre("Text"));
  const Probe& a = main.Find("A")->Require<Probe>();
  const Probe& b = main.Find("B")->Require<Probe>();
  // The caption travels from Main's `first` through Base's parameter into Part, which adds the
  // `!`. The count stays at Part's default of 1, and the style huge replaces big's size 60 with 90
  // but keeps its wrap.
  EXPECT_EQ(std::tuple(a.count, a.label->text, a.label->size, a.label->wrap),
            std::tuple(1, "007!", 90, true));
  // B sets count as an argument and the label's size directly, which beats the 90 from the style,
  // while its caption still comes from Base.
  EXPECT_EQ(std::tuple(b.count, b.label->text, b.label->size), std::tuple(5, "two!", 10));
}

TEST_F(ContentTest, RepeatsNodesAndPlacesRectangles) {
  const Node& main = Show(R"(
constants: {gap: 100}
Main:
  size: [800, 600]
  Probe: {nodes: Reel*}
  children:
    Reel$n: {repeat: 3, at: [$((i-1)*gap), 5]}
    Reel2: {active: false}
    Bar: {anchor: fill-top, size: 50, margin: [10, 20, 30, 0]}
    Corner: {anchor: bottom-right, size: [40, 20], at: [-5, 5]}
)");
  const auto& reels = main.Require<Probe>().nodes;
  // `Reel*` gathers the nodes by name. The separate Reel2 entry amends the second repeated node
  // and adds none, so there are three.
  ASSERT_EQ(reels.size(), 3u);
  // The names count from 1 but i counts from 0: the third reel has i = 2, so x is (2-1)*100 = 100.
  EXPECT_EQ(reels[2]->AnchoredPosition(), Vec2(100, 5));
  EXPECT_FALSE(reels[1]->ActiveSelf());
  // Works out the lower left and upper right corners in the parent's space, so the checks hold
  // whatever pivot an anchor brings with it.
  const auto corners = [&](const char* name) {
    const Node& node = *main.Find(name);
    const Vec2 low = Vec2(node.LocalPosition()) - node.Size() * node.Pivot();
    return std::pair(low, low + node.Size());
  };
  // The parent spans -400 to 400 by -300 to 300. Bar loses 10 on the left and 30 on the right,
  // giving -390 to 370; its top is 300-20 = 280 and its bottom lies 50 lower, at 230.
  EXPECT_EQ(corners("Bar"), std::pair(Vec2(-390, 230), Vec2(370, 280)));
  // From the corner (400, -300), the offset moves the lower right to (395, -295); the size 40 by
  // 20 then gives a left edge of 355 and a top of -275.
  EXPECT_EQ(corners("Corner"), std::pair(Vec2(355, -295), Vec2(395, -275)));
}

TEST_F(ContentTest, EventsAndNotationsFindTheirTargets) {
  const Node& main = Show(R"(
Main:
  Probe:
  Pointer: {to: Lamp}
  children:
    Box: {children: {Lamp: {}}}
    Key: {Probe: {}, onPoke: [Probe.Add(2), /:Probe.Add(7), Box/Lamp.SetActive(false)]}
)");
  Probe& key = main.Find("Key")->Require<Probe>();
  // One event makes three calls: a bare `Probe` is the one on Key itself, `/:Probe` is the one on
  // the root, and Box/Lamp is a node outside Key.
  key.onPoke.Raise();
  EXPECT_EQ(key.count, 2);
  EXPECT_EQ(main.Require<Probe>().count, 7);
  EXPECT_FALSE(main.Find("Box/Lamp")->ActiveSelf());
  EXPECT_EQ(main.Require<Pointer>().path, "Box/Lamp");
}

TEST_F(ContentTest, AssetsExtendAndHoldOthersOfDerivedTypes) {
  const auto bundle = PackYaml(R"(
Reels: {type: ReelsModule, reels: 5, mood: Wild, symbol: {tag: tile}}
Game:
  type: Module
  ids: [{repeat: [A, B], value: $item$n}, 1.50]
  parts: [Reels, {extends: Reels, reels: 3}, {ids: solo}]
)",
                               types);
  // Authored as `Game` but asked for as `game`, so the lookup must not depend on case.
  const auto game = bundle->Load<Module>("game");
  // `$item$n` joins each item with its position, counted from 1. The unquoted 1.50 reaches the
  // string list as written, with its last zero.
  EXPECT_THAT(game->ids, ElementsAre("A1", "B2", "1.50"));
  ASSERT_EQ(game->parts.size(), 3u);
  EXPECT_EQ(game->parts[0], bundle->Load<Module>("Reels"));
  // The inline part changes only `reels`; its type, mood and symbol come from the asset that it
  // extends.
  const auto derived = game->parts[1].As<ReelsModule>();
  EXPECT_EQ(std::pair(derived->reels, derived->mood), std::pair(3, Mood::Wild));
  EXPECT_EQ(derived->symbol->Build()->tag, "tile");
  // Without a type the part takes that of the list, Module, and the single value `solo` stands for
  // a list of one.
  EXPECT_THAT(game->parts[2]->ids, ElementsAre("solo"));
}

TEST_F(ContentTest, ANotationMayReadSeveralBasesItself) {
  // Puts the asset's own id first and then one id for each entry of `extends`, in the order
  // listed. Bases of a base are not followed: for C, the `a` comes from C's own list and not by
  // way of B, so it appears once.
  const Engine::Expander joinIds = [](const Core::Value& authored, Engine::IPackContext& context) {
    Core::Value ids = Core::Value::Array({authored["id"]});
    for (const Core::Value& base : authored["extends"].Items()) ids.Add(context.Authored(base)["id"]);
    return Core::Value::Map({{"ids", ids}});
  };
  // With Inheritance::Own the notation deals with `extends` itself, which is why joinIds finds
  // that key in the authored value.
  Engine::AddNotation<Module>(types, joinIds, Engine::Inheritance::Own);
  const auto bundle =
      PackYaml("A: {type: Module, id: a}\nB: {extends: [A], id: b}\nC: {extends: [B, A], id: c}", types);
  EXPECT_THAT(bundle->Load<Module>("C")->ids, ElementsAre("c", "b", "a"));
}

// Some cases put the mistake in a template that nothing uses, with a required parameter or marked
// abstract, so those are checked as well. The `sounds` and `pictures` cases reach into generated
// media, where the line must still be known.
TEST_F(ContentTest, BrokenContentFailsWithFileAndLine) {
  // The mistake is always on the third line.
  const std::pair<const char*, const char*> cases[] = {
      {"A:\n  tag: x\n  Prob:", "unknown Component type 'Prob'"},
      {"A:\n  tag: x\n  Prob: ~", "unknown Component type 'Prob'"},
      {"P:\n  params: {x: required}\n  Prob: {count: $x}\n  Probe: {}", "unknown Component type 'Prob'"},
      {"P:\n  abstract: true\n  children: {B: {Probe: {}, Prob: {}}}", "unknown Component type 'Prob'"},
      {"A:\n  Probe:\n    cont: 1", "did you mean 'count'"},
      {"A:\n  Probe:\n  colour: 1", "'colour' is no argument"},
      {"A:\n  Probe:\n    onPoke: Probe.Sub", "unknown method 'Sub'"},
      {"A:\n  Probe:\n    onPoke: Probe.Add(many)", "whole number"},
      {"A:\n  Image:\n    sprite: nowhere", "unknown picture 'nowhere'"},
      {"A:\n  type: Module\n  parts: [B]\nB: {}", "B is a Template, not a Module"},
      {"A:\n  Probe:\n    label: Missing", "unknown node 'Missing'"},
      {"A:\n  Probe:\n    label: B\n  children: {B: {}}", "B has no Label"},
      {"A:\n  Probe:\n    nodes: [X]\n  children: {B$n: {repeat: 2, children: {X: {}}}}", "B1/X or B2/X"},
      {"A:\n  Pointer:\n    to: Missing", "unknown node 'Missing'"},
      {"A:\n  Probe:\n    count: 1.5", "whole number"},
      {"A:\n  Image:\n    color: #fff", "needs quotes"},
      {"A:\n  type: Module\n  mood: Sad", "one of Calm, Wild"},
      {"A: {extends: B}\nB:\n  extends: A", "cycle"},
      {"A:\n  children:\n    B: {use: A}", "cycle"},
      {"P: {params: {x: required}}\nA:\n  use: P", "needs the argument 'x'"},
      {"A:\n  Label:\n    text: $who", "unknown argument '$who'"},
      {"A: {}\nB: {}\nA: {}", "written twice"},
      {"A:\n  tag: x\n  at: [1, 2}", "bad YAML"},
      {"sounds:\n  a:\n    piano: c d h", "cannot read the note 'h'"},
      {"\npictures:\n  a: {size: 8, svg: '<rect fill=\"url(#none)\"/>'}", "the id 'none'"},
      {"\npictures:\n  a: {size: 8, svg: <rect>}", "rsvg-convert failed"},
  };
  // Packing alone has to throw, as nothing is loaded here. The position and the case's own text
  // must both be in the one message, and the YAML is printed to tell which case failed.
  for (const auto& [yaml, message] : cases) {
    EXPECT_THAT([&] { PackYaml(yaml, types); },
                testing::ThrowsMessage<std::runtime_error>(
                    testing::AllOf(testing::HasSubstr("test.yaml:3: error: "), testing::HasSubstr(message))))
        << yaml;
  }
}

}  // namespace
}  // namespace Testing

#include "robot/robot.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/text.h"
#include "engine/input/input.h"
#include "engine/render/label.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"

namespace Drive {
namespace {

using Engine::Node;
using Engine::Vec2;
using Kind = Engine::WindowEvent::Kind;

// Where in a graphic a tap is tried, as fractions of its bounds: the middle, then nearer the edges.
const Vec2 kTapSpots[] = {{0.5f, 0.5f}, {0.15f, 0.5f}, {0.85f, 0.5f}, {0.5f, 0.15f}, {0.5f, 0.85f}};

std::string ReadLabel(const Engine::Label& label) {
  return Core::Trim(Core::Replace(label.PlainText(), "\n", " "));
}

void AddLabels(const Node& node, std::vector<Core::Ref<Engine::Label>>& labels) {
  for (const Core::Own<Engine::Component>& component : node.Components()) {
    Engine::RenderComponent* part = Engine::RenderComponent::Of(*component);
    if (part == nullptr || part->GetRole() != Engine::RenderComponent::Role::Graphic) continue;
    if (auto* label = dynamic_cast<Engine::Label*>(part)) labels.emplace_back(label);
  }
}

// Every node that is switched on itself, like all above it, and the labels on them. Whether one is also
// active in the hierarchy can change without a change of the scene's revision, as when its injection ends, so
// that is asked of each node as it is found.
void CollectSwitchedOn(const Node& parent, std::vector<Node*>& found,
                       std::vector<Core::Ref<Engine::Label>>& labels) {
  for (const Core::Own<Node>& child : parent.Children()) {
    if (!child->ActiveSelf()) continue;
    found.push_back(child.Get());
    AddLabels(*child, labels);
    CollectSwitchedOn(*child, found, labels);
  }
}

void AppendTree(const Node& parent, int depth, std::string& tree) {
  for (const Core::Own<Node>& node : parent.Children()) {
    tree += std::string(static_cast<std::size_t>(depth) * 2, ' ') + node->name;
    if (!node->ActiveSelf()) {
      tree += " (inactive)\n";
      continue;
    }
    std::vector<std::string> names;
    for (const Engine::Component* part : node->GetAll<Engine::Component>()) {
      names.push_back(Core::ShortName(typeid(*part)));
    }
    if (!names.empty()) tree += " [" + Core::Join(names, ", ") + "]";
    if (const auto* label = node->Get<Engine::Label>()) tree += " \"" + ReadLabel(*label) + "\"";
    tree += "\n";
    AppendTree(*node, depth + 1, tree);
  }
}

// The control that a node is part of, whether or not it is enabled just now.
Node* ControlAround(Node& node) {
  for (Node* around = &node; around != nullptr; around = around->Parent()) {
    if (around->Get<Engine::ITapHandler>() != nullptr) return around;
  }
  return nullptr;
}

void CollectControls(const Node& parent, std::vector<Node*>& found) {
  for (const Core::Own<Node>& child : parent.Children()) {
    if (!child->ActiveInHierarchy() || child->IsBeingDestroyed()) continue;
    if (child->Get<Engine::ITapHandler>() != nullptr) found.push_back(child.Get());
    CollectControls(*child, found);
  }
}

}  // namespace

void Robot::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    realTime ? app.StepInRealTime() : app.Step();
    labelsFrame.reset();
    if (waiting) app.GetRenderer().ReuseCollectionThisFrame();
    Stepped.Raise();
  }
}

void Robot::Wait(double seconds) {
  WaitUntil([] { return false; }, seconds);
}

bool Robot::WaitUntil(const std::function<bool()>& condition, double maxSeconds) {
  const double end = Core::Time().unscaledSeconds + maxSeconds - 1e-6;
  const auto holds = [&] {
    struct Testing {
      explicit Testing(Robot& robot) : robot(robot), outer(std::exchange(robot.waiting, true)) {
        robot.labelsFrame.reset();
        robot.app.GetRenderer().ReuseCollectionThisFrame();
      }
      ~Testing() {
        robot.waiting = outer;
        robot.labelsFrame.reset();
        if (!outer) robot.app.GetRenderer().StopReusingCollection();
      }
      Robot& robot;
      bool outer;
    } testing(*this);
    return condition();
  };
  while (!holds()) {
    if (Core::Time().unscaledSeconds >= end) return false;
    Step();
  }
  return true;
}

const std::vector<Core::Ref<Engine::Label>>& Robot::VisibleLabels() const {
  const std::uint64_t frame = Core::Time().frame;
  if (!waiting || labelsFrame != frame) {
    const std::vector<Engine::Label*> found = app.GetRenderer().VisibleLabels();
    visibleLabels.assign(found.begin(), found.end());
    labelsFrame = frame;
  }
  return visibleLabels;
}

// A label that has gone since it was collected, as under a command that ends a screen at once, is skipped.
std::vector<std::string> Robot::Texts() const {
  std::vector<std::string> texts;
  for (const Core::Ref<Engine::Label>& label : VisibleLabels()) {
    if (label) texts.push_back(ReadLabel(*label));
  }
  return texts;
}

bool Robot::ShowsText(std::string_view part) const {
  const auto contains = [part](const std::string& text) { return Core::Contains(text, part); };
  if (!AnyLabelReads(contains)) return false;
  return std::ranges::any_of(Texts(), contains);
}

bool Robot::Shows(std::string_view target) const {
  return ShowsText(target) || !FindTargets(target).empty();
}

bool Robot::Draws(std::string_view target) const {
  std::vector<Node*> found;
  FindNamed(target, found);
  return std::ranges::any_of(found, [this](const Node* node) { return app.GetRenderer().IsSeen(*node); });
}

std::string Robot::Tree() const {
  std::string tree;
  AppendTree(app.GetScene().Root(), 0, tree);
  return tree;
}

std::optional<std::string> Robot::TextOf(std::string_view target) const {
  for (Node* node : FindTargets(target)) {
    if (const auto* label = node->GetInChildren<Engine::Label>()) return ReadLabel(*label);
  }
  return std::nullopt;
}

std::vector<Node*> Robot::FindTargets(std::string_view target) const {
  std::vector<Node*> found;
  const auto reads = [target](const std::string& text) { return Core::EqualsIgnoreCase(text, target); };
  if (AnyLabelReads(reads)) {
    for (const Core::Ref<Engine::Label>& label : VisibleLabels()) {
      if (label && reads(ReadLabel(*label))) found.push_back(&label->GetNode());
    }
    std::ranges::reverse(found);
  }
  FindNamed(target, found);
  return found;
}

// The walk of the tree is kept for as long as the scene's revision holds, which every node or component that
// is added, removed, reordered or switched on or off changes; what else can change is asked of each node
// found.
void Robot::WalkSwitchedOn() const {
  const Engine::Scene& scene = app.GetScene();
  if (namesRevision == scene.Revision() && namesRoot == &scene.Root()) return;
  switchedOnNodes.clear();
  switchedOnLabels.clear();
  AddLabels(scene.Root(), switchedOnLabels);
  CollectSwitchedOn(scene.Root(), switchedOnNodes, switchedOnLabels);
  namesRevision = scene.Revision();
  namesRoot = &scene.Root();
}

// Every label in view is on a node of the walk, so where none there reads so, none in view does, and the
// draw order need not be collected to say so.
bool Robot::AnyLabelReads(const std::function<bool(const std::string&)>& reads) const {
  WalkSwitchedOn();
  return std::ranges::any_of(switchedOnLabels, [&](const Core::Ref<Engine::Label>& label) {
    return label && reads(ReadLabel(*label));
  });
}

void Robot::FindNamed(std::string_view path, std::vector<Node*>& found) const {
  WalkSwitchedOn();
  const std::size_t slash = path.find('/');
  const std::string_view name = path.substr(0, slash);
  for (Node* node : switchedOnNodes) {
    if (node->name != name || !node->ActiveInHierarchy() || node->IsBeingDestroyed()) continue;
    Node* end = slash == std::string_view::npos ? node : node->Find(path.substr(slash + 1));
    if (end != nullptr && end->ActiveInHierarchy()) found.push_back(end);
  }
}

// A heading may read like a button. Where any match is a control, only controls count.
std::optional<Vec2> Robot::FindTapPoint(std::string_view target) const {
  if (!app.GetInput().Enabled()) return std::nullopt;
  std::vector<Node*> candidates = FindTargets(target);
  const auto isControl = [](Node* node) { return ControlAround(*node) != nullptr; };
  if (std::ranges::any_of(candidates, isControl)) std::erase_if(candidates, std::not_fn(isControl));
  for (Node* candidate : candidates) {
    if (const std::optional<Vec2> point = FindTapPoint(*candidate)) return point;
  }
  return FindLinkPoint(target);
}

// A link is a few words inside a label's text, tapped where they are drawn.
std::optional<Vec2> Robot::FindLinkPoint(std::string_view shownText) const {
  WalkSwitchedOn();
  const auto hasLink = [shownText](const Core::Ref<Engine::Label>& label) {
    return label && label->HasLink(shownText);
  };
  if (!std::ranges::any_of(switchedOnLabels, hasLink)) return std::nullopt;
  for (const Core::Ref<Engine::Label>& label : VisibleLabels()) {
    if (!label) continue;
    const std::optional<Vec2> local = label->LinkPoint(shownText);
    if (!local) continue;
    Node& node = label->GetNode();
    const Vec2 point = app.GetRenderer().WorldToScreen(node, node.LocalToWorld({*local, 0}));
    if (TapReaches(node, point)) return point;
  }
  return std::nullopt;
}

std::vector<Robot::Control> Robot::Controls() const {
  std::vector<Control> found;
  if (!app.GetInput().Enabled()) return found;
  std::vector<Node*> nodes;
  CollectControls(app.GetScene().Root(), nodes);
  for (Node* node : nodes) {
    const std::optional<Vec2> point = FindTapPoint(*node);
    if (!point) continue;
    const Node* parent = node->Parent();
    found.push_back({*point, (parent != nullptr ? parent->name + "/" : "") + node->name});
  }
  return found;
}

std::optional<Vec2> Robot::FindTapPoint(Node& target) const {
  constexpr std::size_t kMostGraphicsTried = 6;
  const Engine::Rect screen = Engine::Rect::FromCorners(Vec2(0), Engine::ScreenSize());
  std::vector<Engine::Graphic*> graphics = target.GetAllInChildren<Engine::Graphic>();
  graphics.resize(std::min(graphics.size(), kMostGraphicsTried));
  for (const Engine::Graphic* graphic : graphics) {
    const Node& node = graphic->GetNode();
    const Engine::Rect bounds = graphic->LocalBounds();
    for (const Vec2& spot : kTapSpots) {
      const Engine::Vec3 world = node.LocalToWorld({bounds.Min() + bounds.Size() * spot, 0});
      const Vec2 point = app.GetRenderer().WorldToScreen(node, world);
      if (screen.Contains(point) && TapReaches(target, point)) return point;
    }
  }
  return std::nullopt;
}

bool Robot::TapReaches(Node& target, Vec2 point) const {
  Node* hit = app.GetInput().NodeAt(point);
  Node* targetControl = ControlAround(target);
  // Something that takes no hits, such as a prompt to tap anywhere, is there for code that watches the
  // pointer.
  if (hit == nullptr)
    return targetControl == nullptr && target.GetInChildren<Engine::ITapHandler>() == nullptr;

  Node* control = ControlAround(*hit);
  if (!hit->IsWithin(target) && (control == nullptr || control != targetControl)) {
    const auto takesHits = [](const Engine::Graphic* graphic) { return graphic->takesHits; };
    if (targetControl != nullptr ||
        std::ranges::any_of(target.GetAllInChildren<Engine::Graphic>(), takesHits)) {
      return false;
    }
  }
  if (control == nullptr) return true;
  return Engine::HandlingNode<Engine::ITapHandler>(hit) == control &&
         std::ranges::any_of(Engine::HandlersFrom<Engine::ITapHandler>(hit),
                             &Engine::ITapHandler::AcceptsTap);
}

bool Robot::TryTap(std::string_view target) {
  const std::optional<Vec2> point = FindTapPoint(target);
  if (point) TapAt(*point);
  return point.has_value();
}

void Robot::PostPointer(Kind kind, Vec2 point) {
  app.Post({.kind = kind, .position = point});
  Step();
}

void Robot::TapAt(Vec2 point) {
  PostPointer(Kind::PointerDown, point);
  PostPointer(Kind::PointerUp, point);
}

void Robot::Hold(Vec2 point, double seconds) {
  PostPointer(Kind::PointerDown, point);
  Wait(seconds);
  PostPointer(Kind::PointerUp, point);
}

void Robot::Drag(Vec2 from, Vec2 to, double seconds) {
  const int moves = std::max(Core::RoundToInt32(seconds * 60), 1);
  PostPointer(Kind::PointerDown, from);
  for (int i = 1; i <= moves; ++i) {
    PostPointer(Kind::PointerMove, Engine::Lerp(from, to, static_cast<float>(i) / static_cast<float>(moves)));
  }
  PostPointer(Kind::PointerUp, to);
}

void Robot::Type(std::string_view text) {
  app.Post({.kind = Kind::Text, .text = std::string(text)});
  Step();
}

void Robot::PressKey(std::string_view key) {
  app.Post({.kind = Kind::KeyDown, .text = std::string(key)});
  app.Post({.kind = Kind::KeyUp, .text = std::string(key)});
  Step();
}

Vec2 Robot::ToScreen(Vec2 designPoint) {
  return Engine::ScreenSize() / 2.f + designPoint * Engine::DesignScale(Engine::ScreenSize());
}

}  // namespace Drive

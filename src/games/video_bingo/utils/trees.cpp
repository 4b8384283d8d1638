/*
 * Walks a keyed tree one node at a time, holds grid cells as a linked graph, and searches that
 * graph for a chain of marked cells. Tree nodes keep their own cursors, so a walk can pause and go
 * on later, but two walks over one tree disturb each other. For the search, Init builds a graph
 * whose ids are row * 5 + column, and FindPath then runs Seek over it, so Init must come first.
 */
#include "games/video_bingo/utils/trees.h"

#include <algorithm>
#include <stdexcept>

#include "core/runtime.h"
#include "games/video_bingo/utils/utility.h"
#include "games/video_bingo/views/view_bases.h"

namespace com::qorgames::videobingo {
namespace {

bool Contains(const std::vector<std::int32_t>& ids, std::int32_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

// Sets only the link up to the parent, while AddNode sets only the link down to the child, so a
// caller needs both. Without the parent link a walk cannot climb out of the node's subtree.
std::shared_ptr<KTreeNode> KTreeNode::CreateNode(std::string key, std::any data, KTreeNode* parent) {
  auto node = std::make_shared<KTreeNode>();
  node->key = std::move(key);
  node->data = std::move(data);
  node->parent = parent;
  return node;
}

std::shared_ptr<KTreeNode> KTreeNode::AddNode(std::shared_ptr<KTreeNode> childNode) {
  childNodes.push_back(childNode);
  return childNode;
}

std::shared_ptr<KTreeNode> KTreeNode::GetNext() {
  // With two children the cursor goes from -1 to 0 and 1, then rests at 2, so further calls keep
  // returning null until ResetIter.
  if (iter + 1 >= static_cast<std::int32_t>(childNodes.size())) {
    iter = static_cast<std::int32_t>(childNodes.size());
    return nullptr;
  }
  return childNodes[static_cast<std::size_t>(++iter)];
}

std::shared_ptr<KTreeNode> KTree::AddChildNodeAt(KTreeNode& parentNode, std::shared_ptr<KTreeNode> node) {
  return parentNode.AddNode(std::move(node));
}

std::shared_ptr<KTreeNode> KTree::Find(const std::string& key) const {
  return Find(root, key);
}

std::shared_ptr<KTreeNode> KTree::Find(const std::shared_ptr<KTreeNode>& from, const std::string& key) {
  if (!from) return nullptr;
  if (from->key == key) return from;
  for (const auto& child : from->childNodes) {
    if (auto found = Find(child, key)) return found;
  }
  return nullptr;
}

// The caller passes in the node it got last. For a root with children A and B, where A has a child
// A1, the calls return A, A1, B and then null. From A1 the climb finds A used up and takes B from
// the root's cursor.
std::shared_ptr<KTreeNode> KTree::GetNext(KTreeNode* iter) {
  if (iter == nullptr) return nullptr;
  if (auto next = iter->GetNext()) return next;
  return GetNextActiveParentNode(iter);
}

std::shared_ptr<KTreeNode> KTree::GetNextActiveParentNode(KTreeNode* currentParent) {
  for (KTreeNode* node = currentParent; node != nullptr; node = node->parent) {
    if (auto next = node->GetNext()) return next;
  }
  return nullptr;
}

void KTree::ResetIter(KTreeNode* node) {
  if (node == nullptr) return;
  node->ResetIter();
  for (const auto& child : node->childNodes) ResetIter(child.get());
}

void KTree::PrintTree(const std::function<std::string(const std::any&)>& describe) const {
  std::function<void(const KTreeNode&)> print = [&](const KTreeNode& node) {
    Core::Log(Core::LogLevel::Debug, " Print Tree " + describe(node.data));
    for (const auto& child : node.childNodes) print(*child);
  };
  if (root) print(*root);
}

std::shared_ptr<BGraphNode> BGraphNode::CreateNode(std::int32_t id, std::int32_t x, std::int32_t y) {
  auto node = std::make_shared<BGraphNode>();
  node->id = id;
  node->x = x;
  node->y = y;
  return node;
}

void BGraphNode::AddChilds(const std::vector<std::shared_ptr<BGraphNode>>& more) {
  childs.insert(childs.end(), more.begin(), more.end());
}

BGraph& BGraph::operator=(BGraph&& other) noexcept {
  if (this != &other) {
    Release();
    root = std::move(other.root);
    searchedNodes = std::move(other.searchedNodes);
  }
  return *this;
}

void BGraph::Release() noexcept {
  // Collects all reachable nodes before cutting any link, since clearing childs on the way would
  // lose the route to the rest. The loop goes by index because the list grows while it is read.
  std::vector<std::shared_ptr<BGraphNode>> reached;
  if (root) reached.push_back(root);
  for (std::size_t next = 0; next < reached.size(); ++next) {
    for (std::shared_ptr<BGraphNode>& child : reached[next]->childs) {
      if (std::find(reached.begin(), reached.end(), child) == reached.end()) reached.push_back(child);
    }
  }
  for (const std::shared_ptr<BGraphNode>& node : reached) node->childs.clear();
  root.reset();
}

void BGraph::Add(const std::shared_ptr<BGraphNode>& node) {
  if (!root) {
    root = node;
    return;
  }
  const std::shared_ptr<BGraphNode> existing = Find(node->id);
  if (!existing)
    throw std::invalid_argument("The graph has no node " + std::to_string(node->id) + " to join");
  existing->AddChilds(node->childs);
}

std::shared_ptr<BGraphNode> BGraph::Find(std::int32_t id) {
  searchedNodes.clear();
  return Find(root, id);
}

std::shared_ptr<BGraphNode> BGraph::Find(const std::shared_ptr<BGraphNode>& from, std::int32_t id) {
  if (!from) return nullptr;
  // Marking ids is what ends the search on cycles. This overload does not clear the list, so
  // children whose ids an earlier search left there are skipped; the overload above clears it
  // first.
  searchedNodes.push_back(from->id);
  if (from->id == id) return from;
  for (const auto& child : from->childs) {
    if (Contains(searchedNodes, child->id)) continue;
    if (auto found = Find(child, id)) return found;
  }
  return nullptr;
}

std::vector<std::shared_ptr<BGraphNode>> BGraph::FindAll(std::int32_t id) const {
  std::vector<std::shared_ptr<BGraphNode>> found;
  std::vector<const BGraphNode*> visited;
  std::function<void(const std::shared_ptr<BGraphNode>&)> walk =
      [&](const std::shared_ptr<BGraphNode>& node) {
        if (!node || std::find(visited.begin(), visited.end(), node.get()) != visited.end()) return;
        visited.push_back(node.get());
        if (node->id == id) found.push_back(node);
        for (const auto& child : node->childs) walk(child);
      };
  walk(root);
  return found;
}

void GraphPathFinder::Init(std::vector<std::vector<std::int32_t>> grid,
                           std::vector<const ICustomGridElement*>& nodes) {
  map = std::move(grid);
  graph = BGraph();
  std::reverse(nodes.begin(), nodes.end());
  for (const ICustomGridElement* element : nodes) {
    std::shared_ptr<BGraphNode> node = graph.Find(element->id);
    if (!node) {
      node = BGraphNode::CreateNode(element->id, Utility::XIndexFromId(element->id, kGridSize),
                                    element->id % kGridSize);
      graph.Add(node);
    }
    for (const std::int32_t adjacent : GetAdjacentNodeIds(node->x, node->y)) {
      // Looking the id up first keeps one node per cell. A new neighbour gets children of its own
      // only when its element is taken.
      std::shared_ptr<BGraphNode> neighbour = graph.Find(adjacent);
      if (!neighbour) {
        neighbour = BGraphNode::CreateNode(adjacent, Utility::XIndexFromId(adjacent, kGridSize),
                                           adjacent % kGridSize);
      }
      node->AddChild(neighbour);
    }
  }
}

std::vector<std::int32_t> GraphPathFinder::FindPath(std::int32_t startX, std::int32_t startY) {
  if (!IsWithinBounds(startX, startY)) throw std::out_of_range("The path starts outside the card");
  if (!IsWalkable(startX, startY)) return {};
  const std::shared_ptr<BGraphNode> start = graph.Find(startX * kGridSize + startY);
  if (!start) throw std::invalid_argument("The card has no cell at the start");
  std::vector<std::int32_t> path;
  std::vector<std::int32_t> deadEnds;
  searchedNodes.clear();
  Seek(*start, 0, path, deadEnds);
  // A failed search ends on a cell outside column 0, because reaching that column would have
  // stopped it with success.
  if (path.empty() || path.back() % kGridSize != 0) return {};
  // Seek leaves each cell it entered in path. From 12, with only 7, 17, 16 and 15 also daubed, it
  // tries 7 first and gets stuck, so path is 12, 7, 17, 16, 15; removing the dead end 7 leaves the
  // chain.
  std::erase_if(path, [&](std::int32_t id) { return Contains(deadEnds, id); });
  return path;
}

bool GraphPathFinder::Seek(const BGraphNode& node, std::int32_t yIndex, std::vector<std::int32_t>& retList,
                           std::vector<std::int32_t>& ignoreList) {
  // Ids stay marked after backtracking, so each cell is entered at most once in a search and the
  // recursion ends.
  searchedNodes.push_back(node.id);
  retList.push_back(node.id);
  if (node.id % kGridSize == yIndex) return true;
  for (const auto& child : node.childs) {
    if (Contains(searchedNodes, child->id) || !IsWalkable(child->x, child->y)) continue;
    if (Seek(*child, yIndex, retList, ignoreList)) return true;
  }
  ignoreList.push_back(node.id);
  return false;
}

std::vector<std::int32_t> GraphPathFinder::GetAdjacentNodeIds(std::int32_t rowIndex,
                                                              std::int32_t colIndex) const {
  std::vector<std::int32_t> ids;
  // This order becomes the order of a node's children, so Seek tries the lower column first: cell
  // (2, 3), id 13, gives 12, 8, 18, 14.
  for (const auto& [x, y] : {std::pair{rowIndex, colIndex - 1}, std::pair{rowIndex - 1, colIndex},
                             std::pair{rowIndex + 1, colIndex}, std::pair{rowIndex, colIndex + 1}}) {
    if (IsWithinBounds(x, y)) ids.push_back(x * kGridSize + y);
  }
  return ids;
}

bool GraphPathFinder::IsWithinBounds(std::int32_t tileX, std::int32_t tileY) const {
  // The width comes from the first row, so no row may be shorter. More than 5 columns would make
  // ids clash: (0, 5) and (1, 0) are both 5.
  return tileX >= 0 && tileX < static_cast<std::int32_t>(map.size()) && tileY >= 0 && !map.empty() &&
         tileY < static_cast<std::int32_t>(map[0].size());
}

bool GraphPathFinder::IsWalkable(std::int32_t x, std::int32_t y) const {
  return IsWithinBounds(x, y) && map[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] == 1;
}

}  // namespace com::qorgames::videobingo

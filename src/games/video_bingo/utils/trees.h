// Three small structures: a keyed tree with a resumable depth-first walk, a graph of grid cells, and the path
// search over a card's daubed cells from its last row to its first.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace com::qorgames::videobingo {

class ICustomGridElement;

class KTreeNode {
 public:
  static std::shared_ptr<KTreeNode> CreateNode(std::string key, std::any data, KTreeNode* parent);

  std::shared_ptr<KTreeNode> AddNode(std::shared_ptr<KTreeNode> childNode);
  // Advances the cursor; null once it has passed the last child.
  std::shared_ptr<KTreeNode> GetNext();
  void ResetIter() { iter = -1; }

  std::string key;
  std::any data;
  KTreeNode* parent = nullptr;
  std::vector<std::shared_ptr<KTreeNode>> childNodes;

 private:
  std::int32_t iter = -1;
};

class KTree {
 public:
  KTree() = default;
  explicit KTree(std::shared_ptr<KTreeNode> root) : root(std::move(root)) {}

  std::shared_ptr<KTreeNode> AddChildNodeAt(KTreeNode& parentNode, std::shared_ptr<KTreeNode> node);
  // The first node in pre-order whose key is this one.
  std::shared_ptr<KTreeNode> Find(const std::string& key) const;
  static std::shared_ptr<KTreeNode> Find(const std::shared_ptr<KTreeNode>& from, const std::string& key);
  // The next node of the walk, which goes on past the node's own subtree.
  static std::shared_ptr<KTreeNode> GetNext(KTreeNode* iter);
  static std::shared_ptr<KTreeNode> GetNextActiveParentNode(KTreeNode* currentParent);
  void ResetIter() { ResetIter(root.get()); }
  static void ResetIter(KTreeNode* node);
  // Each node's data as text, by `describe`.
  void PrintTree(const std::function<std::string(const std::any&)>& describe) const;

  std::shared_ptr<KTreeNode> root;
};

// The same tree with typed data.
template <class T>
class K_aryTree {
 public:
  struct Node {
    std::string key;
    T data{};
    Node* parent = nullptr;
    std::vector<std::shared_ptr<Node>> childNodes;
    std::int32_t iter = -1;

    std::shared_ptr<Node> AddNode(std::shared_ptr<Node> child) {
      childNodes.push_back(child);
      return child;
    }
    std::shared_ptr<Node> GetNext() {
      if (iter + 1 >= static_cast<std::int32_t>(childNodes.size())) return nullptr;
      return childNodes[static_cast<std::size_t>(++iter)];
    }
  };

  static std::shared_ptr<Node> CreateNode(std::string key, T data, Node* parent) {
    auto node = std::make_shared<Node>();
    node->key = std::move(key);
    node->data = std::move(data);
    node->parent = parent;
    return node;
  }
  std::shared_ptr<Node> Find(const std::string& key) const { return Find(root, key); }
  static std::shared_ptr<Node> Find(const std::shared_ptr<Node>& from, const std::string& key) {
    if (!from) return nullptr;
    if (from->key == key) return from;
    for (const auto& child : from->childNodes) {
      if (auto found = Find(child, key)) return found;
    }
    return nullptr;
  }
  // The node and all of its descendants, in pre-order.
  static std::vector<Node*> GetNext(Node* node) {
    std::vector<Node*> all;
    if (node == nullptr) return all;
    all.push_back(node);
    for (const auto& child : node->childNodes) {
      for (Node* below : GetNext(child.get())) all.push_back(below);
    }
    return all;
  }
  static std::shared_ptr<Node> GetNextActiveParentNode(Node* currentParent) {
    for (Node* node = currentParent; node != nullptr; node = node->parent) {
      if (auto next = node->GetNext()) return next;
    }
    return nullptr;
  }

  std::shared_ptr<Node> root;
};

class BGraphNode {
 public:
  static std::shared_ptr<BGraphNode> CreateNode(std::int32_t id, std::int32_t x, std::int32_t y);
  void AddChild(std::shared_ptr<BGraphNode> child) { childs.push_back(std::move(child)); }
  void AddChilds(const std::vector<std::shared_ptr<BGraphNode>>& more);

  std::int32_t id = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::vector<std::shared_ptr<BGraphNode>> childs;
};

// Its nodes hold each other as children, so the graph cuts those links when it lets go of them; it can be
// moved, not copied.
class BGraph {
 public:
  BGraph() = default;
  BGraph(const BGraph&) = delete;
  BGraph& operator=(const BGraph&) = delete;
  BGraph(BGraph&& other) noexcept = default;
  BGraph& operator=(BGraph&& other) noexcept;
  ~BGraph() { Release(); }

  // The first node becomes the root; a later one joins the node of its id, which must be there.
  void Add(const std::shared_ptr<BGraphNode>& node);
  std::shared_ptr<BGraphNode> Find(std::int32_t id);
  std::shared_ptr<BGraphNode> Find(const std::shared_ptr<BGraphNode>& from, std::int32_t id);
  std::vector<std::shared_ptr<BGraphNode>> FindAll(std::int32_t id) const;

  std::shared_ptr<BGraphNode> root;
  std::vector<std::int32_t> searchedNodes;

 private:
  void Release() noexcept;
};

// Searches a card's grid, where 1 marks a daubed cell, for a chain of daubed neighbours from a start cell to
// one whose second index is 0. The first chain found, not the shortest.
class GraphPathFinder {
 public:
  static constexpr std::int32_t kGridSize = 5;

  static std::unique_ptr<GraphPathFinder> GetInstance() { return std::make_unique<GraphPathFinder>(); }

  // Reverses `nodes`. Each element after the first must neighbour one taken before it.
  void Init(std::vector<std::vector<std::int32_t>> grid, std::vector<const ICustomGridElement*>& nodes);
  // Empty when there is no chain. Throws std::out_of_range for a start outside the grid.
  std::vector<std::int32_t> FindPath(std::int32_t startX, std::int32_t startY);
  std::vector<std::int32_t> GetAdjacentNodeIds(std::int32_t rowIndex, std::int32_t colIndex) const;
  bool IsWithinBounds(std::int32_t tileX, std::int32_t tileY) const;
  bool IsWalkable(std::int32_t x, std::int32_t y) const;

  std::vector<std::vector<std::int32_t>> map;

 private:
  bool Seek(const BGraphNode& node, std::int32_t yIndex, std::vector<std::int32_t>& retList,
            std::vector<std::int32_t>& ignoreList);

  BGraph graph;
  std::vector<std::int32_t> searchedNodes;
};

}  // namespace com::qorgames::videobingo

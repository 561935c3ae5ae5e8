// The tree logic of the toolkit's tree widgets, for entries and for column
// rows alike: lookups by id (or value) path following the first match at
// each level, index paths, insertion, removal and moves, and the parents'
// re-linking. Paths start at the top level. A null slot in a list is
// skipped by every walk, but counts when positions are taken.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qdnutilsContainers.h"

namespace qdn {
namespace pui {
namespace treepaths {

using IndexPath = std::vector<int32_t>;
using Path = std::vector<std::string>;

// The position of the first non-null node of `list` whose key is `key`; -1
// for none.
template <class Node, class Key>
int32_t positionOf(utils::Vector<Node*>& list, const std::string& key, Key keyOf) {
  int32_t i = 0;
  for (Node* n : list) {
    if (n && keyOf(n) == key) return i;
    ++i;
  }
  return -1;
}

// The node the path names, following the first match at each level; null
// for an empty path or a missing key.
template <class Node, class Key>
Node* find(utils::Vector<Node*>& roots, const Path& path, Key keyOf) {
  utils::Vector<Node*>* list = &roots;
  Node* found = nullptr;
  for (const std::string& key : path) {
    const int32_t i = positionOf(*list, key, keyOf);
    if (i < 0) return nullptr;
    found = list->at(static_cast<size_t>(i));
    list = found->children();
  }
  return found;
}

template <class Node>
Node* findByID(utils::Vector<Node*>& roots, const Path& path) {
  return find(roots, path, [](Node* n) { return n->id(); });
}

// The node a mirror's id path names in a source tree: each id but the last
// descends into the first node of the level with that id, and the descent
// stops at a level without one; the answer is the first node of the level
// reached with the last id (null for none or an empty path).
template <class Node>
Node* findAlongIDPath(utils::Vector<Node*>& roots, const Path& path) {
  if (path.empty()) return nullptr;
  utils::Vector<Node*>* list = &roots;
  for (size_t k = 0; k + 1 < path.size(); ++k) {
    const int32_t i = positionOf(*list, path[k], [](Node* n) { return n->id(); });
    if (i < 0) break;
    list = list->at(static_cast<size_t>(i))->children();
  }
  const int32_t last = positionOf(*list, path.back(), [](Node* n) { return n->id(); });
  return last < 0 ? nullptr : list->at(static_cast<size_t>(last));
}
// The node at an index path; null when the path is empty or any index is
// outside its list or names a null slot.
template <class Node>
Node* atIndexes(utils::Vector<Node*>& roots, const IndexPath& indexes) {
  utils::Vector<Node*>* list = &roots;
  Node* found = nullptr;
  for (int32_t i : indexes) {
    if (i < 0 || static_cast<size_t>(i) >= list->size()) return nullptr;
    found = list->at(static_cast<size_t>(i));
    if (!found) return nullptr;
    list = found->children();
  }
  return found;
}

// The index path of the node itself (the slot holding that very node, found
// downward, so that no link of a node gone is followed), appended to `out`;
// false, `out` as it was, when the tree does not hold it.
template <class Node>
bool indexesOfNode(utils::Vector<Node*>& list, const Node* node, IndexPath& out) {
  int32_t i = 0;
  for (Node* n : list) {
    if (n) {
      out.push_back(i);
      if (n == node || indexesOfNode(*n->children(), node, out)) return true;
      out.pop_back();
    }
    ++i;
  }
  return false;
}

// The keys of the nodes along an index path; empty when any index fails.
template <class Node, class Key>
Path keysAt(utils::Vector<Node*>& roots, const IndexPath& indexes, Key keyOf) {
  Path out;
  utils::Vector<Node*>* list = &roots;
  for (int32_t i : indexes) {
    if (i < 0 || static_cast<size_t>(i) >= list->size() || !list->at(static_cast<size_t>(i))) return Path();
    Node* n = list->at(static_cast<size_t>(i));
    out.push_back(keyOf(n));
    list = n->children();
  }
  return out;
}

// The positions of the first matches along a path that `find` resolves.
template <class Node, class Key>
IndexPath indexesOf(utils::Vector<Node*>& roots, const Path& path, Key keyOf) {
  IndexPath out;
  utils::Vector<Node*>* list = &roots;
  for (const std::string& key : path) {
    const int32_t i = positionOf(*list, key, keyOf);
    if (i < 0) return IndexPath();
    out.push_back(i);
    list = list->at(static_cast<size_t>(i))->children();
  }
  return out;
}

// The index path of a node, taken upward through the parent links: at each
// level the first slot holding the node; empty when a link leads nowhere.
template <class Node>
IndexPath indexesUpward(utils::Vector<Node*>& roots, Node* node) {
  IndexPath out;
  for (Node* n = node; n; n = n->parent()) {
    utils::Vector<Node*>& list = n->parent() ? *n->parent()->children() : roots;
    int32_t i = 0, at = -1;
    for (Node* slot : list) {
      if (slot == n) {
        at = i;
        break;
      }
      ++i;
    }
    if (at < 0) return IndexPath();
    out.insert(out.begin(), at);
  }
  return out;
}

// Every node's parent link set from where it sits.
template <class Node>
void linkParent(Node* parent, Node* node) {
  if (!node) return;
  node->setParent(parent);
  for (Node* child : *node->children()) linkParent(node, child);
}

template <class Node>
void relink(utils::Vector<Node*>& roots) {
  for (Node* n : roots) linkParent<Node>(nullptr, n);
}

// Where `insert` would put a node after the path: the list and the
// position in it; false for no such place.
template <class Node>
bool placeAfter(utils::Vector<Node*>& roots, const Path& path, utils::Vector<Node*>*& list, size_t& position) {
  if (path.empty() || path.front().empty()) {
    list = &roots;
    position = 0;
    return true;
  }
  const Path parentPath(path.begin(), path.end() - 1);
  Node* parent = findByID(roots, parentPath);
  if (!parent && !parentPath.empty()) return false;
  list = parent ? parent->children() : &roots;
  if (path.back().empty()) {
    position = 0;
    return true;
  }
  const int32_t sibling = positionOf(*list, path.back(), [](Node* n) { return n->id(); });
  if (sibling < 0) return false;
  position = static_cast<size_t>(sibling) + 1;
  return true;
}

// Inserts the node after the one the path names (an empty last element:
// first among the children of the path before it; an empty path or first
// element: first at the top). False, the node left with the caller, for a
// null node, an id held at the destination level or no such place.
template <class Node>
bool insert(utils::Vector<Node*>& roots, Node* node, const Path& path) {
  if (!node) return false;
  Path own = path.empty() ? Path() : Path(path.begin(), path.end() - 1);
  own.push_back(node->id());
  if (findByID(roots, own)) return false;
  utils::Vector<Node*>* list = nullptr;
  size_t position = 0;
  if (!placeAfter(roots, path, list, position)) return false;
  list->insert(list->begin() + static_cast<std::ptrdiff_t>(position), node);
  return true;
}

// Takes the node the path names out of its list and hands it over; null
// when there is none. Its parent link is left as it was.
template <class Node>
Node* remove(utils::Vector<Node*>& roots, const Path& path) {
  if (path.empty()) return nullptr;
  Node* parent = nullptr;
  if (path.size() > 1) {
    parent = findByID(roots, Path(path.begin(), path.end() - 1));
    if (!parent) return nullptr;
  }
  utils::Vector<Node*>& list = parent ? *parent->children() : roots;
  const int32_t i = positionOf(list, path.back(), [](Node* n) { return n->id(); });
  if (i < 0) return nullptr;
  Node* node = list.at(static_cast<size_t>(i));
  list.erase(static_cast<size_t>(i));
  return node;
}

// Moves the node at `source` to the place `insert` gives for `target`;
// true at once for equal paths. A move that cannot land (the target level
// holds the id already) puts the node back where it was and answers false.
template <class Node>
bool move(utils::Vector<Node*>& roots, const Path& source, const Path& target) {
  if (source == target) return true;
  if (roots.empty() || !findByID(roots, source)) return false;
  if (!target.empty() && !target.back().empty() && !findByID(roots, target)) return false;
  Node* parent = source.size() > 1 ? findByID(roots, Path(source.begin(), source.end() - 1)) : nullptr;
  utils::Vector<Node*>& home = parent ? *parent->children() : roots;
  const int32_t at = positionOf(home, source.back(), [](Node* n) { return n->id(); });
  Node* node = remove(roots, source);
  if (!node) return false;
  if (insert(roots, node, target)) return true;
  home.insert(home.begin() + at, node);
  return false;
}

// A clone of the node with clones of its subtree, in order (null slots
// left out; parent links are left to the tree that takes it).
template <class Node>
Node* cloneTree(Node* source) {
  Node* copy = source->clone();
  for (Node* child : *source->children())
    if (child) copy->children()->push_back(cloneTree(child));
  return copy;
}

// Clones of the non-null top-level nodes with their subtrees, in order,
// added to `copies`.
template <class Node>
void cloneAll(utils::Vector<Node*>& roots, utils::Vector<Node*>& copies) {
  for (Node* n : roots)
    if (n) copies.push_back(cloneTree(n));
}

}  // namespace treepaths
}  // namespace pui
}  // namespace qdn

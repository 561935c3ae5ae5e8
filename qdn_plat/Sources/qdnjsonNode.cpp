#include "qdnjsonNode.h"

#include <cfloat>
#include <cmath>

#include "qdnutilsNumbers.h"
#include "qdnutilsStrings.h"

namespace qdn {
namespace json {

Node::Node(int32_t type, const std::string& key) : key_(key), type_(type) {}

Node::~Node() = default;

void Node::retain() { ++count_; }

Node* Node::parent() const { return retainNode(parent_); }

int64_t Node::intValue() const {
  switch (type_) {
    case kBoolType:
      return bool_ ? 1 : 0;
    case kNumberType: {
      if (!isDouble_) return int_;
      // Converting a double outside the 64-bit range is undefined: such
      // values (NaN from newDoubleNode, the clamped infinities) end at the
      // nearest limit, NaN at 0.
      if (std::isnan(double_)) return 0;
      if (double_ >= 9223372036854775807.0) return INT64_MAX;
      if (double_ <= -9223372036854775808.0) return INT64_MIN;
      return utils::round(double_);
    }
    default:
      return 0;
  }
}

double Node::doubleValue() const {
  switch (type_) {
    case kBoolType:
      return bool_ ? 1.0 : 0.0;
    case kNumberType:
      return isDouble_ ? double_ : static_cast<double>(int_);
    default:
      return 0.0;
  }
}

std::string Node::stringValue() const {
  switch (type_) {
    case kBoolType:
      return bool_ ? "true" : "false";
    case kNumberType:
      return isDouble_ ? utils::doubleToString(double_) : utils::int64ToString(int_);
    case kStringType:
      return text_;
    default:
      return std::string();
  }
}

const Node::Elements* Node::elements() const { return type_ == kArrayType ? &elements_ : nullptr; }

uint32_t Node::elementCount() const {
  return type_ == kArrayType ? static_cast<uint32_t>(elements_.size()) : 0;
}

Node* Node::elementAt(uint32_t index) const {
  if (type_ != kArrayType || index >= elements_.size()) return nullptr;
  return retainNode(elements_[index]);
}

const Node::Members* Node::members() const { return type_ == kObjectType ? &members_ : nullptr; }

Node* Node::member(const std::string& key) const {
  if (type_ != kObjectType) return nullptr;
  auto found = members_.find(key);
  return found == members_.end() ? nullptr : retainNode(found->second);
}

void Node::setKey(const std::string& key) { key_ = key; }

bool Node::setBool(bool value) {
  if (type_ != kBoolType) return false;
  bool_ = value ? 1 : 0;
  return true;
}

bool Node::setInt(int64_t value) {
  if (type_ != kNumberType) return false;
  int_ = value;
  isDouble_ = false;
  return true;
}

bool Node::setDouble(double value) {
  if (type_ != kNumberType) return false;
  double_ = utils::clamp(utils::clampInfinity(utils::nanTo(value, 0.0), DBL_MAX), -DBL_MAX, DBL_MAX);
  isDouble_ = true;
  return true;
}

bool Node::setString(const std::string& text) {
  if (type_ != kStringType) return false;
  text_ = text;
  return true;
}

// Whether the candidate is this node's parent, or its parent's, up to the root.
bool Node::isAncestor(const Node* candidate) const {
  for (const Node* up = parent_; up; up = up->parent_) {
    if (up == candidate) return true;
  }
  return false;
}

bool Node::append(Node* child) {
  if (!child || child == this || type_ != kArrayType || isAncestor(child)) return false;
  child->retain();
  child->parent_ = this;
  elements_.push_back(child);
  return true;
}

bool Node::addMember(Node* child) {
  if (!child || child == this || type_ != kObjectType || isAncestor(child)) return false;
  if (!members_.try_emplace(child->key_, child).second) return false;
  child->parent_ = this;
  child->retain();
  return true;
}

bool Node::removeElementAt(uint32_t index) {
  if (type_ != kArrayType || index >= elements_.size()) return false;
  Node* child = elements_[index];
  child->parent_ = nullptr;
  elements_.erase(elements_.begin() + index);
  releaseNode(child);
  return true;
}

bool Node::removeMember(Node* child) {
  if (!child || type_ != kObjectType) return false;
  auto found = members_.find(child->key_);
  if (found == members_.end() || found->second != child) return false;
  child->parent_ = nullptr;
  members_.erase(found);
  releaseNode(child);
  return true;
}

// Destroys a node whose count has dropped to 0, and with it every child that
// nothing else holds. A work list instead of recursion, so that no nesting
// depth can exhaust the stack. A surviving child loses its parent link when
// the link names the destroyed node.
void Node::destroy(Node* first) {
  std::vector<Node*> doomed{first};
  while (!doomed.empty()) {
    Node* node = doomed.back();
    doomed.pop_back();
    auto drop = [&](Node* child) {
      if (child == node) return;
      if (child->parent_ == node) child->parent_ = nullptr;
      if (--child->count_ == 0) doomed.push_back(child);
    };
    for (auto& member : node->members_) drop(member.second);
    node->members_.clear();
    while (!node->elements_.empty()) {
      Node* child = node->elements_.back();
      node->elements_.pop_back();
      drop(child);
    }
    node->parent_ = nullptr;
    delete node;
  }
}

Node* newNode(int32_t type, const std::string& key) { return new Node(type, key); }

Node* newBoolNode(const std::string& key, bool value) {
  Node* node = newNode(kBoolType, key);
  node->setBool(value);
  return node;
}

Node* newDoubleNode(const std::string& key, double value) {
  Node* node = newNode(kNumberType, key);
  node->double_ = value;
  node->isDouble_ = true;
  return node;
}

Node* newIntNode(const std::string& key, int64_t value) {
  Node* node = newNode(kNumberType, key);
  node->setInt(value);
  return node;
}

Node* newStringNode(const std::string& key, const std::string& text) {
  Node* node = newNode(kStringType, key);
  node->setString(text);
  return node;
}

Node* retainNode(Node* node) {
  if (node) node->retain();
  return node;
}

void releaseNode(Node* node) {
  if (!node) return;
  if (--node->count_ <= 0) Node::destroy(node);
}

void releaseAndClear(Node*& node) {
  Node* held = node;
  node = nullptr;
  releaseNode(held);
}

}  // namespace json
}  // namespace qdn

// The in-memory JSON value: one reference-counted node per value.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qdn {
namespace json {

// Type codes of a node, one bit per JSON type. A node's type never changes.
enum : int32_t {
  kNullType = 1,
  kBoolType = 2,
  kNumberType = 4,
  kStringType = 8,
  kArrayType = 16,
  kObjectType = 32,
};

// A JSON value with its key, its scalar value or its children, and a link
// to the container that last accepted it. Nodes are shared by counting
// references and never copied: whoever creates a node owns its one
// reference, a container owns one per child, and every call that hands out
// a node adds one that the receiver releases (releaseNode).
//
// No operation throws: a wrong type, a null argument, an index out of range
// or a refused attachment answers false, null, 0, 0.0 or empty text and
// changes nothing. Counts are plain integers; a tree belongs to one thread
// at a time.
class Node {
 public:
  typedef std::vector<Node*> Elements;
  typedef std::map<std::string, Node*> Members;

  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // Adds one reference.
  void retain();
  // The current count (for tests and diagnostics).
  int32_t referenceCount() const { return count_; }

  int32_t type() const { return type_; }
  std::string key() const { return key_; }
  // The container that last accepted this node, with one more reference;
  // null for a root or a detached node.
  Node* parent() const;

  // Whether a number holds a double rather than an integer.
  bool isDouble() const { return type_ == kNumberType && isDouble_; }
  // The stored Boolean, whatever the type (false for other types).
  bool boolValue() const { return bool_ != 0; }
  // A Boolean gives 1 or 0, a double rounds half away from zero, an integer
  // is itself; other types give 0.
  int64_t intValue() const;
  // A Boolean gives 1.0 or 0.0, a number its value; other types give 0.0.
  double doubleValue() const;
  // A Boolean gives "true" or "false", a double six significant digits, an
  // integer its decimals, a string its text; other types give empty text.
  std::string stringValue() const;

  // The children of an array in order; null for other types.
  const Elements* elements() const;
  // 0 for other types.
  uint32_t elementCount() const;
  // The element with one more reference; null past the end or for other
  // types.
  Node* elementAt(uint32_t index) const;
  // The members of an object, in byte order of their keys; null for other
  // types.
  const Members* members() const;
  // The member filed under exactly this key, with one more reference; null
  // when there is none or this is not an object.
  Node* member(const std::string& key) const;

  // Replaces the key. An object that holds the node keeps it filed under the
  // old key.
  void setKey(const std::string& key);
  // Each answers true when it changed the node (the matching type only).
  bool setBool(bool value);
  bool setInt(int64_t value);
  // NaN is stored as 0 and infinities as the largest finite double.
  bool setDouble(double value);
  bool setString(const std::string& text);

  // Appends a child to an array, which takes one reference to it; refused
  // for null, this node itself, a node that is not an array, or an ancestor.
  // A child already held elsewhere then belongs to both.
  bool append(Node* child);
  // Files a child under its key in an object, which takes one reference;
  // refused as append, and when the key is already used (the stored member
  // stays, the child is left as it was).
  bool addMember(Node* child);
  // Detaches and releases the element; the later ones move forward.
  bool removeElementAt(uint32_t index);
  // Detaches and releases the child when it is the member filed under its
  // own key; false otherwise.
  bool removeMember(Node* child);

 private:
  Node(int32_t type, const std::string& key);
  // Nodes end through releaseNode only.
  virtual ~Node();
  bool isAncestor(const Node* candidate) const;
  static void destroy(Node* node);

  friend class TextWriter;  // reads keys and texts without copying them
  friend Node* newNode(int32_t type, const std::string& key);
  friend Node* newDoubleNode(const std::string& key, double value);
  friend void releaseNode(Node* node);

  int32_t count_ = 1;
  std::string key_;
  int32_t type_;
  uint8_t bool_ = 0;
  int64_t int_ = 0;
  double double_ = 0.0;
  bool isDouble_ = false;
  std::string text_;
  Elements elements_;
  Members members_;
  Node* parent_ = nullptr;
};

// New nodes, each with one reference owned by the caller.
Node* newNode(int32_t type, const std::string& key);
Node* newBoolNode(const std::string& key, bool value);
// Holds the double exactly as given, NaN and infinities included.
Node* newDoubleNode(const std::string& key, double value);
Node* newIntNode(const std::string& key, int64_t value);
Node* newStringNode(const std::string& key, const std::string& text);

// Adds one reference to a non-null node and returns it.
Node* retainNode(Node* node);
// Drops one reference; the last one destroys the node, releasing its
// children in turn. Null is ignored.
void releaseNode(Node* node);
// Releases the node held in the variable, if any, and nulls the variable.
void releaseAndClear(Node*& node);

}  // namespace json
}  // namespace qdn

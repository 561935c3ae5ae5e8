// The in-memory JSON value: one reference-counted node per value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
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
//
// A node holds only what its type needs. The nodes that the reader makes
// for one text lie together in blocks of memory (with their keys and
// texts), which go when the last of their nodes goes.
class NodeBlock;

class Node {
 public:
  // An array's children in order: their count and then the nodes, kept
  // with the array (the reader lays them right after the array node, made
  // to size; they move to the heap once they grow).
  class Elements {
   public:
    Elements(const Elements&) = delete;
    Elements& operator=(const Elements&) = delete;
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    Node* operator[](size_t index) const { return begin()[index]; }
    Node* const* begin() const { return reinterpret_cast<Node* const*>(this + 1); }
    Node* const* end() const { return begin() + size_; }

   private:
    friend class Node;
    friend class StructuredReader;
    Elements() = default;
    Node** items() { return reinterpret_cast<Node**>(this + 1); }

    uint32_t size_ = 0;
    uint32_t capacity_ = 0;
  };
  // An object's members: (key filed under, node), in byte order of the keys,
  // each key once. An ordered map: a member's position (iterator) stays
  // valid while others are added and removed, so that a caller may change
  // the members while it walks them as with any ordered map.
  typedef std::map<std::string, Node*> Members;

  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // Adds one reference.
  void retain() { ++count_; }
  // The current count (for tests and diagnostics).
  int32_t referenceCount() const { return count_; }

  int32_t type() const { return (flags_ & kWideType) ? *reinterpret_cast<const int32_t*>(this + 1) : type_; }
  std::string key() const;
  // Whether the key is exactly this one; compared where it lies, without
  // a copy.
  bool hasKey(const std::string& key) const;
  // The container that last accepted this node, with one more reference;
  // null for a root or a detached node.
  Node* parent() const;

  // Whether a number holds a double rather than an integer.
  bool isDouble() const { return type_ == kNumberType && (flags_ & kIsDouble); }
  // The stored Boolean, whatever the type (false for other types).
  bool boolValue() const { return type_ == kBoolType && (flags_ & kTrue); }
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

  // Replaces the key. A member of an object is filed again under the new
  // key, so that it is found, replaced and removed under it and the object
  // is never written with one key twice: refused (the key stays) when the
  // object files another member under the new key.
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
  // Puts `members` in place of the object's members, all at once: each node
  // newly filed is held (one reference, this node its container), each node
  // no longer filed is let go (detached and released), a node filed before
  // and after stays held once. `members` must hold no null node, neither
  // this node nor one of its ancestors; otherwise, or when this is no object, the answer is false
  // and nothing changes. Memory is asked for before anything changes
  // (std::bad_alloc then leaves the members as they were); on success
  // `members` is left empty.
  bool replaceMembers(Members& members);
  // Detaches and releases the element; the later ones move forward.
  bool removeElementAt(uint32_t index);
  // Detaches and releases the child when it is the member filed under its
  // own key; false otherwise.
  bool removeMember(Node* child);

 private:
  // A key or text: its size and then its bytes, in a block or on the heap.
  struct Chars {
    uint32_t size;
    char bytes[1];
  };
  enum : uint8_t {
    kIsDouble = 1,     // a number holds double_
    kTrue = 2,         // a Boolean is true
    kKeyOwned = 4,     // key_ is on the heap, this node's
    kTextOwned = 8,    // text_ is on the heap, this node's
    kStorageOwned = 16,  // elements_ or members_ is on the heap, this node's
    kInlineElements = 32, // the union holds the elements' count, the nodes follow this one
    kWideType = 64     // the type code lies after the node (type_ is 0); on the heap only
  };

  // A node of the type with an empty key and value, in `block` (null: on its
  // own on the heap).
  Node(int32_t type, NodeBlock* block);
  // Nodes end through releaseNode only.
  ~Node();
  bool isAncestor(const Node* candidate) const;
  static void destroy(Node* node);
  // Frees what the node owns and the node itself.
  static void dispose(Node* node);
  // Chars of `size` bytes, in `block` or (null) on the heap.
  static Chars* makeChars(const char* bytes, size_t size, NodeBlock* block);
  static std::string textOf(const Chars* chars) {
    return chars ? std::string(chars->bytes, chars->size) : std::string();
  }
  void setKeyBytes(const char* bytes, size_t size);
  void setTextBytes(const char* bytes, size_t size);
  // Room for `capacity` elements, none used yet, in `block` or (null) on the
  // heap.
  static Elements* makeElements(size_t capacity, NodeBlock* block);
  // The array's elements; null when it has none yet.
  Elements* storedElements() const {
    if (flags_ & kInlineElements) return reinterpret_cast<Elements*>(const_cast<int64_t*>(&int_));
    return elements_;
  }
  // Appends to the elements, moving them to a larger place on the heap when
  // they are full.
  void pushElement(Node* child);
  Members& ownMembers();
  // The position of the member filed under `key`; the end when none is.
  Members::iterator filed(const std::string& key) const;

  friend class TextWriter;      // reads keys and texts without copying them
  friend class StructuredReader;  // makes nodes in blocks, files members unsorted
  friend Node* newNode(int32_t type, const std::string& key);
  friend Node* newDoubleNode(const std::string& key, double value);
  friend void releaseNode(Node* node);

  int32_t count_ = 1;
  // The type code when it is one of 0..255 (every code of the types the
  // reader makes), else 0 with the code after the node (kWideType).
  uint8_t type_;
  uint8_t flags_ = 0;
  // In a block: the size of the block's chunks as a power of two, which
  // finds the block from the node's address; 0 on its own on the heap.
  uint8_t chunkShift_ = 0;
  Node* parent_ = nullptr;
  Chars* key_ = nullptr;  // null: the empty key
  union {
    int64_t int_;
    double double_;
    Chars* text_;  // null: the empty text
    Elements* elements_;  // null: none yet
    Members* members_;    // null: none yet
  };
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

// A reference to a node that is released however its scope ends.
struct NodeRelease {
  void operator()(Node* node) const { releaseNode(node); }
};
using HeldNode = std::unique_ptr<Node, NodeRelease>;

}  // namespace json
}  // namespace qdn

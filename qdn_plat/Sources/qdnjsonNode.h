// The in-memory JSON value: one reference-counted node per value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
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
  // An array's children in order: their count, and the nodes. The count
  // lies in the array node itself, and a pointer to it stays valid as long
  // as the array: read through it, the count and the nodes are always the
  // array's own, however it grows, as through a pointer to a standard
  // vector. The nodes follow the array node (the reader makes them to
  // size) until they outgrow that place; they then move to memory of their
  // own, to which the place's first slot points.
  class Elements {
   public:
    Elements(const Elements&) = delete;
    Elements& operator=(const Elements&) = delete;
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    Node* operator[](size_t index) const { return begin()[index]; }
    Node* const* begin() const {
      return (capacity_ & kMoved) ? *reinterpret_cast<Node* const* const*>(this + 1)
                                  : reinterpret_cast<Node* const*>(this + 1);
    }
    Node* const* end() const { return begin() + size_; }

   private:
    friend class Node;
    friend class StructuredReader;
    friend Node* newNode(int32_t type, const std::string& key);
    static constexpr uint32_t kMoved = 0x80000000u;  // in capacity_: the nodes lie elsewhere
    Elements() = default;
    Node** items() { return const_cast<Node**>(begin()); }
    uint32_t capacity() const { return capacity_ & ~kMoved; }

    uint32_t size_ = 0;
    uint32_t capacity_ = 0;
  };
  // An object's members, each filed under its own key, in byte order of the
  // keys, each key once: their count, and a walk over them. The list lies
  // with the object; a pointer to it stays valid as long as the object.
  // The members lie in one sorted list (no memory of their own each), as
  // the reader files them: a look-up halves it. Once a list of many members
  // is changed in its middle (a member added, removed or given a new key),
  // the members move to a balanced tree ordered as the list (one link each,
  // which counts the members below it), in which a look-up, an addition, a
  // removal and a member's move to its new key each take a time that grows
  // with the logarithm of the count, so that an object built or renamed
  // member by member costs n log n in all.
  class Members {
   public:
    // The key a member is filed under, and the member.
    typedef std::pair<std::string, Node*> value_type;

    // A walk over the members in byte order of their keys, as over an
    // ordered map, which the walker may change as it goes: it visits each
    // member that was there when it began exactly once, unless it was
    // removed before the walk reached it, whatever members are added,
    // removed or given new keys meanwhile (a member given a new key is
    // visited at the place of the key it had when this walk began, whatever
    // other walks are open; a member added after the walk's place is
    // visited there). It holds a reference to the
    // object while it has a member to visit (the walk at the end holds
    // none), and one to the member it stands on. The end is the walk that
    // has nothing left to visit.
    class const_iterator {
     public:
      typedef std::forward_iterator_tag iterator_category;
      typedef Members::value_type value_type;
      typedef std::ptrdiff_t difference_type;
      typedef const value_type* pointer;
      typedef value_type reference;

      const_iterator() = default;
      const_iterator(const const_iterator& other);
      const_iterator& operator=(const const_iterator& other);
      ~const_iterator();

      // The member stood on (its key now, and its node); the walk must not
      // be at the end.
      value_type operator*() const;
      struct Arrow {
        value_type member;
        const value_type* operator->() const { return &member; }
      };
      Arrow operator->() const { return Arrow{**this}; }
      const_iterator& operator++();
      const_iterator operator++(int);
      // Two walks are equal when both are at the end, or both stand on one
      // member of one object.
      bool operator==(const const_iterator& other) const;
      bool operator!=(const const_iterator& other) const { return !(*this == other); }

     private:
      friend class Members;
      // A walk of the object's members, standing on the first.
      explicit const_iterator(Node* object);
      // Lets go of the object and the member: the walk is at the end.
      void finish();
      // Steps on from the place to the next member to visit; the end when
      // there is none.
      void advance();
      // Steps on when the member stood on has been removed since.
      void settle() const;

      Node* object_ = nullptr;  // null: the end
      Node* at_ = nullptr;      // the member stood on
      std::string key_;         // its key when the walk came to it
      bool atOldKey_ = false;   // stood on at a key it has left since
      bool start_ = false;      // before the first member
      bool movedOn_ = false;    // on to a member not yet visited, its member removed
      uint32_t index_ = 0;      // where at_ was in the list when the list had changed changes_ times
      uint32_t changes_ = 0;
      uint32_t since_ = 1;      // the number the first rename noted after the walk began takes
    };
    typedef const_iterator iterator;

    Members(const Members&) = delete;
    Members& operator=(const Members&) = delete;
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const_iterator begin() const;
    const_iterator end() const { return const_iterator(); }
    // The member at the index in byte order of the keys, for a walk that
    // changes nothing; null past the end.
    Node* nodeAt(size_t index) const { return index < size_ ? item(index) : nullptr; }

   private:
    friend class Node;
    friend class StructuredReader;
    friend Node* newNode(int32_t type, const std::string& key);
    // The renames of members made while walks were open, each with the key
    // the member left; kept until the last walk ends.
    struct Renamed;
    Members() = default;
    ~Members() = default;
    // The index of the first member whose key is not before the given
    // one; and of the first whose key is after it.
    size_t lowerIndex(const char* key, size_t size) const;
    size_t upperIndex(const char* key, size_t size) const;
    // The index of the member filed under the key; size() when none is.
    size_t indexOf(const char* key, size_t size) const;
    // The member at the index (below size()), and one put in its place.
    Node* item(size_t index) const { return inTree() ? treeItem(index) : items_[index]; }
    Node* treeItem(size_t index) const;
    void setItem(size_t index, Node* member);
    // Whether the members lie in the tree (see above).
    bool inTree() const { return (capacity_ & kInTree) != 0; }
    struct Tree;
    // Walks that began and have not ended; a walk that begins is told the
    // number the next rename noted takes.
    uint32_t walkBegins();
    void walkEnds();
    // Whether the member has been given a new key since a walk that began
    // when the next rename noted was to take the number `since`.
    bool renamedSince(const Node* member, uint32_t since) const;

    static constexpr uint32_t kInTree = 0x80000000u;  // in capacity_: the members lie in tree_
    union {
      Node** items_ = nullptr;
      Tree* tree_;
    };
    uint32_t size_ = 0;
    uint32_t capacity_ = 0;
    uint32_t walks_ = 0;
    uint32_t changes_ = 0;  // added, removed or moved members, for the walks' places
    Renamed* renamed_ = nullptr;
  };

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
  bool hasKeyBytes(const char* bytes, size_t size) const;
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
  // types. The list is the object's own, an empty one's too: what it is
  // given later is seen through the pointer.
  const Members* members() const;
  // The member filed under exactly this key, with one more reference; null
  // when there is none or this is not an object.
  Node* member(const std::string& key) const;

  // Replaces the key. Every object that holds the node as a member (the
  // one it last joined and any other) files it again under the new key, so
  // that it is found, replaced and removed under it there and no object is
  // ever written with one key twice. Refused, with false and nothing
  // changed, when one of them files another member under the new key.
  bool setKey(const std::string& key);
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
  // Files a child under its key in an object in place of the member filed
  // there, if any, which is let go (as removeMember); refused as addMember
  // but for a taken key. Memory is asked for before anything changes
  // (std::bad_alloc then leaves the members as they were).
  bool replaceMember(Node* child);
  // Releases the element; the later ones move forward. Its parent link is
  // cleared when it names this array.
  bool removeElementAt(uint32_t index);
  // Releases the child when it is the member filed under its own key (its
  // parent link cleared when it names this object); false otherwise.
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
    kStorageOwned = 16,  // the moved elements or members_ are on the heap, this node's
    kWideType = 64     // the type code lies after the node (type_ is 0); on the heap only
  };

  // A node of the type with an empty key and value, in `block` (null: on its
  // own on the heap).
  Node(int32_t type, NodeBlock* block);
  // Nodes end through releaseNode only.
  ~Node();
  bool isAncestor(const Node* candidate) const;
  // Where the objects that hold the node as a member are known (filing_):
  // none; one, the parent; or listed in a table beside the nodes, which
  // names every such object (kept for the few nodes held by more than one
  // container).
  enum : uint8_t { kFiledNowhere = 0, kFiledInParent = 1, kFiledListed = 2 };
  // The objects that hold the node as a member.
  std::vector<Node*> filers() const;
  // Lists the objects that hold the node with room for `more`, so that the
  // parent link may change and `more` objects join without asking for
  // memory; the objects that hold it stay the same (std::bad_alloc leaves
  // everything as it was).
  void listFilers(size_t more);
  // The object now holds the node as a member and is its parent; room was
  // made (listFilers(1)) unless the node was held by none.
  void filedIn(Node* object);
  // The object no longer holds the node; its parent link goes when it
  // names the object.
  void unfiledFrom(const Node* object);
  static void destroy(Node* node);
  // Frees what the node owns and the node itself.
  static void dispose(Node* node);
  // Chars of `size` bytes, in `block` or (null) on the heap, through
  // operator new (std::bad_alloc when memory has run out); the heap's go
  // by freeChars.
  static Chars* makeChars(const char* bytes, size_t size, NodeBlock* block);
  static void freeChars(Chars* chars);
  static std::string textOf(const Chars* chars) {
    return chars ? std::string(chars->bytes, chars->size) : std::string();
  }
  void setKeyBytes(const char* bytes, size_t size);
  void setTextBytes(const char* bytes, size_t size);
  // The array's elements, whose count lies in the union; the place after
  // the node holds at least one slot (see Elements).
  Elements* storedElements() const { return reinterpret_cast<Elements*>(const_cast<int64_t*>(&int_)); }
  // Appends to the elements, moving them to a larger place on the heap when
  // they are full; the count stays where it is.
  void pushElement(Node* child);
  // The index of the member filed under `key` in members_; its size when
  // none is.
  size_t filed(const std::string& key) const { return members_->indexOf(key.data(), key.size()); }
  // Room in members_ for one more member at the index, the members moved
  // to the tree first when that is due (std::bad_alloc leaves them as they
  // were); then a member put in at the index, or taken out, or moved from
  // one index to another (its index among the others).
  void roomForMember(size_t index);
  // Moves the members of members_ to the tree when a change at the index
  // would move many of them in the list (std::bad_alloc leaves them as they
  // were).
  void treeForChangeAt(size_t index);
  void insertMember(size_t index, Node* child);
  void eraseMember(size_t index);
  void moveMember(size_t from, size_t to);
  // Notes, in each holder with open walks, the member's key before it
  // changes (see Members::const_iterator).
  void noteRenamed(Node* object) const;

  friend class TextWriter;      // reads keys and texts without copying them
  friend class Members;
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
  uint8_t filing_ = kFiledNowhere;
  Node* parent_ = nullptr;
  Chars* key_ = nullptr;  // null: the empty key
  union {
    int64_t int_;
    double double_;
    Chars* text_;  // null: the empty text
    Members* members_;    // right after the node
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

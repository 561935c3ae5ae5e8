#include "qdnjsonNode.h"

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <mutex>
#include <new>

#include <memoryapi.h>
#include <windows.h>

#include "qdnjsonNodeBlock.h"
#include "qdnutilsNumbers.h"
#include "qdnutilsStrings.h"

namespace qdn {
namespace json {

namespace {
const Node::Members kNoMembers;
}  // namespace

// ---------------------------------------------------------------------------
// Blocks

namespace {

// Held while the pool is made or given back. Constant-initialised, and
// defined before the object that gives the pool back as the library
// unloads, so that it outlasts it.
std::mutex chunkPoolMaking;

// The chunks of every block of the process (2^8 .. 2^15 bytes, each aligned
// to its size), cut from areas of kAreaBytes that the pool takes from the
// system one at a time. An area is asked for in large pages where the system
// offers them and the block that needs it expects to fill at least half of
// it (from the rest of its text), so that a large tree takes one page fault
// for each large page it fills instead of one for each small page: a page
// fault costs about as much as clearing a few small pages, and clearing a
// large one costs no more than the faults of half of it. Other areas keep
// small pages, so that a small text (a preferences file) and the last part
// of a large one hold only the pages they touch: a large page is resident
// whole.
// Once the system has refused large pages, they are not asked for again.
// The chunks of a deleted block go back to the free list of their size for
// the next blocks; an area none of whose chunks is in use is given back only
// while more than NodeBlock::kKeptBytes are free; a free list always has
// room for every chunk of its size, so that giving chunks back (as a block
// is deleted) never allocates. Shared by the threads of the process.
class ChunkPool {
 public:
  static constexpr size_t kAreaBytes = size_t(2) << 20;

  static ChunkPool& instance() {
    std::atomic<ChunkPool*>& pool = current();
    if (ChunkPool* made = pool.load(std::memory_order_acquire)) return *made;
    // The first block of the process may be made on two threads at once:
    // one pool is made, for both.
    std::lock_guard<std::mutex> hold(chunkPoolMaking);
    ChunkPool* made = pool.load(std::memory_order_relaxed);
    if (!made) {
      made = new ChunkPool;
      pool.store(made, std::memory_order_release);
    }
    return *made;
  }

  // Gives back every area that no block uses; the pool itself goes once it
  // holds none (the library is being unloaded: a block made after this
  // makes a new pool).
  static void releaseUnused() {
    std::lock_guard<std::mutex> making(chunkPoolMaking);
    std::atomic<ChunkPool*>& pool = current();
    ChunkPool* made = pool.load(std::memory_order_acquire);
    if (!made) return;
    {
      std::lock_guard<std::mutex> hold(made->lock_);
      made->trim(0);
      if (!made->areas_.empty()) return;
    }
    pool.store(nullptr, std::memory_order_release);
    delete made;
  }

  // A chunk of 2^shift bytes for a block that expects to need `expectedMore`
  // bytes of chunks after it.
  void* take(uint8_t shift, size_t expectedMore) {
    const size_t size = size_t(1) << shift;
    std::lock_guard<std::mutex> hold(lock_);
    std::vector<void*>& list = free_[shift];
    // Room on the free list for this chunk's return, made before it is
    // handed out.
    const size_t room = list.size() + inUse_[shift] + 1;
    if (list.capacity() < room) list.reserve(std::max(room, 2 * list.capacity()));
    void* chunk;
    if (!list.empty()) {
      chunk = list.back();
      list.pop_back();
      freeBytes_ -= size;
    } else {
      chunk = cut(size, expectedMore);
    }
    ++areaOf(chunk).chunksInUse;
    ++inUse_[shift];
    usedBytes_ += size;
    return chunk;
  }

  void give(const std::vector<void*>& chunks, uint8_t shift) {
    if (chunks.empty()) return;
    const size_t size = size_t(1) << shift;
    std::lock_guard<std::mutex> hold(lock_);
    for (void* chunk : chunks) {
      free_[shift].push_back(chunk);  // within the room made when it was taken
      --areaOf(chunk).chunksInUse;
      --inUse_[shift];
      freeBytes_ += size;
      usedBytes_ -= size;
    }
    if (freeBytes_ > NodeBlock::kKeptBytes) trim(NodeBlock::kKeptBytes);
  }

  NodeBlock::Usage usage() {
    std::lock_guard<std::mutex> hold(lock_);
    return NodeBlock::Usage{usedBytes_, freeBytes_, areas_.size() * kAreaBytes, largeAreas_ * kAreaBytes};
  }

 private:
  struct Area {
    size_t cut;          // the bytes from the area's start that chunks were cut from
    size_t chunksInUse;  // by blocks
    bool large;          // in large pages
  };

  // A new chunk of `size` bytes, cut from the current area or else from a
  // new one, in large pages when `expectedMore` bytes fill half of it.
  void* cut(size_t size, size_t expectedMore) {
    if (void* chunk = cutFromCurrent(size)) return chunk;
    void* memory = nullptr;
    if (largePagesOffered_ && expectedMore >= kAreaBytes / 2) {
      const SIZE_T large = GetLargePageMinimum();
      if (large && kAreaBytes % large == 0)
        memory = VirtualAlloc(nullptr, kAreaBytes, MEM_RESERVE | MEM_COMMIT | MEM_LARGE_PAGES, PAGE_READWRITE);
      if (!memory) largePagesOffered_ = false;
    }
    const bool large = memory != nullptr;
    if (!memory) memory = VirtualAlloc(nullptr, kAreaBytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (!memory) throw std::bad_alloc();
    try {
      areas_.emplace(reinterpret_cast<uintptr_t>(memory), Area{0, 0, large});
    } catch (...) {
      VirtualFree(memory, 0, MEM_RELEASE);
      throw;
    }
    current_ = reinterpret_cast<uintptr_t>(memory);
    largeAreas_ += large;
    return cutFromCurrent(size);
  }

  // A chunk of `size` bytes aligned to its size from the rest of the
  // current area; null when there is no area or too little left. An area is
  // aligned only as far as the system promises (64 KiB on Windows, a large
  // page's size in large pages), so its first chunk is aligned too.
  void* cutFromCurrent(size_t size) {
    if (!current_) return nullptr;
    Area& area = areas_.at(current_);
    const uintptr_t at = (current_ + area.cut + size - 1) & ~(uintptr_t(size) - 1);
    if (at + size > current_ + kAreaBytes) return nullptr;
    area.cut = at + size - current_;
    return reinterpret_cast<void*>(at);
  }

  Area& areaOf(const void* chunk) {
    auto it = areas_.upper_bound(reinterpret_cast<uintptr_t>(chunk));
    return std::prev(it)->second;
  }

  // A pool made on first use: it outlives every block of the library.
  static std::atomic<ChunkPool*>& current() {
    static std::atomic<ChunkPool*> pool{nullptr};
    return pool;
  }

  // Gives back areas that no block uses until no more than `kept` bytes
  // are free.
  void trim(size_t kept) {
    for (auto it = areas_.begin(); it != areas_.end() && freeBytes_ > kept;) {
      if (it->second.chunksInUse != 0) {
        ++it;
        continue;
      }
      const uintptr_t first = it->first, end = first + kAreaBytes;
      for (uint8_t shift = 0; shift < 16; ++shift) {
        std::vector<void*>& list = free_[shift];
        const auto gone = std::remove_if(list.begin(), list.end(), [&](void* c) {
          const uintptr_t at = reinterpret_cast<uintptr_t>(c);
          return at >= first && at < end;
        });
        freeBytes_ -= static_cast<size_t>(list.end() - gone) << shift;
        list.erase(gone, list.end());
      }
      VirtualFree(reinterpret_cast<void*>(first), 0, MEM_RELEASE);
      largeAreas_ -= it->second.large;
      if (current_ == first) current_ = 0;
      it = areas_.erase(it);
    }
  }

  std::mutex lock_;
  std::map<uintptr_t, Area> areas_;  // by their start
  uintptr_t current_ = 0;            // the area chunks are cut from; 0 for none
  bool largePagesOffered_ = true;    // until the system refuses them
  size_t largeAreas_ = 0;            // of areas_, in large pages
  std::vector<void*> free_[16];      // by size
  size_t inUse_[16] = {};            // chunks that blocks hold, by size
  size_t freeBytes_ = 0;             // of the chunks on the free lists
  size_t usedBytes_ = 0;             // of the chunks that blocks hold
};

// Unloading the library gives the pool's memory back.
struct ChunkPoolRelease {
  ~ChunkPoolRelease() { ChunkPool::releaseUnused(); }
} chunkPoolRelease;

}  // namespace

NodeBlock::NodeBlock(size_t textSize) : chunkShift_(8), textSize_(textSize) {
  while (chunkShift_ < 15 && (size_t(1) << chunkShift_) < textSize) ++chunkShift_;
}

NodeBlock::~NodeBlock() {
  for (void* piece : pieces_) std::free(piece);
  if (!chunks_.empty()) ChunkPool::instance().give(chunks_, chunkShift_);
}

NodeBlock::Usage NodeBlock::usage() { return ChunkPool::instance().usage(); }

// The rest of the text times the chunk bytes a byte of text has taken so
// far, judged once enough of it has been read to go by; before that, one
// byte a byte, a guess low for most texts (the chunks of a tree take one to
// three times its text; long texts and large arrays lie outside them).
size_t NodeBlock::expectedMoreBytes() const {
  constexpr size_t kEnoughToJudge = size_t(64) << 10, kGuessedBytesPerByte = 1;
  const size_t read = std::min(readUpTo_, textSize_), rest = textSize_ - read;
  if (read < kEnoughToJudge) return rest * kGuessedBytesPerByte;
  const size_t taken = (chunks_.size() << chunkShift_) - left_;
  return static_cast<size_t>(static_cast<double>(rest) * static_cast<double>(taken) / static_cast<double>(read));
}

void* NodeBlock::newChunk() { return ChunkPool::instance().take(chunkShift_, expectedMoreBytes()); }

void* NodeBlock::allocateElsewhere(size_t size) {
  const size_t chunkSize = size_t(1) << chunkShift_;
  if (!holdsInChunk(size)) {
    pieces_.reserve(pieces_.size() + 1);
    void* piece = std::malloc(size);
    if (!piece) throw std::bad_alloc();
    pieces_.push_back(piece);
    return piece;
  }
  chunks_.reserve(chunks_.size() + 1);
  void* chunk = newChunk();
  chunks_.push_back(chunk);
  *static_cast<NodeBlock**>(chunk) = this;
  next_ = static_cast<char*>(chunk) + sizeof(NodeBlock*) + size;
  left_ = chunkSize - sizeof(NodeBlock*) - size;
  return static_cast<char*>(chunk) + sizeof(NodeBlock*);
}

void NodeBlock::release(NodeBlock* block) {
  if (block && --block->users_ == 0) delete block;
}

// ---------------------------------------------------------------------------
// Nodes

Node::~Node() = default;

Node::Chars* Node::makeChars(const char* bytes, size_t size, NodeBlock* block) {
  if (size == 0) return nullptr;
  const size_t total = offsetof(Chars, bytes) + size;
  void* memory = block ? block->allocate(total) : std::malloc(total);
  if (!memory) throw std::bad_alloc();
  Chars* chars = static_cast<Chars*>(memory);
  chars->size = static_cast<uint32_t>(size);
  std::memcpy(chars->bytes, bytes, size);
  return chars;
}

void Node::setKeyBytes(const char* bytes, size_t size) {
  Chars* replaced = makeChars(bytes, size, nullptr);
  if (flags_ & kKeyOwned) std::free(key_);
  key_ = replaced;
  flags_ = static_cast<uint8_t>(replaced ? flags_ | kKeyOwned : flags_ & ~kKeyOwned);
}

void Node::setTextBytes(const char* bytes, size_t size) {
  Chars* replaced = makeChars(bytes, size, nullptr);
  if (flags_ & kTextOwned) std::free(text_);
  text_ = replaced;
  flags_ = static_cast<uint8_t>(replaced ? flags_ | kTextOwned : flags_ & ~kTextOwned);
}

Node::Elements* Node::makeElements(size_t capacity, NodeBlock* block) {
  const size_t total = sizeof(Elements) + capacity * sizeof(Node*);
  void* memory = block ? block->allocate(total) : std::malloc(total);
  if (!memory) throw std::bad_alloc();
  Elements* elements = new (memory) Elements;
  elements->capacity_ = static_cast<uint32_t>(capacity);
  return elements;
}

void Node::pushElement(Node* child) {
  Elements* elements = storedElements();
  if (!elements || elements->size_ == elements->capacity_) {
    const size_t size = elements ? elements->size_ : 0;
    Elements* grown = makeElements(size < 4 ? 4 : size * 2, nullptr);
    if (size) std::memcpy(grown->items(), elements->items(), size * sizeof(Node*));
    grown->size_ = static_cast<uint32_t>(size);
    if (flags_ & kStorageOwned) std::free(elements);
    elements_ = elements = grown;
    flags_ = static_cast<uint8_t>((flags_ | kStorageOwned) & ~kInlineElements);
  }
  elements->items()[elements->size_++] = child;
}

Node::Members& Node::ownMembers() {
  if (!members_) {
    members_ = new Members;
    flags_ |= kStorageOwned;
  }
  return *members_;
}

Node::Members::iterator Node::filed(const std::string& key) const { return members_->find(key); }

std::string Node::key() const { return textOf(key_); }

bool Node::hasKey(const std::string& key) const {
  const size_t size = key_ ? key_->size : 0;
  return size == key.size() && (size == 0 || std::memcmp(key_->bytes, key.data(), size) == 0);
}

Node* Node::parent() const { return retainNode(parent_); }

int64_t Node::intValue() const {
  switch (type_) {
    case kBoolType:
      return boolValue() ? 1 : 0;
    case kNumberType: {
      if (!(flags_ & kIsDouble)) return int_;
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
      return boolValue() ? 1.0 : 0.0;
    case kNumberType:
      return (flags_ & kIsDouble) ? double_ : static_cast<double>(int_);
    default:
      return 0.0;
  }
}

std::string Node::stringValue() const {
  switch (type_) {
    case kBoolType:
      return boolValue() ? "true" : "false";
    case kNumberType:
      return (flags_ & kIsDouble) ? utils::doubleToString(double_) : utils::int64ToString(int_);
    case kStringType:
      return textOf(text_);
    default:
      return std::string();
  }
}

const Node::Elements* Node::elements() const {
  static const Elements none;
  if (type_ != kArrayType) return nullptr;
  const Elements* elements = storedElements();
  return elements ? elements : &none;
}

uint32_t Node::elementCount() const {
  const Elements* elements = type_ == kArrayType ? storedElements() : nullptr;
  return elements ? static_cast<uint32_t>(elements->size()) : 0;
}

Node* Node::elementAt(uint32_t index) const {
  const Elements* elements = type_ == kArrayType ? storedElements() : nullptr;
  if (!elements || index >= elements->size()) return nullptr;
  return retainNode((*elements)[index]);
}

const Node::Members* Node::members() const {
  if (type_ != kObjectType) return nullptr;
  return members_ ? members_ : &kNoMembers;
}

Node* Node::member(const std::string& key) const {
  if (type_ != kObjectType || !members_) return nullptr;
  auto found = filed(key);
  return found == members_->end() ? nullptr : retainNode(found->second);
}

void Node::setKey(const std::string& key) {
  Node* object = parent_ && parent_->type_ == kObjectType && parent_->members_ && !hasKey(key) ? parent_ : nullptr;
  const auto at = object ? object->filed(this->key()) : Members::iterator();
  if (!object || at == object->members_->end() || at->second != this) {
    setKeyBytes(key.data(), key.size());
    return;
  }
  // Filed again under the new key: the map's own entry moves, so that a
  // walk standing on it keeps its place.
  if (object->members_->count(key)) return;
  Members::node_type entry = object->members_->extract(at);
  entry.key() = key;
  setKeyBytes(key.data(), key.size());
  object->members_->insert(std::move(entry));
}

bool Node::setBool(bool value) {
  if (type_ != kBoolType) return false;
  flags_ = static_cast<uint8_t>(value ? flags_ | kTrue : flags_ & ~kTrue);
  return true;
}

bool Node::setInt(int64_t value) {
  if (type_ != kNumberType) return false;
  int_ = value;
  flags_ &= static_cast<uint8_t>(~kIsDouble);
  return true;
}

bool Node::setDouble(double value) {
  if (type_ != kNumberType) return false;
  double_ = utils::clamp(utils::clampInfinity(utils::nanTo(value, 0.0), DBL_MAX), -DBL_MAX, DBL_MAX);
  flags_ |= kIsDouble;
  return true;
}

bool Node::setString(const std::string& text) {
  if (type_ != kStringType) return false;
  setTextBytes(text.data(), text.size());
  return true;
}

// Whether the candidate is this node's parent, or its parent's, up to the root.
// A node is only ever the parent of a child it holds, so an empty container
// or a scalar is nobody's ancestor: appending a new node at the bottom of a
// deep chain costs no walk up it.
bool Node::isAncestor(const Node* candidate) const {
  const Members* members = candidate->members();
  if (candidate->elementCount() == 0 && (!members || members->empty())) return false;
  for (const Node* up = parent_; up; up = up->parent_) {
    if (up == candidate) return true;
  }
  return false;
}

bool Node::append(Node* child) {
  if (!child || child == this || type_ != kArrayType || isAncestor(child)) return false;
  pushElement(child);
  child->retain();
  child->parent_ = this;
  return true;
}

bool Node::addMember(Node* child) {
  if (!child || child == this || type_ != kObjectType || isAncestor(child)) return false;
  Members& members = ownMembers();
  if (!members.emplace(child->key(), child).second) return false;
  child->parent_ = this;
  child->retain();
  return true;
}

bool Node::replaceMembers(Members& members) {
  if (type_ != kObjectType) return false;
  for (const auto& member : members) {
    Node* child = member.second;
    if (!child || child == this || isAncestor(child)) return false;
  }
  Members& own = ownMembers();
  // Held first: a node filed before and after never reaches a count of 0.
  for (const auto& member : members) member.second->retain();
  for (const auto& member : own)
    if (member.second->parent_ == this) member.second->parent_ = nullptr;
  for (const auto& member : members) member.second->parent_ = this;
  own.swap(members);
  for (const auto& member : members) releaseNode(member.second);
  members.clear();
  return true;
}

bool Node::removeElementAt(uint32_t index) {
  Elements* elements = type_ == kArrayType ? storedElements() : nullptr;
  if (!elements || index >= elements->size()) return false;
  Node** items = elements->items();
  Node* child = items[index];
  child->parent_ = nullptr;
  std::memmove(items + index, items + index + 1, (elements->size_ - index - 1) * sizeof(Node*));
  --elements->size_;
  releaseNode(child);
  return true;
}

bool Node::removeMember(Node* child) {
  if (!child || type_ != kObjectType || !members_) return false;
  auto found = filed(child->key());
  if (found == members_->end() || found->second != child) return false;
  child->parent_ = nullptr;
  members_->erase(found);
  releaseNode(child);
  return true;
}

void Node::dispose(Node* node) {
  if (node->flags_ & kKeyOwned) std::free(node->key_);
  if (node->type_ == kStringType && (node->flags_ & kTextOwned)) std::free(node->text_);
  if (node->type_ == kArrayType && (node->flags_ & kStorageOwned)) std::free(node->elements_);
  if (node->type_ == kObjectType && node->members_) {
    if (node->flags_ & kStorageOwned) delete node->members_;
    else node->members_->~Members();
  }
  if (node->chunkShift_) {
    NodeBlock* block = NodeBlock::of(node, node->chunkShift_);
    node->~Node();
    NodeBlock::release(block);
  } else {
    node->~Node();
    ::operator delete(node);
  }
}

// Destroys a node whose count has dropped to 0, and with it every child that
// nothing else holds. A work list instead of recursion, so that no nesting
// depth can exhaust the stack. The list is linked through the parent links of
// the doomed containers, which they no longer need: a release asks for no
// memory, and so cannot fail when memory has run out. A surviving child loses
// its parent link when the link names the destroyed node.
void Node::destroy(Node* first) {
  first->parent_ = nullptr;
  Node* doomed = first;
  while (doomed) {
    Node* node = doomed;
    doomed = node->parent_;
    auto drop = [&](Node* child) {
      if (child == node) return;
      if (child->parent_ == node) child->parent_ = nullptr;
      if (--child->count_ != 0) return;
      // A value without children goes at once.
      if (child->type_ == kArrayType || child->type_ == kObjectType) {
        child->parent_ = doomed;
        doomed = child;
      } else {
        dispose(child);
      }
    };
    if (node->type_ == kObjectType && node->members_) {
      for (auto& member : *node->members_) drop(member.second);
      node->members_->clear();
    }
    if (node->type_ == kArrayType && node->storedElements()) {
      Elements& elements = *node->storedElements();
      while (elements.size_ > 0) drop(elements.items()[--elements.size_]);
    }
    node->parent_ = nullptr;
    dispose(node);
  }
}

Node* newNode(int32_t type, const std::string& key) {
  // A code beyond a byte is kept after the node, in memory of its own.
  const bool wide = type < 0 || type > 0xFF;
  void* memory = ::operator new(sizeof(Node) + (wide ? sizeof(int64_t) : 0));
  Node* node = new (memory) Node(wide ? 0 : type, nullptr);
  if (wide) {
    *reinterpret_cast<int32_t*>(node + 1) = type;
    node->flags_ |= Node::kWideType;
  }
  node->setKey(key);
  return node;
}

Node* newBoolNode(const std::string& key, bool value) {
  Node* node = newNode(kBoolType, key);
  node->setBool(value);
  return node;
}

Node* newDoubleNode(const std::string& key, double value) {
  Node* node = newNode(kNumberType, key);
  node->double_ = value;
  node->flags_ |= Node::kIsDouble;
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

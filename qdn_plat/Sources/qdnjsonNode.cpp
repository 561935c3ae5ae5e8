#include "qdnjsonNode.h"

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <mutex>
#include <unordered_map>
#include <new>

#include <memoryapi.h>
#include <windows.h>

#include "qdnjsonNodeBlock.h"
#include "qdnutilsNumbers.h"
#include "qdnutilsStrings.h"

namespace qdn {
namespace json {

namespace {

// The objects that hold a node as a member, for the nodes whose filing is
// listed (Node::kFiledListed). Shared by the threads of the process; made
// on first use and never destroyed, so that a node released as the library
// unloads still finds it.
struct FilerTable {
  std::mutex lock;
  std::unordered_map<const Node*, std::vector<Node*>> lists;
};

FilerTable& filerTable() {
  static FilerTable* table = new FilerTable;
  return *table;
}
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
  void* memory = block ? block->allocate(total) : ::operator new(total);
  Chars* chars = static_cast<Chars*>(memory);
  chars->size = static_cast<uint32_t>(size);
  std::memcpy(chars->bytes, bytes, size);
  return chars;
}

void Node::freeChars(Chars* chars) { ::operator delete(chars); }

void Node::setKeyBytes(const char* bytes, size_t size) {
  Chars* replaced = makeChars(bytes, size, nullptr);
  if (flags_ & kKeyOwned) freeChars(key_);
  key_ = replaced;
  flags_ = static_cast<uint8_t>(replaced ? flags_ | kKeyOwned : flags_ & ~kKeyOwned);
}

void Node::setTextBytes(const char* bytes, size_t size) {
  Chars* replaced = makeChars(bytes, size, nullptr);
  if (flags_ & kTextOwned) freeChars(text_);
  text_ = replaced;
  flags_ = static_cast<uint8_t>(replaced ? flags_ | kTextOwned : flags_ & ~kTextOwned);
}

void Node::pushElement(Node* child) {
  Elements* elements = storedElements();
  if (elements->size_ == elements->capacity()) {
    // The nodes move to a larger place of their own; the count, which a
    // walk reads, stays in the node.
    const size_t size = elements->size_;
    const size_t capacity = size < 4 ? 4 : size * 2;
    Node** grown = static_cast<Node**>(std::malloc(capacity * sizeof(Node*)));
    if (!grown) throw std::bad_alloc();
    Node** items = elements->items();
    if (size) std::memcpy(grown, items, size * sizeof(Node*));
    if ((elements->capacity_ & Elements::kMoved) && (flags_ & kStorageOwned)) std::free(items);
    *reinterpret_cast<Node***>(elements + 1) = grown;
    elements->capacity_ = static_cast<uint32_t>(capacity) | Elements::kMoved;
    flags_ |= kStorageOwned;
  }
  elements->items()[elements->size_++] = child;
}

// ---------------------------------------------------------------------------
// Members

namespace {

// Byte order of a key (null: the empty key) and the given bytes: below 0,
// 0 or above 0 as the key comes before, is, or comes after them.
int compareKey(const Node::Members* /*unused*/, const char* keyBytes, size_t keySize, const char* bytes, size_t size) {
  const size_t common = std::min(keySize, size);
  const int order = common ? std::memcmp(keyBytes, bytes, common) : 0;
  if (order != 0) return order;
  return keySize < size ? -1 : keySize > size ? 1 : 0;
}

}  // namespace

struct Node::Members::Renamed {
  // A rename: the key the member left, the member, the rename's number,
  // and the number of the member's rename noted before it (0: none). A walk
  // that began after rename `before` and before this one visits the member
  // at `key`, the key it had when the walk began.
  struct Note {
    std::string key;
    Node* member;
    uint32_t number;
    uint32_t before;
    bool operator<(const Note& other) const {
      if (int order = key.compare(other.key)) return order < 0;
      if (member != other.member) return std::less<Node*>()(member, other.member);
      return number < other.number;
    }
    // Whether this is the first rename of the member since the walk began.
    bool firstSince(uint32_t since) const { return before < since && since <= number; }
  };
  // In byte order of the keys left; each member holds one reference here.
  std::set<Note> notes;
  // The number of each member's last rename noted.
  std::map<const Node*, uint32_t> last;
  // Renames noted so far, and the number the next one was to take when the
  // last walk began (the walks that began before this was made had 1).
  uint32_t count = 0;
  uint32_t lastWalkSince = 1;
};

// The members of a list changed in its middle, in a treap: a binary tree in
// the order of the list whose links also keep the order of random
// priorities (each above those below it), so that it stays balanced
// whatever the order of the changes. Each link counts the links of its
// subtree, which gives the index of a member and the member at an index.
struct Node::Members::Tree {
  struct Link {
    Node* member;
    Link* left;
    Link* right;
    uint32_t count;
    uint32_t priority;
  };
  // Lists at least this long move to the tree on a change in their middle.
  static constexpr uint32_t kFrom = 64;

  Link* root = nullptr;
  Link* spare = nullptr;  // made before an addition, for it
  uint32_t seed = 0x9E3779B9u;

  Tree() = default;
  Tree(const Tree&) = delete;
  Tree& operator=(const Tree&) = delete;
  ~Tree() {
    freeLinks(root, [](Node*) {});
    delete spare;
  }

  static uint32_t countOf(const Link* link) { return link ? link->count : 0; }
  static void recount(Link* link) { link->count = 1 + countOf(link->left) + countOf(link->right); }
  uint32_t nextPriority() {
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    return seed;
  }
  // Frees the links of a subtree in order, each once `each` has been given
  // its member; without recursion (a subtree may be deep when the
  // priorities fall badly) and without asking for memory.
  template <class Each>
  static void freeLinks(Link* link, Each each) {
    while (link) {
      if (Link* left = link->left) {
        link->left = left->right;
        left->right = link;
        link = left;
      } else {
        Link* right = link->right;
        Node* member = link->member;
        delete link;
        each(member);
        link = right;
      }
    }
  }
  Link* at(size_t index) const {
    Link* link = root;
    for (;;) {
      const size_t before = countOf(link->left);
      if (index == before) return link;
      if (index < before) {
        link = link->left;
      } else {
        index -= before + 1;
        link = link->right;
      }
    }
  }
  // Splits a subtree into its first `index` links and the rest.
  static void split(Link* link, size_t index, Link*& first, Link*& rest) {
    if (!link) {
      first = rest = nullptr;
      return;
    }
    if (countOf(link->left) >= index) {
      split(link->left, index, first, link->left);
      rest = link;
    } else {
      split(link->right, index - countOf(link->left) - 1, link->right, rest);
      first = link;
    }
    recount(link);
  }
  static Link* join(Link* first, Link* rest) {
    if (!first) return rest;
    if (!rest) return first;
    if (first->priority > rest->priority) {
      first->right = join(first->right, rest);
      recount(first);
      return first;
    }
    rest->left = join(first, rest->left);
    recount(rest);
    return rest;
  }
  void insert(size_t index, Link* link) {
    link->left = link->right = nullptr;
    link->count = 1;
    Link *first, *rest;
    split(root, index, first, rest);
    root = join(join(first, link), rest);
  }
  Link* erase(size_t index) {
    Link *first, *middle, *rest;
    split(root, index, first, middle);
    split(middle, 1, middle, rest);
    root = join(first, rest);
    return middle;
  }
  // The tree of the members in order, built in one pass (the links are
  // made first: std::bad_alloc leaves nothing made).
  void build(Node* const* members, size_t count) {
    std::vector<Link*> links;
    links.reserve(count);
    std::vector<Link*> spine;
    spine.reserve(count);
    try {
      for (size_t i = 0; i < count; ++i) links.push_back(new Link{members[i], nullptr, nullptr, 1, nextPriority()});
    } catch (...) {
      for (Link* link : links) delete link;
      throw;
    }
    // The right spine of the tree so far: each link goes at its bottom,
    // below the last link of higher priority, with the ones it passes (a
    // chain of right children) as its left subtree.
    for (Link* link : links) {
      Link* passed = nullptr;
      while (!spine.empty() && spine.back()->priority < link->priority) {
        passed = spine.back();
        spine.pop_back();
      }
      link->left = passed;
      if (!spine.empty()) spine.back()->right = link;
      spine.push_back(link);
    }
    root = spine.empty() ? nullptr : spine.front();
    recountAll(root);
  }
  static void recountAll(Link* link) {
    if (!link) return;
    recountAll(link->left);
    recountAll(link->right);
    recount(link);
  }
  // The number of members before the first whose key is not before the
  // given one (`orAfter`: after it).
  size_t indexBefore(const Members* members, const char* key, size_t size, bool orAfter) const {
    size_t index = 0;
    for (const Link* link = root; link;) {
      const Chars* at = link->member->key_;
      const int order = compareKey(members, at ? at->bytes : nullptr, at ? at->size : 0, key, size);
      if (order < 0 || (orAfter && order == 0)) {
        index += countOf(link->left) + 1;
        link = link->right;
      } else {
        link = link->left;
      }
    }
    return index;
  }
};

Node* Node::Members::treeItem(size_t index) const { return tree_->at(index)->member; }

void Node::Members::setItem(size_t index, Node* member) {
  if (inTree()) tree_->at(index)->member = member;
  else items_[index] = member;
}

size_t Node::Members::lowerIndex(const char* key, size_t size) const {
  if (inTree()) return tree_->indexBefore(this, key, size, false);
  size_t low = 0, high = size_;
  while (low < high) {
    const size_t middle = (low + high) / 2;
    const Chars* at = items_[middle]->key_;
    if (compareKey(this, at ? at->bytes : nullptr, at ? at->size : 0, key, size) < 0) low = middle + 1;
    else high = middle;
  }
  return low;
}

size_t Node::Members::upperIndex(const char* key, size_t size) const {
  if (inTree()) return tree_->indexBefore(this, key, size, true);
  size_t low = 0, high = size_;
  while (low < high) {
    const size_t middle = (low + high) / 2;
    const Chars* at = items_[middle]->key_;
    if (compareKey(this, at ? at->bytes : nullptr, at ? at->size : 0, key, size) <= 0) low = middle + 1;
    else high = middle;
  }
  return low;
}

size_t Node::Members::indexOf(const char* key, size_t size) const {
  const size_t at = lowerIndex(key, size);
  return at < size_ && item(at)->hasKeyBytes(key, size) ? at : size_;
}

uint32_t Node::Members::walkBegins() {
  ++walks_;
  if (!renamed_) return 1;
  renamed_->lastWalkSince = renamed_->count + 1;
  return renamed_->lastWalkSince;
}

void Node::Members::walkEnds() {
  if (--walks_ != 0 || !renamed_) return;
  Renamed* renamed = renamed_;
  renamed_ = nullptr;
  for (const auto& member : renamed->last) releaseNode(const_cast<Node*>(member.first));
  delete renamed;
}

bool Node::Members::renamedSince(const Node* member, uint32_t since) const {
  const auto last = renamed_->last.find(member);
  return last != renamed_->last.end() && last->second >= since;
}

Node::Members::const_iterator Node::Members::begin() const {
  return const_iterator(reinterpret_cast<Node*>(const_cast<Members*>(this)) - 1);
}

Node::Members::const_iterator::const_iterator(Node* object) : object_(object), start_(true) {
  object_->retain();
  since_ = object_->members_->walkBegins();
  try {
    advance();
  } catch (...) {
    finish();  // memory for the first key refused: the walk lets go of the object
    throw;
  }
}

Node::Members::const_iterator::const_iterator(const const_iterator& other)
    : object_(other.object_), at_(other.at_), key_(other.key_), atOldKey_(other.atOldKey_), start_(other.start_),
      movedOn_(other.movedOn_), index_(other.index_), changes_(other.changes_), since_(other.since_) {
  if (!object_) return;
  object_->retain();
  object_->members_->walkBegins();
  at_->retain();
}

Node::Members::const_iterator& Node::Members::const_iterator::operator=(const const_iterator& other) {
  if (this != &other) {
    const_iterator copy(other);
    finish();
    std::swap(object_, copy.object_);
    std::swap(at_, copy.at_);
    key_.swap(copy.key_);
    atOldKey_ = copy.atOldKey_;
    start_ = copy.start_;
    movedOn_ = copy.movedOn_;
    index_ = copy.index_;
    changes_ = copy.changes_;
    since_ = copy.since_;
  }
  return *this;
}

Node::Members::const_iterator::~const_iterator() { finish(); }

void Node::Members::const_iterator::finish() {
  if (!object_) return;
  Node* object = object_;
  Node* at = at_;
  object_ = at_ = nullptr;
  atOldKey_ = movedOn_ = false;
  object->members_->walkEnds();
  releaseNode(at);
  releaseNode(object);
}

// The next member after the place (the start, or key_ and at_), in the
// order of the keys they had when the walk began: those filed anew since
// the walk began at the key they then had (at one key, in the order of
// their addresses), and at their key the others, passing over the members
// filed anew since.
void Node::Members::const_iterator::advance() {
  const Members& members = *object_->members_;
  const Renamed* renamed = members.renamed_;
  size_t next;
  if (start_) {
    next = 0;
  } else if (!atOldKey_ && !renamed && changes_ == members.changes_ && index_ < members.size_ &&
             members.item(index_) == at_) {
    next = index_ + 1;  // nothing moved since the walk came here
  } else if (atOldKey_) {
    next = members.lowerIndex(key_.data(), key_.size());
  } else {
    next = members.upperIndex(key_.data(), key_.size());
  }
  if (renamed)
    while (next < members.size_ && members.renamedSince(members.item(next), since_)) ++next;
  Node* live = next < members.size_ ? members.item(next) : nullptr;
  // The next member filed anew that is still a member here.
  Node* left = nullptr;
  const std::string* leftKey = nullptr;
  if (renamed) {
    using Note = Renamed::Note;
    auto it = start_ ? renamed->notes.begin()
              : atOldKey_ ? renamed->notes.upper_bound(Note{key_, at_, UINT32_MAX, 0})
                          : renamed->notes.upper_bound(Note{key_, reinterpret_cast<Node*>(UINTPTR_MAX), UINT32_MAX, 0});
    for (; it != renamed->notes.end(); ++it) {
      if (!it->firstSince(since_)) continue;
      const Chars* k = it->member->key_;
      const size_t at = members.indexOf(k ? k->bytes : nullptr, k ? k->size : 0);
      if (at < members.size_ && members.item(at) == it->member) {
        left = it->member;
        leftKey = &it->key;
        break;
      }
    }
  }
  bool takeLeft = left != nullptr;
  if (left && live) {
    const Chars* k = live->key_;
    takeLeft = compareKey(&members, k ? k->bytes : nullptr, k ? k->size : 0, leftKey->data(), leftKey->size()) >= 0;
  }
  start_ = false;
  Node* reached = takeLeft ? left : live;
  if (!reached) {
    finish();
    return;
  }
  // The key is copied first: memory refused for it leaves the walk where it was.
  std::string key = takeLeft ? *leftKey : reached->key();
  reached->retain();
  releaseNode(at_);
  at_ = reached;
  atOldKey_ = takeLeft;
  key_.swap(key);
  index_ = takeLeft ? 0 : static_cast<uint32_t>(next);
  changes_ = members.changes_;
}

void Node::Members::const_iterator::settle() const {
  if (!object_) return;
  const Members& members = *object_->members_;
  const Chars* k = at_->key_;
  const size_t at = members.indexOf(k ? k->bytes : nullptr, k ? k->size : 0);
  if (at < members.size_ && members.item(at) == at_) return;
  // Removed since the walk came to it: the walk goes on after its place, to
  // a member it has yet to visit, which the next step visits.
  const_iterator* self = const_cast<const_iterator*>(this);
  self->advance();
  self->movedOn_ = self->object_ != nullptr;
}

Node::Members::value_type Node::Members::const_iterator::operator*() const {
  settle();
  return value_type(at_->key(), at_);
}

Node::Members::const_iterator& Node::Members::const_iterator::operator++() {
  settle();
  if (object_ && !movedOn_) advance();
  movedOn_ = false;
  return *this;
}

Node::Members::const_iterator Node::Members::const_iterator::operator++(int) {
  settle();
  const_iterator before(*this);
  before.movedOn_ = false;
  ++*this;
  return before;
}

bool Node::Members::const_iterator::operator==(const const_iterator& other) const {
  settle();
  other.settle();
  return object_ == other.object_ && at_ == other.at_ && (!object_ || atOldKey_ == other.atOldKey_);
}

void Node::treeForChangeAt(size_t index) {
  Members& members = *members_;
  if (members.inTree() || members.size_ < Members::Tree::kFrom || index >= members.size_) return;
  std::unique_ptr<Members::Tree> tree(new Members::Tree);
  tree->build(members.items_, members.size_);
  if (flags_ & kStorageOwned) std::free(members.items_);
  members.tree_ = tree.release();
  members.capacity_ = Members::kInTree;
  flags_ |= kStorageOwned;
}

void Node::roomForMember(size_t index) {
  treeForChangeAt(index);
  Members& members = *members_;
  if (members.inTree()) {
    if (!members.tree_->spare) members.tree_->spare = new Members::Tree::Link{};
    return;
  }
  if (members.size_ < members.capacity_) return;
  const size_t capacity = members.capacity_ < 4 ? 4 : size_t(members.capacity_) * 2;
  Node** grown = static_cast<Node**>(std::malloc(capacity * sizeof(Node*)));
  if (!grown) throw std::bad_alloc();
  if (members.size_) std::memcpy(grown, members.items_, members.size_ * sizeof(Node*));
  if (flags_ & kStorageOwned) std::free(members.items_);
  members.items_ = grown;
  members.capacity_ = static_cast<uint32_t>(capacity);
  flags_ |= kStorageOwned;
}

void Node::insertMember(size_t index, Node* child) {
  Members& members = *members_;
  if (members.inTree()) {
    Members::Tree& tree = *members.tree_;
    Members::Tree::Link* link = tree.spare;
    tree.spare = nullptr;
    link->member = child;
    link->priority = tree.nextPriority();
    tree.insert(index, link);
    ++members.size_;
    ++members.changes_;
    return;
  }
  std::memmove(members.items_ + index + 1, members.items_ + index, (members.size_ - index) * sizeof(Node*));
  members.items_[index] = child;
  ++members.size_;
  ++members.changes_;
}

void Node::eraseMember(size_t index) {
  Members& members = *members_;
  if (members.inTree()) {
    delete members.tree_->erase(index);
    --members.size_;
    ++members.changes_;
    return;
  }
  std::memmove(members.items_ + index, members.items_ + index + 1, (members.size_ - index - 1) * sizeof(Node*));
  --members.size_;
  ++members.changes_;
}

void Node::moveMember(size_t from, size_t to) {
  Members& members = *members_;
  if (members.inTree()) {
    Members::Tree& tree = *members.tree_;
    tree.insert(to, tree.erase(from));
  } else {
    Node** items = members.items_;
    Node* moved = items[from];
    if (to > from) std::memmove(items + from, items + from + 1, (to - from) * sizeof(Node*));
    else std::memmove(items + to + 1, items + to, (from - to) * sizeof(Node*));
    items[to] = moved;
  }
  ++members.changes_;
}

void Node::noteRenamed(Node* object) const {
  Members& members = *object->members_;
  if (members.walks_ == 0) return;
  if (!members.renamed_) members.renamed_ = new Members::Renamed;
  Members::Renamed& renamed = *members.renamed_;
  const auto last = renamed.last.find(this);
  const uint32_t before = last == renamed.last.end() ? 0 : last->second;
  // Each open walk began before a rename of it already noted, whose key it
  // keeps.
  if (before != 0 && before >= renamed.lastWalkSince) return;
  Node* self = const_cast<Node*>(this);
  const Members::Renamed::Note note{key(), self, renamed.count + 1, before};
  renamed.notes.insert(note);
  try {
    renamed.last[this] = note.number;
  } catch (...) {
    renamed.notes.erase(note);
    throw;
  }
  ++renamed.count;
  if (before == 0) self->retain();
}

std::string Node::key() const { return textOf(key_); }

bool Node::hasKey(const std::string& key) const { return hasKeyBytes(key.data(), key.size()); }

bool Node::hasKeyBytes(const char* bytes, size_t size) const {
  const size_t own = key_ ? key_->size : 0;
  return own == size && (size == 0 || std::memcmp(key_->bytes, bytes, size) == 0);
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

const Node::Elements* Node::elements() const { return type_ == kArrayType ? storedElements() : nullptr; }

uint32_t Node::elementCount() const {
  return type_ == kArrayType ? static_cast<uint32_t>(storedElements()->size()) : 0;
}

Node* Node::elementAt(uint32_t index) const {
  const Elements* elements = type_ == kArrayType ? storedElements() : nullptr;
  if (!elements || index >= elements->size()) return nullptr;
  return retainNode((*elements)[index]);
}

const Node::Members* Node::members() const { return type_ == kObjectType ? members_ : nullptr; }

Node* Node::member(const std::string& key) const {
  if (type_ != kObjectType) return nullptr;
  const size_t found = filed(key);
  return found == members_->size_ ? nullptr : retainNode(members_->item(found));
}

bool Node::setKey(const std::string& key) {
  if (filing_ == kFiledNowhere || hasKey(key)) {
    setKeyBytes(key.data(), key.size());
    return true;
  }
  const std::vector<Node*> objects = filers();
  for (const Node* object : objects) {
    const size_t taken = object->filed(key);
    if (taken != object->members_->size_ && object->members_->item(taken) != this) return false;
  }
  // A long list moves to the tree before anything changes: the member's
  // move to its new key then takes no time that grows with the list.
  for (Node* object : objects) object->treeForChangeAt(0);
  // The key's bytes are made, and the walks open in the holders told of the
  // key it leaves, first: running out of memory leaves the key and every
  // filing as they were.
  Chars* replaced = makeChars(key.data(), key.size(), nullptr);
  try {
    for (Node* object : objects) noteRenamed(object);
  } catch (...) {
    freeChars(replaced);
    throw;
  }
  // In each holder the member moves to the place of its new key.
  for (Node* object : objects) {
    Members& members = *object->members_;
    const size_t from = object->filed(this->key());
    size_t to = members.lowerIndex(replaced ? replaced->bytes : nullptr, replaced ? replaced->size : 0);
    object->moveMember(from, to > from ? to - 1 : to);
  }
  if (flags_ & kKeyOwned) freeChars(key_);
  key_ = replaced;
  flags_ = static_cast<uint8_t>(replaced ? flags_ | kKeyOwned : flags_ & ~kKeyOwned);
  return true;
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

std::vector<Node*> Node::filers() const {
  if (filing_ == kFiledNowhere) return {};
  if (filing_ == kFiledInParent) return {parent_};
  FilerTable& table = filerTable();
  std::lock_guard<std::mutex> hold(table.lock);
  return table.lists.at(this);
}

void Node::listFilers(size_t more) {
  if (filing_ == kFiledNowhere) return;
  FilerTable& table = filerTable();
  std::lock_guard<std::mutex> hold(table.lock);
  if (filing_ == kFiledListed) {
    std::vector<Node*>& list = table.lists.at(this);
    list.reserve(list.size() + more);
    return;
  }
  std::vector<Node*> list;
  list.reserve(1 + more);
  list.push_back(parent_);
  table.lists.emplace(this, std::move(list));
  filing_ = kFiledListed;
}

void Node::filedIn(Node* object) {
  if (filing_ == kFiledNowhere) {
    filing_ = kFiledInParent;
  } else {
    FilerTable& table = filerTable();
    std::lock_guard<std::mutex> hold(table.lock);
    table.lists.at(this).push_back(object);  // within the room made
  }
  parent_ = object;
}

void Node::unfiledFrom(const Node* object) {
  if (filing_ == kFiledListed) {
    FilerTable& table = filerTable();
    std::lock_guard<std::mutex> hold(table.lock);
    auto listed = table.lists.find(this);
    std::vector<Node*>& list = listed->second;
    list.erase(std::find(list.begin(), list.end(), object));
    if (list.empty()) {
      table.lists.erase(listed);
      filing_ = kFiledNowhere;
    }
  } else {
    filing_ = kFiledNowhere;
  }
  if (parent_ == object) parent_ = nullptr;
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
  // The objects that hold the child stay known once its parent is this.
  child->listFilers(0);
  pushElement(child);
  child->retain();
  child->parent_ = this;
  return true;
}

bool Node::addMember(Node* child) {
  if (!child || child == this || type_ != kObjectType || isAncestor(child)) return false;
  const Chars* key = child->key_;
  const size_t at = members_->lowerIndex(key ? key->bytes : nullptr, key ? key->size : 0);
  if (at < members_->size_ && members_->item(at)->hasKeyBytes(key ? key->bytes : nullptr, key ? key->size : 0))
    return false;
  roomForMember(at);
  child->listFilers(1);
  insertMember(at, child);
  child->filedIn(this);
  child->retain();
  return true;
}

bool Node::replaceMember(Node* child) {
  if (!child || child == this || type_ != kObjectType || isAncestor(child)) return false;
  const size_t at = filed(child->key());
  if (at == members_->size_) return addMember(child);
  Node* replaced = members_->item(at);
  if (replaced == child) return true;
  child->listFilers(1);
  members_->setItem(at, child);
  ++members_->changes_;
  child->filedIn(this);
  child->retain();
  replaced->unfiledFrom(this);
  releaseNode(replaced);
  return true;
}

bool Node::removeElementAt(uint32_t index) {
  Elements* elements = type_ == kArrayType ? storedElements() : nullptr;
  if (!elements || index >= elements->size()) return false;
  Node** items = elements->items();
  Node* child = items[index];
  if (child->parent_ == this) child->parent_ = nullptr;
  std::memmove(items + index, items + index + 1, (elements->size_ - index - 1) * sizeof(Node*));
  --elements->size_;
  releaseNode(child);
  return true;
}

bool Node::removeMember(Node* child) {
  if (!child || type_ != kObjectType) return false;
  const size_t found = filed(child->key());
  if (found == members_->size_ || members_->item(found) != child) return false;
  try {
    treeForChangeAt(found + 1);
  } catch (const std::bad_alloc&) {
    // Without memory for the tree the list moves, as it always may.
  }
  eraseMember(found);
  child->unfiledFrom(this);
  releaseNode(child);
  return true;
}

void Node::dispose(Node* node) {
  if (node->flags_ & kKeyOwned) freeChars(node->key_);
  if (node->type_ == kStringType && (node->flags_ & kTextOwned)) freeChars(node->text_);
  if (node->type_ == kArrayType && (node->storedElements()->capacity_ & Elements::kMoved) &&
      (node->flags_ & kStorageOwned))
    std::free(node->storedElements()->items());
  if (node->type_ == kObjectType && (node->flags_ & kStorageOwned)) {
    if (node->members_->inTree()) delete node->members_->tree_;
    else std::free(node->members_->items_);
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
      if (node->type_ == kObjectType) child->unfiledFrom(node);
      else if (child->parent_ == node) child->parent_ = nullptr;
      if (--child->count_ != 0) return;
      // A value without children goes at once.
      if (child->type_ == kArrayType || child->type_ == kObjectType) {
        child->parent_ = doomed;
        doomed = child;
      } else {
        dispose(child);
      }
    };
    if (node->type_ == kObjectType) {
      Members& members = *node->members_;
      if (members.inTree()) {
        Members::Tree& tree = *members.tree_;
        Members::Tree::Link* root = tree.root;
        tree.root = nullptr;
        Members::Tree::freeLinks(root, [&](Node* member) {
          --members.size_;
          drop(member);
        });
      }
      while (members.size_ > 0) drop(members.items_[--members.size_]);
    }
    if (node->type_ == kArrayType) {
      Elements& elements = *node->storedElements();
      while (elements.size_ > 0) drop(elements.items()[--elements.size_]);
    }
    node->parent_ = nullptr;
    dispose(node);
  }
}

Node* newNode(int32_t type, const std::string& key) {
  // A code beyond a byte is kept after the node, in memory of its own; so
  // are the first slot of an array's elements and an object's list of
  // members.
  const bool wide = type < 0 || type > 0xFF;
  const size_t after = wide || type == kArrayType ? sizeof(int64_t) : type == kObjectType ? sizeof(Node::Members) : 0;
  void* memory = ::operator new(sizeof(Node) + after);
  Node* node = new (memory) Node(wide ? 0 : type, nullptr);
  if (wide) {
    *reinterpret_cast<int32_t*>(node + 1) = type;
    node->flags_ |= Node::kWideType;
  }
  if (type == kArrayType) node->storedElements()->capacity_ = 1;
  if (type == kObjectType) node->members_ = new (node + 1) Node::Members;
  // Held until its key is made: a key refused memory lets the node go.
  HeldNode held(node);
  node->setKeyBytes(key.data(), key.size());
  return held.release();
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
  HeldNode node(newNode(kStringType, key));
  node->setString(text);
  return node.release();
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

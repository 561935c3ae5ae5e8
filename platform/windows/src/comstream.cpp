// COM streams over global memory blocks, and the COM task allocator.

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

#include "comanswer.h"
#include "globalmem.h"
#include "winstate.h"

extern "C" {
const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_ISequentialStream = {0x0C733A30, 0x2A1C, 0x11CE, {0xAD, 0xE5, 0x00, 0xAA, 0x00, 0x44, 0x77, 0x3A}};
const IID IID_IStream = {0x0000000C, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
}

namespace {

// The block and size that the streams made over one block share (a clone
// shares them with its original).
struct Shared {
  // Growing the block can replace this handle. Because clones hold the same record, they see the
  // new handle on their next call instead of keeping a stale one.
  HGLOBAL block = nullptr;
  bool deleteOnRelease = false;
  // The stream length in bytes, which can be smaller than the block: after SetSize shrinks a
  // stream, the block keeps its capacity and only this number drops.
  ULONGLONG size = 0;
  // Guards the block, the size and also the position of each stream over them. It isn't recursive,
  // so a method holding it must not call another one that locks.
  std::mutex mutex;
  // Runs when the last stream over the block lets go of the record, so releasing an original while
  // a clone lives frees nothing.
  ~Shared() {
    if (deleteOnRelease) GlobalFree(block);
  }
};

// One reader and writer over a shared block. Streams cloned from each other see the same bytes and
// length, but each has its own position and reference count.
class HGlobalStream final : public IStream {
 public:
  HGlobalStream(std::shared_ptr<Shared> shared, ULONGLONG position)
      : shared_(std::move(shared)), position_(position) {}

  HGLOBAL block() const { return shared_->block; }

  // IUnknown
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_ISequentialStream || iid == IID_IStream) {
      *object = static_cast<IStream*>(this);
      // The caller receives a reference of its own and must release it, as COM requires of
      // QueryInterface.
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    // The count is kept in a local because the object, and refs_ with it, is gone after the
    // delete.
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }

  // ISequentialStream
  HRESULT Read(void* buffer, ULONG size, ULONG* read) override {
    if (read) *read = 0;
    if (!buffer && size) return STG_E_INVALIDPOINTER;
    std::lock_guard<std::mutex> lock(shared_->mutex);
    unsigned char* data = nullptr;
    SIZE_T blockSize = 0;
    if (!qdnwin::globalBlock(shared_->block, &data, &blockSize)) return E_UNEXPECTED;
    // The block can be resized from outside through its handle, so reading stops at whichever is
    // smaller, the recorded length or the block's present size.
    const ULONGLONG end = std::min<ULONGLONG>(shared_->size, blockSize);
    // A position beyond the end reads nothing; testing it first keeps end - position_ from
    // wrapping round. With 10 bytes, position 8 and a request for 4, n is 2 and the answer is
    // S_FALSE.
    const ULONG n = position_ >= end ? 0 : static_cast<ULONG>(std::min<ULONGLONG>(size, end - position_));
    if (n) std::memcpy(buffer, data + position_, n);
    position_ += n;
    if (read) *read = n;
    return n < size ? S_FALSE : S_OK;
  }

  HRESULT Write(const void* buffer, ULONG size, ULONG* written) override {
    if (written) *written = 0;
    if (!buffer && size) return STG_E_INVALIDPOINTER;
    std::lock_guard<std::mutex> lock(shared_->mutex);
    const ULONGLONG end = position_ + size;
    // Growth comes before globalBlock is asked for the data, since reallocation may move the bytes
    // and leave an earlier pointer dangling. If it fails, neither the position nor the length has
    // changed.
    if (end > shared_->size && resize(end) != S_OK) return STG_E_MEDIUMFULL;
    unsigned char* data = nullptr;
    SIZE_T blockSize = 0;
    if (!qdnwin::globalBlock(shared_->block, &data, &blockSize)) return E_UNEXPECTED;
    if (size) std::memcpy(data + position_, buffer, size);
    position_ = end;
    if (written) *written = size;
    return S_OK;
  }

  // IStream
  HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    LONGLONG base = 0;
    switch (origin) {
      case STREAM_SEEK_SET: base = 0; break;
      case STREAM_SEEK_CUR: base = static_cast<LONGLONG>(position_); break;
      case STREAM_SEEK_END: base = static_cast<LONGLONG>(shared_->size); break;
      default: return STG_E_INVALIDFUNCTION;
    }
    // The target may lie past the end. Nothing is allocated here; a later Write grows the block up
    // to its own end.
    const LONGLONG target = base + move.QuadPart;
    if (target < 0) return STG_E_INVALIDFUNCTION;
    position_ = static_cast<ULONGLONG>(target);
    if (position) position->QuadPart = position_;
    return S_OK;
  }

  HRESULT SetSize(ULARGE_INTEGER size) override {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return resize(size.QuadPart);
  }

  HRESULT CopyTo(IStream* target, ULARGE_INTEGER size, ULARGE_INTEGER* read, ULARGE_INTEGER* written) override {
    if (read) read->QuadPart = 0;
    if (written) written->QuadPart = 0;
    if (!target) return STG_E_INVALIDPOINTER;
    unsigned char chunk[4096];
    ULONGLONG left = size.QuadPart;
    // Each Read takes and drops the lock itself, so it isn't held during target->Write. That lets
    // the target be a clone sharing the same mutex. A request for 10000 bytes goes in pieces of
    // 4096, 4096 and 1808.
    while (left > 0) {
      ULONG got = 0;
      const HRESULT r = Read(chunk, static_cast<ULONG>(std::min<ULONGLONG>(left, sizeof chunk)), &got);
      if (FAILED(r)) return r;
      // Reaching the end of the source early still counts as success; the caller learns the
      // shorter length from the read and written counts.
      if (got == 0) break;
      if (read) read->QuadPart += got;
      ULONG put = 0;
      const HRESULT w = target->Write(chunk, got, &put);
      if (written) written->QuadPart += put;
      if (FAILED(w)) return w;
      left -= got;
    }
    return S_OK;
  }

  HRESULT Commit(DWORD) override { return S_OK; }
  HRESULT Revert() override { return S_OK; }
  HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
  HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }

  HRESULT Stat(STATSTG* stat, DWORD) override {
    if (!stat) return STG_E_INVALIDPOINTER;
    std::lock_guard<std::mutex> lock(shared_->mutex);
    // Clearing the structure first leaves the name pointer null, so a caller that frees the name
    // has nothing to free.
    std::memset(stat, 0, sizeof *stat);
    stat->type = STGTY_STREAM;
    stat->cbSize.QuadPart = shared_->size;
    stat->grfMode = 0x00000002;  // STGM_READWRITE
    return S_OK;
  }

  HRESULT Clone(IStream** copy) override {
    if (!copy) return STG_E_INVALIDPOINTER;
    *copy = nullptr;
    std::lock_guard<std::mutex> lock(shared_->mutex);
    // The copy starts at this stream's present position with one reference, which belongs to the
    // caller. The allocation can throw, so it's made inside comAnswer.
    return qdnwin::comAnswer([&] {
      *copy = new HGlobalStream(shared_, position_);
      return S_OK;
    });
  }

 private:
  // Called with the shared lock held. Only a movable block can grow: a fixed
  // block's handle is its address.
  HRESULT resize(ULONGLONG size) {
    // Exactly 2 GiB is still accepted; one byte more is refused before the cast to SIZE_T or any
    // reallocation.
    if (size > (ULONGLONG(1) << 31)) return STG_E_MEDIUMFULL;
    unsigned char* data = nullptr;
    SIZE_T blockSize = 0;
    if (!qdnwin::globalBlock(shared_->block, &data, &blockSize)) return E_UNEXPECTED;
    if (size > blockSize) {
      // GlobalReAlloc leaves the old block valid when it fails, so the shared handle is replaced
      // only after success. Bytes added by the growth are zero.
      HGLOBAL moved = GlobalReAlloc(shared_->block, static_cast<SIZE_T>(size), GMEM_ZEROINIT);
      if (!moved) return STG_E_MEDIUMFULL;
      shared_->block = moved;
    }
    shared_->size = size;
    return S_OK;
  }

  std::shared_ptr<Shared> shared_;
  ULONGLONG position_ = 0;
  std::atomic<ULONG> refs_{1};
};

}  // namespace

namespace {

// CreateStreamOnHGlobal's work: a new stream over `block` (null: a new
// movable block of its own). Memory running out throws, with what was made
// here gone and the caller's block left to the caller.
HRESULT streamOn(HGLOBAL block, BOOL deleteOnRelease, LPSTREAM* stream) {
  auto shared = std::make_shared<Shared>();
  if (block) {
    unsigned char* data = nullptr;
    SIZE_T size = 0;
    if (!qdnwin::globalBlock(block, &data, &size)) return E_INVALIDARG;
    shared->block = block;
    shared->size = size;
  } else {
    shared->block = GlobalAlloc(GMEM_MOVEABLE, 0);
    if (!shared->block) return E_OUTOFMEMORY;
    shared->deleteOnRelease = true;  // this call's until a stream holds it
  }
  auto* made = new HGlobalStream(shared, 0);
  // The caller's wish takes effect only once the stream exists. Had the allocation above thrown, a
  // block made here would have been freed with the record, and a block passed in would have been
  // left alone.
  shared->deleteOnRelease = deleteOnRelease != FALSE;
  *stream = made;
  return S_OK;
}

}  // namespace

QDNWIN_REFUSABLE HRESULT CreateStreamOnHGlobal(HGLOBAL block, BOOL deleteOnRelease, LPSTREAM* stream) {
  QDNWIN_CAN_FAIL("CreateStreamOnHGlobal", E_OUTOFMEMORY, ERROR_NOT_ENOUGH_MEMORY);
  if (!stream) return E_INVALIDARG;
  *stream = nullptr;
  return qdnwin::comAnswer([&] { return streamOn(block, deleteOnRelease, stream); });
}

HRESULT GetHGlobalFromStream(LPSTREAM stream, HGLOBAL* block) {
  if (!block) return E_INVALIDARG;
  *block = nullptr;
  // A null stream and a stream of some other class both give null here and are refused. The handle
  // returned stays under the stream's control, and a later write that grows the block may replace
  // it.
  auto* s = dynamic_cast<HGlobalStream*>(stream);
  if (!s) return E_INVALIDARG;
  *block = s->block();
  return S_OK;
}

LPVOID CoTaskMemAlloc(SIZE_T bytes) {
  // malloc(0) may return null, which a caller would take for failure, so an empty request gets one
  // byte.
  return std::malloc(bytes ? bytes : 1);
}

LPVOID CoTaskMemRealloc(LPVOID memory, SIZE_T bytes) {
  // Asking for at least one byte avoids realloc's varying behaviour at size zero. On failure the
  // result is null and the old memory remains the caller's.
  return std::realloc(memory, bytes ? bytes : 1);
}

QDNWIN_REFUSABLE void CoTaskMemFree(LPVOID memory) {
  QDNWIN_CANNOT_FAIL("CoTaskMemFree");
  std::free(memory);
}

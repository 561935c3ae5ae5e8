// COM streams over global memory blocks.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Allocates exactly the text's byte count, with no terminator, so "hello, stream" gives a block of
// 13 bytes. A movable block is known by a handle, not an address, so its bytes are written between
// lock and unlock.
HGLOBAL blockWith(const std::string& text) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size());
  std::memcpy(GlobalLock(block), text.data(), text.size());
  GlobalUnlock(block);
  return block;
}

// Reads from the stream's current position, not from its start. Callers seek first when they want
// the whole content.
std::string readAll(IStream* stream) {
  std::string out;
  char chunk[3];
  ULONG got = 0;
  // The count is tested too, so a short last chunk is kept even if Read answers something other
  // than S_OK for it.
  while (stream->Read(chunk, sizeof chunk, &got) == S_OK || got > 0) {
    out.append(chunk, got);
    // A short chunk means the end. A length divisible by three, such as the six bytes of "abXYef",
    // takes one more read that yields nothing.
    if (got < sizeof chunk) break;
  }
  return out;
}

LARGE_INTEGER offset(LONGLONG n) {
  LARGE_INTEGER li;
  li.QuadPart = n;
  return li;
}

TEST(ComStreamTest, ReadsTheBlockFromTheStart) {
  HGLOBAL block = blockWith("hello, stream");
  IStream* stream = nullptr;
  // FALSE leaves the block with the caller, which is why it is still measured and freed after the
  // stream is released.
  ASSERT_EQ(CreateStreamOnHGlobal(block, FALSE, &stream), S_OK);
  EXPECT_EQ(readAll(stream), "hello, stream");
  char c = 0;
  // Starts at a wrong value, so the zero below must have come from Read.
  ULONG got = 7;
  EXPECT_EQ(stream->Read(&c, 1, &got), S_FALSE) << "at the end";
  EXPECT_EQ(got, 0u);
  STATSTG stat{};
  ASSERT_EQ(stream->Stat(&stat, STATFLAG_NONAME), S_OK);
  EXPECT_EQ(stat.cbSize.QuadPart, 13u);
  EXPECT_EQ(stat.type, DWORD(STGTY_STREAM));
  HGLOBAL under = nullptr;
  EXPECT_EQ(GetHGlobalFromStream(stream, &under), S_OK);
  EXPECT_EQ(under, block);
  EXPECT_EQ(stream->Release(), 0u);
  EXPECT_EQ(GlobalSize(block), 13u) << "the caller keeps the block";
  EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(ComStreamTest, SeeksFromEachOrigin) {
  HGLOBAL block = blockWith("0123456789");
  IStream* stream = nullptr;
  ASSERT_EQ(CreateStreamOnHGlobal(block, TRUE, &stream), S_OK);
  struct Row {
    LONGLONG move;
    DWORD origin;
    ULONGLONG expected;
  };
  // The rows build on each other over ten bytes: 4, then 4 + 2 = 6, then 10 - 3 = 7, then back to
  // 0.
  const Row rows[] = {{4, STREAM_SEEK_SET, 4}, {2, STREAM_SEEK_CUR, 6}, {-3, STREAM_SEEK_END, 7}, {0, STREAM_SEEK_SET, 0}};
  for (const Row& row : rows) {
    ULARGE_INTEGER at{};
    ASSERT_EQ(stream->Seek(offset(row.move), row.origin, &at), S_OK);
    EXPECT_EQ(at.QuadPart, row.expected);
  }
  // A target before the start is refused, and so is an origin that is none of the three defined
  // ones.
  EXPECT_EQ(stream->Seek(offset(-1), STREAM_SEEK_SET, nullptr), STG_E_INVALIDFUNCTION);
  EXPECT_EQ(stream->Seek(offset(0), 9, nullptr), STG_E_INVALIDFUNCTION);
  stream->Seek(offset(8), STREAM_SEEK_SET, nullptr);
  EXPECT_EQ(readAll(stream), "89");
  stream->Release();  // frees the block
  EXPECT_EQ(GlobalSize(block), 0u);
}

TEST(ComStreamTest, WritesGrowAMovableBlock) {
  IStream* stream = nullptr;
  // Given no block, the stream allocates its own.
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
  ULONG written = 0;
  ASSERT_EQ(stream->Write("abcdef", 6, &written), S_OK);
  EXPECT_EQ(written, 6u);
  stream->Seek(offset(2), STREAM_SEEK_SET, nullptr);
  // Overwrites the bytes at 2 and 3 and leaves the position at 4, where the clone then starts.
  stream->Write("XY", 2, nullptr);
  IStream* copy = nullptr;
  ASSERT_EQ(stream->Clone(&copy), S_OK);
  // The clone shares the bytes but has its own position, so this does not move it.
  stream->Seek(offset(0), STREAM_SEEK_SET, nullptr);
  EXPECT_EQ(readAll(stream), "abXYef");
  EXPECT_EQ(readAll(copy), "ef") << "a clone starts where its original was";
  HGLOBAL block = nullptr;
  GetHGlobalFromStream(stream, &block);
  EXPECT_EQ(GlobalSize(block), 6u);
  stream->Release();
  EXPECT_EQ(GlobalSize(block), 6u) << "the clone still holds the block";
  copy->Release();
}

TEST(ComStreamTest, AFixedBlockCannotGrow) {
  HGLOBAL block = GlobalAlloc(GMEM_FIXED, 2);
  IStream* stream = nullptr;
  ASSERT_EQ(CreateStreamOnHGlobal(block, TRUE, &stream), S_OK);
  EXPECT_EQ(stream->Write("ab", 2, nullptr), S_OK);
  // The first write filled both bytes, so a third would need the block to grow.
  EXPECT_EQ(stream->Write("c", 1, nullptr), STG_E_MEDIUMFULL);
  stream->Release();
}

TEST(ComStreamTest, CopyToAndInterfaces) {
  HGLOBAL block = blockWith("copy me");
  IStream* from = nullptr;
  IStream* to = nullptr;
  ASSERT_EQ(CreateStreamOnHGlobal(block, TRUE, &from), S_OK);
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &to), S_OK);
  ULARGE_INTEGER n;
  // More than the source holds, so the copy ends after its seven bytes.
  n.QuadPart = 100;
  ULARGE_INTEGER read{}, written{};
  EXPECT_EQ(from->CopyTo(to, n, &read, &written), S_OK);
  EXPECT_EQ(read.QuadPart, 7u);
  EXPECT_EQ(written.QuadPart, 7u);
  // The copy left this stream's position behind the bytes it wrote.
  to->Seek(offset(0), STREAM_SEEK_SET, nullptr);
  EXPECT_EQ(readAll(to), "copy me");

  void* object = nullptr;
  EXPECT_EQ(from->QueryInterface(IID_ISequentialStream, &object), S_OK);
  static_cast<IUnknown*>(object)->Release();
  const IID other = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
  // The variable still holds the pointer released above, so the null check shows that a failed
  // query clears it.
  EXPECT_EQ(from->QueryInterface(other, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  from->Release();
  to->Release();
}

TEST(ComStreamTest, BadArgumentsAreRefused) {
  int local = 0;
  // A non-null start value makes it visible that the failed call resets the pointer.
  IStream* stream = reinterpret_cast<IStream*>(&local);
  EXPECT_EQ(CreateStreamOnHGlobal(&local, FALSE, &stream), E_INVALIDARG);
  EXPECT_EQ(stream, nullptr);
  EXPECT_EQ(CreateStreamOnHGlobal(nullptr, FALSE, nullptr), E_INVALIDARG);
  HGLOBAL block = nullptr;
  EXPECT_EQ(GetHGlobalFromStream(nullptr, &block), E_INVALIDARG);
}

}  // namespace

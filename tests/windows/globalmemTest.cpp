// Global memory blocks: fixed and movable blocks, lock counts, resizing and
// handles that are not blocks; pages from VirtualAlloc.

#include <memoryapi.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

TEST(GlobalMemTest, AFixedBlockIsItsOwnMemory) {
  HGLOBAL block = GlobalAlloc(GPTR, 16);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GlobalLock(block), block);
  EXPECT_EQ(static_cast<unsigned char*>(block)[15], 0) << "GPTR zeroes the block";
  EXPECT_EQ(GlobalSize(block), 16u);
  EXPECT_EQ(GlobalHandle(block), block);
  EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(GlobalMemTest, AMovableBlockCountsItsLocks) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 8);
  ASSERT_NE(block, nullptr);
  void* first = GlobalLock(block);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, block) << "the handle is not the memory";
  EXPECT_EQ(GlobalLock(block), first);
  EXPECT_TRUE(GlobalUnlock(block)) << "still locked once";
  EXPECT_FALSE(GlobalUnlock(block)) << "unlocked";
  EXPECT_FALSE(GlobalUnlock(block)) << "not locked at all";
  EXPECT_EQ(GlobalHandle(first), block);
  EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(GlobalMemTest, ResizingKeepsTheContents) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
  std::memcpy(GlobalLock(block), "abcd", 4);
  GlobalUnlock(block);
  HGLOBAL grown = GlobalReAlloc(block, 4096, GMEM_ZEROINIT);
  ASSERT_EQ(grown, block) << "a movable block keeps its handle";
  auto* p = static_cast<char*>(GlobalLock(grown));
  EXPECT_EQ(std::string(p, 4), "abcd");
  EXPECT_EQ(p[4095], 0);
  GlobalUnlock(grown);
  EXPECT_EQ(GlobalSize(grown), 4096u);
  GlobalFree(grown);

  HGLOBAL fixed = GlobalAlloc(GMEM_FIXED, 4);
  EXPECT_EQ(GlobalReAlloc(fixed, 4096, 0), nullptr) << "a fixed block cannot move unasked";
  EXPECT_EQ(GlobalSize(fixed), 4u);
  HGLOBAL moved = GlobalReAlloc(fixed, 4096, GMEM_MOVEABLE);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(GlobalSize(moved), 4096u);
  GlobalFree(moved);
}

TEST(GlobalMemTest, HandlesThatAreNoBlocksGiveNeutralAnswers) {
  int local = 0;
  HGLOBAL bogus = &local;
  EXPECT_EQ(GlobalLock(bogus), nullptr);
  EXPECT_FALSE(GlobalUnlock(bogus));
  EXPECT_EQ(GlobalSize(bogus), 0u);
  EXPECT_EQ(GlobalFree(bogus), bogus);
  EXPECT_EQ(GlobalReAlloc(bogus, 8, 0), nullptr);
  EXPECT_EQ(GlobalHandle(&local), nullptr);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 1);
  GlobalFree(block);
  EXPECT_EQ(GlobalLock(block), nullptr) << "a freed block is gone";
  EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, SIZE_T(1) << 40), nullptr);
}

TEST(GlobalMemTest, AnEmptyBlockStillHasAHandle) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 0);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GlobalSize(block), 0u);
  EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(VirtualMemTest, CommittedPagesAreZeroedWritableAndReleasedOnce) {
  auto* pages = static_cast<unsigned char*>(VirtualAlloc(nullptr, 10000, MEM_COMMIT, PAGE_READWRITE));
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(pages[0], 0);
  EXPECT_EQ(pages[9999], 0);
  std::memset(pages, 0x5A, 10000);
  EXPECT_EQ(pages[9999], 0x5A);
  EXPECT_FALSE(VirtualFree(pages, 10000, MEM_RELEASE)) << "a release names no size";
  EXPECT_FALSE(VirtualFree(pages + 1, 0, MEM_RELEASE)) << "nor an address inside the block";
  EXPECT_TRUE(VirtualFree(pages, 0, MEM_RELEASE));
  EXPECT_FALSE(VirtualFree(pages, 0, MEM_RELEASE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  // What the layer does not offer answers null.
  EXPECT_EQ(VirtualAlloc(nullptr, 0, MEM_COMMIT, PAGE_READWRITE), nullptr);
  EXPECT_EQ(VirtualAlloc(nullptr, 16, MEM_RESERVE, PAGE_READWRITE), nullptr);
  EXPECT_EQ(VirtualAlloc(nullptr, 16, MEM_COMMIT, PAGE_EXECUTE_READ), nullptr);
  int here = 0;
  EXPECT_EQ(VirtualAlloc(&here, 16, MEM_COMMIT, PAGE_READWRITE), nullptr);
}

// Small pages lie at a multiple of the allocation granularity, 64 KiB, which
// is all Windows promises, and at no larger power of two, whatever the
// kernel would have given (a map of 2 MiB or more on a 2 MiB boundary, or
// one page past one): every caller meets the weakest placement it may get.
TEST(VirtualMemTest, SmallPagesLieAtTheAllocationGranularityAndNoCoarser) {
  constexpr uintptr_t kGranularity = uintptr_t(64) << 10;
  for (const SIZE_T size : {SIZE_T(1), SIZE_T(4096), SIZE_T(10000), SIZE_T(64) << 10, SIZE_T(2) << 20,
                            (SIZE_T(2) << 20) + 1, SIZE_T(8) << 20}) {
    SCOPED_TRACE(size);
    // Several at once, so that they do not all reuse one freed place.
    unsigned char* blocks[4] = {};
    for (unsigned char*& block : blocks) {
      block = static_cast<unsigned char*>(VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
      ASSERT_NE(block, nullptr);
      EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % (2 * kGranularity), kGranularity);
      EXPECT_EQ(block[0], 0);
      EXPECT_EQ(block[size - 1], 0);
      std::memset(block, 0x5A, size);
    }
    for (unsigned char* block : blocks) EXPECT_TRUE(VirtualFree(block, 0, MEM_RELEASE));
  }
}

// Large pages where the kernel offers them: a block aligned to their size,
// zeroed and writable; a size that is not a multiple of theirs, or a call
// without MEM_RESERVE, answers null. Where none are offered, the call is
// refused as Windows refuses a process that may not lock pages.
TEST(VirtualMemTest, LargePagesAreAlignedToTheirSizeOrRefused) {
  const SIZE_T large = GetLargePageMinimum();
  const DWORD flags = MEM_RESERVE | MEM_COMMIT | MEM_LARGE_PAGES;
  if (large == 0) {
    EXPECT_EQ(VirtualAlloc(nullptr, SIZE_T(2) << 20, flags, PAGE_READWRITE), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PRIVILEGE_NOT_HELD));
    return;
  }
  auto* pages = static_cast<unsigned char*>(VirtualAlloc(nullptr, 2 * large, flags, PAGE_READWRITE));
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(pages) % large, 0u);
  EXPECT_EQ(pages[0], 0);
  EXPECT_EQ(pages[2 * large - 1], 0);
  std::memset(pages, 0x5A, 2 * large);
  EXPECT_EQ(pages[large], 0x5A);
  EXPECT_TRUE(VirtualFree(pages, 0, MEM_RELEASE));
  EXPECT_EQ(VirtualAlloc(nullptr, large + 4096, flags, PAGE_READWRITE), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(VirtualAlloc(nullptr, large, MEM_COMMIT | MEM_LARGE_PAGES, PAGE_READWRITE), nullptr);
}

}  // namespace

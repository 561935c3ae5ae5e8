// The handle construction helpers of the host's containers, art styles,
// symbols and UIDs: each builds its handle in the storage it is given and
// answers that storage; a null internal object gives an empty handle.

#include "qdncoreWrap.h"

#include <gtest/gtest.h>

#include <functional>

#include "qdnDocumentFixture.h"
#include "qdncoreArtStyle.h"
#include "qdncoreHostContainers.h"
#include "qdncorePattern.h"
#include "qdncoreUID.h"

namespace {
namespace qdncoreWrapTest {

using namespace qdn;

class WrapTest : public qdntest::DocumentFixture {};

// Runs the helper in storage of the handle's size and alignment, checks that
// it answered that storage, and hands the handle to `check` before
// destroying it.
template <class H>
void inStorage(const std::function<H*(void*)>& wrap, const std::function<void(const H&)>& check) {
  alignas(H) unsigned char storage[sizeof(H)];
  H* handle = wrap(storage);
  ASSERT_EQ(static_cast<void*>(handle), static_cast<void*>(storage));
  check(*handle);
  handle->~H();
}

TEST_F(WrapTest, SharedRecordHelpersBuildEmptyHandlesOverNothing) {
  struct Row {
    const char* name;
    std::function<void()> run;
  };
  aip::ArtStyle* noStyle = nullptr;
  aip::Symbol* noSymbol = nullptr;
  const Row rows[] = {
      {"array",
       [] {
         inStorage<core::ai::Array>([](void* s) { return core::wrapArray(s, nullptr); },
                                    [](const core::ai::Array& h) { EXPECT_EQ(h.arrayRef(), nullptr); });
       }},
      {"dictionary",
       [] {
         inStorage<core::ai::Dictionary>([](void* s) { return core::wrapDictionary(s, nullptr); },
                                         [](const core::ai::Dictionary& h) { EXPECT_EQ(h.dictionaryRef(), nullptr); });
       }},
      {"entry",
       [] {
         inStorage<core::ai::Entry>([](void* s) { return core::wrapEntry(s, nullptr); },
                                    [](const core::ai::Entry& h) { EXPECT_TRUE(h.isEmpty()); });
       }},
      {"uid",
       [] {
         inStorage<core::UID>([](void* s) { return core::wrapUID(s, nullptr); },
                              [](const core::UID& h) { EXPECT_TRUE(h.isEmpty()); });
       }},
      {"art style",
       [&] {
         inStorage<core::ArtStyle>([&](void* s) { return core::wrapArtStyle(s, noStyle); },
                                   [](const core::ArtStyle& h) { EXPECT_FALSE(h.isValid()); });
       }},
      {"symbol",
       [&] {
         inStorage<core::Symbol>([&](void* s) { return core::wrapSymbol(s, noSymbol); },
                                 [](const core::Symbol& h) { EXPECT_TRUE(h.isEmpty()); });
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.run();
  }
}

}  // namespace qdncoreWrapTest
}  // namespace

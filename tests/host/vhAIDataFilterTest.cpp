// "AI Data Filter Suite" of the simulated host: the plug-in file's resources.

#include <AIDataFilter.h>
#include <SPPlugin.h>

#include "vhResources.h"
#include "vhSuiteTest.h"

namespace {

using vhtest::kInjected;

// Checks how the simulated host serves resources to a plug-in through data filters. A test opens a
// filter by four-character type, id and name, and readAll takes it through seek, read and unlink,
// so a filter handed to readAll is also released there. Extra resources go into the shared
// vhost::Resources store, where they are found ahead of the plug-in file's own until a reset. The
// remaining tests cover refusals: seeks past the end, missing resources, injected errors and
// filters used after unlinking.
constexpr ai_int32 kPiPL = SPFourCC("PiPL");
constexpr ai_int32 kPNGI = SPFourCC("PNGI");

class AIDataFilterTest : public vhtest::SuiteTest {
 protected:
  // A failed open is recorded but does not end the test, so the caller then gets whatever the
  // suite left in filter. The caller owns the filter and has to unlink it, which readAll does.
  AIDataFilter* open(ai_int32 type, ai_int32 id, const char* name = "") {
    AIDataFilter* filter = nullptr;
    EXPECT_EQ(filters->NewResourceDataFilter(plugin, type, id, name, &filter), kNoErr);
    return filter;
  }
  // Reads the whole resource the way the plug-in does: probe the size by
  // seeking in 4096-byte steps until a seek fails, go back to 0, read once.
  std::string readAll(AIDataFilter* filter) {
    ai_int32 position = 4096;
    ai_int32 largest = 0;
    bool ok = true;
    // The limit of 10 MiB ends the loop even if no seek ever fails; a longer resource would be
    // read only up to there.
    while (ok && position < 0xA00000) {
      ok = filters->SeekDataFilter(filter, &position) == kNoErr;
      largest = std::max(largest, position);
      position += 4096;
    }
    // Probing leaves the filter at the last position reached, so without this rewind the read
    // would return only the tail.
    ai_int32 start = 0;
    EXPECT_EQ(filters->SeekDataFilter(filter, &start), kNoErr);
    // The extra step makes room for the bytes after the last good seek. With 4097 bytes the seek
    // to 4096 works and the one to 8192 fails, so the buffer has at least 8192 bytes.
    std::string buffer(static_cast<size_t>(largest) + 4096, '\0');
    // count goes in as the room in the buffer and comes back as the bytes read, which is why the
    // buffer is cut to it afterwards.
    size_t count = buffer.size();
    EXPECT_EQ(filters->ReadDataFilter(filter, buffer.data(), &count), kNoErr);
    buffer.resize(count);
    // Starting from the filter itself shows that UnlinkFilter really writes null when nothing
    // follows.
    AIDataFilter* next = filter;
    EXPECT_EQ(filters->UnlinkFilter(filter, &next), kNoErr);
    EXPECT_EQ(next, nullptr);
    return buffer;
  }

  const AIDataFilterSuite* filters = acquire<AIDataFilterSuite>(kAIDataFilterSuite, kAIDataFilterSuiteVersion);
  vhost::Resources& resources = vhost::Resources::instance();
  SPPluginRef plugin = loadTestPlugin();
};

TEST_F(AIDataFilterTest, AResourceOfThePluginFileIsFoundAndRead) {
  const std::string data = readAll(open(kPiPL, kSPPiPLResourceID));
  EXPECT_NE(data.find("kind=SPEA"), std::string::npos) << data;
  EXPECT_EQ(resources.openFilters(), 0u);
}

TEST_F(AIDataFilterTest, ResourcesLargerThanOneStepAreReadWhole) {
  // The sizes sit on both sides of the 4096-byte step, plus the empty resource and one of 12293
  // bytes that needs several steps.
  for (size_t size : {size_t(0), size_t(4095), size_t(4096), size_t(4097), size_t(3 * 4096 + 5)}) {
    SCOPED_TRACE(size);
    std::vector<unsigned char> bytes(size);
    // As 7 is odd, the pattern runs through all 256 byte values before it repeats, so zeros and
    // high bytes are read too.
    for (size_t k = 0; k < size; ++k) bytes[k] = static_cast<unsigned char>(k * 7);
    // Each round adds under the same type and id, so the newest addition has to be the one found.
    resources.add("PNGI", 612, bytes);
    EXPECT_EQ(readAll(open(kPNGI, 612)), std::string(bytes.begin(), bytes.end()));
  }
}

TEST_F(AIDataFilterTest, SeekingPastTheEndFailsAndMovesNothing) {
  resources.add("PNGI", 200, std::vector<unsigned char>{'a', 'b', 'c'});
  AIDataFilter* filter = open(kPNGI, 200);
  // For three bytes the end is position 3, so 4 is the first position refused.
  for (ai_int32 position : {4, 4096, -1}) {
    SCOPED_TRACE(position);
    EXPECT_EQ(filters->SeekDataFilter(filter, &position), kAIDataFilterSeekErr);
  }
  char buffer[8] = {};
  size_t count = sizeof buffer;
  // Reading all of "abc" shows that the failed seeks left the filter at its start.
  ASSERT_EQ(filters->ReadDataFilter(filter, buffer, &count), kNoErr);
  EXPECT_EQ(std::string(buffer, count), "abc");
  // The end itself is a position; reading there gives nothing.
  ai_int32 end = 3;
  EXPECT_EQ(filters->SeekDataFilter(filter, &end), kNoErr);
  // The read above lowered count to 3, so the room has to be set again.
  count = sizeof buffer;
  ASSERT_EQ(filters->ReadDataFilter(filter, buffer, &count), kNoErr);
  EXPECT_EQ(count, 0u);
}

TEST_F(AIDataFilterTest, AMissingResourceGivesNoFilter) {
  resources.add("SVG_", 7, std::vector<unsigned char>{'<'});
  struct Row { ai_int32 type; ai_int32 id; const char* name; };
  // The rows miss for different reasons: an id nobody added, a type that differs only in its last
  // character, a name that does not match, and an id too large for sixteen bits.
  const Row rows[] = {{kPNGI, 612, ""}, {SPFourCC("SVG "), 7, ""}, {kPiPL, 16001, ""}, {kPiPL, 16000, "PiPL"},
                      {kPiPL, 0, "Other"}, {kPNGI, 70000, ""}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.type) + " " + std::to_string(row.id) + " " + row.name);
    AIDataFilter* filter = nullptr;
    EXPECT_EQ(filters->NewResourceDataFilter(plugin, row.type, row.id, row.name, &filter), kAIResourceNotFoundErr);
    EXPECT_EQ(filter, nullptr);
  }
  // The same id is found under the exact type, so the row with "SVG " missed because of its type
  // alone.
  EXPECT_EQ(readAll(open(SPFourCC("SVG_"), 7)), "<");
}

TEST_F(AIDataFilterTest, ANegativeIdNamesTheResourceOfItsSixteenBitValue) {
  resources.add("PNGI", 0x8000 + 12, std::vector<unsigned char>{'n'});
  // The id -32756 has the same low sixteen bits as 32780, which is 0x8000 + 12.
  EXPECT_EQ(readAll(open(kPNGI, -32768 + 12)), "n");
}

TEST_F(AIDataFilterTest, AddedResourcesComeBeforeTheFilesAndGoAtReset) {
  resources.add("PiPL", kSPPiPLResourceID, std::vector<unsigned char>{'x'});
  EXPECT_EQ(readAll(open(kPiPL, kSPPiPLResourceID)), "x");
  resources.reset();
  EXPECT_NE(readAll(open(kPiPL, kSPPiPLResourceID)), "x");
}

TEST_F(AIDataFilterTest, FailuresAndForeignFiltersAreRefused) {
  host.failFunction(kAIDataFilterSuite, kAIDataFilterSuiteVersion, 16, kInjected, 1);
  AIDataFilter* filter = nullptr;
  EXPECT_EQ(filters->NewResourceDataFilter(plugin, kPiPL, kSPPiPLResourceID, "", &filter), kInjected);
  EXPECT_EQ(filter, nullptr);
  EXPECT_NE(filters->NewResourceDataFilter(nullptr, kPiPL, kSPPiPLResourceID, "", &filter), kNoErr);

  filter = open(kPiPL, kSPPiPLResourceID);
  // The filter is already open, so this failure hits only the read; count keeps its 16 and the
  // filter can still be unlinked.
  host.failFunction(kAIDataFilterSuite, kAIDataFilterSuiteVersion, 2, kInjected, 1);
  char buffer[16];
  size_t count = sizeof buffer;
  EXPECT_EQ(filters->ReadDataFilter(filter, buffer, &count), kInjected);
  EXPECT_EQ(count, sizeof buffer);
  AIDataFilter* next = nullptr;
  ASSERT_EQ(filters->UnlinkFilter(filter, &next), kNoErr);
  // The filter is gone: using it again is refused.
  ai_int32 position = 0;
  EXPECT_NE(filters->SeekDataFilter(filter, &position), kNoErr);
  EXPECT_NE(filters->ReadDataFilter(filter, buffer, &count), kNoErr);
  EXPECT_NE(filters->UnlinkFilter(filter, &next), kNoErr);
}

}  // namespace

// What the host prints of a dialog's message.

#include "vhDialogs.h"

#include <gtest/gtest.h>

namespace {

TEST(HostDialogs, EveryLineEndBecomesBackslashN) {
  const struct {
    const char* text;
    const char* line;
  } rows[] = {
      {"one line", "one line"},
      {"a\nb", "a\\nb"},
      {"a\r\nb\rc", "a\\nb\\nc"},
      {"ends\n", "ends\\n"},
      {"", ""},
  };
  // A carriage return followed by a line feed is one line end: "a\r\nb\rc" has two breaks, not
  // three.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(vhost::oneLine(row.text), row.line);
  }
}

}  // namespace

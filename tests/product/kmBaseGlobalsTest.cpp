// The shell's text replacement.

#include "kmBaseGlobals.h"

#include <gtest/gtest.h>

namespace {

struct Replacement {
  const char* text;
  const char* find;
  const char* replacement;
  const char* expected;
};

TEST(KmReplaceAll, ReplacesEveryOccurrenceOnceFromTheStart) {
  const Replacement rows[] = {
      {"version $appVer of $appVer", "$appVer", "29", "version 29 of 29"},
      {"no placeholder", "$appVer", "29", "no placeholder"},
      {"aaa", "a", "aa", "aaaaaa"},  // a replacement holding the text is not replaced again
      {"abab", "ab", "", ""},
      {"", "x", "y", ""},
      {"keep", "", "y", "keep"},  // nothing to find: unchanged
  };
  for (const Replacement& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(km::replaceAll(row.text, row.find, row.replacement), row.expected);
  }
}

}  // namespace

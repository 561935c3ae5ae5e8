// The simulated host's Unicode strings ("AI Unicode String Suite" 10): the
// host side of the strings that pass through every suite that takes or gives
// text.
#pragma once

#include <AIUnicodeString.h>
#include <IAIUnicodeString.h>

#include <cstddef>
#include <string>

namespace vhost {

// A new host string holding `text` (UTF-8), with one reference for the
// caller.
AIUnicodeStringRef makeString(const std::string& utf8);
// Gives back one reference of a live host string (the host's own holders:
// records it made); nothing for anything else.
void dropString(AIUnicodeStringRef str);
// The references a live host string has; 0 for anything else.
int stringReferences(AIUnicodeStringRef str);
// The text of a live host string as UTF-8 (lone surrogates as U+FFFD); empty
// for null or a reference that is not a live string.
std::string stringText(AIUnicodeStringRef str);

// For suites that fill a string handed to them: puts a new host string with
// `utf8` into `out` and gives back the one `out` held.
void assignString(ai::UnicodeString& out, const std::string& utf8);
// The text of a string handed to a suite.
std::string stringText(const ai::UnicodeString& str);

// Host strings not yet disposed, and their references in all.
size_t liveStrings();
size_t liveStringReferences();

}  // namespace vhost

// The host's Unicode string handle, for suite headers that take strings
// without needing the whole string suite.
#pragma once

// A host string; one reference of it belongs to each holder.
typedef struct _t_AIUnicodeString* AIUnicodeStringRef;

// One UTF-16 code unit of host text.
typedef char16_t ASUnicode;

// The host's Unicode string object, as suites take and fill it: the plug-in
// makes and disposes it through "AI Unicode String Suite"; other suites fill
// one given to them or read its text.
#pragma once

typedef struct _t_AIUnicodeStringOpaque* AIUnicodeStringRef;

// One UTF-16 code unit of host text.
typedef char16_t ASUnicode;

// Security identifiers and access tokens.
#pragma once

#include "winplat.h"

typedef PVOID PSID;
typedef PVOID PSECURITY_DESCRIPTOR;
typedef ULONG* PULONG;

typedef struct _SID_AND_ATTRIBUTES {
  PSID Sid;
  DWORD Attributes;
} SID_AND_ATTRIBUTES;

typedef struct _TOKEN_USER {
  SID_AND_ATTRIBUTES User;
} TOKEN_USER, *PTOKEN_USER;

typedef enum _TOKEN_INFORMATION_CLASS { TokenUser = 1 } TOKEN_INFORMATION_CLASS;

// Reads one piece of a token's information (only TokenUser). With a buffer
// too small (or none) it answers FALSE and sets returnLength to the size
// needed; the SID it gives lies inside the caller's buffer.
WINBASEAPI BOOL GetTokenInformation(HANDLE tokenHandle, TOKEN_INFORMATION_CLASS informationClass,
                                    LPVOID tokenInformation, DWORD tokenInformationLength, DWORD* returnLength);

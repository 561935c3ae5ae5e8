// Security descriptors in their text form (SDDL) and SIDs as text.
#pragma once

#include "winplat.h"
#include "securitybaseapi.h"

#define SDDL_REVISION_1 1

// The standard text form of a SID ("S-1-5-21-..."), allocated for the
// caller, who frees it with LocalFree.
WINBASEAPI BOOL ConvertSidToStringSidW(PSID sid, LPWSTR* stringSid);
// A security descriptor from its text form: a DACL "D:" followed by access
// entries "(A;flags;rights;;;trustee)" or "(D;...)"; rights GA, GR, GW, GX;
// trustees SIDs or the aliases BA, SY. Allocated for the caller, who frees
// it with LocalFree. FALSE for text that is not such a descriptor.
WINBASEAPI BOOL ConvertStringSecurityDescriptorToSecurityDescriptorW(LPCWSTR stringSecurityDescriptor,
                                                                     DWORD stringSDRevision,
                                                                     PSECURITY_DESCRIPTOR* securityDescriptor,
                                                                     PULONG securityDescriptorSize);
#define ConvertSidToStringSid ConvertSidToStringSidW
#define ConvertStringSecurityDescriptorToSecurityDescriptor ConvertStringSecurityDescriptorToSecurityDescriptorW

// "AI UUID Suite": the unique identifiers of art objects.
#pragma once

#include "AIHandleTypes.h"
#include "AITypes.h"

#define kAIUUIDSuite "AI UUID Suite"
#define kAIUUIDSuiteVersion 3

// A 16-byte universally unique identifier, in its byte order.
struct AIUUID {
  uint8_t bytes[16];
};
static_assert(sizeof(AIUUID) == 16, "16 bytes");

struct AIUUIDSuite {
  void* reserved0;
  // 1: the art's identifier, the same for the art's whole life.
  AIErr (*GetArtUUID)(AIArtHandle art, AIUUID* uuid);
};
SP_SUITE_FUNCTION(AIUUIDSuite, GetArtUUID, 1);

// The host's unique identifiers of art objects (UIDs), their references
// (UIDREFs) and the utilities between them and art. A UID and a UIDREF are
// counted objects: every function that answers one hands out one reference,
// which the plug-in gives back through function 1 of its suite.
#pragma once

#include "AIHandleTypes.h"
#include "AITypes.h"
#include "IAIUnicodeString.h"

typedef struct _t_AIUIDREF* AIUIDREFRef;
typedef struct _t_AIUIDPool* AIUIDPoolRef;

#define kAIUIDPoolSuite "AI UID Pool Suite"
#define kAIUIDPoolSuiteVersion 7
#define kAIUIDSuite "AI UID Suite"
#define kAIUIDSuiteVersion 8
#define kAIUIDREFSuite "AI UIDREF Suite"
#define kAIUIDREFSuiteVersion 8
#define kAIUIDUtilsSuite "AI UID Utils Suite"
#define kAIUIDUtilsSuiteVersion 9

// Acquired only; none of its functions is called.
struct AIUIDPoolSuite {
  void* reserved0[8];
};

struct AIUIDSuite {
  void* reserved0;
  // 1: gives back one reference of the UID.
  AIErr (*Release)(AIUIDRef uid);
  void* reserved2[2];
  // 4: the UID's name ("" when it has none).
  AIErr (*GetName)(AIUIDRef uid, ai::UnicodeString& name);
  void* reserved5;
  // 6: a new UIDREF of the UID, with one reference.
  AIErr (*NewUIDREF)(AIUIDRef uid, AIUIDREFRef* uidref);
};
SP_SUITE_FUNCTION(AIUIDSuite, Release, 1);
SP_SUITE_FUNCTION(AIUIDSuite, GetName, 4);
SP_SUITE_FUNCTION(AIUIDSuite, NewUIDREF, 6);

struct AIUIDREFSuite {
  void* reserved0;
  // 1: gives back one reference of the UIDREF.
  AIErr (*Release)(AIUIDREFRef uidref);
  void* reserved2[4];
  // 6: the UID the UIDREF refers to, with one reference.
  AIErr (*GetUID)(AIUIDREFRef uidref, AIUIDRef* uid);
};
SP_SUITE_FUNCTION(AIUIDREFSuite, Release, 1);
SP_SUITE_FUNCTION(AIUIDREFSuite, GetUID, 6);

struct AIUIDUtilsSuite {
  // 0: the art's UID, with one reference; made on the first request when
  // `create` is non-zero (null without one otherwise).
  AIErr (*GetArtUID)(AIArtHandle art, ASBoolean create, AIUIDRef* uid);
  void* reserved1[3];
  // 4: the art that carries the UID the UIDREF refers to; null when that
  // art was disposed.
  AIErr (*GetReferencedArt)(AIUIDREFRef uidref, AIArtHandle* art);
};
SP_SUITE_FUNCTION(AIUIDUtilsSuite, GetArtUID, 0);
SP_SUITE_FUNCTION(AIUIDUtilsSuite, GetReferencedArt, 4);

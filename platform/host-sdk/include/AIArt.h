// "AI Art Suite": the art objects of a document, their type, attributes,
// place in the art tree and placement.
#pragma once

#include "AIHandleTypes.h"
#include "AITypes.h"

#define kAIArtSuite "AI Art Suite"
#define kAIArtSuiteVersion 21

// Art types (the answer of ArtType, and the type of a matching spec).
constexpr ASInt16 kAnyArt = -1;           // in matching specs only: every type
constexpr ASInt16 kUnknownArt = 0;        // not an art type the plug-in knows
constexpr ASInt16 kGroupArt = 1;          // group (also the group art of a layer)
constexpr ASInt16 kPathArt = 2;           // path
constexpr ASInt16 kCompoundPathArt = 3;   // compound path (a group of paths)
constexpr ASInt16 kPlacedArt = 7;         // placed file
constexpr ASInt16 kRasterArt = 9;         // raster image
constexpr ASInt16 kPluginGroupArt = 10;   // plug-in group
constexpr ASInt16 kMeshArt = 11;          // mesh
constexpr ASInt16 kTextFrameArt = 12;     // text frame
constexpr ASInt16 kSymbolArt = 13;        // symbol instance
constexpr ASInt16 kForeignArt = 14;       // foreign object
constexpr ASInt16 kLegacyTextArt = 15;    // legacy text

// Art attribute bits (GetAttributes, SetAttributes and matching specs). Bits
// without a name here have a meaning of the host's own; the host keeps them.
constexpr ASUInt32 kArtSelected = 0x1;        // selected
constexpr ASUInt32 kArtLocked = 0x2;          // locked
constexpr ASUInt32 kArtHidden = 0x4;          // hidden
constexpr ASUInt32 kArtFullySelected = 0x8;   // fully selected
constexpr ASUInt32 kArtAttr0x10 = 0x10;
constexpr ASUInt32 kArtAttr0x20 = 0x20;
constexpr ASUInt32 kArtAttr0x40 = 0x40;
constexpr ASUInt32 kArtAttr0x80 = 0x80;
constexpr ASUInt32 kArtAttr0x100 = 0x100;
constexpr ASUInt32 kArtAttr0x200 = 0x200;
constexpr ASUInt32 kArtAttr0x400 = 0x400;
constexpr ASUInt32 kArtAttr0x800 = 0x800;
constexpr ASUInt32 kArtIsClipMask = 0x1000;   // the art is a clipping mask
constexpr ASUInt32 kArtAttr0x2000 = 0x2000;
constexpr ASUInt32 kArtAttr0x4000 = 0x4000;
constexpr ASUInt32 kArtAttr0x8000 = 0x8000;
constexpr ASUInt32 kArtAttr0x10000 = 0x10000;
constexpr ASUInt32 kArtAttr0x20000 = 0x20000;
constexpr ASUInt32 kArtAttr0x40000 = 0x40000;
constexpr ASUInt32 kArtAttr0x80000 = 0x80000;

// Paint orders of Reorder and Duplicate (relative to the prepositional art).
constexpr ASInt16 kPlaceAbove = 1;          // just above it, in its parent
constexpr ASInt16 kPlaceBelow = 2;          // just below it, in its parent
constexpr ASInt16 kPlaceInsideOnTop = 3;    // first child of it (a group or compound path)
constexpr ASInt16 kPlaceInsideOnBottom = 4; // last child of it
constexpr ASInt16 kPlaceAboveAll = 5;       // top of its parent; without one, top of the current layer
constexpr ASInt16 kPlaceBelowAll = 6;       // bottom of its parent; without one, bottom of the current layer

// The suite. Every function answers 0 on success; a null handle, or one of art
// that was deleted, is an error. Handles answered for "none" are null.
struct AIArtSuite {
  void* reserved0;
  // 1: deletes the art and everything in it.
  AIErr (*Dispose)(AIArtHandle art);
  // 2: moves the art to the place that the paint order gives relative to `prep` (null: see the orders).
  AIErr (*Reorder)(AIArtHandle art, ASInt16 paintOrder, AIArtHandle prep);
  // 3: copies the art and everything in it to that place; the copy in *newArt.
  AIErr (*Duplicate)(AIArtHandle art, ASInt16 paintOrder, AIArtHandle prep, AIArtHandle* newArt);
  // 4: the group art that holds the art of a layer.
  AIErr (*GroupArtOfLayer)(AILayerHandle layer, AIArtHandle* group);
  // 5: the layer that the art belongs to (for a layer's group art: that layer).
  AIErr (*LayerOfArt)(AIArtHandle art, AILayerHandle* layer);
  // 6: the art's type (kGroupArt ...).
  AIErr (*ArtType)(AIArtHandle art, ASInt16* type);
  // 7: the art's attribute bits within `mask`.
  AIErr (*GetAttributes)(AIArtHandle art, ASUInt32 mask, ASUInt32* values);
  // 8: sets the attribute bits within `mask` to those of `values`; the art's children keep theirs.
  AIErr (*SetAttributes)(AIArtHandle art, ASUInt32 mask, ASUInt32 values);
  // 9: the group that holds the art (a layer's group art for art at the top of a layer); null for a top layer's group.
  AIErr (*Parent)(AIArtHandle art, AIArtHandle* parent);
  // 10: the topmost art inside a group or compound path; null for other art or an empty group.
  AIErr (*FirstChild)(AIArtHandle art, AIArtHandle* child);
  // 11: the art just below in the same group; null at the bottom.
  AIErr (*NextSibling)(AIArtHandle art, AIArtHandle* sibling);
  // 12: the art just above in the same group; null at the top.
  AIErr (*PreviousSibling)(AIArtHandle art, AIArtHandle* sibling);
  void* reserved13;
  // 14: brings the art's bounds up to date.
  AIErr (*UpdateBounds)(AIArtHandle art);
  // 15: whether the art's centre point is shown.
  AIErr (*GetCenterPointVisible)(AIArtHandle art, ASBoolean* visible);
  // 16: shows or hides the art's centre point.
  AIErr (*SetCenterPointVisible)(AIArtHandle art, ASBoolean visible);
  // 17: the art's bounds {left, top, right, bottom} (y up), through `matrix` when not null;
  // `flags` choose what the bounds include (0x40 plain, 0x42 without strokes).
  AIErr (*Bounds)(AIArtHandle art, const AIRealMatrix* matrix, ASInt32 flags, AIRealRect* bounds);
  // 18: refreshes the file of placed art; *updated tells whether it changed.
  AIErr (*UpdateLink)(AIArtHandle art, ASBoolean force, ASBoolean* updated);
  // 19: whether the art exists in the current document (a flag, not an error code).
  ASBoolean (*IsValid)(AIArtHandle art, ASBoolean searchAllLayerLists);
  void* reserved20[3];
  // 23: whether the art is filled (a flag).
  ASBoolean (*HasFill)(AIArtHandle art);
  // 24: whether the art is stroked (a flag).
  ASBoolean (*HasStroke)(AIArtHandle art);
  void* reserved25[4];
  // 29: a host operation on the art without result.
  AIErr (*Operation29)(AIArtHandle art);
  void* reserved30[2];
  // 32: the art's dictionary, with one more reference for the caller.
  AIErr (*Dictionary)(AIArtHandle art, AIDictionaryRef* dictionary);
  void* reserved33[4];
  // 37: whether the art is the group art of a layer.
  AIErr (*IsLayerGroup)(AIArtHandle art, ASBoolean* isLayerGroup);
  void* reserved38[2];
  // 40: whether the art has an art style of its own (a flag).
  ASBoolean (*IsStyled)(AIArtHandle art);
  void* reserved41[2];
  // 43: the bottommost art inside a group or compound path; null for other art or an empty group.
  AIErr (*LastChild)(AIArtHandle art, AIArtHandle* child);
  void* reserved44[30];
  // 74: marks the art (and its document) changed; `styleDirty` when its style changed.
  AIErr (*MarkDirty)(AIArtHandle art, ASBoolean styleDirty);
  // 75: the host's own reference of the art.
  AIErr (*HostRef)(AIArtHandle art, void** ref);
};
SP_SUITE_FUNCTION(AIArtSuite, Dispose, 1);
SP_SUITE_FUNCTION(AIArtSuite, Reorder, 2);
SP_SUITE_FUNCTION(AIArtSuite, Duplicate, 3);
SP_SUITE_FUNCTION(AIArtSuite, GroupArtOfLayer, 4);
SP_SUITE_FUNCTION(AIArtSuite, LayerOfArt, 5);
SP_SUITE_FUNCTION(AIArtSuite, ArtType, 6);
SP_SUITE_FUNCTION(AIArtSuite, GetAttributes, 7);
SP_SUITE_FUNCTION(AIArtSuite, SetAttributes, 8);
SP_SUITE_FUNCTION(AIArtSuite, Parent, 9);
SP_SUITE_FUNCTION(AIArtSuite, FirstChild, 10);
SP_SUITE_FUNCTION(AIArtSuite, NextSibling, 11);
SP_SUITE_FUNCTION(AIArtSuite, PreviousSibling, 12);
SP_SUITE_FUNCTION(AIArtSuite, UpdateBounds, 14);
SP_SUITE_FUNCTION(AIArtSuite, GetCenterPointVisible, 15);
SP_SUITE_FUNCTION(AIArtSuite, SetCenterPointVisible, 16);
SP_SUITE_FUNCTION(AIArtSuite, Bounds, 17);
SP_SUITE_FUNCTION(AIArtSuite, UpdateLink, 18);
SP_SUITE_FUNCTION(AIArtSuite, IsValid, 19);
SP_SUITE_FUNCTION(AIArtSuite, HasFill, 23);
SP_SUITE_FUNCTION(AIArtSuite, HasStroke, 24);
SP_SUITE_FUNCTION(AIArtSuite, Operation29, 29);
SP_SUITE_FUNCTION(AIArtSuite, Dictionary, 32);
SP_SUITE_FUNCTION(AIArtSuite, IsLayerGroup, 37);
SP_SUITE_FUNCTION(AIArtSuite, IsStyled, 40);
SP_SUITE_FUNCTION(AIArtSuite, LastChild, 43);
SP_SUITE_FUNCTION(AIArtSuite, MarkDirty, 74);
SP_SUITE_FUNCTION(AIArtSuite, HostRef, 75);

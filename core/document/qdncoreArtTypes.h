// The framework's codes of art: its types, type masks, attributes, paint
// orders and pin points. The host's own codes differ; qdncoreEnumConverters.h
// converts between them.
#pragma once

#include <cstdint>

namespace qdn {
namespace core {

// The type of an art object.
enum ArtType : int32_t {
  ArtTypeUnknown = 0,  // not a type of the framework
  ArtTypeGroup = 100,
  ArtTypePath = 110,
  ArtTypeCompoundPath = 120,
  ArtTypePlaced = 200,       // placed file
  ArtTypeRaster = 300,       // raster image
  ArtTypePluginGroup = 310,
  ArtTypeMesh = 320,
  ArtTypeTextFrame = 330,
  ArtTypeSymbol = 340,       // symbol instance
  ArtTypeForeign = 350,      // foreign object
  ArtTypeLegacyText = 360,
};

// A set of art types: one bit per type, in the order of ArtType.
enum ArtTypeMask : int32_t {
  ArtTypeMaskNone = 0,
  ArtTypeMaskGroup = 1,
  ArtTypeMaskPath = 2,
  ArtTypeMaskCompoundPath = 4,
  ArtTypeMaskPlaced = 8,
  ArtTypeMaskRaster = 16,
  ArtTypeMaskPluginGroup = 32,
  ArtTypeMaskMesh = 64,
  ArtTypeMaskTextFrame = 128,
  ArtTypeMaskSymbol = 256,
  ArtTypeMaskForeign = 512,
  ArtTypeMaskLegacyText = 1024,
  ArtTypeMaskAll = -1,  // every type
};

// Attributes of an art object, a bit set. The bits named after a host
// attribute stand for that host bit, whose meaning is the host's. The bits
// from ArtAttributeMatchHost0x40 up are used only to match art.
enum ArtAttribute : uint32_t {
  ArtAttributeSelected = 0x1,
  ArtAttributeFullySelected = 0x2,
  ArtAttributeLocked = 0x4,
  ArtAttributeHidden = 0x8,
  ArtAttributeHost0x10 = 0x10,
  ArtAttributeHost0x20 = 0x20,
  ArtAttributeHost0x1000 = 0x40,
  ArtAttributeHost0x10000 = 0x80,
  ArtAttributeHost0x200 = 0x100,
  ArtAttributeHost0x400 = 0x200,
  ArtAttributeHost0x40000 = 0x400,
  ArtAttributeHost0x800 = 0x800,
  ArtAttributeMatchHost0x40 = 0x1000,
  ArtAttributeMatchHost0x80 = 0x2000,
  ArtAttributeMatchHost0x100 = 0x4000,
  ArtAttributeMatchHost0x2000 = 0x8000,
  ArtAttributeMatchHost0x4000 = 0x10000,
  ArtAttributeMatchHost0x8000 = 0x20000,
  ArtAttributeMatchHost0x20000 = 0x40000,
  ArtAttributeMatchHost0x80000 = 0x80000,
};

// Where duplicated or reordered art goes, relative to another art object.
enum PaintOrder : int32_t {
  PaintOrderAbove = 100,
  PaintOrderBelow = 110,
  PaintOrderInsideOnTop = 120,
  PaintOrderInsideAtBottom = 130,
  PaintOrderAboveAll = 140,
  PaintOrderBelowAll = 150,
};

// A point of an art object's strokeless bounds.
enum PinPoint : int32_t {
  PinPointNone = 0,
  PinPointTopLeft = 1,
  PinPointTopCenter = 2,
  PinPointTopRight = 3,
  PinPointMiddleLeft = 4,
  PinPointCenter = 5,
  PinPointMiddleRight = 6,
  PinPointBottomLeft = 7,
  PinPointBottomCenter = 8,
  PinPointBottomRight = 9,
};

}  // namespace core
}  // namespace qdn

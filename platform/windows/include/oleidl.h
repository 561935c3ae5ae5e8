// Drawing an object into a device context: IViewObject and IViewObject2.
#pragma once

#include "oaidl.h"
#include "wingdi.h"

#ifndef QDNWIN_RECTL
#define QDNWIN_RECTL
typedef struct _RECTL {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
} RECTL, *PRECTL, *LPRECTL;
typedef const RECTL* LPCRECTL;
#endif

#ifndef DVASPECT_CONTENT
#define DVASPECT_CONTENT 1
#endif
typedef struct tagDVTARGETDEVICE DVTARGETDEVICE;

extern "C" WINAPI_EXPORT const IID IID_IViewObject;
extern "C" WINAPI_EXPORT const IID IID_IViewObject2;

struct IViewObject : public IUnknown {
  // Draws the object's content into `hdcDraw` within `bounds`.
  STDMETHOD(Draw)(DWORD drawAspect, LONG index, void* aspect, DVTARGETDEVICE* targetDevice, HDC targetDC, HDC hdcDraw,
                  LPCRECTL bounds, LPCRECTL windowBounds, BOOL(STDMETHODCALLTYPE* shouldContinue)(ULONG_PTR),
                  ULONG_PTR continueArgument) PURE;
};

struct IViewObject2 : public IViewObject {
  // The object's size in HIMETRIC units (hundredths of a millimetre).
  STDMETHOD(GetExtent)(DWORD drawAspect, LONG index, DVTARGETDEVICE* targetDevice, LPSIZE size) PURE;
};

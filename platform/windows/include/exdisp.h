// The web browser object behind the layer's HTML view.
#pragma once

#include "oaidl.h"

extern "C" WINAPI_EXPORT const IID IID_IWebBrowser2;

struct IWebBrowser2 : public IDispatch {
  // A silent browser shows no dialogs (there are none here).
  STDMETHOD(put_Silent)(VARIANT_BOOL silent) PURE;
  STDMETHOD(get_Silent)(VARIANT_BOOL* silent) PURE;
  STDMETHOD(get_Document)(IDispatch** document) PURE;
};

// The HTML document of the layer's HTML view, as far as it is used: the
// document's body element and its inner HTML.
#pragma once

#include "oaidl.h"

extern "C" WINAPI_EXPORT const IID IID_IHTMLDocument2;
extern "C" WINAPI_EXPORT const IID IID_IHTMLElement;

struct IHTMLElement : public IDispatch {
  STDMETHOD(put_innerHTML)(BSTR html) PURE;
  STDMETHOD(get_innerHTML)(BSTR* html) PURE;
};

struct IHTMLDocument2 : public IDispatch {
  STDMETHOD(get_body)(IHTMLElement** body) PURE;
};

// IDispatch, the base of the automation interfaces. The layer's objects are
// reached through QueryInterface; none of them is called through
// IDispatch's own methods, which are therefore not declared.
#pragma once

#include "oleauto.h"
#include "unknwn.h"

extern "C" WINAPI_EXPORT const IID IID_IDispatch;

struct IDispatch : public IUnknown {};
typedef IDispatch* LPDISPATCH;

#pragma once
// The kit's print preview view: the framework's preview (pages rendered at the screen's
// resolution) under the kit's name, so views can ask for it by runtime class.
#include "mfc/App.h"

class CXTPPreviewView : public CPreviewView {
  DECLARE_DYNCREATE(CXTPPreviewView)
public:
  CXTPPreviewView() = default;
};

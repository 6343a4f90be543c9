/*
 * Defines the runtime class through which the preview view is created.
 */
#include "xtp/PrintPreview.h"

IMPLEMENT_DYNCREATE(CXTPPreviewView, CPreviewView)

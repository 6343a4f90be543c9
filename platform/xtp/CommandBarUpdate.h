#pragma once
// The update-UI pass over a bar's controls, as the kit runs it when it idles: each control's
// command is offered to the target (a frame routes it on to its view and document), and the
// control takes the enabled and checked state the handlers set. A command no handler answers
// is disabled. Popup bars are updated when they open (the same call on the popup bar).
#include "xtp/CommandBar.h"

void XTPUpdateCommandBar(CXTPCommandBar* pBar, CCmdTarget* pTarget);

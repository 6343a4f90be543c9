#pragma once
// Verbs that let a script check the chart road from outside: the open chart windows, the
// host's idle state, and host calls made to fail (for error paths).
//   windows                        prints the open MDI windows: "open windows (N): T1 | T2"
//   expect-idle                    no wait cursor is shown and automatic saving is not suspended
//   fail-member INTERFACE DISPID   every call of that automation member fails from now on
//   clear-faults                   host calls answer again
#include "host/Script.h"

namespace celdra {
class HostSession;
void AddChartRoadVerbs(VerbTable& table, HostSession& session);
}  // namespace celdra

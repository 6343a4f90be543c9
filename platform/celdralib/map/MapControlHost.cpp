/*
 * Holds the one process-wide pointer to the wired map control host; Set replaces it without
 * deleting the former one.
 */
#include "celdralib/map/MapControlHost.h"

namespace {
CMapControlHost* g_host = nullptr;
}

CMapControlHost* CMapControlHost::Get() { return g_host; }
void CMapControlHost::Set(CMapControlHost* host) { g_host = host; }

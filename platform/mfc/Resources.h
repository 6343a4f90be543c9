#pragma once
// Resource tables: each module (the host, each plug-in) registers its string table, menus,
// toolbars, dialogs and icons under its instance handle; lookups walk the chain of modules.
#include "win/Types.h"

// The text of string resource `id` in the first module of the chain that has it, or null.
const wchar_t* AfxFindStringResource(UINT id);
// Adds or replaces string `id` of module `module`.
void AfxRegisterStringResource(HINSTANCE module, UINT id, const wchar_t* text);

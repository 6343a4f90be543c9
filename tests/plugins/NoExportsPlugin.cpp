// A shared library that is no plug-in: it exports something, but none of the six entry points.
#include "win/Types.h"

extern "C" __attribute__((visibility("default"))) int LibraryVersion() { return 3; }

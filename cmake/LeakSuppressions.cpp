// Linked into every program of a sanitizer build. The font stack (fontconfig, pango, harfbuzz)
// keeps process-lifetime caches that it frees only if asked at exit, and asking
// (cairo_debug_reset_static_data, FcFini) aborts while any font object is still referenced; the
// leak checker is told to leave those caches alone. The sanitizer runtime looks this function
// up in the executable only.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libpango-1.0.so\n"
         "leak:libpangoft2-1.0.so\n"
         "leak:libpangocairo-1.0.so\n"
         "leak:libharfbuzz.so\n";
}

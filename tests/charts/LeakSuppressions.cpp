// The font stack (fontconfig, pango, harfbuzz) keeps process-lifetime caches that it frees only
// at exit by design; the leak checker would report them on every test that draws text.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libpango-1.0.so\nleak:libpangoft2-1.0.so\nleak:libharfbuzz.so\n";
}

// Reports the thread sanitizer is told to leave out in the Windows layer's
// test program: the drawing libraries (pango with its font-configuration
// thread, fontconfig, cairo, GLib) are not built with the sanitizer and
// synchronise in ways it cannot see. Only the libraries' own frames are
// named; a race in the layer's or the tests' code is still reported.

extern "C" const char* __tsan_default_suppressions() {
  return "called_from_lib:libfontconfig.so.1\n"
         "called_from_lib:libglib-2.0.so.0\n"
         "called_from_lib:libgobject-2.0.so.0\n"
         "called_from_lib:libpango-1.0.so.0\n"
         "called_from_lib:libpangoft2-1.0.so.0\n"
         "called_from_lib:libpangocairo-1.0.so.0\n"
         "called_from_lib:libcairo.so.2\n"
         "race:libfontconfig.so.1\n"
         "race:libglib-2.0.so.0\n"
         "race:libpango-1.0.so.0\n"
         "race:libpangoft2-1.0.so.0\n"
         "race:libcairo.so.2\n"
         "mutex:libglib-2.0.so.0\n"
         "mutex:libgobject-2.0.so.0\n"
         "mutex:libgio-2.0.so.0\n"
         "mutex:libpango-1.0.so.0\n"
         "mutex:libpangocairo-1.0.so.0\n"
         "deadlock:libgobject-2.0.so.0\n";
}

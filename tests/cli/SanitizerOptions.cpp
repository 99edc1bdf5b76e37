// What LeakSanitizer reads from the program itself when the tests run under
// -DTRASOR_SANITIZE=ON; unused otherwise.
//
// Painting without a window makes a Qt Gui application that lives until the process ends
// (EnsureGuiApplication), so Qt never hands fontconfig its last call, and fontconfig's own caches
// (a few hundred bytes from FcInit) are reported as lost at exit.
extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

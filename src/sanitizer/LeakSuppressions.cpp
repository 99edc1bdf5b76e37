// What LeakSanitizer reads from the programs themselves in a build with -DTRASOR_SANITIZE=ON, so
// that a sanitized trasor-cli or trasor is usable by hand and not only under the tests (which
// suppress the same). Linked into the two programs only in such a build.
//
// Painting makes a Qt Gui application that lives until the process ends, so Qt never hands
// fontconfig its last call, and fontconfig's caches (a few hundred bytes from FcInit) are
// reported as lost at exit: every --picture or PDF run would end with status 1. libgsf 1.14.50
// loses a directory entry (80 bytes) inside gsf_infile_msole_new when it refuses some damaged
// compound files; the reader frees all it gets back. That suppression needs whole stacks to see
// past glib, which is built without frame pointers: hence the slow unwinder on every allocation.
extern "C" const char* __asan_default_options();
extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __asan_default_options() {
  return "fast_unwind_on_malloc=0";
}

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:gsf_infile_msole_new\n";
}

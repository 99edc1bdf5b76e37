// Options that AddressSanitizer and LeakSanitizer read from the fuzz target that reads compound
// files through libgsf, so that it runs with leak detection on as it starts, without flags on the
// command line. The other targets never reach libgsf and keep the sanitizers' defaults (leak
// detection on, fast unwinding).
//
// libgsf 1.14.50 loses a directory entry (80 bytes) inside gsf_infile_msole_new when it refuses
// some damaged compound files (tests/data/workbook/corpus-xls/libgsf-directory-leak); the reader
// frees all it gets back. The suppression needs whole stacks to see past glib, which is built
// without frame pointers: the same options as the tests' (tests/workbook/SanitizerOptions.cpp).
extern "C" const char* __asan_default_options();
extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __asan_default_options() {
  return "fast_unwind_on_malloc=0:detect_leaks=1";
}

extern "C" const char* __lsan_default_suppressions() {
  return "leak:gsf_infile_msole_new\n";
}

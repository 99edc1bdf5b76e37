// Options that AddressSanitizer and LeakSanitizer read from the program itself when the tests
// run under -DTRASOR_SANITIZE=ON; unused otherwise.
//
// libgsf 1.14.50 loses a directory entry (80 bytes) inside gsf_infile_msole_new when it refuses
// some damaged compound files (tests/data/workbook/corpus-xls/libgsf-directory-leak); the reader
// frees all it gets back. The suppression needs whole stacks to see past glib, which is built
// without frame pointers.
extern "C" const char* __asan_default_options();
extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __asan_default_options() {
  return "fast_unwind_on_malloc=0";
}

extern "C" const char* __lsan_default_suppressions() {
  return "leak:gsf_infile_msole_new\n";
}

// Linked into window test programs only: they end with the software GL driver's worker threads
// still alive, and the leak checker's exit-time thread tracer can crash on them after every test
// passed. Leaks in our own code are caught by the windowless programs, which keep the checker on.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

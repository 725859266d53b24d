// Linked into every test program: leak reports from system libraries we do not own (D-Bus during
// SDL start-up, the GL driver and X client libraries) are not ours to fix. Our own code is never
// listed here.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:libGL.so\n"
         "leak:libgallium\n"
         "leak:swrast_dri.so\n"
         "leak:libLLVM\n"
         "leak:libX11.so\n"
         "leak:libxcb.so\n";
}

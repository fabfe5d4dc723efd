// The window system and the GL driver keep a few allocations until the process ends (D-Bus
// connections, the driver's compiled shader caches); they are not ours to free. The fixture
// keeps the driver loaded to the end so that the leak checker can name those allocations.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:swrast_dri.so\n"
         "leak:libgallium\n"
         "leak:libLLVM\n"
         "leak:libGLX_mesa.so\n"
         "leak:libX11.so\n"
         "leak:libSDL2\n";
}

#include "platform/DriverPins.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>


namespace platform {

#if defined(__SANITIZE_ADDRESS__)
void PinGlDriverModules() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        // The EGL and GLX vendor libraries are loaded at run time too, not
        // only the driver.
        static const char* const kDriverModules[] = {"_dri.so", "libEGL_mesa", "libGLX_mesa"};
        for (const char* module : kDriverModules)
          if (info->dlpi_name && std::strstr(info->dlpi_name, module))
            dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}
#else
void PinGlDriverModules() {}
#endif

}  // namespace platform

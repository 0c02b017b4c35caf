// Internal to the platform layer.
#pragma once

namespace platform {

// The GL driver modules are unloaded at process exit, before LeakSanitizer
// looks; what a driver keeps in its own globals then looks leaked. Pinning
// every loaded module keeps the leak report about our code. Does
// nothing in builds without AddressSanitizer.
void PinGlDriverModules();

}  // namespace platform

// Test entry: headless defaults for video and sound, so a run outside ctest
// behaves like one inside it.
#include <gtest/gtest.h>

#include <cstdlib>

// The sanitizers' defaults live here rather than in ctest's environment, so
// every way of starting the program gets them (the environment still wins).
// The runtime's guess at old-glibc thread-local headers misreads the software
// renderer's thread-local blocks now and then and crashes the leak check at
// exit; nothing here needs that guess.
extern "C" const char* __asan_default_options() {
  return "detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0";
}
extern "C" const char* __lsan_default_options() {
  return "suppressions=" TOLVAREN_SOURCE_DIR "/tests/lsan.supp:print_suppressions=0:intercept_tls_get_addr=0";
}

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

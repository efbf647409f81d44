// Linked into every program of the sanitizer build (CAMPUS_SANITIZE): the options the
// sanitizers start with, so a test, the game it spawns and a fuzz target all report the same
// way without any environment (a variable set by hand still wins), and the leak check.
#include <dlfcn.h>

extern "C" const char* __asan_default_options() {
    return "detect_stack_use_after_return=1:strict_init_order=1";
}
extern "C" const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}
// Leak checks stay on; lsan.supp names the leaks that are not ours.
extern "C" const char* __lsan_default_options() {
    return "suppressions=" CAMPUS_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

// SDL opens the X11, GL and desktop-bus libraries at run time and closes them at exit,
// before the leak check runs; a leak inside a closed library has no name left to suppress
// it by ("<unknown module>"). Keeping every library loaded to the end keeps the names, so
// lsan.supp can name exactly the libraries whose leaks are not ours, and a leak of our own
// still fails the run.
extern "C" int dlclose(void*) {
    return 0;
}

namespace {
// A library opened from inside another library (not through the dlopen the sanitizer
// watches) can be missing from the sanitizer's list of modules. One dlopen as the program
// ends, before the leak check, makes the sanitizer read the list afresh.
struct RefreshModulesAtExit {
    ~RefreshModulesAtExit() { (void)dlopen(nullptr, RTLD_LAZY); }
} refreshModulesAtExit;
}  // namespace

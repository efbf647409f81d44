// Linked into the sanitizer build only. SDL opens the X11, GL and desktop-bus libraries
// at run time and closes them at exit, before the leak check runs; a leak inside a closed
// library has no name left to suppress it by ("<unknown module>"). Keeping every library
// loaded to the end keeps the names, so lsan.supp can name exactly the libraries whose
// leaks are not ours, and a leak of our own still fails the run.
#include <dlfcn.h>

extern "C" int dlclose(void*) {
    return 0;
}

namespace {
// A library opened from inside another library (not through the dlopen the sanitizer
// watches) is missing from the sanitizer's list of modules, and a suppression by its name
// then fails now and then. One dlopen as the program ends, before the leak check, makes
// the sanitizer read the list afresh.
struct RefreshModulesAtExit {
    ~RefreshModulesAtExit() { (void)dlopen(nullptr, RTLD_LAZY); }
} refreshModulesAtExit;
}  // namespace

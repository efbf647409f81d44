// Linked into the sanitizer build only. SDL opens the X11, GL and desktop-bus libraries
// at run time and closes them at exit, before the leak check runs; a leak inside a closed
// library has no name left to suppress it by ("<unknown module>"). Keeping every library
// loaded to the end keeps the names, so lsan.supp can name exactly the libraries whose
// leaks are not ours, and a leak of our own still fails the run.
extern "C" int dlclose(void*) {
    return 0;
}

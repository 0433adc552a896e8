// A 718 vendor library that loads but lacks the screen function.

extern "C" __attribute__((visibility("default"))) int SCRN_Version() {
    return 1;
}

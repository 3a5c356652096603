// Makes every fault come with its stack, however the program was started. Linked into the programs of a sanitizer
// build.

extern "C" __attribute__((visibility("default"))) const char* __asan_default_options() {
    return "handle_abort=1:handle_sigill=1"; // A failed assertion, or an exception that nothing catches.
}

extern "C" __attribute__((visibility("default"))) const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}

// Leaks of other libraries, which LeakSanitizer is to pass over. Linked into the programs of a sanitizer build.

extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:libx265\n"        // It never frees some buffers of an encoder that it has closed.
           "leak:libQt6Gui\n"      // The accessibility bridge keeps its copy of a key event whose window has closed.
           "leak:libfontconfig\n"; // It holds parts of a pattern by offsets, which are not seen as pointers.
}

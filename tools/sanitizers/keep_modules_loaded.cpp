// Built into every program of a leak-checked build: a library that the program loads stays
// loaded until it exits. A leak report names the library an allocation came from only while
// that library is mapped; the system's graphics driver, loaded and unloaded by SDL, would
// otherwise be reported as "<unknown module>", which no suppression can name (lsan.supp).
// Our own code loads no library, so what it leaks is reported as before.

extern "C" int dlclose(void*) { return 0; }

// Linked into the end-to-end drivers that run the simulator on a thread of their own.
#if defined(__SANITIZE_THREAD__)
// Such a driver starts a child (gdbus, a server) for every call while its simulator thread runs; in
// a process that forks that often ThreadSanitizer's own bookkeeping fails (its internal CHECKs trip
// while it reports the simulator's locked accesses as races). The program under test is a process
// of its own and is checked in full; the simulator is checked by its own tests.
extern "C" const char* __tsan_default_options() {
    return "report_bugs=0";
}
#endif

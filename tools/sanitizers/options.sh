# Sourced by ./test --sanitize and ./run --sanitize: how the sanitized programs report.
# A fault stops the program (abort_on_error) and every leak counts except those inside the
# system libraries of lsan.supp. intercept_tls_get_addr=0 keeps LeakSanitizer's own tracer
# from crashing on a dynamic TLS block it misreads (GCC 12's runtime, seen under X11), which
# would fail the run without a leak.
sanitizers_folder="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0:${ASAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=${sanitizers_folder}/lsan.supp:print_suppressions=0:${LSAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
unset sanitizers_folder

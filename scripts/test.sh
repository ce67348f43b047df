#!/usr/bin/env bash
# Sets everything up (see setup.sh) and runs the whole test suite, headless.
#
# The database tests run twice: on the embedded engine (test NAME) and on a
# Firebird server (test NAME_server), which this command installs when it
# is missing, starts when none is running and stops again at the end if it
# started it (scripts/firebird-server.sh). ULMORA_TEST_SERVER=0 leaves the
# server out. Arguments go to ctest (e.g. -R tst_seats).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
export QT_QPA_PLATFORM=offscreen

server="$root/scripts/firebird-server.sh"
if [[ ${ULMORA_TEST_SERVER:-1} != 0 ]]; then
    "$server" install
    if ! "$server" status >/dev/null; then
        # Nothing listens yet: the server that `start` brings up is ours to stop.
        trap '"$server" stop' EXIT
    fi
    "$server" start
    eval "$("$server" env)"
    export ULMORA_TEST_SYSDBA_PASSWORD ULMORA_TEST_USER_PASSWORD
    cmake -DULMORA_TEST_SERVER=ON "$build" >/dev/null
else
    cmake -DULMORA_TEST_SERVER=OFF "$build" >/dev/null
fi

if ctest --test-dir "$build" --output-on-failure "$@"; then
    exit 0
fi
# Debian's Firebird 3 server has been seen to die of a segmentation fault in
# ICU (libicui18n) after serving many test databases, and every server test
# after it then fails to connect. When that happened, the failed tests run
# once more on a server started anew (up to three times, each only after
# such a death); any other failure stands as it is.
for attempt in 1 2 3; do
    if [[ ${ULMORA_TEST_SERVER:-1} == 0 ]] || "$server" status >/dev/null; then
        exit 1
    fi
    echo "The Firebird server stopped during the run (see the kernel log and /var/log/firebird):" >&2
    (dmesg 2>/dev/null | grep -i 'firebird.*segfault' | tail -n 1) >&2 || true
    echo "Starting it again and running the failed tests once more ($attempt)." >&2
    "$server" start
    if ctest --test-dir "$build" --output-on-failure --rerun-failed; then
        exit 0
    fi
done
exit 1

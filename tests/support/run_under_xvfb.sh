#!/usr/bin/env bash
# run_under_xvfb.sh <test> [args...]: runs one test on an X server of its own. Tests run in
# parallel, and windows of other tests on a shared display steal the pointer and the focus; a
# private server per test keeps them apart. -displayfd lets the server pick a free display itself,
# so parallel starts never race for a number.
set -u
if ! command -v Xvfb >/dev/null 2>&1; then
    exec "$@"
fi
fifo_dir=$(mktemp -d)
mkfifo "$fifo_dir/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fifo_dir/display" 2>"$fifo_dir/xvfb.log" &
xvfb_pid=$!
display=""
read -r -t 20 display <"$fifo_dir/display" || true
if [ -z "$display" ]; then
    echo "run_under_xvfb: the X server did not start" >&2
    cat "$fifo_dir/xvfb.log" >&2
    kill "$xvfb_pid" 2>/dev/null
    rm -rf "$fifo_dir"
    exit 1
fi
export DISPLAY=":$display"
export QT_QPA_PLATFORM=xcb
"$@"
rc=$?
kill "$xvfb_pid" 2>/dev/null
wait "$xvfb_pid" 2>/dev/null
rm -rf "$fifo_dir"
exit $rc

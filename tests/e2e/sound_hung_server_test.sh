#!/usr/bin/env bash
# Quitting never waits on the sound server: with PULSE_SERVER at a socket that accepts every
# connection and never answers, the program is started on X11 under openbox, x^2 plotted, then
# F6 (a tone, which connects), Right (another), Esc out of the plot and Esc to close: the process
# must be gone within 1 s of its window.
# Usage: sound_hung_server_test.sh PROGRAM E2E_CHECK
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=e2e_lib.sh
source "$here/e2e_lib.sh"
program="$1"
checker="$2"
e2e_require_tools openbox xprop xwininfo /usr/bin/python3
e2e_start_desktop "${E2E_WORK_DIR:-$(mktemp -d)}"

# The server that never answers: it takes each connection and holds it, reading nothing.
socket="$E2E_DIR/hung-server"
/usr/bin/python3 -c '
import socket, sys
server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
server.bind(sys.argv[1])
server.listen(16)
print("listening", flush=True)
held = []
while True:
    connection, _ = server.accept()
    held.append(connection)
    print("accepted", flush=True)
' "$socket" >"$E2E_DIR/hung-server.log" 2>&1 &
e2e_track $!
hung_listening() { grep -q listening "$E2E_DIR/hung-server.log"; }
e2e_until "the server that never answers" hung_listening
export PULSE_SERVER="unix:$socket" PULSE_RUNTIME_PATH="$E2E_DIR/pulse-runtime"

e2e_start_program "$program" 1
e2e_wait_for empty "$checker" empty
e2e_enter_formula 'F(x)=x^2'
e2e_wait_for x2 "$checker" parabola
timeout "$E2E_TIMEOUT" xdotool key F6
hung_connected() { grep -q accepted "$E2E_DIR/hung-server.log"; }
e2e_until "the program's connection to the sound server" hung_connected
timeout "$E2E_TIMEOUT" xdotool key Right Escape Escape

# The window's end and the process's, each seen within a few ms.
now_ms() { echo $(($(date +%s%N) / 1000000)); }
window_gone="" deadline=$((SECONDS + E2E_TIMEOUT))
while kill -0 "$E2E_PROGRAM_PID" 2>/dev/null; do
  if [ -z "$window_gone" ] && ! xwininfo -id "$E2E_WINDOW" >/dev/null 2>&1; then
    window_gone=$(now_ms)
  fi
  [ "$SECONDS" -lt "$deadline" ] || e2e_die "the program still runs ${E2E_TIMEOUT}s after Esc, Esc"
  sleep 0.01
done
ended=$(now_ms)
[ -n "$window_gone" ] || window_gone="$ended"
status=0
wait "$E2E_PROGRAM_PID" || status=$?
E2E_PROGRAM_PID=""
echo "  the process ended $((ended - window_gone)) ms after its window, status $status"
[ $((ended - window_gone)) -le 1000 ] ||
  e2e_die "the process lived $((ended - window_gone)) ms after its window closed"
[ "$status" -eq 0 ] || e2e_die "the program ended with status $status: $(cat "$E2E_DIR/program.log")"
echo PASS

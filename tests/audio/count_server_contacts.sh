#!/usr/bin/env bash
# Runs a command with the sound server's address (PULSE_SERVER) pointing at a socket of our own
# that counts the connections made to it, and fails when the command made any: no unit or dialog
# test may reach the machine's sound server. The counter is checked first with a connection of
# its own. Exit status: the command's when it failed, else 1 for any connection, else 0.
# Usage: count_server_contacts.sh COMMAND [ARGUMENT...]
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARGUMENT...]" >&2; exit 2; }

work=$(mktemp -d)
counter_pid=
cleanup() {
  [ -n "$counter_pid" ] && kill "$counter_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The counter: accepts each connection, writes the count, closes it at once (a client then finds
# no server and goes on without sound). It says "ready" once it listens.
mkfifo "$work/ready"
python3 - "$work/server" "$work/count" >"$work/ready" <<'EOF' &
import os, socket, sys
path, count_file = sys.argv[1], sys.argv[2]
listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
listener.bind(path)
listener.listen(64)
count = 0
print("ready", flush=True)
while True:
    connection, _ = listener.accept()
    count += 1
    with open(count_file + ".new", "w") as f:
        f.write(str(count))
    os.replace(count_file + ".new", count_file)
    connection.close()
EOF
counter_pid=$!
read -r -t 20 line <"$work/ready" || { echo "FAIL: the counting socket did not start" >&2; exit 1; }

# One connection of our own, which must be counted: the server closes it after the count.
python3 - "$work/server" <<'EOF'
import socket, sys
client = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
client.connect(sys.argv[1])
client.recv(1)
EOF
if [ "$(cat "$work/count" 2>/dev/null)" != 1 ]; then
  echo "FAIL: the counting socket does not count" >&2
  exit 1
fi

status=0
PULSE_SERVER="unix:$work/server" "$@" || status=$?
contacts=$(($(cat "$work/count") - 1))
if [ "$status" -ne 0 ]; then exit "$status"; fi
if [ "$contacts" -ne 0 ]; then
  echo "FAIL: the tests connected to the sound server $contacts time(s);" \
    "give the output a stand-in" >&2
  exit 1
fi
echo "PASS: no test connected to the sound server"

#!/usr/bin/python3
"""What a braille reader meets in the plot: the screen reader Orca on a 40-cell braille display
(BRLTTY's virtual display driver, served here), read back cell by cell. Two formulas are
plotted; F6 takes the plot, and the display must show the first graph's line with the cursor
(dots 7 and 8) on the crosshair's cell; Right, End, the routing keys on the first and the last
cell, Down (the next graph's line), End, Up (the first graph's again) and a typed x follow. At each step the test waits on Orca's log (the
step's words, then stillness), then compares the display's latest cells and Orca's own record
of the line ("BRAILLE LINE", "VISIBLE" and the cursor cell) with what is expected.

Usage: braille_check.py PROGRAM WORK_DIR (in a session bus with the accessibility bus, X running)
"""

import os
import re
import socket
import subprocess
import sys
import threading

import orca_check
from orca_check import TIMEOUT, Failure, OrcaLog, button, start_orca, stop, xdotool

CELLS = 40
# The lines of x^2 and sinx at both scales 1 cm (tests/plot/braille_line_test.cpp has them too).
PARABOLA = "⠛⠛⠛⠛⠛⠛⠛⠛⠛⠛⠛⠛⠛⠛⠉⠉⠒⠒⠒⠢⠔⠒⠒⠒⠉⠉⠛⠛⠛⠛⠛⠛⠛⠛⠛⠛⠛⠛⠛⠛"
SINE = "⠤⠤⠤⠒⠒⠒⠒⠒⠒⠒⠒⠢⠤⠤⠤⠤⠤⠤⠤⠤⠒⠒⠒⠒⠒⠒⠒⠒⠢⠤⠤⠤⠤⠤⠤⠤⠤⠔⠒⠒"
CURSOR_DOTS = 0xC0  # dots 7 and 8
VISIBLE = re.compile(r"VISIBLE:  '(.*)', cursor=(\d+)$")

# Where Orca 43 (Debian 12) and Orca 48 (Debian 13) differ here: a column per version (the
# column orca_check.py picks).
#  what             Orca 43                   Orca 48
DIFFERS = {
    "plotted":      ("F(x)=x^2: symmetric",   "Grafik F(x)=x^2: symmetric"),
}


def differs(what):
    return DIFFERS[what][orca_check.COLUMN]


def cells_of(line):
    return [ord(c) - 0x2800 for c in line]


class VirtualDisplay:
    """The display end of BRLTTY's virtual driver: BRLTTY connects to the socket; the display
    says its size, and BRLTTY sends each new content as a "Braille" line of dots."""

    def __init__(self, path):
        self.server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.server.bind(path)
        self.server.listen(1)
        self.connection = None
        self.frames = []
        self.lock = threading.Lock()

    def accept(self):
        self.server.settimeout(TIMEOUT)
        self.connection, _ = self.server.accept()
        self.connection.sendall(f"cells {CELLS}\n".encode())
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        pending = b""
        while True:
            try:
                data = self.connection.recv(4096)
            except OSError:
                return
            if not data:
                return
            pending += data
            *lines, pending = pending.split(b"\n")
            for line in lines:
                self._take(line.decode("utf-8", "replace").strip())

    def _take(self, line):
        match = re.match(r'^Braille "(.*)"$', line)
        if not match:
            return
        frame = []
        for cell in match.group(1).split("|"):
            dots = 0
            for digit in cell.strip():
                dots |= 1 << (int(digit) - 1)
            frame.append(dots)
        with self.lock:
            self.frames.append(frame)

    def latest(self):
        with self.lock:
            return self.frames[-1] if self.frames else None

    def route(self, cell):
        """Presses the routing key of cell (0 the leftmost). BRLTTY 6.5's virtual driver passes
        the number on as the display's cell counted from 0, and takes only numbers from 1: the
        leftmost cell's key cannot be pressed through it."""
        if cell < 1:
            raise Failure("the virtual driver has no routing key for the leftmost cell")
        self.connection.sendall(f"Route {cell}\n".encode())


def shown(frame):
    return "".join(chr(0x2800 + (dots & ~CURSOR_DOTS)) for dots in frame) if frame else None


def expect_display(what, display, log, mark, line, cursor):
    """The display shows line with the cursor's dots on cell cursor (0 the leftmost), and Orca
    recorded that it showed it so."""
    expected = cells_of(line)
    expected[cursor] |= CURSOR_DOTS

    def showing():
        return display.latest() == expected
    try:
        log.wait(f"{what}: the display", showing)
    except Failure:
        frame = display.latest()
        raise Failure(f"{what}: the display shows {shown(frame)!r} (dots {frame}), expected "
                      f"{line!r} with the cursor on cell {cursor + 1}") from None
    visible = [VISIBLE.search(l) for l in log.lines()[mark:]]
    visible = [(m.group(1), int(m.group(2))) for m in visible if m]
    if not visible or visible[-1][0][:CELLS] != line or visible[-1][1] != cursor + 1:
        raise Failure(f"{what}: Orca's last VISIBLE line is {visible[-1:]!r}, expected {line!r} "
                      f"with cursor={cursor + 1}")
    print(f"{what}: {line} cursor on cell {cursor + 1}")


def step(log, what, action, words, alone=False, echo=None):
    """Acts, waits until Orca said words (the first thing said that starts with them) and its
    log went still; gives the mark before the action and everything said. alone: nothing else
    was said but the echo of the key named echo (no character of the line, no second
    reading)."""
    mark = log.mark()
    action()
    log.wait(f"{what}: Orca saying {words!r}",
             lambda: any(said.startswith(words) for said in log.said(mark)))
    log.wait_still()
    said = log.said(mark)
    print(f"{what}: said {said!r}")
    # The step's words are the one thing said but the key's echo.
    echoes = orca_check.key(echo) if echo else []
    spoken = [utterance for utterance in said if utterance not in echoes]
    if alone and len(spoken) != 1:
        raise Failure(f"{what}: Orca said {said!r}, expected only {words!r}...")
    return mark, said


def free_brlapi_port():
    """A BrlAPI server number whose TCP port (4101 + number) is free on the loopback."""
    for number in range(50 + os.getpid() % 500, 1000):
        probe = socket.socket()
        try:
            probe.bind(("127.0.0.1", 4101 + number))
            return number
        except OSError:
            continue
        finally:
            probe.close()
    raise Failure("no free port for BrlAPI")


def start_brltty(work_dir, number):
    out = open(os.path.join(work_dir, "brltty.out"), "w")
    return subprocess.Popen(
        ["brltty", "--no-daemon", "--stay-privileged", "--quiet",
         "--braille-driver=vr", f"--braille-device=client:{work_dir}/display.sock",
         "--screen-driver=no", "--speech-driver=no", "--configuration-file=/dev/null",
         f"--preferences-file={work_dir}/brltty.prefs", f"--writable-directory={work_dir}",
         f"--updatable-directory={work_dir}", f"--log-file={work_dir}/brltty.log",
         f"--api-parameters=auth=none,host=127.0.0.1:{number}"],
        stdout=out, stderr=out)


def run(program, work_dir, log, display):
    runtime = os.path.join(work_dir, "runtime")
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime,
                       QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    environment.pop("WAYLAND_DISPLAY", None)
    program_log = open(os.path.join(work_dir, "program.log"), "w")
    mark = log.mark()
    process = subprocess.Popen([program, "--no-sound"], env=environment, stdout=program_log,
                               stderr=program_log)
    try:
        log.wait("start", lambda: button("OK")[0] in log.said(mark))
        log.wait_still()
        drive(log, display)
    finally:
        stop(process, 5)


def set_caret(offset):
    """Sets the caret of the program's braille line, as Orca does at a routing key."""
    import pyatspi
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == "fxplot":
            line = pyatspi.findDescendant(
                app, lambda o: o is not None and o.getRole() == pyatspi.ROLE_PARAGRAPH)
            if line is not None:
                line.queryText().setCaretOffset(offset)
                return
    raise Failure("no braille line in the program's accessibility tree")


def keys(*names):
    return lambda: xdotool("key", "--delay", "100", *names)


def drive(log, display):
    # x^2 and sinx plotted, as a keyboard user enters them: behind the prompt, then "<" and the
    # second formula.
    step(log, "into the formula box", keys("shift+Tab", "shift+Tab", "End"), "Text unselected")
    step(log, "x^2 plotted", keys("x", "asciicircum", "2", "Return"), differs("plotted"))
    step(log, "< pressed", keys("Tab", "space"), "space")
    step(log, "sinx plotted", keys("shift+Tab", "End", "s", "i", "n", "x", "Return"),
         differs("plotted"))
    step(log, "to the x scale", keys("Tab", "Tab", "Tab", "Tab"), "Mashtab X combo box")

    # F6: the first graph, the crosshair at x 0 (column 232, cell 21).
    mark, _ = step(log, "F6 into the plot", keys("F6"), "Grafik chart")
    expect_display("F6", display, log, mark, PARABOLA, 20)
    # Right: one column on, the same cell; End: the last column, the last cell.
    mark, _ = step(log, "Right", keys("Right"), "x 0.03, 0", True, "right")
    expect_display("Right", display, log, mark, PARABOLA, 20)
    mark, _ = step(log, "End", keys("End"), "x 7.21, ", True, "end")
    expect_display("End", display, log, mark, PARABOLA, CELLS - 1)
    # The routing keys: the crosshair to the cell's middle column (17 on the second cell, 458
    # on the last), said as a step; the leftmost cell's key, which the virtual driver lacks, as
    # Orca acts on it: it sets the line's caret to 0 (column 5).
    mark, _ = step(log, "routing key on cell 2", lambda: display.route(1), "x -6.71, ",
                   True)
    expect_display("routing key on cell 2", display, log, mark, PARABOLA, 1)
    mark, _ = step(log, "routing key on cell 40", lambda: display.route(CELLS - 1),
                   "x 7.06, ", True)
    expect_display("routing key on cell 40", display, log, mark, PARABOLA, CELLS - 1)
    mark, _ = step(log, "the caret set to cell 1", lambda: set_caret(0), "x -7.09, ",
                   True)
    expect_display("the caret set to cell 1", display, log, mark, PARABOLA, 0)
    # Down: the next graph's line, the crosshair where it was.
    mark, _ = step(log, "Down to sinx", keys("Down"), "F(x)=sinx, 2 of 2, x -7.09", True,
                   "down")
    expect_display("Down", display, log, mark, SINE, 0)
    mark, _ = step(log, "End", keys("End"), "x 7.21, ", True, "end")
    expect_display("End on sinx", display, log, mark, SINE, CELLS - 1)
    # Up: back to the first graph's line, the cursor still on the crosshair's cell.
    mark, _ = step(log, "Up to x^2", keys("Up"), "F(x)=x^2, 1 of 2, x 7.21", True, "up")
    expect_display("Up", display, log, mark, PARABOLA, CELLS - 1)
    # A typed x: the line stays as it is while it is typed; Enter (an insertion after Enter is
    # typing to a screen reader) takes the crosshair to x 2, column 296, cell 26, without a dot
    # of the line said.
    step(log, "2 typed", keys("2"), "go to x 2", True, "2")
    mark, _ = step(log, "Enter on x 2", keys("Return"), "x 2, 4", True, "return")
    expect_display("Enter on x 2", display, log, mark, PARABOLA, 25)


def main():
    program, work_dir = sys.argv[1], sys.argv[2]
    log = OrcaLog(os.path.join(work_dir, "orca.log"))
    display = VirtualDisplay(os.path.join(work_dir, "display.sock"))
    number = free_brlapi_port()
    brltty = start_brltty(work_dir, number)
    orca = None
    try:
        display.accept()
        os.environ["BRLAPI_HOST"] = f"127.0.0.1:{number}"
        os.environ["BRLAPI_AUTH"] = "none"
        orca_check.COLUMN = orca_check.column(orca_check.orca_version())
        orca = start_orca(work_dir, log.path)
        log.wait("Orca starting", lambda: "Screen reader on." in log.said(0))
        log.wait_still()
        run(program, work_dir, log, display)
    except (Failure, subprocess.CalledProcessError, OSError) as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    finally:
        if orca is not None:
            stop(orca, 1)
        stop(brltty, 5)
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""What the screen reader Orca says while a user drives the program, read from the "SPEECH
OUTPUT" lines of Orca's debug log: start, Tab through every control, two formulas
entered, a scale taken with Down on the closed list and one from the open list, the left button
held and moved over the plot and released, the keyboard's crosshair walked from F6 to Esc, HELP
opened and closed, and Reset.

Each step marks the log, acts with xdotool, waits until Orca has said the step's last expected
words and its log has gone still (a step that must be silent waits for the stillness alone),
and then compares everything said since the mark with what is expected, in order. What is
expected is the same on Orca 43 and Orca 48 but for the words each says its own way (SAYS), taken
for the Orca that runs.

Usage: orca_check.py PROGRAM WORK_DIR (in a session bus with the accessibility bus, X running)
"""

import os
import re
import signal
import subprocess
import sys
import time

from dialog_texts import HELP_READING_ORDER, LABEL_LINE

TIMEOUT = float(os.environ.get("E2E_TIMEOUT", "120"))
# Orca has said all it will of a step when its log has not grown for this long after the step's
# expected words; every step waits for an event of its own first.
STILL = 1.0
HERE = os.path.dirname(os.path.abspath(__file__))
# "SPEECH OUTPUT: 'words'" and the voice: {...}, or [{...}] for a message; Orca 48's voice holds
# a dictionary of its own ({'established': False, 'family': {...}}).
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\w+)? ?\[?\{.*\}\]?$")

# Client pixels: the left button pressed with the aim point (pointer + 15) on (294, 177) and
# moved to aim point (250, 250).
PRESS_AT = (279, 162)
MOVE_TO = (235, 235)


class Failure(Exception):
    pass


class OrcaLog:
    def __init__(self, path):
        self.path = path

    def lines(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as log:
                return log.read().splitlines()
        except FileNotFoundError:
            return []

    def mark(self):
        return len(self.lines())

    def said(self, mark):
        found = (SPEECH.search(line) for line in self.lines()[mark:])
        return [m.group(1) for m in found if m]

    def wait(self, what, condition):
        deadline = time.monotonic() + TIMEOUT
        while not condition():
            if time.monotonic() > deadline:
                raise Failure(f"{what}: not within {TIMEOUT:.0f} s")
            time.sleep(0.05)

    def wait_still(self):
        """Until the log has not grown for STILL seconds."""
        size, since = -1, time.monotonic()
        deadline = since + TIMEOUT
        while True:
            now_size = os.path.getsize(self.path)
            now = time.monotonic()
            if now_size != size:
                size, since = now_size, now
            elif now - since >= STILL:
                return
            if now > deadline:
                raise Failure(f"Orca's log did not go still within {TIMEOUT:.0f} s")
            time.sleep(0.05)

    def expect(self, what, mark, expected):
        """Waits for the last expected utterance (if any), then for the log to go still; then
        compares."""
        if expected:
            def heard():
                said = self.said(mark)
                return len(said) >= len(expected) and expected[-1] in said
            self.wait(f"{what}: Orca saying {expected[-1]!r}", heard)
        self.wait_still()
        said = self.said(mark)
        if said != expected:
            raise Failure(f"{what}: Orca said {said!r}, expected {expected!r}")
        print(f"{what}: {said!r}")
        return said


def xdotool(*arguments):
    subprocess.run(["timeout", str(TIMEOUT), "xdotool", *arguments], check=True)


class Session:
    def __init__(self, log, window):
        self.log = log
        self.window = window

    def step(self, what, action, expected):
        mark = self.log.mark()
        action()
        return self.log.expect(what, mark, expected)

    def keys(self, what, keys, expected):
        """Several keys only where each is only echoed: what a key makes Orca say besides its
        echo may come before or after the next key's echo."""
        return self.step(what, lambda: xdotool("key", "--delay", "100", *keys), expected)

    def walk(self, what, key, expected):
        """A key of the keyboard's crosshair in the plot: what it says is the plot's own news,
        never said after the word "notification"."""
        said = self.keys(what, [key], expected)
        prefixed = [words for words in said if words.startswith("notification")]
        if prefixed:
            raise Failure(f"{what}: said after 'notification': {prefixed!r}")

    def pointer(self, x, y):
        xdotool("mousemove", "--window", self.window, str(x), str(y))


# What the plot's description says of each graph at the scales it is drawn in.
# Each summary without its formula, which is named in front of it.
PARABOLA_X1_Y1 = "symmetric about the y axis, from x -2.15 to 2.15, touches the x axis at 0"
PARABOLA_Y2 = "symmetric about the y axis, from x -1.51 to 1.51, touches the x axis at 0"
SINE_X1 = ("symmetric about the origin, repeats every 6.28, a high of 0.99 at x 1.56, a low of "
           "-0.99 at x 4.71, crosses the x axis at 0 and 3.15")
SINE_X2 = ("symmetric about the origin, a low of -0.99 at x -1.57, a high of 0.99 at x 1.57, "
           "crosses the x axis at -3.14, 0 and 3.14")
# Where the two graphs meet, said after both.
MEET = "F(x)=x^2 and F(x)=sinx meet at x 0 and 0.87"
# HELP's caption and lines, as shown, top to bottom.
HELP_TEXT = " ".join(HELP_READING_ORDER)
LABEL_LINE = "Mutqagreq F(x)-@ Mashtab"
# The main dialog as Orca says it: its name, its role, then its description, the label line's
# words and the key that leads into the plot.
MAIN_DIALOG = "fxplot dialog " + LABEL_LINE + ". F6: Grafik"

# Where Orca 43 (Debian 12) and Orca 48 (Debian 13) word a thing each their own way: a column per
# version, each cell the utterances said, in which {0}, {1} stand for the thing's words.
#  what                Orca 43                                Orca 48
SAYS = {
    "key":           (["{0} "],                              ["{0}"]),
    "key ]":         (["right bracket "],                    ["]"]),
    "key ^":         (["caret "],                            ["^"]),
    "Orca's key":    ([],                                    ["insert"]),
    "button":        (["{0} push button."],                  ["{0} button."]),
    "list":          (["{0} combo box.", "{1}."],            ["{0} combo box {1}."]),
    "list opened":   (["List with {0} items."],              ["{1}."]),
    "dialog":        (["{0}."],                              ["{0}"]),
    "notification":  (["notification {0}.", "{1}."],         ["notification", "{0} {1}"]),
    "readout":       (["notification {0}"],                  ["notification", "{0}"]),
    "box left":      (["Text unselected."],                  []),
}
ORCA_VERSIONS = (43, 48)


def orca_version():
    """The major version of /usr/bin/orca ("43.1", or "Orca version 48.1, AT-SPI2 ...")."""
    shown = subprocess.run(["timeout", str(TIMEOUT), "/usr/bin/orca", "--version"],
                           capture_output=True, text=True, check=True).stdout
    found = re.search(r"(\d+)\.\d+", shown)
    if found is None:
        raise Failure(f"Orca's version unknown: {shown!r}")
    return int(found.group(1))


def column(version):
    """The table's column for an Orca version: the newest that is not newer."""
    older = [i for i, v in enumerate(ORCA_VERSIONS) if v <= version]
    return older[-1] if older else 0


COLUMN = 0


def says(what, *words):
    return [form.format(*words) for form in SAYS[what][COLUMN]]


def key(name):
    return says("key", name)


def button(name):
    return says("button", name)


def scale_list(name, item):
    return says("list", name, item)


def plot_said(description):
    """What is said of the plot after "OK" and "Reset": the notification with the plot's new
    description."""
    return says("notification", "Grafik", description)


FORMULA_BOX = ["Mutqagreq F(x) text.", "F(x)= selected."]
X_SCALE, Y_SCALE = "Mashtab X", "Mashtab Y"


def run(session):
    step, keys = session.step, session.keys
    # Orca's own commands are keys that Orca takes from the keyboard; on a loaded machine the
    # keyboard may pass one on to the program as well. Only Insert+KP_Begin is used, which the
    # program ignores; flat review (KP_Up, ...) and where am I (KP_Enter) would move the focus or
    # press "OK".
    # The controls in tab order, from "OK" round to "OK".
    keys("Tab to Reset", ["Tab"], key("tab") + button("Reset"))
    keys("Tab to the x scale", ["Tab"], key("tab") + scale_list(X_SCALE, "1 cm"))
    keys("Tab to the y scale", ["Tab"], key("tab") + scale_list(Y_SCALE, "1 cm"))
    keys("Tab to HELP", ["Tab"], key("tab") + button("HELP"))
    keys("Tab into the formula box", ["Tab"], key("tab") + FORMULA_BOX)
    keys("Insert+KP_Begin in the formula box", ["Insert+KP_Begin"],
         says("Orca's key") + [MAIN_DIALOG] + FORMULA_BOX)
    keys("Tab to <", ["Tab"],
         key("tab") + says("box left") + button("<") + ["Veradardznum e F(x)="])
    keys("Tab to OK", ["Tab"], key("tab") + button("OK"))

    # Two formulas, each typed behind the prompt and plotted with Enter; OK writes the box's
    # text anew, but the same text is not written again, so the formula is heard once, in the
    # plot's description.
    keys("back to <", ["shift+Tab"], key("left shift") + button("<") + ["Veradardznum e F(x)="])
    keys("back into the formula box", ["shift+Tab"], key("left shift") + FORMULA_BOX)
    keys("to the end of the box", ["End"], ["Text unselected."])
    keys("x^2 typed", ["x", "asciicircum", "2"],
         key("x") + key("left shift") + says("key ^") + key("2"))
    keys("Insert+KP_Begin with F(x)=x^2 in the box", ["Insert+KP_Begin"],
         says("Orca's key") + [MAIN_DIALOG, "Mutqagreq F(x) text.", "F(x)=x^2."])
    keys("Enter", ["Return"], key("return") +
         plot_said("F(x)=x^2: " + PARABOLA_X1_Y1 + ". Mashtab X 1 cm, Mashtab Y 1 cm"))
    # "<" puts the bare prompt back (nothing deleted is echoed: how Orca batches deletions
    # depends on its timing).
    keys("Tab to <", ["Tab"], key("tab") + button("<") + ["Veradardznum e F(x)="])
    keys("< pressed", ["space"], key("space"))
    keys("back into the formula box", ["shift+Tab"], key("left shift") + FORMULA_BOX)
    keys("to the end of the box", ["End"], ["Text unselected."])
    keys("sinx typed", ["s", "i", "n", "x"], key("s") + key("i") + key("n") + key("x"))
    keys("Enter", ["Return"], key("return") + plot_said(
        "F(x)=x^2: " + PARABOLA_X1_Y1 + "; F(x)=sinx: " + SINE_X1 + "; " + MEET +
        ". Mashtab X 1 cm, Mashtab Y 1 cm"))

    # The x scale: Down on the closed list says the new item; Enter plots in the new scale.
    keys("back to HELP", ["shift+Tab"], key("left shift") + button("HELP"))
    keys("back to the y scale", ["shift+Tab"], key("left shift") + scale_list(Y_SCALE, "1 cm"))
    keys("back to the x scale", ["shift+Tab"], key("left shift") + scale_list(X_SCALE, "1 cm"))
    keys("Down on the closed list", ["Down"], says("notification", X_SCALE, "2 cm"))
    keys("Enter", ["Return"], key("return") + plot_said(
        "F(x)=x^2: " + PARABOLA_X1_Y1 + "; F(x)=sinx: " + SINE_X2 + "; " + MEET +
        ". Mashtab X 2 cm, Mashtab Y 1 cm"))
    # The y scale from the open list, whose item Orca says on its own, once.
    keys("Tab to the y scale", ["Tab"], key("tab") + scale_list(Y_SCALE, "1 cm"))
    keys("the list opened", ["alt+Down"], key("left alt") + says("list opened", 6, "1 cm"))
    keys("Down in the open list", ["Down"], ["2 cm."])
    keys("the item taken", ["Return"], key("return") + scale_list(Y_SCALE, "2 cm"))
    keys("Enter", ["Return"], key("return") + plot_said(
        "F(x)=x^2: " + PARABOLA_Y2 + "; F(x)=sinx: " + SINE_X2 + "; " + MEET +
        ". Mashtab X 2 cm, Mashtab Y 2 cm"))

    # The left button held over the plot: the readout on the press and on a move; the release
    # says nothing.
    session.pointer(*PRESS_AT)
    step("button pressed", lambda: xdotool("mousedown", "1"), says("readout", "(0.5 , 0.5)"))
    step("moved", lambda: session.pointer(*MOVE_TO), says("readout", "(-0.18 , -0.64)"))
    step("released", lambda: xdotool("mouseup", "1"), [])

    # The keyboard's crosshair. F6 takes the focus from the y list into the plot, which Orca
    # says with its role and where the crosshair stands (x 0, the first formula); each step is
    # said as a change of the plot's description, with nothing in front, in the readout's
    # numbers (a column is 0.01 at 2 cm). The same words twice are said twice (the second time
    # with a space at their end, which makes them a change). Esc gives the focus back to the
    # list; F6 comes back to where the walk stood, and F6 again leaves.
    walk = session.walk
    keys("F6 into the plot", ["F6"], key("F6") + ["Grafik chart.",
         "x 0, F(x)=x^2 0, a low, lowest, touches the x axis, meets the y axis, meets "
         "F(x)=sinx."])
    walk("Right", "Right", ["x 0.01, 0"])
    walk("Down to the next formula", "Down", ["F(x)=sinx, 2 of 2, x 0.01, 0.01"])
    walk("] to the next place", "bracketright",
         says("key ]") + ["x 0.87, 0.76, meets F(x)=x^2"])
    walk("] to the turning point", "bracketright",
         says("key ]") + ["x 1.57, 0.99, a high, highest"])
    walk("Space for every value", "space",
         key("space") + ["x 1.57: F(x)=x^2 2.49, above the plot; F(x)=sinx 0.99"])
    walk("Space again", "space",
         key("space") + ["x 1.57: F(x)=x^2 2.49, above the plot; F(x)=sinx 0.99 "])
    keys("Esc out of the plot", ["Escape"], key("escape") + scale_list(Y_SCALE, "2 cm"))
    keys("F6 into the plot again", ["F6"],
         key("F6") + ["Grafik chart.", "x 1.57, F(x)=sinx 0.99, a high, highest."])
    walk("Home to the first column", "Home", ["x -3.62, 0.46"])
    walk("Home at the first column", "Home", ["x -3.62, 0.46 "])
    keys("F6 out of the plot", ["F6"], key("F6") + scale_list(Y_SCALE, "2 cm"))

    # HELP from the keyboard, closed with Enter on its OK; then Reset. HELP's words are said
    # once.
    keys("Tab to HELP", ["Tab"], key("tab") + button("HELP"))
    keys("HELP opened", ["space"], key("space") + ["HELP dialog " + HELP_TEXT] + button("OK"))
    keys("HELP closed", ["Return"], key("return") + says("dialog", MAIN_DIALOG) + button("HELP"))
    keys("back to the y scale", ["shift+Tab"], key("left shift") + scale_list(Y_SCALE, "2 cm"))
    keys("back to the x scale", ["shift+Tab"], key("left shift") + scale_list(X_SCALE, "2 cm"))
    keys("back to Reset", ["shift+Tab"], key("left shift") + button("Reset"))
    keys("Reset pressed", ["space"], key("space") + plot_said("Mashtab X 2 cm, Mashtab Y 2 cm"))


def start_orca(work_dir, log_path):
    prefs = os.path.join(work_dir, "orca-prefs")
    os.makedirs(prefs, exist_ok=True)
    out = open(os.path.join(work_dir, "orca.out"), "w")
    return subprocess.Popen(["/usr/bin/python3", os.path.join(HERE, "orca_launcher.py"),
                             "--debug-file", log_path, "--user-prefs", prefs],
                            stdout=out, stderr=out)


def stop(process, grace):
    """Orca ignores SIGTERM: it is killed after a short grace."""
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(grace)
            return
        except subprocess.TimeoutExpired:
            pass
    process.kill()
    process.wait()


def main():
    global COLUMN
    program, work_dir = sys.argv[1], sys.argv[2]
    log = OrcaLog(os.path.join(work_dir, "orca.log"))
    orca = start_orca(work_dir, log.path)
    program_process = None
    try:
        COLUMN = column(orca_version())

        def started():
            if orca.poll() is not None:  # for one, another Orca of this user is running
                with open(os.path.join(work_dir, "orca.out")) as out:
                    raise Failure(f"Orca ended at its start: {out.read().strip()}")
            return "Screen reader on." in log.said(0)
        log.wait("Orca starting", started)
        log.wait_still()
        runtime = os.path.join(work_dir, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        environment = dict(os.environ, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime,
                           QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        environment.pop("WAYLAND_DISPLAY", None)
        program_log = open(os.path.join(work_dir, "program.log"), "w")
        mark = log.mark()
        # Without sound: the test hears speech only, the same whether or not a sound server
        # answers here (without one, the first step would also say "no sound output").
        program_process = subprocess.Popen([program, "--no-sound"], env=environment,
                                           stdout=program_log, stderr=program_log)
        window = subprocess.run(
            ["timeout", str(TIMEOUT), "xdotool", "search", "--sync", "--onlyvisible", "--pid",
             str(program_process.pid)], check=True, capture_output=True, text=True
        ).stdout.split()[0]
        log.expect("start", mark, says("dialog", MAIN_DIALOG) + button("OK"))
        run(Session(log, window))
    except (Failure, subprocess.CalledProcessError) as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    finally:
        if program_process is not None:
            stop(program_process, 5)
        stop(orca, 1)
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())

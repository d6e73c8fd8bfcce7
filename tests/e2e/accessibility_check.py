#!/usr/bin/python3
"""What a screen reader finds of fxplot on the accessibility bus, read with pyatspi as a screen
reader reads it: the role and name of every control of both dialogs (and the item each list
shows, announced when it changes), the help texts, the plot's description after "OK" with two
formulas, after a new scale and after "Reset" (each announced by a description change), the
keyboard's crosshair (F6, then each step a change of the plot's own description whose event
brings the step's words, a repeat too),
and the readout's text while the left button is held (announced as it changes, silent after the
release). Each dialog is a top-level object of the application, active while it is the window in
front, and the parent of its controls.

Usage: accessibility_check.py PROGRAM WORK_DIR [wayland]. Needs a session bus with the
accessibility bus on it. On X11 (DISPLAY) it starts the program itself, after its listeners are
registered, so that the program's bridge knows from its start which events to send, and drives it
with xdotool. With "wayland" it asks the test script for each of these steps instead, one line a
request on its output, and waits for the script's line on its input: the script runs Weston and
knows how to wait until Weston has passed the input on. There the program draws its own title bar,
whose buttons follow the controls of each dialog. Every wait is bounded by E2E_TIMEOUT seconds
(default 30) and ends on the awaited event or state, never on a fixed time.
"""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

from dialog_texts import HELP_LABELS, HELP_READING_ORDER, LABEL_LINE

TIMEOUT = float(os.environ.get("E2E_TIMEOUT", "30"))


class Role(pyatspi.Role):
    """A role as the bus numbers it, whatever words a version of the bus gives it ("push button"
    or "button"), shown in a failure by its constant's name."""

    def __repr__(self):
        return str(self)


PUSH_BUTTON, COMBO_BOX, LABEL, TEXT, CHART, IMAGE, FILLER, DIALOG = (Role(r) for r in (
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_LABEL, pyatspi.ROLE_TEXT,
    pyatspi.ROLE_CHART, pyatspi.ROLE_IMAGE, pyatspi.ROLE_FILLER, pyatspi.ROLE_DIALOG))

MAIN_CONTROLS = [
    (PUSH_BUTTON, "OK"),
    (PUSH_BUTTON, "Reset"),
    (COMBO_BOX, "Mashtab X"),
    (COMBO_BOX, "Mashtab Y"),
    (LABEL, LABEL_LINE),
    (PUSH_BUTTON, "HELP"),
    (TEXT, "Mutqagreq F(x)"),
    (PUSH_BUTTON, "<"),
    (CHART, "Grafik"),
    (LABEL, ""),  # the readout, empty until the left button is held over the plot
    (LABEL, LABEL_LINE + ". F6: Grafik"),  # the dialog's words, read with it
]
# In template order: the icon, OK and a frame, eight texts, two frames and the last two texts.
HELP_CONTROLS = ([(IMAGE, "fxplot"), (PUSH_BUTTON, "OK"), (FILLER, "")] +
                 [(LABEL, text) for _, text in HELP_LABELS[:8]] +
                 [(FILLER, ""), (FILLER, "")] +
                 [(LABEL, text) for _, text in HELP_LABELS[8:]] +
                 [(LABEL, " ".join(HELP_READING_ORDER))])  # all its words, read with it
# What the plot's description says of each graph (at 1 cm a unit, unless said).
PARABOLA = "F(x)=x^2: symmetric about the y axis, from x -2.15 to 2.15, touches the x axis at 0"
PARABOLA_Y2 = "F(x)=x^2: symmetric about the y axis, from x -1.5 to 1.5, touches the x axis at 0"
SINE = ("F(x)=sinx: symmetric about the origin, repeats every 6.28, a high of 0.99 at x 1.56, a "
        "low of -0.99 at x 4.71, crosses the x axis at 0 and 3.15")
# Where the two graphs meet, said after both.
MEET = "F(x)=x^2 and F(x)=sinx meet at x 0 and 0.87"
# What the keyboard's crosshair says at 1 cm and 2 cm a unit: a step right from x 0, and every
# graph's value there (Space).
WALK_RIGHT = "x 0.03, 0"
WALK_ALL = "x 0.03: F(x)=x^2 0; F(x)=sinx 0.03"
# The title bar's buttons that the program draws on Wayland, from left to right.
MAIN_TITLE_BAR = [(PUSH_BUTTON, "Minimize"), (PUSH_BUTTON, "Close")]
HELP_TITLE_BAR = [(PUSH_BUTTON, "Close")]
SCALE_X_ITEMS = ["0.25 cm", "0.5 cm", "1 cm", "2 cm", "3 cm", "4 cm", "5 cm", "6 cm", "7 cm"]
SCALE_Y_ITEMS = ["0.25 cm", "0.5 cm", "1 cm", "2 cm", "3 cm", "4 cm"]

# Client pixels: a press with the aim point (pointer + 15) on (294, 177), a move to aim point
# (250, 250), and the middle of the "Reset" button.
PRESS_AT = (279, 162)
MOVE_TO = (235, 235)
RESET_AT = (260, 409)


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Events:
    """Every event of the kinds a screen reader listens to, as it arrives."""

    KINDS = ["object:property-change:accessible-description", "object:text-changed",
             "object:state-changed"]

    def __init__(self):
        self.seen = []
        for kind in self.KINDS:
            pyatspi.Registry.registerEventListener(self.seen.append, kind)
        # The words of each announcement (a notification showing, named by them), read as it
        # comes, with the number of events seen before it.
        self.announcements = []
        pyatspi.Registry.registerEventListener(self.on_showing, "object:state-changed:showing")

    def since(self, mark, kind, source=None):
        return [e for e in self.seen[mark:]
                if e.type.startswith(kind) and (source is None or e.source == source)]

    def on_showing(self, event):
        try:
            if event.detail1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
                event.source.clear_cache()
                self.announcements.append((len(self.seen), event.source.name))
        except GLib.Error:  # an object gone meanwhile says nothing
            pass

    def announced(self, mark):
        return [words for seen, words in self.announcements if seen >= mark]


def wait_until(what, condition):
    """Runs the bus's events until condition() gives a true value, which it returns."""
    context = GLib.MainContext.default()
    wake = GLib.timeout_add(100, lambda: True)  # looks again at least every 0.1 s
    deadline = time.monotonic() + TIMEOUT
    try:
        while True:
            while context.pending():
                context.iteration(False)
            result = condition()
            if result:
                return result
            if time.monotonic() > deadline:
                raise Failure(f"{what}: not within {TIMEOUT:.0f} s")
            context.iteration(True)
    finally:
        GLib.source_remove(wake)


def role_and_name(accessible):
    return (Role(accessible.getRole()), accessible.name)


def children(accessible):
    return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def is_modal(accessible):
    return accessible.getState().contains(pyatspi.STATE_MODAL)


def dialogs(application):
    """The application's dialogs; one that has just gone may still be counted, and is left out."""
    found = []
    for child in children(application):
        try:
            if child is not None and child.getRole() == DIALOG:
                found.append(child)
        except GLib.Error:
            pass
    return found


def find_application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        if app is not None and app.get_process_id() == pid and app.childCount > 0:
            return app
    return None


def press(accessible):
    """The button's own "Press" action, as a screen reader's user activates it."""
    action = accessible.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check("Press" in names, f"{role_and_name(accessible)} offers no Press action: {names}")
    action.doAction(names.index("Press"))


def xdotool(*arguments):
    subprocess.run(["timeout", str(TIMEOUT), "xdotool", *arguments], check=True)


class X11Input:
    """The program on X11: started here, driven with xdotool in its window's pixels."""

    title_bar = {"fxplot": [], "HELP": []}

    def __init__(self, program, work_dir):
        runtime = os.path.join(work_dir, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        environment = dict(os.environ, QT_QPA_PLATFORM="xcb",
                           QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", XDG_RUNTIME_DIR=runtime)
        environment.pop("WAYLAND_DISPLAY", None)
        self.log = open(os.path.join(work_dir, "program.log"), "w")
        self.process = subprocess.Popen([program], env=environment, stdout=self.log,
                                        stderr=self.log)
        self.pid = self.process.pid
        try:
            self.window = subprocess.run(
                ["timeout", str(TIMEOUT), "xdotool", "search", "--sync", "--onlyvisible",
                 "--pid", str(self.pid)], check=True, capture_output=True,
                text=True).stdout.split()[0]
        except BaseException:
            self.close()
            raise

    def focus(self):
        xdotool("windowfocus", "--sync", self.window)

    def keys(self, *keys):
        xdotool("key", *keys)

    def pointer(self, x, y):
        xdotool("mousemove", "--window", self.window, str(x), str(y))

    def button(self, action):
        xdotool(action, "1")

    def close(self):
        self.process.kill()
        self.process.wait()
        self.log.close()


class WaylandInput:
    """The program under Weston, started and driven by the test script on request."""

    title_bar = {"fxplot": MAIN_TITLE_BAR, "HELP": HELP_TITLE_BAR}

    def __init__(self):
        self.pid = int(self.ask("start"))

    @staticmethod
    def ask(request):
        print(request, flush=True)
        answer = sys.stdin.readline()
        check(answer != "", f"the test script did not answer {request!r}")
        return answer.strip()

    def focus(self):
        self.ask("focus")

    def keys(self, *keys):
        self.ask("key " + " ".join(keys))

    def pointer(self, x, y):
        self.ask(f"pointer {x} {y}")

    def button(self, action):
        self.ask(action)

    def close(self):
        pass  # the test script ends the program


def check_controls(dialog, expected, title):
    found = [role_and_name(c) for c in children(dialog)]
    for index, (want, got) in enumerate(zip(expected, found)):
        check(want == got, f"{title}, control {index + 1}: {got!r}, expected {want!r}")
    check(len(found) == len(expected),
          f"{title}: {len(found)} controls, expected {len(expected)}: {found!r}")
    # No level between the dialog and its controls, whatever draws the title bar.
    for index, control in enumerate(children(dialog)):
        check(control.parent == dialog and control.getIndexInParent() == index,
              f"{title}, control {index + 1} {role_and_name(control)!r}: its parent is "
              f"{role_and_name(control.parent)!r}, its index {control.getIndexInParent()}")


def is_active(accessible):
    return accessible.getState().contains(pyatspi.STATE_ACTIVE)


def wait_active_at_top(application, name):
    """The top-level dialog of that name, once it is the active window."""
    def found():
        return next((d for d in dialogs(application) if d.name == name and is_active(d)), None)
    try:
        return wait_until(f"the dialog {name!r} active at the top", found)
    except Failure as failure:
        tops = [(role_and_name(t), is_active(t)) for t in children(application) if t is not None]
        raise Failure(f"{failure}; the top-level objects (and whether active): {tops!r}") from None


def check_main_dialog(dialog, title_bar):
    check(role_and_name(dialog) == (DIALOG, "fxplot"),
          f"main dialog is {role_and_name(dialog)!r}")
    check(not is_modal(dialog), "the main dialog says it is modal")
    check_controls(dialog, MAIN_CONTROLS + title_bar, "main dialog")
    controls = children(dialog)
    check(controls[7].description == 'Veradardznum e F(x)=',
          f"'<' is described as {controls[7].description!r}")
    check(text_of(controls[6]) == "F(x)=", f"formula box holds {text_of(controls[6])!r}")
    for combo, items in ((controls[2], SCALE_X_ITEMS), (controls[3], SCALE_Y_ITEMS)):
        names = [item.name for item in children(children(combo)[0])]
        check(names == items, f"{combo.name} lists {names!r}")
        check(text_of(combo) == "1 cm", f"{combo.name} reads {text_of(combo)!r} at start")
    check(controls[8].description == "Mashtab X 1 cm, Mashtab Y 1 cm",
          f"plot at start: {controls[8].description!r}")


class Session:
    def __init__(self, events, driver, dialog):
        self.events = events
        self.driver = driver
        self.controls = children(dialog)
        self.box, self.plot, self.readout = self.controls[6], self.controls[8], self.controls[9]

    def expect_description(self, what, mark, wanted):
        """Waits for the plot's description change event that brings the wanted text."""
        def arrived():
            # The event names the object; its description is read anew.
            if not self.events.since(mark, "object:property-change:accessible-description",
                                     self.plot):
                return False
            self.plot.clear_cache()
            return self.plot.description == wanted
        try:
            wait_until(f"plot description {wanted!r} {what}", arrived)
        except Failure as failure:
            self.plot.clear_cache()
            raise Failure(f"{failure}; it reads {self.plot.description!r}") from None
        self.plot.clear_cache()
        check(self.plot.description == wanted,
              f"{what}: plot reads {self.plot.description!r}, expected {wanted!r}")

    def plot_formula(self, formula, wanted):
        self.box.queryEditableText().setTextContents(formula)
        wait_until(f"formula box holding {formula!r}", lambda: text_of(self.box) == formula)
        mark = len(self.events.seen)
        press(self.controls[0])
        self.expect_description(f"after OK with {formula!r}", mark, wanted)

    def choose_next_y_scale(self, wanted):
        """Focuses the y list, takes its next item with Down and plots with Enter."""
        self.driver.focus()
        y_list = self.controls[3]
        mark = len(self.events.seen)
        y_list.queryComponent().grabFocus()
        wait_until("focus on the y list",
                   lambda: self.events.since(mark, "object:state-changed:focused", y_list))
        mark = len(self.events.seen)
        self.driver.keys("Down", "Return")
        self.expect_description("after a new y scale", mark, wanted)
        chosen = [e.any_data for e in self.events.since(mark, "object:text-changed:insert", y_list)]
        check(chosen == ["2 cm"], f"the y list announced {chosen!r}, expected ['2 cm']")
        check(text_of(y_list) == "2 cm", f"the y list reads {text_of(y_list)!r}")

    def walk(self, steps):
        """F6 from the focused y list into the plot, then each key of steps: every step is a
        change of the plot's own description whose event brings the step's words, a repeat too
        (whose words then end in a space); Esc gives the focus back to the list."""
        mark = len(self.events.seen)
        self.driver.keys("F6")
        wait_until("focus on the plot after F6", lambda: any(
            e.detail1 for e in self.events.since(mark, "object:state-changed:focused", self.plot)))
        changes = "object:property-change:accessible-description"
        for key, wanted in steps:
            mark = len(self.events.seen)
            self.driver.keys(key)
            # Without a sound server, the first step's sound finds no output, which is said too.
            def step_said():
                said = [e.any_data for e in self.events.since(mark, changes, self.plot)]
                return [w for w in said if not str(w).startswith("no sound output")] or None
            said = wait_until(f"the plot's description changing to {wanted!r} on {key}",
                              step_said)
            check(said == [wanted], f"{key} in the plot: description changes {said!r}, "
                                    f"expected {[wanted]!r}")
            self.plot.clear_cache()
            check(self.plot.description == wanted,
                  f"{key} in the plot: it reads {self.plot.description!r}")
            announced = self.events.announced(mark)
            check(not announced, f"{key} in the plot announced {announced!r} as well")
        mark = len(self.events.seen)
        self.driver.keys("Escape")
        y_list = self.controls[3]
        wait_until("focus back on the y list after Esc", lambda: any(
            e.detail1 for e in self.events.since(mark, "object:state-changed:focused", y_list)))

    def readout_text(self):
        self.readout.clear_cache()
        return text_of(self.readout)

    def expect_readout(self, what, mark, wanted):
        def announced():
            return any(e.any_data == wanted for e in
                       self.events.since(mark, "object:text-changed:insert", self.readout))
        wait_until(f"readout {wanted!r} announced {what}", announced)
        check(self.readout_text() == wanted, f"readout reads {self.readout_text()!r} {what}")
        check(self.readout.name == wanted, f"readout named {self.readout.name!r} {what}")

    def hold_and_release(self, at_press, at_move):
        self.driver.pointer(*PRESS_AT)
        mark = len(self.events.seen)
        self.driver.button("mousedown")
        self.expect_readout("on the press", mark, at_press)
        mark = len(self.events.seen)
        self.driver.pointer(*MOVE_TO)
        self.expect_readout("on a move with the button held", mark, at_move)
        release = len(self.events.seen)
        self.driver.button("mouseup")
        return release

    def reset_after_release(self, release, wanted):
        """"Reset" clicked after the release: its description change comes after anything the
        release sent, so the events between them are all that the release said."""
        self.driver.pointer(*RESET_AT)
        self.driver.button("click")
        self.expect_description("after Reset", release, wanted)
        said = [(e.type, e.any_data) for e in
                self.events.since(release, "object:text-changed", self.readout)]
        check(not said, f"the readout changed aloud after the release: {said!r}")
        check(self.readout_text() == "", f"readout after release: {self.readout_text()!r}")


def check_help(application, main_dialog, title_bar):
    press(children(main_dialog)[5])
    help_dialog = wait_active_at_top(application, "HELP")
    check(is_modal(help_dialog), "HELP does not say it is modal")
    check_controls(help_dialog, HELP_CONTROLS + title_bar, "HELP")
    # Closed by its title bar's close button where the program draws one, else by "OK".
    press(children(help_dialog)[-1] if title_bar else children(help_dialog)[1])
    wait_until("HELP closed", lambda: all(d.name != "HELP" for d in dialogs(application)))


def run(program, work_dir, platform):
    events = Events()
    driver = WaylandInput() if platform == "wayland" else X11Input(program, work_dir)
    try:
        application = wait_until("the program on the accessibility bus",
                                 lambda: find_application(driver.pid))
        main_dialog = wait_active_at_top(application, "fxplot")
        check(dialogs(application)[0] == main_dialog, "the main dialog is not the first one")
        check_main_dialog(main_dialog, driver.title_bar["fxplot"])
        check_help(application, main_dialog, driver.title_bar["HELP"])

        session = Session(events, driver, main_dialog)
        session.plot_formula("F(x)=x^2", PARABOLA + ". Mashtab X 1 cm, Mashtab Y 1 cm")
        session.plot_formula("F(x)=sinx",
                             PARABOLA + "; " + SINE + "; " + MEET +
                             ". Mashtab X 1 cm, Mashtab Y 1 cm")
        session.choose_next_y_scale(
            PARABOLA_Y2 + "; " + SINE + "; " + MEET + ". Mashtab X 1 cm, Mashtab Y 2 cm")
        # The keyboard's crosshair, a column at 1 cm being 0.03.
        session.walk([("Right", WALK_RIGHT), ("space", WALK_ALL), ("space", WALK_ALL + " ")])
        release = session.hold_and_release("(1 , 0.5)", "(-0.37 , -0.64)")
        session.reset_after_release(release, "Mashtab X 1 cm, Mashtab Y 2 cm")
    finally:
        driver.close()


def main():
    try:
        run(sys.argv[1], sys.argv[2], sys.argv[3] if len(sys.argv) > 3 else "x11")
    except (Failure, subprocess.CalledProcessError) as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())

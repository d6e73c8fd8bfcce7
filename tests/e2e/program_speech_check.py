#!/usr/bin/python3
"""What the program says about its sound, read on the accessibility bus as a screen reader hears
it: while the plot has the focus, a change of the plot's own description brings the words in its
event; any other time, the dialog's announcer, an object of the notification role whose name is
the words, reports being shown.

  none:     no sound server. F6 into the plot of x^2 and keys that would make sound (Right, H,
            Right, Space): "no sound output" is said once, and every step still says its value.
  no-sound: the program started with --no-sound, a sound server running. Right says its value,
            H says "sound off", and no stream of the program is on the server (pactl); S says
            "sound on", and the next step's tone reaches the server. Prints "sound_on <ms>"
            (CLOCK_MONOTONIC) when "sound on" was said, for the test's look at the recording.

Usage: program_speech_check.py PROGRAM WORK_DIR none|no-sound. Every wait ends on the awaited
event, within E2E_TIMEOUT seconds.
"""

import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import accessibility_check as a11y  # noqa: E402
import pyatspi  # noqa: E402

check = a11y.check
Failure = a11y.Failure


class Announcements:
    """The words of each announcement and of each description change of the plot that brings
    its words, read when its event comes. The announcer is one object whose name changes with
    each: the check waits for each announcement before the next key."""

    def __init__(self):
        self.said = []
        pyatspi.Registry.registerEventListener(self.on_show, "object:state-changed:showing")
        pyatspi.Registry.registerEventListener(
            self.on_description, "object:property-change:accessible-description")

    def on_description(self, event):
        try:
            if isinstance(event.any_data, str) and event.source.getRole() == pyatspi.ROLE_CHART:
                self.said.append(event.any_data)
        except Exception:  # an object gone meanwhile says nothing
            pass

    def on_show(self, event):
        source = event.source
        try:
            if source.getRole() != pyatspi.ROLE_NOTIFICATION or not event.detail1:
                return
            source.clear_cache()
            self.said.append(source.name)
        except Exception:  # an object gone meanwhile says nothing
            pass

    def wait(self, what, mark, matches):
        """The first announcement after mark that matches, waited for."""
        def found():
            return next((w for w in self.said[mark:] if matches(w)), None)
        try:
            return a11y.wait_until(what, found)
        except Failure as failure:
            raise Failure(f"{failure}; said since: {self.said[mark:]!r}") from None


def is_step(words):
    """A step of the walk: x and the value, the formula not named again ("x 0.03, 0")."""
    return re.fullmatch(r"x -?[0-9.]+, .+", words) is not None and "F(x)" not in words


def program_streams():
    listing = subprocess.run(["pactl", "list", "sink-inputs"], check=True, capture_output=True,
                             text=True).stdout
    return listing.count('application.name = "fxplot"')


class NoSoundInput(a11y.X11Input):
    def __init__(self, program, work_dir):
        wrapper = os.path.join(work_dir, "fxplot-no-sound")
        with open(wrapper, "w") as script:
            script.write(f'#!/bin/sh\nexec "{program}" --no-sound "$@"\n')
        os.chmod(wrapper, 0o755)
        super().__init__(wrapper, work_dir)


def enter_parabola(driver, announcements):
    driver.focus()
    driver.pointer(100, 15)
    driver.button("click")
    driver.keys("ctrl+a")
    a11y.xdotool("type", "--delay", "20", "--", "F(x)=x^2")
    mark = len(announcements.said)
    driver.keys("Return")
    announcements.wait("the plot announced after Enter", mark, lambda w: w == "Grafik")


def key_says(driver, announcements, key, what, matches):
    mark = len(announcements.said)
    driver.keys(key)
    return announcements.wait(f"{what} after {key}", mark, matches)


def run_none(driver, announcements):
    enter_parabola(driver, announcements)
    start = len(announcements.said)
    # Said in place of the step it cut off, which follows it.
    key_says(driver, announcements, "F6", "'no sound output'",
             lambda w: w == "no sound output. x 0, F(x)=x^2 0")
    key_says(driver, announcements, "Right", "a step's value", is_step)
    driver.keys("h")
    key_says(driver, announcements, "Right", "a step's value after H", is_step)
    key_says(driver, announcements, "space", "the values at x", lambda w: w.startswith("x ") and ":" in w)
    said = announcements.said[start:]
    times = sum(w.startswith("no sound output") for w in said)
    check(times == 1, f"'no sound output' said {times} times: {said!r}")
    print(f"said: {said!r}")


def run_no_sound(driver, announcements):
    enter_parabola(driver, announcements)
    driver.keys("F6")
    key_says(driver, announcements, "Right", "a step's value", is_step)
    key_says(driver, announcements, "h", "'sound off'", lambda w: w == "sound off")
    check(program_streams() == 0, "the program has a stream on the server while its sound is off")
    key_says(driver, announcements, "s", "'sound on'", lambda w: w == "sound on")
    print(f"sound_on {time.clock_gettime(time.CLOCK_MONOTONIC) * 1000:.0f}", flush=True)
    key_says(driver, announcements, "Right", "a step's value with sound", is_step)
    a11y.wait_until("the program's stream on the server", lambda: program_streams() > 0)
    check(not any(w.startswith("no sound output") for w in announcements.said),
          f"said: {announcements.said!r}")


def main():
    program, work_dir, mode = sys.argv[1:4]
    announcements = Announcements()
    driver = (NoSoundInput if mode == "no-sound" else a11y.X11Input)(program, work_dir)
    try:
        a11y.wait_until("the program on the accessibility bus",
                        lambda: a11y.find_application(driver.pid))
        (run_no_sound if mode == "no-sound" else run_none)(driver, announcements)
    except (Failure, subprocess.CalledProcessError) as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    finally:
        driver.close()
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())

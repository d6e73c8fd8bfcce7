#!/usr/bin/python3
# Runs the screen reader /usr/bin/orca for a test: its debug log (--debug-file FILE) written line
# by line, so that the test can wait on each line as it comes (the reader itself writes it in
# blocks), and started whether or not another Orca of the same user runs elsewhere.
# Usage: orca_launcher.py --debug-file FILE [ORCA OPTIONS...]
import builtins
import runpy
import sys

ORCA = "/usr/bin/orca"


def main():
    args = sys.argv[1:]
    log = args[args.index("--debug-file") + 1]
    real_open = builtins.open

    def open_line_buffered(file, mode="r", *rest, **options):
        if file == log and "w" in mode and not rest and "buffering" not in options:
            options["buffering"] = 1
        return real_open(file, mode, *rest, **options)

    sys.argv = [ORCA] + args
    # The reader's own script opens the log with the name open from its globals. It is loaded
    # without running, and then started: this Orca serves a session bus of its own, so another
    # Orca of the same user elsewhere on the machine (which the script would refuse to start
    # beside) is no concern of it.
    script = runpy.run_path(ORCA, init_globals={"open": open_line_buffered},
                            run_name="orca_for_a_test")
    script["main"].__globals__["otherOrcas"] = lambda: []
    sys.exit(script["main"]())


if __name__ == "__main__":
    main()

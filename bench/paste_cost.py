#!/usr/bin/env python3
"""What a long paste into a parameter field costs while it stays there: the program's share of a core and
its resident memory over a quiet spell, before and after the paste, with the focus in the field so that its
cursor blinks. Runs the real program on a private X display with a window manager, as the end-to-end runs
do, and is run by hand:

    bench/paste_cost.py build/app/curve-di-lame [characters]   (1000000 unless told)
"""

import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))

from typical_run import BAR, INTRO_AVANTI, OK_CONTINUA, POWER_BOX, Program  # noqa: E402
from xdriver import Driver  # noqa: E402
from xsession import Session  # noqa: E402

SPELL = 10.0  # seconds of each measure
SETTLE = 2.0
BAR_STEPS = 3  # far enough for "OK - continua" to take the ratio


def cpu_seconds(pid):
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def resident_mib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0


def measure(pid, what):
    time.sleep(SETTLE)
    used, started = cpu_seconds(pid), time.monotonic()
    time.sleep(SPELL)
    share = (cpu_seconds(pid) - used) / (time.monotonic() - started)
    print(f"{what}: {100 * share:.1f} % of a core, {resident_mib(pid):.0f} MiB resident")


def to_power_box(x):
    window = x.window("Form1")
    x.wait_active(window, "Form1")
    x.click_control(window, *INTRO_AVANTI)
    window = x.window("Form2")
    x.wait_active(window, "Form2")
    left, top, width, height = BAR
    for _ in range(BAR_STEPS):
        x.click(window, left + width - height // 2, top + height // 2)
    x.click_control(window, *OK_CONTINUA)
    window = x.window("Form3")
    x.wait_active(window, "Form3")
    x.click_control(window, *POWER_BOX)


def main():
    program_path = sys.argv[1]
    characters = int(sys.argv[2]) if len(sys.argv) > 2 else 1_000_000
    with tempfile.TemporaryDirectory(prefix="lame-paste-") as artifacts, Session(artifacts) as session:
        x = Driver(session.env(), artifacts)
        program = Program(program_path, session.env(QT_QPA_PLATFORM="xcb", LANG="it_IT.UTF-8",
                                                    LC_ALL="it_IT.UTF-8"), artifacts)
        try:
            to_power_box(x)
            measure(program.process.pid, "the power's own text")
            with subprocess.Popen(["xclip", "-i", "-selection", "clipboard"], env=session.env(),
                                  stdin=subprocess.PIPE) as clip:
                clip.communicate(b"7" * characters)
            x.keys("ctrl+a", "ctrl+v")
            measure(program.process.pid, f"after a paste of {characters} characters")
            x.keys("ctrl+a", "ctrl+c")
            time.sleep(SETTLE)
            print(f"the field holds {len(x.clipboard() or '')} characters")
        finally:
            program.stop()


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""What a screen switch and a scroll bar arrow cost on an X server with a window manager (Xvfb and openbox,
1920 x 1080), beside two bare maximised windows whose buttons bring each other to the front and a bare scroll
bar, all in the same run: per press and release, the median time from the press to the complete frame, the
frames handed to the X server and the pixels they flushed, as bench/click_probe measures them.

    python3 bench/repaint_figures.py BUILD_DIR [ROUNDS]
"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from xsession import Session  # noqa: E402

# Points in logical pixels of the client areas (96 dpi: a twip is 1/15 of one). RIPRENDI shows the parameter
# screen, its AVANTI the plot screen, which plots once more; "!" sends the release right after the press.
TO_THE_PLOT = ["Form1:328,540", "Form2:417,80", "Form2:417,80", "Form2:260,212", "Form3:166,108", "Form3:320,304"]
RUNS = [
    ("program", TO_THE_PLOT + ["Form4:120,68+", "Form3:320,304+"], ["RIPRENDI", "AVANTI (and a plot)"]),
    ("bare", ["bare A:120,68+", "bare B:120,68+"], ["bare switch, A to B", "bare switch, B to A"]),
    ("program", ["Form1:328,540", "Form2:417,80+", "Form2:417,80!"],
     ["scroll bar arrow, held", "scroll bar arrow, quick click"]),
    ("bare", ["bare A:417,128+", "bare A:417,128!"], ["bare scroll bar arrow, held", "bare, quick click"]),
]


def main():
    build = os.path.abspath(sys.argv[1])
    rounds = sys.argv[2] if len(sys.argv) > 2 else "11"
    programs = {"program": os.path.join(build, "app", "curve-di-lame"),
                "bare": os.path.join(build, "bench", "bare-switch")}
    probe = os.path.join(build, "bench", "libfirst_frame_probe.so")
    clicker = os.path.join(build, "bench", "click_probe")
    with tempfile.TemporaryDirectory() as artifacts, Session(artifacts, screen="1920x1080x24") as session:
        env = session.env(QT_QPA_PLATFORM="xcb")
        print("press and release: median ms from the press to the complete frame, frames, pixels flushed")
        for who, clicks, names in RUNS:
            result = subprocess.run([clicker, probe, rounds, *clicks, "--", programs[who]], env=env,
                                    capture_output=True, text=True, timeout=300)
            if result.returncode != 0:
                sys.exit(f"{who}: {result.stderr.strip()}")
            for name, line in zip(names, result.stdout.splitlines()):
                ms, frames, pixels = line.rsplit(" ", 3)[1:]
                print(f"  {name:<32} {float(ms):6.2f} ms {float(frames):3g} frames {float(pixels) / 1e6:6.3f} M px")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Takes the README's pictures of the four screens from the real program, driven on a private X display as
the end-to-end run drives it: the introduction, the calibration as it first appears, the parameter form with
the ellipse chosen and the power 4, the plot of that superellipse with the rhombus of power 1 over it, the
same plot after the power sequence, and the class hand-out of that plot as its PDF page shows.

    python3 tests/e2e/screenshots.py --program build/app/curve-di-lame --output docs

Exit status: 0 when the pictures are written, 1 when the walk fails, 77 when no X server can start."""

import argparse
import os
import subprocess
import sys
import tempfile
import time

import runner
from typical_run import (AVANTI, BAR_TOP_VALUE, INTRO_AVANTI, OK_CONTINUA, PLOT_ESCI, RIPRENDI, Program,
                         TypicalRun, italian_locale)
from xdriver import Driver, Failure, wait_for
from xsession import NoXServer, Session

SCREEN = "1024x768x24"
PICTURES = ("schermata-1-introduzione", "schermata-2-calibrazione", "schermata-3-parametri",
            "schermata-4-disegno", "schermata-5-sequenza", "scheda-per-la-classe")
SEQUENCE = 8.0  # seconds for the seven powers half a second apart, with room to spare
HANDOUT_DPI = "90"


def walk(run, x):
    """Each screen as the user meets it, a picture of each kept in the driver's folder."""
    intro = run.shown("Form1")
    x.screenshot(intro, PICTURES[0])
    x.click_control(intro, *INTRO_AVANTI)
    calibration = run.shown("Form2")
    run.check_maximised(calibration, "Form2")
    x.screenshot(calibration, PICTURES[1])
    for value in range(2, BAR_TOP_VALUE + 1):
        run.move_bar(calibration, "right", value)
    x.click_control(calibration, *OK_CONTINUA)
    parameters = run.parameters()
    run.choose_ellipse(parameters)
    run.set_power(parameters, "4")
    x.screenshot(parameters, PICTURES[2])
    x.click_control(parameters, *AVANTI)
    x.click_control(run.shown("Form4"), *RIPRENDI)
    parameters = run.parameters()
    run.set_power(parameters, "1")
    x.click_control(parameters, *AVANTI)
    plot = run.shown("Form4")
    run.check_maximised(plot, "Form4")
    x.screenshot(plot, PICTURES[3])
    x.keys("F5")
    time.sleep(SEQUENCE)
    x.screenshot(plot, PICTURES[4])
    handout(x, plot)
    x.click_control(plot, *PLOT_ESCI)
    run.program.process.wait(timeout=10)


def handout(x, plot):
    """The hand-out saved through its dialog, and its page as a picture."""
    x.keys("ctrl+h")
    dialog = x.window("Scheda per la classe")
    x.wait_active(dialog, "the hand-out's save dialog")
    pdf = os.path.join(x.artifacts, PICTURES[5] + ".pdf")
    x.type(pdf[:-len(".pdf")])
    x.keys("Return")
    x.wait_gone("Scheda per la classe")
    wait_for(f"{pdf} to be written", lambda: os.path.exists(pdf))
    x.run("pdftoppm", "-r", HANDOUT_DPI, "-png", "-singlefile", pdf, pdf[:-len(".pdf")])
    os.remove(pdf)
    x.wait_active(plot, "the plot screen after the dialog")


def italian(folder):
    """The environment of an Italian user: the installed locale, or one compiled into a private folder."""
    name = italian_locale()
    if name:
        return {"LANG": name, "LC_ALL": name}
    locales = os.path.join(folder, "locales")
    os.makedirs(locales)
    try:
        subprocess.run(["localedef", "-i", "it_IT", "-f", "UTF-8", os.path.join(locales, "it_IT.UTF-8")],
                       check=True, capture_output=True)
    except (OSError, subprocess.CalledProcessError) as error:
        raise Failure(f"no Italian locale, and localedef cannot make one: {error}") from None
    return {"LOCPATH": locales, "LANG": "it_IT.UTF-8", "LC_ALL": "it_IT.UTF-8"}


def take(program_path, output):
    with tempfile.TemporaryDirectory(prefix="lame-shots-") as logs, Session(logs, SCREEN) as session:
        env = session.env(QT_QPA_PLATFORM="xcb", **italian(logs))
        x = Driver(session.env(), output)
        program = Program(program_path, env, logs)
        try:
            walk(TypicalRun(x, program, ","), x)
        finally:
            program.stop()


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True)
    parser.add_argument("--output", required=True)
    return parser.parse_args()


def main():
    args = parse_args()
    os.makedirs(args.output, exist_ok=True)
    try:
        take(os.path.abspath(args.program), args.output)
    except NoXServer as reason:
        print(f"SKIPPED: no X server can be started: {reason}")
        return runner.SKIP
    except (Failure, subprocess.TimeoutExpired) as failure:
        print(f"FAILED: {failure}")
        return 1
    for name in PICTURES:
        print(os.path.join(args.output, f"{name}.png"))
    return 0


if __name__ == "__main__":
    sys.exit(main())

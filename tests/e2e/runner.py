"""What every end-to-end run shares: its arguments, a fresh artifacts folder, the program checked for a clean
stderr, a screenshot of the whole screen when a check fails, and the exit status: 0 when every check passes,
1 when one fails, 77 when the display server cannot be started here."""

import argparse
import os
import shutil
import subprocess
import time

from picture import Picture
from xdriver import Failure

SKIP = 77


def parse_args(description, add_arguments=None):
    """The program and the artifacts folder, and whatever else add_arguments(parser) adds."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--program", required=True)
    parser.add_argument("--artifacts", required=True)
    if add_arguments:
        add_arguments(parser)
    return parser.parse_args()


def fresh_folder(path):
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)


def capture_root(driver):
    """The whole screen at the moment of a failure."""
    try:
        shot = Picture.from_ppm(driver.run("import", "-window", "root", "-depth", "8", "ppm:-").stdout)
        shot.save_png(os.path.join(driver.artifacts, "screen-at-failure.png"))
    except (Failure, ValueError, OSError):
        pass


def wait_for_end(process):
    """The program, told to end, ends at once and cleanly."""
    try:
        status = process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        raise Failure("the program still runs after ESCI") from None
    if status != 0:
        raise Failure(f"the program ended with status {status} after ESCI")


def walk_program(program, walk, on_failure):
    """Runs the walk against the program, which must write nothing to stderr; on_failure runs first when a
    check fails, and the program is stopped in any case."""
    try:
        walk()
        stderr = program.stderr()
        if stderr.strip():
            raise Failure(f"the program wrote to stderr:\n{stderr}")
    except Failure:
        on_failure()
        raise
    finally:
        program.stop()


def main(description, session_of, unavailable, run, add_arguments=None):
    """Runs run(args, session) in the session that session_of(args) opens; `unavailable` is the exception
    that says its display server cannot start here; add_arguments(parser) adds the run's own arguments."""
    args = parse_args(description, add_arguments)
    fresh_folder(args.artifacts)
    started = time.monotonic()
    try:
        with session_of(args) as session:
            run(args, session)
    except unavailable as reason:
        print(f"SKIPPED: {reason}")
        return SKIP
    except Failure as failure:
        print(f"FAILED: {failure}\nScreenshots and the program's output are in {args.artifacts}")
        return 1
    print(f"took {time.monotonic() - started:.1f} s")
    return 0

#!/usr/bin/env python3
"""Runs the real program with command lines and checks what it prints and how it ends: help and version with
no display at all, an Italian fault and the usage for anything else, Qt's own options left to Qt, and a
program with no display to reach ending with Italian words that name the display it tried."""

import os
import subprocess
import sys

USAGE = "Uso: curve-di-lame [opzioni]"
RUNS = 1.5  # how long a program that is to start must keep running

# Command line, exit status, what the first line of stdout or stderr must start with.
ANSWERS = [
    (["--version"], 0, "Curve di Lamé {version}"),
    (["-v"], 0, "Curve di Lamé {version}"),
    (["--help"], 0, USAGE),
    (["-h"], 0, USAGE),
    (["-style", "Fusion", "--version"], 0, "Curve di Lamé {version}"),
    (["--bogus"], 2, "curve-di-lame: opzione sconosciuta «--bogus»"),
    (["-x"], 2, "curve-di-lame: opzione sconosciuta «-x»"),
    (["curva.txt"], 2, "curve-di-lame: argomento inatteso «curva.txt»"),
    (["-platform"], 2, "curve-di-lame: manca il valore dopo «-platform»"),
    (["--version=2"], 2, "curve-di-lame: l'opzione «--version» non accetta un valore"),
    (["-platform=offscreen"], 2, "curve-di-lame: il valore di «-platform» va scritto dopo uno spazio"),
    (["--help", "--bogus"], 2, "curve-di-lame: opzione sconosciuta «--bogus»"),
]

# Command line, environment beyond the one without a display, and the words of a start that finds no window.
NO_WINDOW = "curve-di-lame: impossibile aprire una finestra: "
NO_WINDOWS = [
    ([], {}, NO_WINDOW + "nessun display X indicato (la variabile DISPLAY è vuota o assente).\n"),
    ([], {"DISPLAY": ":4247"}, NO_WINDOW + "nessun server X risponde sul display «:4247».\n"),
    (["-display", ":4248"], {"DISPLAY": ":4247"}, NO_WINDOW + "nessun server X risponde sul display «:4248».\n"),
    (["-platform", "wayland"], {"WAYLAND_DISPLAY": "lame-nessuno"},
     NO_WINDOW + "nessun compositore Wayland risponde su «lame-nessuno».\n"),
]

# Command lines with which the program starts and keeps running, on the platform they name.
STARTS = [
    ["-platform", "offscreen"],
    ["--platform", "offscreen", "-style", "Fusion", "-reverse"],
    ["-platform", "offscreen", "-style=Fusion", "-qwindowtitle", "Prova"],
    ["-platform", "offscreen", "-qwindowtitle", "-a=b"],
]


def no_display_env():
    """An environment in which no window system can be reached."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY")}
    env["XDG_RUNTIME_DIR"] = os.environ.get("XDG_RUNTIME_DIR", "/nonexistent")
    return env


def answer_faults(program, version, arguments, status, first_line):
    result = subprocess.run([program, *arguments], env=no_display_env(), capture_output=True, timeout=10,
                            stdin=subprocess.DEVNULL)
    out, err = result.stdout.decode("utf-8"), result.stderr.decode("utf-8")
    shown, silent = (out, err) if status == 0 else (err, out)
    expected = first_line.format(version=version)
    faults = []
    if result.returncode != status:
        faults.append(f"exit status {result.returncode}, not {status}")
    if not shown.startswith(expected):
        faults.append(f"printed {shown!r}, not a text starting with {expected!r}")
    if silent:
        faults.append(f"printed {silent!r} on the other stream")
    if status == 2 and USAGE not in err:
        faults.append("no usage after the fault")
    if arguments[0] in ("--version", "-v") and out.count("\n") != 1:
        faults.append(f"the version is not one line: {out!r}")
    return [f"{' '.join(arguments)}: {fault}" for fault in faults]


def no_window_faults(program, arguments, env, words):
    result = subprocess.run([program, *arguments], env={**no_display_env(), **env}, capture_output=True,
                            timeout=10, stdin=subprocess.DEVNULL)
    faults = []
    if result.returncode != 1:
        faults.append(f"exit status {result.returncode}, not 1")
    if result.stderr.decode("utf-8", "replace") != words:
        faults.append(f"printed {result.stderr.decode('utf-8', 'replace')!r}, not {words!r}")
    if result.stdout:
        faults.append(f"printed {result.stdout!r} on stdout")
    shown = " ".join([*(f"{k}={v}" for k, v in env.items()), *arguments]) or "no display"
    return [f"{shown}: {fault}" for fault in faults]


def start_faults(program, arguments):
    env = no_display_env()
    process = subprocess.Popen([program, *arguments], env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    try:
        process.wait(timeout=RUNS)
    except subprocess.TimeoutExpired:
        process.kill()
        process.communicate()
        return []
    _, err = process.communicate()
    return [f"{' '.join(arguments)}: ended with status {process.returncode} instead of running: "
            f"{err.decode('utf-8', 'replace').strip()!r}"]


def main():
    program, version = sys.argv[1:3]
    faults = []
    for arguments, status, first_line in ANSWERS:
        faults += answer_faults(program, version, arguments, status, first_line)
    for arguments, env, words in NO_WINDOWS:
        faults += no_window_faults(program, arguments, env, words)
    for arguments in STARTS:
        faults += start_faults(program, arguments)
    for fault in faults:
        print(f"FAILED: {fault}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

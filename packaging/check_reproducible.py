#!/usr/bin/env python3
"""Builds the program and its Debian package twice, from two copies of the source tree in folders of
different names and depths, and checks that the two packages are the same bytes. Only the program and the
files it installs are built (LAME_BUILD_TESTS off), with the compiler of the build that runs this test.

Exit status: 0 when the packages are identical, 1 when they differ, 77 when the tree is not a git checkout."""

import argparse
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77


def source_files(source):
    """The files a fresh clone of the working tree would hold: tracked, or new and not ignored."""
    result = subprocess.run(["git", "-C", source, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                            capture_output=True)
    if result.returncode != 0:
        return None
    return [name for name in result.stdout.decode().split("\0") if name]


def copy_tree(source, files, target, stamp):
    """Copies the files, each dated `stamp`: two clones are checked out at different times, and nothing built
    from them may keep the time."""
    for name in files:
        origin = os.path.join(source, name)
        if os.path.isfile(origin):  # a file deleted but not yet committed is no longer there
            copy = os.path.join(target, name)
            os.makedirs(os.path.dirname(copy), exist_ok=True)
            shutil.copy2(origin, copy)
            os.utime(copy, (stamp, stamp))


def package(args, clone, jobs):
    build = os.path.join(clone, "build")
    env = {k: v for k, v in os.environ.items() if k != "SOURCE_DATE_EPOCH"}
    quiet = {"env": env, "check": True, "stdout": subprocess.DEVNULL}
    subprocess.run([args.cmake, "-S", clone, "-B", build, "-G", args.generator, "-DLAME_BUILD_TESTS=OFF",
                    f"-DCMAKE_CXX_COMPILER={args.compiler}", f"-DCMAKE_BUILD_TYPE={args.build_type}"], **quiet)
    subprocess.run([args.cmake, "--build", build, "-j", str(jobs)], **quiet)
    subprocess.run([args.cpack, "--config", os.path.join(build, "CPackConfig.cmake"), "-B",
                    os.path.join(build, "package")], **quiet)
    debs = [name for name in os.listdir(os.path.join(build, "package")) if name.endswith(".deb")]
    return os.path.join(build, "package", debs[0])


def contents(deb):
    """Each file of the package with its hash, to name what differs."""
    listing = subprocess.run(["dpkg-deb", "--contents", deb], capture_output=True, text=True).stdout
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run(["dpkg-deb", "--raw-extract", deb, folder], check=True)
        hashes = {}
        for root, _, names in os.walk(folder):
            for name in names:
                path = os.path.join(root, name)
                with open(path, "rb") as data:
                    hashes[os.path.relpath(path, folder)] = hashlib.sha256(data.read()).hexdigest()
    return listing, hashes


def differences(first, second):
    (listing_a, hashes_a), (listing_b, hashes_b) = contents(first), contents(second)
    found = [f"{name} differs" for name in sorted(set(hashes_a) | set(hashes_b))
             if hashes_a.get(name) != hashes_b.get(name)]
    if listing_a != listing_b:
        found.append(f"the archive listings differ:\n{listing_a}\n---\n{listing_b}")
    return found or ["the archives differ, though every file and the listing agree"]


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__)
    for name in ("source", "cmake", "cpack", "generator", "compiler", "build-type"):
        parser.add_argument(f"--{name}", required=True)
    return parser.parse_args()


def main():
    args = parse_args()
    files = source_files(args.source)
    if files is None:
        print("SKIPPED: the source tree is not a git checkout, so there is no clean copy of it to build")
        return SKIP
    jobs = min(len(os.sched_getaffinity(0)), 8)
    with tempfile.TemporaryDirectory(prefix="lame-twice-") as scratch:
        clones = [os.path.join(scratch, "a"), os.path.join(scratch, "second", "copy-in-a-longer-folder")]
        debs = []
        # CPack gives the package's three outer members the modes they have on disk, so both builds run
        # under the usual umask whatever the caller's is; the files inside the package do not depend on it.
        previous = os.umask(0o022)
        try:
            for day, clone in enumerate(clones):
                copy_tree(args.source, files, clone, time.time() - 86400 * (day + 1))
                debs.append(package(args, clone, jobs))
        finally:
            os.umask(previous)
        with open(debs[0], "rb") as first, open(debs[1], "rb") as second:
            same = first.read() == second.read()
        if same:
            print(f"{os.path.basename(debs[0])}: the same bytes from {clones[0]} and {clones[1]}")
            return 0
        for difference in differences(*debs):
            print(f"FAILED: {difference}")
    return 1


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Makes the Debian package of the build with CPack in a scratch folder and runs lintian on it: any error or
warning fails; the notes it prints are shown.

Exit status: 0 when lintian is content, 1 when it is not, 77 when lintian is not installed."""

import glob
import shutil
import subprocess
import sys
import tempfile

SKIP = 77


def main():
    cpack, config = sys.argv[1:3]
    if not shutil.which("lintian"):
        print("SKIPPED: lintian is not installed (scripts/setup.sh installs it)")
        return SKIP
    with tempfile.TemporaryDirectory(prefix="lame-package-") as folder:
        subprocess.run([cpack, "--config", config, "-B", folder], check=True, stdout=subprocess.DEVNULL)
        packages = glob.glob(f"{folder}/*.deb")
        if len(packages) != 1:
            print(f"FAILED: CPack made {packages}, not one package")
            return 1
        result = subprocess.run(["lintian", "--fail-on", "error,warning", "--display-info", packages[0]],
                                capture_output=True, text=True)
    print(result.stdout, end="")
    if result.returncode != 0:
        print(f"FAILED: lintian ended with status {result.returncode}: {result.stderr.strip()}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

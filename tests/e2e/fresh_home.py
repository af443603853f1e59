"""A user's home folder that a run starts empty, with the XDG folders left to their defaults under it, and the
files that appear in it while the program runs: the program keeps nothing the user did not ask for."""

import os

from xdriver import Failure

XDG_HOMES = ("XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME")


class FreshHome:
    def __init__(self, session):
        self.path = session.private_dir("home")
        self.before = self.files()

    def env(self, env):
        """The environment env with this home, and the XDG folders that would lead away from it unset."""
        fresh = {key: value for key, value in env.items() if key not in XDG_HOMES}
        fresh["HOME"] = self.path
        return fresh

    def files(self):
        """Every file and folder under the home, as paths relative to it."""
        found = set()
        for folder, folders, files in os.walk(self.path):
            found.update(os.path.relpath(os.path.join(folder, name), self.path) for name in folders + files)
        return found

    def check_untouched(self):
        added = sorted(self.files() - self.before)
        if added:
            raise Failure(f"the program left in the user's home: {', '.join(added)}")

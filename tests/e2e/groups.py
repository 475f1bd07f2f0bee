"""Prints each group of real-window tests, one a line, as `<file without test_>.<class>`: every
class of a tests/e2e/test_*.py file that unittest would run tests of and that is a WindowTest,
however it comes to be one (a base in any order, a subclass of a subclass). CMake makes each a
ctest entry of its own, so that a new group runs without being listed and groups run side by
side."""

import glob
import importlib
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402


def groups():
    loader = unittest.TestLoader()
    for path in sorted(glob.glob(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                              "test_*.py"))):
        module = importlib.import_module(os.path.basename(path)[:-3])
        found = []
        for suite in loader.loadTestsFromModule(module):
            for test in suite:
                group = type(test)
                # A class imported from another file is that file's group.
                if (issubclass(group, harness.WindowTest) and group.__module__ == module.__name__
                        and group.__name__ not in found):
                    found.append(group.__name__)
        yield from (f"{module.__name__[len('test_'):]}.{name}" for name in found)


if __name__ == "__main__":
    print("\n".join(groups()))

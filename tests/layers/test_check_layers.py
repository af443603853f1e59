"""The layer check finds each kind of fault, of includes and of links, in a small tree made for it, and none in a
tree that keeps its layers."""

import os
import tempfile
import unittest

from check_layers import faults_in

CLEAN = {
    "base/variant.h": "#include <string>\n",
    "runtime/form.h": '#include "base/variant.h"\n#include <QWidget>\n',
    "runtime/form.cpp": '#include "runtime/form.h"\n',
    "curves/lame.h": '#include "base/variant.h"\n',
    "screens/plot/form4.cpp": ('#include "curves/lame.h"\n#include "runtime/form.h"\n'
                               '#include "screens/axes.h"\n#include "screens/help/help.h"\n'),
    "screens/axes.h": '#include "runtime/form.h"\n',
    "screens/help/help.h": '#include "runtime/form.h"\n',
    "screens/registry.cpp": '#include "screens/plot/form4.h"\n#include "screens/axes.h"\n',
    "app/main.cpp": '#include "screens/axes.h"\n#include <QApplication>\n',
    "base/CMakeLists.txt": "add_library(lame_base STATIC variant.h)\n",
    "runtime/CMakeLists.txt": ("add_library(lame_runtime STATIC form.cpp form.h)\n"
                               "target_link_libraries(lame_runtime PUBLIC lame_base Qt6::Widgets)\n"),
    "curves/CMakeLists.txt": ("add_library(lame_curves STATIC lame.h)\n"
                              "target_link_libraries(lame_curves PUBLIC lame_base)\n"),
    "screens/CMakeLists.txt": ("add_library(lame_screens STATIC plot/form4.cpp axes.h registry.cpp)\n"
                               "target_link_libraries(lame_screens PUBLIC lame_runtime lame_curves)\n"),
    "app/CMakeLists.txt": ("add_executable(curve-di-lame main.cpp)\n"
                           "target_link_libraries(curve-di-lame PRIVATE lame_screens)\n"),
}


def tree_with(changes):
    folder = tempfile.TemporaryDirectory()
    for path, text in {**CLEAN, **changes}.items():
        full = os.path.join(folder.name, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write(text)
    return folder


class LayerCheck(unittest.TestCase):
    def faults(self, changes):
        with tree_with(changes) as root:
            return faults_in(root)

    def test_a_tree_that_keeps_its_layers_passes(self):
        self.assertEqual(self.faults({}), [])

    def test_each_fault_is_found(self):
        cases = [
            ("upward include", {"curves/lame.cpp": '#include "screens/axes.h"\n'}, "curves/ includes"),
            ("sideways include", {"curves/lame.cpp": '#include "runtime/form.h"\n'}, "curves/ includes"),
            ("start-up reaching past the screens", {"app/main.cpp": '#include "runtime/form.h"\n'},
             "app/ includes"),
            ("the runtime reaching a screen", {"runtime/scale.cpp": '#include "screens/axes.h"\n'},
             "runtime/ includes"),
            ("Qt in the base", {"base/variant.cpp": "#include <QString>\n"}, "free of Qt"),
            ("Qt in the generator", {"curves/lame.cpp": "#include <QtMath>\n"}, "free of Qt"),
            ("an include of no layer", {"screens/axes.cpp": '#include "sequence.h"\n'}, "names no layer"),
            ("a screen including another",
             {"screens/plot/form4.cpp": '#include "screens/calibration/form2.h"\n'}, "only through the registry"),
            ("a screen including the registry", {"screens/calibration/form2.cpp": '#include "screens/registry.h"\n'},
             "the registry above the screens"),
            ("the generator linking the screens",
             {"curves/CMakeLists.txt": ("add_library(lame_curves STATIC lame.h)\n"
                                        "target_link_libraries(lame_curves # what it builds on\n"
                                        "  PUBLIC lame_base\n  PRIVATE lame_screens)\n")},
             "lame_curves of curves/ links lame_screens of screens/"),
            ("the runtime linking the generator beside it",
             {"runtime/CMakeLists.txt": ("add_library(lame_runtime STATIC form.cpp form.h)\n"
                                         "target_link_libraries(lame_runtime PUBLIC lame_base lame_curves)\n")},
             "lame_runtime of runtime/ links lame_curves of curves/"),
            ("two modules including each other",
             {"runtime/services.cpp": '#include "runtime/form.h"\n',
              "runtime/form.cpp": '#include "runtime/services.h"\n'},
             "include cycle"),
        ]
        for name, changes, expected in cases:
            with self.subTest(name):
                faults = self.faults(changes)
                self.assertEqual(len(faults), 1, faults)
                self.assertIn(expected, faults[0])

    def test_the_project_keeps_its_layers(self):
        root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
        self.assertEqual(faults_in(root), [])


if __name__ == "__main__":
    unittest.main()

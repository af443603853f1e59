#!/usr/bin/env python3
"""Reads every #include of the program's layers and fails when a layer includes one above it, when a Qt-free
layer includes Qt, when a screen includes another screen or the registry above them all, or when the modules
(a header and its source) include each other in a cycle. Reads the layers' CMakeLists.txt as well and fails
when a layer's target links a target of a layer above it or beside it.

Usage: check_layers.py ROOT   (exit 0 when the tree keeps its layers, 1 otherwise, with one line per fault)
"""

import os
import re
import sys

# What each layer may include besides itself; anything else of the project's is an upward or sideways include.
ALLOWED = {
    "base": set(),
    "runtime": {"base"},
    "curves": {"base"},
    "screens": {"runtime", "curves", "base"},
    "app": {"screens"},
}
QT_FREE = {"base", "curves"}
# Each screen lives in a folder of screens/ and meets the others only through the registry, which alone
# includes them; the other folders there (the guide) are shared by the screens like the files at the top.
REGISTRY = "screens/registry"
SCREENS = {"intro", "calibration", "parameters", "plot"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)
SOURCES = (".h", ".cpp")
LINK = re.compile(r"\btarget_link_libraries\s*\(([^)]*)\)")
DEFINE = re.compile(r"\badd_(?:library|executable)\s*\(\s*([^\s)]+)")
LINK_KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE", "LINK_PUBLIC", "LINK_PRIVATE", "LINK_INTERFACE_LIBRARIES"}
COMMENT = re.compile(r"#.*$", re.MULTILINE)


def sources(root):
    for layer in ALLOWED:
        for folder, _, names in os.walk(os.path.join(root, layer)):
            for name in sorted(names):
                if name.endswith(SOURCES):
                    path = os.path.join(folder, name)
                    yield layer, os.path.relpath(path, root).replace(os.sep, "/")


def includes(root, path):
    with open(os.path.join(root, path), encoding="utf-8") as text:
        return INCLUDE.findall(text.read())


def module(path):
    """A header and its source are one module: the path without its extension."""
    return os.path.splitext(path)[0]


def include_faults(layer, path, found):
    faults = []
    for bracket, target in found:
        if bracket == "<":
            if layer in QT_FREE and target.startswith("Q"):
                faults.append(f"{path}: includes <{target}>, but {layer}/ is free of Qt")
            continue
        target_layer = target.split("/", 1)[0]
        if target_layer == layer:
            continue
        if target_layer not in ALLOWED:
            faults.append(f'{path}: includes "{target}", which names no layer')
        elif target_layer not in ALLOWED[layer]:
            faults.append(f'{path}: {layer}/ includes "{target}" of {target_layer}/, which it may not see')
    return faults


def screen_of(path):
    """The screen folder of a file under screens/, or None for the files the screens share."""
    parts = path.split("/")
    return parts[1] if len(parts) > 2 and parts[0] == "screens" and parts[1] in SCREENS else None


def screen_faults(path, found):
    faults = []
    if not path.startswith("screens/") or module(path) == REGISTRY:
        return faults
    for bracket, target in found:
        if bracket != '"' or not target.startswith("screens/"):
            continue
        other = screen_of(target)
        if module(target) == REGISTRY:
            faults.append(f'{path}: includes "{target}", the registry above the screens')
        elif other is not None and other != screen_of(path):
            faults.append(f'{path}: includes "{target}" of the screen {other}/, which it meets only '
                          "through the registry")
    return faults


def cmake_lists(root):
    for layer in ALLOWED:
        for folder, _, names in os.walk(os.path.join(root, layer)):
            if "CMakeLists.txt" in names:
                path = os.path.join(folder, "CMakeLists.txt")
                with open(path, encoding="utf-8") as text:
                    yield layer, os.path.relpath(path, root).replace(os.sep, "/"), COMMENT.sub("", text.read())


def link_faults(root):
    """Each target_link_libraries of a layer's target that names a target of a layer it may not see."""
    owner = {}
    links = []
    for layer, path, text in cmake_lists(root):
        for name in DEFINE.findall(text):
            owner[name] = layer
        for arguments in LINK.findall(text):
            target, *items = arguments.split()
            links += [(layer, path, target, item) for item in items if item not in LINK_KEYWORDS]
    faults = []
    for layer, path, target, item in links:
        linked = owner.get(item)
        if linked is not None and linked != layer and linked not in ALLOWED[layer]:
            faults.append(f"{path}: {target} of {layer}/ links {item} of {linked}/, which it may not see")
    return faults


def cycle_in(graph):
    """One cycle of the graph as a list of nodes, or None."""
    state = {}
    path = []

    def visit(node):
        state[node] = "open"
        path.append(node)
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == "open":
                return path[path.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        state[node] = "done"
        path.pop()
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def faults_in(root):
    faults = []
    graph = {}
    for layer, path in sources(root):
        found = includes(root, path)
        faults += include_faults(layer, path, found) + screen_faults(path, found)
        edges = graph.setdefault(module(path), set())
        for bracket, target in found:
            if bracket == '"' and target.split("/", 1)[0] in ALLOWED and module(target) != module(path):
                edges.add(module(target))
    cycle = cycle_in(graph)
    if cycle:
        faults.append("include cycle: " + " -> ".join(cycle))
    return faults + link_faults(root)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    faults = faults_in(os.path.abspath(root))
    for fault in faults:
        print(fault)
    if not faults:
        print("layers kept: no upward include or link, no screen including another, no Qt below the runtime, "
              "no include cycle")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

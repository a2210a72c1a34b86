#!/usr/bin/env python3
"""The project's includes by folder: how many #include "B/..." lines each folder A holds.

    scripts/include_graph.py [ROOT]          prints "A -> B N", one line per pair of folders
    scripts/include_graph.py --check [ROOT]  fails when a folder includes one it must not

Folders depend downward only: the device protocol (link/) sits on the platform layer alone,
and the platform layer on nothing of the project's; the page (files/) sits above the program
library (library/), which moves files with the transfer worker of actions/.
"""
import collections
import os
import re
import sys

# Folder -> the project folders it may include (besides itself).
ALLOWED = {
    'platform': set(),
    'store': {'platform'},
    'link': {'platform'},
    # The transfer worker and what device actions leave behind, beneath every user of them.
    'actions': {'platform', 'link', 'journal'},
    'edit': {'platform', 'link', 'journal', 'actions'},
    # The program library moves files with the transfer worker and never reaches the page.
    'library': {'platform', 'store', 'link', 'journal', 'actions', 'catalogue', 'edit', 'fleet'},
    # The device page sits above the library it adds to.
    'files': {'platform', 'store', 'link', 'journal', 'actions', 'catalogue', 'admin', 'edit',
              'library'},
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/')
SOURCES = ('.h', '.cpp')


def graph(root):
    folders = {d for d in os.listdir(root)
               if os.path.isdir(os.path.join(root, d)) and not d.startswith('.')}
    edges = collections.Counter()
    for path, dirs, files in os.walk(root):
        dirs[:] = [d for d in dirs if not d.startswith('.') and d != 'build']
        parts = os.path.relpath(path, root).split(os.sep)
        if parts == ['.']:
            continue
        source = parts[0]
        for name in files:
            if not name.endswith(SOURCES):
                continue
            with open(os.path.join(path, name), errors='replace') as text:
                for line in text:
                    match = INCLUDE.match(line)
                    if match and match.group(1) in folders and match.group(1) != source:
                        edges[(source, match.group(1))] += 1
    return edges


def main(args):
    check = '--check' in args
    args = [a for a in args if a != '--check']
    root = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
    edges = graph(root)
    if not check:
        for (source, target), count in sorted(edges.items()):
            print(f'{source:12s} -> {target:12s} {count}')
        return 0
    wrong = [(s, t, n) for (s, t), n in sorted(edges.items())
             if s in ALLOWED and t not in ALLOWED[s]]
    for source, target, count in wrong:
        print(f'{source}/ includes {target}/ ({count} lines): {source}/ may include only '
              f'{", ".join(sorted(ALLOWED[source])) or "nothing of the project"}')
    return 1 if wrong else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))

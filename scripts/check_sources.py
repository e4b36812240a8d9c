#!/usr/bin/env python3
"""Checks that every source file of a deliverable is in exactly one source list.

The deliverables build from explicit lists (`set(<NAME>_SOURCES ...)` in a `<Lib>.cmake` or a
CMakeLists.txt, paths relative to that file's folder), so a file that no list names is silently
left out of the build. Folders named tests/ are left aside: each test names its own sources.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Folders whose sources are built into a deliverable (nested ones keep lists of their own).
FOLDERS = ['platform', 'zarncommon', 'Serializable', 'MObject', 'fetchwire', 'widgetry',
           'zarnkit', 'testsupport', 'src']
SOURCE_SUFFIXES = ('.cpp', '.h', '.hpp', '.ui', '.qrc')
SOURCE_LIST = re.compile(r'^\s*set\(\s*(\w+_SOURCES)\b(.*?)\)', re.M | re.S)
EXECUTABLE = re.compile(r'^\s*add_executable\(\s*\w+\b(.*?)\)', re.M | re.S)


def _walk(folder):
    for dirpath, dirnames, filenames in os.walk(os.path.join(ROOT, folder)):
        dirnames[:] = sorted(d for d in dirnames if d != 'tests')
        for name in sorted(filenames):
            yield os.path.relpath(os.path.join(dirpath, name), ROOT)


def _entries(text):
    text = re.sub(r'#[^\n]*', '', text)
    for match in SOURCE_LIST.finditer(text):
        yield match.group(1), match.group(2).split()
    for match in EXECUTABLE.finditer(text):
        yield 'add_executable', match.group(1).split()


def source_lists():
    """{list name: [source paths relative to the root]}, a list named "<file>:<variable>"."""
    lists = {}
    for folder in FOLDERS:
        for rel in _walk(folder):
            name = os.path.basename(rel)
            if name != 'CMakeLists.txt' and not name.endswith('.cmake'):
                continue
            with open(os.path.join(ROOT, rel), encoding='utf-8') as f:
                text = f.read()
            base = os.path.dirname(rel)
            for variable, words in _entries(text):
                paths = [os.path.normpath(os.path.join(base, w)) for w in words
                         if w.endswith(SOURCE_SUFFIXES) and '$' not in w]
                if paths:
                    lists.setdefault(f'{rel}:{variable}', []).extend(paths)
    return lists


def main():
    lists = source_lists()
    where = {}
    for name, paths in lists.items():
        for path in paths:
            where.setdefault(path, []).append(name)

    problems = []
    on_disk = set()
    for folder in FOLDERS:
        for rel in _walk(folder):
            if rel.endswith(SOURCE_SUFFIXES):
                on_disk.add(rel)
                if rel not in where:
                    problems.append(f'{rel}: in no source list')
    for path, names in sorted(where.items()):
        if len(names) > 1:
            problems.append(f'{path}: in {len(names)} source lists ({", ".join(names)})')
        if path not in on_disk:
            problems.append(f'{path}: listed in {names[0]} but not found')

    for p in problems:
        print(p)
    if problems:
        print(f'check_sources: {len(problems)} problems')
        return 1
    print(f'check_sources: {len(on_disk)} files, each in one of {len(lists)} source lists')
    return 0


if __name__ == '__main__':
    sys.exit(main())

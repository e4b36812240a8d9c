#!/usr/bin/env python3
"""Checks that every quoted include names its library.

A header of the including file's own folder may stay bare ("Page.h"); any other header is
named from the root of the deliverable that holds it ("zarncommon/Files/FileUtils.h"), and only
deliverables that the including one links may be named. Inside src/, a file of the model or
of the generation never names a header of a library above its own. With --fix, bare or
relative includes are rewritten to that form.
"""
import argparse
import os
import re
import sys

import check_sources

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Prefix used in includes -> folder of the source tree. Hostkit is a library of its own inside
# platform/, so SlPlatform's prefix never reaches it.
DELIVERABLES = {
    'platform': 'platform',
    'Hostkit': 'platform/Hostkit',
    'zarncommon': 'zarncommon',
    'Serializable': 'Serializable',
    'MObject': 'MObject',
    'fetchwire': 'fetchwire',
    'widgetry': 'widgetry',
    'zarnkit': 'zarnkit',
    'src': 'src',
    'testsupport': 'testsupport',
    'bench': 'bench',
}

# What each deliverable links, directly or through another; its own prefix is always allowed.
# Serializable's sources are built a second time with MObject/ into Modelcore.
LIBS = ['platform', 'zarncommon', 'Serializable', 'MObject', 'fetchwire', 'widgetry', 'zarnkit',
        'Hostkit']
LINKS = {
    'platform': [],
    'zarncommon': ['platform'],
    'Serializable': ['zarncommon', 'platform', 'MObject'],
    'MObject': ['Serializable', 'zarncommon', 'platform'],
    'fetchwire': ['Serializable', 'zarncommon', 'platform'],
    'widgetry': ['zarncommon', 'platform'],
    'zarnkit': ['widgetry', 'fetchwire', 'Serializable', 'zarncommon', 'platform'],
    'Hostkit': ['fetchwire', 'widgetry', 'Serializable', 'zarncommon', 'platform'],
    'src': LIBS,
    'testsupport': ['platform'],
    'bench': LIBS + ['src', 'testsupport'],
}
# The program's libraries from the bottom up, by source list: each may include its own headers
# and those of the libraries before it.
PROGRAM_UNITS = [('model', 'src/SiteluneModel.cmake'),
                 ('generation', 'src/SiteluneGeneration.cmake'),
                 ('editor', 'src/SiteluneEditor.cmake')]
SKIPPED_DIRS = {'.git', 'node_modules', 'build'}
INCLUDE = re.compile(r'^(\s*#\s*include\s*)"([^"]+)"', re.M)
GENERATED = re.compile(r'(\.moc$|^moc_|^ui_|^qrc_)')


def deliverable_of(rel):
    """The prefix of the deliverable holding a path relative to the root, or None."""
    best = None
    for prefix, folder in DELIVERABLES.items():
        if rel == folder or rel.startswith(folder + '/'):
            if best is None or len(folder) > len(DELIVERABLES[best]):
                best = prefix
    return best


def allowed(prefix, is_test):
    names = {prefix, *LINKS[prefix]}
    if is_test:
        names.add('testsupport')
    return names


def source_files():
    for dirpath, dirnames, filenames in os.walk(ROOT):
        dirnames[:] = [d for d in dirnames
                       if d not in SKIPPED_DIRS and not d.startswith('build')]
        for name in filenames:
            if name.endswith(('.h', '.cpp', '.hpp')):
                rel = os.path.relpath(os.path.join(dirpath, name), ROOT)
                if deliverable_of(rel):
                    yield rel


def qualified(rel):
    prefix = deliverable_of(rel)
    return prefix + rel[len(DELIVERABLES[prefix]):]


def resolve_qualified(name):
    """Source path of an include written from a deliverable's root, or None."""
    head, _, rest = name.partition('/')
    folder = DELIVERABLES.get(head)
    if folder is None or not rest:
        return None
    rel = folder + '/' + rest
    if deliverable_of(rel) != head or not os.path.isfile(os.path.join(ROOT, rel)):
        return None
    return rel


def wanted_form(rel, name, by_basename):
    """The include a file should write for `name`, or None when it cannot be resolved."""
    here = os.path.dirname(rel)
    if resolve_qualified(name):
        target = resolve_qualified(name)
    else:
        local = os.path.normpath(os.path.join(here, name))
        if os.path.isfile(os.path.join(ROOT, local)):
            target = local
        else:
            candidates = by_basename.get(os.path.basename(name), [])
            own = deliverable_of(rel)
            ranked = ([c for c in candidates if deliverable_of(c) == own]
                      or [c for c in candidates
                          if deliverable_of(c) in allowed(own, '/tests/' in '/' + rel)]
                      or candidates)
            if len(ranked) != 1:
                return None
            target = ranked[0]
    if os.path.dirname(target) == here:
        return os.path.basename(target)
    return qualified(target)


def program_units():
    """{source path: index in PROGRAM_UNITS} of the files the program's libraries list."""
    units = {}
    for name, paths in check_sources.source_lists().items():
        for level, (_, list_file) in enumerate(PROGRAM_UNITS):
            if name.startswith(list_file + ':'):
                units.update((path, level) for path in paths)
    return units


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--fix', action='store_true', help='rewrite includes in place')
    args = parser.parse_args()

    files = sorted(source_files())
    by_basename = {}
    for rel in files:
        if rel.endswith('.h'):
            by_basename.setdefault(os.path.basename(rel), []).append(rel)

    units = program_units()
    problems = []
    changed = 0
    for rel in files:
        path = os.path.join(ROOT, rel)
        with open(path, encoding='utf-8', errors='surrogateescape') as f:
            text = f.read()
        own = deliverable_of(rel)
        is_test = '/tests/' in '/' + rel

        def check(match):
            nonlocal changed
            name = match.group(2)
            if GENERATED.search(os.path.basename(name)):
                return match.group(0)
            line = text.count('\n', 0, match.start()) + 1
            wanted = wanted_form(rel, name, by_basename)
            if wanted is None:
                problems.append(f'{rel}:{line}: cannot resolve "{name}"')
                return match.group(0)
            if '/' in wanted:
                lib = wanted.split('/', 1)[0]
                if lib not in allowed(own, is_test):
                    problems.append(f'{rel}:{line}: "{wanted}" belongs to {lib}, '
                                    f'which {own} does not link')
            target = resolve_qualified(wanted) or os.path.join(os.path.dirname(rel), wanted)
            if units.get(target, -1) > units.get(rel, len(PROGRAM_UNITS)):
                problems.append(f'{rel}:{line}: "{wanted}" belongs to the '
                                f'{PROGRAM_UNITS[units[target]][0]}, above the '
                                f'{PROGRAM_UNITS[units[rel]][0]}')
            if wanted != name:
                if args.fix:
                    changed += 1
                    return match.group(1) + '"' + wanted + '"'
                problems.append(f'{rel}:{line}: "{name}" should be written "{wanted}"')
            return match.group(0)

        new_text = INCLUDE.sub(check, text)
        if args.fix and new_text != text:
            with open(path, 'w', encoding='utf-8', errors='surrogateescape') as f:
                f.write(new_text)

    if args.fix:
        print(f'check_includes: {changed} includes rewritten')
    for p in problems:
        print(p)
    if problems:
        print(f'check_includes: {len(problems)} problems in {len(files)} files')
        return 1
    print(f'check_includes: {len(files)} files, every include names its library')
    return 0


if __name__ == '__main__':
    sys.exit(main())

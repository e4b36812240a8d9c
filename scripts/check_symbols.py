#!/usr/bin/env python3
"""Checks that no class or function is defined by two of our shared libraries.

Every library binds its own symbols, but a file that includes one library's header while linked
against another that defines a class of the same name binds that class's constructor to the wrong
one. So a name is exported by one library only. Serializable and Modelcore are the same sources
built twice on purpose, each with a registry of its own: that pair is left out.

    scripts/check_symbols.py [lib folder]      (default: build/lib)
"""
import collections
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LIBRARIES = ['ZarnCommon', 'Serializable', 'Modelcore', 'Fetchwire', 'Widgetry', 'ZarnKit',
             'SlPlatform', 'Hostkit', 'SiteluneModel',
             'SiteluneGeneration', 'SiteluneEditor']
SAME_SOURCES = {'Serializable', 'Modelcore'}

# Instances of the standard library's and Qt's templates are emitted wherever they are used.
FOREIGN = re.compile(r'^(?:(?:typeinfo|typeinfo name|vtable|VTT|construction vtable|guard variable) for )?'
                     r'(?:std::|__gnu_cxx::|__cxxabiv1::|Q[A-Z]\w*<|q[A-Z]\w*<|QtPrivate::|QtMetaTypePrivate::)')


def library_path(folder, name):
    for entry in sorted(os.listdir(folder)):
        if entry.startswith('lib%s.so' % name) and not os.path.islink(os.path.join(folder, entry)):
            return os.path.join(folder, entry)
    return None


# Vague linkage: template instances, inline functions' statics, vtables and type information,
# emitted by every library that uses them.
VAGUE = {'V', 'W', 'u'}


def defined_names(path):
    """Name -> True when the library gives it a definition of its own (not vague linkage)."""
    out = subprocess.run(['nm', '-D', '--defined-only', '-C', path], check=True, capture_output=True,
                         text=True).stdout
    names = {}
    for line in out.splitlines():
        parts = line.split(' ', 2)
        if len(parts) < 3 or parts[1] in ('A', 'U', 'w', 'v'):
            continue
        name = re.sub(r'@.*$', '', parts[2])
        if not FOREIGN.match(name):
            names[name] = names.get(name, False) or parts[1] not in VAGUE
    return names


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'build', 'lib')
    owners = collections.defaultdict(set)
    strong = set()
    for name in LIBRARIES:
        path = library_path(folder, name)
        if path is None:
            print('check_symbols: lib%s.so is missing in %s' % (name, folder), file=sys.stderr)
            return 2
        for symbol, own in defined_names(path).items():
            owners[symbol].add(name)
            if own:
                strong.add(symbol)
    # A name all of whose definitions are vague is one inline definition seen twice; a class
    # defined twice shows through its functions, defined outside the class.
    clashes = collections.defaultdict(list)
    for symbol, libraries in owners.items():
        if len(libraries) > 1 and libraries != SAME_SOURCES and symbol in strong:
            clashes[' and '.join(sorted(libraries))].append(symbol)
    if not clashes:
        print('check_symbols: no name is defined by two libraries')
        return 0
    count = 0
    for libraries, symbols in sorted(clashes.items()):
        print('Defined by %s:' % libraries)
        for symbol in sorted(symbols):
            print('  ' + symbol)
            count += 1
    print('check_symbols: %d names are defined by two libraries' % count, file=sys.stderr)
    return 1


if __name__ == '__main__':
    sys.exit(main())

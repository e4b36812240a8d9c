#!/usr/bin/env python3
"""Prints the include loops of a source folder, largest first.

A unit is a .cpp with its header; unit A depends on unit B when a file of A includes B's
header. A loop is a set of units each of which reaches every other one through includes.

    scripts/include_loops.py [folder]      (default: src, tests left out)
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def units(folder):
    """Unit (path without extension, relative to the root) -> its files."""
    found = {}
    for dirpath, dirnames, filenames in os.walk(os.path.join(ROOT, folder)):
        dirnames[:] = [d for d in dirnames if d != 'tests']
        for name in filenames:
            if name.endswith(('.h', '.cpp')):
                rel = os.path.relpath(os.path.join(dirpath, name), ROOT)
                found.setdefault(os.path.splitext(rel)[0], []).append(rel)
    return found


def edges(found):
    graph = {unit: set() for unit in found}
    for unit, files in found.items():
        for rel in files:
            with open(os.path.join(ROOT, rel), encoding='utf-8', errors='replace') as f:
                text = f.read()
            for inc in INCLUDE.findall(text):
                # Bare names are the including file's own folder; others name the root.
                for candidate in (os.path.join(os.path.dirname(rel), inc), inc):
                    target = os.path.splitext(os.path.normpath(candidate))[0]
                    if target in found and target != unit:
                        graph[unit].add(target)
                        break
    return graph


def loops(graph):
    """Strongly connected components (Tarjan, without recursion)."""
    index, low, on_stack, stack, result = {}, {}, set(), [], []
    counter = 0
    for start in graph:
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(graph[child]))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                if len(component) > 1:
                    result.append(sorted(component))
    return sorted(result, key=len, reverse=True)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else 'src'
    found = units(folder)
    found_loops = loops(edges(found))
    print('%d units in %s; largest include loop: %d units'
          % (len(found), folder, len(found_loops[0]) if found_loops else 0))
    for component in found_loops[:5]:
        print('loop of %d: %s%s' % (len(component), ', '.join(component[:6]),
                                    ', ...' if len(component) > 6 else ''))
    return 0


if __name__ == '__main__':
    sys.exit(main())

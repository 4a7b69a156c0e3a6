#!/usr/bin/env python3
"""Planted layer breaks: each case changes a small clean tree in one way that the layer check
must refuse, naming the file (and line) that breaks it; the clean tree itself passes.
Usage: planted_breaks.py SOURCE_ROOT WORK_FOLDER. Exits 1 naming every case that went wrong."""
import os
import shutil
import subprocess
import sys

CLEAN = {
    'core/Master.h': '#pragma once\n#include <string>\n',
    'core/Master.cpp': '#include "core/Master.h"\n#include "engine/core/Clock.h"\n',
    'engine/core/Clock.h': '#pragma once\n',
    'engine/core/Clock.cpp': '#include "engine/core/Clock.h"\n#include <chrono>\n',
    'engine/sdl/Window.cpp': '#include <SDL2/SDL.h>\n#include "engine/core/Clock.h"\n',
    'modes/gun/CMakeLists.txt': 'propbox_mode(gun)\n',
    'modes/gun/Player.h': '#pragma once\n#include "core/Master.h"\n#include "modes/gun/rules/Magazine.h"\n',
    'modes/gun/rules/Magazine.h': '#pragma once\n#include <cstdint>\n#include "modes/gun/rules/Burst.h"\n',
    'modes/gun/rules/Burst.h': '#pragma once\n#include <vector>\n',
    'modes/saber/CMakeLists.txt': 'propbox_mode(saber)\n',
    'modes/saber/Blade.cpp': '#include "core/Master.h"\n',
    'modes/bottle/CMakeLists.txt': 'propbox_mode(bottle)\n',
    'modes/bottle/DEPS': '# the bottle shooter fires the gun simulator\'s weapons\nmodes/gun\n',
    'modes/bottle/Shot.cpp': '#include "modes/gun/Player.h"\n#include "modes/gun/rules/Magazine.h"\n',
    'tests/core/MasterTest.cpp': '#include <gtest/gtest.h>\n#include "modes/gun/Player.h"\n',
}

# (what is planted, the files changed, what the check must say)
CASES = [
    ('core includes a mode', {'core/Master.cpp': '#include "core/Master.h"\n#include "modes/gun/Player.h"\n'},
     ['core/Master.cpp:2', 'core may not use modes/gun']),
    ('a mode includes a mode its DEPS does not name', {'modes/saber/Blade.cpp': '#include "modes/gun/Player.h"\n'},
     ['modes/saber/Blade.cpp:1', 'modes/saber may not use modes/gun']),
    ('a project header in angle brackets', {'modes/saber/Blade.cpp': '#include <modes/gun/Player.h>\n'},
     ['modes/saber/Blade.cpp:1', 'angle brackets']),
    ('an include through ..', {'modes/gun/Player.h': '#pragma once\n#include "../../core/Master.h"\n'},
     ['modes/gun/Player.h:2', 'relative path']),
    ('an include without its folder', {'modes/saber/Blade.cpp': '#include "Master.h"\n'},
     ['modes/saber/Blade.cpp:1', 'names no folder']),
    ('SDL in engine/core', {'engine/core/Clock.cpp': '#include "engine/core/Clock.h"\n#include <SDL2/SDL.h>\n'},
     ['engine/core/Clock.cpp:2', 'SDL']),
    ('SDL without its folder', {'engine/core/Clock.cpp': '#include "SDL.h"\n'}, ['engine/core/Clock.cpp:1', 'SDL']),
    ('a DEPS cycle', {'modes/gun/DEPS': 'modes/bottle\n'}, ['modes/gun/DEPS', 'modes/bottle/DEPS', 'cycle']),
    ('a DEPS naming no mode', {'modes/saber/DEPS': 'modes/laser\n'}, ['modes/saber/DEPS:1', 'modes/laser']),
    ('rules that use the engine', {'modes/gun/rules/Burst.h': '#pragma once\n#include "engine/core/Clock.h"\n'},
     ['modes/gun/rules/Burst.h:2', 'standard library']),
    ('rules that use a system header', {'modes/gun/rules/Burst.h': '#pragma once\n#include <unistd.h>\n'},
     ['modes/gun/rules/Burst.h:2', 'standard library']),
    ('rules that use the rest of their mode', {'modes/gun/rules/Burst.h': '#include "modes/gun/Player.h"\n'},
     ['modes/gun/rules/Burst.h:1', 'standard library']),
]


def plant(source, work, changes):
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(os.path.join(work, 'tools'))
    for name in ('check-layers', 'layers.txt'):
        shutil.copy2(os.path.join(source, 'tools', name), os.path.join(work, 'tools', name))
    for path, text in {**CLEAN, **changes}.items():
        os.makedirs(os.path.dirname(os.path.join(work, path)), exist_ok=True)
        with open(os.path.join(work, path), 'w', encoding='utf-8') as f:
            f.write(text)
    run = subprocess.run([os.path.join(work, 'tools', 'check-layers'), work], capture_output=True, text=True)
    return run.returncode, run.stdout + run.stderr


def main():
    source, work = sys.argv[1], sys.argv[2]
    wrong = []
    status, out = plant(source, work, {})
    if status != 0:
        wrong.append(f'the clean tree fails:\n{out}')
    for name, changes, expected in CASES:
        status, out = plant(source, work, changes)
        missing = [e for e in expected if e not in out]
        if status == 0 or missing:
            wrong.append(f'{name}: status {status}, missing {missing} in:\n{out}')
    shutil.rmtree(work, ignore_errors=True)
    for w in wrong:
        print(w)
    print(f'{len(CASES) - len(wrong)} of {len(CASES)} planted breaks caught' if not wrong else f'{len(wrong)} wrong')
    return 1 if wrong else 0


if __name__ == '__main__':
    sys.exit(main())

#!/usr/bin/env python3
"""Runs a service unit's ExecStart as systemd reads and confines it.

Usage: run_unit.py UNIT ENVIRONMENT-FILE INSTANCE [NAME=VALUE...]

The environment is systemd's PATH, the file's NAME=value lines and the
NAME=VALUE arguments, nothing else. In ExecStart, %i is the instance, "$$" a "$",
"${NAME}" the variable's value in a word, and a word that is "$NAME" the
value's words split at blanks, none when it is empty; no shell sees them.
The command runs with the unit's CapabilityBoundingSet and its
SystemCallFilter, the calls of each set as systemd-analyze lists them, a
call outside them failing with the unit's SystemCallErrorNumber.
"""
import ctypes
import errno
import os
import re
import shlex
import subprocess
import sys

import seccomp

PR_CAPBSET_DROP = 24
CAPABILITIES = {"CAP_CHOWN": 0, "CAP_DAC_OVERRIDE": 1, "CAP_DAC_READ_SEARCH": 2, "CAP_FOWNER": 3}


def setting(unit_text, name):
    values = re.findall(rf"^{name}=(.*)$", unit_text, re.M)
    if not values:
        sys.exit(f"run_confined: the unit has no {name}")
    return values[-1].split()


def calls_of(name, seen):
    """The system calls of a call or a set of them, sets expanded."""
    if not name.startswith("@"):
        return {name}
    if name in seen:
        return set()
    seen.add(name)
    listing = subprocess.run(["systemd-analyze", "syscall-filter", name], check=True,
                             capture_output=True, text=True).stdout
    calls = set()
    for line in listing.splitlines()[1:]:
        entry = line.strip()
        if entry and not entry.startswith("#"):
            calls |= calls_of(entry, seen)
    return calls


def drop_capabilities(kept):
    libc = ctypes.CDLL(None, use_errno=True)
    last = int(open("/proc/sys/kernel/cap_last_cap").read())
    keep = {CAPABILITIES[name] for name in kept}
    for capability in range(last + 1):
        if capability not in keep and libc.prctl(PR_CAPBSET_DROP, capability, 0, 0, 0) != 0:
            sys.exit(f"run_confined: cannot drop capability {capability}: "
                     f"{os.strerror(ctypes.get_errno())}")


def load_filter(sets, error_name):
    allowed = set()
    for name in sets:
        allowed |= calls_of(name, set())
    refusal = seccomp.ERRNO(getattr(errno, error_name))
    confinement = seccomp.SyscallFilter(defaction=refusal)
    for call in sorted(allowed):
        try:
            confinement.add_rule(seccomp.ALLOW, call)
        except (RuntimeError, ValueError):
            pass  # a call this architecture does not have
    confinement.load()


def environment(path, assignments):
    # As systemd gives every service.
    variables = {"PATH": "/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin"}
    for line in open(path).read().splitlines() + assignments:
        line = line.strip()
        if line and not line.startswith("#"):
            name, _, value = line.partition("=")
            variables[name] = value
    return variables


def command(unit_text, instance, variables):
    words = []
    for word in shlex.split(re.findall(r"^ExecStart=(.*)$", unit_text, re.M)[-1]):
        word = word.replace("%i", instance).replace("%%", "%").replace("$$", "\0")
        whole = re.fullmatch(r"\$([A-Za-z_][A-Za-z0-9_]*)", word)
        if whole:
            words += variables.get(whole[1], "").split()
            continue
        word = re.sub(r"\$\{([A-Za-z_][A-Za-z0-9_]*)\}", lambda m: variables.get(m[1], ""), word)
        words.append(word.replace("\0", "$"))
    return words


def main():
    unit_text = open(sys.argv[1]).read()
    variables = environment(sys.argv[2], sys.argv[4:])
    argv = command(unit_text, sys.argv[3], variables)
    drop_capabilities(setting(unit_text, "CapabilityBoundingSet"))
    load_filter(setting(unit_text, "SystemCallFilter"), setting(unit_text, "SystemCallErrorNumber")[0])
    os.execve(argv[0], argv, variables)


main()

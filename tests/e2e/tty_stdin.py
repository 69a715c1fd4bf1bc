#!/usr/bin/env python3
"""Runs a command with its stdin on a pseudo-terminal of its own (stdout and
stderr stay as they are) and types into it what arrives on this script's
stdin, as a keyboard would. Exits with the command's status (128 + n for a
signal). TallyMan reads keys only from a terminal, so this is how a test
presses Escape while the output goes to a pipe."""
import os
import pty
import subprocess
import sys
import threading


def type_keys(master):
    while True:
        keys = os.read(0, 64)
        if not keys:
            return
        os.write(master, keys)


def drain(master):
    try:
        while os.read(master, 1024):
            pass
    except OSError:
        pass


def main():
    master, slave = pty.openpty()
    child = subprocess.Popen(sys.argv[1:], stdin=slave)
    os.close(slave)
    threading.Thread(target=type_keys, args=(master,), daemon=True).start()
    threading.Thread(target=drain, args=(master,), daemon=True).start()
    status = child.wait()
    sys.exit(128 - status if status < 0 else status)


main()

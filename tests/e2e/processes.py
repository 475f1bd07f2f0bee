"""Processes and files as the tests handle them: waiting for a condition, ending a process,
replacing a file whole, and where libfaketime is."""

import glob
import os
import signal
import subprocess
import time


def libfaketime():
    found = glob.glob("/usr/lib/*/faketime/libfaketime.so.1")
    if not found:
        raise RuntimeError("libfaketime not found: install the Debian package faketime")
    return found[0]


def end_process(proc, sig=signal.SIGTERM, timeout=10):
    """Asks a process to end, and kills it if it has not within `timeout` seconds."""
    if proc.poll() is None:
        proc.send_signal(sig)
    try:
        proc.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


def replace_file(path, text):
    """Writes a file whole, so that a reader sees the old text or the new, never a part."""
    tmp = path + ".new"
    with open(tmp, "w") as f:
        f.write(text)
    os.replace(tmp, path)


def wait_until(predicate, timeout=10.0, interval=0.05, what="condition"):
    end = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)

"""The build runs on older x86-64 processors and answers there as here: tests/cpu_levels_probe.py
run natively and under qemu-x86_64 emulating a Nehalem (the x86-64 baseline and SSE4.2, no AVX)
and a Haswell (AVX2, no AVX-512) prints the same text. On this side the kernels pick their widest
code; emulated, they must take the baseline or the AVX2 code, since the emulator refuses the
instructions its processor lacks (checked first)."""

import os
import platform
import re
import shutil
import signal
import subprocess
import sys
from pathlib import Path

import pytest

import quorbind

QEMU = shutil.which("qemu-x86_64")
PROBE = Path(__file__).with_name("cpu_levels_probe.py")
# Only ends a run that hangs; the probe takes about a second natively and a few emulated.
WATCHDOG_SECONDS = 900

pytestmark = [
    pytest.mark.skipif(
        platform.machine() != "x86_64", reason="the emulated processors are x86-64 and so is the interpreter run"
    ),
    pytest.mark.skipif(QEMU is None, reason="qemu-x86_64 is not on PATH (Debian package qemu-user)"),
]


def qemu_version():
    text = subprocess.run([QEMU, "--version"], capture_output=True, text=True, timeout=WATCHDOG_SECONDS).stdout
    found = re.search(r"version (\d+)\.(\d+)", text)
    return tuple(map(int, found.groups())) if found else ()


# qemu emulates AVX2 from 7.2 on; an older one runs a Haswell without it.
NEEDS_AVX2 = pytest.mark.skipif(
    QEMU is not None and qemu_version() < (7, 2), reason="qemu-x86_64 emulates AVX2 from version 7.2 on"
)


def probe(cpu, *args, cwd):
    """The probe's completed process, natively (cpu None) or on the emulated processor `cpu`,
    importing the quorbind this test imported."""
    package_parent = str(Path(quorbind.__file__).resolve().parent.parent)
    path = os.pathsep.join(p for p in (package_parent, os.environ.get("PYTHONPATH")) if p)
    command = [sys.executable, str(PROBE), *args]
    if cpu is not None:
        command = [QEMU, "-cpu", cpu, *command]
    # In a folder of its own: a refused instruction may leave a core file behind.
    return subprocess.run(
        command,
        env=dict(os.environ, PYTHONPATH=path),
        cwd=cwd,
        capture_output=True,
        text=True,
        encoding="utf-8",
        timeout=WATCHDOG_SECONDS,
    )


def refused(completed):
    """True when the process ended on an illegal instruction (qemu reports it as the signal, or as
    its exit status 128 + signal)."""
    return completed.returncode in (-signal.SIGILL, 128 + signal.SIGILL) and "executed" not in completed.stdout


@pytest.mark.parametrize(
    "cpu, instruction, runs",
    [
        ("Nehalem", "avx2", False),
        pytest.param("Haswell", "avx2", True, marks=NEEDS_AVX2),
        pytest.param("Haswell", "avx512", False, marks=NEEDS_AVX2),
    ],
)
def test_the_emulated_processors_run_only_their_instructions(cpu, instruction, runs, tmp_path):
    completed = probe(cpu, instruction, cwd=tmp_path)
    if runs:
        assert completed.returncode == 0 and completed.stdout == "executed\n", completed.stderr[-2000:]
    else:
        assert refused(completed), (completed.returncode, completed.stdout, completed.stderr[-2000:])


@pytest.fixture(scope="module")
def native_answers(tmp_path_factory):
    completed = probe(None, cwd=tmp_path_factory.mktemp("native"))
    assert completed.returncode == 0, completed.stderr[-2000:]
    return completed.stdout


@pytest.mark.parametrize("cpu", ["Nehalem", pytest.param("Haswell", marks=NEEDS_AVX2)])
def test_older_processors_give_the_same_answers(cpu, native_answers, tmp_path):
    completed = probe(cpu, cwd=tmp_path)
    assert completed.returncode == 0, completed.stderr[-2000:]
    assert completed.stdout == native_answers

"""The generated Unicode case tables are the generator's output, unedited."""

import hashlib
import pathlib
import subprocess
import sys
import unicodedata

import pytest

ROOT = pathlib.Path(__file__).resolve().parent.parent
TABLES = ROOT / "core" / "util" / "unicode_case_tables.hpp"
GENERATOR = ROOT / "tools" / "gen_unicode_case.py"
TABLES_SHA256 = "8d41718dbfc58fc3864e32208dc8e3ed9b3b54ac5118aa052b98589ec1796558"
TABLES_UNICODE_VERSION = "14.0.0"


def test_committed_tables_are_unchanged():
    assert hashlib.sha256(TABLES.read_bytes()).hexdigest() == TABLES_SHA256


@pytest.mark.skipif(
    unicodedata.unidata_version != TABLES_UNICODE_VERSION, reason="this interpreter has another Unicode version"
)
def test_generator_reproduces_the_tables():
    generated = subprocess.run([sys.executable, str(GENERATOR)], check=True, capture_output=True).stdout
    assert generated == TABLES.read_bytes()

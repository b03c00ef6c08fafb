"""The generated Unicode case tables are the generator's output, unedited, and the model of them
that other tests take as their reference lowercases as the running interpreter does, except where
the two Unicode versions differ."""

import hashlib
import pathlib
import subprocess
import sys
import unicodedata

import pytest

import unicode_case

ROOT = pathlib.Path(__file__).resolve().parent.parent
TABLES = unicode_case.TABLES
GENERATOR = ROOT / "tools" / "gen_unicode_case.py"
TABLES_SHA256 = "8d41718dbfc58fc3864e32208dc8e3ed9b3b54ac5118aa052b98589ec1796558"
SIGMA = unicode_case.CAPITAL_SIGMA


def test_committed_tables_are_unchanged():
    assert hashlib.sha256(TABLES.read_bytes()).hexdigest() == TABLES_SHA256
    assert unicode_case.VERSION == "14.0.0"


@pytest.mark.skipif(
    unicodedata.unidata_version != unicode_case.VERSION, reason="this interpreter has another Unicode version"
)
def test_generator_reproduces_the_tables():
    generated = subprocess.run([sys.executable, str(GENERATOR)], check=True, capture_output=True).stdout
    assert generated == TABLES.read_bytes()


# U+1734 HANUNOO SIGN PAMUDPOD: a nonspacing mark, so case-ignorable, up to Unicode 13.0; a
# spacing mark from 14.0 on.
RECLASSIFIED = {"\u1734"}


def lowercased(lower, ch):
    """The character alone, and as the context of a capital sigma: its mapping, and whether it is
    cased or case-ignorable to the final-sigma rule."""
    return lower(ch), lower(ch + SIGMA), lower("A" + ch + SIGMA)


def version(text):
    return tuple(int(part) for part in text.split("."))


def test_the_model_differs_from_this_interpreter_only_where_the_unicode_versions_do():
    points = (chr(c) for c in range(sys.maxunicode + 1) if not 0xD800 <= c <= 0xDFFF)
    differing = [ch for ch in points if lowercased(str.lower, ch) != lowercased(unicode_case.lower, ch)]
    here, tables = version(unicodedata.unidata_version), version(unicode_case.VERSION)
    if here < tables:
        # Characters this interpreter's database does not assign yet, or classes otherwise.
        assert all(unicodedata.category(ch) == "Cn" or ch in RECLASSIFIED for ch in differing)
    elif here > tables:
        # Characters of which the tables know no case: added, or given a case, after their version.
        known = unicode_case.LOWER.keys() | unicode_case.CASED | unicode_case.CASE_IGNORABLE
        assert not known.intersection(differing)
    else:
        assert differing == []

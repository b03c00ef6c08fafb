"""Unicode lowercasing as the module does it, read from its committed case tables.

The module lowercases with tables of one Unicode version, whatever Python runs it; str.lower()
follows the running interpreter's version. This model is the reference for the module's
lowercasing on every Python: the full default lowercase mapping, capital sigma by the Final_Sigma
rule, with the tables' mappings and properties.
"""

import pathlib
import re

TABLES = pathlib.Path(__file__).resolve().parent.parent / "core" / "util" / "unicode_case_tables.hpp"
CAPITAL_SIGMA = "\u03a3"


def _numbers(text, array):
    body = text.split(f" {array}[] = {{\n", 1)[1].split("\n};", 1)[0]
    return [int(number, 16) for number in re.findall(r"0x([0-9A-F]+)", body)]


def _code_points(numbers):
    return {chr(c) for first, last in zip(numbers[::2], numbers[1::2]) for c in range(first, last + 1)}


def _load():
    text = TABLES.read_text(encoding="utf-8")
    version = re.search(r'kUnicodeVersion = "([0-9.]+)";', text).group(1)
    single = _numbers(text, "kSingleLower")
    multi = _numbers(text, "kMultiLower")
    lower = {chr(c): chr(to) for c, to in zip(single[::2], single[1::2])}
    for i in range(0, len(multi), 4):
        lower[chr(multi[i])] = "".join(chr(c) for c in multi[i + 1 : i + 4] if c)
    ignorable = _code_points(_numbers(text, "kCaseIgnorable"))
    return version, lower, ignorable, _code_points(_numbers(text, "kCasedNotIgnorable"))


# The tables' Unicode version; each character's lowercase where it is not the character itself;
# the case-ignorable characters; and the cased ones that are not case-ignorable, the only cased
# characters that the final-sigma rule asks about.
VERSION, LOWER, CASE_IGNORABLE, CASED = _load()


def _cased_after_ignorables(text, indexes):
    for i in indexes:
        if text[i] not in CASE_IGNORABLE:
            return text[i] in CASED
    return False


def lower(text):
    """The full default lowercase of the text, as the module computes it."""
    out = []
    for i, ch in enumerate(text):
        if ch == CAPITAL_SIGMA:
            final = _cased_after_ignorables(text, range(i - 1, -1, -1)) and not _cased_after_ignorables(
                text, range(i + 1, len(text))
            )
            out.append("\u03c2" if final else "\u03c3")
        else:
            out.append(LOWER.get(ch, ch))
    return "".join(out)

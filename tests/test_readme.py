"""The README's examples run as written: every Python block prints exactly what the text block
right after it shows. Shell blocks are left alone."""

import contextlib
import io
import re
from pathlib import Path

import pytest

README = Path(__file__).resolve().parent.parent / "README.md"

# A fenced block: its info word, then its body up to the closing fence.
FENCE = re.compile(r"^```(\w*)[^\n]*\n(.*?)^```[ \t]*$", re.S | re.M)
PYTHON = {"python", "py"}
OUTPUT = {"text"}


def examples(text):
    """(line of the code's first line, code, the output block's text or None), one per Python block."""
    blocks = list(FENCE.finditer(text))
    found = []
    for i, block in enumerate(blocks):
        if block.group(1) not in PYTHON:
            continue
        after = blocks[i + 1] if i + 1 < len(blocks) else None
        shown = None
        if after and after.group(1) in OUTPUT and not text[block.end() : after.start()].strip():
            shown = after.group(2)
        found.append((text.count("\n", 0, block.start(2)) + 1, block.group(2), shown))
    return found


EXAMPLES = examples(README.read_text(encoding="utf-8"))


def test_every_example_shows_its_output():
    # The tour covers cards, a flop, ranges, preflop equity, a solve, a table hand and a hand log.
    assert len(EXAMPLES) >= 7
    assert [line for line, _, shown in EXAMPLES if shown is None] == []


@pytest.mark.parametrize(("line", "code", "shown"), EXAMPLES, ids=[f"line {e[0]}" for e in EXAMPLES])
def test_example_prints_what_it_shows(line, code, shown):
    # Blank lines in front keep the README's line numbers in a traceback; each example gets a
    # namespace of its own, so one that leans on another's names fails.
    program = compile("\n" * (line - 1) + code, str(README), "exec")
    printed = io.StringIO()
    with contextlib.redirect_stdout(printed):
        exec(program, {"__name__": "__readme__"})
    assert printed.getvalue() == shown

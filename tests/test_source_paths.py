"""The module names its source files, in the locations internal failures report, by their paths in
the project, never by the folder it was built in."""

import re
from pathlib import Path

import _quorbind


def test_source_locations_are_project_paths():
    binary = Path(_quorbind.__file__).read_bytes()
    sources = set(re.findall(rb"[\w./-]*\b(?:core|bindings|scorewheel)/[\w/]+\.[ch]pp", binary))
    assert b"core/casino/dealer/dealer.cpp" in sources
    absolute = sorted(source.decode() for source in sources if source.startswith(b"/"))
    assert not absolute, absolute[:5]

"""Poker analysis and simulation; every name of the native module ``_quorbind``."""

from _quorbind import *  # noqa: F401,F403
from _quorbind import __all__  # noqa: F401

import pytest

from quorbind import Rank, Ranks


@pytest.mark.parametrize(
    "text, ranks, flags",
    [("A K Q", [Rank.ACE, Rank.KING, Rank.QUEEN], 7168), ("A A", [Rank.ACE, Rank.ACE], 4096),
     ("0", [Rank.TEN], 0x100), ("a\tk\nq", [Rank.ACE, Rank.KING, Rank.QUEEN], 7168),
     (" 2 3 t j ", [Rank.DEUCE, Rank.TREY, Rank.TEN, Rank.JACK], 0x303)],
)
def test_parse(text, ranks, flags):
    parsed = Ranks.parse(text)
    assert parsed.to_list() == ranks
    assert parsed.count() == len(parsed) == len(ranks)
    assert parsed.sum_or() == flags
    assert repr(parsed) == str(parsed) == f"Ranks(count={len(ranks)})"


@pytest.mark.parametrize(
    "text, message",
    [("10", "Invalid Card Index Error"), ("AK", "Invalid Card Index Error"), ("1", "Invalid Rank Index Error"),
     ("A, K", "Invalid Card Index Error"), ("", "Invalid Rank Index Error"), (" \t\n", "Invalid Rank Index Error"),
     ("A x KK", "Invalid Rank Index Error"), ("A KK x", "Invalid Card Index Error"),
     ("♠", "Invalid Rank Index Error")],
)
def test_parse_errors(text, message):
    with pytest.raises(ValueError, match=f"^{message}$"):
        Ranks.parse(text)


def test_identity_semantics():
    a, b = Ranks.parse("A"), Ranks.parse("A")
    assert a != b and a == a
    with pytest.raises(TypeError, match="^argument 's': "):
        Ranks.parse(None)

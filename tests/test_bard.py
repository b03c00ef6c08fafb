import pytest

from quorbind import Bard, Card, Cards, Rank, Suit

GUIDE = "🂡🂮🂭🂫🂪🂩🂨🂧🂦🂥🂤🂣🂢🂱🂾🂽🂻🂺🂹🂸🂷🂶🂵🂴🂳🂲🃁🃎🃍🃋🃊🃉🃈🃇🃆🃅🃄🃃🃂🃑🃞🃝🃛🃚🃙🃘🃗🃖🃕🃔🃓🃒"
BLANK_TEXT = "0000_00000000_00000000_00000000_00000000_00000000_00000000"


def bard(text):
    return Bard.from_cards(Cards.parse(text))


@pytest.mark.parametrize(
    "text, value",
    [("2c", 1), ("Ac", 1 << 12), ("2d", 1 << 13), ("Ad", 1 << 25), ("2h", 1 << 26), ("Ah", 1 << 38),
     ("2s", 1 << 39), ("As", 1 << 51), ("As Ks", (1 << 51) + (1 << 50))],
)
def test_bit_layout(text, value):
    assert bard(text).as_u64() == value
    if " " not in text:
        assert Bard.from_card(Card.parse(text)).as_u64() == value


def test_every_card_has_its_own_bit_in_deck_order():
    deck = Cards.deck().to_list()
    assert [Bard.from_card(c).as_u64() for c in deck] == [1 << (51 - i) for i in range(52)]
    assert bard(str(Cards.deck())) == Bard.ALL


def test_constants_and_display():
    assert Bard.ALL.as_u64() == 2**52 - 1 and Bard.BLANK.as_u64() == 0
    assert Bard.ALL is Bard.ALL
    assert str(Bard.BLANK) == BLANK_TEXT
    assert str(Bard.ALL) == BLANK_TEXT.replace("0", "1")
    assert str(bard("As Ks")) == "1100_00000000_00000000_00000000_00000000_00000000_00000000"
    assert len(str(bard("2c"))) == 58 and str(bard("2c")).endswith("00000001")
    assert Bard.from_card(Card.from_rank_suit(Rank.ACE, Suit.BLANK)) == Bard.BLANK


def test_high_bits_are_kept_but_hold_no_cards():
    high = Bard.from_u64(2**52)
    assert high.to_cards().is_empty() and high != Bard.BLANK
    assert str(high) == "1000_00000000_00000000_00000000_00000000_00000000_000000000"
    top = Bard.from_u64(2**63)
    assert [len(p) for p in str(top).split("_")] == [4, 8, 8, 8, 8, 8, 16, 4] and len(str(top)) == 71
    # Sixty digits end on a separator position, so the text ends with one.
    assert str(Bard.from_u64(2**59)) == "1" + "0" * 3 + "".join("_" + "0" * 8 for _ in range(5)) + "_" + "0" * 16 + "_"
    assert Bard.from_u64(2**64 - 1).as_u64() == 2**64 - 1


def test_conversion_back_to_cards_is_deck_order():
    for text in ("2c Ac 2s As", "As 2s Ac 2c", "Ac 2c As 2s"):
        assert str(bard(text).to_cards()) == "A♠ 2♠ A♣ 2♣"
    assert Bard.BLANK.to_cards().is_empty()


def test_fold_in_returns_new_value():
    mask = bard("As")
    assert mask.fold_in(Card.parse("As")) == mask
    bigger = mask.fold_in(Card.parse("2c"))
    assert bigger.as_u64() == (1 << 51) + 1 and mask.as_u64() == 1 << 51


@pytest.mark.parametrize("value, expected", [(2**64 - 1, -2), (2**64 - 2, -2), (2**63, -(2**63)), (5, 5), (0, 0)])
def test_hash_is_signed_value(value, expected):
    assert hash(Bard.from_u64(value)) == expected


def test_comparison_and_repr():
    assert (bard("2c") == 1) is False and bard("2c") != 1
    assert bard("As Ks") == bard("Ks As") and not (bard("As") != bard("As"))
    with pytest.raises(TypeError):
        bard("As") < bard("Ks")
    assert repr(bard("As")) == "Bard.from_u64(2251799813685248)"
    assert eval(repr(Bard.from_u64(2**64 - 1))) == Bard.from_u64(2**64 - 1)
    assert len({bard("As"), bard("As"), bard("Ks")}) == 2


def test_argument_errors():
    with pytest.raises(OverflowError):
        Bard.from_u64(-1)
    with pytest.raises(OverflowError):
        Bard.from_u64(2**64)
    with pytest.raises(TypeError, match="^argument 'card': "):
        Bard.from_card("As")
    with pytest.raises(TypeError, match="^argument 'cards': "):
        Bard.from_cards([Card.parse("As")])
    with pytest.raises(TypeError, match="^cannot create 'builtins.Bard' instances$"):
        Bard()


def test_guided_string():
    assert bard("As").as_guided_string() == GUIDE + "\n" + "1000" + BLANK_TEXT[4:]

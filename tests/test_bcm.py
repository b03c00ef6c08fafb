"""Binary card map entries (SevenFiveBCM, IndexCardMap) and how their CSV writers fail."""

import os
import subprocess
import sys
import textwrap
import time

import pytest

from quorbind import Bard, Cards, IndexCardMap, SevenFiveBCM

ROYAL_MASK = 2**52 - 2**47
CLASSES = [SevenFiveBCM, IndexCardMap]


def empty_cards():
    cards = Cards.parse("As")
    cards.draw(1)
    return cards


def bits(bard):
    return bin(bard.as_u64()).count("1")


def test_five_cards_royal_flush():
    bcm = SevenFiveBCM.from_cards(Cards.parse("As Ks Qs Js Ts"))
    assert (bcm.rank, bcm.bc.as_u64(), bcm.best.as_u64()) == (1, ROYAL_MASK, ROYAL_MASK)
    assert isinstance(bcm.bc, Bard) and bcm.bc == bcm.best
    icm = IndexCardMap.from_cards(Cards.parse("As Ks Qs Js Ts"))
    assert (icm.rank, icm.cards, icm.best) == (1, "A♠ K♠ Q♠ J♠ T♠", "A♠ K♠ Q♠ J♠ T♠")


def test_five_cards_keep_their_input_order_in_text_form():
    icm = IndexCardMap.from_cards(Cards.parse("Ts Js Qs Ks As"))
    assert (icm.cards, icm.best, icm.rank) == ("T♠ J♠ Q♠ K♠ A♠", "T♠ J♠ Q♠ K♠ A♠", 1)
    assert SevenFiveBCM.from_cards(Cards.parse("Ts Js Qs Ks As")).bc.as_u64() == ROYAL_MASK


@pytest.mark.parametrize(
    "text, rank, cards, best",
    [
        ("As Ks Qs Js Ts 9s 8s", 1, "A♠ K♠ Q♠ J♠ T♠ 9♠ 8♠", "A♠ K♠ Q♠ J♠ T♠"),
        # A full house shows the three of a kind first, then the pair; the third pair cannot play.
        ("2c Kh 9d Kd 2s Ks 5h", 190, "2♣ K♥ 9♦ K♦ 2♠ K♠ 5♥", "K♠ K♥ K♦ 2♠ 2♣"),
        # The straight beats the pair of kings; the wheel shows its ace last.
        ("Ah 2c 3d 4s 5h Kc Kd", 1609, "A♥ 2♣ 3♦ 4♠ 5♥ K♣ K♦", "5♥ 4♠ 3♦ 2♣ A♥"),
        # Two ways to make aces and kings with a queen: the first subset stays.
        ("As Ah Ks Kh Qs Qh 2c", 2468, "A♠ A♥ K♠ K♥ Q♠ Q♥ 2♣", "A♠ A♥ K♠ K♥ Q♠"),
    ],
)
def test_seven_cards_best_five(text, rank, cards, best):
    icm = IndexCardMap.from_cards(Cards.parse(text))
    assert (icm.rank, icm.cards, icm.best) == (rank, cards, best)
    bcm = SevenFiveBCM.from_cards(Cards.parse(text))
    assert bcm.rank == rank and bits(bcm.bc) == 7
    assert bcm.bc == Bard.from_cards(Cards.parse(text))
    assert bcm.best == Bard.from_cards(Cards.parse(best))


@pytest.mark.parametrize("cls", CLASSES)
@pytest.mark.parametrize("text", ["As Ks Qs Js Ts 9s", "As Ks Qs Js Ts 9s 8s 7s", "As", None])
def test_other_counts_are_refused(cls, text):
    cards = empty_cards() if text is None else Cards.parse(text)
    with pytest.raises(ValueError, match="^Invalid Card Count Error$"):
        cls.from_cards(cards)


def test_texts():
    bcm = SevenFiveBCM.from_cards(Cards.parse("As Ks Qs Js Ts 9s 8s"))
    assert repr(bcm) == f"SevenFiveBCM(rank=1, bc={2**52 - 2**45}, best={ROYAL_MASK})"
    icm = IndexCardMap.from_cards(Cards.parse("As Ks Qs Js Ts 9s 8s"))
    assert repr(icm) == "IndexCardMap(rank=1, cards='A♠ K♠ Q♠ J♠ T♠ 9♠ 8♠', best='A♠ K♠ Q♠ J♠ T♠')"
    assert str(bcm) == repr(bcm) and str(icm) == repr(icm)
    assert SevenFiveBCM.default_csv_path == "generated/bcm.csv"


@pytest.mark.parametrize("cls", CLASSES)
def test_comparison_and_hashing(cls):
    a = cls.from_cards(Cards.parse("As Ks Qs Js Ts 9s 8s"))
    b = cls.from_cards(Cards.parse("8s 9s Ts Js Qs Ks As"))
    other = cls.from_cards(Cards.parse("2c 3c 4c 5c 7d"))
    assert a == cls.from_cards(Cards.parse("As Ks Qs Js Ts 9s 8s")) and not a != a
    assert a != other and not a == other
    # Same cards and best five, but the text form keeps the input order.
    assert (a == b) is (cls is SevenFiveBCM)
    assert a != "x" and not a == 1
    with pytest.raises(TypeError):
        a < b  # noqa: B015
    with pytest.raises(TypeError):
        hash(a)


@pytest.mark.parametrize("cls", CLASSES)
def test_no_constructor_and_argument_types(cls):
    with pytest.raises(TypeError, match=rf"^cannot create 'builtins.{cls.__name__}' instances$"):
        cls()
    with pytest.raises(TypeError, match="^argument 'cards': "):
        cls.from_cards("As Ks Qs Js Ts")
    with pytest.raises(TypeError, match="^argument 'path': "):
        cls.generate_csv(5)


@pytest.mark.parametrize("cls", CLASSES)
def test_generate_into_missing_directory(cls, tmp_path):
    with pytest.raises(ValueError, match=r"^No such file or directory \(os error 2\)$"):
        cls.generate_csv(str(tmp_path / "missing" / "bcm.csv"))
    assert list(tmp_path.iterdir()) == []


@pytest.mark.parametrize("cls", CLASSES)
def test_generate_onto_a_directory(cls, tmp_path):
    with pytest.raises(ValueError, match=r"^Is a directory \(os error 21\)$"):
        cls.generate_csv(str(tmp_path))
    assert list(tmp_path.iterdir()) == []


@pytest.mark.parametrize("cls", CLASSES)
def test_generate_refuses_a_nul_in_the_path(cls, tmp_path):
    # Read only up to the NUL, the path would name the directory instead.
    with pytest.raises(ValueError, match="^file name contained an unexpected NUL byte$"):
        cls.generate_csv(str(tmp_path) + "\0bcm.csv")
    assert list(tmp_path.iterdir()) == []


# Runs the writer in a child process whose file size limit makes a write fail part-way.
FAILING_WRITE = textwrap.dedent(
    """
    import resource, signal, sys
    import quorbind
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    resource.setrlimit(resource.RLIMIT_FSIZE, (4 * 1024 * 1024, resource.RLIM_INFINITY))
    try:
        getattr(quorbind, sys.argv[1]).generate_csv(sys.argv[2])
    except ValueError as error:
        print(error)
    """
)


@pytest.mark.parametrize("cls", CLASSES)
def test_failed_write_keeps_the_existing_file(cls, tmp_path):
    target = tmp_path / "bcm.csv"
    target.write_text("bc,best,rank\nearlier content\n")
    done = subprocess.run(
        [sys.executable, "-c", FAILING_WRITE, cls.__name__, str(target)],
        capture_output=True, text=True, env=os.environ.copy(), timeout=120,
    )
    assert done.returncode == 0, done.stderr
    assert done.stdout == "File too large (os error 27)\n"
    assert target.read_text() == "bc,best,rank\nearlier content\n"
    assert [p.name for p in tmp_path.iterdir()] == ["bcm.csv"]


GENERATE = "import sys, quorbind; getattr(quorbind, sys.argv[1]).generate_csv(sys.argv[2])"


def kill_part_way(cls, target):
    """Starts a full write in a child process and kills it outright once its file holds data."""
    temp = target.with_name(target.name + ".tmp")
    child = subprocess.Popen([sys.executable, "-c", GENERATE, cls.__name__, str(target)], env=os.environ.copy())
    try:
        deadline = time.monotonic() + 120
        while time.monotonic() < deadline and not (temp.exists() and temp.stat().st_size > 0):
            time.sleep(0.001)
    finally:
        child.kill()
        child.wait()


@pytest.mark.parametrize("cls", CLASSES)
def test_killed_runs_leave_one_temporary_file(cls, tmp_path):
    target = tmp_path / "bcm.csv"
    target.write_text("bc,best,rank\nearlier content\n")
    for _ in range(2):
        kill_part_way(cls, target)
        assert sorted(p.name for p in tmp_path.iterdir()) == ["bcm.csv", "bcm.csv.tmp"]
    assert target.read_text() == "bc,best,rank\nearlier content\n"
    # The next write takes the leftover over; failing, it removes it.
    done = subprocess.run(
        [sys.executable, "-c", FAILING_WRITE, cls.__name__, str(target)],
        capture_output=True, text=True, env=os.environ.copy(), timeout=120,
    )
    assert done.stdout == "File too large (os error 27)\n", done.stderr
    assert [p.name for p in tmp_path.iterdir()] == ["bcm.csv"]


def creates_files_in(directory):
    try:
        (directory / "probe").touch()
    except PermissionError:
        return False
    (directory / "probe").unlink()
    return True


@pytest.mark.parametrize("cls, first_row", [(SevenFiveBCM, f"{ROYAL_MASK},{ROYAL_MASK},1"),
                                            (IndexCardMap, "A♠ K♠ Q♠ J♠ T♠,A♠ K♠ Q♠ J♠ T♠,1")])
def test_writable_file_in_a_read_only_directory_is_written_in_place(cls, first_row, tmp_path):
    target = tmp_path / "bcm.csv"
    target.write_text("earlier content\n")
    tmp_path.chmod(0o555)
    try:
        if creates_files_in(tmp_path):
            pytest.skip("this process writes any directory (root); the C++ writer test covers it as nobody")
        # The size limit stops the write part-way; what it wrote shows it went to the target.
        done = subprocess.run(
            [sys.executable, "-c", FAILING_WRITE, cls.__name__, str(target)],
            capture_output=True, text=True, env=os.environ.copy(), timeout=120,
        )
    finally:
        tmp_path.chmod(0o755)
    assert done.stdout == "File too large (os error 27)\n", done.stderr
    assert [p.name for p in tmp_path.iterdir()] == ["bcm.csv"]
    assert target.read_text(encoding="utf-8", errors="replace").split("\n")[:2] == [
        "bc,best,rank" if cls is SevenFiveBCM else "Cards,Best,Rank", first_row]

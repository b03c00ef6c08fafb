"""Reading whole Pluribus hand logs: line ends, bad lines, unreadable files, bounds and Ctrl-C."""

import os
import signal
import subprocess
from contextlib import contextmanager

import pytest

from alarms import ctrl_c_raises
from quorbind import Pluribus


def hand_line(i):
    board = ["", "/3h7s5c", "/3h7s5c/Kd", "/3h7s5c/Kd/2c"][i % 4]
    return f"STATE:{i}:r{i % 900 + 100}ffc/cf:Qc4h|Tc9c|8sAs{board}:-{i % 7}|0|{i % 7}:alice|bob|carol"


def write(tmp_path, data, name="log.txt"):
    path = tmp_path / name
    path.write_bytes(data if isinstance(data, bytes) else data.encode())
    return str(path)


def same_records(got, lines):
    return [(hand.raw, str(hand)) for hand in got] == [(text, str(Pluribus.parse(text))) for text in lines]


def test_many_thousands_of_lines_with_crlf_ends_and_lines_that_do_not_parse(tmp_path):
    lines, valid = [], []
    for i in range(20000):
        if i % 97 == 0:
            lines.append(["", "# a comment", "STATE:x:cc:AsKs:0:a", "hand history v1"][i % 4])
        else:
            lines.append(hand_line(i))
            valid.append(hand_line(i))
    hands = Pluribus.read_log(write(tmp_path, "\r\n".join(lines) + "\r\n"))
    assert same_records(hands, valid)
    assert all(hand.players[-1] == "carol" for hand in hands)


@pytest.mark.parametrize(
    "data, indexes",
    [
        ("", []),
        ("\n\n\r\n", []),
        (hand_line(1), [1]),  # the last line needs no line feed
        (hand_line(1) + "\n" + hand_line(2), [1, 2]),
        (hand_line(1) + "\n\n" + hand_line(2) + "\n", [1, 2]),
        ("header\n" + hand_line(1) + "\r\n\r\n# note\n" + hand_line(2) + "\r\n", [1, 2]),
        ("STATE:1:cc:AsKs:0\nSTATE:-2:c:AsKs:0:a\n" + hand_line(3), [3]),
    ],
)
def test_lines_in_file_order(tmp_path, data, indexes):
    assert [hand.index for hand in Pluribus.read_log(write(tmp_path, data))] == indexes


def test_a_carriage_return_is_removed_only_before_a_line_feed(tmp_path):
    hands = Pluribus.read_log(write(tmp_path, "STATE:1:c:AsKs:0:a\r\r\nSTATE:2:c:AsKs:0:b\r"))
    assert [hand.players for hand in hands] == [["a\r"], ["b\r"]]


@pytest.mark.parametrize(
    "bad",
    [b"\xff", b"\xc0\xaf", b"\xed\xa0\x80", b"\xf4\x90\x80\x80", b"caf\xc3", b"\x80", b"\xe2\x82"],
)
def test_reading_stops_at_the_first_line_that_is_not_utf8(tmp_path, bad):
    data = b"\n".join([hand_line(1).encode(), "STATE:2:c:AsKs:0:\u00e9\u2660".encode(),
                       b"STATE:3:c:AsKs:0:" + bad, hand_line(4).encode()])
    hands = Pluribus.read_log(write(tmp_path, data))
    assert [hand.index for hand in hands] == [1, 2]
    assert hands[1].players == ["\u00e9\u2660"]


def test_a_bad_last_line_without_line_feed_is_dropped(tmp_path):
    hands = Pluribus.read_log(write(tmp_path, hand_line(1).encode() + b"\nSTATE:2:c:AsKs:0:\xff"))
    assert [hand.index for hand in hands] == [1]


def test_a_line_beyond_the_length_bound_ends_the_reading(tmp_path):
    long_name = "x" * (8 << 20)
    data = "\n".join([hand_line(1), "STATE:2:c:AsKs:0:" + long_name, hand_line(3)])
    assert [hand.index for hand in Pluribus.read_log(write(tmp_path, data))] == [1]


# A read buffer of a power-of-two size may end between "\r" and "\n" or inside a character.
@pytest.mark.parametrize("boundary", [4096, 8192, 16384, 65536])
@pytest.mark.parametrize("shift", [-2, -1, 0, 1])
def test_line_ends_and_characters_across_read_boundaries(tmp_path, boundary, shift):
    first, second = "STATE:1:c:AsKs:0:", "STATE:2:c:AsKs:0:"
    crlf_name = "x" * (boundary - 1 + shift - len(first))  # its "\r" at byte boundary - 1 + shift
    second_start = boundary + 1 + shift
    spade_at = 2 * boundary - 1 - shift % 2  # the spade's bytes straddle byte 2 * boundary
    wide_name = "y" * (spade_at - second_start - len(second)) + "\u2660\u00e9"
    data = first + crlf_name + "\r\n" + second + wide_name + "\r\n" + hand_line(3)
    assert data.encode().index("\u2660".encode()) == spade_at
    hands = Pluribus.read_log(write(tmp_path, data))
    assert [hand.players for hand in hands] == [[crlf_name], [wide_name], ["alice", "bob", "carol"]]


def test_a_long_line_within_the_bound_is_read(tmp_path):
    name = "\u00e9" * (1 << 20)  # 2 MB of two-byte characters across many reads
    hands = Pluribus.read_log(write(tmp_path, "\n".join([hand_line(1), "STATE:2:c:AsKs:0:" + name, hand_line(3)])))
    assert [hand.index for hand in hands] == [1, 2, 3]
    assert hands[1].players == [name]


@pytest.mark.parametrize("path", ["/nonexistent/log.txt", "", "\0", "log\0.txt", "/"])
def test_files_that_cannot_be_read_give_an_empty_list(path):
    assert Pluribus.read_log(path) == []


def test_a_path_with_a_nul_is_not_cut_at_the_nul(tmp_path):
    path = write(tmp_path, hand_line(1))
    assert Pluribus.read_log(path + "\0ignored") == []


def test_a_directory_gives_an_empty_list(tmp_path):
    assert Pluribus.read_log(str(tmp_path)) == []


def test_an_unreadable_file_gives_an_empty_list(tmp_path):
    path = write(tmp_path, hand_line(1))
    os.chmod(path, 0)
    if os.access(path, os.R_OK):
        pytest.skip("running with rights that read any file")
    assert Pluribus.read_log(path) == []


def test_an_endless_device_is_bounded():
    assert Pluribus.read_log("/dev/zero") == []


def test_a_fifo_without_writer_reads_as_empty(tmp_path):
    path = str(tmp_path / "fifo")
    os.mkfifo(path)
    assert Pluribus.read_log(path) == []


# read_log keeps the interpreter lock, so writers and the Ctrl-C sender run as other processes.
@pytest.fixture
def fifo_writer(tmp_path):
    """Starts a process writing into a new FIFO; an idle reader keeps the writer from failing."""
    path = str(tmp_path / "fifo")
    os.mkfifo(path)
    idle_reader = os.open(path, os.O_RDONLY | os.O_NONBLOCK)
    processes = []

    def start(command):
        write_end = os.open(path, os.O_WRONLY)
        processes.append(subprocess.Popen(command, stdout=write_end))
        os.close(write_end)
        return path

    yield start
    for process in processes:
        process.kill()
        process.wait()
    os.close(idle_reader)


@contextmanager
def ctrl_c_after(seconds):
    """SIGINT from another process after the given time, with Python's handler meanwhile."""
    with ctrl_c_raises():
        sender = subprocess.Popen(["sh", "-c", f"sleep {seconds}; kill -INT {os.getpid()}"])
        try:
            yield
        finally:
            sender.kill()
            sender.wait()


def test_a_fifo_is_read_to_its_end(tmp_path, fifo_writer):
    source = write(tmp_path, "\n".join(hand_line(i) for i in range(3000)) + "\n")
    hands = Pluribus.read_log(fifo_writer(["cat", source]))
    assert [hand.index for hand in hands] == list(range(3000))


def test_a_signal_that_does_not_stop_the_call_only_retries_the_read(fifo_writer):
    caught = []
    previous = signal.signal(signal.SIGUSR1, lambda number, frame: caught.append(number))
    try:
        path = fifo_writer(["sh", "-c", f"echo '{hand_line(1)}'; sleep 1; echo '{hand_line(2)}'"])
        sender = subprocess.Popen(["sh", "-c", f"sleep 0.3; kill -USR1 {os.getpid()}"])
        hands = Pluribus.read_log(path)
        sender.wait()
    finally:
        signal.signal(signal.SIGUSR1, previous)
    assert [hand.index for hand in hands] == [1, 2]
    assert caught == [signal.SIGUSR1]


# Each log ends after ten seconds, so a reading that Ctrl-C does not stop fails then.
@pytest.mark.parametrize(
    "command",
    [
        ["sh", "-c", f"echo '{hand_line(1)}'; exec sleep 10"],  # one line, then a read that waits
        ["timeout", "10", "yes", "# no hand"],  # a log without end, of lines that are no hands: nothing piles up
    ],
)
def test_ctrl_c_stops_the_reading(fifo_writer, command):
    path = fifo_writer(command)
    with ctrl_c_after(0.3), pytest.raises(KeyboardInterrupt):
        Pluribus.read_log(path)

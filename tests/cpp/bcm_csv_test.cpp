// Binary card map CSV files: the buffered writer that replaces its target only when complete,
// and the rows of both file forms on decks small enough to enumerate here.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <span>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "analysis/store/bcm/bcm_rows.hpp"
#include "analysis/store/bcm/csv_file.hpp"
#include "analysis/store/bcm/index_card_map.hpp"
#include "analysis/store/bcm/seven_five_bcm.hpp"
#include "arrays/hand_ranker.hpp"
#include "card/cards.hpp"
#include "check.hpp"
#include "util/interrupt.hpp"
#include "util/interrupt_testing.hpp"

using namespace quorbind;
namespace fs = std::filesystem;

namespace {

// A fresh directory for one test's files, removed with everything in it.
struct ScratchDir {
  fs::path path;
  ScratchDir() {
    std::string pattern = (fs::temp_directory_path() / "bcm_csv_test.XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~ScratchDir() { fs::remove_all(path); }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(path)) out.push_back(entry.path().filename().string());
    return out;
  }
};

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void write_file(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::string decimal(std::uint64_t v) {
  char digits[20];
  return std::string(digits, write_decimal(digits, v));
}

void test_decimal() {
  const std::uint64_t cases[] = {0,
                                 1,
                                 9,
                                 10,
                                 99,
                                 100,
                                 101,
                                 999,
                                 1000,
                                 7462,
                                 123456789,
                                 4503599627370495,
                                 4503599600000001,
                                 100000007,
                                 123456780012345678,
                                 9999999999999999999u,
                                 10000000000000000000u,
                                 std::numeric_limits<std::uint64_t>::max()};
  for (std::uint64_t v : cases) CHECK_TEXT(decimal(v), std::to_string(v));
  for (std::uint64_t p = 1; p < 10000000000000000000u; p *= 10) {
    CHECK_TEXT(decimal(p - 1), std::to_string(p - 1));
    CHECK_TEXT(decimal(p), std::to_string(p));
  }
}

void test_writer_success_replaces_target() {
  ScratchDir dir;
  fs::path target = dir.path / "out.csv";
  write_file(target, "old\n");
  {
    CsvFile file(target.string());
    CHECK(file.ok());
    CHECK_TEXT(read_file(target), "old\n");  // untouched while the new file is written
    file.write("a,b\n");
    // Larger than the buffer, so it goes out in several writes.
    std::string big(CsvFile::kBufferSize + 12345, 'x');
    file.write(big);
    CHECK(!file.commit().has_value());
    CHECK_TEXT(read_file(target), "a,b\n" + big);
  }
  CHECK(dir.names() == std::vector<std::string>{"out.csv"});
}

// A target name at the length limit leaves no room for a suffix; the temporary name is shortened.
void test_writer_longest_target_name() {
  ScratchDir dir;
  const std::string name(NAME_MAX, 'n');
  fs::path target = dir.path / name;
  CsvFile file(target.string());
  CHECK(file.ok());
  file.write("a,b\n");
  CHECK(!file.commit().has_value());
  CHECK_TEXT(read_file(target), "a,b\n");
  CHECK(dir.names() == std::vector<std::string>{name});
}

void test_writer_dropped_before_commit_leaves_nothing() {
  ScratchDir dir;
  fs::path target = dir.path / "out.csv";
  {
    CsvFile file(target.string());
    file.write("partial\n");
  }
  CHECK(dir.names().empty());
}

void test_writer_open_errors() {
  ScratchDir dir;
  struct Case {
    fs::path path;
    std::string message;
  };
  write_file(dir.path / "plain", "x");
  const Case cases[] = {
      {dir.path / "missing" / "out.csv", "No such file or directory (os error 2)"},
      {dir.path, "Is a directory (os error 21)"},
      {dir.path / "plain" / "out.csv", "Not a directory (os error 20)"},
      {fs::path(), "No such file or directory (os error 2)"},
      // Cut at the NUL, the name would be the directory's.
      {dir.path.string() + std::string("\0out.csv", 8), "file name contained an unexpected NUL byte"},
  };
  for (const Case& c : cases) {
    CsvFile file(c.path.string());
    CHECK(!file.ok());
    auto error = file.commit();
    CHECK(error.has_value());
    if (error) CHECK_TEXT(error->message, c.message);
  }
  CHECK(dir.names() == std::vector<std::string>{"plain"});
  CHECK_TEXT(read_file(dir.path / "plain"), "x");
}

// Caps the size of files this process writes while in scope; a write past the cap fails with
// EFBIG instead of raising SIGXFSZ.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved_;
    small.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, SIG_DFL);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  struct rlimit saved_{};
};

// A write refused by the file size limit: the error names it, the temporary file is gone and
// the existing target keeps its content.
void test_writer_failed_write_keeps_target() {
  ScratchDir dir;
  fs::path target = dir.path / "out.csv";
  write_file(target, "previous content\n");
  std::optional<CsvError> error;
  {
    FileSizeLimit limit(100000);
    CsvFile file(target.string());
    CHECK(file.ok());
    std::string chunk(1000, 'y');
    for (int i = 0; i < 5000 && file.ok(); ++i) file.write(chunk);
    CHECK(!file.ok());
    error = file.commit();
  }
  CHECK(error.has_value());
  if (error) CHECK_TEXT(error->message, "File too large (os error 27)");
  CHECK_TEXT(read_file(target), "previous content\n");
  CHECK(dir.names() == std::vector<std::string>{"out.csv"});
}

// A run killed part-way leaves "{name}.tmp"; the next write takes it over, whether it then
// completes or fails, so no temporary file outlives the next run.
void test_writer_takes_over_a_leftover_temp() {
  for (bool completes : {true, false}) {
    ScratchDir dir;
    fs::path target = dir.path / "out.csv";
    write_file(target, "old\n");
    write_file(dir.path / "out.csv.tmp", std::string(3000, 'z'));
    {
      CsvFile file(target.string());
      CHECK(file.ok());
      file.write("new\n");
      if (completes) CHECK(!file.commit().has_value());
    }
    CHECK_TEXT(read_file(target), completes ? "new\n" : "old\n");
    CHECK(dir.names() == std::vector<std::string>{"out.csv"});
  }
}

// Two writers of one target at once: the second takes a name of its own, neither disturbs the
// other's file, and the target is whole after either commit.
void test_writers_of_one_target_at_once() {
  ScratchDir dir;
  fs::path target = dir.path / "out.csv";
  const std::string first(CsvFile::kBufferSize + 777, 'a');
  const std::string second(CsvFile::kBufferSize + 555, 'b');
  CsvFile a(target.string());
  CsvFile b(target.string());
  CHECK(a.ok() && b.ok());
  a.write(first);
  b.write(second);
  CHECK(dir.names().size() == 2);
  CHECK(!b.commit().has_value());
  CHECK(read_file(target) == second);
  CHECK(!a.commit().has_value());
  CHECK(read_file(target) == first);
  CHECK(dir.names() == std::vector<std::string>{"out.csv"});
}

// Writers of one target on two threads, one dropping its file again and again while the other
// commits: a dropped writer removes only its own temporary file, never one the other has just
// taken over, so every commit succeeds and the target always holds a whole file.
void test_dropped_writer_leaves_other_writers_alone() {
  ScratchDir dir;
  fs::path target = dir.path / "out.csv";
  constexpr int kRounds = 3000;
  std::atomic<bool> done{false};
  std::thread dropper([&] {
    while (!done.load()) {
      CsvFile file(target.string());
      file.write("dropped\n");
    }
  });
  int failed_commits = 0;
  for (int round = 0; round < kRounds; ++round) {
    CsvFile file(target.string());
    file.write("kept\n");
    if (file.commit().has_value()) ++failed_commits;
  }
  done = true;
  dropper.join();
  CHECK(failed_commits == 0);
  CHECK_TEXT(read_file(target), "kept\n");
  CHECK(dir.names() == std::vector<std::string>{"out.csv"});
}

// A link at the target is followed, also to a file not there yet: the link stays a link.
void test_writer_follows_a_link_at_the_target() {
  for (bool exists : {true, false}) {
    ScratchDir dir;
    if (exists) write_file(dir.path / "real.csv", "old\n");
    fs::create_symlink("real.csv", dir.path / "out.csv");
    CsvFile file((dir.path / "out.csv").string());
    CHECK(file.ok());
    file.write("new\n");
    CHECK(!file.commit().has_value());
    CHECK(fs::is_symlink(dir.path / "out.csv"));
    CHECK_TEXT(read_file(dir.path / "real.csv"), "new\n");
  }
}

// Something other than a plain file of its own at the temporary name is never written through.
void test_writer_leaves_a_link_at_the_temp_name() {
  ScratchDir dir;
  fs::path target = dir.path / "out.csv";
  write_file(dir.path / "victim", "keep me\n");
  fs::create_symlink(dir.path / "victim", dir.path / "out.csv.tmp");
  CsvFile file(target.string());
  CHECK(file.ok());
  file.write("new\n");
  CHECK(!file.commit().has_value());
  CHECK_TEXT(read_file(target), "new\n");
  CHECK_TEXT(read_file(dir.path / "victim"), "keep me\n");
  CHECK(fs::is_symlink(dir.path / "out.csv.tmp"));

  // Nor is a file with another name: emptying it would empty that one too.
  fs::remove(dir.path / "out.csv.tmp");
  fs::create_hard_link(dir.path / "victim", dir.path / "out.csv.tmp");
  CsvFile again(target.string());
  CHECK(again.ok());
  again.write("newer\n");
  CHECK(!again.commit().has_value());
  CHECK_TEXT(read_file(target), "newer\n");
  CHECK_TEXT(read_file(dir.path / "victim"), "keep me\n");
}

// In a directory the caller may not write, an existing writable target is written in place and a
// missing one is refused. Root writes any directory, so as root the writer runs in a child
// process that has given up root.
void test_writer_in_a_read_only_directory() {
  ScratchDir dir;
  fs::path target = dir.path / "out.csv";
  write_file(target, "old\n");
  fs::permissions(target, fs::perms::all & ~fs::perms::others_exec & ~fs::perms::group_exec & ~fs::perms::owner_exec);
  fs::permissions(dir.path, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  auto write_both = [&] {
    CsvFile file(target.string());
    file.write("new\n");
    const bool written = file.ok() && !file.commit().has_value();
    CsvFile missing((dir.path / "missing.csv").string());
    auto refused = missing.commit();
    return written && refused && refused->message == "Permission denied (os error 13)";
  };
  // The child's exit status: 0 when both writes went as described, 1 when not, 2 when it could
  // not give up root (then nothing is checked).
  int status = 0;
  if (::geteuid() != 0) {
    status = write_both() ? 0 : 1;
  } else {
    pid_t child = ::fork();
    if (child == 0) {
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
      ::_exit(write_both() ? 0 : 1);
    }
    int wait_status = 0;
    status = child > 0 && ::waitpid(child, &wait_status, 0) == child && WIFEXITED(wait_status)
                 ? WEXITSTATUS(wait_status)
                 : 1;
  }
  fs::permissions(dir.path, fs::perms::owner_all);
  if (status == 2) return;
  CHECK(status == 0);
  CHECK_TEXT(read_file(target), "new\n");
  CHECK(dir.names() == std::vector<std::string>{"out.csv"});
}

// An interrupt asked for while the file is written throws Interrupted out of the write and
// removes the temporary file; the target keeps its content. Each batch of rows polls, and so do
// writing the buffer out and the commit, so even a small deck is stopped. Every poll runs the
// check, so the write stops at a given poll however fast the machine writes.
void test_interrupted_write_removes_the_temp() {
  static int polls_left = 0;
  const interrupt::testing::CheckEveryPoll every_poll;
  interrupt::install([] { return --polls_left < 0; });
  struct Case {
    int polls_before_stop;
    std::size_t deck_cards;
  };
  for (const Case c : {Case{0, 9}, Case{3, 24}}) {
    ScratchDir dir;
    fs::path target = dir.path / "bcm.csv";
    write_file(target, "bc,best,rank\nprevious\n");
    polls_left = c.polls_before_stop;
    const std::vector<Card> deck = Cards::deck().to_vec();
    bool interrupted = false;
    try {
      (void)SevenFiveBCM::generate_csv(target.string(), std::span(deck).first(c.deck_cards));
    } catch (const Interrupted&) {
      interrupted = true;
    }
    CHECK(interrupted);
    CHECK_TEXT(read_file(target), "bc,best,rank\nprevious\n");
    CHECK(dir.names() == std::vector<std::string>{"bcm.csv"});
  }
  interrupt::install(nullptr);
}

std::vector<Card> cards_of(const char* text) { return Cards::from_str(text)->to_vec(); }

// Card lists from C++ may hold blanks and repeats, which Python's card sets never do.
void test_entry_errors() {
  struct Case {
    std::vector<Card> cards;
    QVError::Kind error;
  };
  std::vector<Card> royal = cards_of("As Ks Qs Js Ts");
  std::vector<Card> with_blank = royal;
  with_blank[2] = Card::blank();
  std::vector<Card> repeated = cards_of("As Ks Qs Js Ts 9s 8s");
  repeated[6] = repeated[0];
  const Case cases[] = {
      {with_blank, QVError::NotEnoughCards},
      {repeated, QVError::NotEnoughCards},
      {cards_of("As Ks Qs Js Ts 9s"), QVError::InvalidCardCount},
      {{}, QVError::InvalidCardCount},
  };
  for (const Case& c : cases) {
    Result<SevenFiveBCM> mask = SevenFiveBCM::from_cards(c.cards);
    Result<IndexCardMap> text = IndexCardMap::from_cards(c.cards);
    CHECK(!mask && mask.error().kind() == c.error);
    CHECK(!text && text.error().kind() == c.error);
  }
}

// ---- rows --------------------------------------------------------------------------------

std::vector<Card> deck_slice(std::size_t first, std::size_t count) {
  return std::vector<Card>(kDeck.begin() + static_cast<std::ptrdiff_t>(first),
                           kDeck.begin() + static_cast<std::ptrdiff_t>(first + count));
}

std::string mask_row(std::span<const Card> cards) {
  SevenFiveBCM entry = *SevenFiveBCM::from_cards(cards);
  return std::to_string(entry.bc.bits) + "," + std::to_string(entry.best.bits) + "," + std::to_string(entry.rank);
}
std::string text_row(std::span<const Card> cards) {
  IndexCardMap entry = *IndexCardMap::from_cards(cards);
  return entry.cards + "," + entry.best + "," + std::to_string(entry.rank);
}

// The k-card combinations of the deck in lexicographic order of positions, cards in deck order.
std::vector<std::vector<Card>> combinations(const std::vector<Card>& deck, std::size_t k) {
  std::vector<std::vector<Card>> out;
  if (deck.size() < k) return out;
  std::vector<bool> chosen(deck.size(), false);
  std::fill(chosen.begin(), chosen.begin() + static_cast<std::ptrdiff_t>(k), true);
  do {
    std::vector<Card> hand;
    for (std::size_t i = 0; i < deck.size(); ++i)
      if (chosen[i]) hand.push_back(deck[i]);
    out.push_back(hand);
  } while (std::prev_permutation(chosen.begin(), chosen.end()));
  return out;
}

std::string generated_text(bool text_form, const std::vector<Card>& deck) {
  ScratchDir dir;
  fs::path target = dir.path / "bcm.csv";
  auto error =
      text_form ? IndexCardMap::generate_csv(target.string(), deck) : SevenFiveBCM::generate_csv(target.string(), deck);
  CHECK(!error.has_value());
  return read_file(target);
}

// The first rows of the full deck come from its first cards, the last rows from its last cards.
void test_first_and_last_rows() {
  struct Case {
    bool text_form;
    std::size_t first_card;
    std::size_t row;  // 0 is the header; 126 five-card rows of nine cards, then 36 seven-card rows
    std::string line;
  };
  const std::string m5 = std::to_string((std::uint64_t{1} << 52) - (std::uint64_t{1} << 47));
  const std::string m7 = std::to_string((std::uint64_t{1} << 52) - (std::uint64_t{1} << 45));
  const Case cases[] = {
      {false, 0, 0, "bc,best,rank"},
      {false, 0, 1, m5 + "," + m5 + ",1"},
      {false, 0, 127, m7 + "," + m5 + ",1"},
      {false, 43, 126, "31,31,9"},
      {false, 43, 162, "127,124,7"},
      {true, 0, 0, "Cards,Best,Rank"},
      {true, 0, 1, "A♠ K♠ Q♠ J♠ T♠,A♠ K♠ Q♠ J♠ T♠,1"},
      {true, 0, 126, "T♠ 9♠ 8♠ 7♠ 6♠,T♠ 9♠ 8♠ 7♠ 6♠,5"},
      {true, 0, 127, "A♠ K♠ Q♠ J♠ T♠ 9♠ 8♠,A♠ K♠ Q♠ J♠ T♠,1"},
      {true, 43, 126, "6♣ 5♣ 4♣ 3♣ 2♣,6♣ 5♣ 4♣ 3♣ 2♣,9"},
      {true, 43, 162, "8♣ 7♣ 6♣ 5♣ 4♣ 3♣ 2♣,8♣ 7♣ 6♣ 5♣ 4♣,7"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = lines_of(generated_text(c.text_form, deck_slice(c.first_card, 9)));
    CHECK(lines.size() == 163);
    if (c.row < lines.size()) CHECK_TEXT(lines[c.row], c.line);
  }
}

// Every row, in order, is the entry of that combination: ties between equal best fives, flushes
// and paired boards all resolved as by the entry's own best-of-21 search.
void test_rows_match_entries() {
  const std::vector<std::vector<Card>> decks = {
      cards_of("As Ah Ad Ac Ks Kh Kd Qs Qh Js Ts 9s 2c"),
      cards_of("9s 9h 9d 9c 8s 8h 8d 8c 7s 7h 7d 7c 6s 6h 6d 6c"),
      cards_of("As Ks Qs 5s 4s 3s 2s Ah 5h 4h Td 9d 8d 7d 6d 5d 2c"),
      // 170,544 seven-card rows: the writer's pieces of rows meet inside the block.
      cards_of("As Ks Qs Js Ts 9s Ah Kh Qh Jh Th 8d 7d 6d 5d 4d Ac 5c 4c 3c 2c 3h"),
  };
  for (const auto& deck : decks) {
    std::vector<std::vector<Card>> hands = combinations(deck, 5);
    for (auto& hand : combinations(deck, 7)) hands.push_back(hand);
    for (bool text_form : {false, true}) {
      std::string expected = text_form ? "Cards,Best,Rank\n" : "bc,best,rank\n";
      for (const auto& hand : hands) expected += (text_form ? text_row(hand) : mask_row(hand)) + "\n";
      CHECK_TEXT(generated_text(text_form, deck), expected);
    }
  }
}

// Every combination's position in the lexicographic order gives back that combination.
template <std::size_t K>
void check_combinations_at(std::size_t n) {
  std::uint64_t index = 0;
  std::size_t matching = 0;
  for_each_combination<K>(n, [&](const std::array<std::uint8_t, K>& positions) {
    matching += combination_at<K>(n, index++) == positions;
    return true;
  });
  CHECK(index == combination_count(n, K) && matching == index);
}

void test_combination_at() {
  for (std::size_t n : {5, 7, 9, 16}) {
    check_combinations_at<5>(n);
    check_combinations_at<7>(n);
  }
  CHECK(combination_count(52, 7) == 133784560 && combination_count(52, 5) == 2598960);
  CHECK(combination_count(4, 5) == 0);
}

void test_generate_failure_keeps_target() {
  ScratchDir dir;
  fs::path target = dir.path / "bcm.csv";
  write_file(target, "bc,best,rank\nprevious\n");
  std::optional<CsvError> error;
  {
    FileSizeLimit limit(3 * CsvFile::kBufferSize);
    error = SevenFiveBCM::generate_csv(target.string());
  }
  CHECK(error.has_value());
  if (error) CHECK_TEXT(error->message, "File too large (os error 27)");
  CHECK_TEXT(read_file(target), "bc,best,rank\nprevious\n");
  CHECK(dir.names() == std::vector<std::string>{"bcm.csv"});
}

}  // namespace

int main() {
  test_decimal();
  test_writer_success_replaces_target();
  test_writer_longest_target_name();
  test_writer_dropped_before_commit_leaves_nothing();
  test_writer_open_errors();
  test_writer_failed_write_keeps_target();
  test_writer_takes_over_a_leftover_temp();
  test_writers_of_one_target_at_once();
  test_dropped_writer_leaves_other_writers_alone();
  test_writer_follows_a_link_at_the_target();
  test_writer_leaves_a_link_at_the_temp_name();
  test_writer_in_a_read_only_directory();
  test_interrupted_write_removes_the_temp();
  test_entry_errors();
  test_first_and_last_rows();
  test_combination_at();
  test_rows_match_entries();
  test_generate_failure_keeps_target();
  return quorbind::testing::finish();
}

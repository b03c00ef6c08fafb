#pragma once
// The enumeration behind both binary card map files: every five-card, then every seven-card
// combination of a deck in lexicographic order of deck positions, with the cards in deck order,
// their mask, their strength value and the positions of the best five; and the writer that puts
// one row per combination into a CSV file in that order.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "analysis/fast_eval.hpp"
#include "analysis/store/bcm/combinations.hpp"
#include "analysis/store/bcm/csv_file.hpp"
#include "arrays/hand_ranker.hpp"
#include "card/bard.hpp"
#include "card/card.hpp"
#include "util/internal_failure.hpp"
#include "util/interrupt.hpp"
#include "util/parallel.hpp"

namespace quorbind::bcm_rows {

template <std::size_t N>
struct Hand {
  std::array<Card, N> cards;
  // Each card's mask, and the mask of them all.
  std::array<Bard, N> masks;
  Bard mask;
  std::uint16_t value;
};

// A deck of distinct cards with each card's mask and evaluator key, read by every hand built
// from it.
class Deck {
 public:
  explicit Deck(std::span<const Card> cards) : cards_(cards) {
    ensure(cards.size() <= 52, "a deck holds at most 52 cards");
    for (std::size_t i = 0; i < cards.size(); ++i) {
      masks_[i] = Bard::from(cards[i]);
      keys_[i] = HandKey::of(cards[i]);
    }
  }

  std::size_t size() const { return cards_.size(); }

  // Calls visit(hand) for `count` (at least one) combinations of N cards (five or seven) from
  // the positions `at` on, in lexicographic order. One hand is updated in place from the first
  // position that changed, with the key and mask of each prefix kept.
  template <std::size_t N, class Visit>
  void for_each_hand_from(const std::array<std::uint8_t, N>& at, std::uint64_t count, Visit&& visit) const {
    const FastEvaluator& evaluator = FastEvaluator::instance();
    Hand<N> hand{};
    std::array<HandKey, N + 1> prefix_keys{};
    std::array<Bard, N + 1> prefix_masks{};
    for_each_combination_from<N>(size(), at, [&](const std::array<std::uint8_t, N>& positions, std::size_t changed) {
      for (std::size_t i = changed; i < N; ++i) {
        hand.cards[i] = cards_[positions[i]];
        hand.masks[i] = masks_[positions[i]];
        prefix_masks[i + 1] = prefix_masks[i] | masks_[positions[i]];
        prefix_keys[i + 1] = prefix_keys[i] + keys_[positions[i]];
      }
      hand.mask = prefix_masks[N];
      if constexpr (N == 5)
        hand.value = hand_rank_value(Five{hand.cards});
      else
        hand.value = evaluator.value(prefix_keys[N]);
      visit(static_cast<const Hand<N>&>(hand));
      return --count != 0;
    });
  }

 private:
  std::span<const Card> cards_;
  std::array<Bard, 52> masks_{};
  std::array<HandKey, 52> keys_{};
};

// Rows per piece of work of the file writer; the pool computes a batch of pieces (a few tens of
// megabytes) while one worker writes out the batch before.
inline constexpr std::uint64_t kRowsPerPiece = std::uint64_t{1} << 16;

// Rows written by one worker: the bytes and how many of them are used.
struct Piece {
  std::unique_ptr<char[]> bytes;
  std::size_t size = 0;

  std::string_view text() const { return {bytes.get(), size}; }
};

// The rows of the N-card combinations first .. first + count - 1, each at most longest_row
// bytes, as put(out, hand) writes them.
template <std::size_t N, class Put>
Piece piece_of_rows(const Deck& deck, std::uint64_t first, std::uint64_t count, std::size_t longest_row,
                    const Put& put) {
  Piece piece{std::make_unique_for_overwrite<char[]>(count * longest_row)};
  char* out = piece.bytes.get();
  deck.for_each_hand_from(combination_at<N>(deck.size(), first), count,
                          [&](const Hand<N>& hand) { out = put(out, hand); });
  piece.size = static_cast<std::size_t>(out - piece.bytes.get());
  return piece;
}

// Writes one row per N-card combination of the deck, in order, through the file: the pool
// computes a batch of pieces of rows while one of its workers writes out the batch before, in
// order, so the file is the same as one written row by row. Stops at the first write error (the
// file keeps it); polls for an interrupt between batches, on the calling thread.
template <std::size_t N, class Put>
void write_rows(CsvFile& file, const Deck& deck, std::size_t longest_row, const Put& put) {
  const std::uint64_t rows = combination_count(deck.size(), N);
  const std::uint64_t pieces = (rows + kRowsPerPiece - 1) / kRowsPerPiece;
  const std::uint64_t batch = parallel::worker_count();
  std::vector<Piece> previous;
  for (std::uint64_t first = 0; first < pieces && file.ok(); first += batch) {
    interrupt::poll();
    std::vector<Piece> batch_pieces(std::min(batch, pieces - first));
    // Item 0 writes, so that it starts at once beside the pieces rather than after them.
    parallel::for_each_index(batch_pieces.size() + 1, [&](std::size_t i) {
      if (i == 0) {
        for (const Piece& piece : previous) file.write_through(piece.text());
        return;
      }
      const std::uint64_t start = (first + i - 1) * kRowsPerPiece;
      batch_pieces[i - 1] = piece_of_rows<N>(deck, start, std::min(kRowsPerPiece, rows - start), longest_row, put);
    });
    previous.swap(batch_pieces);
  }
  for (const Piece& piece : previous) file.write(piece.text());
}

// The rows of every five-card combination of the deck, then of every seven-card one, each put
// at out by put_five(out, Hand<5>) or put_seven(out, Hand<7>), which return the row's end. Rows
// are at most longest_row bytes. The deck holds distinct cards.
template <class PutFive, class PutSeven>
void write_all_rows(CsvFile& file, std::span<const Card> cards, std::size_t longest_row, const PutFive& put_five,
                    const PutSeven& put_seven) {
  const Deck deck(cards);
  (void)FastEvaluator::instance();  // built before the workers read it
  write_rows<5>(file, deck, longest_row, put_five);
  write_rows<7>(file, deck, longest_row, put_seven);
}

}  // namespace quorbind::bcm_rows

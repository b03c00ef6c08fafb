#pragma once
// The six deals of Kuhn poker as (player 0's card, player 1's card), in the order training
// visits them and the best response sums them.

#include <array>
#include <utility>

#include "games/kuhn/card.hpp"

namespace quorbind {

inline constexpr std::array<std::pair<KuhnCard, KuhnCard>, 6> KUHN_DEALS = {{
    {KuhnCard::Jack, KuhnCard::Queen},
    {KuhnCard::Jack, KuhnCard::King},
    {KuhnCard::Queen, KuhnCard::Jack},
    {KuhnCard::Queen, KuhnCard::King},
    {KuhnCard::King, KuhnCard::Jack},
    {KuhnCard::King, KuhnCard::Queen},
}};

}  // namespace quorbind

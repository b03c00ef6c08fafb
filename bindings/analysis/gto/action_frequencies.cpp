// Python class ActionFrequencies.

#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/gto/strategy_profile.hpp"
#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

// The class help. Index i of the frequencies belongs to the node's i-th action.
constexpr std::string_view kDoc =
    "The action frequency distribution of one strategy node: the probability of each action, in the "
    "node's action order.";

// Backs the Python get(idx), mapping an index past the end to None.
std::optional<double> get(const ActionFrequencies& self, std::uint64_t idx) {
  // This bounds check comes before self.get, so an out-of-range idx never reaches
  // ActionFrequencies::get. For example, size 3 and idx 3 give None.
  if (idx >= self.size()) return std::nullopt;
  // After the check idx is below size(), so narrowing it to size_t keeps its value.
  return self.get(static_cast<std::size_t>(idx));
}
// Copies the frequencies into a vector, which Python receives as a list of floats.
std::vector<double> to_list(const ActionFrequencies& self) { return self.to_vec(); }

const glue::ClassDef<ActionFrequencies> action_frequencies_class{
    "ActionFrequencies",
    kDoc,
    {
        glue::method<&get>("get", {"idx"}, "The frequency of the action at idx, or None past the end."),
        glue::method<&ActionFrequencies::is_empty>("is_empty", "True when there are no frequencies."),
        glue::method<&to_list>("to_list", "The frequencies as a list of floats."),
        glue::len<&ActionFrequencies::size>(),
        glue::repr<&ActionFrequencies::to_repr>(),
    },
};

// Ties the ActionFrequencies definition to the number 51 in the glue layer.
const glue::Registration<ActionFrequencies> registration{51, action_frequencies_class};

}  // namespace
}  // namespace quorbind::py

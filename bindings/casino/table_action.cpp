// Python class TableAction.

#include "casino/table_action.hpp"

#include <string>

#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

constexpr std::string_view kDoc = "A single event in a table's event log; query it with kind(), seat() and amount().";

// The event's kind name, which per the method's docstring folds rarer kinds into "Other".
std::string kind(const TableAction& a) { return std::string(a.kind_name()); }
// Only the kind appears in the repr. Seat and amount are left out, so two Bet events for different
// seats print the same.
std::string to_repr(const TableAction& a) { return "TableAction('" + std::string(a.kind_name()) + "')"; }

const glue::ClassDef<TableAction> table_action_class{
    "TableAction",
    kDoc,
    {
        glue::method<&kind>("kind",
                            "The kind of event, such as \"Bet\" or \"DealtFlop\" (\"Other\" for the rarer kinds)."),
        glue::method<&TableAction::seat>("seat", "The seat the event concerns, or None."),
        glue::method<&TableAction::amount>("amount", "The chip amount of the event, or None."),
        glue::str<&TableAction::display>(),
        glue::repr<&to_repr>(),
    },
};

const glue::Registration<TableAction> registration{20, table_action_class};

}  // namespace
}  // namespace quorbind::py

// Python class TableLog.

#include "casino/table_log.hpp"

#include <string>

#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

constexpr std::string_view kDoc =
    "The event log of a poker table: an ordered list of TableAction records, oldest first, taken\n"
    "as a snapshot. It may be used only on the thread that created it.";

// Returns a copy of the entries vector, so changes to the returned list do not reach the log.
std::vector<TableAction> entries(const TableLog& log) { return log.entries; }
// Backs len(). It counts the snapshot's entries, which stay fixed after the log is copied from the
// dealer.
std::size_t length(const TableLog& log) { return log.entries.size(); }
// For example, a log of 12 events has the repr TableLog(len=12).
std::string to_repr(const TableLog& log) { return "TableLog(len=" + std::to_string(log.entries.size()) + ")"; }

const glue::ClassDef<TableLog> table_log_class{
    "TableLog",
    kDoc,
    {
        glue::method<&entries>("entries", "Every entry, oldest first."),
        glue::method<&TableLog::last>("last", "The newest entry, or None for an empty log."),
        glue::method<&TableLog::last_player_action>(
            "last_player_action", "The newest check, bet, call, raise, all-in, fold or closing action, or None."),
        glue::method<&TableLog::have_posted_blinds>("have_posted_blinds",
                                                    "True when both a small blind and a big blind were posted."),
        glue::len<&length>(),
        glue::repr<&to_repr>(),
    },
    "quorbind::TableLog",
};

const glue::Registration<TableLog> registration{21, table_log_class};

}  // namespace
}  // namespace quorbind::py

#pragma once
// Parameter lists of Python-visible members and the binding of positional and keyword
// arguments to them, with the interpreter-style arity messages.

#include <Python.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quorbind::glue {

// The parameters of one member as declared: "name" is required, "name=default" optional
// (the text after '=' only shows in the text signature).
struct Signature {
  std::string qualname;  // "Card.from_rank_suit()", the prefix of every arity message
  std::vector<std::string> names;
  std::vector<std::string> declared;  // as written, for the text signature
  std::size_t required = 0;

  void set(std::string_view owner, std::string_view member, std::initializer_list<std::string_view> params);
  void set(std::string_view owner, std::string_view member, const std::vector<std::string_view>& params);
  // "parse(s)", "rank($self)", "__init__(a, b=0)"
  std::string text_signature(std::string_view name, bool with_self) const;
};

// At most this many parameters per member.
inline constexpr std::size_t kMaxParams = 12;
using BoundArgs = std::array<PyObject*, kMaxParams>;

// Puts each argument in its parameter's slot (nullptr for an omitted optional parameter).
// Throws ErrorSet with TypeError on a missing, surplus, unknown or repeated argument.
void bind_arguments(const Signature& sig, PyObject* const* args, std::size_t nargs, PyObject* kwnames, BoundArgs& out);

// The same for tp_new/tp_init style calls (a tuple and a dict).
void bind_arguments(const Signature& sig, PyObject* args, PyObject* kwargs, BoundArgs& out);

// The member's docstring: text signature line, "--", a blank line, then the summary.
std::string method_doc(std::string_view text_signature, std::string_view summary);

}  // namespace quorbind::glue

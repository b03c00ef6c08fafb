/*
 * Builds a callable's Signature from declared parameter strings and binds a call's arguments to
 * parameter slots. Each declared string is a name, optionally followed by =default, and only
 * strings without a default count as required. check_required looks only at the first required
 * slots, so parameters without a default must come first. bind_arguments has one form for the
 * fast-call vector with a keyword-name tuple and one for a tuple plus a dict. Both raise TypeError
 * for too many, duplicate, unknown or missing arguments.
 */
#include "glue/signature.hpp"

#include "glue/error.hpp"

namespace quorbind::glue {

void Signature::set(std::string_view owner, std::string_view member, const std::vector<std::string_view>& params) {
  qualname.clear();
  if (!owner.empty()) {
    qualname += owner;
    qualname += '.';
  }
  qualname += member;
  qualname += "()";
  names.clear();
  declared.clear();
  required = 0;
  for (std::string_view param : params) {
    declared.emplace_back(param);
    // Example: "limit=10" gives the name limit and is optional; "rank" has no '=', so substr keeps
    // the whole string and required grows by one.
    std::size_t eq = param.find('=');
    names.emplace_back(param.substr(0, eq));
    if (eq == std::string_view::npos) ++required;
  }
}

void Signature::set(std::string_view owner, std::string_view member, std::initializer_list<std::string_view> params) {
  set(owner, member, std::vector<std::string_view>(params));
}

std::string Signature::text_signature(std::string_view name, bool with_self) const {
  std::string out{name};
  out += '(';
  bool first = true;
  if (with_self) {
    out += "$self";
    first = false;
  }
  // declared keeps the default text so the signature shows it: name f with "a" and "b=2", plus
  // with_self, gives f($self, a, b=2).
  for (const std::string& param : declared) {
    if (!first) out += ", ";
    out += param;
    first = false;
  }
  out += ')';
  return out;
}

std::string method_doc(std::string_view text_signature, std::string_view summary) {
  std::string doc{text_signature};
  doc += "\n--\n\n";
  doc += summary;
  return doc;
}

namespace {

std::string quoted_list(const std::vector<std::string>& names) {
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Example: three names give 'a', 'b' and 'c'.
    if (i != 0) out += (i + 1 == names.size()) ? " and " : ", ";
    out += '\'';
    out += names[i];
    out += '\'';
  }
  return out;
}

[[noreturn]] void raise_too_many(const Signature& sig, std::size_t given) {
  std::string message = sig.qualname + " takes ";
  // Example: qualname f() with two required of three parameters and five given gives "f() takes
  // from 2 to 3 positional arguments but 5 were given".
  if (sig.required != sig.names.size()) {
    message += "from " + std::to_string(sig.required) + " to " + std::to_string(sig.names.size());
  } else {
    message += std::to_string(sig.names.size());
  }
  message += " positional arguments but " + std::to_string(given) + (given == 1 ? " was" : " were") + " given";
  raise(PyExc_TypeError, message);
}

[[noreturn]] void raise_missing(const Signature& sig, const std::vector<std::string>& missing) {
  std::string message = sig.qualname + " missing " + std::to_string(missing.size()) + " required positional " +
                        (missing.size() == 1 ? "argument: " : "arguments: ") + quoted_list(missing);
  raise(PyExc_TypeError, message);
}

// Places one keyword argument; `key` is a str.
void place_keyword(const Signature& sig, PyObject* key, PyObject* value, BoundArgs& out) {
  Py_ssize_t size = 0;
  const char* text = PyUnicode_AsUTF8AndSize(key, &size);
  if (text == nullptr) throw ErrorSet{};
  std::string_view name(text, static_cast<std::size_t>(size));
  for (std::size_t i = 0; i < sig.names.size(); ++i) {
    if (sig.names[i] == name) {
      // A slot that is already filled, positionally or by an earlier keyword, means a second value
      // for the same parameter.
      if (out[i] != nullptr)
        raise(PyExc_TypeError, sig.qualname + " got multiple values for argument '" + sig.names[i] + "'");
      out[i] = value;
      return;
    }
  }
  raise(PyExc_TypeError, sig.qualname + " got an unexpected keyword argument '" + std::string(name) + "'");
}

void check_required(const Signature& sig, const BoundArgs& out) {
  std::vector<std::string> missing;
  for (std::size_t i = 0; i < sig.required; ++i) {
    if (out[i] == nullptr) missing.push_back(sig.names[i]);
  }
  if (!missing.empty()) raise_missing(sig, missing);
}

}  // namespace

void bind_arguments(const Signature& sig, PyObject* const* args, std::size_t nargs, PyObject* kwnames, BoundArgs& out) {
  out.fill(nullptr);
  // This is checked before copying, so positional copies never go past the declared parameters.
  if (nargs > sig.names.size()) raise_too_many(sig, nargs);
  for (std::size_t i = 0; i < nargs; ++i) out[i] = args[i];
  if (kwnames != nullptr) {
    Py_ssize_t count = PyTuple_GET_SIZE(kwnames);
    // In the vectorcall layout, the keyword values follow the positional ones in args, in the
    // order of kwnames.
    for (Py_ssize_t k = 0; k < count; ++k) place_keyword(sig, PyTuple_GET_ITEM(kwnames, k), args[nargs + k], out);
  }
  check_required(sig, out);
}

void bind_arguments(const Signature& sig, PyObject* args, PyObject* kwargs, BoundArgs& out) {
  out.fill(nullptr);
  std::size_t nargs = static_cast<std::size_t>(PyTuple_GET_SIZE(args));
  if (nargs > sig.names.size()) raise_too_many(sig, nargs);
  for (std::size_t i = 0; i < nargs; ++i) out[i] = PyTuple_GET_ITEM(args, static_cast<Py_ssize_t>(i));
  if (kwargs != nullptr) {
    Py_ssize_t pos = 0;
    PyObject *key, *value;
    while (PyDict_Next(kwargs, &pos, &key, &value)) place_keyword(sig, key, value, out);
  }
  check_required(sig, out);
}

}  // namespace quorbind::glue

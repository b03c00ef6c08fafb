/*
 * Derives, at compile time, the return type and parameter list of a bound callable, as TypeLists
 * that binding code can walk. Class types such as captureless lambdas are read through their const
 * call operator. Function pointers and member function pointers are matched directly, and each
 * noexcept form inherits from its plain one. Head splits a TypeList into its first type and the
 * rest.
 */
#pragma once
// Compile-time view of a bound callable: free function, member function or captureless lambda.

#include <type_traits>

namespace quorbind::glue {

template <class... T>
struct TypeList {
  static constexpr std::size_t size = sizeof...(T);
};

template <class M>
struct CallOperator;
// Only a const operator() is matched, so a mutable lambda has no specialization and fails to
// compile.
template <class R, class L, class... A>
struct CallOperator<R (L::*)(A...) const> {
  using Return = R;
  using Params = TypeList<A...>;
};
template <class R, class L, class... A>
struct CallOperator<R (L::*)(A...) const noexcept> : CallOperator<R (L::*)(A...) const> {};

template <class F>
struct Callable : CallOperator<decltype(&F::operator())> {};
template <class R, class... A>
struct Callable<R (*)(A...)> {
  using Return = R;
  using Params = TypeList<A...>;
};
template <class R, class... A>
struct Callable<R (*)(A...) noexcept> : Callable<R (*)(A...)> {};
// A member function takes its object as the first parameter.
template <class R, class C, class... A>
struct Callable<R (C::*)(A...) const> {
  using Return = R;
  using Params = TypeList<const C&, A...>;
};
template <class R, class C, class... A>
struct Callable<R (C::*)(A...) const noexcept> : Callable<R (C::*)(A...) const> {};
template <class R, class C, class... A>
struct Callable<R (C::*)(A...)> {
  using Return = R;
  using Params = TypeList<C&, A...>;
};
template <class R, class C, class... A>
struct Callable<R (C::*)(A...) noexcept> : Callable<R (C::*)(A...)> {};

template <auto F>
using CallableOf = Callable<std::remove_cvref_t<decltype(F)>>;

template <class List>
struct Head;
template <class H, class... T>
struct Head<TypeList<H, T...>> {
  using type = H;
  using Tail = TypeList<T...>;
};

}  // namespace quorbind::glue

// A name inside a folder is native, as the file system has it
// (std::filesystem::path). Text converts to a path without a word, so the
// doors that take such a name refuse text outright: a stored path or a
// stored name is converted on purpose first (PathFromStored, or a path
// built from the program's own UTF-8 names). Literals of the program's own
// ASCII names stay allowed.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>

namespace zb {

template <class T>
concept TextNotName = std::is_same_v<std::remove_cvref_t<T>, std::string> ||
                      std::is_same_v<std::remove_cvref_t<T>, std::string_view> ||
                      std::is_same_v<std::remove_cvref_t<T>, const char*> ||
                      std::is_same_v<std::remove_cvref_t<T>, char*>;

namespace native_name_detail {
// Turns into a native name and into nothing else.
struct OnlyName {
    operator const std::filesystem::path&() const;
};
}  // namespace native_name_detail

// A callback that is handed names but takes them as text.
template <class F>
concept TakesNameAsText = !std::is_invocable_v<F, native_name_detail::OnlyName>;

}  // namespace zb

#pragma once
// Readable names for the cases of a parameterised test, so gtest and ctest show
// "Cases/ContentErrors.NameTheFileEntityFieldAndProblem/unknown_field" rather than an index or a
// dump of the case's bytes:
//
//   INSTANTIATE_TEST_SUITE_P(Cases, ContentErrors, ::testing::Values(...),
//                            testsupport::caseNames([](const BadContent& c) { return c.what; }));
//
// The description may be any text; describe() builds one from values when a case has none.
#include <cstddef>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

namespace testsupport {

// Any text as a gtest name: runs of anything but ASCII letters and digits become one '_', a
// leading '-' of a number reads "minus" (so -0.5 and 0.5 differ), and nothing at all is "case".
inline std::string caseName(std::string_view text) {
    auto isAlnum = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::string name;
    bool gap = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        bool minus = c == '-' && i + 1 < text.size() && isDigit(text[i + 1]) &&
                     (i == 0 || !isAlnum(text[i - 1]));
        if (!isAlnum(c) && !minus) {
            gap = true;
            continue;
        }
        if (gap && !name.empty()) name += '_';
        gap = false;
        if (minus)
            name += "minus_";
        else
            name += c;
    }
    return name.empty() ? "case" : name;
}

// The values as words, e.g. describe("master", 0.5f, "looping", true) is "master 0.5 looping
// true"; caseName() turns it into "master_0_5_looping_true".
template <class... Values>
std::string describe(const Values&... values) {
    std::ostringstream text;
    text << std::boolalpha;
    ((text << values << ' '), ...);
    return text.str();
}

namespace detail {

// gtest asks for the names of one instantiation in order, index 0 first, once for each test of
// the suite; a clash gets _2, _3, ... so the same case always gets the same name.
inline std::string uniqueCaseName(std::string name, std::size_t index) {
    static std::set<std::string> taken;
    if (index == 0) taken.clear();
    std::string candidate = name;
    for (int n = 2; taken.count(candidate); ++n) candidate = name + "_" + std::to_string(n);
    taken.insert(candidate);
    return candidate;
}

}  // namespace detail

// A name generator for INSTANTIATE_TEST_SUITE_P: `textOf` gives the text of a case (a
// const char*, std::string or std::string_view), made a valid name unique in the instantiation.
template <class TextOf>
auto caseNames(TextOf textOf) {
    return [textOf](const auto& info) {
        return detail::uniqueCaseName(caseName(std::string_view(textOf(info.param))), info.index);
    };
}

}  // namespace testsupport

/*
 * Splits marked-up text into runs of visible text that each carry one style. parseRichText scans
 * for '<', lets parseTag decide whether the bracketed part is a tag, and feeds plain stretches and
 * tags to RunBuilder in text order. RunBuilder keeps the open tags on a stack and derives the
 * style of each appended stretch from it. stripTags and visibleCharacterCount reuse the same
 * parse, so they agree with it on what counts as markup.
 */
#include "platform/text/rich_text.h"

#include <cctype>
#include <charconv>

#include "platform/text/html_color.h"
#include "platform/text/utf8.h"

namespace platform {
namespace {

enum class TagKind { Bold, Italic, Color, Size };

// The color and size fields are filled only for opening tags of the matching kind; a closing tag
// is matched by kind alone.
struct Tag {
    TagKind kind = TagKind::Bold;
    bool closing = false;
    Color color;
    float size = 0;
};

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view unquote(std::string_view v) {
    // The length test keeps a single quote character from being taken as both the opening and the
    // closing quote.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Reads the inside of "<...>"; false when it is not one of our tags.
bool parseTag(std::string_view body, Tag& tag) {
    for (char c : body)
        if (std::isspace(static_cast<unsigned char>(c))) return false;
    tag.closing = !body.empty() && body[0] == '/';
    if (tag.closing) body.remove_prefix(1);
    size_t equals = body.find('=');
    std::string name = lower(body.substr(0, equals));
    std::string_view value =
        equals == std::string_view::npos ? std::string_view{} : unquote(body.substr(equals + 1));
    bool hasValue = equals != std::string_view::npos;
    if (name == "b" || name == "i") {
        tag.kind = name == "b" ? TagKind::Bold : TagKind::Italic;
        return !hasValue;
    }
    if (name != "color" && name != "size") return false;
    tag.kind = name == "color" ? TagKind::Color : TagKind::Size;
    // A closing tag with a value, such as "</color=red>", is not a tag and stays as text.
    if (tag.closing) return !hasValue;
    if (!hasValue) return false;
    if (tag.kind == TagKind::Color) return parseHtmlColor(value, tag.color);
    auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), tag.size);
    // The pointer test refuses trailing characters, as in "12px", and the range test also refuses
    // "nan" and "inf", which from_chars can read.
    return ec == std::errc() && ptr == value.data() + value.size() && tag.size > 0 &&
           tag.size <= 1000;
}

class RunBuilder {
  public:
    void append(std::string_view text) {
        if (text.empty()) return;
        RunStyle style = current();
        // Text joins the last run when the style is equal, so "a<b></b>b" gives one run "ab" and
        // neighbouring runs always differ.
        if (runs_.empty() || !(runs_.back().style == style)) runs_.push_back({"", style});
        runs_.back().text += text;
    }
    void open(const Tag& tag) { stack_.push_back(tag); }
    bool close(const Tag& tag) {
        // Only the innermost tag can be closed. In "<b><i>x</b>" the "</b>" fails and both tags
        // stay open.
        if (stack_.empty() || stack_.back().kind != tag.kind) return false;
        stack_.pop_back();
        return true;
    }
    std::vector<TextRun> take() { return std::move(runs_); }

  private:
    RunStyle current() const {
        RunStyle style;
        // Walks from the outermost tag inwards, so an inner colour or size replaces an outer one,
        // and popping a tag brings the outer value back.
        for (const Tag& t : stack_) {
            switch (t.kind) {
                case TagKind::Bold:
                    style.bold = true;
                    break;
                case TagKind::Italic:
                    style.italic = true;
                    break;
                case TagKind::Color:
                    style.color = t.color;
                    break;
                case TagKind::Size:
                    style.size = t.size;
                    break;
            }
        }
        return style;
    }
    std::vector<Tag> stack_;
    std::vector<TextRun> runs_;
};

}  // namespace

std::vector<TextRun> parseRichText(std::string_view text) {
    RunBuilder builder;
    size_t plainStart = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        size_t close = text.find('>', i + 1);
        Tag tag;
        // Moving on by one character lets a real tag be found inside a failed one: in "<b<i>x" the
        // body "b<i" is refused, then "<i>" is accepted.
        if (close == std::string_view::npos || !parseTag(text.substr(i + 1, close - i - 1), tag)) {
            ++i;  // a lone '<' is text; a tag may still start after it
            continue;
        }
        // The text before the tag must be appended first, while the stack still holds the style
        // that applies to it.
        builder.append(text.substr(plainStart, i - plainStart));
        std::string_view whole = text.substr(i, close - i + 1);
        if (!tag.closing) {
            builder.open(tag);
        } else if (!builder.close(tag)) {
            builder.append(whole);  // closes nothing: shown as written
        }
        i = close + 1;
        plainStart = i;
    }
    builder.append(text.substr(plainStart));
    return builder.take();
}

std::string stripTags(std::string_view text) {
    std::string out;
    for (const TextRun& run : parseRichText(text)) out += run.text;
    return out;
}

size_t visibleCharacterCount(std::string_view text) {
    size_t count = 0;
    for (const CodePoint& cp : decodeUtf8(stripTags(text))) count += isVisibleCharacter(cp.value);
    return count;
}

}  // namespace platform

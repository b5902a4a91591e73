/*
 * Finds the size an SVG declares and refuses documents that are damaged, are not SVG or have a
 * size out of range. readSvgHeader runs an XmlReader over the entire text, which moves one
 * position forward through prolog, root element and trailer and keeps only the root's name and
 * attributes. The first fault is thrown as a Failure and caught there, to become a message. Only
 * after a read without faults are width and height looked up, with the viewBox standing in when
 * they do not give a size in pixels.
 */
#include "platform/render/svg_size.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

namespace platform {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isNameStart(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up are parts of multi-byte UTF-8 characters and are all accepted, without
    // decoding them.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || u >= 0x80;
}

bool isNameChar(char c) {
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// The one problem found while reading, where it sits.
struct Failure {
    // A byte offset into the text; lineOf turns it into a line number when the message is made.
    std::size_t at;
    std::string problem;
    bool cutShort = false;  // the text ends before the document does
};

// Reads an XML document from start to end without building it, keeping the root element's
// attributes. Only well-formedness is checked (names, quotes, references, matching tags); what
// the elements mean is left to the rasterizer.
class XmlReader {
  public:
    explicit XmlReader(std::string_view text) : s_(text) {}

    std::string rootName;
    std::map<std::string, std::string, std::less<>> rootAttributes;

    // The control character scan covers the whole text first, so such a character is reported even
    // when a markup fault comes before it.
    void read() {
        // XML has no control characters but tab and line ends; a NUL would also end the text
        // early for the rasterizer, which reads it as a C string.
        for (std::size_t i = 0; i < s_.size(); ++i) {
            // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative
            // and pass for a control character.
            unsigned char c = static_cast<unsigned char>(s_[i]);
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
                char code[8];
                std::snprintf(code, sizeof code, "0x%02X", c);
                fail(i, std::string("a control character (") + code + ")");
            }
        }
        // A UTF-8 byte order mark may precede the document; it is skipped because the first markup
        // test would not match it.
        if (s_.substr(0, 3) == "\xEF\xBB\xBF") p_ = 3;
        miscellany(true);
        if (p_ >= s_.size()) fail(p_, "no root element");
        element();
        miscellany(false);
        if (p_ < s_.size()) fail(p_, "text after the end of the root element");
    }

  private:
    [[noreturn]] void fail(std::size_t at, std::string problem) const {
        throw Failure{at, std::move(problem)};
    }
    [[noreturn]] void cutShort(const std::string& inside) const {
        throw Failure{s_.size(), "it ends inside " + inside, true};
    }
    // p_ never goes past the end of the text, since substr would throw beyond it; at the end it
    // gives an empty view and the match fails.
    bool at(std::string_view what) const { return s_.substr(p_, what.size()) == what; }
    void skipSpace() {
        while (p_ < s_.size() && isSpace(s_[p_])) ++p_;
    }
    // Moves past the next `end`, or fails as cut short inside `inside`.
    void skipPast(std::string_view end, const std::string& inside) {
        std::size_t found = s_.find(end, p_);
        if (found == std::string_view::npos) cutShort(inside);
        p_ = found + end.size();
    }

    // Comments, processing instructions and (before the root) a document type, with space.
    void miscellany(bool beforeRoot) {
        for (;;) {
            skipSpace();
            if (at("<!--")) {
                comment();
            } else if (at("<?")) {
                skipPast("?>", "a <?...?> instruction");
            } else if (beforeRoot && at("<!DOCTYPE")) {
                doctype();
            } else {
                return;
            }
        }
    }

    void comment() {
        std::size_t start = p_;
        // Stepping over "<!--" first keeps its dashes from counting as part of the closing "-->".
        p_ += 4;
        skipPast("-->", "a comment");
        // Leaves out the 4 characters that open and the 3 that close: "<!--ab-->" is 9 long, so 9
        // - 7 = 2 are examined.
        if (s_.substr(start + 4, p_ - start - 7).find("--") != std::string_view::npos)
            fail(start, "\"--\" inside a comment");
    }

    // <!DOCTYPE svg ... [ internal subset ] >: brackets nest once, quotes hide both.
    void doctype() {
        bool inSubset = false;
        // Starts after the 9 characters of "<!DOCTYPE". In <!DOCTYPE svg [<!ENTITY a "b">]> the
        // first '>' is inside the brackets and is passed over; the second ends the declaration.
        for (p_ += 9; p_ < s_.size(); ++p_) {
            char c = s_[p_];
            if (c == '"' || c == '\'') {
                std::size_t end = s_.find(c, p_ + 1);
                if (end == std::string_view::npos) cutShort("its <!DOCTYPE>");
                p_ = end;
            } else if (c == '[') {
                inSubset = true;
            } else if (c == ']') {
                inSubset = false;
            } else if (c == '>' && !inSubset) {
                ++p_;
                return;
            }
        }
        cutShort("its <!DOCTYPE>");
    }

    std::string name(const char* what) {
        std::size_t start = p_;
        if (p_ >= s_.size()) cutShort(std::string("the ") + what);
        if (!isNameStart(s_[p_])) fail(p_, std::string("a malformed ") + what);
        while (p_ < s_.size() && isNameChar(s_[p_])) ++p_;
        return std::string(s_.substr(start, p_ - start));
    }

    // &amp; &#38; &#x26;
    void reference() {
        std::size_t start = p_++;
        std::size_t end = s_.find(';', p_);
        // The limit of 32 characters stops a bare '&' from being paired with some ';' far down the
        // text. For "&amp;" the body is "amp" and reading goes on after the ';'.
        if (end == std::string_view::npos || end - p_ > 32)
            fail(start, "a '&' that starts no entity reference (write &amp;)");
        std::string_view body = s_.substr(p_, end - p_);
        bool ok = !body.empty();
        if (ok && body[0] == '#') {
            // Just the lowercase x marks hexadecimal, as XML has it: "&#x26;" passes, while
            // "&#X26;" is read as decimal digits and fails on the X.
            bool hex = body.size() > 1 && body[1] == 'x';
            std::string_view digits = body.substr(hex ? 2 : 1);
            ok = !digits.empty();
            for (char c : digits)
                ok = ok && ((c >= '0' && c <= '9') ||
                            (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))));
        } else if (ok) {
            ok = isNameStart(body[0]);
            for (char c : body) ok = ok && isNameChar(c);
        }
        if (!ok) fail(start, "a '&' that starts no entity reference (write &amp;)");
        p_ = end + 1;
    }

    // A start tag; returns true when it closes itself (<rect/>).
    bool startTag(std::string& tagName, bool isRoot) {
        std::size_t start = p_++;
        tagName = name("element name");
        auto cutInside = [&] { cutShort("the tag <" + tagName + "> of line " + lineOf(start)); };
        for (;;) {
            // Remembers where the last name or value ended: if no space is skipped after it and
            // the tag does not end, the next attribute is joined on, as in a="1"b="2", and is
            // refused.
            std::size_t before = p_;
            skipSpace();
            if (p_ >= s_.size()) cutInside();
            if (at("/>")) {
                p_ += 2;
                return true;
            }
            if (s_[p_] == '>') {
                ++p_;
                return false;
            }
            if (p_ == before) fail(p_, "no space between the attributes of <" + tagName + ">");
            std::size_t attributeStart = p_;
            std::string attribute = name("attribute name");
            skipSpace();
            if (p_ >= s_.size()) cutInside();
            if (s_[p_] != '=')
                fail(p_, "an attribute '" + attribute + "' without '=' in <" + tagName + ">");
            ++p_;
            skipSpace();
            if (p_ >= s_.size()) cutInside();
            char quote = s_[p_];
            if (quote != '"' && quote != '\'')
                fail(p_, "an unquoted value of '" + attribute + "' in <" + tagName + ">");
            std::size_t valueStart = ++p_;
            while (p_ < s_.size() && s_[p_] != quote) {
                if (s_[p_] == '<')
                    fail(p_, "a '<' inside the value of '" + attribute + "' in <" + tagName + ">");
                // Well-formed, but the rasterizer ends the tag at any '>', quoted or not.
                if (s_[p_] == '>')
                    fail(p_, "a '>' inside the value of '" + attribute + "' in <" + tagName +
                                 "> (write &gt;)");
                // reference() moves p_ past the ';' itself. It cannot run over the closing quote,
                // which is neither a name character nor a digit.
                if (s_[p_] == '&')
                    reference();
                else
                    ++p_;
            }
            if (p_ >= s_.size()) cutInside();
            // Kept as written, with references not decoded, so in a width of "&#49;0" pixels()
            // finds no number.
            std::string value(s_.substr(valueStart, p_ - valueStart));
            ++p_;
            // emplace keeps an existing entry and reports it, which is how a repeated root
            // attribute is noticed.
            if (isRoot && !rootAttributes.emplace(attribute, value).second)
                fail(attributeStart, "the attribute '" + attribute + "' given twice");
        }
    }

    // The root element and everything in it, with a stack instead of recursion so that deep
    // nesting costs memory, not the call stack.
    void element() {
        if (!at("<") || at("</") || at("<!"))
            fail(p_, "no root element (an SVG starts with <svg ...>)");
        struct Open {
            std::string name;
            std::size_t at;
        };
        std::vector<Open> open;
        std::size_t rootStart = p_;
        if (startTag(rootName, true)) return;
        open.push_back({rootName, rootStart});
        // For <svg><g><rect/></g></svg> the stack goes svg, then svg g; rect closes itself and is
        // not pushed; the two closing tags pop g and svg, and the empty stack ends the loop right
        // after the root.
        while (!open.empty()) {
            if (p_ >= s_.size())
                throw Failure{s_.size(),
                              "<" + open.back().name + "> of line " + lineOf(open.back().at) +
                                  " is never closed",
                              true};
            char c = s_[p_];
            if (c == '&') {
                reference();
            } else if (c != '<') {
                std::size_t next = s_.find_first_of("<&", p_);
                p_ = next == std::string_view::npos ? s_.size() : next;
            } else if (at("</")) {
                std::size_t start = p_;
                p_ += 2;
                std::string closing = name("closing tag");
                skipSpace();
                if (p_ >= s_.size()) cutShort("the closing tag </" + closing + ">");
                if (s_[p_] != '>') fail(p_, "a malformed closing tag </" + closing + ">");
                ++p_;
                if (closing != open.back().name)
                    fail(start, "</" + closing + "> closes <" + open.back().name + "> of line " +
                                    lineOf(open.back().at));
                open.pop_back();
            } else if (at("<!--")) {
                comment();
            } else if (at("<![CDATA[")) {
                skipPast("]]>", "a CDATA section");
            } else if (at("<?")) {
                skipPast("?>", "a <?...?> instruction");
            } else if (at("<!")) {
                // Reached only after the comment and CDATA tests, so the order of these branches
                // matters; a <!DOCTYPE> inside the root ends up here.
                fail(p_, "a '<!' that starts neither a comment nor a CDATA section");
            } else {
                std::size_t start = p_;
                std::string child;
                if (!startTag(child, false)) open.push_back({child, start});
            }
        }
    }

  public:
    std::string lineOf(std::size_t offset) const {
        // Lines count from 1, by the line feeds before the offset; an offset at the end of the
        // text is allowed.
        std::size_t line = 1;
        for (std::size_t i = 0; i < offset && i < s_.size(); ++i)
            if (s_[i] == '\n') ++line;
        return std::to_string(line);
    }

  private:
    // A view, not a copy: the document's text has to outlive the reader.
    std::string_view s_;
    std::size_t p_ = 0;
};

// A decimal number at `p` ([+-]digits[.digits][e[+-]digits], no leading space), read past. The
// syntax is the rasterizer's: what it cannot read (" 4", "0x10", "inf") is no number here.
std::optional<float> decimal(const std::string& text, std::size_t& p) {
    std::size_t start = p, digits = 0;
    auto skipDigits = [&] {
        while (p < text.size() && text[p] >= '0' && text[p] <= '9') ++p, ++digits;
    };
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) ++p;
    skipDigits();
    if (p < text.size() && text[p] == '.') {
        ++p;
        skipDigits();
    }
    // No digit at all, as in "." or "+": p goes back so that the caller sees nothing consumed.
    if (digits == 0) {
        p = start;
        return std::nullopt;
    }
    if (p < text.size() && (text[p] == 'e' || text[p] == 'E')) {
        std::size_t mark = p++;
        if (p < text.size() && (text[p] == '+' || text[p] == '-')) ++p;
        std::size_t before = digits;
        skipDigits();
        if (digits == before) p = mark;  // "4em" is 4 and a unit, not an exponent
    }
    // Only the characters matched above are converted: "1.5e2px" gives 150 and leaves p at "px",
    // and "0x10" stops after the 0.
    return std::strtof(text.substr(start, p - start).c_str(), nullptr);
}

// A length in pixels: a plain number or one ending in "px"; other units are not sizes here.
std::optional<float> pixels(const std::string* text) {
    if (!text) return std::nullopt;
    std::size_t p = 0;
    std::optional<float> v = decimal(*text, p);
    std::string unit = text->substr(p);
    while (!unit.empty() && isSpace(unit.back())) unit.pop_back();
    // "64px" and "64 " are accepted as 64; "50%" and "4em" are refused, which sends readSvgHeader
    // to the viewBox. The test of v comes first because it may be empty.
    if (!v || !(unit.empty() || unit == "px") || !(*v > 0)) return std::nullopt;
    return v;
}

// "minX minY width height", separated by spaces or commas.
std::optional<Vec2> viewBoxSize(const std::string* box) {
    if (!box) return std::nullopt;
    std::size_t p = 0;
    float v[4];
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            std::size_t before = p;
            while (p < box->size() && (isSpace((*box)[p]) || (*box)[p] == ',')) ++p;
            // A separator is required even where a sign would divide the numbers, so "0 0 10-5" is
            // refused.
            if (p == before) return std::nullopt;
        }
        std::optional<float> n = decimal(*box, p);
        if (!n) return std::nullopt;
        v[i] = *n;
    }
    if (v[2] > 0 && v[3] > 0) return Vec2{v[2], v[3]};
    return std::nullopt;
}

std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

}  // namespace

SvgHeader readSvgHeader(std::string_view document) {
    // The reader is made outside the try block because the handler still needs its lineOf.
    XmlReader reader(document);
    SvgHeader header;
    try {
        reader.read();
    } catch (const Failure& f) {
        // Worded to follow the file's name, as loadSpriteImage prints it, so each problem text
        // starts with a verb.
        header.problem =
            f.cutShort ? "is cut short: " + f.problem
                       : "is not well-formed XML: line " + reader.lineOf(f.at) + ": " + f.problem;
        return header;
    }
    const std::string& root = reader.rootName;
    if (root != "svg") {  // the rasterizer reads no other, not even a prefixed <s:svg>
        header.problem = "is not an SVG: its root element is <" + root + ">, not <svg>";
        return header;
    }
    auto find = [&](const char* key) -> const std::string* {
        auto it = reader.rootAttributes.find(key);
        return it == reader.rootAttributes.end() ? nullptr : &it->second;
    };
    auto w = pixels(find("width"));
    auto h = pixels(find("height"));
    // Both sides are needed: with width "100%", height "50" and viewBox "0 0 64 32" the size is 64
    // x 32, not a mix of the two.
    std::optional<Vec2> size =
        w && h ? std::optional<Vec2>(Vec2{*w, *h}) : viewBoxSize(find("viewBox"));
    if (!size) {
        header.problem =
            "declares no size: give its <svg> element a width and height in px or a viewBox";
        return header;
    }
    if (!(size->x >= kMinSvgSide && size->x <= kMaxSvgSide && size->y >= kMinSvgSide &&
          size->y <= kMaxSvgSide)) {
        header.problem = "declares " + number(size->x) + " x " + number(size->y) +
                         " px; each side must be " + number(kMinSvgSide) + " to " +
                         number(kMaxSvgSide) + " px";
        return header;
    }
    header.size = *size;
    return header;
}

}  // namespace platform

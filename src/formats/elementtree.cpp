#include "formats/elementtree.h"

#include <pugixml.hpp>

#include <array>
#include <cstring>
#include <utility>

namespace {

// The classes of bytes in the plain form. A value holds no quote, entity, markup or blank that the XML parser
// would turn into a space; no '>' either, so that every class stops at the '>' that ends the document.
enum : std::uint8_t { BLANK = 1, NAME_START = 2, NAME = 4, VALUE = 8 };
constexpr std::array<std::uint8_t, 256> BYTE_CLASSES = [] {
    std::array<std::uint8_t, 256> classes{};
    for (int c = 1; c < 256; ++c)
        if (c != '"' && c != '&' && c != '<' && c != '>' && c != '\t' && c != '\n' && c != '\r')
            classes[c] = VALUE;
    for (const char c : {' ', '\t', '\n', '\r'})
        classes[static_cast<unsigned char>(c)] |= BLANK;
    for (int c = 0; c < 256; ++c) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        if (letter)
            classes[c] |= NAME_START | NAME;
        if (c >= '0' && c <= '9')
            classes[c] |= NAME;
    }
    return classes;
}();

// The element itself or the first element among the siblings after it.
pugi::xml_node elementFrom(pugi::xml_node node)
{
    while (node && node.type() != pugi::node_element)
        node = node.next_sibling();
    return node;
}

}  // namespace

std::uint32_t TElementTree::append(std::uint32_t parent, std::uint32_t& previous, std::uint32_t name, std::uint32_t nameSize)
{
    const auto index = static_cast<std::uint32_t>(elements_.size());
    elements_.push_back({name, nameSize, static_cast<std::uint32_t>(attributes_.size()), 0, NONE, NONE});
    if (parent != NONE) {
        if (previous == NONE)
            elements_[parent].firstChild = index;
        else
            elements_[previous].nextSibling = index;
        previous = index;
    }
    return index;
}


bool TElementTree::scan(std::string_view text)
{
    text_ = text;
    elements_.clear();
    attributes_.clear();
    // The document ends with '>' and blanks; every run of a class below stops at that '>' at the latest, so that the
    // scan never reads past it.
    std::size_t size = text.size();
    while (size > 0 && (BYTE_CLASSES[static_cast<unsigned char>(text[size - 1])] & BLANK) != 0)
        --size;
    if (size == 0 || text[size - 1] != '>')
        return false;
    elements_.reserve(text.size() / 64 + 1);
    attributes_.reserve(text.size() / 16 + 1);
    const char* const begin = text.data();
    const char* const last = begin + size - 1;
    const auto is = [](const char* at, std::uint8_t kind) {
        return (BYTE_CLASSES[static_cast<unsigned char>(*at)] & kind) != 0;
    };
    // Past the run of `kind` at `at`, four bytes a step (a byte is read only when the one before belongs to the run).
    const auto skip = [&is](const char* at, std::uint8_t kind) {
        for (;; at += 4) {
            if (!is(at, kind))
                return at;
            if (!is(at + 1, kind))
                return at + 1;
            if (!is(at + 2, kind))
                return at + 2;
            if (!is(at + 3, kind))
                return at + 3;
        }
    };
    // Past the blanks between two tags: mostly a line end and the indentation of the next line, whose spaces go
    // eight a step while they last.
    const auto lineBreak = [&skip, last](const char* at) {
        at = *at == '\n' ? at + 1 : at;
        constexpr std::uint64_t SPACES = 0x2020202020202020;
        for (std::uint64_t eight = 0; last - at >= 8 && (std::memcpy(&eight, at, 8), eight == SPACES);)
            at += 8;
        return skip(at, BLANK);
    };
    const auto offset = [begin](const char* at) { return static_cast<std::uint32_t>(at - begin); };
    // The open elements, innermost last, each with its last child so far.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> open;
    const char* p = skip(begin, BLANK);
    for (;;) {
        if (*p != '<')
            return false;
        ++p;
        if (*p == '/') {
            const char* const name = p + 1;
            p = is(name, NAME_START) ? skip(name + 1, NAME) : name;
            if (open.empty() || *p != '>' || std::string_view(name, static_cast<std::size_t>(p - name)) !=
                                                  this->name(open.back().first))
                return false;
            open.pop_back();
        } else {
            const char* const name = p;
            if (!is(name, NAME_START))
                return false;
            p = skip(name + 1, NAME);
            std::uint32_t none = NONE;
            const std::uint32_t element =
                append(open.empty() ? NONE : open.back().first, open.empty() ? none : open.back().second,
                       offset(name), offset(p) - offset(name));
            for (;;) {
                const char* const blank = p;
                p = skip(p, BLANK);
                if (*p == '>') {
                    open.emplace_back(element, NONE);
                    break;
                }
                if (*p == '/') {
                    if (*++p != '>')
                        return false;
                    break;
                }
                const char* const attribute = p;
                if (p == blank || !is(attribute, NAME_START))
                    return false;
                p = skip(attribute + 1, NAME);
                if (*p != '=' || *++p != '"')
                    return false;
                const char* const value = ++p;
                p = skip(value, VALUE);
                if (*p != '"')
                    return false;
                attributes_.push_back({offset(attribute), offset(value - 2) - offset(attribute), offset(value),
                                       offset(p) - offset(value)});
                ++elements_[element].attributeCount;
                ++p;
            }
        }
        // At the '>' of a tag: the last one closes the root element, and only it does.
        if (open.empty() || p == last)
            return open.empty() && p == last;
        p = lineBreak(p + 1);
    }
}


void TElementTree::take(const pugi::xml_node& root)
{
    elements_.clear();
    attributes_.clear();
    copied_.clear();
    const auto copy = [this](const char* text) {
        const auto at = static_cast<std::uint32_t>(copied_.size());
        copied_ += text;
        return std::pair(at, static_cast<std::uint32_t>(copied_.size() - at));
    };
    // Depth first without recursion: a document may nest deeper than the stack would allow.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> open;  // as in scan()
    pugi::xml_node node = root;
    while (node) {
        const auto [name, nameSize] = copy(node.name());
        std::uint32_t none = NONE;
        const std::uint32_t element =
            append(open.empty() ? NONE : open.back().first, open.empty() ? none : open.back().second, name, nameSize);
        for (const pugi::xml_attribute& attribute : node.attributes()) {
            const auto [attributeName, attributeNameSize] = copy(attribute.name());
            const auto [value, valueSize] = copy(attribute.value());
            attributes_.push_back({attributeName, attributeNameSize, value, valueSize});
            ++elements_[element].attributeCount;
        }
        if (const pugi::xml_node child = elementFrom(node.first_child())) {
            open.emplace_back(element, NONE);
            node = child;
            continue;
        }
        // On to the next element: a sibling of this one or of the nearest element around it that has one.
        for (;;) {
            if (node == root) {
                node = pugi::xml_node();
                break;
            }
            if (const pugi::xml_node sibling = elementFrom(node.next_sibling())) {
                node = sibling;
                break;
            }
            open.pop_back();
            node = node.parent();
        }
    }
    text_ = copied_;
}

#pragma once
// The elements and attributes of a document, read fast from the plain form the program writes, or taken from the
// XML parser's tree for any other form.
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/document.h"

namespace pugi {
class xml_node;
}

// The elements and attributes of a document as the reader takes them: names and values, in document order. Text,
// comments and instructions between elements are left out; the reader has no use for them.
class TElementTree {
public:
    static constexpr std::uint32_t NONE = std::numeric_limits<std::uint32_t>::max();
    // Offsets into a text of at most a few times the largest document.
    static_assert(MAX_DOCUMENT_SIZE <= NONE / 8);

    TElementTree() = default;
    TElementTree(const TElementTree&) = delete;  // it points into its own copy of the names and values
    TElementTree& operator=(const TElementTree&) = delete;
    struct TAttribute {
        std::uint32_t name, nameSize, value, valueSize;
    };

    [[nodiscard]] std::uint32_t root() const { return 0; }
    [[nodiscard]] std::string_view name(std::uint32_t element) const
    {
        return text(elements_[element].name, elements_[element].nameSize);
    }
    [[nodiscard]] std::uint32_t firstChild(std::uint32_t element) const { return elements_[element].firstChild; }
    [[nodiscard]] std::uint32_t nextSibling(std::uint32_t element) const { return elements_[element].nextSibling; }
    [[nodiscard]] std::span<const TAttribute> attributes(std::uint32_t element) const
    {
        return {attributes_.data() + elements_[element].firstAttribute, elements_[element].attributeCount};
    }
    [[nodiscard]] std::string_view name(const TAttribute& attribute) const
    {
        return text(attribute.name, attribute.nameSize);
    }
    [[nodiscard]] std::string_view value(const TAttribute& attribute) const
    {
        return text(attribute.value, attribute.valueSize);
    }
    // The number of children of that name.
    [[nodiscard]] std::size_t count(std::uint32_t element, std::string_view name) const
    {
        std::size_t count = 0;
        for (std::uint32_t child = firstChild(element); child != NONE; child = nextSibling(child))
            count += this->name(child) == name ? 1 : 0;
        return count;
    }
    // The value of the first attribute of that name; empty when there is none.
    [[nodiscard]] std::string_view value(std::uint32_t element, std::string_view name) const
    {
        for (const TAttribute& attribute : attributes(element))
            if (this->name(attribute) == name)
                return value(attribute);
        return {};
    }

    // Takes the document straight from its text when it has the plain form the program writes: elements with
    // double-quoted attributes and blanks between them, no text, comments, instructions, entities or line ends inside
    // values. False for anything else, which the XML parser reads instead (and judges: a malformed document is
    // never taken). The tree points into `text`.
    bool scan(std::string_view text);
    // The document as the XML parser read it; names and values are copied.
    void take(const pugi::xml_node& root);

private:
    struct TElement {
        std::uint32_t name, nameSize;
        std::uint32_t firstAttribute, attributeCount;
        std::uint32_t firstChild, nextSibling;
    };

    [[nodiscard]] std::string_view text(std::uint32_t at, std::uint32_t size) const { return {text_.data() + at, size}; }
    // A new element under the open element `parent` (NONE for the root), after `previous`, its last child so far.
    std::uint32_t append(std::uint32_t parent, std::uint32_t& previous, std::uint32_t name, std::uint32_t nameSize);

    std::string_view text_;
    std::string copied_;  // the names and values of a document that the XML parser read
    std::vector<TElement> elements_;
    std::vector<TAttribute> attributes_;
};

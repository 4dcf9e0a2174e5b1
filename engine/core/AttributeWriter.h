#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace ks {

/// Builds the attribute text for the attributes an attribute list selects.
/// The list names attributes by their words, each followed by a comma
/// ("POSITION,SPEED,"); "ALL" selects every attribute, and an empty list
/// those changed since they were last written. Keys, words and values are
/// taken as views and appended in place: an object writes tens of elements,
/// and a temporary string for each would cost more than the writing.
class AttributeWriter {
public:
    /// writer names the operation in warnings, as "Object::serialize()".
    AttributeWriter(std::string attributes, const char* writer);

    /// Whether the attribute of that word (its comma included) is written,
    /// given its modified flag, which is cleared when it is. The word is
    /// looked for anywhere in the list, so "FOLLOW_PATH," also selects
    /// "PATH,".
    bool writes(std::string_view word, bool& modified) const;

    /// Appends key, ":", value and ",".
    void add(std::string_view key, std::string_view value);
    /// Appends a value of free text. The format has no escaping, so a value
    /// holding ",", ":" or whitespace cannot be read back as it was; it is
    /// written as it is, with a warning naming the attribute.
    void addText(std::string_view key, const std::string& value);
    /// Appends text that is already attribute text.
    void addElements(std::string_view elements);
    /// The same for a text that is handed over: taken as it is, buffer and
    /// all, when nothing was written before it.
    void addElements(std::string&& elements);

    /// The attribute text built, moved out: the writer is done with it.
    std::string takeText() { return std::move(m_text); }

private:
    // Room for a whole object's text (some 400 characters, a view object's
    // some 600, with a few event names or path points more) at the first
    // element, so that it is not regrown element by element.
    static constexpr std::size_t EXPECTED_TEXT_SIZE = 1024;
    void append(std::string_view text);

    std::string m_attributes;
    const char* m_writer;
    std::string m_text;
};

} // namespace ks

#pragma once

#include <string>

namespace ks {

/// Builds the attribute text for the attributes an attribute list selects.
/// The list names attributes by their words, each followed by a comma
/// ("POSITION,SPEED,"); "ALL" selects every attribute, and an empty list
/// those changed since they were last written.
class AttributeWriter {
public:
    /// writer names the operation in warnings, as "Object::serialize()".
    AttributeWriter(std::string attributes, std::string writer);

    /// Whether the attribute of that word (its comma included) is written,
    /// given its modified flag, which is cleared when it is. The word is
    /// looked for anywhere in the list, so "FOLLOW_PATH," also selects
    /// "PATH,".
    bool writes(const std::string& word, bool& modified) const;

    /// Appends key, ":", value and ",".
    void add(const std::string& key, const std::string& value);
    /// Appends a value of free text. The format has no escaping, so a value
    /// holding ",", ":" or whitespace cannot be read back as it was; it is
    /// written as it is, with a warning naming the attribute.
    void addText(const std::string& key, const std::string& value);
    /// Appends text that is already attribute text.
    void addElements(const std::string& elements) { m_text += elements; }

    /// The attribute text built so far.
    const std::string& text() const { return m_text; }

private:
    std::string m_attributes;
    std::string m_writer;
    std::string m_text;
};

} // namespace ks

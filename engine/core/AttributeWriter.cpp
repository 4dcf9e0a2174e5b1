/*
 * Decides which attributes go into a serialised text and builds that text. A caller passes each
 * attribute's word and modified flag to writes() and, on true, appends its elements with an add
 * function; all of these fill one buffer, which takeText() finally moves out.
 */
#include "engine/core/AttributeWriter.h"

#include "engine/core/LogManager.h"

#include <utility>

namespace ks {

AttributeWriter::AttributeWriter(std::string attributes, const char* writer)
    : m_attributes(std::move(attributes)), m_writer(writer) {}

bool AttributeWriter::writes(std::string_view word, bool& modified) const {
    bool selected = modified;
    if (m_attributes == "ALL")
        selected = true;
    else if (!m_attributes.empty())
        selected = m_attributes.find(word) != std::string::npos;
    // An attribute left out keeps its flag: a changed speed passed over by the list "POSITION," is
    // still written by a later empty list.
    if (selected)
        modified = false;
    return selected;
}

void AttributeWriter::add(std::string_view key, std::string_view value) {
    append(key);
    m_text.append(1, ':').append(value).append(1, ',');
}

void AttributeWriter::addElements(std::string_view elements) { append(elements); }

void AttributeWriter::addElements(std::string&& elements) {
    if (m_text.empty())
        m_text = std::move(elements);
    else
        append(elements);
}

void AttributeWriter::append(std::string_view text) {
    if (m_text.empty())
        m_text.reserve(EXPECTED_TEXT_SIZE);
    m_text.append(text);
}

void AttributeWriter::addText(std::string_view key, const std::string& value) {
    if (value.find_first_of(",: \t\n\v\f\r") != std::string::npos)
        LogManager::getInstance().writeLog(
            "%s: Warning! %.*s '%s' holds ',', ':' or whitespace and will not read back as written", m_writer,
            static_cast<int>(key.size()), key.data(), value.c_str());
    add(key, value);
}

} // namespace ks

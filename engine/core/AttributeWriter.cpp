#include "engine/core/AttributeWriter.h"

#include "engine/core/LogManager.h"

#include <utility>

namespace ks {

AttributeWriter::AttributeWriter(std::string attributes, std::string writer)
    : m_attributes(std::move(attributes)), m_writer(std::move(writer)) {}

bool AttributeWriter::writes(const std::string& word, bool& modified) const {
    bool selected = modified;
    if (m_attributes == "ALL")
        selected = true;
    else if (!m_attributes.empty())
        selected = m_attributes.find(word) != std::string::npos;
    if (selected)
        modified = false;
    return selected;
}

void AttributeWriter::add(const std::string& key, const std::string& value) { m_text += key + ":" + value + ","; }

void AttributeWriter::addText(const std::string& key, const std::string& value) {
    if (value.find_first_of(",: \t\n\v\f\r") != std::string::npos)
        LogManager::getInstance().writeLog(
            "%s: Warning! %s '%s' holds ',', ':' or whitespace and will not read back as written", m_writer.c_str(),
            key.c_str(), value.c_str());
    add(key, value);
}

} // namespace ks

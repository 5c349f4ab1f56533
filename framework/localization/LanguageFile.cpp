// The document is walked without recursion (pugixml's own parser and walker are iterative too), so a
// deeply nested file cannot exhaust the stack. Entities are decoded by pugixml first; UnescapeXML
// then decodes texts that were escaped twice in the file.
#include "framework/localization/LanguageFile.h"

#include "framework/localization/StringExtensions.h"

#include <pugixml.hpp>

namespace Vorsa::Framework::Localization {
namespace {

bool isTextNode(const pugi::xml_node& node) {
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

// The text of every text node below element, in document order.
std::string textContent(const pugi::xml_node& element) {
    std::string text;
    pugi::xml_node node = element.first_child();
    while (node) {
        if (isTextNode(node)) {
            text += node.value();
        }
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && node != element && !node.next_sibling()) {
            node = node.parent();
        }
        node = node && node != element ? node.next_sibling() : pugi::xml_node();
    }
    return text;
}

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kWhiteSpace = " \t\n\r\f\v";
    const std::size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

class EntryCollector : public pugi::xml_tree_walker {
  public:
    explicit EntryCollector(LanguageFile::Contents& contents) : contents_(contents) {}

    bool for_each(pugi::xml_node& node) override {
        if (node.type() != pugi::node_element || std::string_view(node.name()) != "entry") {
            return true;
        }
        const pugi::xml_attribute key = node.first_attribute();
        if (!key) {
            ++contents_.entriesWithoutKey;
            return true;
        }
        contents_.entries.insert_or_assign(key.value(),
                                           StringExtensions::UnescapeXML(trimmed(textContent(node))));
        return true;
    }

  private:
    LanguageFile::Contents& contents_;
};

}  // namespace

LanguageFile::Contents LanguageFile::Parse(std::string_view xmlText) {
    Contents contents;
    if (trimmed(xmlText).empty()) {
        return contents;
    }
    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer(xmlText.data(), xmlText.size(), pugi::parse_default, pugi::encoding_auto);
    if (!parsed) {
        contents.error = std::string(parsed.description()) + " at byte " + std::to_string(parsed.offset);
        return contents;
    }
    // pugixml accepts several top-level elements; a well-formed document has exactly one.
    int roots = 0;
    for (const pugi::xml_node& node : document.children()) {
        roots += node.type() == pugi::node_element ? 1 : 0;
    }
    if (roots != 1) {
        contents.error = "the document has " + std::to_string(roots) + " root elements instead of one";
        return contents;
    }
    EntryCollector collector(contents);
    document.traverse(collector);
    return contents;
}

}  // namespace Vorsa::Framework::Localization

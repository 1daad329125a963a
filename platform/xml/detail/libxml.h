// Internal pieces shared by the platform/xml sources and other platform
// modules that work on the same libxml2 documents.
#pragma once

#include <platform/xml/document.h>

#include <string_view>

namespace platform::xml::detail {

// Sets libxml2 up once: no network, no external entity loading.
void ensureInitialised();

// Parses with every DOCTYPE refused; throws XmlError with the parser text.
_xmlDoc* safeParse(std::string_view text, const ParseOptions& options);

// A new element of doc, kept in the document's holding area until appended.
Node newElement(_xmlDoc* doc, std::string_view name, std::string_view nsUri,
                std::string_view prefix);

// Puts an unlinked element in the holding area so the document frees it.
void keepOrphan(_xmlDoc* doc, _xmlNode* node);

}  // namespace platform::xml::detail

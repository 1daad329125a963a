/*
 * Parses text into a libxml2 document under strict limits and creates the elements that wait for a
 * place in a tree. safeParse replaces the parser's callbacks, which report back through a
 * ParseState reached from the context, and after the read it turns their findings into one
 * XmlError or hands over the document. The process-wide loader and error settings are installed by
 * ensureInitialised, which safeParse calls first. newElement and keepOrphan share the document's
 * _private pointer, where the holding area hangs.
 */
#include "detail/libxml.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <cstring>
#include <limits>
#include <mutex>
#include <string>

namespace platform::xml::detail {

namespace {

constexpr const char* kDoctypeRefused = "DOCTYPE não é permitido em XML recebido";

// Only local files may be loaded (schema includes and imports); anything
// with a scheme other than file: would reach the network.
xmlParserInput* localOnlyLoader(const char* url, const char* id, xmlParserCtxt* ctxt) {
  const char* target = url ? url : id;
  if (!target) return nullptr;
  std::string_view u(target);
  auto colon = u.find("://");
  if (colon != std::string_view::npos && u.substr(0, colon) != "file") {
    if (ctxt) xmlStopParser(ctxt);
    return nullptr;
  }
  return xmlNewInputFromFile(ctxt, target);
}

void silent(void*, const char*, ...) {}

// Lives on the stack of safeParse, so it is valid only during that one parse.
struct ParseState {
  std::string firstError;
  bool doctype = false;
};

void collectError(void* userData, xmlError* error) {
  auto* ctxt = static_cast<xmlParserCtxt*>(userData);
  auto* state = static_cast<ParseState*>(ctxt->_private);
  // Keeps the first error, since later ones are often consequences of it; warnings lie below
  // XML_ERR_ERROR and are skipped.
  if (!state || !error || error->level < XML_ERR_ERROR || !state->firstError.empty()) return;
  std::string msg = error->message ? error->message : "erro desconhecido";
  while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
  state->firstError = "linha " + std::to_string(error->line) + ": " + msg;
}

// A DOCTYPE is where entities (internal or external) would be declared;
// fiscal documents never carry one, so it is refused before it is read.
void refuseDoctype(void* userData, const xmlChar*, const xmlChar*, const xmlChar*) {
  auto* ctxt = static_cast<xmlParserCtxt*>(userData);
  // The flag lets safeParse tell this refusal from ordinary malformed input.
  if (auto* state = static_cast<ParseState*>(ctxt->_private)) state->doctype = true;
  xmlStopParser(ctxt);
}

void refuseEntity(void* userData, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) {
  refuseDoctype(userData, nullptr, nullptr, nullptr);
}

}  // namespace

void ensureInitialised() {
  static std::once_flag once;
  std::call_once(once, [] {
    xmlInitParser();
    xmlSetExternalEntityLoader(localOnlyLoader);
    xmlSetGenericErrorFunc(nullptr, silent);
  });
}

_xmlDoc* safeParse(std::string_view text, const ParseOptions& options) {
  ensureInitialised();
  // libxml2 takes the length as an int, so a larger size would not survive the cast below.
  if (text.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
    throw XmlError("XML inválido: documento grande demais");
  xmlParserCtxt* ctxt = xmlNewParserCtxt();
  if (!ctxt) throw XmlError("XML: sem memória para o analisador");
  ParseState state;
  ctxt->_private = &state;
  ctxt->sax->internalSubset = refuseDoctype;
  ctxt->sax->externalSubset = refuseDoctype;
  ctxt->sax->entityDecl = refuseEntity;
  ctxt->sax->serror = collectError;
  ctxt->sax->error = nullptr;
  ctxt->sax->warning = nullptr;
  ctxt->vctxt.error = nullptr;
  ctxt->vctxt.warning = nullptr;

  int flags = XML_PARSE_NONET;
  if (options.removeBlankText) flags |= XML_PARSE_NOBLANKS;
  const char* url = options.sourceName.empty() ? "input.xml" : options.sourceName.c_str();
  xmlDoc* doc = xmlCtxtReadMemory(ctxt, text.data(), static_cast<int>(text.size()), url, nullptr, flags);
  // Has to be read before the context is freed.
  bool wellFormed = ctxt->wellFormed != 0;
  xmlFreeParserCtxt(ctxt);

  // Tested before well-formedness, because a stopped parse also fails that test and would hide the
  // real reason.
  if (state.doctype || (doc && (doc->intSubset || doc->extSubset))) {
    if (doc) xmlFreeDoc(doc);
    throw XmlError(kDoctypeRefused);
  }
  if (!doc || !wellFormed) {
    if (doc) xmlFreeDoc(doc);
    std::string why = state.firstError.empty() ? "documento vazio ou inválido" : state.firstError;
    throw XmlError("XML inválido: " + why);
  }
  if (!xmlDocGetRootElement(doc)) {
    xmlFreeDoc(doc);
    throw XmlError("XML inválido: documento sem elemento raiz");
  }
  return doc;
}

Node newElement(_xmlDoc* doc, std::string_view name, std::string_view nsUri, std::string_view prefix) {
  std::string local(name), pfx(prefix), uri(nsUri);
  if (auto colon = local.find(':'); colon != std::string::npos) {
    // An explicit prefix wins over the one in the name. "ds:Signature" without a prefix argument
    // gives pfx "ds" and local "Signature".
    if (pfx.empty()) pfx = local.substr(0, colon);
    local = local.substr(colon + 1);
  }
  // Refuses names with blanks or a leading digit, and also a second colon: "a:b:c" leaves "b:c",
  // which is no NCName. Nothing has been allocated yet.
  if (local.empty() || xmlValidateNCName(reinterpret_cast<const xmlChar*>(local.c_str()), 0) != 0)
    throw XmlError("XML: nome de elemento inválido: " + std::string(name));
  xmlNode* node = xmlNewDocNode(doc, nullptr, reinterpret_cast<const xmlChar*>(local.c_str()), nullptr);
  if (!uri.empty()) {
    xmlNs* ns = xmlNewNs(node, reinterpret_cast<const xmlChar*>(uri.c_str()),
                         pfx.empty() ? nullptr : reinterpret_cast<const xmlChar*>(pfx.c_str()));
    xmlSetNs(node, ns);
  } else if (!pfx.empty()) {
    // A prefix without a namespace is kept as part of the name, as written.
    xmlNodeSetName(node, reinterpret_cast<const xmlChar*>((pfx + ":" + local).c_str()));
  }
  keepOrphan(doc, node);
  return Node(node);
}

// The node must already be unlinked. The fragment is created on first use and is not part of the
// document's tree, so waiting elements do not show up in written output.
void keepOrphan(_xmlDoc* doc, _xmlNode* node) {
  auto* holder = static_cast<xmlNode*>(doc->_private);
  if (!holder) {
    holder = xmlNewDocFragment(doc);
    doc->_private = holder;
  }
  xmlAddChild(holder, node);
}

}  // namespace platform::xml::detail

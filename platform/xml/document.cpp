/*
 * Turns Node and Document calls into libxml2 tree operations and keeps the ownership rules those
 * need. Elements made by createElement or addChild start in a holding area hung on the document's
 * _private pointer; linkable takes them from there, or copies them from another document, the
 * insertion methods link them, and settleNamespaces then fits them to the namespaces of their new
 * parent. The find methods share one depth-first walk. A Node is a bare pointer, so it is usable
 * only while its Document lives and its element has not been freed.
 */
#include "document.h"

#include "detail/libxml.h"

#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <cstring>
#include <fstream>
#include <sstream>

namespace platform::xml {

namespace {

// libxml2 expects zero-terminated text, which a string_view does not promise, so callers copy into
// a std::string first and keep it alive during the call.
const xmlChar* X(const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); }

std::string S(const xmlChar* s) { return s ? std::string(reinterpret_cast<const char*>(s)) : std::string(); }

// For strings libxml2 allocated for the caller: the content is copied, then the buffer goes back
// through xmlFree. Null gives an empty string.
std::string takeString(xmlChar* s) {
  std::string out = S(s);
  xmlFree(s);
  return out;
}

bool isElement(const xmlNode* n) { return n && n->type == XML_ELEMENT_NODE; }

// The name compared in place: measuring every child's name first (strlen)
// cost more than the comparison, which mostly ends at the first byte.
bool sameName(const xmlChar* name, std::string_view localName) {
  if (!name) return false;
  // The zero test stops the loop before it reads past a shorter name: "det" against "detPag" fails
  // at i = 3.
  for (std::size_t i = 0; i < localName.size(); ++i)
    if (name[i] == 0 || name[i] != static_cast<unsigned char>(localName[i])) return false;
  // The reverse case: "detPag" against "det" passes the loop, but the character at index 3 is 'P'
  // and not the terminator.
  return name[localName.size()] == 0;
}

bool matches(const xmlNode* n, std::string_view localName, std::string_view nsUri) {
  if (!isElement(n)) return false;
  if (!sameName(n->name, localName)) return false;
  if (nsUri == kAnyNamespace) return true;
  // An element without a namespace compares as "", so an empty nsUri selects exactly the elements
  // that have none.
  const char* href = n->ns && n->ns->href ? reinterpret_cast<const char*>(n->ns->href) : "";
  return nsUri == href;
}

xmlNode* nextElement(xmlNode* n) {
  while (n && n->type != XML_ELEMENT_NODE) n = n->next;
  return n;
}

xmlNode* previousElement(xmlNode* n) {
  while (n && n->type != XML_ELEMENT_NODE) n = n->prev;
  return n;
}

// Depth-first walk in document order below (and including) top.
template <typename F>
bool walk(xmlNode* top, F&& visit) {
  // Loops instead of recursing, so deep documents use no extra stack. For a(b(c),d) the order is
  // a, b, c, d: after c it climbs to b, whose next sibling is d. A visitor that returns true ends
  // the walk. It must not unlink or free the current node, whose links are read after the visit.
  for (xmlNode* n = top; n;) {
    if (isElement(n) && visit(n)) return true;
    if (isElement(n) && n->children) {
      n = n->children;
      continue;
    }
    while (n && n != top && !n->next) n = n->parent;
    // Reaching top again means the subtree is done; going on would enter the siblings of top.
    if (!n || n == top) break;
    n = n->next;
  }
  return false;
}

// Elements and attributes both point at a declaration object, so both are moved to the new one.
// This has to happen before the old declaration is freed, or they would keep a dangling pointer.
void repointNamespace(xmlNode* top, xmlNs* from, xmlNs* to) {
  walk(top, [&](xmlNode* e) {
    if (e->ns == from) e->ns = to;
    for (xmlAttr* a = e->properties; a; a = a->next)
      if (a->ns == from) a->ns = to;
    return false;
  });
}

// Makes the tree below a freshly linked element read as its text would:
// unqualified elements join the default namespace in scope, declarations
// repeating one in scope are dropped.
void settleNamespaces(xmlDoc* doc, xmlNode* top) {
  walk(top, [&](xmlNode* e) {
    // Holds the address of the pointer that leads to the current declaration, so the first one and
    // later ones are unlinked the same way. After a removal it stays put, because it already leads
    // to the next one.
    xmlNs** link = &e->nsDef;
    while (*link) {
      xmlNs* d = *link;
      // The search starts at the parent so that it cannot find the declaration being tested. A
      // root element has no element above it and keeps all its declarations.
      xmlNs* outer = e->parent && e->parent->type == XML_ELEMENT_NODE
                         ? xmlSearchNs(doc, e->parent, d->prefix)
                         : nullptr;
      // Prefix and URI must both agree. A prefix bound to another URI further out is an override
      // and stays.
      if (outer && xmlStrEqual(outer->href, d->href)) {
        *link = d->next;
        d->next = nullptr;
        repointNamespace(e, d, outer);
        xmlFreeNs(d);
      } else {
        link = &d->next;
      }
    }
    // A colon inside the stored name marks a prefix that was given without a namespace; such an
    // element must not slip into the default one.
    if (!e->ns && !xmlStrchr(e->name, ':')) {
      xmlNs* dflt = xmlSearchNs(doc, e, nullptr);
      // An empty URI comes from xmlns="", which cancels the default namespace, so there is nothing
      // to join.
      if (dflt && dflt->href && *dflt->href) e->ns = dflt;
    }
    return false;
  });
}

// Writes the node as it stands, without an XML declaration and without adding namespace
// declarations that sit on its ancestors.
std::string dumpNode(xmlDoc* doc, xmlNode* node, bool indent) {
  xmlBuffer* buf = xmlBufferCreate();
  xmlNodeDump(buf, doc, node, 0, indent ? 1 : 0);
  std::string out(reinterpret_cast<const char*>(xmlBufferContent(buf)),
                  static_cast<size_t>(xmlBufferLength(buf)));
  xmlBufferFree(buf);
  return out;
}

int xmlMode(C14nMode mode) {
  switch (mode) {
    case C14nMode::Exclusive10: return XML_C14N_EXCLUSIVE_1_0;
    case C14nMode::Inclusive11: return XML_C14N_1_1;
    case C14nMode::Inclusive10: break;
  }
  return XML_C14N_1_0;
}

// Visibility callback for xmlC14NExecute: answers 1 when climbing the parent links from the node
// meets top, otherwise 0.
int insideSubtree(void* top, xmlNode* node, xmlNode* parent) {
  // A namespace entry has no parent link to climb, so the element that libxml2 passes along with
  // it decides.
  xmlNode* n = (node && node->type != XML_NAMESPACE_DECL) ? node : parent;
  for (; n; n = n->parent)
    if (n == top) return 1;
  return 0;
}

// The node to link under doc: node itself, unlinked, or a copy when it
// belongs to another document (its names live in that document's
// dictionary and would be freed with it); the original then leaves its
// place and stays owned by its own document.
xmlNode* linkable(xmlDoc* doc, xmlNode* node) {
  if (node->doc == doc) {
    xmlUnlinkNode(node);
    return node;
  }
  // The copy is made before the original is unlinked, so a failed copy leaves the other document
  // unchanged.
  xmlNode* copy = xmlDocCopyNode(node, doc, 1);
  if (!copy) throw XmlError("XML: não foi possível copiar o elemento");
  xmlUnlinkNode(node);
  detail::keepOrphan(node->doc, node);
  return copy;
}

}  // namespace

// ---- Node ---------------------------------------------------------------

_xmlNode* Node::require() const {
  // Gate for operations that need an element; the reading methods test node_ themselves and return
  // empty values.
  if (!node_) throw XmlError("XML: operação em elemento inexistente");
  return node_;
}

std::string Node::name() const {
  if (!node_) return {};
  if (node_->ns && node_->ns->prefix) return S(node_->ns->prefix) + ":" + S(node_->name);
  return S(node_->name);
}

// An element created with a prefix but no namespace stores "prefix:local" as its whole name, and
// that is what comes back here.
std::string Node::localName() const { return node_ ? S(node_->name) : std::string(); }

std::string Node::namespaceUri() const {
  return node_ && node_->ns ? S(node_->ns->href) : std::string();
}

std::string Node::prefix() const {
  return node_ && node_->ns ? S(node_->ns->prefix) : std::string();
}

std::string Node::text() const { return node_ ? takeString(xmlNodeGetContent(node_)) : std::string(); }

void Node::setText(std::string_view value) {
  // Child elements are freed along with the text, so handles to anything below this element are
  // invalid afterwards.
  xmlNode* n = require();
  // Drop the current content first; xmlNodeSetContent would parse entities.
  while (n->children) {
    xmlNode* c = n->children;
    xmlUnlinkNode(c);
    xmlFreeNode(c);
  }
  static constexpr std::string_view open = "<![CDATA[";
  // Only the section survives: "a<![CDATA[b]]>c" stores b, and the text around it is dropped.
  // Without a closing mark the rest of the value is taken.
  if (auto at = value.find(open); at != std::string_view::npos) {
    auto body = value.substr(at + open.size());
    if (auto end = body.find("]]>"); end != std::string_view::npos) body = body.substr(0, end);
    xmlAddChild(n, xmlNewCDataBlock(n->doc, reinterpret_cast<const xmlChar*>(body.data()),
                                    static_cast<int>(body.size())));
    return;
  }
  // An empty value adds no node, so the element ends up with no content at all.
  if (!value.empty())
    xmlAddChild(n, xmlNewDocTextLen(n->doc, reinterpret_cast<const xmlChar*>(value.data()),
                                    static_cast<int>(value.size())));
}

bool Node::hasAttribute(std::string_view name) const { return attribute(name).has_value(); }

std::optional<std::string> Node::attribute(std::string_view name) const {
  if (!node_) return std::nullopt;
  std::string n(name);
  // A null namespace finds only attributes that have none; names such as "xsi:type" are left to
  // the loop below.
  xmlAttr* a = xmlHasNsProp(node_, X(n), nullptr);
  if (!a) {
    // "prefix:name" as written
    for (a = node_->properties; a; a = a->next) {
      std::string written = a->ns && a->ns->prefix ? S(a->ns->prefix) + ":" + S(a->name) : S(a->name);
      if (written == n) break;
    }
  }
  if (!a) return std::nullopt;
  // An attribute that is present but empty has no children and gives "", which callers can tell
  // apart from the nullopt of a missing one.
  return takeString(xmlNodeListGetString(node_->doc, a->children, 1));
}

// The fallback stands in for a missing attribute only; a present but empty one gives an empty
// string.
std::string Node::attributeOr(std::string_view name, std::string_view fallback) const {
  auto v = attribute(name);
  return v ? *v : std::string(fallback);
}

// An empty nsUri means no namespace. Unlike attribute(), there is no second try with the name as
// written.
std::optional<std::string> Node::attributeNs(std::string_view name, std::string_view nsUri) const {
  if (!node_) return std::nullopt;
  std::string n(name), ns(nsUri);
  xmlAttr* a = xmlHasNsProp(node_, X(n), ns.empty() ? nullptr : X(ns));
  if (!a) return std::nullopt;
  return takeString(xmlNodeListGetString(node_->doc, a->children, 1));
}

// An existing attribute is overwritten. A "prefix:name" joins the namespace of its prefix only if
// that prefix is already in scope, so call declareNamespace first.
void Node::setAttribute(std::string_view name, std::string_view value) {
  xmlNode* n = require();
  std::string nm(name), v(value);
  // xmlSetProp stores the value as given; the writer escapes it.
  if (!xmlSetProp(n, X(nm), X(v))) throw XmlError("XML: atributo inválido: " + nm);
}

// A null handle or a missing attribute is passed over without an error. The name is looked up
// among attributes without a namespace.
void Node::removeAttribute(std::string_view name) {
  if (!node_) return;
  std::string nm(name);
  xmlUnsetProp(node_, X(nm));
}

std::vector<std::pair<std::string, std::string>> Node::attributes() const {
  std::vector<std::pair<std::string, std::string>> out;
  if (!node_) return out;
  for (xmlAttr* a = node_->properties; a; a = a->next) {
    std::string written = a->ns && a->ns->prefix ? S(a->ns->prefix) + ":" + S(a->name) : S(a->name);
    out.emplace_back(written, takeString(xmlNodeListGetString(node_->doc, a->children, 1)));
  }
  return out;
}

// Only adds the declaration; the namespace of the element itself does not change. A prefix already
// declared on this element keeps its first URI, since libxml2 refuses the second.
void Node::declareNamespace(std::string_view uri, std::string_view prefix) {
  xmlNode* n = require();
  std::string u(uri), p(prefix);
  xmlNewNs(n, X(u), p.empty() ? nullptr : X(p));
}

// The parent of the root is the document node and that of an unattached element is the holding
// fragment. Neither is an element, so both read as null.
Node Node::parent() const {
  if (!node_ || !node_->parent || node_->parent->type != XML_ELEMENT_NODE) return Node();
  return Node(node_->parent);
}

Node Node::firstChild() const { return node_ ? Node(nextElement(node_->children)) : Node(); }
Node Node::nextSibling() const { return node_ ? Node(nextElement(node_->next)) : Node(); }
Node Node::previousSibling() const { return node_ ? Node(previousElement(node_->prev)) : Node(); }

// The list is a snapshot, so a caller may detach or remove its entries while looping over it.
std::vector<Node> Node::children() const {
  std::vector<Node> out;
  for (Node c = firstChild(); c; c = c.nextSibling()) out.push_back(c);
  return out;
}

Node Node::child(std::string_view localName, std::string_view nsUri) const {
  if (!node_) return Node();
  // The readers look up every field this way: one pass over the raw list.
  if (nsUri == kAnyNamespace) {
    for (xmlNode* c = node_->children; c; c = c->next)
      if (c->type == XML_ELEMENT_NODE && sameName(c->name, localName)) return Node(c);
    return Node();
  }
  for (xmlNode* c = node_->children; c; c = c->next)
    if (matches(c, localName, nsUri)) return Node(c);
  return Node();
}

std::vector<Node> Node::childrenNamed(std::string_view localName, std::string_view nsUri) const {
  std::vector<Node> out;
  for (Node c = firstChild(); c; c = c.nextSibling())
    if (matches(c.node_, localName, nsUri)) out.push_back(c);
  return out;
}

Node Node::findFirst(std::string_view localName, std::string_view nsUri) const {
  xmlNode* found = nullptr;
  // The assignment yields a non-null pointer, which counts as true and stops the walk at the first
  // match.
  if (node_) walk(node_, [&](xmlNode* e) { return matches(e, localName, nsUri) && (found = e); });
  return Node(found);
}

std::vector<Node> Node::findAll(std::string_view localName, std::string_view nsUri) const {
  std::vector<Node> out;
  if (node_)
    walk(node_, [&](xmlNode* e) {
      if (matches(e, localName, nsUri)) out.emplace_back(e);
      return false;
    });
  return out;
}

// With duplicate ids the first in document order wins. An empty id matches an attribute that is
// present and empty, not a missing one.
Node Node::findById(std::string_view id, std::string_view attrName) const {
  xmlNode* found = nullptr;
  if (node_)
    walk(node_, [&](xmlNode* e) {
      auto v = Node(e).attribute(attrName);
      return v && *v == id && (found = e);
    });
  return Node(found);
}

Node Node::appendChild(Node child) {
  xmlNode* n = require();
  if (!child) return Node();
  xmlNode* c = linkable(n->doc, child.node_);
  if (!xmlAddChild(n, c)) throw XmlError("XML: não foi possível anexar o elemento");
  // Must follow the linking, because the search for namespaces in scope climbs through the new
  // parent.
  settleNamespaces(n->doc, c);
  // For an element from another document this is the copy; the handle passed in still refers to
  // the original there.
  return Node(c);
}

Node Node::insertBefore(Node sibling) {
  xmlNode* n = require();
  if (!sibling) return Node();
  xmlNode* c = linkable(n->doc, sibling.node_);
  // The first argument is the element already in place, the second the one that moves.
  xmlAddPrevSibling(n, c);
  settleNamespaces(n->doc, c);
  return Node(c);
}

Node Node::insertAfter(Node sibling) {
  xmlNode* n = require();
  if (!sibling) return Node();
  xmlNode* c = linkable(n->doc, sibling.node_);
  xmlAddNextSibling(n, c);
  settleNamespaces(n->doc, c);
  return Node(c);
}

// The new element passes through the holding area and is moved here within the same document, so
// nothing is copied. If its namespace repeats one in scope, appendChild drops the extra
// declaration.
Node Node::addChild(std::string_view name, std::string_view nsUri, std::string_view prefix) {
  xmlNode* n = require();
  Node created = detail::newElement(n->doc, name, nsUri, prefix);
  return appendChild(created);
}

Node Node::addTextChild(std::string_view name, std::string_view text) {
  Node c = addChild(name);
  c.setText(text);
  return c;
}

// The handle stays usable, and the element can be appended again later.
void Node::detach() {
  xmlNode* n = require();
  xmlUnlinkNode(n);
  detail::keepOrphan(n->doc, n);
}

// Only this handle is reset; other copies of it, and handles to descendants, still point at freed
// memory.
void Node::remove() {
  xmlNode* n = require();
  xmlUnlinkNode(n);
  xmlFreeNode(n);
  node_ = nullptr;
}

std::string Node::toString(bool indent) const {
  xmlNode* n = require();
  // A copy in a document of its own declares the namespaces it uses.
  xmlDoc* tmp = xmlNewDoc(BAD_CAST "1.0");
  xmlNode* copy = xmlDocCopyNode(n, tmp, 1);
  // As root the copy belongs to tmp, so xmlFreeDoc releases both.
  xmlDocSetRootElement(tmp, copy);
  std::string out = dumpNode(tmp, copy, indent);
  xmlFreeDoc(tmp);
  return out;
}

// Goes over all child nodes, not only elements, so text and comments are included.
std::string Node::innerXml() const {
  std::string out;
  if (!node_) return out;
  for (xmlNode* c = node_->children; c; c = c->next) out += dumpNode(node_->doc, c, false);
  return out;
}

// ---- Document -------------------------------------------------------------

Document::Document() : doc_(xmlNewDoc(BAD_CAST "1.0")) { detail::ensureInitialised(); }

Document::Document(_xmlDoc* doc) : doc_(doc) {}

Document::~Document() {
  if (!doc_) return;
  // The holding area goes first: its names may live in the document's dictionary, which xmlFreeDoc
  // releases.
  if (auto* orphans = static_cast<xmlNode*>(doc_->_private)) xmlFreeNode(orphans);
  xmlFreeDoc(doc_);
}

// The libxml2 document itself does not move, so existing Node handles stay valid.
Document::Document(Document&& other) noexcept : doc_(std::exchange(other.doc_, nullptr)) {}

Document& Document::operator=(Document&& other) noexcept {
  if (this != &other) {
    // Takes over the old document and frees it at the end of this block; handles into it die
    // there.
    Document gone(std::move(*this));
    doc_ = std::exchange(other.doc_, nullptr);
  }
  return *this;
}

// The document must not use _private for anything else, since the destructor frees what it points
// to as the holding area.
Document Document::adopt(_xmlDoc* doc) {
  if (!doc) throw XmlError("XML: documento vazio");
  return Document(doc);
}

Document Document::parse(std::string_view text, const ParseOptions& options) {
  return Document(detail::safeParse(text, options));
}

Document Document::parseFile(const std::string& path, const ParseOptions& options) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw XmlError("Arquivo não encontrado: " + path);
  std::ostringstream content;
  content << in.rdbuf();
  ParseOptions named = options;
  // A name given by the caller wins over the path in error messages. The options are copied so
  // that the caller's stay unchanged.
  if (named.sourceName.empty()) named.sourceName = path;
  return parse(content.str(), named);
}

Node Document::root() const { return Node(xmlDocGetRootElement(doc_)); }

void Document::setRoot(Node node) {
  if (!node) throw XmlError("XML: elemento raiz inexistente");
  xmlNode* n = linkable(doc_, node.raw());
  xmlNode* old = xmlDocSetRootElement(doc_, n);
  // If node already was the root, linkable has just unlinked it, so old is null and nothing is
  // freed.
  if (old && old != n) xmlFreeNode(old);
  settleNamespaces(doc_, n);
}

void Document::clear() {
  xmlNode* root = xmlDocGetRootElement(doc_);
  if (root) {
    xmlUnlinkNode(root);
    xmlFreeNode(root);
  }
  // Comments and processing instructions can stand beside the root and go too. Unattached elements
  // in the holding area are not touched.
  for (xmlNode* c = doc_->children; c;) {
    // Read before the node is freed, because its links are gone afterwards.
    xmlNode* next = c->next;
    xmlUnlinkNode(c);
    xmlFreeNode(c);
    c = next;
  }
}

Node Document::createElement(std::string_view name, std::string_view nsUri, std::string_view prefix) {
  return detail::newElement(doc_, name, nsUri, prefix);
}

std::string Document::toString(const WriteOptions& options) const {
  xmlBuffer* buf = xmlBufferCreate();
  int flags = (options.indent ? XML_SAVE_FORMAT : 0) | (options.declaration ? 0 : XML_SAVE_NO_DECL);
  xmlSaveCtxt* save = xmlSaveToBuffer(buf, options.encoding.c_str(), flags);
  if (!save) {
    xmlBufferFree(buf);
    throw XmlError("XML: codificação não suportada: " + options.encoding);
  }
  xmlSaveDoc(save, doc_);
  // Closing flushes the writer, so the buffer is complete only after this call.
  xmlSaveClose(save);
  std::string out(reinterpret_cast<const char*>(xmlBufferContent(buf)),
                  static_cast<size_t>(xmlBufferLength(buf)));
  xmlBufferFree(buf);
  // Unindented text carries no line break at all: tax services refuse
  // edit characters between the tags, the declaration's own included.
  if (!options.indent) {
    if (!out.empty() && out.back() == '\n') out.pop_back();
    // Erases the one line break after the declaration: end is the position of '?', so end + 2 is
    // that of the break.
    if (options.declaration && out.rfind("<?xml", 0) == 0)
      if (auto end = out.find("?>\n"); end != std::string::npos) out.erase(end + 2, 1);
  }
  return out;
}

void Document::saveFile(const std::string& path, const WriteOptions& options) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw XmlError("Não foi possível gravar o arquivo: " + path);
  out << toString(options);
  if (!out) throw XmlError("Não foi possível gravar o arquivo: " + path);
}

std::string Document::canonical(C14nMode mode, bool withComments) const {
  xmlChar* out = nullptr;
  int size = xmlC14NDocDumpMemory(doc_, nullptr, xmlMode(mode), nullptr, withComments ? 1 : 0, &out);
  // Checked before the cast below, which would turn a negative size into a huge length.
  if (size < 0) throw XmlError("XML: falha na canonicalização");
  std::string result(reinterpret_cast<const char*>(out), static_cast<size_t>(size));
  xmlFree(out);
  return result;
}

std::string Document::canonical(Node node, C14nMode mode, bool withComments) const {
  if (!node) throw XmlError("XML: elemento inexistente para canonicalização");
  // Without an encoder the buffer keeps the UTF-8 that canonical XML requires.
  xmlOutputBuffer* buf = xmlAllocOutputBuffer(nullptr);
  int rc = xmlC14NExecute(doc_, insideSubtree, node.raw(), xmlMode(mode), nullptr,
                          withComments ? 1 : 0, buf);
  std::string result;
  if (rc >= 0)
    result.assign(reinterpret_cast<const char*>(xmlOutputBufferGetContent(buf)),
                  xmlOutputBufferGetSize(buf));
  xmlOutputBufferClose(buf);
  // Thrown only after the buffer is closed, so the failure path does not leak it. The content was
  // copied earlier because closing frees it.
  if (rc < 0) throw XmlError("XML: falha na canonicalização");
  return result;
}

Document Document::clone() const {
  xmlDoc* copy = xmlCopyDoc(doc_, 1);
  if (!copy) throw XmlError("XML: falha ao copiar o documento");
  copy->_private = nullptr;  // unattached elements stay with the original
  return Document(copy);
}

// ---- escaping -------------------------------------------------------------

namespace {
// Reads each input character once, so the ampersands it writes are not escaped again. Text that
// already holds an entity is escaped a second time, so pass raw text.
std::string escape(std::string_view text, bool quote) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"':
        if (quote) {
          out += "&quot;";
          break;
        }
        [[fallthrough]];
      default: out += c;
    }
  }
  return out;
}
}  // namespace

std::string escapeText(std::string_view text) { return escape(text, false); }
std::string escapeAttribute(std::string_view text) { return escape(text, true); }

}  // namespace platform::xml

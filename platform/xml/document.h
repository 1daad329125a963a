// XML document tree over libxml2: parse outside input safely, navigate and
// build elements by local name and namespace, write plain or canonical text.
#pragma once

#include <platform/sys/error.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

namespace platform::xml {

// Any failure of this layer: a refused or malformed document, a bad write.
class XmlError : public platform::sys::Exception {
 public:
  using platform::sys::Exception::Exception;
};

// Matches any namespace in the look-ups below.
inline constexpr std::string_view kAnyNamespace = "*";

inline constexpr std::string_view kXmlDsigNamespace = "http://www.w3.org/2000/09/xmldsig#";

class Document;

// A non-owning handle on one element of a Document. A null handle is valid
// to hold and test; navigating from it gives null handles, and reading it
// gives empty values. Writes on a null handle throw XmlError.
class Node {
 public:
  Node() = default;
  explicit Node(_xmlNode* node) : node_(node) {}

  bool isNull() const { return node_ == nullptr; }
  explicit operator bool() const { return node_ != nullptr; }
  bool operator==(const Node& other) const { return node_ == other.node_; }

  std::string name() const;          // as written: "prefix:local" or "local"
  std::string localName() const;
  std::string namespaceUri() const;  // empty when the element has none
  std::string prefix() const;

  // Text of the element and all its descendants, concatenated.
  std::string text() const;
  // Replaces the content with one text node. A value holding "<![CDATA["
  // becomes a CDATA section of the part between "<![CDATA[" and "]]>".
  void setText(std::string_view value);

  // Attributes without a namespace unless one is given.
  bool hasAttribute(std::string_view name) const;
  std::optional<std::string> attribute(std::string_view name) const;
  std::string attributeOr(std::string_view name, std::string_view fallback = {}) const;
  std::optional<std::string> attributeNs(std::string_view name, std::string_view nsUri) const;
  void setAttribute(std::string_view name, std::string_view value);
  void removeAttribute(std::string_view name);
  // All attributes in document order as (name as written, value).
  std::vector<std::pair<std::string, std::string>> attributes() const;

  // Adds xmlns:prefix="uri" (or xmlns="uri" for an empty prefix) here.
  void declareNamespace(std::string_view uri, std::string_view prefix = {});

  // Navigation over element children only; a node that was created but not
  // yet appended has a null parent.
  Node parent() const;
  Node firstChild() const;
  Node nextSibling() const;
  Node previousSibling() const;
  std::vector<Node> children() const;

  // Direct children by local name, in one namespace or any (kAnyNamespace).
  Node child(std::string_view localName, std::string_view nsUri = kAnyNamespace) const;
  std::vector<Node> childrenNamed(std::string_view localName,
                                  std::string_view nsUri = kAnyNamespace) const;
  // This element or a descendant, depth first in document order.
  Node findFirst(std::string_view localName, std::string_view nsUri = kAnyNamespace) const;
  std::vector<Node> findAll(std::string_view localName,
                            std::string_view nsUri = kAnyNamespace) const;
  // First element at or below this one whose attribute "Id" (any case of
  // "id" is not matched: the name is exact) equals id.
  Node findById(std::string_view id, std::string_view attrName = "Id") const;

  // Appends child (moved from where it was); a null child is ignored and
  // gives a null result. An element without namespace and prefix takes the
  // default namespace in scope at its new place, as it would on re-reading
  // the written text; a declaration equal to one in scope is dropped.
  // An element of another document is copied in (the original leaves its
  // place there) and the result is the copy.
  Node appendChild(Node child);
  Node insertBefore(Node sibling);  // puts sibling before this node
  Node insertAfter(Node sibling);   // puts sibling after this node
  // Creates and appends an element; see Document::createElement.
  Node addChild(std::string_view name, std::string_view nsUri = {}, std::string_view prefix = {});
  Node addTextChild(std::string_view name, std::string_view text);
  // Unlinks the element; it stays owned by its document.
  void detach();
  // Removes the element and frees it; the handle must not be used after.
  void remove();

  // Outer XML of the element (namespace declarations in scope included).
  std::string toString(bool indent = false) const;
  // The content between the start and end tag.
  std::string innerXml() const;

  _xmlNode* raw() const { return node_; }

 private:
  _xmlNode* require() const;
  _xmlNode* node_ = nullptr;
};

struct ParseOptions {
  bool removeBlankText = false;  // drop whitespace-only text between elements
  std::string sourceName;        // shown in error messages
};

struct WriteOptions {
  bool declaration = true;  // <?xml version="1.0" encoding="UTF-8"?>
  bool indent = false;      // without it, no line break anywhere outside text
  std::string encoding = "UTF-8";
};

enum class C14nMode { Inclusive10, Exclusive10, Inclusive11 };

// Owns one libxml2 document and every element created in it, attached or
// not: an element left unattached is freed with the document.
class Document {
 public:
  Document();
  ~Document();
  Document(Document&&) noexcept;
  Document& operator=(Document&&) noexcept;
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // Reads outside input: UTF-8 or the encoding its declaration names. Any
  // DOCTYPE is refused (no entities, internal or external, are ever read),
  // and the network is never used. Throws XmlError with the parser's text.
  static Document parse(std::string_view text, const ParseOptions& options = {});
  static Document parseFile(const std::string& path, const ParseOptions& options = {});

  Node root() const;
  // Makes node the document element (replacing any earlier one, freed).
  void setRoot(Node node);
  // Drops the whole content.
  void clear();

  // A new unattached element: name may carry "prefix:"; with nsUri the
  // element is in that namespace and declares it (prefix or default).
  Node createElement(std::string_view name, std::string_view nsUri = {},
                     std::string_view prefix = {});

  std::string toString(const WriteOptions& options = {}) const;
  void saveFile(const std::string& path, const WriteOptions& options = {}) const;

  // Canonical XML of the whole document, or of the subtree at node.
  std::string canonical(C14nMode mode = C14nMode::Inclusive10, bool withComments = false) const;
  std::string canonical(Node node, C14nMode mode = C14nMode::Inclusive10,
                        bool withComments = false) const;

  Document clone() const;

  _xmlDoc* raw() const { return doc_; }
  // Takes ownership of a libxml2 document (used by other platform modules).
  static Document adopt(_xmlDoc* doc);

 private:
  explicit Document(_xmlDoc* doc);
  _xmlDoc* doc_ = nullptr;
};

// Escapes &, <, > and (in attribute values) the double quote.
std::string escapeText(std::string_view text);
std::string escapeAttribute(std::string_view text);

}  // namespace platform::xml

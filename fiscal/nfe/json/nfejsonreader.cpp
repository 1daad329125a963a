/*
 * Turns a JSON text into a TNFe in steps that each throw on failure: ResolverJSON yields the text,
 * the parser builds a tree, LerJSON checks the nested keys NFe and infNFe, and js::GruposNFe fills
 * a local document. The bound document is touched only by the final move.
 */
#include "nfejsonreader.h"

#include "jsonform.h"

#include <fiscal/dfe/exceptions.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fiscal::nfe {

namespace js {

// Looks at the outer characters only: " {abc} " passes here and is left to Json::parse to reject.
bool PareceJSON(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t' || t.front() == '\r' || t.front() == '\n'))
    t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r' || t.back() == '\n'))
    t.remove_suffix(1);
  return !t.empty() && ((t.front() == '{' && t.back() == '}') || (t.front() == '[' && t.back() == ']'));
}

// The text itself, or the content of the file a short text names ("" when
// no such file exists); then it must look like JSON.
std::string ResolverJSON(std::string_view s) {
  std::string texto(s);
  const bool xml = s.find('<') != std::string_view::npos && s.find('>') != std::string_view::npos;
  const bool ini = s.find('[') != std::string_view::npos && s.find(']') != std::string_view::npos &&
                   s.find('=') != std::string_view::npos;
  // Up to 254 characters may be a path; text with XML or INI marks never reaches the file system.
  if (!s.empty() && s.size() < 255 && !xml && !ini && !PareceJSON(s)) {
    texto.clear();
    std::error_code ec;
    // The error_code overload does not throw, so a bad path leaves texto empty and the check below
    // raises.
    if (std::filesystem::is_regular_file(std::string(s), ec)) {
      std::ifstream in{std::string(s), std::ios::binary};
      texto.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      // A byte order mark would hide the opening brace from PareceJSON.
      if (texto.compare(0, 3, "\xEF\xBB\xBF") == 0) texto.erase(0, 3);
    }
  }
  if (!PareceJSON(texto)) throw dfe::EOrviException("String JSON informada não é válida");
  return texto;
}

}  // namespace js

bool TNFeJSONReader::LerJSON(std::string_view AJSONString) {
  const std::string texto = js::ResolverJSON(AJSONString);
  js::Json raiz = js::Json::parse(texto);
  if (!raiz.is_object()) throw dfe::EOrviException("Objeto JSON incorreto ou inválido");
  auto nfe = raiz.find("NFe");
  if (nfe == raiz.end() || !nfe->is_object())
    throw dfe::EOrviException("Objeto JSON incorreto. Chave \"NFe\" não encontrada");
  auto inf = nfe->find("infNFe");
  if (inf == nfe->end() || !inf->is_object())
    throw dfe::EOrviException("Objeto JSON incorreto. Chave \"infNFe\" não encontrada");
  TNFe lido;
  js::Form form(*nfe, true);
  js::GruposNFe(form, lido);
  *NFe = std::move(lido);
  return true;
}

}  // namespace fiscal::nfe

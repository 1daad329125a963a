#include "nomearquivo.h"

#include "exceptions.h"

namespace fiscal::dfe {

namespace {
bool SoDigitos(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}
}  // namespace

std::string ChaveParaNomeArquivo(std::string_view chave, std::string_view origem) {
  if (chave.size() != 44 || !SoDigitos(chave))
    throw EOrviDFeException("Chave de acesso inválida " + std::string(origem) +
                            ": o documento não foi nomeado");
  return std::string(chave);
}

std::string PrefixoArquivoEvento(std::string_view xml) {
  std::size_t p = xml.find("Id=");
  if (p == std::string_view::npos) return {};
  p += 3;
  if (p < xml.size() && (xml[p] == '"' || xml[p] == '\'')) ++p;
  if (xml.substr(p, 2) == "ID") p += 2;
  std::string_view prefixo = xml.substr(p, 52);
  if (prefixo.size() != 52 || !SoDigitos(prefixo))
    throw EOrviDFeException("Identificador de evento inválido na resposta: o evento não foi salvo");
  return std::string(prefixo);
}

}  // namespace fiscal::dfe

#include "integradordfe.h"

#include "orvidfe.h"

namespace fiscal::dfe {

TIntegradorDFe::~TIntegradorDFe() {
  // SetIntegrador removes each component from the list.
  while (!vinculados_.empty()) vinculados_.back()->SetIntegrador(nullptr);
}

void TIntegradorDFe::SetNomeMetodo(const std::string& nomeMetodo, bool homologacao) {
  NomeMetodo = homologacao ? "H" + nomeMetodo : nomeMetodo;
}

void TIntegradorDFe::SetParametro(const std::string& nome, const std::string& valor) {
  const std::string linha = nome + "=" + valor;
  for (std::string& p : Parametros)
    if (p.compare(0, nome.size() + 1, nome + "=") == 0) {
      p = linha;
      return;
    }
  Parametros.push_back(linha);
}

std::string TIntegradorDFe::Parametro(const std::string& nome) const {
  for (const std::string& p : Parametros)
    if (p.compare(0, nome.size() + 1, nome + "=") == 0) return p.substr(nome.size() + 1);
  return {};
}

void TIntegradorDFe::Clear() {
  NomeComponente.clear();
  NomeMetodo.clear();
  Parametros.clear();
}

}  // namespace fiscal::dfe

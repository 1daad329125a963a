#pragma once
// What the SOAP call base needs of the fiscal Integrador client (the client
// itself, TOrviIntegrador, is in fiscal/nfe/integrador): the component and
// method names, the name=value parameters, a send that raises on failure, and
// the fields of the last result. A component linked to it (TOrviDFe::
// SetIntegrador) hands its SOAP envelopes to Enviar instead of posting them.

#include <string>
#include <vector>

namespace fiscal::dfe {

class TOrviDFe;

class TIntegradorDFe {
 public:
  TIntegradorDFe() = default;
  // Components still linked to it are unlinked.
  virtual ~TIntegradorDFe();
  TIntegradorDFe(const TIntegradorDFe&) = delete;
  TIntegradorDFe& operator=(const TIntegradorDFe&) = delete;

  std::string NomeComponente;
  std::string NomeMetodo;
  std::vector<std::string> Parametros;  // "name=value" lines
  std::vector<std::string> Respostas;   // the fields of the last result

  // NomeMetodo := "H" + name in homologation, else the name.
  void SetNomeMetodo(const std::string& nomeMetodo, bool homologacao);
  // Replaces the line of that name, or appends one.
  void SetParametro(const std::string& nome, const std::string& valor);
  // The value of the line of that name; empty when there is none.
  std::string Parametro(const std::string& nome) const;

  // Empties the names and the parameters.
  virtual void Clear();
  // Sends NomeComponente.NomeMetodo with Parametros and returns the result
  // (Respostas: its fields); raises when there is no result.
  virtual std::string Enviar(bool adicionarNumeroSessao) = 0;

 private:
  friend class TOrviDFe;
  std::vector<TOrviDFe*> vinculados_;
};

}  // namespace fiscal::dfe

#pragma once
// The coupon footer data the PAF-ECF rules and the state programmes ask for
// (TOrviECFRodape) and the consumer printed once on a coupon (TOrviECFConsumidor).
#include <string>
#include <string_view>

#include "devices/ecf/driver/tabelas.h"

namespace devices::ecf {

struct TOrviECFRodapeRestaurante {
  int ECF = 0, CER = 0, COO = 0;
  std::string Mesa;
  bool Imprimir = false;
  bool ContaCliente = false;
};

struct TOrviECFRodapeNotaLegalDF {
  bool ProgramaDeCredito = false;
  double ValorICMS = 0, ValorISS = 0;
  bool Imprimir = false;
};

struct TOrviECFRodapeImposto {
  double ValorAproximado = 0, ValorAproximadoFederal = 0, ValorAproximadoEstadual = 0, ValorAproximadoMunicipal = 0;
  std::string Fonte, Texto;
  bool ModoCompacto = false;
  std::string Chave;
};

struct TORVIRodapeAbastecimento {
  double EI = 0;
  int Bico = 0;
  double Volume = 0, EF = 0;
  bool Automatico = false, Manual = false;
};

class TORVIRodapeAbastecimentos : public TOrviECFListaInsert<TORVIRodapeAbastecimento> {
 public:
  bool Imprimir = false;
};

class TOrviECFRodape {
 public:
  TOrviECFRodape() { Clear(); }
  std::string PreVenda, DavOs;
  const std::string& MD5() const { return md5_; }
  // Drops a leading "MD-5:", "MD5:" or "MD5" label (any case); the rest is kept as it is.
  void SetMD5(std::string_view md5);
  std::string Dav, DavFarm, NF, Placa, QtdeKM;
  TOrviECFRodapeRestaurante Restaurante;
  bool MinasLegal = false, CupomMania = false;
  TOrviECFRodapeNotaLegalDF NotaLegalDF;
  bool ParaibaLegal = false;
  TOrviECFRodapeImposto Imposto;
  TORVIRodapeAbastecimentos PostoCombustivel;

  // After each coupon: the per-coupon data go, the station's data stay.
  void Clear();

 private:
  std::string md5_;
};

class TOrviECFConsumidor {
 public:
  const std::string& Documento() const { return documento_; }
  const std::string& Nome() const { return nome_; }
  const std::string& Endereco() const { return endereco_; }
  bool Atribuido() const { return !documento_.empty() || !nome_.empty() || !endereco_.empty(); }
  // True once printed, or when there is no consumer.
  bool Enviado() const { return enviado_ || !Atribuido(); }
  void SetEnviado(bool v) { enviado_ = v; }
  void Zera();
  void AtribuiConsumidor(std::string_view cpfCnpj, std::string_view nome, std::string_view endereco);

 private:
  std::string documento_, nome_, endereco_;
  bool enviado_ = false;
};

}  // namespace devices::ecf

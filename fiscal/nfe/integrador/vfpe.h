#pragma once
// The messages of the Integrador's payment validator ("VFP-e"): four requests,
// written as Integrador commands (AsXMLString), and their four answers, read
// by setting XML. TOrviIntegrador sends them (EnviarPagamento...).

#include <fiscal/nfe/integrador/orviintegrador.h>

#include <string>

namespace fiscal::nfe {

class TEnviarPagamento {
 public:
  int Identificador = 0;
  std::string ChaveAcessoValidador, ChaveRequisicao, Estabelecimento, SerialPOS, CNPJ;
  double IcmsBase = 0, ValorTotalVenda = 0;
  bool HabilitarMultiplosPagamentos = false, HabilitarControleAntiFraude = false;
  std::string CodigoMoeda;
  bool EmitirCupomNFCE = false;
  std::string OrigemPagamento;
  // The validator access key whose ValorTotalVenda goes with a decimal comma
  // (a setting with no default; empty: none).
  std::string ChaveValidadorValorComVirgula;

  // Resets the identifier, the five texts and the two amounts; the switches,
  // currency and origin stay.
  void Clear();
  std::string AsXMLString() const;
  // Reads a flat text back (identificador ... ValorTotalVenda) after Clear; a
  // non-numeric identifier raises.
  void SetAsXMLString(const std::string& xml);
};

class TStatusPagamento {
 public:
  int Identificador = 0;
  std::string ChaveAcessoValidador, CodigoAutorizacao, Bin, DonoCartao, DataExpiracao, InstituicaoFinanceira;
  int Parcelas = 0;
  std::string CodigoPagamento;
  double ValorPagamento = 0;
  int IDFila = 0;
  std::string Tipo;
  int UltimosQuatroDigitos = 0;
  void Clear() { *this = TStatusPagamento(); }
  std::string AsXMLString() const;
};

class TVerificarStatusValidador {
 public:
  int Identificador = 0;
  std::string ChaveAcessoValidador;
  int IDFila = 0;
  std::string CNPJ;
  void Clear() { *this = TVerificarStatusValidador(); }
  std::string AsXMLString() const;
};

class TRespostaFiscal {
 public:
  int Identificador = 0;
  std::string ChaveAcessoValidador;
  int IDFila = 0;
  std::string ChaveAcesso, Nsu, NumerodeAprovacao, Bandeira, Adquirente, CNPJ, ImpressaoFiscal, NumeroDocumento;
  void Clear() { *this = TRespostaFiscal(); }
  std::string AsXMLString() const;
};

// Answers: setting XML stores the text and reads it (fields anywhere in it,
// names without regard to case; an absent element reads as empty or 0).
class TRespostaPagamento {
 public:
  TIntegradorResposta IntegradorResposta;
  int IDPagamento = 0;
  std::string Mensagem, StatusPagamento, Retorno;
  const std::string& XML() const { return xml_; }
  void SetXML(const std::string& xml);
  void Clear();

 private:
  std::string xml_;
};

class TRespostaStatusPagamento {
 public:
  TIntegradorResposta IntegradorResposta;
  std::string Retorno;  // a text with neither "retorno" nor "Integrador" goes here whole
  const std::string& XML() const { return xml_; }
  void SetXML(const std::string& xml);
  void Clear();

 private:
  std::string xml_;
};

class TRespostaVerificarStatusValidador {
 public:
  TIntegradorResposta IntegradorResposta;
  std::string CodigoAutorizacao, Bin, DonoCartao, DataExpiracao, InstituicaoFinanceira;
  int Parcelas = 0, UltimosQuatroDigitos = 0;
  std::string CodigoPagamento;
  double ValorPagamento = 0;
  int IDFila = 0;
  std::string Tipo, Retorno;
  const std::string& XML() const { return xml_; }
  void SetXML(const std::string& xml);
  void Clear();

 private:
  std::string xml_;
};

class TRetornoRespostaFiscal {
 public:
  TIntegradorResposta IntegradorResposta;
  std::string IdRespostaFiscal;  // a text with neither "retorno" nor "Integrador" goes here whole
  const std::string& XML() const { return xml_; }
  void SetXML(const std::string& xml);
  void Clear();

 private:
  std::string xml_;
};

}  // namespace fiscal::nfe

#pragma once
// The messages of the Integrador's payment validator ("VFP-e"): four requests,
// written as Integrador commands (AsXMLString, through their writers
// T...W), and their four answers, read by setting XML (through their readers
// T...R). TOrviIntegrador sends them (EnviarPagamento...).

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
  // (a setting; empty: none).
  std::string ChaveValidadorValorComVirgula = kChaveValidadorValorComVirgulaPadrao;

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

// Writers: each holds the request it writes and its own field writer; GerarXml
// writes the command (head with the request's identifier, component "VFP-e"
// and the method, the validator key as constructor parameter, then the
// message's parameters) and is true when the writer recorded no alert.
class TVFPeW {
 public:
  virtual ~TVFPeW() = default;
  dfe::TGerador& Gerador() { return gerador_; }
  dfe::TGeradorOpcoes& Opcoes() { return gerador_.Opcoes; }
  bool GerarXml();

 protected:
  TVFPeW() { gerador_.Opcoes.IdentarXML = false; }
  virtual int Identificador() const = 0;
  virtual const char* Metodo() const = 0;
  virtual const std::string& ChaveAcessoValidador() const = 0;
  virtual void GerarParametros(TParametro& p) const = 0;

 private:
  dfe::TGerador gerador_;
};

class TEnviarPagamentoW : public TVFPeW {
 public:
  explicit TEnviarPagamentoW(const TEnviarPagamento& p) : EnviarPagamento(p) {}
  const TEnviarPagamento& EnviarPagamento;

 protected:
  int Identificador() const override { return EnviarPagamento.Identificador; }
  const char* Metodo() const override { return "EnviarPagamento"; }
  const std::string& ChaveAcessoValidador() const override { return EnviarPagamento.ChaveAcessoValidador; }
  void GerarParametros(TParametro& p) const override;
};

class TStatusPagamentoW : public TVFPeW {
 public:
  explicit TStatusPagamentoW(const TStatusPagamento& s) : StatusPagamento(s) {}
  const TStatusPagamento& StatusPagamento;

 protected:
  int Identificador() const override { return StatusPagamento.Identificador; }
  const char* Metodo() const override { return "EnviarStatusPagamento"; }
  const std::string& ChaveAcessoValidador() const override { return StatusPagamento.ChaveAcessoValidador; }
  void GerarParametros(TParametro& p) const override;
};

class TVerificarStatusValidadorW : public TVFPeW {
 public:
  explicit TVerificarStatusValidadorW(const TVerificarStatusValidador& v) : VerificarStatusValidador(v) {}
  const TVerificarStatusValidador& VerificarStatusValidador;

 protected:
  int Identificador() const override { return VerificarStatusValidador.Identificador; }
  const char* Metodo() const override { return "VerificarStatusValidador"; }
  const std::string& ChaveAcessoValidador() const override { return VerificarStatusValidador.ChaveAcessoValidador; }
  void GerarParametros(TParametro& p) const override;
};

class TRespostaFiscalW : public TVFPeW {
 public:
  explicit TRespostaFiscalW(const TRespostaFiscal& r) : RespostaFiscal(r) {}
  const TRespostaFiscal& RespostaFiscal;

 protected:
  int Identificador() const override { return RespostaFiscal.Identificador; }
  const char* Metodo() const override { return "RespostaFiscal"; }
  const std::string& ChaveAcessoValidador() const override { return RespostaFiscal.ChaveAcessoValidador; }
  void GerarParametros(TParametro& p) const override;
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
  void SetAsXMLString(const std::string& xml) { SetXML(xml); }
  // The header and every field but XML.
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
  void SetAsXMLString(const std::string& xml) { SetXML(xml); }
  // The header and every field but XML.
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
  void SetAsXMLString(const std::string& xml) { SetXML(xml); }
  // The header and every field but XML.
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
  void SetAsXMLString(const std::string& xml) { SetXML(xml); }
  // The header and every field but XML.
  void Clear();

 private:
  std::string xml_;
};

// Readers: each holds the object it fills and its own tag reader; LerXml
// reads Leitor().Arquivo (the whole text is the group; elements anywhere in
// it, names without regard to case). The answers' readers clear the answer
// first (not its XML) and read the header last.
class TVFPeR {
 public:
  virtual ~TVFPeR() = default;
  dfe::TLeitor& Leitor() { return leitor_; }
  virtual bool LerXml() = 0;

 protected:
  std::string Texto(const char* tag);
  int Inteiro(const char* tag);
  double Decimal(const char* tag);
  void PrepararGrupo() { leitor_.Grupo = leitor_.Arquivo; }

 private:
  dfe::TLeitor leitor_;
};

// The flat text of a payment request (identificador ... ValorTotalVenda)
// into the request after Clear; a non-numeric identifier raises.
class TEnviarPagamentoR : public TVFPeR {
 public:
  explicit TEnviarPagamentoR(TEnviarPagamento& p) : EnviarPagamento(p) {}
  TEnviarPagamento& EnviarPagamento;
  bool LerXml() override;
};

class TRespostaPagamentoR : public TVFPeR {
 public:
  explicit TRespostaPagamentoR(TRespostaPagamento& r) : RespostaPagamento(r) {}
  TRespostaPagamento& RespostaPagamento;
  bool LerXml() override;
};

// A text with neither "retorno" nor "Integrador" (any case) goes whole into Retorno.
class TRespostaStatusPagamentoR : public TVFPeR {
 public:
  explicit TRespostaStatusPagamentoR(TRespostaStatusPagamento& r) : RespostaStatusPagamento(r) {}
  TRespostaStatusPagamento& RespostaStatusPagamento;
  bool LerXml() override;
};

class TRespostaVerificarStatusValidadorR : public TVFPeR {
 public:
  explicit TRespostaVerificarStatusValidadorR(TRespostaVerificarStatusValidador& r)
      : RespostaVerificarStatusValidador(r) {}
  TRespostaVerificarStatusValidador& RespostaVerificarStatusValidador;
  bool LerXml() override;
};

// A text with neither "retorno" nor "Integrador" (any case) goes whole into IdRespostaFiscal.
class TRetornoRespostaFiscalR : public TVFPeR {
 public:
  explicit TRetornoRespostaFiscalR(TRetornoRespostaFiscal& r) : RetornoRespostaFiscal(r) {}
  TRetornoRespostaFiscal& RetornoRespostaFiscal;
  bool LerXml() override;
};

}  // namespace fiscal::nfe

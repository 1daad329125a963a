#include "vfpe.h"

#include <platform/util/text.h>

#include <cstdio>
#include <cstdlib>

namespace fiscal::nfe {

namespace {

using dfe::TOrviTipoCampo;
using dfe::TOrviValor;

const char* Logico(bool b) { return b ? "true" : "false"; }

// Writes one request: the head with the identifier, component "VFP-e" and the
// method, the validator key as constructor parameter, then `parametros`.
template <class F>
std::string Comando(int identificador, const std::string& metodo, const std::string& chave, F parametros) {
  dfe::TGerador g;
  TMetodo m(g);
  m.AdicionarParametros = false;
  m.GerarMetodo(identificador, "VFP-e", metodo);
  TConstrutor(g).GerarConstructor("chaveAcessoValidador", chave);
  g.wGrupo("Parametros");
  TParametro p(g);
  parametros([&p](const std::string& nome, const TOrviValor& valor, TOrviTipoCampo tipo) {
    p.GerarParametro(nome, valor, tipo);
  });
  g.wGrupo("/Parametros");
  m.FinalizarMetodo();
  return g.ArquivoFormatoXML;
}

// A reader over the whole answer text.
struct Leitura {
  explicit Leitura(const std::string& xml) {
    l.Arquivo = xml;
    l.Grupo = xml;
  }
  std::string Texto(const char* tag) { return l.rCampo(dfe::tcStr, tag).ToText(); }
  int Inteiro(const char* tag) { return std::atoi(Texto(tag).c_str()); }
  double Decimal(const char* tag) {
    double d = 0;
    return l.rCampo(dfe::tcDe2, tag).TryToDouble(d) ? d : 0;
  }
  dfe::TLeitor l;
};

// A text with neither "retorno" nor "Integrador" is the field whole; otherwise
// the field is the retorno element's text and the header is read.
void LerRetornoOuTexto(const std::string& xml, std::string& campo, TIntegradorResposta& cabecalho) {
  const std::string b = platform::util::LowerCase(xml);
  if (b.find("retorno") == std::string::npos && b.find("integrador") == std::string::npos) {
    campo = xml;
    return;
  }
  campo = Leitura(xml).Texto("retorno");
  cabecalho.LerResposta(xml);
}

// "12,5": the general form of the number with a decimal comma.
std::string ComVirgula(double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%.15g", v);
  std::string s = b;
  for (char& c : s)
    if (c == '.') c = ',';
  return s;
}

}  // namespace

// --- requests ---

void TEnviarPagamento::Clear() {
  Identificador = 0;
  ChaveAcessoValidador.clear();
  ChaveRequisicao.clear();
  Estabelecimento.clear();
  SerialPOS.clear();
  CNPJ.clear();
  IcmsBase = ValorTotalVenda = 0;
}

std::string TEnviarPagamento::AsXMLString() const {
  return Comando(Identificador, "EnviarPagamento", ChaveAcessoValidador, [this](auto par) {
    par("ChaveRequisicao", ChaveRequisicao, dfe::tcStr);
    par("Estabelecimento", Estabelecimento, dfe::tcStr);
    par("SerialPos", SerialPOS, dfe::tcStr);
    par("Cnpj", CNPJ, dfe::tcStr);
    par("IcmsBase", IcmsBase, dfe::tcDe2);
    if (!ChaveValidadorValorComVirgula.empty() && ChaveAcessoValidador == ChaveValidadorValorComVirgula)
      par("ValorTotalVenda", ComVirgula(ValorTotalVenda), dfe::tcStr);
    else
      par("ValorTotalVenda", ValorTotalVenda, dfe::tcDe2);
    par("HabilitarMultiplosPagamentos", Logico(HabilitarMultiplosPagamentos), dfe::tcStr);
    par("HabilitarControleAntiFraude", Logico(HabilitarControleAntiFraude), dfe::tcStr);
    par("CodigoMoeda", CodigoMoeda, dfe::tcStr);
    par("EmitirCupomNFCE", Logico(EmitirCupomNFCE), dfe::tcStr);
    par("OrigemPagamento", OrigemPagamento, dfe::tcStr);
  });
}

void TEnviarPagamento::SetAsXMLString(const std::string& xml) {
  Clear();
  Leitura r(xml);
  const std::string id = platform::util::Trim(r.Texto("identificador"));
  char* fim = nullptr;
  const long n = std::strtol(id.c_str(), &fim, 10);
  if (id.empty() || *fim != '\0') throw EIntegradorException("'" + id + "' is not a valid integer value");
  Identificador = static_cast<int>(n);
  ChaveAcessoValidador = r.Texto("chaveAcessoValidador");
  ChaveRequisicao = r.Texto("chaveRequisicao");
  Estabelecimento = r.Texto("Estabelecimento");
  CNPJ = r.Texto("CNPJ");
  SerialPOS = r.Texto("SerialPOS");
  IcmsBase = r.Decimal("IcmsBase");
  ValorTotalVenda = r.Decimal("ValorTotalVenda");
}

std::string TStatusPagamento::AsXMLString() const {
  return Comando(Identificador, "EnviarStatusPagamento", ChaveAcessoValidador, [this](auto par) {
    par("CodigoAutorizacao", CodigoAutorizacao, dfe::tcStr);
    par("Bin", Bin, dfe::tcStr);
    par("DonoCartao", DonoCartao, dfe::tcStr);
    par("DataExpiracao", DataExpiracao, dfe::tcStr);
    par("InstituicaoFinanceira", InstituicaoFinanceira, dfe::tcStr);
    par("Parcelas", Parcelas, dfe::tcInt);
    par("CodigoPagamento", CodigoPagamento, dfe::tcStr);
    par("ValorPagamento", ValorPagamento, dfe::tcDe2);
    par("idFila", IDFila, dfe::tcInt);
    par("Tipo", Tipo, dfe::tcStr);
    par("UltimosQuatroDigitos", UltimosQuatroDigitos, dfe::tcInt);
  });
}

std::string TVerificarStatusValidador::AsXMLString() const {
  return Comando(Identificador, "VerificarStatusValidador", ChaveAcessoValidador, [this](auto par) {
    par("idFila", IDFila, dfe::tcInt);
    par("cnpj", CNPJ, dfe::tcStr);
  });
}

std::string TRespostaFiscal::AsXMLString() const {
  return Comando(Identificador, "RespostaFiscal", ChaveAcessoValidador, [this](auto par) {
    par("idFila", IDFila, dfe::tcInt);
    par("ChaveAcesso", ChaveAcesso, dfe::tcStr);
    par("Nsu", Nsu, dfe::tcStr);
    par("NumerodeAprovacao", NumerodeAprovacao, dfe::tcStr);
    par("Bandeira", Bandeira, dfe::tcStr);
    par("Adquirente", Adquirente, dfe::tcStr);
    par("CNPJ", CNPJ, dfe::tcStr);
    par("ImpressaoFiscal", ImpressaoFiscal, dfe::tcStr);
    par("NumeroDocumento", NumeroDocumento, dfe::tcStr);
  });
}

// --- answers ---

void TRespostaPagamento::Clear() {
  IntegradorResposta.Clear();
  IDPagamento = 0;
  Mensagem.clear();
  StatusPagamento.clear();
  Retorno.clear();
}

void TRespostaPagamento::SetXML(const std::string& xml) {
  xml_ = xml;
  Clear();
  Leitura r(xml);
  IDPagamento = r.Inteiro("IDPagamento");
  Mensagem = r.Texto("Mensagem");
  StatusPagamento = r.Texto("StatusPagamento");
  Retorno = r.Texto("retorno");
  IntegradorResposta.LerResposta(xml);
}

void TRespostaStatusPagamento::Clear() {
  IntegradorResposta.Clear();
  Retorno.clear();
}

void TRespostaStatusPagamento::SetXML(const std::string& xml) {
  xml_ = xml;
  Clear();
  LerRetornoOuTexto(xml, Retorno, IntegradorResposta);
}

void TRespostaVerificarStatusValidador::Clear() {
  const std::string xml = xml_;
  *this = TRespostaVerificarStatusValidador();
  xml_ = xml;
}

void TRespostaVerificarStatusValidador::SetXML(const std::string& xml) {
  xml_ = xml;
  Clear();
  Leitura r(xml);
  CodigoAutorizacao = r.Texto("CodigoAutorizacao");
  Bin = r.Texto("Bin");
  DonoCartao = r.Texto("DonoCartao");
  DataExpiracao = r.Texto("DataExpiracao");
  InstituicaoFinanceira = r.Texto("InstituicaoFinanceira");
  Parcelas = r.Inteiro("Parcelas");
  UltimosQuatroDigitos = r.Inteiro("UltimosQuatroDigitos");
  CodigoPagamento = r.Texto("CodigoPagamento");
  ValorPagamento = r.Decimal("ValorPagamento");
  IDFila = r.Inteiro("idFila");
  Tipo = r.Texto("Tipo");
  Retorno = r.Texto("retorno");
  IntegradorResposta.LerResposta(xml);
}

void TRetornoRespostaFiscal::Clear() {
  IntegradorResposta.Clear();
  IdRespostaFiscal.clear();
}

void TRetornoRespostaFiscal::SetXML(const std::string& xml) {
  xml_ = xml;
  Clear();
  LerRetornoOuTexto(xml, IdRespostaFiscal, IntegradorResposta);
}

// --- sending ---

std::string TOrviIntegrador::Mensagem(int& identificador, const std::string& metodo,
                                      const std::function<std::string()>& texto) {
  identificador = GerarNumeroSessao();
  const std::string comando = texto();
  DoLog(metodo + "( " + comando + " )");
  comando_.EnviaComando(identificador, metodo, 0, comando);
  return comando_.Resposta;
}

std::unique_ptr<TRespostaPagamento> TOrviIntegrador::EnviarPagamento(TEnviarPagamento& p) {
  auto r = std::make_unique<TRespostaPagamento>();
  if (!ChaveValidadorValorComVirgula.empty()) p.ChaveValidadorValorComVirgula = ChaveValidadorValorComVirgula;
  r->SetXML(Mensagem(p.Identificador, "EnviarPagamento", [&p] { return p.AsXMLString(); }));
  return r;
}

std::unique_ptr<TRespostaStatusPagamento> TOrviIntegrador::EnviarStatusPagamento(TStatusPagamento& s) {
  auto r = std::make_unique<TRespostaStatusPagamento>();
  r->SetXML(Mensagem(s.Identificador, "EnviarStatusPagamento", [&s] { return s.AsXMLString(); }));
  return r;
}

std::unique_ptr<TRespostaVerificarStatusValidador> TOrviIntegrador::VerificarStatusValidador(
    TVerificarStatusValidador& v) {
  auto r = std::make_unique<TRespostaVerificarStatusValidador>();
  r->SetXML(Mensagem(v.Identificador, "VerificarStatusValidador", [&v] { return v.AsXMLString(); }));
  return r;
}

std::unique_ptr<TRetornoRespostaFiscal> TOrviIntegrador::RespostaFiscal(TRespostaFiscal& f) {
  auto r = std::make_unique<TRetornoRespostaFiscal>();
  r->SetXML(Mensagem(f.Identificador, "RespostaFiscal", [&f] { return f.AsXMLString(); }));
  return r;
}

}  // namespace fiscal::nfe

#include "vfpe.h"

#include <platform/util/text.h>

#include <cstdio>
#include <cstdlib>

namespace fiscal::nfe {

namespace {

const char* Logico(bool b) { return b ? "true" : "false"; }

// "12,5": the general form of the number with a decimal comma.
std::string ComVirgula(double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%.15g", v);
  std::string s = b;
  for (char& c : s)
    if (c == '.') c = ',';
  return s;
}

// Writes the request through its writer and gives the command text.
template <class W, class R>
std::string Escrever(const R& requisicao) {
  W w(requisicao);
  w.GerarXml();
  return w.Gerador().ArquivoFormatoXML;
}

// Reads the text into the object through its reader.
template <class R, class O>
void Ler(O& objeto, const std::string& xml) {
  R r(objeto);
  r.Leitor().Arquivo = xml;
  r.LerXml();
}

bool SemRetornoNemIntegrador(const std::string& xml) {
  const std::string b = platform::util::LowerCase(xml);
  return b.find("retorno") == std::string::npos && b.find("integrador") == std::string::npos;
}

}  // namespace

// --- writers ---

bool TVFPeW::GerarXml() {
  gerador_.ArquivoFormatoXML.clear();
  gerador_.ArquivoFormatoTXT.clear();
  gerador_.ListaDeAlertas.clear();
  TMetodo m(gerador_);
  m.AdicionarParametros = false;
  m.GerarMetodo(Identificador(), "VFP-e", Metodo());
  TConstrutor(gerador_).GerarConstructor("chaveAcessoValidador", ChaveAcessoValidador());
  gerador_.wGrupo("Parametros");
  TParametro p(gerador_);
  GerarParametros(p);
  gerador_.wGrupo("/Parametros");
  m.FinalizarMetodo();
  return gerador_.ListaDeAlertas.empty();
}

void TEnviarPagamentoW::GerarParametros(TParametro& p) const {
  const TEnviarPagamento& e = EnviarPagamento;
  p.GerarParametro("ChaveRequisicao", e.ChaveRequisicao);
  p.GerarParametro("Estabelecimento", e.Estabelecimento);
  p.GerarParametro("SerialPos", e.SerialPOS);
  p.GerarParametro("Cnpj", e.CNPJ);
  p.GerarParametro("IcmsBase", e.IcmsBase, dfe::tcDe2);
  if (!e.ChaveValidadorValorComVirgula.empty() && e.ChaveAcessoValidador == e.ChaveValidadorValorComVirgula)
    p.GerarParametro("ValorTotalVenda", ComVirgula(e.ValorTotalVenda));
  else
    p.GerarParametro("ValorTotalVenda", e.ValorTotalVenda, dfe::tcDe2);
  p.GerarParametro("HabilitarMultiplosPagamentos", Logico(e.HabilitarMultiplosPagamentos));
  p.GerarParametro("HabilitarControleAntiFraude", Logico(e.HabilitarControleAntiFraude));
  p.GerarParametro("CodigoMoeda", e.CodigoMoeda);
  p.GerarParametro("EmitirCupomNFCE", Logico(e.EmitirCupomNFCE));
  p.GerarParametro("OrigemPagamento", e.OrigemPagamento);
}

void TStatusPagamentoW::GerarParametros(TParametro& p) const {
  const TStatusPagamento& s = StatusPagamento;
  p.GerarParametro("CodigoAutorizacao", s.CodigoAutorizacao);
  p.GerarParametro("Bin", s.Bin);
  p.GerarParametro("DonoCartao", s.DonoCartao);
  p.GerarParametro("DataExpiracao", s.DataExpiracao);
  p.GerarParametro("InstituicaoFinanceira", s.InstituicaoFinanceira);
  p.GerarParametro("Parcelas", s.Parcelas, dfe::tcInt);
  p.GerarParametro("CodigoPagamento", s.CodigoPagamento);
  p.GerarParametro("ValorPagamento", s.ValorPagamento, dfe::tcDe2);
  p.GerarParametro("idFila", s.IDFila, dfe::tcInt);
  p.GerarParametro("Tipo", s.Tipo);
  p.GerarParametro("UltimosQuatroDigitos", s.UltimosQuatroDigitos, dfe::tcInt);
}

void TVerificarStatusValidadorW::GerarParametros(TParametro& p) const {
  p.GerarParametro("idFila", VerificarStatusValidador.IDFila, dfe::tcInt);
  p.GerarParametro("cnpj", VerificarStatusValidador.CNPJ);
}

void TRespostaFiscalW::GerarParametros(TParametro& p) const {
  const TRespostaFiscal& r = RespostaFiscal;
  p.GerarParametro("idFila", r.IDFila, dfe::tcInt);
  p.GerarParametro("ChaveAcesso", r.ChaveAcesso);
  p.GerarParametro("Nsu", r.Nsu);
  p.GerarParametro("NumerodeAprovacao", r.NumerodeAprovacao);
  p.GerarParametro("Bandeira", r.Bandeira);
  p.GerarParametro("Adquirente", r.Adquirente);
  p.GerarParametro("CNPJ", r.CNPJ);
  p.GerarParametro("ImpressaoFiscal", r.ImpressaoFiscal);
  p.GerarParametro("NumeroDocumento", r.NumeroDocumento);
}

// --- readers ---

std::string TVFPeR::Texto(const char* tag) { return leitor_.rCampo(dfe::tcStr, tag).ToText(); }

int TVFPeR::Inteiro(const char* tag) { return std::atoi(Texto(tag).c_str()); }

double TVFPeR::Decimal(const char* tag) {
  double d = 0;
  return leitor_.rCampo(dfe::tcDe2, tag).TryToDouble(d) ? d : 0;
}

bool TEnviarPagamentoR::LerXml() {
  TEnviarPagamento& e = EnviarPagamento;
  e.Clear();
  PrepararGrupo();
  const std::string id = platform::util::Trim(Texto("identificador"));
  char* fim = nullptr;
  const long n = std::strtol(id.c_str(), &fim, 10);
  if (id.empty() || *fim != '\0') throw EIntegradorException("'" + id + "' is not a valid integer value");
  e.Identificador = static_cast<int>(n);
  e.ChaveAcessoValidador = Texto("chaveAcessoValidador");
  e.ChaveRequisicao = Texto("chaveRequisicao");
  e.Estabelecimento = Texto("Estabelecimento");
  e.CNPJ = Texto("CNPJ");
  e.SerialPOS = Texto("SerialPOS");
  e.IcmsBase = Decimal("IcmsBase");
  e.ValorTotalVenda = Decimal("ValorTotalVenda");
  return true;
}

bool TRespostaPagamentoR::LerXml() {
  TRespostaPagamento& r = RespostaPagamento;
  r.Clear();
  PrepararGrupo();
  r.IDPagamento = Inteiro("IDPagamento");
  r.Mensagem = Texto("Mensagem");
  r.StatusPagamento = Texto("StatusPagamento");
  r.Retorno = Texto("retorno");
  r.IntegradorResposta.LerResposta(Leitor().Arquivo);
  return true;
}

bool TRespostaStatusPagamentoR::LerXml() {
  TRespostaStatusPagamento& r = RespostaStatusPagamento;
  r.Clear();
  PrepararGrupo();
  if (SemRetornoNemIntegrador(Leitor().Arquivo)) {
    r.Retorno = Leitor().Arquivo;
    return true;
  }
  r.Retorno = Texto("retorno");
  r.IntegradorResposta.LerResposta(Leitor().Arquivo);
  return true;
}

bool TRespostaVerificarStatusValidadorR::LerXml() {
  TRespostaVerificarStatusValidador& r = RespostaVerificarStatusValidador;
  r.Clear();
  PrepararGrupo();
  r.CodigoAutorizacao = Texto("CodigoAutorizacao");
  r.Bin = Texto("Bin");
  r.DonoCartao = Texto("DonoCartao");
  r.DataExpiracao = Texto("DataExpiracao");
  r.InstituicaoFinanceira = Texto("InstituicaoFinanceira");
  r.Parcelas = Inteiro("Parcelas");
  r.UltimosQuatroDigitos = Inteiro("UltimosQuatroDigitos");
  r.CodigoPagamento = Texto("CodigoPagamento");
  r.ValorPagamento = Decimal("ValorPagamento");
  r.IDFila = Inteiro("idFila");
  r.Tipo = Texto("Tipo");
  r.Retorno = Texto("retorno");
  r.IntegradorResposta.LerResposta(Leitor().Arquivo);
  return true;
}

bool TRetornoRespostaFiscalR::LerXml() {
  TRetornoRespostaFiscal& r = RetornoRespostaFiscal;
  r.Clear();
  PrepararGrupo();
  if (SemRetornoNemIntegrador(Leitor().Arquivo)) {
    r.IdRespostaFiscal = Leitor().Arquivo;
    return true;
  }
  r.IdRespostaFiscal = Texto("retorno");
  r.IntegradorResposta.LerResposta(Leitor().Arquivo);
  return true;
}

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

std::string TEnviarPagamento::AsXMLString() const { return Escrever<TEnviarPagamentoW>(*this); }
void TEnviarPagamento::SetAsXMLString(const std::string& xml) { Ler<TEnviarPagamentoR>(*this, xml); }
std::string TStatusPagamento::AsXMLString() const { return Escrever<TStatusPagamentoW>(*this); }
std::string TVerificarStatusValidador::AsXMLString() const { return Escrever<TVerificarStatusValidadorW>(*this); }
std::string TRespostaFiscal::AsXMLString() const { return Escrever<TRespostaFiscalW>(*this); }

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
  Ler<TRespostaPagamentoR>(*this, xml);
}

void TRespostaStatusPagamento::Clear() {
  IntegradorResposta.Clear();
  Retorno.clear();
}

void TRespostaStatusPagamento::SetXML(const std::string& xml) {
  xml_ = xml;
  Ler<TRespostaStatusPagamentoR>(*this, xml);
}

void TRespostaVerificarStatusValidador::Clear() {
  const std::string xml = xml_;
  *this = TRespostaVerificarStatusValidador();
  xml_ = xml;
}

void TRespostaVerificarStatusValidador::SetXML(const std::string& xml) {
  xml_ = xml;
  Ler<TRespostaVerificarStatusValidadorR>(*this, xml);
}

void TRetornoRespostaFiscal::Clear() {
  IntegradorResposta.Clear();
  IdRespostaFiscal.clear();
}

void TRetornoRespostaFiscal::SetXML(const std::string& xml) {
  xml_ = xml;
  Ler<TRetornoRespostaFiscalR>(*this, xml);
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
  p.ChaveValidadorValorComVirgula = ChaveValidadorValorComVirgula;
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

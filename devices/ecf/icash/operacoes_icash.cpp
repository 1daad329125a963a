// The ICash driver's operations: text commands with fixed-width fields, registers read
// with "67" + their number, results read by character position (from 1).
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <cmath>
#include <cstdlib>

#include "devices/ecf/icash/icash.h"
#include "devices/ecf/util/texto.h"

namespace devices::ecf {

namespace sys = platform::sys;
namespace txt = platform::util;
using E = TOrviECFEstado;
using R = TOrviECFICashRegistro;

namespace {

std::string Copia(const std::string& s, std::size_t pos, std::size_t n) {
  return pos - 1 < s.size() ? s.substr(pos - 1, n) : std::string();
}

bool SoDigitos(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// An unreadable number reads as 0.
double Numero(const std::string& s) {
  const std::string t = txt::Trim(s);
  return SoDigitos(t) ? std::stod(t) : 0.0;
}

int Inteiro(const std::string& s) {
  const std::string t = txt::Trim(s);
  return SoDigitos(t) && t.size() <= 9 ? std::stoi(t) : 0;
}

double Cents(const std::string& s) { return Numero(s) / 100.0; }

std::string Zeros(long long n, int largura) {
  std::string d = std::to_string(n);
  return d.size() < static_cast<std::size_t>(largura) ? std::string(largura - d.size(), '0') + d : d;
}

// Blank-filled or cut to the width (characters).
std::string Texto(const std::string& s, std::size_t largura) { return txt::PadRight(txt::LeftStr(s, largura), largura); }

TDateTime Data(const std::string& ddmmyyyy) {
  if (ddmmyyyy.size() < 8 || !SoDigitos(ddmmyyyy.substr(0, 8))) return 0;
  TDateTime r = 0;
  sys::TryEncodeDate(std::stoi(ddmmyyyy.substr(4, 4)), std::stoi(ddmmyyyy.substr(2, 2)),
                     std::stoi(ddmmyyyy.substr(0, 2)), r);
  return r;
}

}  // namespace

std::string TOrviECFICash::Envia(const std::string& cmd, int timeOut) {
  const std::string c = CodificarPaginaDeCodigoECF(cmd);
  return timeOut > 0 ? EnviaComando(c, timeOut) : EnviaComando(c);
}

std::string TOrviECFICash::Comando(const std::string& nome, TOrviECFValores valores, int timeOut) {
  for (auto& [chave, v] : valores)
    if (auto* t = std::get_if<std::string>(&v)) *t = CodificarPaginaDeCodigoECF(*t);
  return Executa(nome, valores, timeOut);
}

std::string TOrviECFICash::Le(TOrviECFICashRegistro registro, int posicao) {
  return Envia("67" + Zeros(static_cast<int>(registro) + posicao, 3));
}

// ---- readers ----

TDateTime TOrviECFICash::GetDataHora() {
  // departs: the time only when all six digits came; the date alone otherwise.
  const std::string r = Le(R::Relogio);
  TDateTime d = Data(r);
  const std::string h = Copia(r, 9, 6);
  if (SoDigitos(h) && h.size() == 6)
    d += (std::stoi(h.substr(0, 2)) * 3600 + std::stoi(h.substr(2, 2)) * 60 + std::stoi(h.substr(4, 2))) / 86400.0;
  return d;
}

// departs: each of these totals is the sum of two registers, two commands (the readers' Soma adds fields of one answer).
double TOrviECFICash::GetTotalSubstituicaoTributaria() {
  const double a = Numero(Copia(Le(R::SubstituicaoTributaria), 8, 13));
  return (a + Numero(Copia(Le(R::SubstituicaoTributaria, 1), 8, 13))) / 100.0;
}

// departs: the sum of the exemption's two registers, two commands.
double TOrviECFICash::GetTotalIsencao() {
  const double a = Numero(Copia(Le(R::Isencao), 8, 13));
  return (a + Numero(Copia(Le(R::Isencao, 1), 8, 13))) / 100.0;
}

// departs: the sum of the non-taxed total's two registers, two commands.
double TOrviECFICash::GetTotalNaoTributado() {
  const double a = Numero(Copia(Le(R::NaoTributado), 8, 13));
  return (a + Numero(Copia(Le(R::NaoTributado, 1), 8, 13))) / 100.0;
}

TOrviECFEstado TOrviECFICash::GetEstado() {
  if (!Ativo()) {
    estado_ = E::estNaoInicializada;
    return estado_;
  }
  Executa(TOrviECFOperacao::Estado);
  // departs: the state is ST1, a byte before the answer's frame, looked up in EstadosICash.
  E e = E::estDesconhecido;
  for (const TOrviECFICashST1& l : EstadosICash())
    if (l.Codigo == fsST1) e = l.Estado;
  estado_ = e;
  return e;
}

// ---- tables ----

// departs: the tables are one register per position, the kind letter telling a rate in use.
void TOrviECFICash::CarregaAliquotas() {
  try {
    TOrviECFClass::CarregaAliquotas();
    TOrviECFAliquotas& lista = Aliquotas();
    for (int p = 1; p <= 17; ++p) {
      const std::string r = Le(R::Aliquotas, p);
      const char tipo = r.empty() ? ' ' : r[0];
      if (tipo != 'T' && tipo != 'S') continue;
      auto a = std::make_unique<TOrviECFAliquota>();
      a->Indice = std::string(1, tipo) + Zeros(p, 2);
      a->SetTipo(tipo);
      a->Aliquota = sys::StrToFloatDef(txt::Trim(Copia(r, 2, 5)), 0);
      a->Total = sys::RoundABNT(Cents(Copia(r, 8, 13)), 2);
      lista.Add(std::move(a));
    }
  } catch (...) {
    DescartaTabela(TOrviECFTabela::Aliquotas);
    throw;
  }
}

// departs: rates are programmed only in technical intervention: refused here with the printer's own words.
void TOrviECFICash::ProgramaAliquota(double, char, const std::string&) {
  throw EOrviECFErro("ECF " + ModeloStr() + " só permite programação de Aliquotas em Estado de Intervenção técnica.");
}

// departs: the printer takes a rate as its text ("T18,00%", "F1     ").
TOrviECFAliquota* TOrviECFICash::AchaICMSAliquota(std::string& aliquotaICMS) {
  std::string& t = aliquotaICMS;
  if (t.starts_with("TT")) t = t.substr(1, 7);
  const char c = t.empty() ? ' ' : t[0];
  auto dois = [&] {
    std::string n = t.substr(1, 2);
    return std::string(n.size() < 2 ? 2 - n.size() : 0, '0') + n;
  };
  if (c == 'F' || c == 'I' || c == 'N') {
    t = Texto(std::string(1, c) + "1", 7);
    return nullptr;
  }
  if (c == 'S') t = "TS" + dois();
  if (c == 'T') t = "TT" + dois();
  std::string busca = t;
  TOrviECFAliquota* a = TOrviECFClass::AchaICMSAliquota(busca);
  if (a) {
    std::string taxa = sys::FormatFloat("00.00", a->Aliquota, sys::InvariantFormatSettings());
    const std::size_t p = taxa.find('.');
    if (p != std::string::npos) taxa[p] = ',';
    t = std::string(1, a->Tipo()) + taxa + "%";
  }
  return a;
}

// departs: the forms are registers by place (1-10), a blank description a free place.
void TOrviECFICash::CarregaFormasPagamento() {
  try {
    TOrviECFClass::CarregaFormasPagamento();
    TOrviECFFormasPagamento& lista = FormasPagamento();
    for (int p = 1; p <= 10; ++p) {
      const std::string r = Le(R::Formas, p);
      const std::string descricao = txt::Trim(DecodificarPaginaDeCodigoECF(Copia(r, 16, 15)));
      if (descricao.empty()) continue;
      TOrviECFFormaPagamento* f = lista.New();
      f->Indice = Zeros(p, 2);
      f->Descricao = descricao;
      f->Total = sys::RoundABNT(Cents(Copia(r, 1, 14)), 2);
      f->PermiteVinculado = Copia(r, 31, 1) == "1";
    }
  } catch (...) {
    DescartaTabela(TOrviECFTabela::FormasPagamento);
    throw;
  }
}

// departs: without a position the next after the table's count, the table read again after.
void TOrviECFICash::ProgramaFormaPagamento(std::string& descricao, bool permiteVinculado, const std::string& posicao) {
  std::string pos = posicao;
  if (pos.empty()) {
    CarregaFormasPagamento();
    pos = Zeros(FormasPagamento().Count() + 1, 2);
  }
  Comando("ProgramaForma",
          {{"posicao", pos}, {"descricao", descricao}, {"vinculado", std::string(permiteVinculado ? "1" : "0")}});
  CarregaFormasPagamento();
}

// departs: the receipts are registers by place (1-20), a blank description a free place.
void TOrviECFICash::CarregaComprovantesNaoFiscais() {
  try {
    TOrviECFClass::CarregaComprovantesNaoFiscais();
    TOrviECFComprovantesNaoFiscais& lista = ComprovantesNaoFiscais();
    for (int p = 1; p <= 20; ++p) {
      const std::string r = Le(R::Comprovantes, p);
      const std::string descricao = txt::Trim(DecodificarPaginaDeCodigoECF(Copia(r, 19, 15)));
      if (descricao.empty()) continue;
      TOrviECFComprovanteNaoFiscal* c = lista.New();
      c->Indice = Zeros(p, 2);
      c->Descricao = descricao;
      c->Total = sys::RoundABNT(Cents(Copia(r, 1, 13)), 2);
      c->Contador = Inteiro(Copia(r, 15, 4));
    }
  } catch (...) {
    DescartaTabela(TOrviECFTabela::ComprovantesNaoFiscais);
    throw;
  }
}

// departs: without a position the first free place is read from the table just loaded.
void TOrviECFICash::ProgramaComprovanteNaoFiscal(std::string& descricao, const std::string& tipo,
                                                 const std::string& posicao) {
  std::string pos = posicao;
  if (pos.empty()) {
    CarregaComprovantesNaoFiscais();
    pos = Zeros(ComprovantesNaoFiscais().Count() + 1, 2);
  }
  const std::string t = tipo.empty() ? "+" : tipo;
  Comando("ProgramaComprovante", {{"posicao", pos}, {"tipo", std::string(t == "+" ? "1" : "2")}, {"descricao", descricao}});
}

// ---- coupon ----

std::string TOrviECFICash::CampoDocumento(const std::string& documento) {
  std::string d = txt::Trim(txt::OnlyNumbers(documento));
  if (d.size() <= 11) {
    d = std::string(11 - d.size(), '0') + d;
    return std::string(18, ' ') + d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "-" + d.substr(9, 2);
  }
  if (d.size() < 14) d = std::string(14 - d.size(), '0') + d;
  return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" + d.substr(12, 2) +
         std::string(14, ' ');
}

void TOrviECFICash::EnviaConsumidor() {
  TOrviECFConsumidor& c = Consumidor();
  if (!c.Atribuido() || c.Enviado() || c.Documento().empty()) return;
  Comando("Consumidor", {{"nome", c.Nome()}, {"endereco", c.Endereco()}, {"documento", CampoDocumento(c.Documento())}});
  c.SetEnviado(true);
}

void TOrviECFICash::AbreCupom() {
  ZeraUltimaMsgPoucoPapel();
  Comando("AbreCupom");
  // departs: the consumer goes in a command of its own after the opening.
  EnviaConsumidor();
}

void TOrviECFICash::VendeItem(const std::string& codigo, const std::string& descricao, const std::string& aliquotaECF,
                              double qtd, double valorUnitario, double valorDescontoAcrescimo,
                              const std::string& unidade, const std::string& tipoDescontoAcrescimo,
                              const std::string& descontoAcrescimo, int) {
  if (qtd > 9999) throw EOrviECFCMDInvalido("Quantidade deve ser inferior a 9999.");
  // departs: the price's decimals pick the row, 2 unless the price needs 3.
  const std::string venda = valorUnitario == sys::RoundABNT(valorUnitario, 2) ? "VendeItem" : "VendeItemMilesimos";
  Comando(venda, {{"codigo", codigo},
                  {"descricao", descricao},
                  {"qtd", qtd},
                  {"unidade", unidade},
                  {"valorUnitario", valorUnitario},
                  {"aliquota", aliquotaECF}});
  if (valorDescontoAcrescimo <= 0) return;
  // departs: the discount names the item the printer numbered; without a number it cannot go.
  const std::string item = Campo(venda, "item");
  if (item.size() != 3 || !SoDigitos(item))
    throw EOrviECFErro("A Impressora " + ModeloStr() + " não informou o número do item vendido (\"" + item +
                       "\"): o desconto ou acréscimo não foi registrado.");
  const bool desconto = descontoAcrescimo == "D", percentual = tipoDescontoAcrescimo == "%";
  Comando(percentual ? "DescontoItemPercentual" : "DescontoItemValor",
          {{"tipo", std::string(percentual ? (desconto ? "1" : "3") : (desconto ? "2" : "4"))},
           {"valor", valorDescontoAcrescimo},
           {"item", item}});
}

std::vector<std::string> TOrviECFICash::BlocosObservacao(const std::string& observacao) const {
  std::vector<std::string> linhas = QuebraLinhas(observacao, Colunas());
  if (txt::Trim(observacao).empty()) linhas.clear();
  if (linhas.size() > 8) linhas.resize(8);
  std::vector<std::string> blocos;
  for (std::size_t b = 0; b * 4 < linhas.size(); ++b) {
    std::string bloco;
    for (std::size_t i = b * 4; i < b * 4 + 4; ++i) bloco += "0" + Texto(i < linhas.size() ? linhas[i] : "", 48);
    blocos.push_back(bloco);
  }
  return blocos;
}

void TOrviECFICash::Fecha(const char* bloco, const char* fecha, const std::string& observacao) {
  // departs: the observation goes in blocks of four lines, the consumer after them when not yet sent.
  for (const std::string& b : BlocosObservacao(observacao)) Comando(bloco, {{"bloco", b}});
  EnviaConsumidor();
  Comando(fecha);
}

// departs: the message goes first in blocks of four lines, then the consumer's block when not yet
// sent, then the closing: up to three commands, each on its own condition.
void TOrviECFICash::FechaCupom(const std::string& observacao, int) { Fecha("Observacao", "FechaCupom", observacao); }

// departs: a document given here becomes the consumer's, whose block follows the opening.
void TOrviECFICash::AbreNaoFiscal(const std::string& cpfCnpj, const std::string&, const std::string&) {
  if (!txt::Trim(cpfCnpj).empty()) {
    const std::string nome = Consumidor().Nome(), endereco = Consumidor().Endereco();
    Consumidor().AtribuiConsumidor(cpfCnpj, nome, endereco);
  }
  Comando("AbreNaoFiscal");
  EnviaConsumidor();
}

// departs: the observation goes first in blocks of four lines, then the closing.
void TOrviECFICash::FechaNaoFiscal(const std::string& observacao, int) {
  Fecha("ObservacaoNaoFiscal", "FechaNaoFiscal", observacao);
}

void TOrviECFICash::Sangria(double valor, const std::string& obs, const std::string& descricaoCNF,
                            const std::string& descricaoFPG, int) {
  TOrviECFComprovanteNaoFiscal* cnf = AchaCNFDescricao(descricaoCNF, true, true);
  if (!cnf)
    throw EOrviECFErro("Não existe nenhum Comprovante Não Fiscal cadastrado como: \"" + descricaoCNF + "\"");
  TOrviECFFormaPagamento* fpg = AchaFPGDescricao(descricaoFPG, true, true, false);
  if (!fpg) throw EOrviECFErro("Não existe nenhuma Forma de Pagamento cadastrada como: \"" + descricaoFPG + "\"");
  const std::vector<std::string> blocos = BlocosObservacao(obs);
  // departs: one withdrawal or supply in one command, with the first block of the observation.
  Comando("Sangria", {{"comprovante", cnf->Indice},
                      {"formaPagamento", fpg->Indice},
                      {"valor", valor},
                      {"bloco", blocos.empty() ? std::string() : blocos[0]}});
}

// departs: a supply is the withdrawal's command, "SUPRIMENTO" taken as the printer's "FUNDO DE CAIXA".
void TOrviECFICash::Suprimento(double valor, const std::string& obs, const std::string& descricaoCNF,
                               const std::string& descricaoFPG, int indiceBMP) {
  std::string cnf = descricaoCNF;
  if (txt::UpperCase(txt::Trim(cnf)) == "SUPRIMENTO") cnf = "FUNDO DE CAIXA";
  Sangria(valor, obs, cnf, descricaoFPG, indiceBMP);
}

// ---- reports, readings, the rest ----

std::string TOrviECFICash::LeRelatorio(const std::string& nome) {
  // departs: report text ends with FF ST1 ST2, not in a frame.
  fsLeDadosSerial = true;
  return RemoveNulos(Comando(nome));
}

namespace {
void Linhas(const std::string& texto, std::vector<std::string>& linhas) {
  linhas.clear();
  for (const std::string& l : txt::SplitLines(texto)) linhas.push_back(l);
}
}  // namespace

// departs: the reading's text comes unframed up to FF ST1 ST2, an end the driver's own read loop looks for.
void TOrviECFICash::LeituraXSerial(std::vector<std::string>& linhas) { Linhas(LeRelatorio("LeituraXSerial"), linhas); }

TOrviECFValores TOrviECFICash::AjusteReducaoZ(TDateTime dataHora) {
  // departs: the correction is the printer's clock against the moment asked, at most 5 s.
  TOrviECFValores v{{"sentido", std::string("0")}, {"segundos", 0.0}};
  if (dataHora == 0) return v;
  const TDateTime relogio = GetDataHora();
  const long long s = std::min<long long>(std::llabs(std::llround((relogio - dataHora) * 86400.0)), 5);
  if (s == 0) return v;
  return {{"sentido", std::string(relogio >= dataHora ? "1" : "0")}, {"segundos", static_cast<double>(s)}};
}

std::string TOrviECFICash::ComandoReducaoZ(TDateTime dataHora) {
  return MontaCorpo(Protocolo(), *Protocolo().Comando("ReducaoZ"), AjusteReducaoZ(dataHora));
}

// departs: the Z carries a clock correction, the printer's clock against the moment, at most 5 s.
void TOrviECFICash::ReducaoZ(TDateTime dataHora) { Comando("ReducaoZ", AjusteReducaoZ(dataHora)); }

// departs: lines go one by one through the base's line printing, "570" before each.
void TOrviECFICash::LinhaRelatorioGerencial(const std::string& linha, int) {
  ImprimirLinhaALinha(CodificarPaginaDeCodigoECF(linha), "570");
}

// departs: lines go one by one through the base's line printing, "420" before each.
void TOrviECFICash::LinhaCupomVinculado(const std::string& linha) {
  ImprimirLinhaALinha(CodificarPaginaDeCodigoECF(linha), "420");
}

void TOrviECFICash::FechaRelatorio() {
  // departs: ST1 tells a management report ("B") from a linked receipt.
  if (GetEstado() != E::estRelatorio) return;
  Comando(fsST1 == 'B' ? "FechaRelatorio" : "FechaVinculado");
}

// departs: the text comes unframed up to FF ST1 ST2; the printer takes no range.
void TOrviECFICash::LeituraMemoriaFiscalSerial(TDateTime, TDateTime, std::vector<std::string>& linhas, bool) {
  Linhas(LeRelatorio("MemoriaSerial"), linhas);
}

// departs: by reductions the printer gives the same reading, asked for today.
void TOrviECFICash::LeituraMemoriaFiscalSerial(int, int, std::vector<std::string>& linhas, bool simplificada) {
  const TDateTime hoje = sys::Date();
  LeituraMemoriaFiscalSerial(hoje, hoje, linhas, simplificada);
}

// departs: sent only when the printer's operator differs.
void TOrviECFICash::IdentificaOperador(const std::string& nome) {
  const std::string atual = Le(R::Operador);
  if (txt::UpperCase(txt::Trim(DecodificarPaginaDeCodigoECF(atual))) != txt::UpperCase(txt::Trim(nome)))
    Comando("Operador", {{"nome", nome}});
}

}  // namespace devices::ecf

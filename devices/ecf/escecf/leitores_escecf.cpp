// The information registers (command 26), the readers on them, the fiscal tables and
// the data of the last Z reduction.
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <cmath>
#include <map>

#include "devices/ecf/escecf/escecf.h"

namespace devices::ecf {

namespace sys = platform::sys;
namespace util = platform::util;

namespace {

double Centavos(const std::string& s) {
  return static_cast<double>(sys::StrToInt64Def(util::Trim(s), 0)) / 100.0;
}
double Arredonda2(double v) { return std::round(v * 100.0) / 100.0; }
int Inteiro(const std::string& s, int padrao = 0) { return sys::StrToIntDef(util::Trim(s), padrao); }

// "ddmmyyyy" [+ "hhnnss"]: raises on a text that is not a date.
TDateTime DataEscECF(const std::string& s) {
  if (s.size() < 8) throw sys::Exception("'" + s + "' não é uma data válida");
  TDateTime d = 0;
  if (!sys::TryEncodeDate(sys::StrToInt(s.substr(4, 4)), sys::StrToInt(s.substr(2, 2)), sys::StrToInt(s.substr(0, 2)),
                          d))
    throw sys::Exception("'" + s + "' não é uma data válida");
  if (s.size() >= 14) {
    TDateTime t = 0;
    if (!sys::TryEncodeTime(sys::StrToInt(s.substr(8, 2)), sys::StrToInt(s.substr(10, 2)),
                            sys::StrToInt(s.substr(12, 2)), 0, t))
      throw sys::Exception("'" + s + "' não é uma hora válida");
    d += t;
  }
  return d;
}

}  // namespace

// departs: a register is command 26 with "group|index"; its answer is the fields of all the answer's
// blocks. The readers left below combine registers, the brand or the response memory.
std::string TOrviECFEscECF::RetornaInfoECF(const std::string& registrador) {
  Executa("LeInformacao", {{"registrador", registrador.find('|') == std::string::npos ? registrador + "|0" : registrador}});
  std::string r = resposta_.BRS();
  while (!r.empty() && r.back() == '|') r.pop_back();
  return r;
}

std::string TOrviECFEscECF::Campo(const std::string& registrador, std::size_t campo) {
  RetornaInfoECF(registrador);
  return Param(campo);
}

// departs: a register's field is asked with command 26 through this printer's exchange, fields from 1.
std::string TOrviECFEscECF::LeOrigem(const TOrviECFLeitor& l) {
  if (l.Comando != "LeInformacao") return TOrviECFProtocoloClass::LeOrigem(l);
  const std::string r = RetornaInfoECF(std::get<std::string>(l.Valores.at("registrador")));
  if (l.Campo.empty()) return r;
  return Param(static_cast<std::size_t>(ProtocoloEscECF()->Comando("LeInformacao")->Campo(l.Campo)->Ordem) + 1);
}

// departs: date and time come as one "ddmmyyyyhhnnss" text that must be a valid date.
TDateTime TOrviECFEscECF::GetDataHora() {
  const std::string r = RetornaInfoECF("9");
  return DataEscECF(r.substr(0, 14));
}

// departs: the COO is asked up to five times until the answer's first field is "1" and the second holds it.
std::string TOrviECFEscECF::GetNumCupom() {
  for (int i = 0; i < 5; ++i) {
    RetornaInfoECF("1|1");
    const auto& p = resposta_.Params();
    if (p.size() > 1 && p[0] == "1" && !p[1].empty()) return p[1];
  }
  return "";
}

// departs: each brand keeps the shop number in a register of its own; a blank one is given as sent and
// asked again, where a kept reader row keeps what it gave.
std::string TOrviECFEscECF::GetNumLoja() {
  if (!util::Trim(fsNumLoja_).empty()) return fsNumLoja_;
  if (IsBematech())
    fsNumLoja_ = Campo("99|5", 2);
  else if (IsEpson())
    fsNumLoja_ = Campo("99|15", 10);
  else if (IsDaruma())
    fsNumLoja_ = RetornaInfoECF("200|129");
  return fsNumLoja_;
}

// departs: the subtotal is a kept answer read as the memory file keeps it (',' and '.' dropped, a sign
// allowed, hundredths), not a register's field.
double TOrviECFEscECF::GetSubtotal() {
  const auto it = RespostasComando.find("SubTotal");
  return it == RespostasComando.end() ? 0 : NumeroMemoria(it->second);
}

// departs: the driver's own sum of the payments in the memory, else the subtotal less what is left to pay.
double TOrviECFEscECF::GetTotalPago() {
  const auto tp = RespostasComando.find("TotalPago");
  if (tp != RespostasComando.end() && NumeroMemoria(tp->second) >= 0) return NumeroMemoria(tp->second);
  const auto ap = RespostasComando.find("TotalAPagar");
  const double aPagar = ap == RespostasComando.end() ? 0 : NumeroMemoria(ap->second);
  return aPagar > 0 ? GetSubtotal() - aPagar : 0;
}

// departs: the header is three registers, one a line.
std::string TOrviECFEscECF::GetCliche() {
  return RetornaInfoECF("15|15") + "\r\n" + RetornaInfoECF("15|16") + "\r\n" + RetornaInfoECF("15|17");
}

// departs: the base's fiscal-memory reading, done once and kept for the driver's life.
TDateTime TOrviECFEscECF::GetDataHoraSB() {
  if (fsDataHoraSB_ == 0) fsDataHoraSB_ = TOrviECFClass::GetDataHoraSB();
  return fsDataHoraSB_;
}

// departs: a short answer of register 8 reads 0 like one without a date, where a reader's missing field
// raises; the exchange's own errors pass on.
TDateTime TOrviECFEscECF::GetDataMovimento() {
  try {
    return DataEscECF(Campo("8", 1).substr(0, 8));
  } catch (const EOrviECFErro&) {
    throw;
  } catch (const std::exception&) {
    return 0;
  }
}

// departs: Epson gives it in a register, the others only in the sale's kept answer (a signed number).
int TOrviECFEscECF::GetNumUltItem() {
  if (IsEpson()) return Inteiro(Campo("99|03", 1));
  const auto it = RespostasComando.find("NumUltItem");
  return it == RespostasComando.end() ? 0 : Inteiro(it->second);
}

double TOrviECFEscECF::TotalNaoTributado(const std::string& prefixo) {
  CarregaTotalizadoresNaoTributados();
  return SomaTotalizadorNaoTributadoIndice(prefixo);
}

// departs: summer time is the "V" after the clock's text.
bool TOrviECFEscECF::GetHorarioVerao() {
  const std::string r = RetornaInfoECF("9");
  return !r.empty() && std::toupper(static_cast<unsigned char>(r.back())) == 'V';
}

// departs: only Epson says the last document's kind, in a register of its own.
TOrviECFTipoDocumento TOrviECFEscECF::GetTipoUltimoDocumento() {
  if (!IsEpson()) return TOrviECFClass::GetTipoUltimoDocumento();
  using D = TOrviECFTipoDocumento;
  switch (Inteiro(Campo("99|09", 1), -1)) {
    case 1: return D::docCF;
    case 2: return D::docRZ;
    case 3: return D::docLX;
    case 5: return D::docLMF;
    case 22: return D::docCupomAdicional;
    case 23: return D::docCFCancelamento;
    case 24: return D::docCNF;
    case 25: return D::docCNFCancelamento;
    case 26: return D::docEstornoPagto;
    case 27: return D::docCCD;
    case 28: return D::docEstornoCCD;
    case 29: return D::docRG;
    default: return D::docNenhum;
  }
}

// departs: the state combines three registers with each brand's rules.
TOrviECFEstado TOrviECFEscECF::GetEstado() {
  using E = TOrviECFEstado;
  estado_ = E::estNaoInicializada;
  if (!Ativo()) return estado_;
  E e = E::estDesconhecido;
  const int fase = Inteiro(RetornaInfoECF("16|5"), -1);
  if (fase == 0)
    e = E::estLivre;
  else if (fase == 10)
    e = E::estVenda;
  else if ((fase >= 11 && fase <= 13) || (fase >= 21 && fase <= 23))
    e = E::estPagamento;
  else if (fase == 20)
    e = E::estNaoFiscal;
  else if (fase >= 30 && fase <= 32)
    e = E::estRelatorio;
  if (IsDaruma() && e == E::estLivre) {
    const int fab = resposta_.RET().Fabricante();
    if (fab & 0x10) return estado_ = E::estBloqueada;
    if (fab & 0x20) return estado_ = E::estRequerZ;
  }
  if (e == E::estVenda && fsEmPagamento_) e = E::estPagamento;
  if ((e == E::estDesconhecido || e == E::estLivre) && RetornaInfoECF("16|4") == "3") e = E::estBloqueada;
  if (e == E::estLivre || e == E::estBloqueada) {
    RetornaInfoECF("8");
    const auto& p = resposta_.Params();
    const int a = p.size() >= 2 ? Inteiro(p[1]) : 0;
    if (a == 2) {
      e = E::estRequerZ;
      if (IsBematech() && (Inteiro(Campo("99|10", 1)) & 0x08)) e = E::estBloqueada;
    } else if (e == E::estBloqueada && a == 0 && IsEpson()) {
      RetornaInfoECF("99|21");
      const auto& q = resposta_.Params();
      if (q.size() > 11 && q[11] == "S") e = E::estRequerZ;
    } else if (e == E::estBloqueada && (a == 0 || a == 1)) {
      e = E::estLivre;
    }
  }
  return estado_ = e;
}

// ---- tables --------------------------------------------------------------------

template <class F>
void TOrviECFEscECF::CarregaTabela(TOrviECFTabela tabela, F&& carga) {
  try {
    carga();
  } catch (...) {
    DescartaTabela(tabela);
    throw;
  }
}

std::string TOrviECFEscECF::AjustaDescricaoTabela(const std::string& descricao) {
  std::string s = util::RemoveAccents(descricao);
  for (char& c : s) {
    const auto u = static_cast<unsigned char>(c);
    if ((u < 32 || u > 126) && c != '\b' && c != '\n' && c != '\r') c = ' ';
  }
  return util::LeftStr(s, 15);
}

int TOrviECFEscECF::ProximaPosicao(int ultimoIndice, int quantidade, const std::string& posicao) const {
  int p = quantidade == 0 ? 1 : ultimoIndice + 1;
  if (!posicao.empty()) p = Inteiro(posicao, p);
  return p;
}

// departs: the tables are records of several fields in one register, with each brand's refusals.
void TOrviECFEscECF::CarregaAliquotas() {
  try {
    RetornaInfoECF("5");
  } catch (const EOrviECFErro&) {
    // An Epson printer without rates refuses the register.
    if (!(IsEpson() && resposta_.CAT() == 2 && resposta_.RET().ECF() == 1)) throw;
  }
  const std::vector<std::string> p = resposta_.Params();
  CarregaTabela(TOrviECFTabela::Aliquotas, [&] {
    TOrviECFClass::CarregaAliquotas();
    TOrviECFAliquotas& lista = Aliquotas();
    for (std::size_t k = 0; k < p.size() / 4; ++k) {
      auto a = std::make_unique<TOrviECFAliquota>();
      a->Sequencia = static_cast<std::uint8_t>(k);
      const char tipo = p[4 * k + 1].empty() ? 'T' : p[4 * k + 1][0];
      a->SetTipo(tipo);
      a->Indice = std::string(1, tipo) + p[4 * k];
      a->Aliquota = sys::StrToIntDef(util::OnlyNumbers(p[4 * k + 2]), 0) / 100.0;
      a->Total = Centavos(p[4 * k + 3]);
      lista.Add(std::move(a));
    }
  });
}

// departs: the next free position after the last rate, the rate as four digits truncated, then read back.
void TOrviECFEscECF::ProgramaAliquota(double aliquota, char tipo, const std::string& posicao) {
  if (!TabelaCarregada(TOrviECFTabela::Aliquotas)) CarregaAliquotas();
  TOrviECFAliquotas& lista = Aliquotas();
  const int ultimo = lista.empty() ? 0 : Inteiro(util::OnlyNumbers(lista[lista.Count() - 1]->Indice), lista.Count());
  Executa("ProgramaAliquota",
          {{"posicao", static_cast<double>(ProximaPosicao(ultimo, lista.Count(), posicao))},
           {"tipo", std::string(1, tipo)},
           {"aliquota", util::PadLeft(std::to_string(static_cast<long long>(std::trunc(aliquota * 100 + 1e-9))), 4, '0')}});
  CarregaAliquotas();
}

// departs: a typed "T1" / "S1" is rewritten to the printer's "TT01" / "SS01" before the search.
TOrviECFAliquota* TOrviECFEscECF::AchaICMSAliquota(std::string& aliquotaICMS) {
  std::string& t = aliquotaICMS;
  if (!t.empty() && std::string("TSts").find(t[0]) != std::string::npos)
    t = std::string(2, t[0]) + util::PadLeft(util::Copy(t, 2, 2), 2, '0');
  return TOrviECFClass::AchaICMSAliquota(t);
}

// departs: register 6|0 is pairs of index and total, the type from an "S" in the index.
void TOrviECFEscECF::CarregaTotalizadoresNaoTributados() {
  RetornaInfoECF("6|0");
  const std::vector<std::string> p = resposta_.Params();
  TOrviECFClass::CarregaTotalizadoresNaoTributados();
  TOrviECFTotalizadoresNaoTributados& lista = TotalizadoresNaoTributados();
  lista.Clear();
  for (std::size_t k = 0; k + 1 < p.size(); k += 2) {
    TOrviECFTotalizadorNaoTributado* t = lista.New();
    t->Indice = p[k];
    t->SetTipo(p[k].find('S') != std::string::npos ? 'S' : 'T');
    t->Total = Centavos(p[k + 1]);
  }
}

// departs: register 14 is triples of index, description and linking flag.
void TOrviECFEscECF::CarregaFormasPagamento() {
  RetornaInfoECF("14");
  const std::vector<std::string> p = resposta_.Params();
  CarregaTabela(TOrviECFTabela::FormasPagamento, [&] {
    TOrviECFClass::CarregaFormasPagamento();
    TOrviECFFormasPagamento& lista = FormasPagamento();
    for (std::size_t k = 0; k + 2 < p.size(); k += 3) {
      TOrviECFFormaPagamento* f = lista.New();
      f->Indice = p[k];
      f->Descricao = p[k + 1];
      f->PermiteVinculado = p[k + 2] == "1";
    }
  });
}

// departs: register 7 is pairs of index and total, matched to the loaded forms.
void TOrviECFEscECF::LerTotaisFormaPagamento() {
  if (!TabelaCarregada(TOrviECFTabela::FormasPagamento)) CarregaFormasPagamento();
  RetornaInfoECF("7");
  const std::vector<std::string> p = resposta_.Params();
  for (std::size_t k = 0; k + 1 < p.size(); k += 2)
    if (TOrviECFFormaPagamento* f = AchaFPGIndice(std::to_string(Inteiro(p[k])))) f->Total = Centavos(p[k + 1]);
}

// departs: the description is looked up as the printer stores it: no accents, 15 characters.
TOrviECFFormaPagamento* TOrviECFEscECF::AchaFPGDescricao(const std::string& descricao, bool buscaExata,
                                                        bool ignorarCase, bool ignorarAcentos) {
  return TOrviECFClass::AchaFPGDescricao(AjustaDescricaoTabela(descricao), buscaExata, ignorarCase, ignorarAcentos);
}

// departs: the next free position after the last form, the description as stored, then read back.
void TOrviECFEscECF::ProgramaFormaPagamento(std::string& descricao, bool permiteVinculado, const std::string& posicao) {
  descricao = AjustaDescricaoTabela(descricao);
  TOrviECFFormasPagamento& lista = FormasPagamento();
  const int ultimo = lista.empty() ? 0 : Inteiro(lista[lista.Count() - 1]->Indice, lista.Count());
  Executa("ProgramaFormaPagamento", {{"posicao", static_cast<double>(ProximaPosicao(ultimo, lista.Count(), posicao))},
                                      {"descricao", descricao},
                                      {"vinculado", permiteVinculado ? 1.0 : 0.0}});
  CarregaFormasPagamento();
}

// departs: register 13 is pairs of index and description.
void TOrviECFEscECF::CarregaRelatoriosGerenciais() {
  RetornaInfoECF("13");
  const std::vector<std::string> p = resposta_.Params();
  CarregaTabela(TOrviECFTabela::RelatoriosGerenciais, [&] {
    TOrviECFClass::CarregaRelatoriosGerenciais();
    TOrviECFRelatoriosGerenciais& lista = RelatoriosGerenciais();
    for (std::size_t k = 0; k + 1 < p.size(); k += 2) {
      TOrviECFRelatorioGerencial* r = lista.New();
      r->Indice = p[k];
      r->Descricao = p[k + 1];
    }
  });
}

// departs: register 2 is pairs of index and counter, matched to the loaded reports.
void TOrviECFEscECF::LerTotaisRelatoriosGerenciais() {
  if (!TabelaCarregada(TOrviECFTabela::RelatoriosGerenciais)) CarregaRelatoriosGerenciais();
  RetornaInfoECF("2");
  const std::vector<std::string> p = resposta_.Params();
  for (std::size_t k = 0; k + 1 < p.size(); k += 2)
    if (TOrviECFRelatorioGerencial* r = AchaRGIndice(p[k])) r->Contador = Inteiro(p[k + 1]);
}

// departs: the description is looked up as the printer stores it: no accents, 15 characters.
TOrviECFRelatorioGerencial* TOrviECFEscECF::AchaRGDescricao(const std::string& descricao, bool buscaExata,
                                                           bool ignorarCase) {
  return TOrviECFClass::AchaRGDescricao(AjustaDescricaoTabela(descricao), buscaExata, ignorarCase);
}

// departs: the next free position after the last report, the description as stored, then read back.
void TOrviECFEscECF::ProgramaRelatorioGerencial(std::string& descricao, const std::string& posicao) {
  descricao = AjustaDescricaoTabela(descricao);
  TOrviECFRelatoriosGerenciais& lista = RelatoriosGerenciais();
  const int ultimo = lista.empty() ? 0 : Inteiro(lista[lista.Count() - 1]->Indice, lista.Count());
  Executa("ProgramaRelatorio",
          {{"posicao", static_cast<double>(ProximaPosicao(ultimo, lista.Count(), posicao))}, {"descricao", descricao}});
  CarregaRelatoriosGerenciais();
}

// departs: register 12 is pairs of index and description.
void TOrviECFEscECF::CarregaComprovantesNaoFiscais() {
  RetornaInfoECF("12");
  const std::vector<std::string> p = resposta_.Params();
  CarregaTabela(TOrviECFTabela::ComprovantesNaoFiscais, [&] {
    TOrviECFClass::CarregaComprovantesNaoFiscais();
    TOrviECFComprovantesNaoFiscais& lista = ComprovantesNaoFiscais();
    for (std::size_t k = 0; k + 1 < p.size(); k += 2) {
      TOrviECFComprovanteNaoFiscal* c = lista.New();
      c->Indice = p[k];
      c->Descricao = p[k + 1];
    }
  });
}

// departs: register 3 is triples of index, counter and total, matched to the loaded receipts.
void TOrviECFEscECF::LerTotaisComprovanteNaoFiscal() {
  if (!TabelaCarregada(TOrviECFTabela::ComprovantesNaoFiscais)) CarregaComprovantesNaoFiscais();
  RetornaInfoECF("3");
  const std::vector<std::string> p = resposta_.Params();
  for (std::size_t k = 0; k + 2 < p.size(); k += 3)
    if (TOrviECFComprovanteNaoFiscal* c = AchaCNFIndice(p[k])) {
      c->Contador = Inteiro(p[k + 1]);
      c->Total = Centavos(p[k + 2]);
    }
}

// departs: the description is looked up as the printer stores it: no accents, 15 characters.
TOrviECFComprovanteNaoFiscal* TOrviECFEscECF::AchaCNFDescricao(const std::string& descricao, bool buscaExata,
                                                              bool ignorarCase) {
  return TOrviECFClass::AchaCNFDescricao(AjustaDescricaoTabela(descricao), buscaExata, ignorarCase);
}

// departs: the next free position after the last receipt, "-" an outgoing (S) one, then read back.
void TOrviECFEscECF::ProgramaComprovanteNaoFiscal(std::string& descricao, const std::string& tipo,
                                                  const std::string& posicao) {
  descricao = AjustaDescricaoTabela(descricao);
  TOrviECFComprovantesNaoFiscais& lista = ComprovantesNaoFiscais();
  const int ultimo = lista.empty() ? 0 : Inteiro(lista[lista.Count() - 1]->Indice, lista.Count());
  Executa("ProgramaNaoFiscal", {{"posicao", static_cast<double>(ProximaPosicao(ultimo, lista.Count(), posicao))},
                                 {"descricao", descricao},
                                 {"tipo", std::string(tipo == "-" ? "S" : "E")}});
  CarregaComprovantesNaoFiscais();
}

// ---- last Z ----------------------------------------------------------------------

namespace {

// The value after `codigo` (and after its rate, unless Daruma with rate 0), in hundredths.
double AchaTotalizadorRZ(const std::vector<std::string>& p, const std::string& codigo, double aliquota, bool daruma) {
  for (std::size_t i = 0; i + 2 < p.size(); ++i) {
    if (p[i] != codigo) continue;
    if (aliquota == 0 && daruma) {
      double v = 0;
      if (sys::TryStrToFloat(util::Trim(p[i + 1]), v)) return Arredonda2(v / 100);
      return -1;
    }
    const std::string& t = p[i + 1];
    double taxa = 0;
    if (t.find_first_of(".,") != std::string::npos)
      taxa = sys::StrToFloatDef(util::StringReplace(t, ".", ",", util::rfReplaceAll), -1);
    else
      taxa = sys::StrToIntDef(util::Trim(t), -1) / 100.0;
    if (std::fabs(taxa - aliquota) > 0.0001) continue;
    double v = 0;
    if (sys::TryStrToFloat(util::Trim(p[i + 2]), v)) return Arredonda2(v / 100);
    return -1;
  }
  return -1;
}

void Soma(double& alvo, double v) {
  if (v == -1) return;
  alvo = (alvo > 0 ? alvo : 0) + v;
}

}  // namespace

void TOrviECFEscECF::LeDadosRZPorLMF(int crz) {
  TOrviECFDadosRZ& z = DadosReducaoZClass();
  std::vector<std::string> linhas;
  LeituraMemoriaFiscalSerial(crz, crz, linhas, false);
  std::size_t p = 0;
  while (p < linhas.size() && !linhas[p].starts_with("CRZ")) ++p;
  const std::string chave = util::PadLeft(std::to_string(crz), 4, '0');
  while (p < linhas.size() && !linhas[p].starts_with(chave)) ++p;
  if (p >= linhas.size()) return;
  auto parte = [](const std::string& l, std::size_t de, std::size_t ate) { return util::Copy(l, de, ate - de + 1); };
  auto numero = [](const std::string& t) {
    double v = 0;
    const std::string s = util::StringReplace(util::Trim(t), ".", "", util::rfReplaceAll);
    return sys::TryStrToFloat(s, v) ? v : -1.0;
  };
  const std::string& l = linhas[p];
  z.CRZ = Inteiro(parte(l, 1, 4), -1);
  z.CRO = Inteiro(parte(l, 12, 14), -1);
  z.COO = Inteiro(parte(l, 17, 25), -1);
  const std::string data = parte(l, 28, 46);
  TDateTime d = 0;
  if (!sys::TryEncodeDate(Inteiro(parte(data, 7, 10)), Inteiro(parte(data, 4, 5)), Inteiro(parte(data, 1, 2)), d))
    d = 0;
  z.SetDataDoMovimento(d);
  p += 2;
  if (p < linhas.size()) {
    z.CFC = Inteiro(parte(linhas[p], 1, 6), -1);
    z.ValorVendaBruta = numero(util::Copy(linhas[p], 8, static_cast<long>(linhas[p].size())));
  }
  ++p;
  std::map<std::string, double> totais;
  for (; p < linhas.size() && linhas[p].find(std::string(40, '-')) == std::string::npos; ++p) {
    for (std::size_t metade = 0; metade < 2; ++metade) {
      const std::string t = util::Copy(linhas[p], static_cast<long>(metade * 24 + 1), 24);
      const std::size_t igual = t.find('=');
      if (igual == std::string::npos) continue;
      totais[util::Trim(t.substr(0, igual))] = numero(t.substr(igual + 1));
    }
  }
  auto toma = [&totais](const std::string& nome) {
    const auto it = totais.find(nome);
    if (it == totais.end()) return -1.0;
    const double v = it->second;
    totais.erase(it);
    return v;
  };
  auto poe = [](double& alvo, double v) {
    if (v != -1) alvo = v;
  };
  poe(z.DescontoICMS, toma("DT"));
  poe(z.DescontoISSQN, toma("DS"));
  poe(z.AcrescimoICMS, toma("AT"));
  poe(z.AcrescimoISSQN, toma("AS"));
  poe(z.CancelamentoICMS, toma("CT"));
  poe(z.CancelamentoISSQN, toma("CS"));
  for (const auto& a : Aliquotas()) {
    const std::string nome = std::string(1, a->Tipo()) + sys::FormatFloat("00.00", a->Aliquota) + "%";
    const double t = toma(nome);
    if (t == -1) continue;
    auto copia = std::make_unique<TOrviECFAliquota>(*a);
    copia->Total = t;
    z.AdicionaAliquota(std::move(copia));
  }
  struct Grupo {
    const char* prefixo;
    double* alvo;
  };
  const Grupo grupos[] = {{"F", &z.SubstituicaoTributariaICMS}, {"N", &z.NaoTributadoICMS},
                          {"I", &z.IsentoICMS},                 {"FS", &z.SubstituicaoTributariaISSQN},
                          {"NS", &z.NaoTributadoISSQN},         {"IS", &z.IsentoISSQN}};
  for (const Grupo& g : grupos) {
    poe(*g.alvo, toma(std::string(g.prefixo) + "1"));
    for (const char* n : {"2", "3"}) Soma(*g.alvo, toma(std::string(g.prefixo) + n));
  }
}

// departs: the last Z is register 17 with the brand's counters, or Bematech's fiscal-memory reading.
std::string TOrviECFEscECF::GetDadosUltimaReducaoZ() {
  TOrviECFDadosRZ& z = DadosReducaoZClass();
  z.Clear();
  auto tenta = [](auto&& f) {
    try {
      f();
    } catch (const std::exception&) {
    }
  };
  tenta([&] { z.DataDaImpressora = GetDataHora(); });
  tenta([&] { z.NumeroDeSerie = GetNumSerie(); });
  z.NumeroDoECF = GetNumECF();
  tenta([&] { z.NumeroDaLoja = GetNumLoja(); });
  if (!TabelaCarregada(TOrviECFTabela::Aliquotas)) CarregaAliquotas();
  const int crz = Inteiro(GetNumCRZ(), -1);
  if (crz < 0) throw EOrviECFErro("Erro ao obter CRZ atual");
  for (int i = 0; i < 3; ++i) {
    RetornaInfoECF("17|" + std::to_string(crz));
    std::string junto;
    for (const std::string& s : resposta_.Params()) junto += (junto.empty() ? "" : "\n") + s;
    if (util::UpperCase(junto).starts_with("ERRO:")) throw EOrviECFErro(junto);
    if (!resposta_.BRS().empty()) break;
  }
  if (resposta_.BRS().empty()) throw EOrviECFErro("Erro ao obter Dados da Redução Z: " + std::to_string(crz));
  const std::vector<std::string> p = resposta_.Params();
  auto campo = [&p](std::size_t k) { return k >= 1 && k <= p.size() ? p[k - 1] : std::string(); };
  auto valor = [&](std::size_t k) { return Arredonda2(Centavos(campo(k))); };
  if (IsBematech() && Inteiro(campo(1), -1) != crz) {
    // This printer's register 17 may hold another reduction: the fiscal-memory reading has it.
    LeDadosRZPorLMF(crz);
    z.ValorGrandeTotal = Arredonda2(Centavos(Campo("8", 4)));
    z.CalculaValoresVirtuais();
    return z.MontaDadosReducaoZ();
  }
  z.CRZ = Inteiro(campo(1));
  try {
    z.SetDataDoMovimento(DataEscECF(campo(2)));
  } catch (const std::exception&) {
  }
  try {
    z.DataHoraEmissao = DataEscECF(campo(3));
  } catch (const std::exception&) {
  }
  z.CRO = Inteiro(campo(4));
  z.NumeroCOOInicial = campo(5);
  z.COO = Inteiro(campo(6));
  z.ValorVendaBruta = valor(8);
  z.DescontoICMS = valor(9);
  z.AcrescimoICMS = valor(10);
  z.CancelamentoICMS = valor(11);
  z.DescontoISSQN = valor(12);
  z.AcrescimoISSQN = valor(13);
  z.CancelamentoISSQN = valor(14);
  const bool daruma = IsDaruma();
  for (const auto& a : Aliquotas()) {
    const double t = AchaTotalizadorRZ(p, std::string(1, a->Tipo()), a->Aliquota, daruma);
    if (t == -1) continue;
    auto copia = std::make_unique<TOrviECFAliquota>(*a);
    copia->Total = t;
    z.AdicionaAliquota(std::move(copia));
  }
  struct Grupo {
    const char* prefixo;
    double* alvo;
  };
  const Grupo grupos[] = {{"F", &z.SubstituicaoTributariaICMS}, {"N", &z.NaoTributadoICMS},
                          {"I", &z.IsentoICMS},                 {"FS", &z.SubstituicaoTributariaISSQN},
                          {"NS", &z.NaoTributadoISSQN},         {"IS", &z.IsentoISSQN}};
  for (const Grupo& g : grupos) {
    const double primeiro = AchaTotalizadorRZ(p, std::string(g.prefixo) + "1", 0, daruma);
    if (primeiro != -1) *g.alvo = primeiro;
    for (const char* n : {"2", "3"}) Soma(*g.alvo, AchaTotalizadorRZ(p, std::string(g.prefixo) + n, 0, daruma));
  }
  if (IsEpson()) {
    RetornaInfoECF("99|30&" + std::to_string(crz));
    const std::vector<std::string> q = resposta_.Params();
    auto F = [&q](int k) { return k >= 0 && static_cast<std::size_t>(k) < q.size() ? q[static_cast<std::size_t>(k)] : ""; };
    auto N = [&F](int k) { return Inteiro(F(k)); };
    const int a = N(4);
    int pos = 3 * a + 5;
    const int b = N(pos);
    pos += 3 * b + 2;
    const int c = N(pos);
    pos += 3 * c + 2;
    const int d = N(pos);
    pos += 2 * d + 2;
    z.GNF = N(pos);
    z.CCF = N(pos + 3);
    z.CFD = N(pos + 4);
    z.CCDC = N(pos + 5);
    z.GRG = N(pos + 6);
    z.CFC = N(pos + 8);
    z.ValorGrandeTotal = Arredonda2(Centavos(F(pos + 11)));
    const int e = N(pos + 25);
    pos += 27 + 3 * e;
    const int g = N(pos);
    pos += 3 * g + 3;
    const int n = N(pos);
    for (int j = 1; j <= n; ++j) {
      const std::string nome = F(pos + j);
      const double v = Arredonda2(Centavos(F(pos + j + n)));
      if (nome.starts_with("F"))
        Soma(z.SubstituicaoTributariaICMS, v);
      else if (nome.starts_with("N"))
        Soma(z.NaoTributadoICMS, v);
      else if (nome.starts_with("I"))
        Soma(z.IsentoICMS, v);
    }
    pos += 2 * n + 1;
    const int m = N(pos);
    for (int j = 1; j <= m; ++j) {
      const std::string nome = F(pos + j);
      const double v = Arredonda2(Centavos(F(pos + j + m)));
      if (nome.starts_with("FS"))
        Soma(z.SubstituicaoTributariaISSQN, v);
      else if (nome.starts_with("NS"))
        Soma(z.NaoTributadoISSQN, v);
      else if (nome.starts_with("IS"))
        Soma(z.IsentoISSQN, v);
    }
  } else {
    z.ValorGrandeTotal = Arredonda2(Centavos(Campo("8", 4)));
  }
  z.CalculaValoresVirtuais();
  return z.MontaDadosReducaoZ();
}

}  // namespace devices::ecf

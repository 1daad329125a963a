// The Epson readers: counters, totals and the fiscal day from their cached answers, the
// owner data, the fiscal tables with their programming, the fiscal-memory and X readings
// and the last Z reduction.
#include <platform/sys/datetime.h>
#include "devices/ecf/util/pausa.h"
#include <platform/sys/currency.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "devices/ecf/driver/dadosrz.h"
#include "devices/ecf/epson/epson.h"

namespace devices::ecf {

namespace sys = platform::sys;
namespace util = platform::util;

namespace {

// Money fields are integers of cents; a field that is not a number counts as 0.
double Centavos(const std::string& campo) {
  const std::string t = util::Trim(campo);
  if (t.empty() || t.find_first_not_of("0123456789-") != std::string::npos) return 0;
  return sys::RoundABNT(static_cast<double>(std::strtoll(t.c_str(), nullptr, 10)) / 100.0, 2);
}

int Inteiro(const std::string& campo) { return sys::StrToIntDef(util::Trim(campo), 0); }

bool Contem(const std::exception& e, const char* codigo) { return std::string(e.what()).find(codigo) != std::string::npos; }

}  // namespace

TDateTime TOrviECFEpson::DataHoraEpson(const std::string& data, const std::string& hora) {
  auto num = [](const std::string& s, std::size_t i, std::size_t n) {
    return sys::StrToInt(i < s.size() ? s.substr(i, n) : std::string());
  };
  return sys::EncodeDate(num(data, 4, 4), num(data, 2, 2), num(data, 0, 2)) +
         sys::EncodeTime(num(hora, 0, 2), num(hora, 2, 2), num(hora, 4, 2), 0);
}

// ---- cached answers ------------------------------------------------------------------------------

// departs: a command goes through the driver's command object; the counters', totals' and fiscal
// day's answers are kept until a document changes them; the owner data's answer stays for the
// activation, asked again only for a field that came empty while the shop number came empty; a
// kept row (Memoriza) of the equipment data takes the last answer while it holds its field.
std::string TOrviECFEpson::LeOrigem(const TOrviECFLeitor& l) {
  if (l.Comando.empty()) return TOrviECFProtocoloClass::LeOrigem(l);
  // The row's field as the row reads it came empty in the answer held.
  auto vazio = [&] { return TextoLido(l, Resposta(l.Comando, l.Campo)).empty(); };
  if (l.Comando == "Contadores") {
    resposta_.SetResposta(LeRet0907());
  } else if (l.Comando == "Jornada") {
    resposta_.SetResposta(LeRet080A());
  } else if (l.Comando == "Totais") {
    resposta_.SetResposta(LeRet0906());
  } else if (l.Comando == "DadosProprietario") {
    resposta_.SetResposta(fsRet0507_);
    if (fsRet0507_.empty() || (vazio() && util::OnlyNumbers(Resposta(l.Comando, "loja")).empty())) {
      Comanda(l.Comando, l.Valores);
      fsRet0507_ = resposta_.Resposta();
    }
  } else if (l.Comando == "DadosEquipamento") {
    resposta_.SetResposta(fsRet0402_);
    if (!l.Memoriza || fsRet0402_.empty() || vazio()) {
      Comanda(l.Comando, l.Valores);
      fsRet0402_ = resposta_.Resposta();
    }
  } else {
    Comanda(l.Comando, l.Valores);
  }
  std::string texto = Resposta(l.Comando, l.Campo);
  if (!l.CampoSeguinte.empty()) texto += Resposta(l.Comando, l.CampoSeguinte);
  return texto;
}

// departs: the software-house date comes from the fiscal memory's reading, and only when that
// fails from the equipment data's date.
TDateTime TOrviECFEpson::GetDataHoraSB() {
  try {
    return TOrviECFProtocoloClass::GetDataHoraSB();
  } catch (const std::exception&) {
    Comanda("DadosEquipamento");
    fsRet0402_ = resposta_.Resposta();
    return DataHoraEpson(util::Trim(Resposta("DadosEquipamento", "dataSB")), "000000");
  }
}

// ---- document figures ----------------------------------------------------------------------------

// departs: the last operation's answer holds the subtotal (with separators); codes 0102/0A13 read 0.
double TOrviECFEpson::GetSubtotal() {
  auto valor = [](const std::string& s) {
    std::string d;
    for (char c : s)
      if (c != '.' && c != ',') d += c;
    return Centavos(d);
  };
  if (auto it = RespostasComando.find("SubTotal"); it != RespostasComando.end()) return valor(it->second);
  try {
    Comanda(Estado() == TOrviECFEstado::estNaoFiscal ? "SubTotalNaoFiscal" : "SubTotal");
  } catch (const EOrviECFErro& e) {
    if (Contem(e, "0102") || Contem(e, "0A13")) return 0;
    throw;
  }
  return valor(RespostasComando["SubTotal"]);
}

// departs: the command by the printer's state, and codes 0102/0202 read the driver's own paid sum.
double TOrviECFEpson::GetTotalPago() {
  const char* comando = nullptr;
  try {
    comando = Estado() == TOrviECFEstado::estNaoFiscal ? "EstadoNaoFiscal" : "EstadoCupom";
    Comanda(comando);
  } catch (const EOrviECFErro& e) {
    if (Contem(e, "0102") || Contem(e, "0202")) return fsTotalPago_;
    throw;
  }
  return Centavos(Resposta(comando, "TotalPago"));
}

// departs: code 0102 (no coupon) reads 0 and the answer is kept for the named fields.
int TOrviECFEpson::GetNumUltItem() {
  try {
    Comanda("UltimoItem");
  } catch (const EOrviECFErro& e) {
    if (Contem(e, "0102")) return 0;
    throw;
  }
  return Inteiro(RespostasComando["NumUltItem"]);
}

// departs: bits 0x1 and 0x4 of the printer status word of the answer's head, not its data.
bool TOrviECFEpson::GetPoucoPapel() {
  Comanda("StatusImpressora");
  return (resposta_.StatusPrinter() & 0x5) != 0;
}


// ---- tables --------------------------------------------------------------------------------------

template <class F>
void TOrviECFEpson::CarregaTabela(TOrviECFTabela tabela, F&& carga) {
  try {
    carga();
  } catch (...) {
    DescartaTabela(tabela);
    throw;
  }
}

// departs: the rates come as one list of index, rate and total in groups of three fields.
void TOrviECFEpson::CarregaAliquotas() {
  CarregaTabela(TOrviECFTabela::Aliquotas, [this] {
    TOrviECFProtocoloClass::CarregaAliquotas();
    Comanda("Aliquotas");
    const std::vector<std::string> p = resposta_.Params();
    TOrviECFAliquotas& lista = Aliquotas();
    for (std::size_t i = 0; i + 2 < p.size(); i += 3) {
      TOrviECFAliquota* a = lista.New();
      a->Indice = p[i];
      // Only ICMS and ISS rates carry a type the list accepts.
      if (!p[i].empty() && std::string("TtSs").find(p[i][0]) != std::string::npos) a->SetTipo(p[i][0]);
      a->Aliquota = Centavos(p[i + 1]);
      a->Total = Centavos(p[i + 2]);
    }
  });
}

// departs: the rates are read back from the printer after programming.
void TOrviECFEpson::ProgramaAliquota(double aliquota, char tipo, const std::string&) {
  Comanda("ProgramaAliquota",
          {{"extensao", std::string(tipo == 'S' || tipo == 's' ? "0001" : "0000")}, {"aliquota", aliquota}});
  CarregaAliquotas();
  LimpaCache(true);
}

// departs: the typed rate is rewritten to the printer's text ("SF" to "FS", "T1" to "TT1") around the search.
TOrviECFAliquota* TOrviECFEpson::AchaICMSAliquota(std::string& aliquotaICMS) {
  std::string& t = aliquotaICMS;
  const std::string dois = util::UpperCase(t.substr(0, std::min<std::size_t>(2, t.size())));
  if (dois == "SF" || dois == "SN" || dois == "SI")
    t = std::string(1, dois[1]) + "S";
  else if (!t.empty() && (t[0] == 'T' || t[0] == 't' || t[0] == 'S' || t[0] == 's'))
    t = "T" + std::string(1, t[0]) + util::Copy(t, 2, 2);
  TOrviECFAliquota* r = TOrviECFProtocoloClass::AchaICMSAliquota(t);
  if (!t.empty() && (t[0] == 'F' || t[0] == 'I' || t[0] == 'N')) t = t.size() > 1 && t[1] == 'S' ? t.substr(0, 2) : t.substr(0, 1);
  return r;
}

// departs: a form per position, its count asked first; a "090C" position is skipped and the load
// bounded to positions 1-20.
void TOrviECFEpson::CarregaFormasPagamento() {
  CarregaTabela(TOrviECFTabela::FormasPagamento, [this] {
    TOrviECFProtocoloClass::CarregaFormasPagamento();
    int quantas = kMaxFormasPagamento;
    try {
      Comanda("QuantidadeFormas");
      quantas = sys::StrToIntDef(util::Trim(Resposta("QuantidadeFormas", "quantidade")), kMaxFormasPagamento);
    } catch (const EOrviECFErro&) {
    }
    TOrviECFFormasPagamento& lista = FormasPagamento();
    // A printer answering "090C" past its last form would keep the load going for ever.
    for (int pos = 1; lista.Count() < quantas && pos <= kMaxFormasPagamento; ++pos) {
      try {
        Comanda("FormaPagamento", {{"posicao", static_cast<double>(pos)}});
      } catch (const EOrviECFErro& e) {
        if (Contem(e, "090C")) continue;
        throw;
      }
      TOrviECFFormaPagamento* f = lista.New();
      f->Indice = std::to_string(pos);
      f->Descricao = Resposta("FormaPagamento", "descricao");
      f->PermiteVinculado = Resposta("FormaPagamento", "vinculado") == "S";
    }
  });
}

// departs: a command per loaded form, by its index.
void TOrviECFEpson::LerTotaisFormaPagamento() {
  TOrviECFFormasPagamento& lista = FormasPagamento();
  for (const auto& f : lista) {
    Comanda("TotalForma", {{"posicao", static_cast<double>(Inteiro(f->Indice))}});
    f->Total = Centavos(Resposta("TotalForma", "total"));
  }
}

// departs: an index out of 1-20 takes the first free one from 2, and a loaded table gets the new form.
void TOrviECFEpson::ProgramaFormaPagamento(std::string& descricao, bool permiteVinculado, const std::string& posicao) {
  int pos = sys::StrToIntDef(util::Trim(posicao), 0);
  if (pos < 1 || pos > kMaxFormasPagamento) {
    pos = 0;
    for (int i = 2; i <= kMaxFormasPagamento && pos == 0; ++i)
      if (!AchaFPGIndice(std::to_string(i))) pos = i;
    if (pos == 0) throw EOrviECFErro("Não há espaço para programar novas Formas de Pagamento");
  }
  const std::string desc = util::Copy(descricao, 1, 15);
  Comanda("ProgramaFormaPagamento", {{"extensao", std::string(permiteVinculado ? "0001" : "0000")},
                                     {"posicao", static_cast<double>(pos)},
                                     {"descricao", desc}});
  if (TabelaCarregada(TOrviECFTabela::FormasPagamento)) {
    TOrviECFFormaPagamento* f = FormasPagamento().New();
    f->Indice = std::to_string(pos);
    f->Descricao = desc;
    f->PermiteVinculado = permiteVinculado;
  }
  LimpaCache(true);
}

// departs: a receipt per position 1-20, "0701" and short answers skipped.
void TOrviECFEpson::CarregaComprovantesNaoFiscais() {
  CarregaTabela(TOrviECFTabela::ComprovantesNaoFiscais, [this] {
    TOrviECFProtocoloClass::CarregaComprovantesNaoFiscais();
    TOrviECFComprovantesNaoFiscais& lista = ComprovantesNaoFiscais();
    for (int pos = 1; pos <= 20; ++pos) {
      try {
        Comanda("ComprovanteNaoFiscal", {{"posicao", static_cast<double>(pos)}});
      } catch (const EOrviECFErro& e) {
        if (Contem(e, "0701")) continue;
        throw;
      }
      if (resposta_.Params().size() < 3) continue;
      TOrviECFComprovanteNaoFiscal* c = lista.New();
      c->Indice = std::to_string(pos);
      c->Descricao = Resposta("ComprovanteNaoFiscal", "descricao");
      c->Total = Centavos(Resposta("ComprovanteNaoFiscal", "total"));
      c->Contador = Inteiro(Resposta("ComprovanteNaoFiscal", "contador"));
    }
  });
}

// departs: the receipts are read back from the printer after programming.
void TOrviECFEpson::ProgramaComprovanteNaoFiscal(std::string& descricao, const std::string&, const std::string&) {
  Comanda("ProgramaComprovante", {{"descricao", descricao}});
  CarregaComprovantesNaoFiscais();
  LimpaCache(true);
}

// departs: the printer names its supply receipt "FUNDO DE TROCO", so "SUPRIMENTO" is looked up as that.
TOrviECFComprovanteNaoFiscal* TOrviECFEpson::AchaCNFDescricao(const std::string& descricao, bool buscaExata,
                                                              bool ignorarCase) {
  const std::string d = util::UpperCase(util::Trim(descricao)) == "SUPRIMENTO" ? "FUNDO DE TROCO" : descricao;
  return TOrviECFProtocoloClass::AchaCNFDescricao(d, buscaExata, ignorarCase);
}

// departs: a report per position, its count asked first.
void TOrviECFEpson::CarregaRelatoriosGerenciais() {
  CarregaTabela(TOrviECFTabela::RelatoriosGerenciais, [this] {
    TOrviECFProtocoloClass::CarregaRelatoriosGerenciais();
    Comanda("QuantidadeRelatorios");
    const int quantos = Inteiro(Resposta("QuantidadeRelatorios", "quantidade"));
    TOrviECFRelatoriosGerenciais& lista = RelatoriosGerenciais();
    for (int pos = 1; pos <= quantos; ++pos) {
      Comanda("RelatorioGerencial", {{"posicao", static_cast<double>(pos)}});
      TOrviECFRelatorioGerencial* g = lista.New();
      g->Indice = std::to_string(pos);
      g->Descricao = Resposta("RelatorioGerencial", "descricao");
      g->Contador = Inteiro(Resposta("RelatorioGerencial", "contador"));
    }
  });
}

// departs: the table is read first to refuse a name already there, and read back after programming.
void TOrviECFEpson::ProgramaRelatorioGerencial(std::string& descricao, const std::string&) {
  CarregaRelatoriosGerenciais();
  descricao = util::Copy(util::Trim(descricao), 1, 15);
  if (AchaRGDescricao(descricao, true, true))
    throw EOrviECFErro("Relatório Gerencial (" + descricao + ") já existe.");
  std::string campo = descricao;
  campo.resize(15, ' ');
  Comanda("ProgramaRelatorio", {{"descricao", campo}});
  CarregaRelatoriosGerenciais();
}

// ---- readings ------------------------------------------------------------------------------------

namespace {
std::string DDMMYYYY(TDateTime d) { return sys::FormatDateTime("ddmmyyyy", d); }
}  // namespace

void TOrviECFEpson::LeituraSerialEpson(const std::string& extensao, const std::string& extensaoSeguinte,
                                       TOrviECFValores valores, std::vector<std::string>& linhas) {
  auto envia = [&](const std::string& ext) {
    valores["extensao"] = ext;
    Comanda("LeituraMemoriaFiscal", valores);
  };
  envia(extensao);
  Pausa(200);
  linhas.clear();
  while (resposta_.Params().size() > 1) {
    const auto& p = resposta_.Params();
    linhas.insert(linhas.end(), p.begin(), p.end() - 1);
    if (p.back() != "S") break;
    try {
      envia(extensaoSeguinte);
    } catch (const std::exception&) {
      break;
    }
  }
}

// departs (both serial readings): blocks asked with the continuation extension while the last field is "S".
void TOrviECFEpson::LeituraMemoriaFiscalSerial(int reducaoInicial, int reducaoFinal, std::vector<std::string>& linhas,
                                               bool simplificada) {
  LeituraSerialEpson(simplificada ? "000A" : "0008", simplificada ? "000E" : "000C",
                     {{"reducaoInicial", std::to_string(reducaoInicial)},
                      {"reducaoFinal", std::to_string(reducaoFinal)},
                      {"dataInicial", std::string()},
                      {"dataFinal", std::string()}},
                     linhas);
}

void TOrviECFEpson::LeituraMemoriaFiscalSerial(TDateTime dataInicial, TDateTime dataFinal,
                                               std::vector<std::string>& linhas, bool simplificada) {
  LeituraSerialEpson(simplificada ? "000B" : "0009", simplificada ? "000F" : "000D",
                     {{"reducaoInicial", std::string()},
                      {"reducaoFinal", std::string()},
                      {"dataInicial", DDMMYYYY(dataInicial)},
                      {"dataFinal", DDMMYYYY(dataFinal)}},
                     linhas);
}

// departs: blocks asked with extension 0003 while the second field is "S", the lines from the third.
void TOrviECFEpson::LeituraXSerial(std::vector<std::string>& linhas) {
  Comanda("LeituraXSerial", {{"extensao", std::string("0001")}});
  Pausa(200);
  linhas.clear();
  while (resposta_.Params().size() > 1) {
    const auto& p = resposta_.Params();
    if (p.size() > 2) linhas.insert(linhas.end(), p.begin() + 2, p.end());
    if (p[1] != "S") break;
    try {
      Comanda("LeituraXSerial", {{"extensao", std::string("0003")}});
    } catch (const std::exception&) {
      break;
    }
  }
}

// ---- the last Z reduction ------------------------------------------------------------------------

// departs: the movement date is moved back to the Z's when the printer's day already turned, and the
// rates' totals are matched to the loaded rates.
std::string TOrviECFEpson::GetDadosUltimaReducaoZ() {
  TOrviECFDadosRZ& z = DadosReducaoZClass();
  z.Clear();
  Aliquotas();
  TDateTime movimento = GetDataMovimento();
  const TOrviECFEstado estado = GetEstado();
  const std::string crz = GetNumCRZ();

  Comanda("DadosReducaoZ", {{"extensao", std::string("0000")}, {"crz", crz}});
  const std::vector<std::string> p = resposta_.Params();
  auto campo = [&p](std::size_t i) { return i < p.size() ? p[i] : std::string(); };
  const TDateTime dataHoraRZ = DataHoraEpson(campo(22), campo(23));
  if (estado != TOrviECFEstado::estBloqueada && estado != TOrviECFEstado::estRequerX && dataHoraRZ < movimento) {
    if (sys::DateOf(dataHoraRZ) != sys::DateOf(movimento))
      movimento = dataHoraRZ;
    else
      movimento = sys::DateOf(dataHoraRZ) - 1.0 / 86400000.0;
  }
  z.SetDataDoMovimento(movimento);
  z.DataHoraEmissao = dataHoraRZ;
  z.CRZ = Inteiro(campo(0));
  z.COO = Inteiro(campo(1));
  z.CRO = Inteiro(campo(2));
  double* const valores[] = {&z.ValorVendaBruta,  &z.SubstituicaoTributariaICMS,  &z.IsentoICMS,
                             &z.NaoTributadoICMS, &z.SubstituicaoTributariaISSQN, &z.IsentoISSQN,
                             &z.NaoTributadoISSQN, &z.CancelamentoICMS,           &z.CancelamentoISSQN,
                             &z.CancelamentoOPNF, &z.DescontoICMS,                &z.DescontoISSQN,
                             &z.DescontoOPNF,     &z.AcrescimoICMS,               &z.AcrescimoISSQN,
                             &z.AcrescimoOPNF};
  for (std::size_t i = 0; i < std::size(valores); ++i) *valores[i] = Centavos(campo(3 + i));
  z.TotalOperacaoNaoFiscal = Centavos(campo(21));
  z.ValorGrandeTotal = Centavos(campo(24));

  auto aliquotas = [this, &z](const std::vector<std::string>& r, char tipo) {
    for (std::size_t i = 25; i + 1 < r.size(); i += 2) {
      TOrviECFAliquota* a = TOrviECFProtocoloClass::AchaICMSAliquota(Centavos(r[i]), tipo);
      if (!a) continue;
      auto copia = std::make_unique<TOrviECFAliquota>();
      copia->Assign(*a);
      copia->Total = Centavos(r[i + 1]);
      z.AdicionaAliquota(std::move(copia));
    }
  };
  aliquotas(p, 'T');
  Comanda("DadosReducaoZ", {{"extensao", std::string("0001")}, {"crz", crz}});
  aliquotas(resposta_.Params(), 'S');

  z.CalculaValoresVirtuais();
  return z.MontaDadosReducaoZ();
}

}  // namespace devices::ecf

// Sweda STX readings and the day's close: X and Z, memory readings printed or sent through the
// port, the reduction record and the recovery from an unknown state.
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format_settings.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "devices/ecf/sweda/sweda_texto.h"
#include "devices/ecf/swedastx/swedastx.h"

namespace devices::ecf {

namespace sys = platform::sys;
using sweda::Apara;
using sweda::Copia;

namespace {

constexpr double kSeg = 1.0 / 86400.0;

// The printer's dates and times whatever the station's separators.
sys::FormatSettings Formato() {
  sys::FormatSettings f = sys::DefaultFormatSettings();
  f.DateSeparator = '/';
  f.TimeSeparator = ':';
  return f;
}

int Inteiro(const std::string& s) {
  const std::string t = Apara(s);
  if (t.empty() || t.size() > 9) return 0;
  for (char c : t)
    if (c < '0' || c > '9') return 0;
  return std::stoi(t);
}

double Centavos(const std::string& s) { return sys::SimpleRoundTo(sweda::Numero(Apara(s)) / 100.0, -2); }

}  // namespace

std::vector<std::string> TOrviECFSwedaSTX::LinhasRelatorio(const std::string& resposta) {
  std::vector<std::string> linhas;
  std::string t = ExtraiTextoRelatorio(resposta);
  std::size_t i = 0;
  while (i < t.size()) {
    std::size_t f = t.find('\n', i);
    if (f == std::string::npos) f = t.size();
    std::string l = t.substr(i, f - i);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    linhas.push_back(l);
    i = f + 1;
  }
  return linhas;
}

// departs (the readings sent to the port): the text comes in ">" blocks, "\x97" for a dash.
void TOrviECFSwedaSTX::LeituraXSerial(std::vector<std::string>& linhas) { linhas = LinhasRelatorio(Executa("LeituraXSerial")); }

// departs: the moment is kept within 5 minutes of the printer's clock, and a Z refused for an
// open document cancels it and goes again.
void TOrviECFSwedaSTX::ReducaoZ(TDateTime dataHora) {
  TOrviECFValores momento;
  if (dataHora != 0) {
    // The printer refuses a moment far from its clock; an unreadable clock leaves it as asked.
    const TDateTime relogio = GetDataHora();
    if (relogio != 0) dataHora = std::clamp(dataHora, relogio - 300 * kSeg, relogio + 300 * kSeg);
    momento = {{"data", dataHora}, {"hora", dataHora}};
  }
  for (int tentativa = 1;; ++tentativa) {
    AguardaImpressao = true;
    try {
      Executa("ReducaoZ", momento);
      return;
    } catch (const EOrviECFErro& e) {
      // A document still open; bounded, then the printer's error stands.
      if (std::string(e.what()).find("0058") == std::string::npos || tentativa >= kTentativasReducaoZ) throw;
    }
    CancelaCupom(0);
  }
}

std::string TOrviECFSwedaSTX::RegistroReducao(const char* qual) {
  const std::string r = LimpaRetorno(Executa("RegistroReducao", {{"qual", std::string(qual)}}));
  return r.size() > 16 ? r.substr(16) : std::string();
}

double TOrviECFSwedaSTX::ValorTotalizador(const std::string& registro, const std::string& rotulo) {
  std::string r = rotulo;
  r.resize(5, ' ');
  const std::size_t p = registro.find(r);
  if (p == std::string::npos) return 0;
  return Centavos(registro.substr(p + 5, 18));
}

// departs: the Z's data is a record of fixed places and of totals found by their labels (GT, T1800 ...).
std::string TOrviECFSwedaSTX::GetDadosUltimaReducaoZ() {
  IniciaDadosReducaoZ();
  TOrviECFDadosRZ& z = DadosReducaoZClass();
  if (!TabelaCarregada(TOrviECFTabela::Aliquotas)) LerTotaisAliquota();
  const std::string reg = RegistroReducao("9999");
  z.NumeroDeSerie = Apara(Copia(reg, 51, 22));
  z.NumeroDoECF = Apara(Copia(reg, 73, 3));
  z.NumeroDeSerieMFD = Apara(Copia(reg, 76, 21));
  z.CRZ = Inteiro(Copia(reg, 168, 4));
  TDateTime emissao = 0;
  if (!sys::TryStrToDateTime(Copia(reg, 172, 10) + " " + Copia(reg, 183, 8), emissao, Formato())) emissao = 0;
  z.DataHoraEmissao = emissao;
  z.COO = Inteiro(Copia(reg, 193, 6));
  TDateTime movimento = 0;
  if (sys::TryStrToDate(Copia(reg, 199, 10), movimento, Formato())) z.SetDataDoMovimento(movimento);
  z.NumeroCOOInicial = Copia(reg, 210, 6);
  z.CRO = Inteiro(Copia(reg, 216, 4));
  z.VendaLiquida = Centavos(Copia(reg, 272, 18));
  z.TotalOperacaoNaoFiscal = Centavos(Copia(reg, 344, 18));
  for (const auto& a : Aliquotas()) {
    auto copia = std::make_unique<TOrviECFAliquota>();
    copia->Assign(*a);
    char rotulo[16];
    std::snprintf(rotulo, sizeof rotulo, "%c%04d", a->Tipo(), static_cast<int>(std::lround(a->Aliquota * 100)));
    copia->Total = ValorTotalizador(reg, rotulo);
    z.AdicionaAliquota(std::move(copia));
  }
  auto v = [&](const char* rotulo) { return ValorTotalizador(reg, rotulo); };
  auto soma = [&](const char* a, const char* b, const char* c) { return sys::SimpleRoundTo(v(a) + v(b) + v(c), -2); };
  z.ValorGrandeTotal = v("GT");
  z.ValorVendaBruta = v("VB");
  z.DescontoICMS = v("DT");
  z.DescontoISSQN = v("DS");
  z.AcrescimoICMS = v("AT");
  z.AcrescimoISSQN = v("AS");
  z.CancelamentoICMS = v("CT");
  z.CancelamentoISSQN = v("CS");
  z.SubstituicaoTributariaICMS = soma("F1", "F2", "F3");
  z.NaoTributadoICMS = soma("N1", "N2", "N3");
  z.IsentoICMS = soma("I1", "I2", "I3");
  z.SubstituicaoTributariaISSQN = soma("FS1", "FS2", "FS3");
  z.NaoTributadoISSQN = soma("NS1", "NS2", "NS3");
  z.IsentoISSQN = soma("IS1", "IS2", "IS3");
  z.CalculaValoresVirtuais();
  return z.MontaDadosReducaoZ();
}

// departs: a clock over 30 days ahead of the last document (216) is set to the station's and the
// recovery tried again.
void TOrviECFSwedaSTX::CorrigeEstadoErro(bool reducao) {
  TOrviECFClass::CorrigeEstadoErro(reducao);
  if (GetEstado() != TOrviECFEstado::estDesconhecido) return;
  try {
    LeituraX();
  } catch (const EOrviECFErro& e) {
    // The clock more than 30 days ahead of the last document: set it and try again.
    if (std::string(e.what()).find("216") == std::string::npos) return;
    const TDateTime agora = sys::Now();
    Executa("Relogio", {{"data", agora}, {"hora", agora}});
    TOrviECFClass::CorrigeEstadoErro(reducao);
  }
}

// departs: the text comes in ">" blocks; the time grows with the range, half a second a day.
void TOrviECFSwedaSTX::LeituraMemoriaFiscalSerial(TDateTime dataInicial, TDateTime dataFinal,
                                                  std::vector<std::string>& linhas, bool simplificada) {
  const int tempo = sys::DaysBetween(dataInicial, dataFinal) / 2 + 30;
  linhas = LinhasRelatorio(Executa("MemoriaFiscalPorDataSerial",
                                   {{"inicio", dataInicial}, {"fim", dataFinal}, {"simplificada", simplificada ? 1.0 : 0.0}},
                                   tempo));
}

// departs: the text comes in ">" blocks; the time grows with the range, half a second a record.
void TOrviECFSwedaSTX::LeituraMemoriaFiscalSerial(int reducaoInicial, int reducaoFinal,
                                                  std::vector<std::string>& linhas, bool simplificada) {
  const int tempo = (reducaoFinal - reducaoInicial) / 2 + 30;
  linhas = LinhasRelatorio(Executa("MemoriaFiscalPorReducaoSerial",
                                   {{"inicio", static_cast<double>(reducaoInicial)},
                                    {"fim", static_cast<double>(reducaoFinal)},
                                    {"simplificada", simplificada ? 1.0 : 0.0}},
                                   tempo));
}

// departs: the text comes in ">" blocks; the time grows with the range, half a second a day.
void TOrviECFSwedaSTX::LeituraMFDSerial(TDateTime dataInicial, TDateTime dataFinal, std::vector<std::string>& linhas,
                                        const TOrviECFTipoDocumentoSet&) {
  const int tempo = sys::DaysBetween(dataInicial, dataFinal) / 2 + 30;
  linhas = LinhasRelatorio(Executa("MFDPorDataSerial", {{"inicio", dataInicial}, {"fim", dataFinal}}, tempo));
}

// departs: the text comes in ">" blocks; the time grows with the range, half a second a record.
void TOrviECFSwedaSTX::LeituraMFDSerial(int cooInicial, int cooFinal, std::vector<std::string>& linhas,
                                        const TOrviECFTipoDocumentoSet&) {
  const int tempo = (cooFinal - cooInicial) / 2 + 30;
  linhas = LinhasRelatorio(Executa(
      "MFDPorCOOSerial", {{"inicio", static_cast<double>(cooInicial)}, {"fim", static_cast<double>(cooFinal)}}, tempo));
}

}  // namespace devices::ecf

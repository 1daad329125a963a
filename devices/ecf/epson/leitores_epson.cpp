// The Epson readers: counters, totals and the fiscal day from their cached answers, the
// owner data, the fiscal tables with their programming, the fiscal-memory and X readings
// and the last Z reduction.
#include <platform/sys/datetime.h>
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

std::string TOrviECFEpson::Contador(std::size_t campo) {
  resposta_.SetResposta(LeRet0907());
  return resposta_.Param(campo);
}

double TOrviECFEpson::Total(std::size_t campo) {
  resposta_.SetResposta(LeRet0906());
  return Centavos(resposta_.Param(campo));
}

TDateTime TOrviECFEpson::GetDataMovimento() {
  resposta_.SetResposta(LeRet080A());
  return DataHoraEpson(resposta_.Param(0), resposta_.Param(1));
}

TDateTime TOrviECFEpson::GetDataHoraUltimaReducaoZ() {
  resposta_.SetResposta(LeRet080A());
  return DataHoraEpson(resposta_.Param(2), resposta_.Param(3));
}

std::string TOrviECFEpson::GetNumCOOInicial() {
  resposta_.SetResposta(LeRet080A());
  return resposta_.Param(4);
}

std::string TOrviECFEpson::GetNumReducoesZRestantes() {
  resposta_.SetResposta(LeRet080A());
  return resposta_.Param(7);
}

TDateTime TOrviECFEpson::GetDataHoraSB() {
  try {
    return TOrviECFProtocoloClass::GetDataHoraSB();
  } catch (const std::exception&) {
    return DataHoraEpson(LeDadosEquipamento(8), "000000");
  }
}

// ---- owner data ----------------------------------------------------------------------------------

void TOrviECFEpson::LeDadosProprietario() {
  Envia("0507");
  fsCliche_ = util::Trim(resposta_.Param(0));
  fsCNPJ_ = util::Trim(resposta_.Param(5));
  fsIE_ = util::Trim(resposta_.Param(6));
  fsIM_ = util::Trim(resposta_.Param(7));
  fsNumECF_ = resposta_.Param(8);
  fsNumLoja_ = util::OnlyNumbers(resposta_.Param(9));
  fsUsuarioAtual_ = util::Trim(resposta_.Param(11));
}

std::string TOrviECFEpson::GetNumLoja() {
  if (fsNumLoja_.empty()) LeDadosProprietario();
  return fsNumLoja_;
}

namespace {
template <class F>
std::string DoProprietario(std::string& cache, F&& leLoja) {
  if (cache.empty()) leLoja();
  return cache;
}
}  // namespace

std::string TOrviECFEpson::GetNumECF() { return DoProprietario(fsNumECF_, [this] { GetNumLoja(); }); }
std::string TOrviECFEpson::GetCNPJ() { return DoProprietario(fsCNPJ_, [this] { GetNumLoja(); }); }
std::string TOrviECFEpson::GetIE() { return DoProprietario(fsIE_, [this] { GetNumLoja(); }); }
std::string TOrviECFEpson::GetIM() { return DoProprietario(fsIM_, [this] { GetNumLoja(); }); }
std::string TOrviECFEpson::GetCliche() { return DoProprietario(fsCliche_, [this] { GetNumLoja(); }); }
std::string TOrviECFEpson::GetUsuarioAtual() { return DoProprietario(fsUsuarioAtual_, [this] { GetNumLoja(); }); }

// ---- document figures ----------------------------------------------------------------------------

double TOrviECFEpson::GetSubtotal() {
  auto valor = [](const std::string& s) {
    std::string d;
    for (char c : s)
      if (c != '.' && c != ',') d += c;
    return Centavos(d);
  };
  if (auto it = RespostasComando.find("SubTotal"); it != RespostasComando.end()) return valor(it->second);
  try {
    Envia(Estado() == TOrviECFEstado::estNaoFiscal ? "0E03" : "0A03");
  } catch (const EOrviECFErro& e) {
    if (Contem(e, "0102") || Contem(e, "0A13")) return 0;
    throw;
  }
  RespostasComando["SubTotal"] = resposta_.Param(0);
  return valor(resposta_.Param(0));
}

double TOrviECFEpson::GetTotalPago() {
  try {
    Envia(Estado() == TOrviECFEstado::estNaoFiscal ? "0E0B" : "0A0A");
  } catch (const EOrviECFErro& e) {
    if (Contem(e, "0102") || Contem(e, "0202")) return fsTotalPago_;
    throw;
  }
  return Centavos(resposta_.Param(2));
}

int TOrviECFEpson::GetNumUltItem() {
  try {
    Envia("0903");
  } catch (const EOrviECFErro& e) {
    if (Contem(e, "0102")) return 0;
    throw;
  }
  RespostasComando["NumUltItem"] = resposta_.Param(0);
  return Inteiro(resposta_.Param(0));
}

bool TOrviECFEpson::GetPoucoPapel() {
  Envia("0001");
  return (resposta_.StatusPrinter() & 0x5) != 0;
}

bool TOrviECFEpson::GetGavetaAberta() {
  Envia("0708");
  return resposta_.Param(0) == "S";
}

bool TOrviECFEpson::GetParamDescontoISSQN() {
  Envia("0513");
  return resposta_.Param(0) == "S";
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

void TOrviECFEpson::CarregaAliquotas() {
  CarregaTabela(TOrviECFTabela::Aliquotas, [this] {
    TOrviECFProtocoloClass::CarregaAliquotas();
    Envia("0542");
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

void TOrviECFEpson::ProgramaAliquota(double aliquota, char tipo, const std::string&) {
  Prepara("0540", tipo == 'S' || tipo == 's' ? "0001" : "0000");
  comando_.AddParamDouble(2, aliquota);
  EnviaPreparado();
  CarregaAliquotas();
  LimpaCache(true);
}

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

void TOrviECFEpson::CarregaFormasPagamento() {
  CarregaTabela(TOrviECFTabela::FormasPagamento, [this] {
    TOrviECFProtocoloClass::CarregaFormasPagamento();
    int quantas = kMaxFormasPagamento;
    try {
      Prepara("0901", "0000");
      EnviaPreparado();
      quantas = sys::StrToIntDef(util::Trim(resposta_.Param(0)), kMaxFormasPagamento);
    } catch (const EOrviECFErro&) {
    }
    TOrviECFFormasPagamento& lista = FormasPagamento();
    // A printer answering "090C" past its last form would keep the load going for ever.
    for (int pos = 1; lista.Count() < quantas && pos <= kMaxFormasPagamento; ++pos) {
      try {
        Prepara("050D", "0000");
        comando_.AddParamInteger(pos);
        EnviaPreparado();
      } catch (const EOrviECFErro& e) {
        if (Contem(e, "090C")) continue;
        throw;
      }
      TOrviECFFormaPagamento* f = lista.New();
      f->Indice = std::to_string(pos);
      f->Descricao = resposta_.Param(0);
      f->PermiteVinculado = resposta_.Param(1) == "S";
    }
  });
}

void TOrviECFEpson::LerTotaisFormaPagamento() {
  TOrviECFFormasPagamento& lista = FormasPagamento();
  for (const auto& f : lista) {
    Prepara("0902", "0000");
    comando_.AddParamInteger(Inteiro(f->Indice));
    EnviaPreparado();
    f->Total = Centavos(resposta_.Param(1));
  }
}

void TOrviECFEpson::ProgramaFormaPagamento(std::string& descricao, bool permiteVinculado, const std::string& posicao) {
  int pos = sys::StrToIntDef(util::Trim(posicao), 0);
  if (pos < 1 || pos > kMaxFormasPagamento) {
    pos = 0;
    for (int i = 2; i <= kMaxFormasPagamento && pos == 0; ++i)
      if (!AchaFPGIndice(std::to_string(i))) pos = i;
    if (pos == 0) throw EOrviECFErro("Não há espaço para programar novas Formas de Pagamento");
  }
  const std::string desc = util::Copy(descricao, 1, 15);
  Prepara("050C", permiteVinculado ? "0001" : "0000");
  comando_.AddParamInteger(pos);
  comando_.AddParamString(desc);
  EnviaPreparado();
  if (TabelaCarregada(TOrviECFTabela::FormasPagamento)) {
    TOrviECFFormaPagamento* f = FormasPagamento().New();
    f->Indice = std::to_string(pos);
    f->Descricao = desc;
    f->PermiteVinculado = permiteVinculado;
  }
  LimpaCache(true);
}

void TOrviECFEpson::CarregaComprovantesNaoFiscais() {
  CarregaTabela(TOrviECFTabela::ComprovantesNaoFiscais, [this] {
    TOrviECFProtocoloClass::CarregaComprovantesNaoFiscais();
    TOrviECFComprovantesNaoFiscais& lista = ComprovantesNaoFiscais();
    for (int pos = 1; pos <= 20; ++pos) {
      try {
        Prepara("0902", "0001");
        comando_.AddParamInteger(pos);
        EnviaPreparado();
      } catch (const EOrviECFErro& e) {
        if (Contem(e, "0701")) continue;
        throw;
      }
      if (resposta_.Params().size() < 3) continue;
      TOrviECFComprovanteNaoFiscal* c = lista.New();
      c->Indice = std::to_string(pos);
      c->Descricao = resposta_.Param(0);
      c->Total = Centavos(resposta_.Param(1));
      c->Contador = Inteiro(resposta_.Param(2));
    }
  });
}

void TOrviECFEpson::ProgramaComprovanteNaoFiscal(std::string& descricao, const std::string&, const std::string&) {
  Prepara("0572", "0000");
  comando_.AddParamString(descricao);
  EnviaPreparado();
  CarregaComprovantesNaoFiscais();
  LimpaCache(true);
}

TOrviECFComprovanteNaoFiscal* TOrviECFEpson::AchaCNFDescricao(const std::string& descricao, bool buscaExata,
                                                              bool ignorarCase) {
  const std::string d = util::UpperCase(util::Trim(descricao)) == "SUPRIMENTO" ? "FUNDO DE TROCO" : descricao;
  return TOrviECFProtocoloClass::AchaCNFDescricao(d, buscaExata, ignorarCase);
}

void TOrviECFEpson::CarregaRelatoriosGerenciais() {
  CarregaTabela(TOrviECFTabela::RelatoriosGerenciais, [this] {
    TOrviECFProtocoloClass::CarregaRelatoriosGerenciais();
    Prepara("0901", "0002");
    EnviaPreparado();
    const int quantos = Inteiro(resposta_.Param(0));
    TOrviECFRelatoriosGerenciais& lista = RelatoriosGerenciais();
    for (int pos = 1; pos <= quantos; ++pos) {
      Prepara("0902", "0002");
      comando_.AddParamInteger(pos);
      EnviaPreparado();
      TOrviECFRelatorioGerencial* g = lista.New();
      g->Indice = std::to_string(pos);
      g->Descricao = resposta_.Param(0);
      g->Contador = Inteiro(resposta_.Param(1));
    }
  });
}

void TOrviECFEpson::ProgramaRelatorioGerencial(std::string& descricao, const std::string&) {
  CarregaRelatoriosGerenciais();
  descricao = util::Copy(util::Trim(descricao), 1, 15);
  if (AchaRGDescricao(descricao, true, true))
    throw EOrviECFErro("Relatório Gerencial (" + descricao + ") já existe.");
  std::string campo = descricao;
  campo.resize(15, ' ');
  Prepara("0570", "0000");
  comando_.AddParamString(campo);
  EnviaPreparado();
  CarregaRelatoriosGerenciais();
}

// ---- readings ------------------------------------------------------------------------------------

namespace {
std::string DDMMYYYY(TDateTime d) { return sys::FormatDateTime("ddmmyyyy", d); }
}  // namespace

void TOrviECFEpson::LeituraMemoriaFiscal(int reducaoInicial, int reducaoFinal, bool simplificada) {
  Prepara("0910", simplificada ? "0002" : "0000");
  comando_.AddParamInteger(reducaoInicial);
  comando_.AddParamInteger(reducaoFinal);
  comando_.AddParamString("");
  comando_.AddParamString("");
  EnviaPreparado();
  LimpaCache(true);
}

void TOrviECFEpson::LeituraMemoriaFiscal(TDateTime dataInicial, TDateTime dataFinal, bool simplificada) {
  Prepara("0910", simplificada ? "0003" : "0001");
  comando_.AddParamString("");
  comando_.AddParamString("");
  comando_.AddParamString(DDMMYYYY(dataInicial));
  comando_.AddParamString(DDMMYYYY(dataFinal));
  EnviaPreparado();
  LimpaCache(true);
}

void TOrviECFEpson::LeituraSerialEpson(const std::string& comando, const std::string& extensao,
                                       const std::string& extensaoSeguinte, const std::vector<std::string>& campos,
                                       std::vector<std::string>& linhas) {
  auto envia = [&](const std::string& ext) {
    Prepara(comando, ext);
    for (const auto& c : campos) comando_.AddParamString(c);
    EnviaPreparado();
  };
  envia(extensao);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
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

void TOrviECFEpson::LeituraMemoriaFiscalSerial(int reducaoInicial, int reducaoFinal, std::vector<std::string>& linhas,
                                               bool simplificada) {
  LeituraSerialEpson("0910", simplificada ? "000A" : "0008", simplificada ? "000E" : "000C",
                     {std::to_string(reducaoInicial), std::to_string(reducaoFinal), "", ""}, linhas);
}

void TOrviECFEpson::LeituraMemoriaFiscalSerial(TDateTime dataInicial, TDateTime dataFinal,
                                               std::vector<std::string>& linhas, bool simplificada) {
  LeituraSerialEpson("0910", simplificada ? "000B" : "0009", simplificada ? "000F" : "000D",
                     {"", "", DDMMYYYY(dataInicial), DDMMYYYY(dataFinal)}, linhas);
}

void TOrviECFEpson::LeituraXSerial(std::vector<std::string>& linhas) {
  Prepara("0802", "0001");
  EnviaPreparado();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  linhas.clear();
  while (resposta_.Params().size() > 1) {
    const auto& p = resposta_.Params();
    if (p.size() > 2) linhas.insert(linhas.end(), p.begin() + 2, p.end());
    if (p[1] != "S") break;
    try {
      Prepara("0802", "0003");
      EnviaPreparado();
    } catch (const std::exception&) {
      break;
    }
  }
}

// ---- the last Z reduction ------------------------------------------------------------------------

std::string TOrviECFEpson::GetDadosUltimaReducaoZ() {
  TOrviECFDadosRZ& z = DadosReducaoZClass();
  z.Clear();
  Aliquotas();
  TDateTime movimento = GetDataMovimento();
  const TOrviECFEstado estado = GetEstado();
  const std::string crz = GetNumCRZ();

  Prepara("090D", "0000");
  comando_.AddParamString(crz);
  EnviaPreparado();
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
  Prepara("090D", "0001");
  comando_.AddParamString(crz);
  EnviaPreparado();
  aliquotas(resposta_.Params(), 'S');

  z.CalculaValoresVirtuais();
  return z.MontaDadosReducaoZ();
}

}  // namespace devices::ecf

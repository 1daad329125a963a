// The Epson document operations: coupon, non-fiscal receipt, reports and linked receipts,
// X and Z, paper and drawer, summer time, error recovery, operator and the PAF-ECF lines.
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "devices/ecf/epson/epson.h"
#include "devices/ecf/util/texto.h"

namespace devices::ecf {

namespace sys = platform::sys;

namespace {

constexpr double kSegundo = 1.0 / 86400.0;

void Dorme(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::string Apara(const std::string& s) {
  std::size_t i = s.find_first_not_of(' '), f = s.find_last_not_of(' ');
  return i == std::string::npos ? std::string() : s.substr(i, f - i + 1);
}

std::string Maiusculas(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

std::string SoAlfanumericos(const std::string& s) {
  std::string r;
  for (char c : s)
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) r += c;
  return r;
}

std::string Corta(const std::string& s, std::size_t inicio, std::size_t n) {
  return inicio >= s.size() ? std::string() : s.substr(inicio, n);
}

bool Contem(const std::exception& e, const char* codigo) { return std::string(e.what()).find(codigo) != std::string::npos; }

// The text fitted to the columns, one entry a line.
std::vector<std::string> LinhasAjustadas(const std::string& texto, int colunas) {
  const std::string ajustado = AjustaLinhas(texto, colunas);
  std::vector<std::string> linhas;
  std::size_t i = 0;
  while (i < ajustado.size()) {
    const std::size_t f = ajustado.find('\n', i);
    if (f == std::string::npos) {
      linhas.push_back(ajustado.substr(i));
      break;
    }
    linhas.push_back(ajustado.substr(i, f - i));
    i = f + 1;
  }
  return linhas;
}

std::string Ajusta42(const std::string& s) {
  std::string r = s.substr(0, std::min<std::size_t>(s.size(), 42));
  r.resize(42, ' ');
  return r;
}

}  // namespace

void TOrviECFEpson::Prepara(const std::string& comando, const std::string& extensao) {
  comando_.SetComando(comando);
  comando_.SetExtensao(extensao);
}

void TOrviECFEpson::EnviaPreparado() { EnviaComando(""); }

void TOrviECFEpson::GuardaResposta(const std::string& nome, std::size_t campo) {
  RespostasComando[nome] = resposta_.Param(campo);
}

void TOrviECFEpson::EnviaConsumidor(const std::string& extensao) {
  const TOrviECFConsumidor& c = Consumidor();
  Prepara("0A20", extensao);
  comando_.AddParamString(Corta(c.Documento(), 0, 20));
  comando_.AddParamString(Corta(c.Nome(), 0, 30));
  comando_.AddParamString(Corta(c.Endereco(), 0, 40));
  comando_.AddParamString(Corta(c.Endereco(), 40, 40));
  EnviaPreparado();
}

void TOrviECFEpson::EnviaRodape(const std::string& observacao) {
  const std::vector<std::string> linhas = LinhasAjustadas(observacao, Colunas());
  Prepara("0A22");
  for (std::size_t i = 0; i < 8; ++i) comando_.AddParamString(i < linhas.size() ? linhas[i] : std::string());
  EnviaPreparado();
}

void TOrviECFEpson::EnviaPAF() {
  if ((fsPAF1_ + fsPAF2_).empty()) return;
  try {
    Prepara("0A23");
    comando_.AddParamString(fsPAF1_);
    comando_.AddParamString(fsPAF2_);
    EnviaPreparado();
  } catch (const std::exception&) {
  }
}

void TOrviECFEpson::InicioDocumento() {
  // Bold, underline and expanded of the last document do not carry into the next.
  atributos_.Zera();
}

// ---- coupon --------------------------------------------------------------------------

void TOrviECFEpson::AbreCupom() {
  InicioDocumento();
  if (Consumidor().Atribuido()) EnviaConsumidor("0001");
  Prepara("0A01");
  comando_.AddParamString("");
  comando_.AddParamString("");
  EnviaPreparado();
  Consumidor().SetEnviado(true);
  fsEmPagamento_ = false;
  fsTotalPago_ = 0;
  LimpaCache(true);
}

void TOrviECFEpson::VendeItem(const std::string& codigo, const std::string& descricao, const std::string& aliquotaECF,
                              double qtd, double valorUnitario, double valorDescontoAcrescimo,
                              const std::string& unidade, const std::string& tipoDescontoAcrescimo,
                              const std::string& descontoAcrescimo, int) {
  const std::string cod = SoAlfanumericos(Corta(codigo, 0, 14));
  const std::string un = Apara(Corta(SoAlfanumericos(unidade), 0, 3));
  const std::string desc = Corta(descricao, 0, 233);
  if (fsIsFBIII_) {
    Prepara("0A12");
  } else {
    ArredondaItemMFD = false;
    Prepara("0A02");
  }
  comando_.AddParamString(cod);
  comando_.AddParamString(desc);
  comando_.AddParamDouble(DecimaisQtd(), qtd);
  comando_.AddParamString(un);
  comando_.AddParamDouble(DecimaisPreco(), valorUnitario);
  comando_.AddParamString(aliquotaECF);
  if (fsIsFBIII_) {
    comando_.AddParamInteger(DecimaisQtd());
    comando_.AddParamInteger(DecimaisPreco());
    comando_.AddParamBool(ArredondaItemMFD);
    comando_.AddParamBool(false);
  }
  EnviaPreparado();
  LimpaCache(true);
  fsEmPagamento_ = false;
  fsTotalPago_ = 0;
  if (!resposta_.Params().empty()) GuardaResposta("NumUltItem", 0);
  if (valorDescontoAcrescimo > 0)
    DescontoAcrescimoItemAnterior(valorDescontoAcrescimo, descontoAcrescimo, tipoDescontoAcrescimo, 0);
}

void TOrviECFEpson::DescontoAcrescimoItemAnterior(double valor, const std::string& descontoAcrescimo,
                                                  const std::string& tipoDescontoAcrescimo, int numItem) {
  const bool desconto = descontoAcrescimo == "D", percentual = tipoDescontoAcrescimo == "%";
  if (fsIsFBIII_) {
    Prepara("0A07", percentual ? (desconto ? "0000" : "0001") : (desconto ? "0010" : "0011"));
    comando_.AddParamInteger(numItem);
  } else {
    Prepara("0A04", percentual ? (desconto ? "0000" : "0001") : (desconto ? "0004" : "0005"));
  }
  comando_.AddParamDouble(2, valor);
  EnviaPreparado();
  LimpaCache(false);
  GuardaResposta("SubTotal", 0);
  fsEmPagamento_ = false;
}

void TOrviECFEpson::SubtotalizaCupom(double descontoAcrescimo, const std::string&) {
  fsTotalPago_ = 0;
  if (descontoAcrescimo != 0) {
    Prepara("0A04", descontoAcrescimo < 0 ? "0006" : "0007");
    comando_.AddParamDouble(2, std::fabs(descontoAcrescimo));
    EnviaPreparado();
    LimpaCache(true);
    GuardaResposta("SubTotal", 0);
  }
  fsEmPagamento_ = true;
}

void TOrviECFEpson::Pagamento(const char* comando, const std::string& codFormaPagto, double valor,
                              const std::string& observacao) {
  Prepara(comando);
  comando_.AddParamString(codFormaPagto);
  comando_.AddParamDouble(2, valor);
  comando_.AddParamString(Corta(observacao, 0, 40));
  comando_.AddParamString(Corta(observacao, 40, 40));
  EnviaPreparado();
  LimpaCache(true);
  fsTotalPago_ += std::round(valor * 100) / 100;
  GuardaResposta("TotalAPagar", 0);
  GuardaResposta("TotalTroco", 1);
}

void TOrviECFEpson::EfetuaPagamento(const std::string& codFormaPagto, double valor, const std::string& observacao,
                                    bool, int) {
  Pagamento("0A05", codFormaPagto, valor, observacao);
}

void TOrviECFEpson::FechaCupom(const std::string& observacao, int) {
  if (!Consumidor().Enviado()) {
    try {
      EnviaConsumidor("0002");
      Consumidor().SetEnviado(true);
    } catch (const std::exception&) {
    }
  }
  if (!Apara(observacao).empty()) EnviaRodape(observacao);
  EnviaPAF();
  Prepara("0A06", "0001");
  EnviaPreparado();
  LimpaCache(true);
  fsEmPagamento_ = false;
  fsTotalPago_ = 0;
  GuardaResposta("NumCCF", 0);
  GuardaResposta("TotalPago", 1);
  GuardaResposta("TotalTroco", 2);
}

void TOrviECFEpson::CancelaCupom(int) {
  // A pending linked receipt (0A15) is reversed and the cancellation tried again; a
  // printer that keeps refusing gets its last error passed on.
  for (int tentativa = 1;; ++tentativa) {
    LimpaCache(true);
    fsEmPagamento_ = false;
    fsTotalPago_ = 0;
    try {
      Prepara("0A18", "0008");
      comando_.AddParamInteger(1);
      EnviaPreparado();
      fsTotalPago_ = 0;
      GuardaResposta("SubTotal", 0);
      GuardaResposta("ValorCancelado", 1);
      return;
    } catch (const EOrviECFErro& e) {
      if (Contem(e, "0A15")) {
        if (tentativa >= kTentativasRepeticao) throw;
        EstornaCCD(true);
        continue;
      }
      const std::string primeiro = e.what();
      bool relatorio = false;
      try {
        relatorio = Estado() == TOrviECFEstado::estRelatorio;
      } catch (const std::exception&) {
      }
      if (!relatorio) throw;
      try {
        FechaRelatorio();
      } catch (const std::exception&) {
        throw EOrviECFErro(primeiro);
      }
      return;
    }
  }
}

void TOrviECFEpson::CancelaItemVendido(int numItem) {
  Prepara("0A18", "0004");
  comando_.AddParamInteger(numItem);
  EnviaPreparado();
  LimpaCache(true);
  GuardaResposta("SubTotal", 0);
  GuardaResposta("ValorCancelado", 1);
}

void TOrviECFEpson::CancelaDescontoAcrescimoItem(int numItem, const std::string& tipoAcrescimoDesconto) {
  Prepara("0A18", tipoAcrescimoDesconto == "D" ? "0000" : "0001");
  comando_.AddParamInteger(numItem);
  EnviaPreparado();
  LimpaCache(true);
  GuardaResposta("SubTotal", 0);
  GuardaResposta("ValorCancelado", 1);
}

// ---- non-fiscal receipt ------------------------------------------------------------------

void TOrviECFEpson::NaoFiscalCompleto(const std::string& codCNF, double valor, const std::string& codFormaPagto,
                                      const std::string& obs, int indiceBMP) {
  // Through the component when there is one, so each step logs and feeds the mirror and files.
  TOrviECFComponente* c = Componente;
  c ? c->AbreNaoFiscal("", "", "") : AbreNaoFiscal("", "", "");
  try {
    c ? c->RegistraItemNaoFiscal(codCNF, valor, "") : RegistraItemNaoFiscal(codCNF, valor, "");
    try {
      c ? c->SubtotalizaNaoFiscal(0, "") : SubtotalizaNaoFiscal(0, "");
      c ? c->EfetuaPagamentoNaoFiscal(codFormaPagto, valor, "", false)
        : EfetuaPagamentoNaoFiscal(codFormaPagto, valor, "", false);
    } catch (const std::exception&) {
    }
    try {
      c ? c->FechaNaoFiscal(obs, indiceBMP) : FechaNaoFiscal(obs, indiceBMP);
    } catch (const EOrviECFErro& e) {
      if (!Contem(e, "0A27")) throw;
      c ? c->FechaNaoFiscal("", indiceBMP) : FechaNaoFiscal("", indiceBMP);
    }
  } catch (...) {
    try {
      c ? c->CancelaNaoFiscal() : CancelaNaoFiscal();
    } catch (const std::exception&) {
    }
    throw;
  }
}

void TOrviECFEpson::AbreNaoFiscal(const std::string& cpfCnpj, const std::string& nome, const std::string& endereco) {
  InicioDocumento();
  if (!Apara(cpfCnpj).empty()) Consumidor().AtribuiConsumidor(cpfCnpj, nome, endereco);
  if (Consumidor().Atribuido()) EnviaConsumidor("0001");
  Prepara("0E01");
  comando_.AddParamString("");
  EnviaPreparado();
  LimpaCache(true);
}

void TOrviECFEpson::RegistraItemNaoFiscal(const std::string& codCNF, double valor, const std::string&) {
  Prepara("0E15");
  comando_.AddParamString(codCNF);
  comando_.AddParamDouble(2, valor);
  EnviaPreparado();
  LimpaCache(true);
  fsTotalPago_ = 0;
}

void TOrviECFEpson::SubtotalizaNaoFiscal(double descontoAcrescimo, const std::string&) {
  fsTotalPago_ = 0;
  if (descontoAcrescimo == 0) return;
  Prepara("0E16", descontoAcrescimo < 0 ? "0006" : "0007");
  comando_.AddParamDouble(2, std::fabs(descontoAcrescimo));
  EnviaPreparado();
  LimpaCache(true);
  GuardaResposta("SubTotal", 0);
}

void TOrviECFEpson::EfetuaPagamentoNaoFiscal(const std::string& codFormaPagto, double valor,
                                             const std::string& observacao, bool) {
  Pagamento("0E1A", codFormaPagto, valor, observacao);
}

void TOrviECFEpson::FechaNaoFiscal(const std::string& observacao, int) {
  if (!Apara(observacao).empty()) EnviaRodape(observacao);
  EnviaPAF();
  Prepara("0E06", "0001");
  EnviaPreparado();
  LimpaCache(true);
}

void TOrviECFEpson::CancelaNaoFiscal() {
  Prepara("0E18", "0008");
  comando_.AddParamInteger(1);
  EnviaPreparado();
  LimpaCache(true);
  GuardaResposta("SubTotal", 0);
  GuardaResposta("ValorCancelado", 1);
}

void TOrviECFEpson::CancelaItemNaoFiscal(int item) {
  Prepara("0E18", "0004");
  comando_.AddParamInteger(item);
  EnviaPreparado();
}

void TOrviECFEpson::Suprimento(double valor, const std::string& obs, const std::string& descricaoCNF,
                               const std::string& descricaoFPG, int indiceBMP) {
  const std::string cnf = Maiusculas(Apara(descricaoCNF)) == "SUPRIMENTO" ? "FUNDO DE TROCO" : descricaoCNF;
  TOrviECFProtocoloClass::Suprimento(valor, obs, cnf, descricaoFPG, indiceBMP);
}

int TOrviECFEpson::EstornaCCD(bool todos) {
  if (GetTipoUltimoDocumento() != TOrviECFTipoDocumento::docCCD) return 0;
  Envia("0907");
  const int a = sys::StrToIntDef(Apara(resposta_.Param(0)), 0), b = sys::StrToIntDef(Apara(resposta_.Param(12)), 0);
  int n = 0;
  while (a - n > b) {
    Prepara("0E30", "0001");
    for (int i = 0; i < 3; ++i) comando_.AddParamString("");
    comando_.AddParamInteger(a - n);
    EnviaPreparado();
    FechaRelatorio();
    ++n;
    if (!todos) break;
  }
  LimpaCache(true);
  return n;
}

// ---- reports and linked receipts ---------------------------------------------------------------

void TOrviECFEpson::AbreRelatorioGerencial(int indice) {
  InicioDocumento();
  Prepara("0E01", "0004");
  comando_.AddParamInteger(indice < 2 ? 1 : indice);
  EnviaPreparado();
  LimpaCache(true);
}

void TOrviECFEpson::LinhaRelatorioGerencial(const std::string& linha, int) {
  for (const std::string& l : LinhasAjustadas(linha, Colunas())) {
    try {
      Prepara("0E02");
      comando_.AddParamString(l);
      EnviaPreparado();
    } catch (const EOrviECFErro& e) {
      if (Contem(e, "0E01")) {
        try {
          FechaRelatorio();
        } catch (const std::exception&) {
        }
      }
      throw;
    }
  }
}

void TOrviECFEpson::AbreCupomVinculado(const std::string&, const std::string& codFormaPagto, const std::string&,
                                       double valor) {
  if (!AchaFPGIndice(codFormaPagto))
    throw EOrviECFErro("Forma de Pagamento: " + codFormaPagto + " não foi cadastrada.");
  InicioDocumento();
  Prepara("0E30");
  comando_.AddParamString(codFormaPagto);
  comando_.AddParamDouble(2, valor);
  comando_.AddParamInteger(1);
  comando_.AddParamString("");
  EnviaPreparado();
  LimpaCache(true);
}

void TOrviECFEpson::LinhaCupomVinculado(const std::string& linha) { LinhaRelatorioGerencial(linha, 0); }

void TOrviECFEpson::FechaRelatorio() {
  struct Limpa {
    TOrviECFEpson* e;
    ~Limpa() { e->LimpaCache(true); }
  } limpa{this};
  if (Estado() != TOrviECFEstado::estRelatorio) return;
  EnviaPAF();
  Prepara("0E06", "0001");
  EnviaPreparado();
}

void TOrviECFEpson::PulaLinhas(int numLinhas) {
  Prepara("0701");
  comando_.AddParamInteger(numLinhas == 0 ? LinhasEntreCupons : numLinhas);
  EnviaPreparado();
}

void TOrviECFEpson::CortaPapel(bool) {
  Prepara("0702");
  EnviaPreparado();
  Dorme(100);
}

void TOrviECFEpson::AbreGaveta() {
  Prepara("0707", "0000");
  EnviaPreparado();
  Prepara("0707", "0001");
  EnviaPreparado();
}

// ---- readings -------------------------------------------------------------------------------

void TOrviECFEpson::LeituraX() {
  Prepara(Estado() == TOrviECFEstado::estRequerX ? "0805" : "0802");
  comando_.TimeOut = TempoInicioMsg + 2;
  EnviaPreparado();
  LimpaCache(true);
}

void TOrviECFEpson::ReducaoZ(TDateTime dataHora) {
  // 0107 / 0503 (the date refused) repeat without a date, 0102 (a coupon open) after
  // cancelling it; each repeat is bounded and the printer's last error passed on.
  for (int tentativa = 1;; ++tentativa) {
    try {
      if (dataHora != 0) {
        const TDateTime relogio = GetDataHora();
        dataHora = std::clamp(dataHora, relogio - 300 * kSegundo, relogio + 300 * kSegundo);
      }
      Prepara("0801", dataHora != 0 ? "0001" : "0000");
      comando_.TimeOut = TempoInicioMsg + 30;
      if (dataHora != 0) {
        comando_.AddParamDateTime('D', dataHora);
        comando_.AddParamDateTime('H', dataHora);
      } else {
        comando_.AddParamString("");
        comando_.AddParamString("");
      }
      EnviaPreparado();
      LimpaCache(true);
      return;
    } catch (const EOrviECFErro& e) {
      if (tentativa >= kTentativasRepeticao) throw;
      if (Contem(e, "0107") || Contem(e, "0503"))
        dataHora = 0;
      else if (Contem(e, "0102"))
        CancelaCupom(0);
      else
        throw;
    }
  }
}

void TOrviECFEpson::MudaHorarioVerao() { MudaHorarioVerao(!GetHorarioVerao()); }

void TOrviECFEpson::MudaHorarioVerao(bool) {
  Prepara("0510");
  EnviaPreparado();
}

void TOrviECFEpson::CorrigeEstadoErro(bool reducao) {
  TOrviECFProtocoloClass::CorrigeEstadoErro(reducao);
  if (Estado() == TOrviECFEstado::estLivre) return;
  try {
    Prepara("0210");
    EnviaPreparado();
  } catch (const std::exception&) {
  }
  Dorme(500);
  LimpaCache(true);
}

void TOrviECFEpson::IdentificaOperador(const std::string& nome) {
  std::string atual;
  try {
    Envia("0551");
    atual = Maiusculas(Apara(resposta_.Param(0)));
  } catch (const std::exception&) {
    atual.clear();
  }
  if (Maiusculas(Apara(nome)) == atual) return;
  try {
    Prepara("0550", "0001");
    comando_.AddParamString(Corta(nome, 0, 20));
    EnviaPreparado();
    // The printer takes a moment to come back; bounded by the time-out.
    const TDateTime limite = sys::Now() + std::max(TimeOut(), 1) * kSegundo;
    while (sys::Now() < limite) {
      try {
        LimpaCache(false);
        if (!GetNumCupom().empty()) break;
      } catch (const std::exception&) {
      }
      Dorme(100);
    }
  } catch (const std::exception&) {
  }
}

void TOrviECFEpson::IdentificaPAF(const std::string& nomeVersao, const std::string& md5) {
  fsPAF1_ = Corta(md5, 0, 42);
  fsPAF2_ = Corta(nomeVersao, 0, 42);
}

std::string TOrviECFEpson::GetPAF() { return Ajusta42(fsPAF1_) + "|" + Ajusta42(fsPAF2_); }

// ---- the readers these operations rest on ------------------------------------------------------

TDateTime TOrviECFEpson::GetDataHora() {
  Envia("0502");
  const std::string d = resposta_.Param(0), h = resposta_.Param(1);
  // A field that is not a number raises the platform's conversion error.
  auto num = [](const std::string& s, std::size_t i, std::size_t n) { return sys::StrToInt(Corta(s, i, n)); };
  return sys::EncodeDate(num(d, 4, 4), num(d, 2, 2), num(d, 0, 2)) +
         sys::EncodeTime(num(h, 0, 2), num(h, 2, 2), num(h, 4, 2), 0);
}

std::string TOrviECFEpson::GetNumCupom() {
  resposta_.SetResposta(LeRet0907());
  return resposta_.Param(0);
}

TOrviECFTipoDocumento TOrviECFEpson::GetTipoUltimoDocumento() {
  using T = TOrviECFTipoDocumento;
  Envia("0908");
  switch (sys::StrToIntDef(Apara(resposta_.Param(0)), 0)) {
    case 1: return T::docCF;
    case 2: return T::docRZ;
    case 3: return T::docLX;
    case 5: return T::docLMF;
    case 14:
    case 29: return T::docRG;
    case 22: return T::docCupomAdicional;
    case 23: return T::docCFCancelamento;
    case 24: return T::docCNF;
    case 25: return T::docCNFCancelamento;
    case 26: return T::docEstornoPagto;
    case 27: return T::docCCD;
    case 28: return T::docEstornoCCD;
    default: return T::docNenhum;
  }
}

bool TOrviECFEpson::GetHorarioVerao() {
  Envia("0511");
  return resposta_.Param(0) == "S";
}

}  // namespace devices::ecf

// The Epson document operations: coupon, non-fiscal receipt, reports and linked receipts,
// X and Z, paper and drawer, summer time, error recovery, operator and the PAF-ECF lines.
#include <platform/sys/datetime.h>
#include "devices/ecf/util/pausa.h"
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

void Dorme(int ms) { Pausa(ms); }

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

void TOrviECFEpson::PreparaComando(const std::string& nome, const TOrviECFValores& valores) {
  const TOrviECFComando* c = Protocolo().Comando(nome);
  if (!c) ErroNaoImplementado(nome);
  PreparaComando(*c, valores);
}

void TOrviECFEpson::PreparaComando(const TOrviECFComando& c, const TOrviECFValores& valores) {
  const std::string& nome = c.Nome;
  comando_.SetComando(c.Codigo);
  bool extensao = true;
  for (const TOrviECFParametro& par : c.Parametros) {
    std::string campo = par.Fixo;
    if (campo.empty()) {
      const auto v = valores.find(par.Valor);
      if (v == valores.end()) throw EOrviECFErro("Parâmetro " + par.Valor + " desconhecido em " + nome);
      const TOrviECFFormato& f = Protocolo().Formatos.at(par.Formato);
      const double* n = std::get_if<double>(&v->second);
      // The printer's own rounding: at six places first, then half to even; a negative as it is.
      if (!extensao && n && f.Tipo == TOrviECFTipoParametro::Numero) {
        comando_.AddParamDouble(f.Decimais, *n);
        continue;
      }
      campo = FormataParametro(par.Valor, f, v->second);
    }
    if (extensao)
      comando_.SetExtensao(campo);
    else
      comando_.AddParamString(campo);
    extensao = false;
  }
}

// departs: a row's first parameter is the extension, set apart from the FS-separated fields,
// and the command goes through the driver's command object (serial frame or library text).
std::string TOrviECFEpson::EnviaDescrito(const TOrviECFComando& c, const TOrviECFValores& valores, int timeOut) {
  PreparaComando(c, valores);
  if (timeOut > 0) comando_.TimeOut = timeOut;
  EnviaPreparado();
  GuardaCampos(resposta_.Params());
  std::string dados;
  for (const std::string& p : resposta_.Params()) dados += (dados.empty() ? "" : "\x1C") + p;
  return dados;
}

void TOrviECFEpson::Comanda(const std::string& nome, const TOrviECFValores& valores) { Executa(nome, valores); }

std::string TOrviECFEpson::Resposta(const std::string& nome, const std::string& campo) const {
  const TOrviECFComando* c = Protocolo().Comando(nome);
  if (!c) throw EOrviECFErro("Comando " + nome + " desconhecido");
  return CampoSeparado(*c, campo, resposta_.Params());
}

void TOrviECFEpson::EnviaConsumidor(const std::string& extensao) {
  const TOrviECFConsumidor& c = Consumidor();
  Comanda("Consumidor", {{"extensao", extensao},
                         {"documento", c.Documento()},
                         {"nome", c.Nome()},
                         {"endereco", c.Endereco()},
                         {"endereco2", Corta(c.Endereco(), 40, 40)}});
}

void TOrviECFEpson::EnviaRodape(const std::string& observacao) {
  const std::vector<std::string> linhas = LinhasAjustadas(observacao, Colunas());
  TOrviECFValores valores;
  for (std::size_t i = 0; i < 8; ++i)
    valores["linha" + std::to_string(i + 1)] = i < linhas.size() ? linhas[i] : std::string();
  Comanda("Rodape", valores);
}

void TOrviECFEpson::EnviaPAF() {
  if ((fsPAF1_ + fsPAF2_).empty()) return;
  try {
    Comanda("LinhasPAF", {{"md5", fsPAF1_}, {"programa", fsPAF2_}});
  } catch (const std::exception&) {
  }
}

void TOrviECFEpson::InicioDocumento() {
  // Bold, underline and expanded of the last document do not carry into the next.
  atributos_.Zera();
}

// ---- coupon --------------------------------------------------------------------------

// departs: the consumer block "0A20" goes first when assigned, and the attributes, payment state and
// answer caches start anew.
void TOrviECFEpson::AbreCupom() {
  InicioDocumento();
  if (Consumidor().Atribuido()) EnviaConsumidor("0001");
  Comanda("AbreCupom", {{"vazio", std::string()}});
  Consumidor().SetEnviado(true);
  fsEmPagamento_ = false;
  fsTotalPago_ = 0;
  LimpaCache(true);
}

// departs: code and unit cut to letters and digits, quantity and price scaled by the printer's decimals,
// the FBIII's own command with its rounding flag, then the discount as a command of its own.
void TOrviECFEpson::VendeItem(const std::string& codigo, const std::string& descricao, const std::string& aliquotaECF,
                              double qtd, double valorUnitario, double valorDescontoAcrescimo,
                              const std::string& unidade, const std::string& tipoDescontoAcrescimo,
                              const std::string& descontoAcrescimo, int) {
  const std::string cod = SoAlfanumericos(Corta(codigo, 0, 14));
  const std::string un = Apara(Corta(SoAlfanumericos(unidade), 0, 3));
  if (!fsIsFBIII_) ArredondaItemMFD = false;
  // Quantity and price go scaled by the decimals the printer was set to, read at activation.
  Comanda(fsIsFBIII_ ? "VendeItemFBIII" : "VendeItem",
          {{"codigo", cod},
           {"descricao", descricao},
           {"qtd", qtd * std::pow(10.0, DecimaisQtd())},
           {"unidade", un},
           {"valorUnitario", valorUnitario * std::pow(10.0, DecimaisPreco())},
           {"aliquota", aliquotaECF},
           {"decimaisQtd", static_cast<double>(DecimaisQtd())},
           {"decimaisPreco", static_cast<double>(DecimaisPreco())},
           {"arredonda", std::string(ArredondaItemMFD ? "S" : "N")},
           {"fabricacaoPropria", std::string("N")}});
  fsEmPagamento_ = false;
  if (valorDescontoAcrescimo > 0)
    DescontoAcrescimoItemAnterior(valorDescontoAcrescimo, descontoAcrescimo, tipoDescontoAcrescimo, 0);
}

// departs: the extension codes discount/surcharge by amount/percentage, and the FBIII names the item
// while the others take the last one.
void TOrviECFEpson::DescontoAcrescimoItemAnterior(double valor, const std::string& descontoAcrescimo,
                                                  const std::string& tipoDescontoAcrescimo, int numItem) {
  const bool desconto = descontoAcrescimo == "D", percentual = tipoDescontoAcrescimo == "%";
  if (fsIsFBIII_)
    Comanda("DescontoAcrescimoItem",
            {{"extensao", std::string(percentual ? (desconto ? "0000" : "0001") : (desconto ? "0010" : "0011"))},
             {"item", static_cast<double>(numItem)},
             {"valor", valor}});
  else
    Comanda("DescontoAcrescimo",
            {{"extensao", std::string(percentual ? (desconto ? "0000" : "0001") : (desconto ? "0004" : "0005"))},
             {"valor", valor}});
  fsEmPagamento_ = false;
}

// departs: only a non-zero adjustment sends; the sign picks the extension and the amount goes unsigned.
void TOrviECFEpson::SubtotalizaCupom(double descontoAcrescimo, const std::string&) {
  fsTotalPago_ = 0;
  if (descontoAcrescimo != 0) {
    Comanda("DescontoSubtotal", {{"extensao", std::string(descontoAcrescimo < 0 ? "0006" : "0007")},
                                 {"valor", std::fabs(descontoAcrescimo)}});
  }
  fsEmPagamento_ = true;
}

void TOrviECFEpson::Pagamento(const char* comando, const std::string& codFormaPagto, double valor,
                              const std::string& observacao) {
  Comanda(comando, {{"formaPagamento", codFormaPagto},
                    {"valor", valor},
                    {"observacao", observacao},
                    {"observacao2", Corta(observacao, 40, 40)}});
  fsTotalPago_ += std::round(valor * 100) / 100;
}

// departs: the observation goes in two fields of 40, and the driver sums what was paid for its reader.
void TOrviECFEpson::EfetuaPagamento(const std::string& codFormaPagto, double valor, const std::string& observacao,
                                    bool, int) {
  Pagamento("Pagamento", codFormaPagto, valor, observacao);
}

// departs: the consumer block not yet sent, the footer as eight fitted lines and the PAF lines go as
// commands of their own before the close.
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
  Comanda("FechaCupom");
  fsEmPagamento_ = false;
}

// departs: after 0A15 the pending linked receipts are reversed and the cancellation tried again; in a
// report the report is closed instead.
void TOrviECFEpson::CancelaCupom(int) {
  // A pending linked receipt (0A15) is reversed and the cancellation tried again; a
  // printer that keeps refusing gets its last error passed on.
  for (int tentativa = 1;; ++tentativa) {
    LimpaCache(true);
    fsEmPagamento_ = false;
    fsTotalPago_ = 0;
    try {
      Comanda("CancelaCupom", {{"documentos", 1.0}});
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

// ---- non-fiscal receipt ------------------------------------------------------------------

// departs: the steps go through the component, and a refused closing text (0A27) closes without it.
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

// departs: a consumer given here is assigned and its block "0A20" sent before the opening.
void TOrviECFEpson::AbreNaoFiscal(const std::string& cpfCnpj, const std::string& nome, const std::string& endereco) {
  InicioDocumento();
  if (!Apara(cpfCnpj).empty()) Consumidor().AtribuiConsumidor(cpfCnpj, nome, endereco);
  if (Consumidor().Atribuido()) EnviaConsumidor("0001");
  Comanda("AbreNaoFiscal", {{"vazio", std::string()}});
  LimpaCache(true);
}

// departs: only a non-zero adjustment sends; the sign picks the extension and the amount goes unsigned.
void TOrviECFEpson::SubtotalizaNaoFiscal(double descontoAcrescimo, const std::string&) {
  fsTotalPago_ = 0;
  if (descontoAcrescimo == 0) return;
  Comanda("DescontoNaoFiscal", {{"extensao", std::string(descontoAcrescimo < 0 ? "0006" : "0007")},
                                {"valor", std::fabs(descontoAcrescimo)}});
}

// departs: the observation goes in two fields of 40, and the driver sums what was paid for its reader.
void TOrviECFEpson::EfetuaPagamentoNaoFiscal(const std::string& codFormaPagto, double valor,
                                             const std::string& observacao, bool) {
  Pagamento("PagamentoNaoFiscal", codFormaPagto, valor, observacao);
}

// departs: the footer as eight fitted lines and the PAF lines go as commands of their own before the close.
void TOrviECFEpson::FechaNaoFiscal(const std::string& observacao, int) {
  if (!Apara(observacao).empty()) EnviaRodape(observacao);
  EnviaPAF();
  Comanda("FechaNaoFiscal");
  LimpaCache(true);
}

// departs: the printer names its supply receipt "FUNDO DE TROCO", so "SUPRIMENTO" is looked up as that.
void TOrviECFEpson::Suprimento(double valor, const std::string& obs, const std::string& descricaoCNF,
                               const std::string& descricaoFPG, int indiceBMP) {
  const std::string cnf = Maiusculas(Apara(descricaoCNF)) == "SUPRIMENTO" ? "FUNDO DE TROCO" : descricaoCNF;
  TOrviECFProtocoloClass::Suprimento(valor, obs, cnf, descricaoFPG, indiceBMP);
}

// departs: the linked receipts from the first of the day's CCD to the COO are reversed one by one.
int TOrviECFEpson::EstornaCCD(bool todos) {
  if (GetTipoUltimoDocumento() != TOrviECFTipoDocumento::docCCD) return 0;
  Comanda("Contadores");
  const int a = sys::StrToIntDef(Apara(Resposta("Contadores", "COO")), 0),
            b = sys::StrToIntDef(Apara(Resposta("Contadores", "CCDInicial")), 0);
  int n = 0;
  while (a - n > b) {
    Comanda("EstornoVinculado", {{"vazio", std::string()}, {"coo", static_cast<double>(a - n)}});
    FechaRelatorio();
    ++n;
    if (!todos) break;
  }
  LimpaCache(true);
  return n;
}

// ---- reports and linked receipts ---------------------------------------------------------------

// departs: index 0 and 1 open report 1, and the attributes start anew.
void TOrviECFEpson::AbreRelatorioGerencial(int indice) {
  InicioDocumento();
  Comanda("AbreRelatorio", {{"indice", static_cast<double>(indice < 2 ? 1 : indice)}});
  LimpaCache(true);
}

// departs: the text is fitted to the columns and sent a line a command; 0E01 (too many lines) closes
// the report before the error goes on.
void TOrviECFEpson::LinhaRelatorioGerencial(const std::string& linha, int) {
  for (const std::string& l : LinhasAjustadas(linha, Colunas())) {
    try {
      Comanda("LinhaRelatorio", {{"linha", l}});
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

// departs: a payment form unknown to the table is refused before anything is sent.
void TOrviECFEpson::AbreCupomVinculado(const std::string&, const std::string& codFormaPagto, const std::string&,
                                       double valor) {
  if (!AchaFPGIndice(codFormaPagto))
    throw EOrviECFErro("Forma de Pagamento: " + codFormaPagto + " não foi cadastrada.");
  InicioDocumento();
  Comanda("AbreVinculado",
          {{"formaPagamento", codFormaPagto}, {"valor", valor}, {"parcelas", 1.0}, {"vazio", std::string()}});
  LimpaCache(true);
}

// departs: sent only while the printer is in a report, after the PAF lines; the caches empty either way.
void TOrviECFEpson::FechaRelatorio() {
  struct Limpa {
    TOrviECFEpson* e;
    ~Limpa() { e->LimpaCache(true); }
  } limpa{this};
  if (Estado() != TOrviECFEstado::estRelatorio) return;
  EnviaPAF();
  Comanda("FechaNaoFiscal");
}

// ---- readings -------------------------------------------------------------------------------

// departs: a pending X (state estRequerX) has its own command, and the time-out is the station's wait
// before printing plus two seconds.
void TOrviECFEpson::LeituraX() {
  PreparaComando(Estado() == TOrviECFEstado::estRequerX ? "LeituraXPendente" : "LeituraX");
  // The printer's wait before printing is the station's setting, not the command's.
  comando_.TimeOut = TempoInicioMsg + 2;
  EnviaPreparado();
  LimpaCache(true);
}

// departs: the date is clamped within 300 s of the printer's clock; 0107/0503 repeat without a date and
// 0102 after cancelling the coupon.
void TOrviECFEpson::ReducaoZ(TDateTime dataHora) {
  // 0107 / 0503 (the date refused) repeat without a date, 0102 (a coupon open) after
  // cancelling it; each repeat is bounded and the printer's last error passed on.
  for (int tentativa = 1;; ++tentativa) {
    try {
      if (dataHora != 0) {
        const TDateTime relogio = GetDataHora();
        dataHora = std::clamp(dataHora, relogio - 300 * kSegundo, relogio + 300 * kSegundo);
      }
      if (dataHora != 0)
        PreparaComando("ReducaoZ", {{"dataHora", dataHora}});
      else
        PreparaComando("ReducaoZSemData", {{"vazio", std::string()}});
      comando_.TimeOut = TempoInicioMsg + 30;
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

// departs: after the base's repair, a printer not free gets "0210" and a 500 ms pause.
void TOrviECFEpson::CorrigeEstadoErro(bool reducao) {
  TOrviECFProtocoloClass::CorrigeEstadoErro(reducao);
  if (Estado() == TOrviECFEstado::estLivre) return;
  try {
    Comanda("CorrigeEstado");
  } catch (const std::exception&) {
  }
  Dorme(500);
  LimpaCache(true);
}

// departs: the name goes only when it differs from the printer's, and the printer is then polled
// until it answers the COO again.
void TOrviECFEpson::IdentificaOperador(const std::string& nome) {
  std::string atual;
  try {
    Comanda("Operador");
    atual = Maiusculas(Apara(Resposta("Operador", "nome")));
  } catch (const std::exception&) {
    atual.clear();
  }
  if (Maiusculas(Apara(nome)) == atual) return;
  try {
    Comanda("DefineOperador", {{"nome", nome}});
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

// departs: the PAF lines are kept by the driver and sent before every closing ("0A23").
void TOrviECFEpson::IdentificaPAF(const std::string& nomeVersao, const std::string& md5) {
  fsPAF1_ = Corta(md5, 0, 42);
  fsPAF2_ = Corta(nomeVersao, 0, 42);
}

// departs: the program's own PAF lines as kept, each padded to 42; nothing is asked of the printer.
std::string TOrviECFEpson::GetPAF() { return Ajusta42(fsPAF1_) + "|" + Ajusta42(fsPAF2_); }

// ---- the readers these operations rest on ------------------------------------------------------

// departs: the Z date is clamped to this clock, so an answer that is no date raises rather than read 0.
TDateTime TOrviECFEpson::GetDataHora() {
  Comanda("DataHora");
  return DataHoraEpson(Resposta("DataHora", "data"), Resposta("DataHora", "hora"));
}


// departs: the printer's document number maps to the kind of document, a value no reader gives.
TOrviECFTipoDocumento TOrviECFEpson::GetTipoUltimoDocumento() {
  using T = TOrviECFTipoDocumento;
  Comanda("UltimoDocumento");
  switch (sys::StrToIntDef(Apara(Resposta("UltimoDocumento", "tipo")), 0)) {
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


}  // namespace devices::ecf

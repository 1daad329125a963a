// The FiscNET operations that print or change the printer's state: coupon, non-fiscal
// receipt, linked receipts and their reversal, reports, X and Z, the memory readings,
// paper, drawer, summer time, recovery, the cheque reader, the PAF text and the tags.
#include <platform/sys/datetime.h>
#include "devices/ecf/util/pausa.h"
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "devices/ecf/fiscnet/fiscnet.h"
#include "devices/ecf/util/texto.h"

namespace devices::ecf {

namespace sys = platform::sys;
namespace util = platform::util;

namespace {

void Dorme(int ms) { Pausa(ms); }

bool Contem(const std::exception& e, const char* codigo) { return std::string(e.what()).find(codigo) != std::string::npos; }

double Numero(int n) { return n; }

int ComoInteiro(const std::string& s) { return sys::StrToIntDef(util::Trim(s), 0); }

// A reversal loop needs an end the printer may never give: below COO 1 nothing is left.
constexpr int kMinimoCOO = 1;

}  // namespace

TOrviECFValores TOrviECFFiscNET::ValoresConsumidor(const std::string& documento, const std::string& nome,
                                                   const std::string& endereco) {
  return {{"IdConsumidor", documento}, {"NomeConsumidor", nome}, {"EnderecoConsumidor", endereco}};
}

// ---- coupon --------------------------------------------------------------------------------------

// departs: the consumer goes with the opening, marked sent, and the payment phase is left.
void TOrviECFFiscNET::AbreCupom() {
  TOrviECFConsumidor& c = Consumidor();
  Executa("AbreCupom", ValoresConsumidor(c.Documento(), c.Nome(), c.Endereco()));
  c.SetEnviado(true);
  fsEmPagamento_ = false;
}

// departs: a refusal retries under the older firmware's name or without the department.
void TOrviECFFiscNET::VendeItem(const std::string& codigo, const std::string& descricao, const std::string& aliquotaECF,
                                double qtd, double valorUnitario, double valorDescontoAcrescimo,
                                const std::string& unidade, const std::string& tipoDescontoAcrescimo,
                                const std::string& descontoAcrescimo, int codDepartamento) {
  int aliquota = 0;
  if (!sys::TryStrToInt(util::Trim(aliquotaECF), aliquota))
    throw EOrviECFCMDInvalido("Aliquota Inválida: " + aliquotaECF);
  int departamento = codDepartamento;
  if (departamento == -1 && ArredondaItemMFD && !GetArredonda()) departamento = 1;
  try {
    TOrviECFValores v = {{"CodAliquota", Numero(aliquota)}, {"CodProduto", codigo},     {"NomeProduto", descricao},
                         {"PrecoUnitario", valorUnitario}, {"Quantidade", qtd}, {"Unidade", unidade}};
    if (departamento != -1) v["CodDepartamento"] = Numero(departamento);
    // Older firmware knows the sale by another name, learnt at its first refusal.
    PreparaComando("VendeItem", v, 0, fsComandoVendeItem_);
    EnviaComando("");
  } catch (const EOrviECFErro& e) {
    if (Contem(e, "8031") && codDepartamento == -1 && ArredondaItemMFD) {
      ArredondaItemMFD = false;
    } else if (Contem(e, "ComandoInexistente") && fsComandoVendeItem_.empty()) {
      fsComandoVendeItem_ = "VendaDeItem";
    } else {
      throw;
    }
    // The repeat runs the whole sale again, the item's discount and the payment flag included.
    VendeItem(codigo, descricao, aliquotaECF, qtd, valorUnitario, valorDescontoAcrescimo, unidade,
              tipoDescontoAcrescimo, descontoAcrescimo, -1);
    return;
  }
  if (valorDescontoAcrescimo > 0)
    DescontoAcrescimoItemAnterior(valorDescontoAcrescimo, descontoAcrescimo, tipoDescontoAcrescimo, 0);
  fsEmPagamento_ = false;
}

// departs: the kind picks the parameter's name (per cent or amount), a discount sent negative.
void TOrviECFFiscNET::DescontoAcrescimoItemAnterior(double valor, const std::string& descontoAcrescimo,
                                                    const std::string& tipoDescontoAcrescimo, int numItem) {
  TOrviECFValores v = {{tipoDescontoAcrescimo == "%" ? "ValorPercentual" : "ValorAcrescimo",
                       descontoAcrescimo == "D" ? -valor : valor}};
  if (numItem > 0) v["NumItem"] = Numero(numItem);
  Executa("AcresceItem", v);
}

// departs: the item's number goes only when above 0 (none: the last item).
void TOrviECFFiscNET::CancelaDescontoAcrescimoItem(int numItem, const std::string&) {
  TOrviECFValores v;
  if (numItem > 0) v["NumItem"] = Numero(numItem);
  Executa("CancelaAcrescimoItem", v);
}

// departs: a signed amount only when not 0, and the payment phase begins without a command.
void TOrviECFFiscNET::SubtotalizaCupom(double descontoAcrescimo, const std::string&) {
  if (descontoAcrescimo != 0) {
    Executa("AcresceSubtotal", {{"ValorAcrescimo", descontoAcrescimo}});
  }
  fsEmPagamento_ = true;
}

// departs: the method's code is the number in the text given (anything else 0).
void TOrviECFFiscNET::EfetuaPagamento(const std::string& codFormaPagto, double valor, const std::string& observacao,
                                      bool, int) {
  Executa("PagaCupom", {{"CodMeioPagamento", Numero(ComoInteiro(codFormaPagto))}, {"TextoAdicional", observacao}, {"Valor", valor}});
}

// departs: the PAF text and observation printed, the consumer sent if not yet, then the closing.
void TOrviECFFiscNET::FechaCupom(const std::string& observacao, int) {
  std::string obs = observacao;
  if (!fsPAF_.empty() && obs.find(fsPAF_) == std::string::npos)
    obs = AjustaLinhas(obs.empty() ? fsPAF_ : fsPAF_ + "\n" + obs, Colunas(), NumMaxLinhasRodape());
  if (!obs.empty()) Executa("ImprimeTexto", {{"TextoLivre", obs}});
  TOrviECFConsumidor& c = Consumidor();
  if (!c.Enviado()) {
    try {
      Executa("IdentificaConsumidor", ValoresConsumidor(c.Documento(), c.Nome(), c.Endereco()));
      c.SetEnviado(true);
    } catch (const std::exception&) {
      // The coupon closes even when the printer refuses the consumer.
    }
  }
  Executa("EncerraDocumento", {{"Operador", Operador}}, 5);
  fsEmPagamento_ = false;
}

// departs: a refused cancel reverses the linked receipts downwards from the COO, then cancels again.
void TOrviECFFiscNET::CancelaCupom(int) {
  std::string erro;
  try {
    Executa("CancelaCupom", {{"Operador", Operador}}, 30);
  } catch (const std::exception& e) {
    erro = e.what();
  }
  if (!erro.empty()) {
    int n = ComoInteiro(GetNumCupom());
    // Linked receipts issued after the coupon go first, downwards from the current COO.
    while ((erro.find("8000") != std::string::npos || erro.find("8086") != std::string::npos) && n >= kMinimoCOO) {
      erro.clear();
      try {
        Executa("EstornaCreditoDebito", {{"COO", Numero(n)}});
        --n;
        Executa("EncerraDocumento", {{"Operador", Operador}});
        Executa("CancelaCupom", {{"Operador", Operador}});
      } catch (const std::exception& e) {
        erro = e.what();
      }
    }
  }
  if (!erro.empty()) throw EOrviECFErro(erro);
  fsEmPagamento_ = false;
  FechaRelatorio();
}

// ---- non-fiscal receipts and linked receipts -----------------------------------------------------

// departs: a refused subtotal or payment does not stop the receipt, a refused closing closes without text.
void TOrviECFFiscNET::NaoFiscalCompleto(const std::string& codCNF, double valor, const std::string& codFormaPagto,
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
    } catch (const std::exception&) {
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

// departs: linked receipts reversed downwards from the COO until the printer names one invalid.
int TOrviECFFiscNET::EstornaCCD(bool todos) {
  if (GetTipoUltimoDocumento() != TOrviECFTipoDocumento::docCCD) return 0;
  int n = ComoInteiro(GetNumCupom()), estornados = 0;
  do {
    try {
      Executa("EstornaCreditoDebito", {{"COO", Numero(n)}});
      Executa("EncerraDocumento", {{"Operador", Operador}});
    } catch (const EOrviECFErro& e) {
      if (Contem(e, "ErroCMDCOOInvalido")) break;
      throw;
    }
    --n;
    ++estornados;
  } while (todos && n >= kMinimoCOO);
  return estornados;
}

// departs: a method not loaded is refused before anything is sent.
void TOrviECFFiscNET::AbreCupomVinculado(const std::string& coo, const std::string& codFormaPagto, const std::string&,
                                         double valor) {
  if (!AchaFPGIndice(codFormaPagto))
    throw EOrviECFErro("Forma de Pagamento: " + codFormaPagto + " não foi cadastrada.");
  Executa("AbreCreditoDebito", {{"CodMeioPagamento", Numero(ComoInteiro(codFormaPagto))},
                                {"COO", Numero(ComoInteiro(coo))},
                                {"Valor", valor}});
}

// ---- reports -------------------------------------------------------------------------------------

// departs: the reading answers only once printed (30 s): a dead line is told first by a
// register read, which the printer answers at once, within the port's time-out.
void TOrviECFFiscNET::LeituraX() {
  LeRegistradorInteiro("EstadoFiscal");
  Executa("LeituraX", {{"Destino", "I"}, {"Operador", Operador}}, 30);
}

// departs: a clock the printer refuses (8092) is dropped and the Z sent again without it.
void TOrviECFFiscNET::ReducaoZ(TDateTime dataHora) {
  try {
    TOrviECFValores v = {{"Operador", Operador}};
    if (dataHora != 0) v["Hora"] = dataHora;
    Executa("ReducaoZ", v);
  } catch (const EOrviECFErro& e) {
    if (dataHora == 0 || !Contem(e, "8092")) throw;
    ReducaoZ(0);
  }
}

// departs: report 0 is defined first when the printer lacks it.
void TOrviECFFiscNET::AbreRelatorioGerencial(int indice) {
  if (indice == 0) {
    try {
      Executa("LeGerencial", {{"CodGerencial", 0.0}});
    } catch (const std::exception&) {
      Executa("DefineGerencial", {{"CodGerencial", 0.0},
                                  {"DescricaoGerencial", "Relatorio Gerencial"},
                                  {"NomeGerencial", "Relatorio Gerencial"}});
    }
  }
  Executa("AbreGerencial", {{"CodGerencial", Numero(indice)}});
}

// departs: the text goes in pieces of at most 492 bytes cut at a line end, a long one awaited.
void TOrviECFFiscNET::LinhaRelatorioGerencial(const std::string& linha, int) {
  const std::string texto = AjustaLinhas(linha, Colunas());
  const std::size_t colunas = static_cast<std::size_t>(Colunas());
  std::size_t i = 0;
  while (i < texto.size()) {
    std::size_t n = texto.size() - i;
    if (n > 492) {
      const std::size_t lf = texto.rfind('\n', i + 491);
      n = lf == std::string::npos || lf < i ? 0 : lf - i + 1;
      if (n == 0) n = colunas;
    }
    const std::string pedaco = texto.substr(i, n);
    const int t = static_cast<int>(std::count(pedaco.begin(), pedaco.end(), '\n') / 4);
    if (t > 3) AguardaImpressao = true;
    Executa("ImprimeTexto", {{"TextoLivre", pedaco}}, t);
    i += n;
    if (n == colunas && !pedaco.empty() && pedaco.back() != '\n' && i < texto.size() && texto[i] == '\n') ++i;
  }
}

// ---- paper, drawer, clock, recovery --------------------------------------------------------------

// departs: a printer not free after the base's mending is reset, with a 200 ms pause.
void TOrviECFFiscNET::CorrigeEstadoErro(bool reducao) {
  TOrviECFProtocoloClass::CorrigeEstadoErro(reducao);
  if (GetEstado() == TOrviECFEstado::estLivre) return;
  try {
    Executa("Reinicializa");
    Dorme(200);
  } catch (const std::exception&) {
  }
}

// ---- readings ------------------------------------------------------------------------------------

std::string TOrviECFFiscNET::ColetaImpressao(int pausaInicial) {
  Dorme(pausaInicial);
  std::string texto;
  for (;;) {
    Executa("LeImpressao");
    const std::string pedaco = fsFiscNETResposta_.Valor("TextoImpressao");
    if (pedaco.empty()) break;
    texto += pedaco;
    Dorme(100);
  }
  return LimpaTextoImpressao(texto);
}


// departs: the text sent to the computer comes back through LeImpressao, asked 500 ms after the
// reading and then every 100 ms until a piece comes empty; the reading itself is the table's row.
void TOrviECFFiscNET::LeituraMemoriaFiscalSerial(int reducaoInicial, int reducaoFinal, std::vector<std::string>& linhas,
                                                 bool simplificada) {
  linhas.clear();
  TOrviECFProtocoloClass::LeituraMemoriaFiscalSerial(reducaoInicial, reducaoFinal, linhas, simplificada);
  linhas = util::SplitLines(ColetaImpressao(500));
}

// departs: the reading by dates' text comes back through LeImpressao, 500 ms after and every 100 ms until empty.
void TOrviECFFiscNET::LeituraMemoriaFiscalSerial(TDateTime dataInicial, TDateTime dataFinal,
                                                 std::vector<std::string>& linhas, bool simplificada) {
  linhas.clear();
  TOrviECFProtocoloClass::LeituraMemoriaFiscalSerial(dataInicial, dataFinal, linhas, simplificada);
  linhas = util::SplitLines(ColetaImpressao(500));
}

// departs: the X reading's text comes back through LeImpressao, 500 ms after and every 100 ms until empty.
void TOrviECFFiscNET::LeituraXSerial(std::vector<std::string>& linhas) {
  linhas.clear();
  Executa("LeituraX", {{"Destino", "S"}, {"Operador", Operador}}, 10);
  linhas = util::SplitLines(ColetaImpressao(500));
}

std::string TOrviECFFiscNET::ListaTiposDocumento(const TOrviECFTipoDocumentoSet& documentos) {
  using T = TOrviECFTipoDocumento;
  if (documentos.contains(T::docTodos)) return "";
  const bool cnf = documentos.contains(T::docCNF);
  std::string r;
  for (const auto& [tipo, codigos] : CodigosDocumentoFiscNET()) {
    if (!documentos.contains(tipo)) continue;
    if (cnf && (tipo == T::docSuprimento || tipo == T::docSangria)) continue;
    if (!r.empty()) r += ",";
    r += codigos;
  }
  return r;
}

// departs: the document set becomes the printer's code list, the text collected through LeImpressao until empty.
void TOrviECFFiscNET::LeituraMFDSerial(TDateTime dataInicial, TDateTime dataFinal, std::vector<std::string>& linhas,
                                       const TOrviECFTipoDocumentoSet& documentos) {
  Executa("LeituraMFD",
          {{"DataFinal", dataFinal},
           {"DataInicial", dataInicial},
           {"Destino", std::string("S")},
           {"TipoDocumento", ListaTiposDocumento(documentos)}},
          sys::DaysBetween(dataInicial, dataFinal) + 5);
  linhas = util::SplitLines(ColetaImpressao(500));
}

// departs: the detail memory by COO: the document set becomes the printer's code list, the text collected through LeImpressao.
void TOrviECFFiscNET::LeituraMFDSerial(int cooInicial, int cooFinal, std::vector<std::string>& linhas,
                                       const TOrviECFTipoDocumentoSet& documentos) {
  Executa("LeituraMFD",
          {{"COOFinal", Numero(cooFinal)},
           {"COOInicial", Numero(cooInicial)},
           {"Destino", std::string("S")},
           {"TipoDocumento", ListaTiposDocumento(documentos)}},
          cooFinal - cooInicial + 5);
  linhas = util::SplitLines(ColetaImpressao(400));
}

// ---- cheque reader, PAF text, tags ---------------------------------------------------------------

// departs: the printing is awaited and the text read after a 500 ms pause.
std::string TOrviECFFiscNET::LeituraCMC7() {
  AguardaImpressao = true;
  Executa("LeTexto", {{"NomeTexto", "CMC7Documento"}});
  Dorme(500);
  return fsFiscNETResposta_.Valor("ValorTexto");
}

// departs: the PAF text is kept for the coupon's closing as well as written to the printer.
void TOrviECFFiscNET::IdentificaPAF(const std::string& nomeVersao, const std::string& md5) {
  fsPAF_ = util::Trim(md5 + "\n" + nomeVersao);
  Executa("EscreveTexto", {{"NomeTexto", "TextoLivre"}, {"ValorTexto", fsPAF_}});
}


std::string TOrviECFFiscNET::TraduzirTag(const std::string& tag) {
  for (const TOrviECFFiscNETTag& t : TagsFiscNET())
    if (tag == t.Tag) return Modelo48FiscNET(fsModeloECF_) ? t.Modelo48 : t.Outros;
  return "";
}

// departs: a bar-code tag becomes GS sequences built from the bar-code settings.
std::string TOrviECFFiscNET::TraduzirTagBloco(const std::string& tag, const std::string& conteudo) {
  const auto& tipos = CodigosBarrasFiscNET();
  const auto t = std::find_if(tipos.begin(), tipos.end(), [&](const auto& p) { return tag == p.first; });
  if (t == tipos.end()) return conteudo;
  const TOrviECFConfigBarras cb = ConfigBarras ? *ConfigBarras : TOrviECFConfigBarras{};
  std::string r = cb.MostrarCodigo ? std::string("\x1DH\x02\x1D" "f", 5) + '\0' : std::string("\x1DH\x00", 3);
  if (cb.Altura > 0) r += std::string("\x1Dh") + static_cast<char>(std::clamp(cb.Altura, 1, 255));
  if (cb.LarguraLinha > 0) r += std::string("\x1Dw") + static_cast<char>(std::clamp(cb.LarguraLinha, 2, 6));
  return r + "\x1Dk" + t->second + conteudo + '\0';
}

}  // namespace devices::ecf

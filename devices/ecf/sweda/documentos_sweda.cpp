// The Sweda operations that print or change the printer's state: coupon, non-fiscal
// receipt, readings, reports, linked receipts, cheques and the small switches.
#include <platform/sys/currency.h>
#include "devices/ecf/util/pausa.h"
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/format_settings.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "devices/ecf/sweda/sweda.h"
#include "devices/ecf/sweda/sweda_texto.h"
#include "devices/ecf/util/texto.h"

namespace devices::ecf {

namespace sys = platform::sys;
using V = TOrviECFSwedaVersao;
using E = TOrviECFEstado;
using sweda::Apara;
using sweda::Car;
using sweda::Copia;

namespace {

void Dorme(int ms) { Pausa(ms); }

// The width is a minimum: Zeros(7, 2) gives "07", but Zeros(123, 2) gives all of "123".
std::string Zeros(long long n, int largura) {
  char b[32];
  std::snprintf(b, sizeof b, "%0*lld", largura, n);
  return b;
}
// Gives exactly n bytes, cutting or filling with blanks on the right: with n = 2, "KILO" becomes
// "KI" and "M" becomes "M ". Fixed-width commands rely on this, since a short field would shift
// what follows.
std::string Preenche(const std::string& s, std::size_t n) {
  std::string r = s.substr(0, std::min(s.size(), n));
  r.resize(n, ' ');
  return r;
}
std::string AparaDireita(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.pop_back();
  return s;
}
// Only unsigned digits count, so "-5" and "1a" give the default, as does an empty text. More than
// nine digits are refused before the loop, which keeps n within an int.
int NumeroOu(const std::string& s, int padrao) {
  const std::string t = Apara(s);
  if (t.empty() || t.size() > 9) return padrao;
  int n = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return padrao;
    n = n * 10 + (c - '0');
  }
  return n;
}
// For steps whose failure must not stop the operation around them. Only exceptions derived from
// std::exception are swallowed; others still get through.
template <class F>
void Tenta(F f) {
  try {
    f();
  } catch (const std::exception&) {
  }
}

}  // namespace

// Sends bytes the caller has already built, with the print wait raised first. A time-out of zero
// or less selects the EnviaComando overload that takes none.
std::string TOrviECFSweda::ImprimeBytes(const std::string& cmd, int timeOut) {
  AguardaImpressao = true;
  return timeOut > 0 ? EnviaComando(cmd, timeOut) : EnviaComando(cmd);
}


// ---- coupon

void TOrviECFSweda::AbreCupom() {
  ZeraUltimaMsgPoucoPapel();
  const V v = GetVersaoSweda();
  const std::string documento = Apara(Consumidor().Documento());
  // Generation A has no identified opening, so there the document is dropped and the plain command
  // goes.
  const bool comDocumento = v >= V::swdB && !documento.empty();
  Executa(comDocumento ? "AbreCupomIdentificado" : "AbreCupom", {{"documento", documento}});
  // -1 marks the paid amount as unknown, which is different from 0: EfetuaPagamento polls the
  // printer only while it is negative.
  fsTotalPago = -1;
  // The consumer counts as sent only when the document was all there was to print. With a name or
  // an address the mark is left alone.
  if (comDocumento && Apara(Consumidor().Nome()).empty() && Apara(Consumidor().Endereco()).empty())
    Consumidor().SetEnviado(true);
  AguardaEstado({E::estVenda}, 2000);
}

void TOrviECFSweda::VendeItem(const std::string& codigo, const std::string& descricao, const std::string& aliquotaECF,
                              double qtd, double valorUnitario, double valorDescontoAcrescimo,
                              const std::string& unidade, const std::string& tipoDescontoAcrescimo,
                              const std::string& descontoAcrescimo, int) {
  // The "quantidade" format has 7 digits, 3 of them decimals, so 10000 would need an eighth. The
  // check comes before anything is sent.
  if (qtd > 9999) throw EOrviECFCMDInvalido("Quantidade deve ser inferior a 9999.");
  // Refused before the item goes out, so no item stays registered without the surcharge that was
  // asked for.
  if (valorDescontoAcrescimo > 0 && descontoAcrescimo == "A")
    throw EOrviECFCMDInvalido("ECF " + ModeloStr() + " não permite Acréscimo por Item");
  const V v = GetVersaoSweda();
  std::string desc = descricao;
  // The unit becomes part of the description and takes three of its characters, the blank
  // included. It can therefore fall into the long part below.
  if (!unidade.empty()) desc += " " + Preenche(unidade, 2);
  std::string longa;
  if (DescricaoGrande) {
    // Only what lies beyond the 23 characters of the short description goes here: a text of 30
    // leaves 7. ST takes up to 209 more, the others 40.
    longa = Apara(desc.size() > 23 ? desc.substr(23, v == V::swdST ? 209 : 40) : std::string());
    // Below ST a long part that is present must fill its 40 places; a blank one stays empty and
    // adds nothing to the command.
    if (!longa.empty()) longa = v == V::swdST ? AparaDireita(longa) : Preenche(longa, 40);
  }
  // Without rounding the total is cut at the cent: 1.5 x 1.25 = 1.875 gives 1.87. SimpleRoundTo at
  // nine places comes first because of binary fractions: 0.29 * 100 is held as 28.999999999999996,
  // which trunc alone would turn into 28 cents instead of 29.
  const double total = GetArredonda() ? sys::RoundABNT(qtd * valorUnitario, 2)
                                      : std::trunc(sys::SimpleRoundTo(qtd * valorUnitario * 100, -9)) / 100.0;
  // Puts IntervaloAposComando back on every way out, a throwing command included. It must be built
  // before the next statement changes the interval, and it lives to the end of the method, so the
  // discount command runs under the longer interval too.
  struct Pausa {
    TOrviECFSweda* d;
    int antes;
    ~Pausa() { d->IntervaloAposComando = antes; }
  } pausa{this, IntervaloAposComando};
  // 200 is a floor: a longer interval already set is kept.
  if (!MFD()) IntervaloAposComando = std::max(IntervaloAposComando, 200);
  EnviaComando(CorpoDe("VendeItem", {{"codigo", codigo},
                                      {"qtd", qtd},
                                      {"valorUnitario", valorUnitario},
                                      {"total", total},
                                      {"descricao", desc},
                                      {"aliquota", aliquotaECF},
                                      {"descricaoLonga", longa}}),
               5, 5);
  fsTotalPago = -1;
  if (valorDescontoAcrescimo > 0) {
    // A percentage is taken on the item's total as already rounded or cut above: 10% of 1.87 is
    // 0.187, sent as 0.19. Any other type is an amount and goes as it stands.
    const double valor =
        tipoDescontoAcrescimo == "%" ? sys::SimpleRoundTo(valorDescontoAcrescimo / 100.0 * total, -2) : valorDescontoAcrescimo;
    Executa("DescontoItem", {{"percentual", sys::FormatFloat("00.00", valorDescontoAcrescimo)}, {"valor", valor}});
  }
}

void TOrviECFSweda::DescontoAcrescimoItemAnterior(double valorDescontoAcrescimo, const std::string&,
                                                  const std::string&, int) {
  Executa("DescontoItem",
          {{"percentual", sys::FormatFloat("00.00", valorDescontoAcrescimo)}, {"valor", valorDescontoAcrescimo}});
}

// The sign chooses the command and the amount is always sent positive; zero sends neither. The
// adjustment must precede the subtotal command, which closes this step from generation B on.
void TOrviECFSweda::SubtotalizaCupom(double descontoAcrescimo, const std::string&) {
  const V v = GetVersaoSweda();
  if (descontoAcrescimo < 0)
    Executa("DescontoSubtotal", {{"valor", -descontoAcrescimo}});
  else if (descontoAcrescimo > 0)
    Executa("AcrescimoSubtotal", {{"valor", descontoAcrescimo}});
  // departs: generation A has no subtotal command, so nothing at all goes in its place.
  if (v > V::swdA) Executa("Subtotal");
  fsVinculado = 0;
  // Zero is a known amount, not the -1 of "unknown", so the payments that follow are added up here
  // without asking the printer.
  fsTotalPago = 0;
}

void TOrviECFSweda::EfetuaPagamento(const std::string& codFormaPagto, double valor, const std::string& observacao,
                                    bool imprimeVinculado, int) {
  const V v = GetVersaoSweda();
  if (imprimeVinculado) {
    // Tested before the count grows and before anything is sent, so a refused payment leaves both
    // the driver's count and the coupon as they were.
    if (v < V::swdD && fsVinculado > 0)
      throw EOrviECFErro("Já existe Forma de Pagamento com \r\ncomprovante NAO fiscal vinculado pendente. \r\n"
                         "Impressora: " + ModeloStr() + " Modelo: " + std::string(1, fsModeloSweda) +
                         "\r\n aceita apenas 1 Compr.NAO Fiscal Viculado por Cupom.");
    ++fsVinculado;
  }
  TOrviECFValores valores{{"formaPagamento", codFormaPagto}, {"valor", valor}};
  // The key is left out for a blank text because the parameter is optional: left out, its "{"
  // prefix is not sent either.
  if (!Apara(observacao).empty()) valores["observacao"] = observacao;
  // Built before the print wait is set: a value the format refuses throws here, with
  // AguardaImpressao still untouched.
  const std::string cmd = CorpoDe("Pagamento", valores);
  // departs: the print wait follows the model letter, not the generation.
  AguardaImpressao = fsModeloSweda == 'B' || fsModeloSweda == 'C';
  EnviaComando(cmd);
  // Only a coupon whose paid amount the driver does not track asks the printer (after
  // the subtotal the amount is known: 0), so a payment costs no 2-second poll.
  if (fsTotalPago < 0) {
    if (v < V::swdST) {
      try {
        // At most ten reads with 200 ms between them, ending as soon as the printer reports a paid
        // amount. A failed read ends the wait without failing the payment, which has already been
        // sent.
        for (int i = 0; i < 10 && GetTotalPago() == 0; ++i) Dorme(200);
      } catch (const std::exception&) {
      }
    }
    fsTotalPago = 0;
  }
  fsTotalPago += valor;
}

void TOrviECFSweda::FechaCupom(const std::string& observacao, int) {
  const V v = GetVersaoSweda();
  std::string linhas;
  // The message is broken at 40 columns and lines after the eighth are dropped without an error.
  std::vector<std::string> l = observacao.empty() ? std::vector<std::string>{} : QuebraLinhas(observacao, 40);
  if (l.size() > 8) l.resize(8);
  // Each line travels as "0" plus exactly 40 characters, so eight lines make 328. The printer gets
  // no separator, hence the fill.
  for (const std::string& s : l) linhas += "0" + Preenche(s, 40);
  if (v < V::swdST) Dorme(1000);
  Executa("FechaCupom", {{"vinculado", std::string(fsVinculado >= 1 ? "S" : "N")}, {"linhas", linhas}});
  // Reset only once the closing command has gone through: if it throws, the linked-receipt count
  // is still there for another attempt.
  fsVinculado = 0;
  fsTotalPago = -1;
  AguardaEstado({E::estLivre}, 5000);
}

void TOrviECFSweda::CancelaCupom(int) {
  const V v = GetVersaoSweda();
  fsTotalPago = -1;
  std::string erro;
  // The error is kept as text instead of leaving at once, so that the fallbacks below can run.
  // Each attempt replaces it, and what remains at the end is thrown.
  try {
    Executa("CancelaCupom");
  } catch (const EOrviECFErro& e) {
    erro = e.what();
  }
  if (!erro.empty() && v < V::swdST) {
    // Finish the coupon, then cancel it.
    erro.clear();
    try {
      // The whole subtotal is paid with form "01" because the coupon must be closed before the
      // second cancel can take it as a finished one.
      Executa("Pagamento", {{"formaPagamento", std::string("01")}, {"valor", GetSubtotal()}});
      Executa("FechaParaCancelar");
      Executa("CancelaCupom");
    } catch (const EOrviECFErro& e) {
      erro = e.what();
    }
  }
  // Linked receipts after the coupon are reversed first; the printer says so each time.
  while (v == V::swdST && erro.find("ESTORNAR CCD") != std::string::npos) {
    // Cleared on each pass, so the loop ends when the cancel succeeds or fails with another text.
    // With two linked receipts pending, the first pass reverses one, its cancel is refused again
    // and the second pass reverses the other.
    erro.clear();
    try {
      Executa("EstornaVinculado");
      Executa("Fecha");
      Executa("CancelaCupom");
    } catch (const EOrviECFErro& e) {
      erro = e.what();
    }
  }
  if (!erro.empty()) throw EOrviECFErro(erro);
  FechaRelatorio();
}

// ---- non-fiscal receipts

void TOrviECFSweda::RegistraItemNaoFiscal(const std::string& codCNF, double valor, const std::string&) {
  if (GetEstado() != E::estNaoFiscal) {
    std::string grupo = codCNF;
    // Walks down from the code to the nearest receipt whose description has "&" among its first
    // three characters, and opens on that one's index: "05" tries "04", "03" and so on. A missing
    // index stops the search and the code itself is used, as it is for a code that is not a
    // number.
    for (int i = NumeroOu(codCNF, 0) - 1; i >= 0; --i) {
      TOrviECFComprovanteNaoFiscal* c = AchaCNFIndice(Zeros(i, 2));
      if (!c) break;
      if (c->Descricao.substr(0, std::min<std::size_t>(3, c->Descricao.size())).find('&') != std::string::npos) {
        grupo = c->Indice;
        break;
      }
    }
    Executa("AbreNaoFiscal", {{"grupo", grupo}});
    fsTotalPago = -1;
  }
  Executa("ItemNaoFiscal", {{"cnf", codCNF}, {"valor", valor}});
}

void TOrviECFSweda::NaoFiscalCompleto(const std::string& codCNF, double valor, const std::string& codFormaPagto,
                                      const std::string& obs, int indiceBMP) {
  // Calls go through the component when there is one, otherwise straight to this class.
  TOrviECFComponente* c = Componente;
  auto abre = [&] { c ? c->AbreNaoFiscal("", "", "") : AbreNaoFiscal("", "", ""); };
  // Outside the try: an opening that fails has nothing to cancel.
  abre();
  try {
    c ? c->RegistraItemNaoFiscal(codCNF, valor, "") : RegistraItemNaoFiscal(codCNF, valor, "");
    // Subtotal and payment may fail without stopping the receipt; only a failed item or closing
    // leads to the cancel below.
    Tenta([&] { c ? c->SubtotalizaNaoFiscal(0, "") : SubtotalizaNaoFiscal(0, ""); });
    Tenta([&] {
      c ? c->EfetuaPagamentoNaoFiscal(codFormaPagto, valor, "", false)
        : EfetuaPagamentoNaoFiscal(codFormaPagto, valor, "", false);
    });
    c ? c->FechaNaoFiscal(obs, indiceBMP) : FechaNaoFiscal(obs, indiceBMP);
  } catch (...) {
    // The cancel's own failure is swallowed so that the caller receives the original error.
    Tenta([&] { c ? c->CancelaNaoFiscal() : CancelaNaoFiscal(); });
    throw;
  }
}

// ---- readings and reports

void TOrviECFSweda::LeituraXSerial(std::vector<std::string>& linhas) {
  linhas.clear();
  if (GetVersaoSweda() == V::swdST) LeRelatorioSerial(CorpoDe("LeituraXSerial"), linhas);
}

void TOrviECFSweda::ReducaoZ(TDateTime dataHora) {
  const V v = GetVersaoSweda();
  TOrviECFValores valores;
  if (dataHora != 0) valores["data"] = dataHora;
  // TDateTime counts in days, so this is thirty seconds from now, set before the command goes out.
  if (v <= V::swdD) fsEsperaMinima = sys::Now() + 30.0 / 86400.0;
  Executa("ReducaoZ", valores);
  AguardaEstado({E::estLivre, E::estRequerX}, 5000);
}

void TOrviECFSweda::AbreRelatorioGerencial(int indice) {
  const V v = GetVersaoSweda();
  std::string descricao;
  if (indice > 0) {
    TOrviECFRelatorioGerencial* rg = AchaRGIndice(Zeros(indice, 2));
    if (!rg) throw EOrviECFErro("Relatório Gerencial: " + std::to_string(indice) + " não foi cadastrado.");
    descricao = rg->Descricao;
  }
  if (v <= V::swdD) fsEsperaMinima = sys::Now() + 30.0 / 86400.0;
  Executa(indice > 0 ? "AbreRelatorioNomeado" : "AbreRelatorio", {{"descricao", descricao}});
}

void TOrviECFSweda::LinhaRelatorioGerencial(const std::string& linha, int) {
  std::vector<std::string> l = QuebraLinhas(linha, Colunas());
  // An empty text still prints one blank line.
  if (l.empty()) l.emplace_back();
  for (const std::string& s : l)
    Executa("LinhaRelatorio", {{"linha", Preenche(s, static_cast<std::size_t>(Colunas()))}});
}

void TOrviECFSweda::AbreCupomVinculado(const std::string& coo, const std::string& codFormaPagto, const std::string&,
                                       double) {
  GetVersaoSweda();
  const int n = NumeroOu(coo, -1);
  // A COO that is not a number goes as blanks; the copies below C are opened again with it.
  fsCMDVinculado =
      (n < 0 ? std::string(4, ' ') : FormataParametro("coo", Protocolo().Formatos.at("coo4"), static_cast<double>(n))) +
      codFormaPagto;
  Executa("AbreVinculado", {{"vinculado", fsCMDVinculado}});
  AguardaEstado({E::estNaoFiscal}, 2000);
  // Set only after the receipt has opened; FechaRelatorio uses it on "B11".
  fsEmVinculado = true;
}

void TOrviECFSweda::FechaRelatorio() {
  const V v = GetVersaoSweda();
  const std::string r = EnviaComando("28");
  if (r.find('!') == std::string::npos) return;
  // The answer to "28" holds a letter, then eight characters of document name and two of code.
  // From generation B on they stand at 10, 11 to 18 and 19 to 20; on A all of them come three
  // places earlier.
  const int posLetra = v <= V::swdA ? 7 : 10;
  const char letra = Car(r, posLetra);
  const std::string nome = sweda::Maiusculas(Apara(Copia(r, posLetra + 1, 8)));
  const std::string codigo = Apara(Copia(r, posLetra + 9, 2));
  bool espera = false;
  if ((nome == "N.FISCAL" && letra != 'C') || (nome == "VENDAS" && codigo == "08")) {
    Executa("FechaRelatorio");
    // departs: generation D closes twice, the second time with its own flag.
    if (v == V::swdD) Executa("FechaRelatorioN");
    espera = true;
  } else if (letra != 'C' && nome == "LEIT. X") {
    Executa("FechaLeituraX");
    espera = true;
  }
  if (Variante() == "B11" && fsEmVinculado) {
    // Lowered before the reading, so that it is tried once per linked receipt even if it fails.
    fsEmVinculado = false;
    Tenta([&] {
      // the port's time-out, not the printed X's
      EnviaComando(MontaCorpo(Protocolo(), *Protocolo().Comando(TOrviECFOperacao::LeituraX), {}, Variante()));
      GetDataHora();
    });
  }
  if (espera) AguardaEstado({E::estLivre}, 2000);
}

void TOrviECFSweda::PulaLinhas(int numLinhas) {
  if (numLinhas == 0) numLinhas = LinhasEntreCupons;
  // The parameter is a single digit: 12 lines become 9 and a negative count becomes 0.
  numLinhas = std::min(std::max(numLinhas, 0), 9);
  Executa("PulaLinhas", {{"linhas", static_cast<double>(numLinhas)}});
}

void TOrviECFSweda::ListaRelatorioGerencial(const std::vector<std::string>& relatorio, int vias, int indice) {
  const V v = GetVersaoSweda();
  if (v >= V::swdC) {
    TOrviECFClass::ListaRelatorioGerencial(relatorio, vias, indice);
    return;
  }
  TOrviECFComponente* c = Componente;
  for (int i = 1; i <= vias; ++i) {
    FormMsgPinta(FormataMsg("Enviando %s  %dª Via ", {"Relatório Gerencial", std::to_string(i)}));
    for (const std::string& l : relatorio) {
      // Below C a long line is cut at the column count, not wrapped, so each entry prints as one
      // line.
      const std::string linha = l.substr(0, std::min<std::size_t>(l.size(), static_cast<std::size_t>(Colunas())));
      c ? c->LinhaRelatorioGerencial(linha, 0) : LinhaRelatorioGerencial(linha, 0);
    }
    if (i < vias) {
      c ? c->PulaLinhas(0) : PulaLinhas(0);
      c ? c->CortaPapel(false) : CortaPapel(false);
    }
  }
  FormMsgPinta("Imprimindo Relatório Gerencial");
  c ? c->FechaRelatorio() : FechaRelatorio();
}

void TOrviECFSweda::ListaCupomVinculado(const std::vector<std::string>& relatorio, int vias) {
  if (GetVersaoSweda() >= V::swdC) {
    TOrviECFClass::ListaCupomVinculado(relatorio, vias);
    return;
  }
  for (int i = 1; i <= vias; ++i) {
    FormMsgPinta(FormataMsg("Enviando %s  %dª Via ", {"Cupom Vinculado", std::to_string(i)}));
    for (const std::string& l : relatorio)
      LinhaCupomVinculado(l.substr(0, std::min<std::size_t>(l.size(), static_cast<std::size_t>(Colunas()))));
    if (i < vias) {
      PulaLinhas(0);
      Executa("ReabreVinculado", {{"vinculado", fsCMDVinculado}});
    }
  }
  // Below C every copy was opened on its own, so each needs its own closing: two copies mean two
  // closings with one pause between them.
  for (int i = 1; i <= vias; ++i) {
    FechaRelatorio();
    if (i < vias) AguardaPausaRelatorio(i);
  }
}

void TOrviECFSweda::LeituraMemoriaFiscal(int reducaoInicial, int reducaoFinal, bool simplificada) {
  const std::string tipo = GetVersaoSweda() == V::swdST && simplificada ? "NS" : "";
  // One second more per reduction in the range: with a base of 180, reductions 10 to 40 get 210.
  // The absolute value keeps a reversed range from shortening the wait.
  Executa("MemoriaFiscalPorReducao",
          {{"inicio", static_cast<double>(reducaoInicial)}, {"fim", static_cast<double>(reducaoFinal)}, {"tipo", tipo}},
          TimeOutDe("MemoriaFiscalPorReducao") + std::abs(reducaoFinal - reducaoInicial));
}

void TOrviECFSweda::LeituraMemoriaFiscalSerial(TDateTime dataInicial, TDateTime dataFinal,
                                               std::vector<std::string>& linhas, bool simplificada) {
  const std::string tipo = GetVersaoSweda() == V::swdST && simplificada ? "|S" : "|";
  LeRelatorioSerial(CorpoDe("MemoriaFiscalPorData", {{"inicio", dataInicial}, {"fim", dataFinal}, {"tipo", tipo}}),
                    linhas);
}

void TOrviECFSweda::LeituraMemoriaFiscalSerial(int reducaoInicial, int reducaoFinal, std::vector<std::string>& linhas,
                                               bool simplificada) {
  const std::string tipo = GetVersaoSweda() == V::swdST && simplificada ? "|S" : "|";
  LeRelatorioSerial(CorpoDe("MemoriaFiscalPorReducao", {{"inicio", static_cast<double>(reducaoInicial)},
                                                         {"fim", static_cast<double>(reducaoFinal)},
                                                         {"tipo", tipo}}),
                    linhas);
}

void TOrviECFSweda::LeituraMFDSerial(TDateTime dataInicial, TDateTime dataFinal, std::vector<std::string>& linhas,
                                     const TOrviECFTipoDocumentoSet&) {
  // Emptied before the generation is tested, so other printers give an empty list rather than the
  // caller's old lines.
  linhas.clear();
  if (GetVersaoSweda() != V::swdST) return;
  LeRelatorioSerial(CorpoDe("MFDSerialPorData", {{"inicio", dataInicial}, {"fim", dataFinal}}), linhas);
  Dorme(300);
}

void TOrviECFSweda::LeituraMFDSerial(int cooInicial, int cooFinal, std::vector<std::string>& linhas,
                                     const TOrviECFTipoDocumentoSet&) {
  linhas.clear();
  if (GetVersaoSweda() != V::swdST) return;
  LeRelatorioSerial(
      CorpoDe("MFDSerialPorCOO", {{"inicio", static_cast<double>(cooInicial)}, {"fim", static_cast<double>(cooFinal)}}),
      linhas);
  Dorme(300);
}

// ---- cheque, drawer and the rest

void TOrviECFSweda::ImprimeCheque(const std::string& banco, double valor, const std::string& favorecido,
                                  const std::string& cidade, TDateTime data, const std::string& observacao) {
  if (!GetChequePronto()) throw EOrviECFErro("Cheque não está posicionado");
  // The cheque's bytes first: a refused amount must not leave the layout sent.
  const std::string cmd = CorpoDe("Cheque", {{"banco", static_cast<double>(NumeroOu(banco, 1))},
                                             {"valor", valor},
                                             {"observacao", observacao},
                                             {"data", data}});
  Executa("LayoutCheque", {{"favorecido", favorecido}, {"cidade", cidade}});
  Dorme(300);
  // Restores Retentar on every exit, errors included. It stays off through the print and the wait
  // for the cheque's removal.
  struct Restaura {
    TOrviECFSweda* d;
    bool r;
    ~Restaura() { d->Retentar = r; }
  } restaura{this, Retentar};
  Retentar = false;
  ImprimeBytes(cmd, TimeOutDe("Cheque"));
  // departs: generation B takes the cheque's print twice.
  if (GetVersaoSweda() == V::swdB) ImprimeBytes(cmd, TimeOutDe("Cheque"));
  // The cheque must leave the printer before anything else is printed.
  auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(25);
  // Leaves once the printer reports no cheque in place; a failed read counts as still there. After
  // 25 seconds the user is asked, and each confirmation gives 5 more. Without Mensagens, or on a
  // refusal, the wait is given up without an error.
  while (true) {
    bool pronto = true;
    try {
      pronto = GetChequePronto();
    } catch (const std::exception&) {
      Dorme(100);
    }
    if (!pronto) return;
    if (std::chrono::steady_clock::now() < limite) continue;
    if (!Mensagens || !Mensagens->Pergunta("Favor remover o cheque e pressionar OK")) return;
    limite = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  }
}

std::string TOrviECFSweda::LeituraCMC7() {
  std::string r;
  if (MFD() && GetVersaoSweda() == V::swdST) {
    const std::string a = Executa("LeCMC7");
    // Drops the ".{" in front and the one closing character: ".{123}" gives "123". The size test
    // keeps the subtraction from wrapping on a bare ".{". Any other answer leaves the result
    // empty.
    if (a.starts_with(".{") && a.size() >= 3) r = a.substr(2, a.size() - 3);
  }
  Dorme(100);
  return r;
}

void TOrviECFSweda::AbreGaveta() {
  GetVersaoSweda();
  const char m = fsModeloSweda;
  // A drawer that fails to open is not reported to the caller; the method only pauses.
  try {
    Executa(m == 'B' || m == 'C' || m == 'E' || m == 'H' ? "AbreGavetaBCEH" : "AbreGaveta");
  } catch (const std::exception&) {
    Dorme(300);
  }
}

void TOrviECFSweda::CorrigeEstadoErro(bool reducao) {
  TOrviECFClass::CorrigeEstadoErro(reducao);
  // The clock is set after the base class's correction, and a printer that refuses it does not
  // undo that correction.
  Tenta([&] { Executa("AcertaRelogio", {{"agora", sys::Now()}}); });
}

}  // namespace devices::ecf

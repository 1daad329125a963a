// Management reports, linked receipts (in blocks of MaxLinhasBuffer lines),
// the component's tag defaults and DAV printing.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include "devices/ecf/component/ecf.h"
#include "devices/ecf/component/ecf_detail.h"
#include "devices/ecf/util/texto.h"

namespace devices::ecf {

namespace sys = platform::sys;
namespace util = platform::util;

using detail::Guardado;
using detail::RoundTo2;

namespace {

// Feeds go only between lines, so {"a", "b"} gives "a\nb" with none at the end, and an empty list
// gives an empty text.
std::string Juntas(const std::vector<std::string>& linhas) {
  std::string t;
  for (std::size_t i = 0; i < linhas.size(); ++i) t += (i ? "\n" : "") + linhas[i];
  return t;
}

// Lines of a text, each with its line feed.
std::vector<std::string> LinhasComQuebra(const std::string& texto) {
  std::vector<std::string> r;
  std::size_t ini = 0;
  for (std::size_t p; (p = texto.find('\n', ini)) != std::string::npos; ini = p + 1)
    r.push_back(texto.substr(ini, p + 1 - ini));
  // A last line without a feed is kept as it is. A text that ends in a feed adds no empty line:
  // "a\nb" gives "a\n" and "b", while "a\n" gives just "a\n".
  if (ini < texto.size()) r.push_back(texto.substr(ini));
  return r;
}

}  // namespace

// ---- tags ----------------------------------------------------------------------

std::string TOrviECF::TraduzirTag(const std::string& tag) {
  // An empty answer from the driver means it has no translation, and the defaults below apply.
  // They also apply when IgnorarTagsFormatacao is set, so the rules and line skips still work
  // then.
  std::string t = ecf_->IgnorarTagsFormatacao ? "" : ecf_->TraduzirTag(tag);
  if (!t.empty()) return t;
  // A negative column count would turn into a huge size in the cast, hence the floor of zero.
  auto colunas = static_cast<std::size_t>(std::max(ecf_->Colunas(), 0));
  if (tag == "</linha_simples>") return std::string(colunas, '-');
  if (tag == "</linha_dupla>") return std::string(colunas, '=');
  if (tag == "</pular_linhas>") return std::string(static_cast<std::size_t>(std::max(ecf_->LinhasEntreCupons, 0)), '\n');
  return "";
}

// A driver result equal to the content counts as not translated, and the three alignment tags are
// then done here with spaces. Ignoring format tags takes the same path.
std::string TOrviECF::TraduzirTagBloco(const std::string& tag, const std::string& conteudo) {
  std::string r = ecf_->IgnorarTagsFormatacao ? conteudo : ecf_->TraduzirTagBloco(tag, conteudo);
  if (r != conteudo) return r;
  auto colunas = static_cast<std::size_t>(std::max(ecf_->Colunas(), 0));
  // Cutting to the column count keeps the unsigned subtraction in the centring below from wrapping
  // around. With 48 columns, "TOTAL" gets (48 - 5) / 2 = 21 spaces before it and is then padded to
  // 48.
  std::string c = conteudo.substr(0, std::min(conteudo.size(), colunas));
  if (tag == "<ad>") return util::PadLeft(c, colunas);
  if (tag == "<ae>") return util::PadRight(c, colunas);
  if (tag == "<ce>") return util::PadRight(std::string((colunas - c.size()) / 2, ' ') + c, colunas);
  return r;
}

// ---- management reports ----------------------------------------------------------

void TOrviECF::RelatorioGerencial(const std::vector<std::string>& relatorio, int vias, int indice) {
  SetComandoLOG("RelatorioGerencial( " + Juntas(relatorio) + " , " + std::to_string(vias) + " , " +
                std::to_string(indice) + " )");
  ecf_->RelatorioGerencial(relatorio, vias, indice);
}

// Everything that can refuse the report (journal parameters, serial number, grand total) runs
// before the driver opens it, so a refusal leaves no report open. The bobina_ and journal entries
// follow only once the opening succeeded or its error was handled.
void TOrviECF::AbreRelatorioGerencial(int indice) {
  SetComandoLOG("AbreRelatorioGerencial");
  if (RFDAtivo()) rfd_->VerificaParametros();
  // Emptying the cache makes the check below read the serial number from the printer again.
  numSerieCache_.clear();
  DoVerificaValorGT();
  // Kept so that EnviaBlocoRG can reopen the same report if the printer closes it midway.
  indiceGerencial_ = indice;
  if (OnAntesAbreRelatorioGerencial) OnAntesAbreRelatorioGerencial(indice);
  try {
    ecf_->AbreRelatorioGerencial(indice);
  } catch (...) {
    // The handler may set this to true to absorb the error; the method then carries on as if the
    // report had opened, with the bobina_ title, the journal entry and the final event. Without a
    // handler the driver's exception goes on to the caller.
    bool tratado = false;
    if (OnErrorAbreRelatorioGerencial) OnErrorAbreRelatorioGerencial(tratado, indice);
    if (!tratado) throw;
  }
  if (bobina_.EmUso()) {
    bobina_.Operacao = "abrerelatoriogerencial";
    bobina_.IniciaDocumento();
    bobina_.AdicionaTitulo("RELATORIO GERENCIAL");
  }
  if (RFDAtivo()) rfd_->Documento("RG");
  if (OnDepoisAbreRelatorioGerencial) OnDepoisAbreRelatorioGerencial(indice);
}

// Sends one block and recovers once from a report that the printer closed by itself. A second
// failure goes to the caller.
void TOrviECF::EnviaBlocoRG(const std::string& bloco, int indiceBMP) {
  SetComandoLOG("LinhaRelatorioGerencial( \"" + bloco + "\", " + std::to_string(indiceBMP) + " )");
  try {
    ecf_->LinhaRelatorioGerencial(bloco, indiceBMP);
    return;
  } catch (const std::exception& e) {
    std::string erro = e.what();
    int timeOut = ecf_->TimeOut();
    // The state query and the retry get a timeout of at least 5, while a longer configured one is
    // kept. Each way out below restores the earlier value.
    ecf_->SetTimeOut(std::max(timeOut, 5));
    bool livre = false;
    try {
      livre = Estado() == TOrviECFEstado::estLivre;
    } catch (...) {
    }
    // Any state other than free, or a failed state query, means reopening is not the answer. The
    // first error is reported with its text, but as EOrviECFErro.
    if (!livre) {
      ecf_->SetTimeOut(timeOut);
      throw EOrviECFErro(erro);
    }
    // The printer closed the report: reopen it with the same index and send the block again.
    try {
      // This is the full opening: the grand-total check, the events, the bobina_ title and the
      // journal entry run again for the reopened report. The command label is set anew afterwards
      // because the opening replaced it.
      AbreRelatorioGerencial(indiceGerencial_);
      SetComandoLOG("LinhaRelatorioGerencial( \"" + bloco + "\", " + std::to_string(indiceBMP) + " )");
      ecf_->LinhaRelatorioGerencial(bloco, indiceBMP);
    } catch (...) {
      ecf_->SetTimeOut(timeOut);
      throw;
    }
    ecf_->SetTimeOut(timeOut);
  }
}

// With no positive MaxLinhasBuffer the decoded text goes to the driver in a single call. Otherwise
// it takes the block path, which can reopen the report.
void TOrviECF::LinhaRelatorioGerencial(const std::string& linha, int indiceBMP) {
  int max = ecf_->MaxLinhasBuffer;
  if (max <= 0) {
    SetComandoLOG("LinhaRelatorioGerencial( \"" + linha + "\", " + std::to_string(indiceBMP) + " )");
    ecf_->LinhaRelatorioGerencial(DecodificarTagsFormatacao(linha), indiceBMP);
  } else {
    // Tags are decoded before wrapping, so the wrapping works on the text the printer gets, and
    // blocks are counted in printed lines.
    std::vector<std::string> linhas = LinhasComQuebra(AjustaLinhas(DecodificarTagsFormatacao(linha), ecf_->Colunas()));
    // With a limit of 10, a text of 25 lines goes out as blocks of 10, 10 and 5.
    for (std::size_t i = 0; i < linhas.size(); i += static_cast<std::size_t>(max)) {
      std::string bloco;
      for (std::size_t j = i; j < std::min(linhas.size(), i + static_cast<std::size_t>(max)); ++j) bloco += linhas[j];
      if (!bloco.empty()) EnviaBlocoRG(bloco, indiceBMP);
    }
  }
  // bobina_ gets the text as the caller passed it, wrapped to its own width and not to the
  // printer's.
  if (bobina_.EmUso()) {
    bobina_.Operacao = "linharelatoriogerencial";
    bobina_.AdicionaLinha(AjustaLinhas(linha, bobina_.Colunas));
  }
}

void TOrviECF::FechaRelatorio() {
  SetComandoLOG("FechaRelatorio");
  TOrviECFEstado antes = TOrviECFEstado::estDesconhecido;
  // The state is read before closing only if bobina_ needs it, which spares the query otherwise.
  if (bobina_.EmUso()) antes = Estado();
  if (OnAntesFechaRelatorio) OnAntesFechaRelatorio();
  Guardado([&] { ecf_->FechaRelatorio(); }, OnErrorFechaRelatorio);
  // The footer is added only if closing really changed the printer's state, so a call with no
  // report open adds none.
  if (bobina_.EmUso() && Estado() != antes) {
    bobina_.Operacao = "fecharelatorio";
    bobina_.AdicionaLinha(bobina_.Rodape);
  }
  if (OnDepoisFechaRelatorio) OnDepoisFechaRelatorio();
}

void TOrviECF::PulaLinhas(int numLinhas) {
  SetComandoLOG("PulaLinhas( " + std::to_string(numLinhas) + " ) ");
  ecf_->PulaLinhas(numLinhas);
  if (bobina_.EmUso()) {
    bobina_.Operacao = "pulalinhas";
    // A negative count gives bobina_ an empty text instead of a huge size; the driver gets the
    // number unchanged.
    bobina_.AdicionaLinha(std::string(static_cast<std::size_t>(std::max(numLinhas, 0)), '\n'));
  }
}

void TOrviECF::CortaPapel(bool corteParcial) {
  SetComandoLOG("CortaPapel");
  ecf_->CortaPapel(corteParcial);
}

// ---- linked receipts -----------------------------------------------------------

void TOrviECF::CupomVinculado(const std::string& coo, const std::string& codFormaPagto, double valor,
                              const std::vector<std::string>& relatorio, int vias) {
  // The empty code stands for no non-fiscal receipt, and it is then left out of the log label as
  // well.
  CupomVinculado(coo, codFormaPagto, "", valor, relatorio, vias);
}

void TOrviECF::CupomVinculado(const std::string& coo, const std::string& codFormaPagto,
                              const std::string& codComprovanteNaoFiscal, double valor,
                              const std::vector<std::string>& relatorio, int vias) {
  // Rounding and trimming come before the label, so the log shows the same values the driver
  // receives.
  double v = RoundTo2(valor);
  std::string fpg = util::Trim(codFormaPagto);
  SetComandoLOG("CupomVinculado( " + coo + " , " + fpg + (codComprovanteNaoFiscal.empty() ? "" : " , " + codComprovanteNaoFiscal) +
                " , " + Num(v) + " , " + Juntas(relatorio) + " , " + std::to_string(vias) + " )");
  ecf_->CupomVinculado(coo, fpg, codComprovanteNaoFiscal, v, relatorio, vias);
}

// Shared ending of both AbreCupomVinculado forms, reached after the driver call. The journal entry
// does not depend on bobina_ being in use.
void TOrviECF::BobinaVinculado() {
  if (bobina_.EmUso()) {
    bobina_.Operacao = "abrecupomvinculado";
    bobina_.IniciaDocumento();
    bobina_.AdicionaTitulo("CUPOM VINCULADO");
  }
  if (RFDAtivo()) rfd_->Documento("CC");
}

// The serial number is read afresh and the grand total checked before the first event and the
// driver call, so a mismatch stops the receipt before it opens.
void TOrviECF::AbreCupomVinculado(const std::string& coo, const std::string& codFormaPagto, double valor) {
  double v = RoundTo2(valor);
  std::string fpg = util::Trim(codFormaPagto);
  SetComandoLOG("AbreCupomVinculado( " + coo + " , " + fpg + " , " + Num(v) + " )");
  numSerieCache_.clear();
  DoVerificaValorGT();
  if (OnAntesAbreCupomVinculado) OnAntesAbreCupomVinculado();
  Guardado([&] { ecf_->AbreCupomVinculado(coo, fpg, "", v); }, OnErrorAbreCupomVinculado);
  BobinaVinculado();
  if (OnDepoisAbreCupomVinculado) OnDepoisAbreCupomVinculado();
}

void TOrviECF::AbreCupomVinculado(const std::string& coo, const std::string& codFormaPagto,
                                  const std::string& codComprovanteNaoFiscal, double valor) {
  double v = RoundTo2(valor);
  std::string fpg = util::Trim(codFormaPagto), cnf = util::Trim(codComprovanteNaoFiscal);
  SetComandoLOG("AbreCupomVinculado( " + coo + " , " + fpg + " , " + cnf + " , " + Num(v) + " )");
  ecf_->AbreCupomVinculado(coo, fpg, cnf, v);
  BobinaVinculado();
}

// Without a positive line limit the decoded text goes out whole and the label shows the text as
// passed in. With a limit, each block gets its own label and driver call.
void TOrviECF::LinhaCupomVinculado(const std::string& linha) {
  int max = ecf_->MaxLinhasBuffer;
  auto envia = [&](const std::string& bloco) {
    SetComandoLOG("LinhaCupomVinculado( " + bloco + " )");
    ecf_->LinhaCupomVinculado(bloco);
  };
  if (max <= 0) {
    SetComandoLOG("LinhaCupomVinculado( " + linha + " )");
    ecf_->LinhaCupomVinculado(DecodificarTagsFormatacao(linha));
  } else {
    std::vector<std::string> linhas = LinhasComQuebra(AjustaLinhas(DecodificarTagsFormatacao(linha), ecf_->Colunas()));
    std::string bloco;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
      std::string l = linhas[i];
      // The line's own feed is removed so that each line, including a last one without a feed,
      // ends in exactly one "\r\n".
      if (!l.empty() && l.back() == '\n') l.pop_back();
      bloco += l + "\r\n";
      // The first line goes alone, then blocks of MaxLinhasBuffer lines.
      if (i % static_cast<std::size_t>(max) == 0) {
        envia(bloco);
        bloco.clear();
      }
    }
    // Sends the lines left since the last full block. With a limit of 3 and 8 lines, the blocks
    // hold 1, 3, 3 and 1 lines.
    if (!bloco.empty()) envia(bloco);
  }
  if (bobina_.EmUso()) {
    bobina_.Operacao = "linhacupomvinculado";
    bobina_.AdicionaLinha(AjustaLinhas(linha, bobina_.Colunas));
  }
}

void TOrviECF::SegundaViaVinculado() {
  SetComandoLOG("SegundaViaVinculado()");
  ecf_->SegundaViaVinculado();
}

void TOrviECF::ReimpressaoVinculado() {
  SetComandoLOG("ReimpressaoVinculado()");
  ecf_->ReimpressaoVinculado();
}

// ---- DAV ---------------------------------------------------------------------------

namespace {

// The mask is a printf mask, and each point in the result becomes the configured decimal
// separator, so masks must not hold a literal point meant to stay. With a comma, 12.5 under
// "%11.3f" gives "12,500" after five spaces.
std::string Fmt(const char* mascara, double v, const sys::FormatSettings& fs) {
  char b[64];
  std::snprintf(b, sizeof b, mascara, v);
  std::string s = b;
  for (char& c : s)
    if (c == '.') c = fs.DecimalSeparator;
  return s;
}
// Pads with zeros to three digits but does not cut: 7 gives "007" and 1234 stays "1234".
std::string Tres(int n) {
  char b[16];
  std::snprintf(b, sizeof b, "%3.3d", n);
  return b;
}
std::string Primeiros(const std::string& s, std::size_t n) { return s.substr(0, std::min(s.size(), n)); }
// Filling on the left pushes the text to the right edge; Esquerda fills on the right for the
// opposite effect.
std::string Direita(const std::string& s, std::size_t n) { return util::PadLeft(s, n); }
std::string Esquerda(const std::string& s, std::size_t n) { return util::PadRight(s, n); }

}  // namespace

// Starts a DAV by clearing the item count and total that DAV_RegistrarItem builds up and
// DAV_Fechar prints. The whole heading is assembled first and then printed as one text. Optional
// fields that are empty leave no line.
void TOrviECF::DAV_Abrir(TDateTime emissao, const std::string& descrDocumento, const std::string& numero,
                         const std::string& situacao, const std::string& vendedor, const std::string& observacao,
                         const std::string& cnpjCpf, const std::string& nomeCliente, const std::string& endereco,
                         const std::string& numFabricacao, const std::string& marca, const std::string& modelo,
                         const std::string& ano, const std::string& placa, const std::string& renavam, int indice) {
  davItens_ = 0;
  davTotal_ = 0;
  std::vector<std::string> l = {"</linha_simples>",
                                "<ce>DOCUMENTO AUXILIAR DE VENDA</ce>",
                                "</linha_simples>",
                                "<ce>" + descrDocumento + " N." + numero + "</ce>",
                                "</linha_simples>",
                                "<ce>NÃO É DOCUMENTO FISCAL</ce>",
                                "<ce>NÃO COMPROVA PAGAMENTO</ce>",
                                "<ce>NÃO É VÁLIDO COMO RECIBO E COMO</ce>",
                                "<ce>GARANTIA DE MERCADORIA</ce>",
                                "</linha_simples>",
                                "Emissao.: " + sys::FormatDateTime("dd/mm/yyyy hh:nn", emissao, Formato)};
  if (!vendedor.empty()) l.push_back("Vendedor: " + Primeiros(vendedor, 38));
  if (!situacao.empty()) l.push_back("Situacao: " + Primeiros(situacao, 38));
  if (!observacao.empty()) l.push_back(observacao);
  for (const char* s : {"", "IDENTIFICACAO DO DESTINATÁRIO", "</linha_simples>"}) l.push_back(s);
  l.push_back("CNPJ/CPF: " + cnpjCpf);
  l.push_back("Nome: " + nomeCliente);
  l.push_back("Endereço: " + endereco);
  if (!numFabricacao.empty())
    for (const std::string& s : {std::string(), std::string("OBJETO DE CONSERTO"), std::string("</linha_simples>"),
                                 std::string("Núm. Fabricação:"), numFabricacao})
      l.push_back(s);
  // One filled field is enough to print the vehicle heading, and then only the filled fields get a
  // line.
  if (!(marca + modelo + ano + placa + renavam).empty()) {
    for (const char* s : {"", "VEÍCULO", "</linha_simples>"}) l.push_back(s);
    const std::pair<const char*, const std::string*> veiculo[] = {
        {"Marca: ", &marca}, {"Modelo: ", &modelo}, {"Ano: ", &ano}, {"Placa: ", &placa}, {"Renavam: ", &renavam}};
    for (const auto& [rotulo, valor] : veiculo)
      if (!valor->empty()) l.push_back(rotulo + Primeiros(*valor, 38));
  }
  for (const char* s : {"", "</linha_simples>", "CODIGO DESCRICAO QTD UN VL.UNIT VL.DESC VL.TOTAL", "</linha_simples>"})
    l.push_back(s);
  // If the opening throws, none of the heading is printed, though the count and total are already
  // cleared.
  AbreRelatorioGerencial(indice);
  LinhaRelatorioGerencial(Juntas(l), 0);
}

void TOrviECF::DAV_RegistrarItem(const std::string& codigo, const std::string& descricao, const std::string& unid,
                                 double quantidade, double vlrUnitario, double vlrDesconto, double vlrAcrescimo,
                                 bool cancelado) {
  // The printer's own state decides whether a DAV can go on, so it must still have the report
  // open.
  if (Estado() != TOrviECFEstado::estRelatorio) throw EOrviECFErro("Efetue a abertura do DAV antes de continuar.");
  ++davItens_;
  // Surcharge and discount are amounts for the whole item: 2 x 10.00 with 1.00 surcharge and 0.50
  // discount gives 20.50.
  double total = vlrUnitario * quantidade + vlrAcrescimo - vlrDesconto;
  // A cancelled item still takes a number and is printed with its mark, but stays out of the
  // total.
  if (!cancelado) davTotal_ += total;
  // Whole quantities are shown without decimals and others with three, both 11 wide so that the
  // columns line up.
  std::string qtd = quantidade == std::floor(quantidade)
                        ? Direita(std::to_string(static_cast<long long>(quantidade)), 11)
                        : Fmt("%11.3f", quantidade, Formato);
  std::vector<std::string> l = {
      Tres(davItens_) + " " + Esquerda(codigo, 14) + " " + descricao,
      qtd + " " + Esquerda(unid, 3) + Fmt("R$ %10.2f", vlrUnitario, Formato) + Fmt("R$ %11.2f", total, Formato) +
          (cancelado ? " Cancelado" : "")};
  if (vlrDesconto > 0) l.push_back("desconto item " + Tres(davItens_) + Fmt(": R$ %.2f", vlrDesconto, Formato));
  if (vlrAcrescimo > 0) l.push_back("acréscimo item " + Tres(davItens_) + Fmt(": R$ %.2f", vlrAcrescimo, Formato));
  LinhaRelatorioGerencial(Juntas(l), 0);
}

// The discount and surcharge given here are printed on their own lines and are not applied to
// davTotal_, which stays the sum of the items not cancelled.
void TOrviECF::DAV_Fechar(const std::string& observacao, double vlrDesconto, double vlrAcrescimo) {
  if (Estado() != TOrviECFEstado::estRelatorio) throw EOrviECFErro("Efetue a abertura do DAV antes de continuar.");
  std::vector<std::string> l;
  if (!util::Trim(observacao).empty()) {
    l.push_back("");
    l.push_back(observacao);
  }
  l.push_back("</linha_simples>");
  std::string conta = std::to_string(davItens_) + (davItens_ < 2 ? " item" : " itens");
  // 12 columns for the count and 36 for the total make the same 48 as the lines below.
  l.push_back(Esquerda(conta, 12) + Direita("Valor Total: " + Fmt("R$ %11.2f", davTotal_, Formato), 36));
  if (vlrDesconto > 0) l.push_back(Direita("Total Desc.: " + Fmt("R$ %11.2f", vlrDesconto, Formato), 48));
  if (vlrAcrescimo > 0) l.push_back(Direita("Total Acre.: " + Fmt("R$ %11.2f", vlrAcrescimo, Formato), 48));
  for (const char* s : {"", "", "</linha_dupla>", "<ce>É VEDADA A AUTENTICAÇÃO DESTE DOCUMENTO</ce>", "</linha_dupla>",
                        "", ""})
    l.push_back(s);
  LinhaRelatorioGerencial(Juntas(l), 0);
  FechaRelatorio();
  // Reached only after the report closed without an exception; until then the count and total stay
  // as they were.
  davItens_ = 0;
  davTotal_ = 0;
}

}  // namespace devices::ecf

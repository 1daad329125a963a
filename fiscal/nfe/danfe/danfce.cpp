/*
 * Lays out the consumer receipt of an NFC-e on a paper roll and sends it to the preview, a PDF or
 * an HTML page. The public print methods first settle which note to use, then have one of two
 * builders, for the sale or for the cancellation, turn it into a prepared report. The builders
 * stack bands from top to bottom through a small sheet helper, so the order of the calls is the
 * order on paper. Small text functions supply the consumer, address, payment and quantity strings,
 * and column texts are spaced or measured with the font they are printed in. The file exports
 * record the name they wrote once the export has succeeded.
 */
#include "danfce.h"

#include "danferl_desenho.h"

#include <fiscal/dfe/dfeutil.h>
#include <fiscal/nfe/exceptions.h>
#include <platform/report/engine.h>
#include <platform/report/html.h>
#include <platform/report/measure.h>
#include <platform/report/prepared.h>
#include <platform/report/render.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <algorithm>
#include <sstream>
#include <vector>

namespace fiscal::nfe::danfe {

namespace rpt = platform::report;
using platform::util::Trim;

// ---- options ----

TOrviNFeDANFCEClass::TOrviNFeDANFCEClass() = default;

// One line and two lines exclude each other, so switching one on switches the other off. Switching
// one off leaves the other alone, which allows a third state with both off; PrepararVenda then
// prints two rows plus the item's additional information.
void TOrviNFeDANFCEClass::SetImprimeEmUmaLinha(bool v) {
  if (v == umaLinha_) return;
  umaLinha_ = v;
  if (v) duasLinhas_ = false;
}

// Mirror of SetImprimeEmUmaLinha: the last option switched on wins.
void TOrviNFeDANFCEClass::SetImprimeEmDuasLinhas(bool v) {
  if (v == duasLinhas_) return;
  duasLinhas_ = v;
  if (v) umaLinha_ = false;
}

// Goes through the brand's code instead of the enumerator's number: code "06" becomes 6 and picks
// kNomes[5]. The names must therefore stay in the order of codes 01 to 27.
std::string DescricaoBandeira(TpcnBandeiraCartao b) {
  static const char* const kNomes[] = {
      "Visa",       "Mastercard", "American Express", "Sorocred", "Diners Club", "Elo",         "Hipercard",
      "Aura",       "Cabal",      "Alelo",            "Banes Card", "CalCard",   "Credz",       "Discover",
      "GoodCard",   "GreenCard",  "Hiper",            "JcB",      "Mais",        "MaxVan",      "Policard",
      "RedeCompras", "Sodexo",    "ValeCard",         "Verocheque", "VR",        "Ticket"};
  const std::string codigo = BandeiraCartaoToStr(b);
  // Code 99 would fall outside the 27 names, so it is answered before the index is worked out.
  if (codigo == "99") return "Outros";
  // The empty code of a brand not informed becomes 0, which the range test below turns into an
  // empty name.
  const int n = platform::sys::StrToIntDef(codigo, 0);
  return n >= 1 && n <= 27 ? kNomes[n - 1] : "";
}

// Joins the parts chosen in DescricaoPagamentos in a fixed order: type, brand, authorization. Type
// and brand bring a trailing blank that parts them from what follows; a missing authorization
// number adds nothing. If building the text throws, the payment is still described by its type.
std::string TOrviNFeDANFCEClass::ManterDescricaoPagamentos(const TpagCollectionItem& p) const {
  try {
    const std::string bandeira = DescricaoBandeira(p.tBand);
    const std::string aut = p.cAut.empty() ? "" : "- Aut: " + p.cAut;
    std::string r;
    if (DescricaoPagamentos.Contem(icaTipo)) r = DescricaoPagamento(p.tPag, p.xPag) + " ";
    if (DescricaoPagamentos.Contem(icaBandeira)) r += bandeira + " ";
    if (DescricaoPagamentos.Contem(icaAutorizacao)) r += aut;
    return r;
  } catch (const std::exception&) {
    return DescricaoPagamento(p.tPag, p.xPag) + " ";
  }
}

std::string IdentificacaoConsumidor(const TDest& d) {
  // A foreign identification wins over CNPJCPF. PrepararCancelamento looks for this exact opening
  // text to reword it, so the two have to change together.
  if (!Trim(d.idEstrangeiro).empty()) return "CONSUMIDOR Id. Estrangeiro: " + d.idEstrangeiro;
  const std::string doc = Trim(d.CNPJCPF);
  if (doc.empty()) return "CONSUMIDOR NÃO IDENTIFICADO";
  // The digits are padded on the left to the full length before formatting, which restores leading
  // zeros lost in a numeric field: "1234567890" becomes "01234567890".
  const std::string digitos = platform::util::OnlyNumbers(doc);
  if (doc.size() < 12) return "CONSUMIDOR CPF: " + FormatarCNPJouCPF(platform::util::PadLeft(digitos, 11, '0'));
  return "CONSUMIDOR CNPJ: " + FormatarCNPJouCPF(platform::util::PadLeft(digitos, 14, '0'));
}

// The recipient's street, number, complement, district and city, trimmed and
// joined by blanks.
std::string EnderecoConsumidor(const TDest& d) {
  std::string ender;
  const auto& e = d.EnderDest;
  for (const std::string& s : {e.xLgr, e.nro, e.xCpl, e.xBairro, e.xMun})
    if (!Trim(s).empty()) ender += (ender.empty() ? "" : " ") + Trim(s);
  return ender;
}

namespace {

// The text's characters, each as its UTF-8 bytes.
std::vector<std::string> Caracteres(const std::string& s) {
  // UTF-8 continuation bytes have the form 10xxxxxx, so masking with 0xC0 gives 0x80 for them and
  // they are taken along with the byte before. "ção" has five bytes and yields three entries.
  // Widths in the text functions are counted in these entries, which keeps accented letters whole
  // when a text is cut.
  std::vector<std::string> r;
  for (std::size_t i = 0; i < s.size();) {
    // Starting at one byte guarantees progress, even when the text begins with a stray
    // continuation byte.
    std::size_t n = 1;
    while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
    r.push_back(s.substr(i, n));
    i += n;
  }
  return r;
}

}  // namespace

// Returns a text of exactly n characters. The input is cut to n and trimmed; then each "|" is
// replaced by a share of the blanks needed to fill up. Without a "|" the blanks go at the end.
std::string JustificaTexto(const std::string& texto, std::size_t n) {
  std::vector<std::string> c = Caracteres(texto);
  if (c.size() > n) c.resize(n);
  while (!c.empty() && Trim(c.back()).empty()) c.pop_back();
  // Trimming comes after the cut and before the count, so blanks at the edges do not use up room
  // that belongs to the separators.
  std::size_t ini = 0;
  while (ini < c.size() && Trim(c[ini]).empty()) ++ini;
  c.erase(c.begin(), c.begin() + static_cast<std::ptrdiff_t>(ini));
  const auto separadores = static_cast<std::size_t>(std::count(c.begin(), c.end(), std::string("|")));
  std::string r;
  if (separadores == 0) {
    for (const std::string& x : c) r += x;
    return r + std::string(n > c.size() ? n - c.size() : 0, ' ');
  }
  const std::size_t letras = c.size() - separadores;
  // For "a|b|c" and n = 10 there are 3 letters and 2 separators, so 7 blanks to share: base 3 and
  // remainder 1. The result is a, 3 blanks, b, 4 blanks, c. As the text holds at most n characters
  // by now, a separator gets at least one blank.
  const std::size_t brancos = n > letras ? n - letras : 0;
  const std::size_t base = brancos / separadores, resto = brancos % separadores;
  std::size_t j = 0;
  for (const std::string& x : c) {
    if (x != "|") {
      r += x;
      continue;
    }
    // The remainder goes to the last separators, one blank apiece, so the gaps differ by one at
    // most.
    r += std::string(base + (j >= separadores - resto ? 1 : 0), ' ');
    ++j;
  }
  return r;
}

// Finds the widest spacing that fits by trial: it adds one character at a time until the measured
// text reaches the width, then goes back one step. If 40 characters are the first to reach it, 39
// are used. A text that is too wide at the first try keeps its own length, with single blanks for
// the separators.
std::string EspacejarTextoGrafico(const std::string& texto, double largura, const rpt::Font& fonte,
                                  const rpt::TextMeasurer& medida) {
  std::size_t n = Caracteres(texto).size();
  if (largura > 0) {
    // Bounded, so a measurer that answers nothing cannot loop forever.
    const std::size_t limite = n + 4096;
    do ++n;
    while (n < limite && medida.width(fonte, JustificaTexto(texto, n)) < largura);
  }
  return JustificaTexto(texto, n > 0 ? n - 1 : 0);
}

// ---- layout ----

namespace {

std::string Dinheiro(Currency v) { return FormatarNumero(v.ToDouble(), ",0.00"); }

// Pixels at 96 dpi into millimetres; pixel font heights into points.
double Mm(double px) { return px * 25.4 / 96.0; }
// There are 72 points to 96 pixels, so a text asked for at 8 px is set in 6 pt.
double Pt(double px) { return px * 0.75; }

// Adds bands to a report held by reference, so it must not outlive that report. The references it
// returns let a caller change a band or a text after it was added, as is done for the red notices.
struct Folha {
  rpt::Report& r;
  double largura;  // printable width, mm
  // One band per block, printed once, growing to its texts.
  rpt::Band& Banda(const std::string& nome) {
    auto& b = r.addBand(rpt::BandKind::MasterData, 1);
    b.name = nome;
    b.canGrow = true;
    return b;
  }
  // A line of text in its own band; the band takes the text's height.
  rpt::TextObject& Linha(const std::string& nome, const std::string& texto, double px, bool negrito = false,
                         rpt::HAlign a = rpt::HAlign::Center) {
    auto& b = Banda(nome);
    desenho::Pincel p{b, "Arial"};
    // The extra 0.6 mm gives the letters room above and below: 9 px is about 2.4 mm, so the band
    // starts at about 3 mm and can grow from there.
    const double h = Mm(px) + 0.6;
    b.height = h;
    auto& t = p.Texto(0, 0, largura, h, texto, Pt(px), negrito, a);
    t.canGrow = true;
    return t;
  }
  // A caption at the left and its value at the right, on one line.
  void Par(const std::string& nome, const std::string& legenda, const std::string& valor, double px = 9,
           bool negrito = false) {
    auto& b = Banda(nome);
    desenho::Pincel p{b, "Arial"};
    const double h = Mm(px) + 0.6;
    b.height = h;
    // Both boxes take 65 percent of the width and overlap in the middle: at 60 mm the caption
    // covers 0 to 39 and the value 21 to 60. Opposite alignments keep them apart as long as the
    // two texts together fit the line.
    p.Texto(0, 0, largura * 0.65, h, legenda, Pt(px), negrito);
    p.Texto(largura * 0.35, 0, largura * 0.65, h, valor, Pt(px), negrito, rpt::HAlign::Right);
  }
  void Regua(const std::string& nome) {
    auto& b = Banda(nome);
    // The band has a fixed height, with the line drawn at its middle.
    b.height = 1.2;
    b.canGrow = false;
    desenho::Pincel p{b};
    p.Linha(0, 0.6, largura, 0);
  }
};

// Parts that are blank are left out together with the separator in front of them, so no stray
// comma or dash remains. A CEP of 0 counts as absent.
std::string EnderecoEmitente(const TNFe& n) {
  const auto& e = n.Emit.EnderEmit;
  std::string s = e.xLgr;
  if (!Trim(e.nro).empty()) s += ", " + e.nro;
  if (!Trim(e.xCpl).empty()) s += " " + e.xCpl;
  if (!Trim(e.xBairro).empty()) s += " " + e.xBairro;
  if (!Trim(e.xMun).empty()) s += " - " + e.xMun;
  if (!Trim(e.UF).empty()) s += " - " + e.UF;
  if (e.CEP > 0) s += " " + FormatarCEP(e.CEP);
  if (!Trim(e.fone).empty()) s += " Fone: " + FormatarFone(e.fone);
  if (!Trim(n.Emit.IE).empty()) s += " I.E.: " + n.Emit.IE;
  return s;
}

// With the option on, number 1234 prints as "000001234"; otherwise it is printed as it stands.
std::string NumeroDoDocumento(const TOrviNFeDANFCEClass& d, const TNFe& n) {
  return d.FormatarNumeroDocumento ? platform::util::PadLeft(std::to_string(n.Ide.nNF), 9, '0')
                                   : std::to_string(n.Ide.nNF);
}

// The item's quantity in the configured form; with a number of places, a
// quantity holding more of them (qCom keeps four) shows them all, so a
// weight is never printed rounded.
std::string QuantidadeDoItem(const TOrviNFeDANFCEClass& d, Currency q) {
  if (d.CasasDecimais.Formato != tdetInteger) return d.FormatarQuantidade(q.ToDouble());
  // Raw holds the quantity as an integer with four decimal places, so dropping trailing zeros
  // gives the places in use: 1.25 is 12500, loses two zeros and needs 2 places; 0.1235 needs all
  // 4. The count stops at 0, which also ends the loop for a quantity of zero.
  int casas = 4;
  for (std::int64_t r = q.Raw() < 0 ? -q.Raw() : q.Raw(); casas > 0 && r % 10 == 0; r /= 10) --casas;
  if (casas <= d.CasasDecimais.qCom()) return d.FormatarQuantidade(q.ToDouble());
  return FormatarNumero(q.ToDouble(), MascaraCasas(casas));
}

std::string ChaveAgrupada(const TNFe& n) { return dfe::FormatarChaveAcesso(ChaveDoId(n.infNFe.ID)); }

// One line of a column beside a picture: its name, text and weight.
struct LinhaColuna {
  std::string nome, texto;
  bool negrito = false;
};

// The lines stacked from y at x, each as tall as its wrapped text in Arial
// `px`; blank lines are left out. Returns the y below the last line.
double Coluna(rpt::Band& b, double x, double y, double w, const std::vector<LinhaColuna>& linhas, double px,
              rpt::HAlign a = rpt::HAlign::Left) {
  // Heights are worked out here with the Qt measurer because the caller needs the end of the
  // column at once, to size the band or to start the next column.
  const rpt::QtTextMeasurer medida;
  desenho::Pincel p{b, "Arial"};
  for (const LinhaColuna& l : linhas) {
    if (Trim(l.texto).empty()) continue;
    // The height of 1 is a placeholder. The object has to exist first, since its padding and font
    // are needed for the measuring.
    auto& t = p.Texto(x, y, w, 1, l.texto, Pt(px), l.negrito, a, l.nome);
    // Lines are broken at the width left between the paddings, and the two paddings are added
    // again to the height, so the box matches the text it holds.
    const std::size_t n = rpt::breakLines(l.texto, w - 2 * t.padding, true, t.font, medida).size();
    t.height = static_cast<double>(std::max<std::size_t>(n, 1)) * medida.lineHeight(t.font) + 2 * t.padding;
    y += t.height;
  }
  return y;
}

void Emitente(Folha& f, const TOrviNFeDANFCeFortes& d, const TNFe& n) {
  // With the trade name switched off the text is empty and Coluna skips it, so neither layout
  // below needs a test of its own.
  const LinhaColuna fantasia{"lNomeFantasia", d.ImprimeNomeFantasia ? n.Emit.xFant : "", true};
  const LinhaColuna razao{"lRazaoSocial", "CNPJ: " + FormatarCNPJouCPF(n.Emit.CNPJCPF) + " " + n.Emit.xNome};
  const LinhaColuna endereco{"lEndereco", EnderecoEmitente(n)};
  auto& b = f.Banda("rlbDadosCliche");
  // The height is set by hand from what Coluna returns, so the band must not grow by itself.
  b.canGrow = false;
  const double larguraLogo = Mm(d.TamanhoLogoWidth), alturaLogo = Mm(d.TamanhoLogoHeight);
  auto& logo = b.add<rpt::PictureObject>(0, 0, larguraLogo, alturaLogo);
  logo.name = "imgLogo";
  // The picture is added before the logo is loaded into it. The result decides the layout: the
  // side-by-side form needs both a logo and the option, and without a logo the texts take the full
  // width.
  const bool temLogo = TDFeReportFortes::CarregarLogo(logo, d);
  if (temLogo && d.ImprimeLogoLateral) {
    // The logo at the top left, the emitter's lines left-justified beside it.
    const double x = larguraLogo + 1;
    double y = Coluna(b, x, 0, f.largura - x, {fantasia}, 12);
    y = Coluna(b, x, y, f.largura - x, {razao, endereco}, 8);
    // Picture and texts stand side by side, so the taller of the two sets the height.
    b.height = std::max(alturaLogo, y) + 0.5;
    return;
  }
  // Without it the logo stands above the centred texts.
  double y = 0;
  if (temLogo) {
    // Centres the logo: 20 mm wide on a 60 mm sheet, it starts at 20. The texts then begin 1 mm
    // below it.
    logo.x = (f.largura - larguraLogo) / 2;
    y = alturaLogo + 1;
  } else {
    // The empty picture stays in the band but is hidden, and y remains 0 so that no gap is left
    // for it.
    logo.visible = false;
  }
  y = Coluna(b, 0, y, f.largura, {fantasia}, 12, rpt::HAlign::Center);
  y = Coluna(b, 0, y, f.largura, {razao, endereco}, 8, rpt::HAlign::Center);
  b.height = y + 0.5;
}

void QRCode(rpt::Band& b, double x, double y, double lado, const std::string& conteudo) {
  auto& qr = b.add<rpt::BarcodeObject>(x, y, lado, lado);
  qr.name = "imgQRCode";
  qr.type = rpt::BarcodeType::QrCode;
  qr.data = conteudo;
  qr.quietZone = 1;
}

}  // namespace

// Default margins in millimetres; the builders subtract the left and right ones from the roll's
// width to get the printable width.
TOrviNFeDANFCeFortes::TOrviNFeDANFCeFortes() {
  MargemSuperior = 8;
  MargemInferior = 8;
  MargemEsquerda = 6;
  MargemDireita = 5.1;
}

// A note passed in wins over the component's first note. With neither, this throws before anything
// is laid out. The result is a reference, so the note has to stay alive while the receipt is being
// built.
const TNFe& TOrviNFeDANFCeFortes::Documento(const TNFe* nfe) const {
  if (nfe) return *nfe;
  if (!orviNFe_ || orviNFe_->NotasFiscaisCount() == 0) throw EOrviNFeException("Componente OrviNFe não atribuído");
  return orviNFe_->NotaFiscal(0);
}

// A document name set by the user replaces the title built from the key, and then the cancellation
// mark is not added either.
std::string TOrviNFeDANFCeFortes::Titulo(const TNFe& n, bool cancelamento) const {
  if (!NomeDocumento().empty()) return NomeDocumento();
  return ChaveDoId(n.infNFe.ID) + (cancelamento ? "-cancelado" : "") + "-nfe.xml";
}

// Builds the sale receipt in four blocks: header, items, totals with payments, and the key with
// consumer and QR code. The short form drops the column captions and the items but keeps the
// totals; switching ImprimeItens off has the same effect as asking for it.
rpt::PreparedReport TOrviNFeDANFCeFortes::PrepararVenda(const TNFe& n, bool resumidoPedido) {
  rpt::Report r;
  const double largura = Mm(LarguraBobina);
  r.page.width = largura;
  r.page.height = FormularioContinuo ? 0 : 0;  // a roll: as long as its content
  r.page.margins = {MargemEsquerda, MargemSuperior, MargemDireita, MargemInferior};
  r.title = Titulo(n, false);
  Folha f{r, largura - MargemEsquerda - MargemDireita};
  const bool resumido = resumidoPedido || !ImprimeItens;
  const bool homologacao = n.Ide.tpAmb == taHomologacao;
  const bool contingencia = n.Ide.tpEmis != teNormal;
  // A blank protocol stands for a note without authorization; it decides below between the
  // protocol lines and the pending notices.
  const bool semProtocolo = Trim(n.procNFe.nProt).empty();

  // A. Header.
  Emitente(f, *this, n);
  f.Linha("rlbMsgDANFe", "DOCUMENTO AUXILIAR DA NOTA FISCAL DE CONSUMIDOR ELETRÔNICA", 7, true);
  if (contingencia || homologacao) {
    std::string aviso;
    if (homologacao) aviso = "EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO\nSEM VALOR FISCAL";
    if (contingencia && semProtocolo)
      aviso += std::string(aviso.empty() ? "" : "\n") + "EMITIDA EM CONTINGÊNCIA\nPendente de Autorização";
    auto& t = f.Linha("rlbMsgContingencia", aviso, 9, true);
    t.fill = rpt::Color::parse("#C0C0C0");
  }
  const rpt::QtTextMeasurer medida;
  if (!resumido) {
    // The text object is made empty first because the spacing is measured with its own font.
    // Taking 10 px off the width, about 2.6 mm, keeps the caption clear of the edge.
    auto& t = f.Linha("rlbLegenda", "", 8, true, rpt::HAlign::Right);
    t.text = EspacejarTextoGrafico("#|Cód|Descrição|Qtd|Un|Vl Unit.|Vl Total", f.largura - Mm(10), t.font, medida);
  }

  // B. Items.
  if (!resumido) {
    for (int i = 0; i < n.Det.Count(); ++i) {
      const TProd& p = n.Det[i].Prod;
      // An item without a number takes its position, so the first one prints as "001".
      const std::string numero = platform::util::PadLeft(std::to_string(p.nItem > 0 ? p.nItem : i + 1), 3, '0');
      const std::string codigo = ManterCodigo(p.cEAN, p.cProd);
      const std::string qtd = QuantidadeDoItem(*this, p.qCom);
      const std::string vun = FormatarValorUnitario(p.vUnCom);
      auto& b = f.Banda("rlbDetItem");
      desenho::Pincel pi{b, FonteLinhaItem};
      const double h = Mm(11);
      if (ImprimeEmUmaLinha()) {
        const std::string fim = " " + qtd + " " + Trim(p.uCom) + " X " + vun + " " + Dinheiro(p.vProd);
        auto& t = pi.Texto(0, 0, f.largura, h, numero + " " + codigo + " " + Trim(p.xProd) + fim, TamanhoFonteLinhaItem);
        t.canGrow = true;
        b.height = h;
      } else {
        std::string l1 = numero + " " + codigo + " " + Trim(p.xProd);
        // The additional information appears just when neither line option is on; the two-line
        // form leaves it out to keep its length.
        if (!ImprimeEmDuasLinhas()) {
          const std::string inf = ManterinfAdProd(n, i);
          if (!Trim(inf).empty()) l1 += "\n" + inf;
        }
        auto& t = pi.Texto(0, 0, f.largura, h, l1, TamanhoFonteLinhaItem);
        t.canGrow = true;
        auto& t2 = pi.Texto(0, h, f.largura * 0.7, h, "", TamanhoFonteLinhaItem);
        // The separators at both ends take a share of the blanks too, so quantity and price stand
        // away from the edges instead of being pushed against them.
        t2.text = EspacejarTextoGrafico("| " + qtd + "|" + Trim(p.uCom) + " X " + vun + "|", t2.width - Mm(10),
                                        t2.font, medida);
        // The row is filled with blanks up to nearly its full width, and wrapping could break it
        // at one of them.
        t2.wordWrap = false;
        pi.Texto(f.largura * 0.7, h, f.largura * 0.3, h, Dinheiro(p.vProd), TamanhoFonteLinhaItem, false,
                 rpt::HAlign::Right);
        b.height = 2 * h;
      }
      const double desconto = CalcularValorDescontoItem(n, i);
      if (ImprimeDescAcrescItem && desconto > 0) {
        f.Par("rlbDescItem", "Desconto", FormatarNumero(-desconto, ",0.00"), 8);
        // With insurance or other charges on the item, the net value is left to the surcharge
        // lines below, which count them as well. An item with a discount of 2.00 and other charges
        // of 1.00 thus shows one net value, not two.
        if ((p.vFrete + p.vSeg + p.vOutro) <= Currency())
          f.Par("rlbDescItemLiquido", "Valor Líquido",
                FormatarNumero(CalcularValorLiquidoItem(n, i, {TVLDesconto}), ",0.00"), 8);
      }
      if (ImprimeDescAcrescItem && p.vFrete > Currency()) f.Par("rlbFreteItem", "Frete", "+" + Dinheiro(p.vFrete), 8);
      const Currency outros = p.vSeg + p.vOutro;
      if (ImprimeDescAcrescItem && outros > Currency()) {
        f.Par("rlbOutroItem", "Acréscimo", "+" + Dinheiro(outros), 8);
        f.Par("rlbOutroItemLiquido", "Valor Líquido",
              FormatarNumero(CalcularValorLiquidoItem(n, i, {TVLFrete, TVLDesconto, TVLOutros}), ",0.00"), 8);
      }
    }
    f.Regua("rlbGap");
  }

  // C. Totals and payments.
  const auto& t = n.Total.ICMSTot;
  // Counts the item lines, not the quantities: three lines print "003", whatever was bought on
  // them.
  f.Par("rlbTotalItens", "QTD. TOTAL DE ITENS", platform::util::PadLeft(std::to_string(n.Det.Count()), 3, '0'), 9, true);
  // Goods and services before discounts and charges, which follow on lines of their own.
  f.Par("rlbTotal", "VALOR TOTAL R$", Dinheiro(t.vProd + n.Total.ISSQNtot.vServ), 9, true);
  const double descTotal = CalcularValorDescontoTotal(n);
  if (descTotal > 0) f.Par("rlbTotalDesconto", "Descontos R$", "-" + FormatarNumero(descTotal, ",0.00"));
  if (t.vFrete > Currency()) f.Par("rlbTotalFrete", "Frete R$", "+" + Dinheiro(t.vFrete));
  if (t.vSeg + t.vOutro > Currency()) f.Par("rlbTotalAcrescimo", "Acréscimos R$", "+" + Dinheiro(t.vSeg + t.vOutro));
  // The amount to pay is printed when a charge or discount of the note makes it differ from the
  // total above.
  if (t.vFrete + t.vSeg + t.vOutro > Currency() || t.vDesc > Currency())
    f.Par("rlbTotalAPagar", "VALOR A PAGAR R$", Dinheiro(t.vNF), 9, true);
  f.Par("rlbPagamentoTitulo", "FORMA DE PAGAMENTO", "Valor Pago", 9, true);
  for (int i = 0; i < n.pag.Count(); ++i) f.Par("rlbPagamento", ManterDescricaoPagamentos(n.pag[i]), Dinheiro(n.pag[i].vPag));
  // The change recorded in the note wins; the class's own vTroco fills in when the note has zero.
  const Currency troco = n.pag.vTroco != Currency() ? n.pag.vTroco : vTroco;
  if (troco > Currency()) f.Par("rlbTroco", "Troco R$", Dinheiro(troco));

  // D. Key, consumer, fiscal message and QR code.
  f.Regua("rlbChaveDeAcessoRegua");
  f.Linha("lTitConsulteChave", "Consulte pela Chave de Acesso em", 9, true);
  std::string url = n.infNFeSupl.urlChave;
  if (Trim(url).empty() && orviNFe_) url = orviNFe_->GetURLConsultaNFCe(n.Ide.cUF, n.Ide.tpAmb, n.infNFe.Versao);
  f.Linha("lURLConsulta", url, 8);
  // In normal emission a status of 0 means no answer has been recorded, and the notice takes the
  // place of the key. A contingency note keeps its key even with status 0, since the customer gets
  // it before the authorization.
  if (n.Ide.tpEmis == teNormal && n.procNFe.cStat == 0) {
    f.Linha("lChaveDeAcesso", "NFC-E NÃO ENVIADA PARA SEFAZ", 9, true).font.color = rpt::Color::parse("red");
  } else {
    f.Linha("lChaveDeAcesso", ChaveAgrupada(n), 8);
  }
  // The consumer, number, protocol and fiscal-message lines, below the key
  // or beside the QR code.
  const std::string consumidor = IdentificacaoConsumidor(n.Dest);
  // The name is printed next to a CNPJ or CPF; a consumer who gave just a name is not shown by it.
  const std::string nomeConsumidor =
      !Trim(n.Dest.CNPJCPF).empty() && !Trim(n.Dest.xNome).empty() ? n.Dest.xNome : "";
  const std::string ender = EnderecoConsumidor(n.Dest);
  const std::string via = semProtocolo ? std::string(" Via ") + (ViaConsumidor ? "Consumidor" : "Empresa") : "";
  const std::string numero = NumeroDoDocumento(*this, n);
  const std::string serie = platform::util::PadLeft(std::to_string(n.Ide.serie), 3, '0');
  const std::string protocolo = semProtocolo ? "" : "Protocolo de Autorização: " + Trim(n.procNFe.nProt);
  const std::string autorizacao = semProtocolo || n.procNFe.dhRecbto == 0
                                      ? ""
                                      : "Data de Autorização " + FormatarDataHora(n.procNFe.dhRecbto);
  const std::string contingenciaTexto = contingencia && semProtocolo ? "EMITIDA EM CONTINGÊNCIA\nPendente de Autorização" : "";
  std::string mensagem;
  if (homologacao) mensagem = "EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO\nSEM VALOR FISCAL";
  if (!Trim(n.procNFe.xMsg).empty()) mensagem += std::string(mensagem.empty() ? "" : "\n") + n.procNFe.xMsg;
  // The stored QR text is preferred. The component builds one when the field is blank, and without
  // a component it stays empty.
  std::string qr = Trim(n.infNFeSupl.qrCode);
  if (qr.empty() && orviNFe_) qr = orviNFe_->GetURLQRCode(n);
  // 144 px is 38.1 mm; a narrower sheet limits the code to its printable width.
  const double ladoQR = std::min(f.largura, Mm(144));

  f.Regua("rlbConsumidorRegua");
  if (!ImprimeQRCodeLateral) {
    f.Linha("lConsumidor", consumidor, 9, true);
    if (!nomeConsumidor.empty()) f.Linha("lNomeConsumidor", nomeConsumidor, 9);
    if (!ender.empty()) f.Linha("lEnderecoConsumidor", ender, 9);
    f.Linha("lNumeroSerie", "NFC-e nº " + numero + " Série " + serie + " " + FormatarDataHora(n.Ide.dEmi) + via, 9,
            true);
    if (!protocolo.empty()) f.Linha("lProtocolo", protocolo, 9);
    if (!autorizacao.empty()) f.Linha("lDataAutorizacao", autorizacao, 9);
    if (!contingenciaTexto.empty()) f.Linha("lContingencia", contingenciaTexto, 9, true);
  }
  // Stands between the two layout branches so that the notice is printed with either of them,
  // above the QR code.
  if (NFeCancelada) f.Linha("lCancelada", "NFC-e CANCELADA", 9, true);
  if (!ImprimeQRCodeLateral) {
    if (!mensagem.empty()) f.Linha("lMensagemFiscal", mensagem, 9, true);
    auto& b = f.Banda("rlbQRCode");
    // The code starts 0.5 mm down and the band is 1 mm taller than it, which leaves the same space
    // below.
    b.height = ladoQR + 1;
    b.canGrow = false;
    QRCode(b, (f.largura - ladoQR) / 2, 0.5, ladoQR, qr);
  } else {
    // The QR code in its panel at the left, the lines at its right.
    auto& b = f.Banda("rlbQRLateral");
    b.canGrow = false;
    QRCode(b, 0, 0.5, ladoQR, qr);
    const double x = ladoQR + 1;
    // Coluna skips blank texts, so name, address, protocol and notices can be passed here without
    // the tests the other layout needs.
    const double h = Coluna(b, x, 0, f.largura - x,
                            {{"lConsumidorLateral", consumidor, true},
                             {"lNomeConsumidorLateral", nomeConsumidor, true},
                             {"lEnderecoConsumidorLateral", ender},
                             {"lNumeroSerieLateral", "NFC-e nº " + numero + " \nSérie " + serie + " \n" +
                                                         FormatarDataHora(n.Ide.dEmi) + "\n" + via,
                              true},
                             {"lProtocoloLateral", protocolo, true},
                             {"lDataAutorizacaoLateral", autorizacao, true},
                             {"lContingenciaLateral", contingenciaTexto, true},
                             {"lMensagemFiscalLateral", mensagem}},
                            8);
    b.height = std::max(h, ladoQR + 1);
  }
  std::vector<std::string> obs;
  if (ImprimeInfContr)
    for (int i = 0; i < n.InfAdic.obsCont.Count(); ++i)
      obs.push_back(n.InfAdic.obsCont[i].xCampo + ": " + n.InfAdic.obsCont[i].xTexto);
  if (!Trim(n.InfAdic.infCpl).empty()) obs.push_back(Trim(n.InfAdic.infCpl));
  // The street decides whether there is a delivery block; without it the other delivery fields are
  // ignored.
  if (!Trim(n.Entrega.xLgr).empty()) {
    obs.push_back("INFORMAÇÕES SOBRE A ENTREGA");
    if (!Trim(n.Entrega.xNome).empty()) obs.push_back(Trim(n.Entrega.xNome));
    std::string ender;
    for (const std::string* c : {&n.Entrega.xLgr, &n.Entrega.nro, &n.Entrega.xCpl, &n.Entrega.xBairro,
                                 &n.Entrega.xMun, &n.Entrega.UF})
      if (!Trim(*c).empty()) ender += (ender.empty() ? "" : " ") + Trim(*c);
    obs.push_back(ender);
  }
  if (!obs.empty()) {
    std::string memo;
    for (const std::string& l : obs) memo += (memo.empty() ? "" : "\n") + l;
    // The configured break marker is turned into a real line break after joining, so it also works
    // inside the contributor's observations.
    f.Linha("rlmObsContrib",
            platform::util::StringReplace(memo, CaractereQuebraDeLinha(), "\n", platform::util::rfReplaceAll), 8,
            false, rpt::HAlign::Left);
  }
  // The three shares come from the class's own fields, not from the note. If they add up to zero,
  // the separate form falls through to the note's total vTotTrib, provided that is above zero.
  const double tributos = vTribFed + vTribEst + vTribMun;
  auto valor = [](double v) { return FormatarNumero(v, ",0.00"); };
  if (ImprimeTributos == trbSeparadamente && tributos > 0)
    f.Linha("lTitLei12741", "Tributos Incidentes Lei Federal 12.741/12 - Total R$ " + valor(tributos) + " Federal R$ " +
                                valor(vTribFed) + " Estadual R$ " + valor(vTribEst) + " Municipal R$ " +
                                valor(vTribMun),
            8);
  else if (ImprimeTributos != trbNenhum && n.Total.ICMSTot.vTotTrib > Currency())
    f.Linha("lTitLei12741", "Tributos Totais Incidentes(Lei Federal 12.741/12): R$ " + Dinheiro(n.Total.ICMSTot.vTotTrib),
            8);
  auto& sis = f.Linha("lSistema", Sistema.empty() ? "Projeto Orvi  " : Sistema + "        ", 8, true, rpt::HAlign::Right);
  sis.font.italic = true;
  auto& fim = f.Banda("pGap");
  // A last empty band keeps blank paper after the text on the roll.
  fim.height = Mm(EspacoFinal);
  fim.canGrow = false;

  rpt::PrepareOptions opcoes;
  return rpt::prepare(r, opcoes);
}

// A separate layout for the cancelled document, without items, totals or payments. It reuses the
// address, consumer, number and QR helpers, so a change to those shows on both receipts.
rpt::PreparedReport TOrviNFeDANFCeFortes::PrepararCancelamento(const TNFe& n) {
  rpt::Report r;
  const double largura = Mm(LarguraBobina);
  r.page.width = largura;
  r.page.height = 0;
  r.page.margins = {MargemEsquerda, MargemSuperior, MargemDireita, MargemInferior};
  r.title = Titulo(n, true);
  Folha f{r, largura - MargemEsquerda - MargemDireita};
  f.Linha("lNomeFantasiaCanc", n.Emit.xFant, 15, true);
  f.Linha("lRazaoSocialCanc", n.Emit.xNome, 9);
  f.Linha("lCNPJCanc", "CNPJ:" + n.Emit.CNPJCPF + (Trim(n.Emit.IE).empty() ? "" : " IE:" + n.Emit.IE) +
                           (Trim(n.Emit.IM).empty() ? "" : " IM:" + n.Emit.IM),
          9);
  f.Linha("lEnderecoCanc", EnderecoEmitente(n), 8);
  f.Regua("rlbCabecalhoCancRegua");
  f.Linha("lTitulosCanc", "DANFE NFC-e - Documento Auxiliar\nDOCUMENTO CANCELADO\nda Nota Fiscal Eletrônica para "
                          "Consumidor Final",
          11, true);
  if (!Trim(n.InfAdic.infCpl).empty()) {
    f.Linha("lMsgContribCanc", "AREA DE MENSAGEM DE INTERESSE DO CONTRIBUINTE", 8, true);
    f.Linha("lInfCplCanc", platform::util::StringReplace(n.InfAdic.infCpl, CaractereQuebraDeLinha(), "\n",
                                                         platform::util::rfReplaceAll),
            8, false, rpt::HAlign::Left);
  }
  f.Regua("rlbConsumidorCancRegua");
  f.Linha("lTitConsumidorCanc", "CONSUMIDOR", 9, true);
  std::string consumidor = IdentificacaoConsumidor(n.Dest);
  // Rewords the foreign identification for this layout by matching the opening text of
  // IdentificacaoConsumidor.
  if (consumidor.rfind("CONSUMIDOR Id. Estrangeiro: ", 0) == 0)
    consumidor = "CONSUMIDOR ID Estrangeiro: " + n.Dest.idEstrangeiro;
  // The name follows a foreign identification here as well, whereas PrepararVenda asks for a CNPJ
  // or CPF.
  if (!Trim(n.Dest.CNPJCPF).empty() || !Trim(n.Dest.idEstrangeiro).empty()) consumidor += " " + n.Dest.xNome;
  if (const std::string ender = EnderecoConsumidor(n.Dest); !ender.empty()) consumidor += "\n" + ender;
  f.Linha("lConsumidorCanc", consumidor, 9);
  f.Regua("rlbMensagemFiscalCancRegua");
  // One notice at most is printed: homologation hides contingency, unlike in the sale header,
  // where both can stand together.
  if (n.Ide.tpAmb == taHomologacao) f.Linha("lMsgFiscalCanc", "EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL", 8, true);
  else if (n.Ide.tpEmis != teNormal) f.Linha("lMsgFiscalCanc", "EMITIDA EM CONTINGÊNCIA", 8, true);
  f.Linha("lNumeroCanc", "Número " + NumeroDoDocumento(*this, n) + " - Série " +
                             platform::util::PadLeft(std::to_string(n.Ide.serie), 3, '0'),
          9);
  f.Linha("lEmissaoCanc", "Emissão " + FormatarDataHora(n.Ide.dEmi) + " - Via " +
                              (ViaConsumidor ? "Consumidor" : "Estabelecimento"),
          9);
  f.Regua("rlbChaveCancRegua");
  std::string url = n.infNFeSupl.urlChave;
  if (Trim(url).empty() && orviNFe_) url = orviNFe_->GetURLConsultaNFCe(n.Ide.cUF, n.Ide.tpAmb, n.infNFe.Versao);
  f.Linha("lConsultaCanc", "Consulte pela Chave de Acesso em " + url, 7);
  f.Linha("lTitChaveCanc", "CHAVE DE ACESSO", 9, true);
  // The test looks at the status alone, so here a contingency note with status 0 gets the notice
  // instead of its key.
  if (n.procNFe.cStat == 0) f.Linha("lChaveCanc", "NFC-E NÃO ENVIADA PARA SEFAZ", 9, true).font.color = rpt::Color::parse("red");
  else f.Linha("lChaveCanc", ChaveAgrupada(n), 9);
  if (NFeCancelada) f.Linha("lCanceladaCanc", "NFC-e CANCELADA", 9, true);
  if (!Trim(n.procNFe.xMsg).empty()) f.Linha("lXMsgCanc", n.procNFe.xMsg, 9);
  f.Regua("rlbRodapeCancRegua");
  f.Linha("lConsultaQRCanc", "Consulta via leitor de QR Code", 9);
  {
    std::string qr = Trim(n.infNFeSupl.qrCode);
    if (qr.empty() && orviNFe_) qr = orviNFe_->GetURLQRCode(n);
    auto& b = f.Banda("rlbQRCodeCanc");
    const double lado = std::min(f.largura, Mm(144));
    b.height = lado + 1;
    b.canGrow = false;
    QRCode(b, (f.largura - lado) / 2, 0.5, lado, qr);
  }
  f.Linha("lProtocoloCanc", "Protocolo de Autorização: " + n.procNFe.nProt + " " +
                                (n.procNFe.dhRecbto == 0 ? std::string() : FormatarDataHora(n.procNFe.dhRecbto)),
          8, true);
  f.Linha("lSistemaCanc", Sistema.empty() ? "Projeto Orvi" : Sistema + "        ", 8, true, rpt::HAlign::Right);
  auto& fim = f.Banda("pGapCanc");
  fim.height = Mm(EspacoFinal);
  fim.canGrow = false;
  rpt::PrepareOptions opcoes;
  return rpt::prepare(r, opcoes);
}

void TOrviNFeDANFCeFortes::Saida(const rpt::PreparedReport& job, const TNFe& n, bool cancelamento) {
  // The receipt's form carries the PDF and the HTML filters: its preview saves as either.
  TPreviaDFe previa;
  previa.html = true;
  previa.criador = "Projeto Orvi";
  // The file name suggested by the preview is built from the key, while the window title follows
  // NomeDocumento when one is set.
  previa.arquivo = PathPDF() + ChaveDoId(n.infNFe.ID) + "-nfe.pdf";
  TDFeReportFortes::Mostrar(*this, job, Titulo(n, cancelamento), OnPreview, previa);
}

std::string TOrviNFeDANFCeFortes::ArquivoPDF_(const TNFe& n, TOrviNFeDANFCeFiltro filtro) {
  // An HTML page named .pdf would open as a broken PDF: the default name takes the filter's extension.
  std::string nome = NomeDocumento().empty() ? ChaveDoId(n.infNFe.ID) + (filtro == fiHTML ? "-nfe.html" : "-nfe.pdf")
                                             : NomeDocumento();
  // A name without a folder is placed under PathPDF; one with a path is kept. No separator is
  // added here, so PathPDF has to end with one.
  if (platform::sys::ExtractFilePath(nome).empty()) nome = PathPDF() + nome;
  return TDFeReportFortes::AjustarFiltroPDF(*this, nome);
}

void TOrviNFeDANFCeFortes::ImprimirDANFE(const TNFe* nfe) {
  // The note is settled once and used for both layout and title, so the two cannot refer to
  // different notes.
  const TNFe& n = Documento(nfe);
  Saida(PrepararVenda(n, false), n, false);
}

void TOrviNFeDANFCeFortes::ImprimirDANFEResumido(const TNFe* nfe) {
  const TNFe& n = Documento(nfe);
  Saida(PrepararVenda(n, true), n, false);
}

void TOrviNFeDANFCeFortes::ImprimirDANFECancelado(const TNFe* nfe) {
  const TNFe& n = Documento(nfe);
  Saida(PrepararCancelamento(n), n, true);
}

void TOrviNFeDANFCeFortes::ImprimirDANFEPDF(const TNFe* nfe) {
  // Cleared first and set again after an export has succeeded, so after a failure at the first
  // note the name is empty. When several notes are exported, it ends up holding the last file.
  arquivoPDF_.clear();
  auto um = [&](const TNFe& n) {
    const std::string nome = ArquivoPDF_(n);
    rpt::PdfInfo info;
    info.creator = "Projeto Orvi";
    info.title = Titulo(n, false);
    rpt::exportPdf(PrepararVenda(n, false), nome, info);
    arquivoPDF_ = nome;
  };
  // A given note, or no component at all, means a single export, and in the second case without a
  // note Documento throws. Otherwise the loop covers the loaded notes, and with none loaded it
  // simply writes nothing.
  if (nfe || !orviNFe_) {
    um(Documento(nfe));
    return;
  }
  // Sets the shared index back to 0 when the function is left, also by an exception; a later
  // single print would otherwise start with the index of the last note.
  struct Volta {
    int& i;
    ~Volta() { i = 0; }
  } volta{FIndexImpressaoIndividual};
  for (int i = 0; i < orviNFe_->NotasFiscaisCount(); ++i) {
    // Set before the layout starts, so that code reading the index while the receipt is built
    // finds the current note.
    FIndexImpressaoIndividual = i;
    um(orviNFe_->NotaFiscal(i));
  }
}

// Writing to a stream leaves arquivoPDF_ as it was, since there is no file to name.
void TOrviNFeDANFCeFortes::ImprimirDANFEPDF(std::ostream& stream, const TNFe* nfe) {
  rpt::exportPdf(PrepararVenda(Documento(nfe), false), stream);
}

void TOrviNFeDANFCeFortes::ImprimirDANFEResumidoPDF(const TNFe* nfe) {
  const TNFe& n = Documento(nfe);
  const std::string nome = ArquivoPDF_(n);
  rpt::exportPdf(PrepararVenda(n, true), nome);
  // Recorded after the export, so an export that throws does not leave the name of an unfinished
  // file here.
  arquivoPDF_ = nome;
}

void TOrviNFeDANFCeFortes::ImprimirEVENTOPDF(const TNFe* nfe) {
  const TNFe& n = Documento(nfe);
  const std::string nome = ArquivoPDF_(n);
  // The event export uses the cancellation layout, without a check that the note was cancelled.
  rpt::exportPdf(PrepararCancelamento(n), nome);
  arquivoPDF_ = nome;
}

void TOrviNFeDANFCeFortes::ImprimirEVENTOPDF(std::ostream& stream, const TNFe* nfe) {
  rpt::exportPdf(PrepararCancelamento(Documento(nfe)), stream);
}

void TOrviNFeDANFCeFortes::ImprimirDANFEHTML(const TNFe* nfe) {
  arquivoPDF_.clear();
  const TNFe& n = Documento(nfe);
  // Asking with fiHTML gives the default name the .html ending; a name set in NomeDocumento skips
  // that step.
  const std::string nome = ArquivoPDF_(n, fiHTML);
  rpt::PreparedReport job = PrepararVenda(n, false);
  // With no pages there is nothing to write: no file is made and arquivoPDF_ stays empty from the
  // clearing above.
  if (job.pages.empty()) return;
  job.title = Titulo(n, false);
  rpt::exportHtml(job, nome);
  arquivoPDF_ = nome;
}

void TOrviNFeDANFCeFortes::ImprimirDANFEHTML(std::ostream& stream, const TNFe* nfe) {
  const TNFe& n = Documento(nfe);
  rpt::PreparedReport job = PrepararVenda(n, false);
  job.title = Titulo(n, false);
  rpt::exportHtml(job, stream);
}

}  // namespace fiscal::nfe::danfe

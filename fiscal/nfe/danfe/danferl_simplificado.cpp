// The 90 mm simplified DANFE (with its own label mode) and the 110 x 160 mm
// label-size DANFE.
#include "danferl.h"
#include "danferl_desenho.h"
#include "danferl_layouts.h"

#include <fiscal/dfe/dfeutil.h>
#include <fiscal/dfe/pcnconversao.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

namespace fiscal::nfe::danfe {

namespace rpt = platform::report;
using desenho::Pincel;
using platform::util::Trim;

namespace {

std::string Dinheiro(Currency v) { return FormatarNumero(v.ToDouble(), ",0.00"); }

// With the mask flag off the number prints as a bare integer, so 1234 gives "1234" with no
// padding. Both builders use this for the report title and for the number row, which keeps the two
// identical.
std::string NumeroDoc(const TOrviNFeDANFeRL& d, const TNFe& n) {
  return d.FormatarNumeroDocumento ? NumeroMascarado(n.Ide.nNF) : std::to_string(n.Ide.nNF);
}

// Caption and value stay separate because MontarSimplificado prints them as two rows, while
// MontarEtiqueta joins them into one.
struct Protocolo {
  std::string legenda, valor;
};
// The caption depends on cStat only for teNormal and teSCAN; other emission types, and codes not
// listed here, keep the initial caption that ends in a colon. For example, cStat 155 under
// teNormal selects the cancellation caption.
Protocolo ProtocoloCurto(const TOrviNFeDANFeRL& d, const TNFe& n) {
  Protocolo p{"Protocolo de Autorização:", {}};
  if (n.Ide.tpEmis == teNormal || n.Ide.tpEmis == teSCAN) {
    const int s = n.procNFe.cStat;
    if (s == 100) p.legenda = "Protocolo de Autorização";
    else if (s == 101 || s == 151 || s == 155) p.legenda = "Protocolo de Homologação de Cancelamento";
    else if (s == 110) p.legenda = "Protocolo de Denegação de Uso";
  }
  // A protocol set on the component replaces the number and date taken from the document, but not
  // the caption chosen above. A dhRecbto of 0 means no receipt date, so it is left out instead of
  // being formatted as a date.
  p.valor = !d.Protocolo.empty() ? d.Protocolo
                                 : n.procNFe.nProt + " " +
                                       (n.procNFe.dhRecbto == 0 ? std::string() : FormatarDataHora(n.procNFe.dhRecbto));
  return p;
}

// Builds three lines for one text box: name, address, then tax number with IE. Address parts are
// joined with ", " and a number of exactly "0" counts as none: street "Rua A", number "0", no
// complement and district "Centro" begin as "Rua A, Centro". The name goes through
// ManterNomeImpresso, which receives both the legal and the trade name.
std::string TextoEmitente(const TOrviNFeDANFeRL& d, const TNFe& n) {
  const auto& e = n.Emit.EnderEmit;
  std::string ender = Trim(e.xLgr);
  if (Trim(e.nro) != "0") ender += ", " + Trim(e.nro);
  if (!Trim(e.xCpl).empty()) ender += ", " + Trim(e.xCpl);
  if (!Trim(e.xBairro).empty()) ender += ", " + Trim(e.xBairro);
  ender += ", " + e.xMun + "/ " + e.UF;
  return d.ManterNomeImpresso(n.Emit.xNome, n.Emit.xFant) + "\n" + ender + "\nCNPJ: " +
         FormatarCNPJouCPF(n.Emit.CNPJCPF) + " IE: " + n.Emit.IE;
}

// Follows the address rules of TextoEmitente, but takes the name directly from xNome, and its
// caption covers both a CPF and a CNPJ because the recipient may be a person or a company.
std::string TextoDestinatario(const TNFe& n) {
  const auto& e = n.Dest.EnderDest;
  std::string ender = Trim(e.xLgr);
  if (Trim(e.nro) != "0") ender += ", " + Trim(e.nro);
  if (!Trim(e.xCpl).empty()) ender += ", " + Trim(e.xCpl);
  if (!Trim(e.xBairro).empty()) ender += ", " + Trim(e.xBairro);
  ender += ", " + e.xMun + "/ " + e.UF;
  return n.Dest.xNome + "\n" + ender + "\nCPF/CNPJ: " + FormatarCNPJouCPF(n.Dest.CNPJCPF) + " IE: " + n.Dest.IE;
}

}  // namespace

// The status message of both narrow layouts; each later rule replaces an earlier one.
std::string StatusCurto(const TOrviNFeDANFeRL& d, const TNFe& n) {
  std::string s;
  if (n.Ide.tpAmb == taHomologacao) s = "HOMOLOGAÇÂO - SEM VALOR FISCAL";
  const int c = n.procNFe.cStat;
  // A cStat of 0 skips this whole block, so d.Cancelada has an effect only once there is a status
  // code. Code 100 matches no branch and leaves the test-environment text in place, while an
  // unlisted code such as 204 shows xMotivo.
  if (c > 0) {
    if (d.Cancelada || c == 101 || c == 151 || c == 155) s = "NF-e CANCELADA";
    else if (c == 110) s = "NF-e DENEGADA";
    else if (c != 100) s = n.procNFe.xMotivo;
  }
  // Being last, this wins over the cancelled and denied texts as well.
  if (n.Ide.tpEmis == teContingencia || n.Ide.tpEmis == teFSDA)
    s = "DANFE em Contingencia - impresso em decorrencia de problemas tecnicos";
  // An empty result tells both builders to leave out the status row and the space it would take.
  return s;
}

// Builds the layout in up to three bands: a title band drawn directly, an item band fed by a
// dataset, and a summary. With etiqueta set, the item table, its headings, the discount, invoice,
// duplicates and tax rows are dropped, and the summary keeps the total and the additional
// information. Nothing is printed here; the caller receives ownership of the finished layout.
std::unique_ptr<TLayoutMontado> MontarSimplificado(TOrviNFeDANFeRL& d, const TNFe& n, bool etiqueta) {
  auto mp = std::make_unique<TLayoutMontado>();
  auto& r = mp->relatorio;
  r.title = "NF-e: " + NumeroDoc(d, n);
  r.page.width = 90;
  r.page.height = 0;
  r.page.margins = {2, 2, 2, 2};
  // Usable width: 90 less the 2 mm margin on each side. Every box below is sized from it, so it
  // has to change together with the page width or the margins.
  const double W = 86;
  auto& tit = r.addBand(rpt::BandKind::Title, 10);
  tit.name = "rlb01_Chave";
  Pincel p{tit, "Times New Roman", false, 7};
  // Running top edge of the next row, in mm within the band. Each row is placed at y and then y
  // moves on by at least the row's height, so adding or resizing a row means adjusting its
  // increment too.
  double y = 0;
  const std::string chave = ChaveDoId(n.infNFe.ID);
  p.Texto(0, y, W, 5, etiqueta ? "DANFE Simplificado - Etiqueta" : "DANFE Simplificado da NF-e", 10, true,
          rpt::HAlign::Center);
  y += 5;
  p.Texto(0, y, W, 3, "CHAVE DE ACESSO", 6, true, rpt::HAlign::Center);
  y += 3;
  p.Texto(0, y, W, 3.5, dfe::FormatarChaveAcesso(chave), 7, false, rpt::HAlign::Center, "rllChave").wordWrap = false;
  y += 3.5;
  // The barcode takes the key as returned by ChaveDoId, not the formatted text printed above it.
  // It is inset 2 mm on both sides, leaving 82 mm.
  auto& bc = tit.add<rpt::BarcodeObject>(2, y, W - 4, 10);
  bc.data = chave;
  bc.name = "rliBarCode";
  y += 11;
  const Protocolo pr = ProtocoloCurto(d, n);
  p.Texto(0, y, W, 3, pr.legenda, 6, true, rpt::HAlign::Center);
  y += 3;
  p.Texto(0, y, W, 3.5, pr.valor, 7, false, rpt::HAlign::Center);
  y += 4.5;
  // Issuer.
  auto& logo = tit.add<rpt::PictureObject>(Un(2), y, Un(284), Un(108));
  // The picture object exists either way, but y moves past it only if an image was loaded;
  // otherwise the issuer text starts at the same height and no gap is left.
  const bool temLogo = TDFeReportFortes::CarregarLogo(logo, d);
  if (temLogo) {
    if (d.ExpandeLogoMarca) TDFeReportFortes::AjustarLogo(logo, d.ExpandeLogoMarcaConfig);
    y += Un(108) + Un(3);
  }
  auto& te = p.Texto(0, y, W, 10, TextoEmitente(d, n), 7, false, rpt::HAlign::Center, "rlmEmitente");
  // The text has at least three lines and a long address wraps into more, so the box may exceed
  // its 10 mm.
  te.canGrow = true;
  y += 11;
  // General data.
  p.Texto(0, y, W, 3.5, n.Ide.tpEmis == teContingencia || n.Ide.tpEmis == teFSDA ? "CONTINGENCIA FS-DA" : "EMISSÃO NORMAL",
          7, true, rpt::HAlign::Center);
  y += 3.5;
  p.Texto(0, y, W, 3.5, "0 - ENTRADA / 1 - SAÍDA  " + TipoNFeToStr(n.Ide.tpNF), 7, false, rpt::HAlign::Center);
  y += 3.5;
  p.Texto(0, y, W, 3.5, "Número: " + NumeroDoc(d, n) + " - Série: " + platform::sys::FormatFloat("000", n.Ide.serie), 7,
          true, rpt::HAlign::Center, "rllNumero");
  y += 3.5;
  p.Texto(0, y, W, 3.5, "Emissão: " + FormatarDataHora(n.Ide.dEmi), 7, false, rpt::HAlign::Center);
  y += 4.5;
  p.Texto(0, y, W, 3.5, "DESTINATÁRIO", 7, true, rpt::HAlign::Center);
  y += 3.5;
  p.Texto(0, y, W, 10, TextoDestinatario(n), 7, false, rpt::HAlign::Center, "rlmDestinatario").canGrow = true;
  y += 11;
  const std::string status = StatusCurto(d, n);
  if (!status.empty()) {
    p.Texto(0, y, W, 4, status, 8, true, rpt::HAlign::Center, "rllMsgTipoEmissao");
    y += 4.5;
  }
  // These two regimes report CST and the others CSOSN. The flag drives both the column heading and
  // the value stored per item, so the two cannot disagree.
  const bool cst = n.Emit.CRT == crtSimplesExcessoReceita || n.Emit.CRT == crtRegimeNormal;
  if (!etiqueta) {
    // Width of the code column. The item band computes it again with the same offsets, and both
    // must match for the headings to stand above their data.
    const double wc = Un(d.LarguraCodProd);
    p.Linha(0, y, W, 0);
    p.Texto(0, y + 0.3, 7, 3, "Item", 6, true);
    p.Texto(7, y + 0.3, wc, 3, "Codigo", 6, true);
    p.Texto(7 + wc + Un(2), y + 0.3, W - 7 - wc, 3, "Descrição do Produto", 6, true);
    y += 3;
    const char* cab[] = {"Cfop", cst ? "Cst" : "Csosn/Cst", "Qtd", "Und", "V.Unit. (R$)", "V.Item (R$)"};
    // Six equal columns of W / 6, about 14.3 mm, so the fourth starts at 43 mm. The second row of
    // the item band uses the same division.
    for (int i = 0; i < 6; ++i) p.Texto(i * W / 6, y, W / 6, 3, cab[i], 6, true, rpt::HAlign::Center);
    y += 3.5;
    p.Linha(0, y, W, 0);
    y += 0.5;
  }
  // Set last, since the height depends on whether the logo, the status row and the item headings
  // were added.
  tit.height = y;

  if (!etiqueta) {
    // Created through mp instead of as a local, because the report bound to it is used after this
    // function returns. The field definitions come first, then CreateDataSet, and only then the
    // records.
    auto& itens = mp->AdicionarDataSet("Itens");
    for (const char* f : {"Item", "Codigo", "Descricao", "CFOP", "CST", "Qtd", "Un", "VUnit", "VItem"})
      itens.AddFieldDef(f, platform::db::DataType::String, 0);
    itens.CreateDataSet();
    for (int i = 0; i < n.Det.Count(); ++i) {
      const auto& det = n.Det[i];
      const auto& pr2 = det.Prod;
      const auto& ic = det.Imposto.ICMS;
      itens.Append();
      // Numbered from the position in the list, so the first item is "001".
      itens.FieldByName("Item").SetAsString(platform::sys::FormatFloat("000", i + 1));
      itens.FieldByName("Codigo").SetAsString(d.ManterCodigo(pr2.cEAN, pr2.cProd));
      const std::string inf = d.ManterinfAdProd(n, i);
      // Additional item information goes under the description in the same field, and the
      // separator is added only when there is some. This is one reason the description box is
      // allowed to grow.
      itens.FieldByName("Descricao").SetAsString(pr2.xProd + (inf.empty() ? std::string() : "\n\n InfAd: " + inf));
      itens.FieldByName("CFOP").SetAsString(pr2.CFOP);
      // The origin code is put in front of the tax code: origin "0" with CSOSN "102" gives "0102".
      itens.FieldByName("CST").SetAsString(OrigemMercadoriaToStr(ic.orig) +
                                           (cst ? CSTIcmsToStr(ic.CST) : CSOSNIcmsToStr(ic.CSOSN)));
      itens.FieldByName("Qtd").SetAsString(d.FormatarQuantidade(pr2.qCom.ToDouble()));
      itens.FieldByName("Un").SetAsString(pr2.uCom);
      itens.FieldByName("VUnit").SetAsString(d.FormatarValorUnitario(pr2.vUnCom));
      itens.FieldByName("VItem").SetAsString(Dinheiro(pr2.vProd));
      itens.Post();
    }
    // The name given here has to equal bi.dataSet and the prefix in the "[Itens.…]" expressions.
    r.bindDataSet("Itens", itens);
    auto& bi = r.addBand(rpt::BandKind::MasterData, 7);
    bi.name = "rlb05b_Desc_Itens";
    bi.dataSet = "Itens";
    bi.canGrow = true;
    const double wc = Un(d.LarguraCodProd);
    // Adds a box whose text is an expression, such as "[Itens.Codigo]", resolved for each record.
    // The name passed in must be one of the fields defined above; a misspelled one is not caught
    // at compile time.
    auto campo = [&](double x, double yy, double w, const std::string& f, rpt::HAlign a, bool grow) {
      auto& o = bi.add<rpt::TextObject>(x, yy, w, 3);
      o.text = "[Itens." + f + "]";
      o.font.family = "Times New Roman";
      o.font.size = 6;
      o.hAlign = a;
      o.canGrow = grow;
      o.padding = 0.3;
    };
    campo(0, 0, 7, "Item", rpt::HAlign::Left, false);
    campo(7, 0, wc, "Codigo", rpt::HAlign::Left, true);
    campo(7 + wc + Un(2), 0, W - 7 - wc - Un(2), "Descricao", rpt::HAlign::Left, true);
    const char* f2[] = {"CFOP", "CST", "Qtd", "Un", "VUnit", "VItem"};
    // Second row of each item, at 3.5 mm and 3 mm high, which ends at 6.5 within the 7 mm band.
    // Only the two money columns, indexes 4 and 5, are right-aligned.
    for (int i = 0; i < 6; ++i) campo(i * W / 6, 3.5, W / 6, f2[i], i >= 4 ? rpt::HAlign::Right : rpt::HAlign::Center, false);
  }

  auto& sum = r.addBand(rpt::BandKind::Summary, 10);
  sum.name = "rlb06a_Totais";
  Pincel s{sum, "Times New Roman", false, 7};
  // A separate cursor, because positions in the summary start again from the top of its own band.
  double ys = 0.5;
  const auto& tt = n.Total.ICMSTot;
  if (!etiqueta) {
    s.Linha(0, ys, W, 0);
    ys += 0.5;
    s.Texto(0, ys, W / 2, 3.5, "Qtde Total de Itens", 7);
    s.Texto(W / 2, ys, W / 2, 3.5, std::to_string(n.Det.Count()), 7, false, rpt::HAlign::Right);
    ys += 3.5;
    s.Texto(0, ys, W / 2, 3.5, "Desconto", 7);
    s.Texto(W / 2, ys, W / 2, 3.5, Dinheiro(tt.vDesc), 7, false, rpt::HAlign::Right);
    ys += 3.5;
    s.Texto(0, ys, W / 2, 3.5, "Valor Total", 8, true);
    s.Texto(W / 2, ys, W / 2, 3.5, Dinheiro(tt.vNF), 8, true, rpt::HAlign::Right, "rllValorTotal");
    ys += 4.5;
    // Invoice.
    const auto& f = n.Cobr.Fat;
    const bool v4 = !VersaoAte(n.infNFe.Versao, 4.00);
    // The branches below can only narrow this setting; when the option is off the invoice block
    // stays hidden whatever the document holds.
    bool mostra = d.ExibeCampoFatura;
    std::string primeira = "Fatura";
    if (v4) mostra = mostra && !f.nFat.empty();
    else {
      // In this branch the first cell names the payment terms. Cash and term payments show the
      // block even without an invoice number, while ipOutras requires one.
      primeira = n.Ide.indPag == ipVista ? "PAGAMENTO A VISTA" : n.Ide.indPag == ipPrazo ? "PAGAMENTO A PRAZO" : "OUTROS";
      if (n.Ide.indPag == ipOutras) mostra = mostra && !f.nFat.empty();
    }
    mp->faturaVisivel = mostra;
    if (mostra) {
      s.Texto(0, ys, W, 3.5, "FATURA", 7, true);
      ys += 3.5;
      const bool tem = !f.nFat.empty();
      const char* leg[] = {"", "NÚMERO", "Valor", "Desconto", "Valor Liquido"};
      // Without an invoice number only the first cell has a value, which avoids printing zero
      // amounts for an invoice that was not supplied.
      const std::string val[] = {primeira, tem ? f.nFat : "", tem ? Dinheiro(f.vOrig) : "", tem ? Dinheiro(f.vDesc) : "",
                                 tem ? Dinheiro(f.vLiq) : ""};
      for (int i = 0; i < 5; ++i) {
        s.Texto(i * W / 5, ys, W / 5, 3, tem || i == 0 || i == 3 ? leg[i] : "", 5);
        s.Texto(i * W / 5, ys + 3, W / 5, 3, val[i], 6);
      }
      ys += 6.5;
    }
    // Duplicates: 15 slots, one per row.
    const int nd = std::min(n.Cobr.Dup.Count(), 15);
    if (nd > 0 && d.ExibeCampoDuplicata) {
      s.Texto(0, ys, W, 3.5, "DUPLICATAS", 7, true);
      ys += 3.5;
      for (int i = 0; i < nd; ++i) {
        const auto& dup = n.Cobr.Dup[i];
        s.Texto(0, ys, W, Un(28), dup.nDup + "   " + FormatarData(dup.dVenc) + "   " + Dinheiro(dup.vDup), 7);
        ys += Un(28);
      }
    }
    mp->duplicatas.Impressas = nd;
    // Approximate taxes.
    const double vnf = tt.vNF.ToDouble();
    // Share of the total taken by taxes, guarded against division by zero: 45.00 of tax on a
    // 300.00 note gives 15 percent, and a total of 0 gives 0.
    const double perc = vnf > 0 ? tt.vTotTrib.ToDouble() / vnf * 100 : 0;
    s.Texto(0, ys, W, 3.5, "Valor aprox. dos tributos: " + Dinheiro(tt.vTotTrib) + "(" + FormatarNumero(perc, ",0.00") +
                               "%)(Fonte: IBPT)", 7, false, rpt::HAlign::Left, "rllTributos");
    ys += 4;
  } else {
    s.Texto(0, ys, W * 0.65, 4, "VALOR TOTAL DA NOTA FISCAL:", 8, true).wordWrap = false;
    s.Texto(W * 0.6, ys, W * 0.4, 4, Dinheiro(tt.vNF), 8, true, rpt::HAlign::Right, "rllValorTotal");
    ys += 4.5;
  }
  s.Texto(0, ys, W, 3.5, "Informações Adicionais:", 7, true);
  ys += 3.5;
  // Trimmed before the test so that text made only of blanks adds neither a box nor height.
  const std::string inf = Trim(n.InfAdic.infCpl);
  if (!inf.empty()) {
    // The configured line-break character becomes a real newline here. In label mode the box keeps
    // its fixed height; in the full layout it grows with the text.
    auto& ti = s.Texto(0, ys, W, 3.5, Trocar(inf, d.CaractereQuebraDeLinha(), "\n"), 6, false, rpt::HAlign::Left,
                       "rlmInfAdic");
    ti.canGrow = !etiqueta;
    ti.wordWrap = true;
    ys += 4;
  }
  if (!etiqueta) {
    s.Linha(0, ys + 0.5, W, 0);
    ys += 1;
  }
  sum.height = ys;
  sum.canGrow = true;
  return mp;
}

// Places everything in one growing title band, with no dataset and no summary, since this size
// prints no items. Rows follow the same running-y scheme as MontarSimplificado and share its text
// helpers.
std::unique_ptr<TLayoutMontado> MontarEtiqueta(TOrviNFeDANFeRL& d, const TNFe& n) {
  auto mp = std::make_unique<TLayoutMontado>();
  auto& r = mp->relatorio;
  r.title = "NF-e: " + NumeroDoc(d, n);
  r.page.width = 110;
  r.page.height = 0;
  r.page.margins = {3, 3, 3, 3};
  // 110 less the 3 mm margin on each side.
  const double W = 104;
  auto& tit = r.addBand(rpt::BandKind::Title, 10);
  tit.name = "rlb02_Emitente";
  tit.canGrow = true;
  Pincel p{tit, "Times New Roman", false, 8};
  double y = 0;
  // A configured logo size of zero or less falls back to 100 by 60, each dimension on its own,
  // before conversion by Un.
  auto& logo = tit.add<rpt::PictureObject>(Un(5), Un(3), Un(d.TamanhoLogoWidth > 0 ? d.TamanhoLogoWidth : 100),
                                           Un(d.TamanhoLogoHeight > 0 ? d.TamanhoLogoHeight : 60));
  if (TDFeReportFortes::CarregarLogo(logo, d)) {
    TDFeReportFortes::AjustarLogo(logo, d.ExpandeLogoMarcaConfig);
    // Read after AjustarLogo, so the issuer text starts 1 mm below the picture's final size, not
    // the requested one. Without a logo y stays 0.
    y = logo.y + logo.height + 1;
  }
  p.Texto(0, y, W, 12, TextoEmitente(d, n), 8, false, rpt::HAlign::Center, "rlmEmitente").canGrow = true;
  y += 13;
  p.Texto(0, y, W, 5, "DANFE Etiqueta", 11, true, rpt::HAlign::Center);
  y += 5;
  p.Texto(0, y, W, 4, n.Ide.tpEmis == teContingencia || n.Ide.tpEmis == teFSDA ? "CONTINGENCIA FS-DA" : "EMISSÃO NORMAL", 8,
          true, rpt::HAlign::Center);
  y += 4;
  p.Texto(0, y, W, 4, "0 - ENTRADA / 1 - SAÍDA  " + TipoNFeToStr(n.Ide.tpNF), 8, false, rpt::HAlign::Center);
  y += 4;
  p.Texto(0, y, W, 4, "Número: " + NumeroDoc(d, n) + " - Série: " + platform::sys::FormatFloat("000", n.Ide.serie), 8, true,
          rpt::HAlign::Center);
  y += 4;
  p.Texto(0, y, W, 4, "Emissão: " + FormatarDataHora(n.Ide.dEmi), 8, false, rpt::HAlign::Center);
  y += 5;
  const std::string chave = ChaveDoId(n.infNFe.ID);
  p.Texto(0, y, W, 4, "Chave de Acesso para Consulta", 8, true, rpt::HAlign::Center);
  y += 4;
  p.Texto(0, y, W, 4, dfe::FormatarChaveAcesso(chave), 8, false, rpt::HAlign::Center, "rllChave").wordWrap = false;
  y += 4;
  // Inset 4 mm on both sides, so the bars get 96 of the 104 mm.
  auto& bc = tit.add<rpt::BarcodeObject>(4, y, W - 8, 12);
  bc.data = chave;
  bc.name = "rliBarCode";
  y += 13;
  const Protocolo pr = ProtocoloCurto(d, n);
  p.Texto(0, y, W, 4, pr.legenda + " " + pr.valor, 7, false, rpt::HAlign::Center);
  y += 5;
  p.Texto(0, y, W, 4, "Destinatário", 9, true, rpt::HAlign::Center);
  y += 4;
  p.Texto(0, y, W, 12, TextoDestinatario(n), 8, false, rpt::HAlign::Center, "rlmDestinatario").canGrow = true;
  y += 13;
  const std::string status = StatusCurto(d, n);
  if (!status.empty()) {
    p.Texto(0, y, W, 5, status, 9, true, rpt::HAlign::Center);
    y += 5;
  }
  p.Texto(0, y, W * 0.6, 5, "VALOR TOTAL DA NOTA FISCAL:", 9, true).wordWrap = false;
  p.Texto(W * 0.6, y, W * 0.4, 5, Dinheiro(n.Total.ICMSTot.vNF), 9, true, rpt::HAlign::Right, "rllValorTotal");
  y += 6;
  p.Texto(0, y, W, 4, "Dados Adicionais", 9, true, rpt::HAlign::Center);
  y += 4;
  p.Texto(0, y, W, 4, "Informações Adicionais:", 7, true);
  y += 4;
  // Unlike the simplified layout, the text is used as it comes: not trimmed and with no line-break
  // character replaced.
  if (!n.InfAdic.infCpl.empty()) {
    p.Texto(0, y, W, 4, n.InfAdic.infCpl, 7).canGrow = true;
    y += 4.5;
  }
  p.Linha(0, y, W, 0);
  // Leaves 1 mm below the closing rule so that it falls inside the band.
  tit.height = y + 1;
  return mp;
}

}  // namespace fiscal::nfe::danfe

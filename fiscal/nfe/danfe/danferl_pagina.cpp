// Full-page DANFE (portrait and landscape): page frame, header, status,
// stub, data blocks, item grid and additional information.
#include "danferl.h"
#include "danferl_desenho.h"
#include "danferl_layouts.h"

#include <fiscal/dfe/dfeutil.h>
#include <fiscal/dfe/pcnconversao.h>
#include <platform/report/engine.h>
#include <platform/report/measure.h>
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

namespace fiscal::nfe::danfe {

namespace rpt = platform::report;
using desenho::Pincel;
using platform::util::Trim;

namespace {

std::string Dinheiro(Currency v) { return FormatarNumero(v.ToDouble(), ",0.00"); }
std::string Dinheiro(double v) { return FormatarNumero(v, ",0.00"); }

// Address line of a party: street, number unless "0", complement.
template <class E>
std::string Endereco(const E& e) {
  std::string r = Trim(e.xLgr);
  // A blank number is dropped like "0", so no stray comma is left: "Rua A", "0", "Casa 2" gives
  // "Rua A Casa 2".
  if (Trim(e.nro) != "0" && !Trim(e.nro).empty()) r += ", " + Trim(e.nro);
  if (!Trim(e.xCpl).empty()) r += " " + Trim(e.xCpl);
  return r;
}

}  // namespace

// Builds the bands from top to bottom, each with its own cursor, and writes back the height
// reached. Besides the report it fills m with what paging needs: the stub and issuer objects,
// their heights and the page-1 footer. The result is held by pointer because TLayoutMontado cannot
// be copied and the bands' objects are referred to by address.
std::unique_ptr<TLayoutMontado> MontarPaginaCheia(TOrviNFeDANFeRL& d, const TNFe& n, bool paisagem, bool pdf) {
  auto mp = std::make_unique<TLayoutMontado>();
  TLayoutMontado& m = *mp;
  rpt::Report& r = m.relatorio;
  r.title = paisagem ? "Danfe Paisagem" : "Danfe Retrato";
  r.page = paisagem ? rpt::PageSetup::a4Landscape() : rpt::PageSetup::a4Portrait();
  TDFeReportFortes::AjustarMargem(r, d);
  const double W = r.page.width - r.page.margins.left - r.page.margins.right;
  const double linha = Un(d.AltLinhaComun);
  const std::string familia = NomeDaFonte(d.Fonte.Nome);
  const bool courier = d.Fonte.Nome == nfCourierNew;
  // Courier New loses a point in portrait only; in landscape it gets the extra point like the
  // other families. With a configured 8 that means 7 and 9.
  const double tamValor = d.Fonte.TamanhoFonteDemaisCampos + (paisagem ? 1 : 0) - (courier && !paisagem ? 1 : 0);
  const TStatusDANFE st = StatusDANFE(d, n);
  const std::string chave = ChaveDoId(n.infNFe.ID);
  const std::string numero =
      "Nº " + (d.FormatarNumeroDocumento ? dfe::FormatarNumeroDocumentoFiscal(std::to_string(n.Ide.nNF))
                                         : std::to_string(n.Ide.nNF));
  std::string serie = std::to_string(n.Ide.serie);
  // Portrait pads the series to three digits, so 1 prints as 001, while landscape prints 1. The
  // size test is essential: 3 minus a larger unsigned size would wrap to a huge count.
  if (!paisagem && serie.size() < 3) serie.insert(0, 3 - serie.size(), '0');
  serie = "SÉRIE " + serie;
  const double auxPdf = pdf ? Un(10) : 0;  // value fields narrower in a PDF

  // --- page header: stub (page 1, at the top) and the issuer block ---
  auto& cab = r.addBand(rpt::BandKind::PageHeader, 60);
  cab.name = "rlbEmitente";
  Pincel p{cab, familia, d.Fonte.Negrito, tamValor};
  // Any position but the footer puts the stub at the top, where it must be drawn before the issuer
  // block; a footer stub is drawn at the very end.
  const bool canhotoNoTopo = d.PosCanhoto != prRodape;
  const bool barra = d.PosCanhotoLayout == prlBarra;
  double alturaCanhoto = 0;
  const std::string frase = Trocar("RECEBEMOS DE %s OS PRODUTOS / SERVIÇOS CONSTANTES DA NOTA FISCAL INDICADO AO LADO",
                                   "%s", n.Emit.xNome);
  std::string resumo;
  // resumo stays empty when the summary is switched off, and the stub tests for that. A text
  // supplied by the caller replaces the generated one entirely.
  if (d.ExibeResumoCanhoto)
    resumo = !d.TextoResumoCanhoto.empty()
                 ? d.TextoResumoCanhoto
                 : "EMISSÃO: " + FormatarData(n.Ide.dEmi) + "  -  " + "DEST. / REM.: " + n.Dest.xNome + "  -  " +
                       "VALOR TOTAL: R$ " + Dinheiro(n.Total.ICMSTot.vNF);
  // The stub objects are kept to be shown on page 1 only.
  auto desenharCanhoto = [&](Pincel& q, double y0) {
    // Remembers how many objects the band had, so that the loop at the end can pick out exactly
    // those added for the stub, whichever band q draws on.
    const size_t antes = q.b.objects.size();
    const double h = Un(barra ? (d.ExibeResumoCanhoto ? 85 : 65) : 60);
    const double wNfe = 38;
    q.Moldura(0, y0, W - wNfe, h);
    // With FormularioContinuo the sentence, the summary, the bar code and the signature boxes are
    // left out, while both frames, the number and the series are still drawn.
    if (!d.FormularioContinuo) {
      q.Texto(0.5, y0 + 0.5, W - wNfe - 1, 5, frase, 6).name = "rlbCanhotoFrase";
      if (!resumo.empty()) q.Texto(0.5, y0 + 5, W - wNfe - 1, 3.5, resumo, 6).name = "rlbCanhotoResumo";
      if (barra) {
        auto& bc = q.b.add<rpt::BarcodeObject>(0.5, y0 + 8.5, 90, h - 9.5);
        bc.data = chave;
        bc.name = "rlbCanhotoBarras";
      } else {
        q.Caixa(0, y0 + h - 7, 40, 7, "DATA DE RECEBIMENTO", "");
        q.Caixa(40, y0 + h - 7, W - wNfe - 40, 7, "IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR", "");
      }
      q.Texto(W - wNfe, y0 + 1, wNfe, 4, "NF-e", 10, true, rpt::HAlign::Center);
    }
    q.Moldura(W - wNfe, y0, wNfe, h);
    q.Texto(W - wNfe, y0 + 5.5, wNfe, 4, numero, 8, true, rpt::HAlign::Center);
    q.Texto(W - wNfe, y0 + 9.5, wNfe, 4, serie, 8, true, rpt::HAlign::Center);
    auto& div = q.b.add<rpt::LineObject>(0, y0 + h + 1.5, W, 0);
    div.lineWidth = 0.1;
    div.name = "rlbDivisaoRecibo";
    // The list holds plain pointers; the band keeps ownership. They stay valid while the band
    // gains more objects, because the objects are allocated one by one, but removing an object
    // from the band would leave a dangling entry.
    for (size_t i = antes; i < q.b.objects.size(); ++i) m.canhoto.push_back(q.b.objects[i].get());
    // The dividing line sits at h + 1.5, in the middle of the gap of 3 that is returned with the
    // height.
    return h + 3;
  };
  if (canhotoNoTopo) alturaCanhoto = desenharCanhoto(p, 0);

  // Objects from this index on belong to the issuer block. Something drawn earlier would not be
  // recorded in m.emitente and so would not move with the block.
  const size_t inicioEmitente = cab.objects.size();
  // The block is drawn from 0 even when the stub occupies the same area. yEmitente records these
  // base positions and alturaCanhoto the stub's height, so whatever places the block under the
  // stub has to add the two.
  const double y = 0;
  // Issuer box.
  const double wEmit = paisagem ? Un(450) : Un(268) + 10, wDanfe = 36, xChave = wEmit + wDanfe;
  const double hEmit = 36;
  if (!d.FormularioContinuo) p.Moldura(0, y, wEmit, hEmit);
  auto& logo = cab.add<rpt::PictureObject>(1, y + 1, 24, 24);
  logo.name = "rliLogo";
  // Must be loaded before the text is placed, because xTexto and yNome depend on whether there is
  // a picture.
  const bool temLogo = TDFeReportFortes::CarregarLogo(logo, d);
  // The logo spans 1 to 25. The text starts at 26 beside it, or at 1 when there is no logo or when
  // it sits above; in that last case yNome moves the text down to 26 instead.
  const double xTexto = temLogo && !d.LogoemCima ? 26 : 1;
  const double wTexto = wEmit - xTexto - 1;
  const double tamNome = d.Fonte.TamanhoFonteRazaoSocial;
  // A configured size of zero or less falls back to 7 points.
  const double tamEnd = d.Fonte.TamanhoFonteEndereco > 0 ? d.Fonte.TamanhoFonteEndereco : 7;
  const double yNome = (d.LogoemCima && temLogo ? 26 : 1) + Un(d.RecuoEmpresa);
  // An expanded logo takes the whole issuer box, and name and address are not printed. The size is
  // set first so that AjustarLogo can override it; if no logo could be loaded the text is printed
  // after all.
  if (d.ExpandeLogoMarca && temLogo) {
    logo.width = wEmit - 2;
    logo.height = hEmit - 2;
    TDFeReportFortes::AjustarLogo(logo, d.ExpandeLogoMarcaConfig);
  } else if (!d.FormularioContinuo) {
    const auto& e = n.Emit.EnderEmit;
    p.Texto(xTexto, y + yNome, wTexto, 8, d.ManterNomeImpresso(n.Emit.xNome, n.Emit.xFant), tamNome, true,
            rpt::HAlign::Center, "rlmEmitente").wordWrap = true;
    std::string ender = Trim(e.xLgr);
    if (Trim(e.nro) != "0") ender += ", " + Trim(e.nro);
    if (!Trim(e.xCpl).empty()) ender += " " + Trim(e.xCpl);
    ender += " - " + Trim(e.xBairro) + (paisagem ? " CEP:" : " - CEP:") + FormatarCEP(e.CEP) + " - " + e.xMun + " - " + e.UF;
    ender += "\nTEL: " + FormatarFone(e.fone);
    if (!d.Site.empty()) ender += "\n" + d.Site;
    if (!d.Email.empty()) ender += "\n" + d.Email;
    // The address starts 9 below the name, which is 8 high, and its height shrinks with yNome: 25
    // when the name starts at 1, but nothing when it starts at 26.
    auto& te = p.Texto(xTexto, y + yNome + 9 + Un(d.RecuoEndereco), wTexto, hEmit - yNome - 10, ender, tamEnd,
                       d.Fonte.Negrito, rpt::HAlign::Center, "rlmEndereco");
    te.wordWrap = true;
  }
  // DANFE title box.
  if (!d.FormularioContinuo) {
    p.Moldura(wEmit, y, wDanfe, hEmit);
    p.Texto(wEmit, y + 1, wDanfe, 5, "DANFE", 12, true, rpt::HAlign::Center);
    p.Texto(wEmit + 1, y + 6, wDanfe - 2, 7, "DOCUMENTO AUXILIAR DA NOTA FISCAL ELETRÔNICA", 6, false,
            rpt::HAlign::Center).wordWrap = true;
    p.Texto(wEmit + 2, y + 14, 20, 3, "0 - ENTRADA", 6);
    p.Texto(wEmit + 2, y + 17, 20, 3, "1 - SAÍDA", 6);
  }
  // This frame, the digit, the number, the series and the page count lie outside the test for
  // FormularioContinuo, so they print on that paper too.
  p.Moldura(wEmit + wDanfe - 9, y + 14, 6, 6);
  p.Texto(wEmit + wDanfe - 9, y + 14.5, 6, 5, TipoNFeToStr(n.Ide.tpNF), 10, true, rpt::HAlign::Center);
  p.Texto(wEmit, y + 21, wDanfe, 4, numero, courier ? 7 : 8, true, rpt::HAlign::Center, "rllNumNF");
  p.Texto(wEmit, y + 25, wDanfe, 4, serie, 8, true, rpt::HAlign::Center);
  // Pincel marks its texts as literal; this has to be undone or the placeholders would print as
  // they stand. The total comes from the first of the two passes made by Preparar.
  p.Texto(wEmit, y + 29, wDanfe, 4, std::string(paisagem ? "FL. " : "fl. ") + "[PAGE]/[TOTALFL]", 8, true,
          rpt::HAlign::Center, "rllPagina").literal = false;
  // Access key box.
  const double wChave = W - xChave;
  p.Moldura(xChave, y, wChave, hEmit);
  // Room for the quiet zone on both sides of the bars.
  auto& barras = cab.add<rpt::BarcodeObject>(xChave + 6, y + 1.2, wChave - 12, 10);
  barras.data = chave;
  barras.name = "rliBarCode";
  if (!d.FormularioContinuo) p.Texto(xChave + 1, y + 12, wChave - 2, 2.6, "CHAVE DE ACESSO", 5);
  // The key's font shrinks until the key fits its box.
  const std::string chaveFormatada = dfe::FormatarChaveAcesso(chave);
  // One point less for Courier New in portrait is just the starting size; the measurement below
  // has the last word.
  double tamChave = courier && !paisagem ? 7 : 8;
  rpt::QtTextMeasurer medidor;
  {
    rpt::Font f;
    f.family = familia;
    // Measured in bold because the key is drawn in bold; measuring the regular face would
    // underestimate the width.
    f.bold = true;
    // Stops as soon as the key plus a reserve of Un(10) fits, or when the size is down to 4, even
    // if it still does not fit. Starting from 8 the sizes tried are 8, 7, 6 and 5, and 4 is taken
    // unmeasured.
    for (f.size = tamChave; f.size > 4 && medidor.width(f, chaveFormatada) + Un(10) > wChave; f.size -= 1) {
    }
    tamChave = f.size;
  }
  p.Texto(xChave, y + 14.6, wChave, 4, chaveFormatada, tamChave, true, rpt::HAlign::Center, "rllChave").wordWrap = false;
  // The second bar code and the consultation text share the place at y + 20, so they exclude each
  // other and the contingency key comes first.
  if (!st.ChaveContingencia.empty()) {
    auto& b2 = cab.add<rpt::BarcodeObject>(xChave + 6, y + 20, wChave - 12, 10);
    b2.data = st.ChaveContingencia;
    b2.name = "rliBarCodeContingencia";
  } else if (st.ConsultaVisivel) {
    p.Texto(xChave + 1, y + 20, wChave - 2, 12,
            paisagem ? "Consulta de autenticidade no portal nacional da NF-e\nwww.nfe.fazenda.gov.br/portal ou no site da Sefaz Autorizadora"
                     : "Consulta de autenticidade no portal nacional da NF-e\nwww.nfe.fazenda.gov.br/portal\nou no site da Sefaz Autorizadora",
            7, false, rpt::HAlign::Center, "rllConsulta").wordWrap = true;
  }
  // Both conditions are needed, since StatusDANFE can switch the text on and leave it empty. The
  // line fills the last 5 of the 36 high box.
  if (st.TextoVisivel && !st.Texto.empty())
    p.Texto(xChave, y + 31, wChave, 5, st.Texto, 9, true, rpt::HAlign::Center, "rllStatus").font.color =
        rpt::Color::parse("red");
  // Nature of operation and protocol.
  double yl = y + hEmit;
  p.Caixa(0, yl, xChave, linha, "NATUREZA DA OPERAÇÃO", n.Ide.natOp);
  // When the protocol is hidden the box is left out altogether, caption included, and the row
  // keeps its height.
  if (st.ProtocoloVisivel) p.Caixa(xChave, yl, wChave, linha, st.LegendaProtocolo, st.ValorProtocolo, rpt::HAlign::Center, "rllProtocolo");
  yl += linha;
  const double terco = W / 3;
  p.Caixa(0, yl, terco, linha, "INSCRIÇÃO ESTADUAL", n.Emit.IE);
  p.Caixa(terco, yl, terco, linha, "INSCRIÇÃO ESTADUAL DO SUBST. TRIBUTÁRIO", n.Emit.IEST);
  // The last box of a row takes what is left of W instead of a third, so that the right edge meets
  // the frame despite rounding.
  p.Caixa(2 * terco, yl, W - 2 * terco, linha, "CNPJ / CPF", FormatarCNPJouCPF(n.Emit.CNPJCPF));
  yl += linha;
  const double alturaEmitente = yl - y + 1;
  // Both lists are filled in step, so an index means the same object in each. The loop has to run
  // before the watermark is added, which would otherwise move with the issuer block.
  for (size_t i = inicioEmitente; i < cab.objects.size(); ++i) {
    m.emitente.push_back(cab.objects[i].get());
    m.yEmitente.push_back(cab.objects[i]->y);
  }
  // The watermark sits behind the items, centred between the header and the footer.
  const auto marca = d.ImagemDeArquivo(d.MarcadAgua);
  if (!marca.empty()) {
    auto& agua = cab.add<rpt::PictureObject>(W / 2 - 60, yl + 60, 120, 80);
    agua.bytes.assign(marca.begin(), marca.end());
    agua.name = "rliMarcaDagua";
  }
  m.alturaCanhoto = alturaCanhoto;
  m.alturaEmitente = alturaEmitente;
  // Replaces the provisional 60. With the stub in the footer alturaCanhoto is 0 and the header is
  // as high as the issuer block.
  cab.height = alturaCanhoto + alturaEmitente;

  // --- title: recipient, places, invoice, duplicates, payments, taxes, carrier ---
  auto& tit = r.addBand(rpt::BandKind::Title, 10);
  tit.name = "rlbDestinatario";
  Pincel t{tit, familia, d.Fonte.Negrito, tamValor};
  double yt = 0;
  // Writes a section title and moves the cursor past it. Every block below leaves yt at the first
  // free position, so a block can be skipped without leaving a gap.
  auto secao = [&](const std::string& nome) {
    t.Texto(0, yt, W, 3, nome, 6, true);
    yt += 3;
  };
  const double col = W / 8;
  {
    secao("DESTINATÁRIO / REMETENTE");
    const auto& de = n.Dest;
    // A foreign identification wins over CNPJ or CPF and is printed unformatted, since the masks
    // do not apply to it.
    const std::string doc = !de.idEstrangeiro.empty() ? de.idEstrangeiro : FormatarCNPJouCPF(de.CNPJCPF);
    t.Caixa(0, yt, col * 5, linha, "NOME / RAZÃO SOCIAL", de.xNome, rpt::HAlign::Left, "rllDestNome");
    t.Caixa(col * 5, yt, col * 2, linha, "CNPJ / CPF", doc);
    t.Caixa(col * 7, yt, W - col * 7, linha, "DATA DA EMISSÃO", FormatarData(n.Ide.dEmi));
    yt += linha;
    t.Caixa(0, yt, col * 4, linha, "ENDEREÇO", Endereco(de.EnderDest));
    t.Caixa(col * 4, yt, col * 2, linha, "BAIRRO / DISTRITO", de.EnderDest.xBairro);
    t.Caixa(col * 6, yt, col, linha, "CEP", FormatarCEP(de.EnderDest.CEP));
    t.Caixa(col * 7, yt, W - col * 7, linha, "DATA SAÍDA/ENTRADA", n.Ide.dSaiEnt == 0 ? "" : FormatarData(n.Ide.dSaiEnt));
    yt += linha;
    std::string hora;
    // Version 2.00 has the departure time in a field of its own; other versions take it from the
    // fraction of the date, so 45000.5 gives noon. The comparison uses a tolerance because the
    // version is a floating-point number.
    if (std::abs(n.infNFe.Versao - 2.00) < 1e-9) {
      if (n.Ide.hSaiEnt != 0) hora = platform::sys::TimeToStr(n.Ide.hSaiEnt);
    } else if (n.Ide.dSaiEnt - static_cast<long long>(n.Ide.dSaiEnt) > 1e-9) {
      // Without a fraction the box stays blank, so a departure at exactly midnight looks the same
      // as no time given.
      hora = platform::sys::TimeToStr(n.Ide.dSaiEnt);
    }
    t.Caixa(0, yt, col * 3, linha, "MUNICÍPIO", de.EnderDest.xMun);
    t.Caixa(col * 3, yt, col, linha, "UF", de.EnderDest.UF);
    t.Caixa(col * 4, yt, col * 2, linha, "FONE / FAX", FormatarFone(de.EnderDest.fone));
    t.Caixa(col * 6, yt, col, linha, "INSCRIÇÃO ESTADUAL", de.IE);
    t.Caixa(col * 7, yt, W - col * 7, linha, "HORA DA SAÍDA", hora);
    yt += linha + 1;
  }
  // Serves pick-up and delivery places alike, hence the generic parameter. An empty street means
  // the group is absent: nothing is drawn and the cursor does not move.
  auto local = [&](const auto& l, const std::string& legenda) {
    if (l.xLgr.empty()) return;
    secao(legenda);
    std::string ender = Trim(l.xLgr);
    if (Trim(l.nro) != "0") ender += ", " + Trim(l.nro);
    if (!Trim(l.xCpl).empty()) ender += " - " + Trim(l.xCpl);
    t.Caixa(0, yt, col * 5, linha, "NOME / RAZÃO SOCIAL", l.xNome);
    t.Caixa(col * 5, yt, col * 2, linha, "CNPJ / CPF", FormatarCNPJouCPF(l.CNPJCPF));
    t.Caixa(col * 7, yt, W - col * 7, linha, "INSCRIÇÃO ESTADUAL", l.IE);
    yt += linha;
    t.Caixa(0, yt, col * 3, linha, "ENDEREÇO", ender);
    t.Caixa(col * 3, yt, col * 2, linha, "BAIRRO / DISTRITO", l.xBairro);
    t.Caixa(col * 5, yt, col, linha, "CEP", FormatarCEP(l.CEP));
    t.Caixa(col * 6, yt, col, linha, "MUNICÍPIO / UF", l.xMun + " / " + l.UF);
    t.Caixa(col * 7, yt, W - col * 7, linha, "FONE / FAX", FormatarFone(l.fone));
    yt += linha + 1;
  };
  local(n.Retirada, "INFORMAÇÕES DO LOCAL DE RETIRADA");
  local(n.Entrega, "INFORMAÇÕES DO LOCAL DE ENTREGA");
  // Invoice.
  {
    const auto& f = n.Cobr.Fat;
    const bool v4 = !VersaoAte(n.infNFe.Versao, 4.00);
    bool mostra = d.ExibeCampoFatura;
    std::string primeira;
    if (v4) {
      mostra = mostra && !f.nFat.empty();
      primeira = "DADOS DA FATURA";
    } else {
      primeira = n.Ide.indPag == ipVista ? (paisagem ? "PAGAMENTO À VISTA" : "PAGAMENTO A VISTA")
                 : n.Ide.indPag == ipPrazo ? "PAGAMENTO A PRAZO" : n.Ide.indPag == ipOutras ? "OUTROS" : "";
      if (n.Ide.indPag == ipOutras) mostra = mostra && !f.nFat.empty();
    }
    m.faturaVisivel = mostra;
    if (mostra) {
      secao("FATURA");
      // The row keeps its five boxes without an invoice number, because the first one still
      // carries the payment form; the others are left without caption and value.
      const bool tem = !f.nFat.empty();
      const double q = W / 5;
      t.Caixa(0, yt, q, linha, "", primeira);
      t.Caixa(q, yt, q, linha, tem ? "NÚMERO" : "", tem ? f.nFat : "");
      t.Caixa(2 * q, yt, q, linha, tem ? "VALOR ORIGINAL" : "", tem ? Dinheiro(f.vOrig) : "", rpt::HAlign::Right);
      t.Caixa(3 * q, yt, q, linha, tem ? "VALOR DESCONTO" : "", tem ? Dinheiro(f.vDesc) : "", rpt::HAlign::Right);
      t.Caixa(4 * q, yt, W - 4 * q, linha, tem ? "VALOR LÍQUIDO" : "", tem ? Dinheiro(f.vLiq) : "", rpt::HAlign::Right);
      yt += linha + 1;
    }
  }
  // Duplicates.
  m.duplicatas = QuadroDuplicatas(n.Cobr.Dup.Count(), paisagem);
  if (n.Cobr.Dup.Count() > 0 && d.ExibeCampoDuplicata) {
    const auto& q = m.duplicatas;
    secao(paisagem ? q.Legenda : "DUPLICATAS");
    const int porLinha = paisagem ? 5 : 4;
    const double wSlot = W / porLinha, hLinha = Un(paisagem ? 12 : 13);
    t.Moldura(0, yt, W, Un(q.AlturaCaixa));
    for (int i = 0; i < q.Impressas; ++i) {
      const auto& dup = n.Cobr.Dup[i];
      // Filled row by row: in portrait, with 4 slots a row, duplicate index 5 goes to column 1 of
      // row 1, one slot to the right and one row down.
      const double x = (i % porLinha) * wSlot, yy = yt + 0.5 + (i / porLinha) * hLinha;
      t.Texto(x + 1, yy, wSlot - 2, 3, "Num.: " + dup.nDup + "   Venc.: " + FormatarData(dup.dVenc) + "   Valor: " +
                                          Dinheiro(dup.vDup), 6, d.Fonte.Negrito);
    }
    yt += Un(q.AlturaSecao) - 3;
  }
  // Payments.
  if (d.ExibeCampoDePagamento == eipQuadro && n.pag.Count() > 0) {
    secao("PAGAMENTO");
    const int vagas = paisagem ? 15 : 16, porLinha = paisagem ? 5 : 4;
    // Payments beyond the last slot are not printed. Six of them take 2 rows in either
    // orientation, giving a box of 40 units in portrait and 39 in landscape.
    const int k = std::min(n.pag.Count(), vagas);
    const int linhas = (k + porLinha - 1) / porLinha;
    const double wSlot = W / porLinha;
    // The rows and the box follow the duplicates' table (12 units a row in the landscape).
    const int passo = paisagem ? 12 : 13;
    const double caixa = Un(linhas <= 1 ? 27 : 27 + passo * (linhas - 1));
    t.Moldura(0, yt, W, caixa);
    for (int i = 0; i < k; ++i) {
      const auto& pg = n.pag[i];
      t.Texto((i % porLinha) * wSlot + 1, yt + 0.5 + (i / porLinha) * Un(passo), wSlot - 2, 3,
              DescricaoPagamento(pg.tPag, pg.xPag) + "  " + Dinheiro(pg.vPag), 6);
    }
    yt += caixa + 1;
  }
  // Tax totals.
  {
    secao("CÁLCULO DO IMPOSTO");
    const auto& tt = n.Total.ICMSTot;
    // The approximate tax box needs both an amount and the normal print mode. It turns the first
    // row from five boxes into six, while the second row always has six.
    const bool trib = tt.vTotTrib.ToDouble() > 0 && d.ImprimeTributos == trbNormal;
    // Must equal the size of l1, which is indexed up to nCols: four fixed entries, the optional
    // one and the product total.
    const int nCols = trib ? 6 : 5;
    const double c = W / nCols;
    std::vector<std::pair<std::string, std::string>> l1 = {
        {"BASE DE CÁLCULO DO ICMS", Dinheiro(tt.vBC)}, {"VALOR DO ICMS", Dinheiro(tt.vICMS)},
        {"BASE DE CÁLC. ICMS S.T.", Dinheiro(tt.vBCST)}, {"VALOR DO ICMS SUBST.", Dinheiro(tt.vST)}};
    if (trib) l1.push_back({paisagem ? "VALOR APROXIMADO DOS TRIBUTOS" : "VALOR APROX. DOS TRIBUTOS", Dinheiro(tt.vTotTrib)});
    l1.push_back({"VALOR TOTAL DOS PRODUTOS", Dinheiro(tt.vProd)});
    for (int i = 0; i < nCols; ++i)
      t.Caixa(i * c, yt, i == nCols - 1 ? W - i * c : c, linha, l1[i].first, l1[i].second, rpt::HAlign::Right);
    yt += linha;
    const std::vector<std::pair<std::string, std::string>> l2 = {
        {"VALOR DO FRETE", Dinheiro(tt.vFrete)}, {"VALOR DO SEGURO", Dinheiro(tt.vSeg)},
        {"DESCONTO", Dinheiro(tt.vDesc)}, {"OUTRAS DESPESAS", Dinheiro(tt.vOutro)},
        {"VALOR DO IPI", Dinheiro(tt.vIPI)}, {"VALOR TOTAL DA NOTA", Dinheiro(tt.vNF)}};
    const double c2 = W / 6;
    for (int i = 0; i < 6; ++i)
      t.Caixa(i * c2, yt, i == 5 ? W - 5 * c2 : c2, linha, l2[i].first, l2[i].second, rpt::HAlign::Right,
              i == 5 ? "rllTotalNF" : "");
    yt += linha + 1;
  }
  // Carrier and volumes.
  {
    secao("TRANSPORTADOR / VOLUMES TRANSPORTADOS");
    const auto& tr = n.Transp;
    bool ok = false;
    TpcnVersaoDF versao = DblToVersaoDF(ok, n.infNFe.Versao);
    // An unknown layout version is treated as 4.00, since the wording of the freight mode depends
    // on the version.
    if (!ok) versao = ve400;
    t.Caixa(0, yt, col * 3, linha, "NOME / RAZÃO SOCIAL", tr.Transporta.xNome);
    t.Caixa(col * 3, yt, col * 1.5, linha, "FRETE POR CONTA", ModalidadeFreteToDesStr(tr.modFrete, versao));
    t.Caixa(col * 4.5, yt, col, linha, "CÓDIGO ANTT", tr.veicTransp.RNTC);
    t.Caixa(col * 5.5, yt, col, linha, "PLACA DO VEÍCULO", tr.veicTransp.placa);
    t.Caixa(col * 6.5, yt, col * 0.5, linha, "UF", tr.veicTransp.UF);
    t.Caixa(col * 7, yt, W - col * 7, linha, "CNPJ / CPF",
            tr.Transporta.CNPJCPF.empty() ? "" : FormatarCNPJouCPF(tr.Transporta.CNPJCPF));
    yt += linha;
    t.Caixa(0, yt, col * 4, linha, "ENDEREÇO", tr.Transporta.xEnder);
    t.Caixa(col * 4, yt, col * 2, linha, "MUNICÍPIO", tr.Transporta.xMun);
    t.Caixa(col * 6, yt, col, linha, "UF", tr.Transporta.UF);
    t.Caixa(col * 7, yt, W - col * 7, linha, "INSCRIÇÃO ESTADUAL", tr.Transporta.IE);
    yt += linha;
    // One volume fits the normal row and each further one adds 3.2, so three need linha + 6.4. The
    // std::max keeps the row at full height when there are no volumes.
    const double hVol = linha + std::max(0, tr.Vol.Count() - 1) * 3.2;
    const char* legendas[] = {"QUANTIDADE", "ESPÉCIE", "MARCA", "NUMERAÇÃO", "PESO BRUTO", "PESO LÍQUIDO"};
    // These boxes supply frames and captions with empty values; the volumes are then written over
    // them, a line of 3.2 for each.
    for (int i = 0; i < 6; ++i) t.Caixa(i * W / 6, yt, W / 6, hVol, legendas[i], "");
    for (int v = 0; v < tr.Vol.Count(); ++v) {
      const auto& vol = tr.Vol[v];
      // Zero quantities and weights are printed as blanks, not as 0.
      const std::string vals[] = {vol.qVol > 0 ? std::to_string(vol.qVol) : "", vol.esp, vol.marca, vol.nVol,
                                  vol.pesoB.ToDouble() > 0 ? FormatarNumero(vol.pesoB.ToDouble(), ",0.000") : "",
                                  vol.pesoL.ToDouble() > 0 ? FormatarNumero(vol.pesoL.ToDouble(), ",0.000") : ""};
      // The object name carries volume and column, so rllVolume1_4 is the gross weight of the
      // second volume.
      for (int i = 0; i < 6; ++i)
        t.Texto(i * W / 6, yt + 3 + v * 3.2, W / 6 - 0.5 - auxPdf * 0, 3.2, vals[i], tamValor - 1, d.Fonte.Negrito,
                i >= 4 || i == 0 ? rpt::HAlign::Right : rpt::HAlign::Left, "rllVolume" + std::to_string(v) + "_" + std::to_string(i));
    }
    m.linhasVolume = tr.Vol.Count();
    yt += hVol + 1;
  }
  tit.height = yt;

  // --- column header: banner, contingency notice, item header ---
  auto& ch = r.addBand(rpt::BandKind::ColumnHeader, 10);
  ch.name = "rlbCabecalhoItens";
  Pincel c{ch, familia, false, tamValor};
  // The band's height depends on the notices: 9 for the caption and column titles alone, 17 with
  // the banner, 16 with the contingency notice and 24 with both.
  double yc = 0;
  if (st.FaixaVisivel) {
    c.Texto(0, yc, W, 8, st.Faixa, 18, true, rpt::HAlign::Center, "rlbCanceladaDenegada").font.color =
        rpt::Color::parse("red");
    yc += 8;
  }
  if (st.AvisoContingencia) {
    c.Texto(0, yc, W, 7, st.TextoContingencia, 7, true, rpt::HAlign::Center, "rlbAvisoContingencia");
    yc += 7;
  }
  // An expression, not a fixed text, so literal has to be switched off. It is evaluated when a
  // page is produced, which lets the continuation pages carry another caption.
  c.Texto(0, yc, W, 3, "[IIF(PAGE = 1, 'DADOS DO PRODUTO / SERVIÇOS', 'CONTINUAÇÃO DOS DADOS DO PRODUTO / SERVIÇOS')]", 6,
          true, rpt::HAlign::Left, "rllDadosProdutos").literal = false;
  yc += 3;

  // Item columns.
  const bool desconto = d.ManterColunaDesconto(d.CalcularValorDescontoTotal(n));
  // One list drives the titles, the dataset fields and the item row. campo is at once the field
  // name, the reference inside the row's expression and the tail of the title object's name, so it
  // must be unique and match the name used when the row is filled.
  struct Coluna { std::string campo, titulo; double w; rpt::HAlign a; };
  std::vector<Coluna> cols;
  const double wCod = Un(d.LarguraCodProd);
  cols.push_back({"Codigo", Un(d.LarguraCodProd) < Un(114) ? "CÓDIGO DO PROD. / SERV." : "CÓDIGO DO PRODUTO / SERVIÇO", wCod, rpt::HAlign::Left});
  if (paisagem && d.ExibeEAN()) cols.push_back({"EAN", "EAN", 20, rpt::HAlign::Left});
  // Width and title stay empty until the other columns are known. The zero is needed, because the
  // sum of widths below runs over this column too.
  cols.push_back({"Descricao", "", 0, rpt::HAlign::Left});
  cols.push_back({"NCM", "NCM/SH", 12, rpt::HAlign::Center});
  cols.push_back({"CST", n.Emit.CRT == crtSimplesNacional || n.Emit.CRT == crtMEI ? "CSOSN / CST" : "CST", 8, rpt::HAlign::Center});
  cols.push_back({"CFOP", "CFOP", 7, rpt::HAlign::Center});
  cols.push_back({"Un", "UN", 7, rpt::HAlign::Center});
  double wQ = Un(paisagem ? 51 : 45), wU = Un(paisagem ? 62 : 50), wT = Un(paisagem ? 43 : 52), wD = 11;
  if (!desconto) {
    // Without a discount column its width, less Un(12), is shared among quantity, unit price and
    // total. The last takes the remainder, so rounding loses nothing: a span of 40 gives 13, 13
    // and 14.
    const double span = wQ + wU + wT + wD - Un(12);
    wQ = std::round(span / 3);
    wU = std::round(span / 3);
    wT = span - wQ - wU;
  }
  cols.push_back({"Qtd", wQ < Un(48) ? "QUANT." : "QUANTIDADE", wQ, rpt::HAlign::Right});
  cols.push_back({"VUnit", wU < Un(62) ? "VALOR UNITÁRIO" : "VALOR UNITÁRIO", wU, rpt::HAlign::Right});
  const bool percentual = paisagem && d.ImprimeDescPorPercentual;
  // Must come before liquido is worked out: the percentage and the net value compete for the same
  // column, and the percentage wins.
  if (percentual) d.ImprimeTotalLiquido = false;  // and it stays off
  const bool liquido = paisagem && d.ImprimeTotalLiquido;
  // With net values the two columns change roles: this one shows the discount and VDesc the net
  // amount. The filling of the rows further down follows the same flag, and titles and values must
  // be changed together.
  cols.push_back({"VTotal", liquido ? "VALOR DESCONTO" : (wT < Un(53) ? "VALOR TOTAL" : "VALOR TOTAL"), wT, rpt::HAlign::Right});
  if (desconto)
    cols.push_back({"VDesc", paisagem ? (liquido ? "VALOR LÍQUIDO" : percentual ? "PERC.(%) DESC." : "VALOR DESC.") : "DESCONTO", wD,
                    rpt::HAlign::Right});
  cols.push_back({"BC", "B.CÁLC. ICMS", 12, rpt::HAlign::Right});
  cols.push_back({"VICMS", "VALOR ICMS", 11, rpt::HAlign::Right});
  if (paisagem) {
    cols.push_back({"BCST", "B.CÁLC. ICMS ST", 12, rpt::HAlign::Right});
    cols.push_back({"VST", "VALOR ICMS ST", 11, rpt::HAlign::Right});
  }
  cols.push_back({"VIPI", "VALOR IPI", 10, rpt::HAlign::Right});
  cols.push_back({"AICMS", "ALÍQ. ICMS", 8, rpt::HAlign::Right});
  cols.push_back({"AIPI", "ALÍQ. IPI", 8, rpt::HAlign::Right});
  double soma = 0;
  for (const auto& k : cols) soma += k.w;
  for (auto& k : cols)
    if (k.campo == "Descricao") {
      // The description gets whatever width is left, so each added or widened column makes it
      // narrower, and below Un(73) its title is shortened.
      k.w = W - soma;
      k.titulo = k.w < Un(73) ? "DESCR. PROD. / SERV." : "DESCRIÇÃO DO PRODUTO / SERVIÇO";
    }
  double x = 0;
  // Titles and item fields walk the same list with the same running x, which is what keeps the
  // vertical lines aligned.
  for (const auto& k : cols) {
    auto& h = c.Texto(x, yc, k.w, 6, k.titulo, 5, false, rpt::HAlign::Center, "rllCab" + k.campo);
    h.frame.setAll(true);
    h.wordWrap = true;
    x += k.w;
  }
  yc += 6;
  ch.height = yc;

  // Items dataset.
  auto& itens = m.AdicionarDataSet("Itens");
  // Fields exist just for the columns chosen above, so the dataset differs with orientation and
  // settings.
  for (const auto& k : cols) itens.AddFieldDef(k.campo, platform::db::DataType::String, 0);
  itens.AddFieldDef("Item", platform::db::DataType::Integer, 0);
  itens.CreateDataSet();
  auto& infad = m.AdicionarDataSet("InfAd");
  infad.AddFieldDef("Item", platform::db::DataType::Integer, 0);
  infad.AddFieldDef("Texto", platform::db::DataType::String, 0);
  infad.CreateDataSet();
  for (int i = 0; i < n.Det.Count(); ++i) {
    const auto& det = n.Det[i];
    const auto& pr = det.Prod;
    const auto& ic = det.Imposto.ICMS;
    std::string un, qt, vu;
    // Three choices: the taxable unit alone, both units together when they differ, or the
    // commercial unit. If both were asked for but the units are equal, the commercial values alone
    // are printed.
    if (d.ImprimeValor == iuTributavel) {
      un = pr.uTrib, qt = d.FormatarQuantidade(pr.qTrib.ToDouble()), vu = d.FormatarValorUnitario(pr.vUnTrib);
    } else if (d.ImprimeValor == iuComercialETributavel && pr.uCom != pr.uTrib) {
      un = d.ManterUnidades(pr.uCom, pr.uTrib);
      qt = d.ManterQuantidades(pr.qCom.ToDouble(), pr.qTrib.ToDouble());
      vu = d.ManterValoresUnitarios(pr.vUnCom, pr.vUnTrib);
    } else {
      un = pr.uCom, qt = d.FormatarQuantidade(pr.qCom.ToDouble()), vu = d.FormatarValorUnitario(pr.vUnCom);
    }
    const double D = d.ManterVDesc(pr.vDesc.ToDouble(), pr.vUnCom, pr.qCom.ToDouble());
    std::string cst = OrigemMercadoriaToStr(ic.orig) + d.ManterCst(n.Emit.CRT, ic.CSOSN, ic.CST);
    // In portrait an item with a service code shows no tax situation; in landscape it keeps it.
    if (!paisagem && !det.Imposto.ISSQN.cListServ.empty()) cst.clear();
    itens.Append();
    auto S = [&](const char* campo, const std::string& v) {
      // Skips a column this layout does not have, such as EAN or VST in portrait, so the calls
      // below need no conditions of their own.
      if (itens.FindField(campo)) itens.FieldByName(campo).SetAsString(v);
    };
    // Numbered from 1; InfAd stores the same number, and that is the link between an item and its
    // extra text.
    itens.FieldByName("Item").SetAsInteger(i + 1);
    // Portrait has no EAN column, so ManterCodigo is handed both codes there; landscape prints the
    // product code as it is.
    S("Codigo", paisagem ? pr.cProd : d.ManterCodigo(pr.cEAN, pr.cProd));
    S("EAN", pr.cEAN);
    S("Descricao", d.ManterXProd(n, i));
    S("NCM", pr.NCM);
    S("CST", cst);
    S("CFOP", pr.CFOP);
    S("Un", un);
    S("Qtd", qt);
    S("VUnit", vu);
    // For a product value of 100 and a discount of 10, net mode prints 10,00 and 90,00; otherwise
    // the columns show 100,00 and 10,00.
    if (liquido) {
      S("VTotal", Dinheiro(D));
      S("VDesc", Dinheiro(pr.vProd.ToDouble() - D));
    } else {
      S("VTotal", Dinheiro(pr.vProd));
      S("VDesc", Dinheiro(paisagem ? D : pr.vDesc.ToDouble()));
    }
    S("BC", Dinheiro(ic.vBC));
    S("VICMS", Dinheiro(ic.vICMS));
    S("BCST", Dinheiro(ic.vBCST));
    S("VST", Dinheiro(ic.vICMSST));
    S("VIPI", Dinheiro(det.Imposto.IPI.vIPI));
    S("AICMS", Dinheiro(ic.pICMS));
    S("AIPI", Dinheiro(det.Imposto.IPI.pIPI));
    itens.Post();
    const std::string sep = Trim(det.infAdProd);
    // A row is added just for items with text in the separate mode; for the others the detail band
    // finds no matching row.
    if (d.ExibeInforAdicProduto == infSeparadamente && !sep.empty()) {
      infad.Append();
      infad.FieldByName("Item").SetAsInteger(i + 1);
      infad.FieldByName("Texto").SetAsString(Trocar(sep, d.CaractereQuebraDeLinha(), "\n"));
      infad.Post();
    }
  }
  // The names have to match the dataSet of the bands and the prefix in the fields' expressions.
  r.bindDataSet("Itens", itens);
  r.bindDataSet("InfAd", infad);
  // In portrait a configured spacing below 13 gives a row of 12 units. In landscape the value has
  // a floor of 11, or 10 for Courier New.
  double alturaLinha = paisagem ? Un(std::max<double>(d.EspacoEntreProdutos, courier ? 10 : 11))
                                : Un(d.EspacoEntreProdutos >= 13 ? d.EspacoEntreProdutos : 12);
  // Landscape treats spacings up to 13 (12 for Courier New) as the minimum row: 13 gives 11, while
  // 14 is taken as 14.
  if (paisagem && d.EspacoEntreProdutos <= (courier ? 12 : 13)) alturaLinha = Un(courier ? 10 : 11);
  auto& bi = r.addBand(rpt::BandKind::MasterData, alturaLinha);
  bi.name = "rlbItens";
  bi.dataSet = "Itens";
  bi.canGrow = true;
  // Added before the fields so that its fill lies behind them, and stretched with the band so that
  // a row with a long description is coloured to its full height.
  auto& fundo = bi.add<rpt::BoxObject>(0, 0, W, alturaLinha);
  fundo.stretchToBand = true;
  fundo.lineColor = rpt::Color::none();
  fundo.name = "rlbFundoItem";
  x = 0;
  for (const auto& k : cols) {
    auto& o = bi.add<rpt::TextObject>(x, 0, k.w, alturaLinha);
    o.text = "[Itens." + k.campo + "]";
    o.font.family = "Arial";
    o.font.size = 6;
    o.hAlign = k.a;
    o.canGrow = true;
    o.wordWrap = true;
    o.padding = 0.4;
    o.frame.left = o.frame.right = true;
    o.stretchToBand = false;
    x += k.w;
  }
  auto& linhaItem = bi.add<rpt::LineObject>(0, alturaLinha, W, 0);
  linhaItem.lineWidth = 0.05;
  if (d.AlternaCoresProdutos) {
    // The handler runs long after this function has returned, so the counter lives in m and not in
    // a local variable. Even rows get the grey. Nothing here sets the counter back, so a repeated
    // pass has to start from 0 again to colour the same rows.
    auto* contador = &m.contadorLinhas;
    bi.beforePrint = [contador, &fundo](rpt::Band&) {
      ++*contador;
      fundo.fill = *contador % 2 == 0 ? rpt::Color::parse("#E5E5E5") : rpt::Color::none();
    };
  }
  auto& bad = r.addBand(rpt::BandKind::DetailData, 4);
  bad.name = "RLBandInfAd";
  bad.dataSet = "InfAd";
  // Ties the extra text to its item: the band prints the InfAd rows whose Item equals that of the
  // current product row.
  bad.masterFields = "Item";
  bad.detailFields = "Item";
  bad.canGrow = true;
  auto& tinf = bad.add<rpt::TextObject>(wCod, 0, W - wCod, 4);
  tinf.text = "[InfAd.Texto]";
  tinf.font.family = familia;
  tinf.font.size = 6;
  tinf.canGrow = true;

  // --- additional information: page-1 footer and the continuation ---
  const std::string dados = d.ManterInformacoesDadosAdicionais(n);
  // The text area is measured with these two values before it is drawn; the split below and the
  // box in the footer must go on using the same ones.
  const double wInf = W * 0.66, hInf = 24;
  rpt::Font fInf;
  fInf.family = familia;
  fInf.size = d.Fonte.TamanhoFonteInformacoesComplementares;
  auto cabe = [&](const std::string& s) {
    const auto linhas = rpt::breakLines(s, wInf - 0.8, true, fInf, medidor);
    return linhas.size() * medidor.lineHeight(fInf) <= hInf - 0.8;
  };
  // In the expanding mode the whole text stays in the footer and the box grows instead, so nothing
  // is split and no continuation band is created.
  m.dadosAdicionais = d.ExpandirDadosAdicionaisAuto ? TDadosAdicionaisDivididos{dados, "", false}
                                                    : DividirDadosAdicionais(dados, cabe);
  if (m.dadosAdicionais.TemContinuacao) {
    auto& cont = r.addBand(rpt::BandKind::Summary, 10);
    cont.name = "rlbContinuacaoInformacoesComplementares";
    cont.canGrow = true;
    // The rest follows the items on the same page if the option asks for that; otherwise it starts
    // a new page.
    cont.startNewPage = !d.ImprimeContinuacaoDadosAdicionaisPrimeiraPagina;
    Pincel q{cont, familia, false, tamValor};
    q.Texto(0, 0, W, 3, "CONTINUAÇÃO DAS INFORMAÇÕES COMPLEMENTARES", 6, true);
    auto& tc = q.Texto(0, 3, W, 6, m.dadosAdicionais.Continuacao, fInf.size, false, rpt::HAlign::Left,
                       "rlmContinuacao");
    tc.canGrow = true;
    tc.frame.setAll(true);
  }
  auto& rod = r.addBand(rpt::BandKind::PageFooter, 10);
  rod.name = "rlbDadosAdicionais";
  Pincel f{rod, familia, d.Fonte.Negrito, tamValor};
  double yf = 0;
  const auto& iss = n.Total.ISSQNtot;
  // Shown on request, or when there are service amounts and the issuer has a municipal
  // registration; amounts alone are not enough.
  m.issqnVisivel = d.ExibeDadosISSQN ||
                   ((iss.vServ + iss.vBC + iss.vISS).ToDouble() > 0 && !n.Emit.IM.empty());
  if (m.issqnVisivel) {
    f.Texto(0, yf, W, 3, "CÁLCULO DO ISSQN", 6, true);
    yf += 3;
    const double q = W / 4;
    f.Caixa(0, yf, q, linha, "INSCRIÇÃO MUNICIPAL", n.Emit.IM);
    f.Caixa(q, yf, q, linha, "VALOR TOTAL DOS SERVIÇOS", Dinheiro(iss.vServ), rpt::HAlign::Right);
    f.Caixa(2 * q, yf, q, linha, "BASE DE CÁLCULO DO ISSQN", Dinheiro(iss.vBC), rpt::HAlign::Right);
    f.Caixa(3 * q, yf, W - 3 * q, linha, "VALOR DO ISSQN", Dinheiro(iss.vISS), rpt::HAlign::Right);
    yf += linha + 1;
  }
  f.Texto(0, yf, W, 3, "DADOS ADICIONAIS", 6, true);
  yf += 3;
  f.Moldura(0, yf, wInf, hInf + 3);
  f.Texto(0, yf, wInf, 2.6, "INFORMAÇÕES COMPLEMENTARES", 5);
  // The frame is 3 higher than the text: 2.6 for the caption and a little room below.
  auto& memo = f.Texto(0, yf + 2.6, wInf, hInf, m.dadosAdicionais.Visivel, fInf.size, false, rpt::HAlign::Left,
                       "rlmDadosAdicionais");
  memo.wordWrap = true;
  // Goes with the choice made for the split: fixed when the text was cut to fit, growing when it
  // was kept whole.
  memo.canGrow = d.ExpandirDadosAdicionaisAuto;
  f.Moldura(wInf, yf, W - wInf, hInf + 3);
  f.Texto(wInf, yf, W - wInf, 2.6, "RESERVADO AO FISCO", 5);
  f.Texto(wInf, yf + 2.6, W - wInf, hInf, n.procNFe.xMsg, 7).wordWrap = true;
  yf += hInf + 3;
  // Takes room in the footer just when there is a mark, for the test environment or for a note
  // that was not sent.
  if (st.MarcaVisivel) {
    f.Texto(0, yf, W, 4, st.MarcaHomologacao, 8, true, rpt::HAlign::Center, "rllHomologacao");
    yf += 4;
  }
  const double agora = d.Agora >= 0 ? d.Agora : platform::sys::Now();
  f.Texto(0, yf, W / 2, 3, "DATA / HORA DA IMPRESSÃO: " + FormatarDataHora(agora) +
                               (d.Usuario.empty() ? std::string() : " - " + d.Usuario), 5);
  if (!d.Sistema.empty()) f.Texto(W / 2, yf, W / 2, 3, d.Sistema, 5, false, rpt::HAlign::Right);
  yf += 3.5;
  // The stub goes below everything else in the footer, drawn by the same lambda but on this band.
  // alturaCanhoto remains 0, since the header gives it no room, while the objects are still listed
  // in m.canhoto.
  if (!canhotoNoTopo) {
    Pincel q{rod, familia, d.Fonte.Negrito, tamValor};
    yf += 1;
    yf += desenharCanhoto(q, yf);
  }
  rod.height = yf;
  // Plain pointer to a band owned by the report in m; it marks the footer for the paging step, so
  // it must not outlive the layout.
  m.rodapeSoPrimeiraPagina = &rod;
  return mp;
}

}  // namespace fiscal::nfe::danfe

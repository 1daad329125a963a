// Print layouts of an NF-e event and of a voiding of numbers.
#include "danferl.h"
#include "danferl_desenho.h"
#include "danferl_layouts.h"

#include <fiscal/dfe/dfeutil.h>
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

namespace fiscal::nfe::danfe {

namespace rpt = platform::report;
using desenho::Pincel;
using platform::util::Trim;

namespace {
std::string Dinheiro(Currency v) { return FormatarNumero(v.ToDouble(), ",0.00"); }
// Courier New prints one point smaller, so the usual 8 becomes 7. Literal sizes passed straight to
// Texto, such as the 7 of the section titles, do not go through here and stay the same in every
// family.
double TamFonte(const TFonte& f, double t) { return f.Nome == nfCourierNew ? t - 1 : t; }
// A registration date before 1900 is an unset one (the date-time's zero is 30/12/1899).
bool Registrado(platform::sys::TDateTime dh) { return dh >= platform::sys::EncodeDate(1900, 1, 1); }

// A template because the issuer and the recipient carry their addresses in different members, and
// the code needs only the field names used below. The cursor y comes in by reference and leaves 27
// further down: 3.5 for the title, three rows of 7.5 and a gap of 1. The caller can therefore
// chain blocks without knowing their height.
template <class E>
void Partes(Pincel& p, double& y, double W, const std::string& titulo, const std::string& nome,
            const std::string& doc, const E& e, const std::string& ie) {
  // A Caixa needs 2.8 for its caption and tamValor * 0.42 + 0.6 for its value. At 8 points that
  // makes 6.76, which fits in 7.5; above roughly 9.7 points the two would overlap.
  const double linha = 7.5;
  p.Texto(0, y, W, 3.5, titulo, 7, true);
  y += 3.5;
  std::string ender = Trim(e.xLgr) + ", " + Trim(e.nro);
  if (!Trim(e.xCpl).empty()) ender += " " + Trim(e.xCpl);
  // The widths of a row are fractions of W that add up to 1 (here 0.7 + 0.3), so changing one box
  // means changing its neighbours' x and width too.
  p.Caixa(0, y, W * 0.7, linha, "NOME / RAZÃO SOCIAL", nome);
  p.Caixa(W * 0.7, y, W * 0.3, linha, "CNPJ / CPF", FormatarCNPJouCPF(doc));
  y += linha;
  p.Caixa(0, y, W * 0.5, linha, "ENDEREÇO", ender);
  p.Caixa(W * 0.5, y, W * 0.3, linha, "BAIRRO / DISTRITO", e.xBairro);
  p.Caixa(W * 0.8, y, W * 0.2, linha, "CEP", FormatarCEP(e.CEP));
  y += linha;
  p.Caixa(0, y, W * 0.4, linha, "MUNICÍPIO", e.xMun);
  p.Caixa(W * 0.4, y, W * 0.3, linha, "FONE/FAX", FormatarFone(e.fone));
  p.Caixa(W * 0.7, y, W * 0.1, linha, "UF", e.UF);
  p.Caixa(W * 0.8, y, W * 0.2, linha, "INSCRIÇÃO ESTADUAL", ie);
  y += linha + 1;
}

// usuarioNaData does two things: it picks the wording of the caption and it appends the user to
// the date. A caller that already put the user into credito passes false, otherwise the name would
// print twice.
void Rodape(rpt::Report& r, TOrviNFeDANFeRL& d, double W, const std::string& credito, bool usuarioNaData) {
  auto& rod = r.addBand(rpt::BandKind::PageFooter, 5);
  rod.name = "rlbUsuario";
  Pincel p{rod, NomeDaFonte(d.Fonte.Nome), false, 6};
  // A negative Agora means "take the clock"; zero or more is printed as given, which makes a print
  // repeatable.
  const double agora = d.Agora >= 0 ? d.Agora : platform::sys::Now();
  std::string data = (usuarioNaData ? "DATA / HORA DA IMPRESSÃO: " : "DATA E HORA DA IMPRESSÃO: ") + FormatarDataHora(agora);
  if (usuarioNaData && !d.Usuario.empty()) data += " - " + d.Usuario;
  p.Texto(0, 0.5, W / 2, 3.5, data, TamFonte(d.Fonte, 6));
  if (!credito.empty()) p.Texto(W / 2, 0.5, W / 2, 3.5, credito, TamFonte(d.Fonte, 6), false, rpt::HAlign::Right, "rllSistema");
}

}  // namespace

// Settles the title and the visible sections in the switch first, then fills the page header, the
// Title band with a running cursor y, the Summary with the correction text, and the footer. n may
// be null: the parties are then left out and the note is identified by the event's key alone.
std::unique_ptr<TLayoutMontado> MontarEvento(TOrviNFeDANFeRL& d, const TInfEventoCollectionItem& item, const TNFe* n) {
  auto mp = std::make_unique<TLayoutMontado>();
  auto& r = mp->relatorio;
  const TInfEvento& ev = item.InfEvento;
  const TRetInfEvento& ret = item.RetInfEvento;
  const auto& det = ev.detEvento;
  r.title = n ? ChaveDoId(n->infNFe.ID) : ChaveDoId(ev.id);
  r.page = rpt::PageSetup::a4Portrait();
  // Has to come after r.page is assigned, which replaces the margins, and before W, which is
  // derived from them. With 10 on both sides of a 210 wide page, W is 190.
  TDFeReportFortes::AjustarMargem(r, d);
  const double W = r.page.width - r.page.margins.left - r.page.margins.right;
  const std::string familia = NomeDaFonte(d.Fonte.Nome);
  const double tv = TamFonte(d.Fonte, 8);

  // Title of the print and which sections it shows.
  std::string titulo = det.descEvento.empty() ? ev.DescEvento() : det.descEvento;
  // The sections start switched on and the cases below switch off what they do not use, so a new
  // event type that falls into default shows all three.
  bool just = true, cond = true, corr = true;
  std::string legendaCond = "CONDIÇÕES DE USO", textoCond, textoCorr, textoJust;
  const std::string marca = d.CaractereQuebraDeLinha();
  switch (ev.tpEvento) {
    case teCCe:
      just = false;
      // The first replacement turns the line marker into real breaks. The second moves what
      // follows a colon to its own line when it starts with a capital I: "uso: I - a" becomes
      // "uso:", then "I - a".
      textoCond = Trocar(Trocar(det.xCondUso(), marca, "\n"), ": I", ":\nI");
      textoCorr = Trocar(det.xCorrecao, marca, "\n");
      break;
    case teCancelamento:
    case teManifDestOperNaoRealizada:
      cond = corr = false;
      textoJust = det.xJust;
      break;
    case teManifDestConfirmacao:
    case teManifDestCiencia:
    case teManifDestDesconhecimento:
      cond = corr = false;
      textoJust = det.xJust;
      break;
    case teCancSubst:
      cond = corr = false;
      // The key of the referenced note goes on its own line under the reason, inside the same box.
      textoJust = det.xJust + "\n" + det.chNFeRef;
      break;
    case teEPECNFe:
      just = false;
      corr = false;
      // Replaces the description chosen above, both in the page header and in the heading of the
      // event block, since the two print titulo.
      titulo = "EVENTO PRÉVIO DE EMISSÃO EM CONTINGÊNCIA - EPEC";
      legendaCond = "DESCRIÇÃO";
      textoCond = "Destinatário    : " + det.dest.CNPJCPF + "\nValor da Nota   : " + Dinheiro(det.vNF) +
                  "\nValor do ICMS   : " + Dinheiro(det.vICMS) + "\nValor do ICMS ST: " + Dinheiro(det.vST);
      break;
    case teCanPedProrrog1:
    case teCanPedProrrog2:
      legendaCond = "Identificação do Pedido Cancelado";
      textoCond = det.idPedidoCancelado;
      textoJust = det.xJust;
      break;
    case teComprEntregaNFe:
      legendaCond = "DESCRIÇÃO";
      textoCond = "Destinatário: " + det.xNome + "\nData/Hora   : " +
                  platform::sys::FormatDateTime("yyyy-mm-dd\"T\"hh:nn:ss", det.dhEntrega) + "\nNum. Doc.   : " + det.nDoc;
      textoJust = det.xJust;
      break;
    case teAtorInteressadoNFe:
      legendaCond = "ATOR";
      // The inner parentheses build a std::string first; without them two character pointers would
      // be added, which does not compile. Two entries give two lines, with no break before the
      // first or after the last.
      for (const auto& a : det.autXML) textoCond += (textoCond.empty() ? "" : "\n") + ("CNPJ/CPF: " + a.CNPJCPF);
      textoJust = det.xJust;
      break;
    case teInsucessoEntregaNFe:
    case teCancInsucessoEntregaNFe:
      cond = corr = false;
      // These two events take their reason from xJustMotivo, not from xJust as the other cases do.
      textoJust = det.xJustMotivo;
      break;
    case teConcFinanceira:
    case teCancConcFinanceira:
      cond = corr = false;
      textoJust = det.xJust;
      break;
    default:
      textoJust = det.xJust;
      textoCond = det.xCondUso();
      textoCorr = det.xCorrecao;
      break;
  }

  auto& cab = r.addBand(rpt::BandKind::PageHeader, 22);
  cab.name = "rlbCabecalho";
  Pincel c{cab, familia, d.Fonte.Negrito, tv};
  auto& logo = cab.add<rpt::PictureObject>(0, 0, Un(80), Un(70));
  const bool temLogo = TDFeReportFortes::CarregarLogo(logo, d);
  // Without a logo the text moves left into its place and gets wider by the same amount: 88 + 650
  // and 8 + 730 both end at 738. The std::min below keeps that edge inside W when the margins are
  // wide.
  const double x0 = temLogo ? Un(88) : Un(8), w0 = temLogo ? Un(650) : Un(730);
  c.Texto(x0, 1, std::min(w0, W - x0), 7, titulo, TamFonte(d.Fonte, 12), true, rpt::HAlign::Center, "rllTituloEvento")
      .wordWrap = true;
  c.Texto(x0, 9, std::min(w0, W - x0), 4, "Não possui valor fiscal. Simples representação do evento indicado abaixo.",
          TamFonte(d.Fonte, 8), false, rpt::HAlign::Center);
  c.Texto(x0, 13, std::min(w0, W - x0), 4, "CONSULTE A AUTENTICIDADE NO SITE DA SEFAZ AUTORIZADORA.", TamFonte(d.Fonte, 8),
          false, rpt::HAlign::Center);

  const auto dagua = d.ImagemDeArquivo(d.MarcadAgua);
  if (!dagua.empty()) {
    // The top at 80 lies well beyond the 22 of this band, so the picture lands over the body of
    // the page and not over the heading.
    auto& agua = cab.add<rpt::PictureObject>(W / 2 - 60, 80, 120, 80);  // centred across
    agua.bytes.assign(dagua.begin(), dagua.end());
    agua.name = "rliMarcaDagua";
  }

  // The height of 10 is provisional; the real one is known when the cursor has passed the last
  // section, and is set there.
  auto& tit = r.addBand(rpt::BandKind::Title, 10);
  tit.name = "rlbNFe";
  tit.canGrow = true;
  Pincel p{tit, familia, d.Fonte.Negrito, tv};
  double y = 0;
  const std::string ch = ev.chNFe;
  // Counts positions from 1, as the access key's layout does. The length test is needed because
  // substr throws when it starts past the end; a short or empty key yields blank pieces instead.
  auto parte = [&](size_t de, size_t k) { return ch.size() >= de + k - 1 ? ch.substr(de - 1, k) : std::string(); };
  const double linha = 7.5;
  p.Texto(0, y, W, 3.5, "NOTA FISCAL ELETRÔNICA", 7, true);
  y += 3.5;
  p.Caixa(0, y, W * 0.1, linha, "MODELO", parte(21, 2));
  p.Caixa(W * 0.1, y, W * 0.1, linha, "SÉRIE", parte(23, 3));
  // The number takes positions 26 to 34 of the key in three groups, so 000001234 prints as
  // 000.001.234 with its leading zeros.
  p.Caixa(W * 0.2, y, W * 0.15, linha, "NÚMERO", parte(26, 3) + "." + parte(29, 3) + "." + parte(32, 3), rpt::HAlign::Left,
          "rllNumero");
  // The key stores the year before the month, so the pieces are read in reverse: "2403" at
  // positions 3 to 6 prints as 03/24.
  p.Caixa(W * 0.35, y, W * 0.15, linha, "MÊS / ANO DA EMISSÃO", parte(5, 2) + "/" + parte(3, 2));
  p.Caixa(W * 0.5, y, W * 0.5, linha, "CHAVE DE ACESSO", dfe::FormatarChaveAcesso(ch), rpt::HAlign::Left, "rllChave");
  y += linha;
  auto& bc = tit.add<rpt::BarcodeObject>(W * 0.5 + 2, y + 0.5, W * 0.5 - 4, 10);
  bc.data = ch;
  bc.name = "rliBarCode";
  // Covers the offset of 0.5, the bar height of 10 and a gap of 1; a taller bar code needs a
  // larger step here.
  y += 11.5;
  p.Texto(0, y, W, 3.5, titulo, 7, true);
  y += 3.5;
  p.Caixa(0, y, W * 0.1, linha, "ORGÃO", std::to_string(ev.cOrgao()));
  p.Caixa(W * 0.1, y, W * 0.4, linha, "AMBIENTE", ev.tpAmb == taProducao ? "PRODUÇÃO" : "HOMOLOGAÇÃO - SEM VALOR FISCAL");
  p.Caixa(W * 0.5, y, W * 0.3, linha, "DATA / HORA DO EVENTO", FormatarDataHora(ev.dhEvento));
  p.Caixa(W * 0.8, y, W * 0.2, linha, "EVENTO", ev.TipoEvento());
  y += linha;
  p.Caixa(0, y, W * 0.6, linha, "DESCRIÇÃO DO EVENTO", ev.DescEvento());
  p.Caixa(W * 0.6, y, W * 0.2, linha, "SEQUÊNCIA DO EVENTO", std::to_string(ev.nSeqEvento));
  p.Caixa(W * 0.8, y, W * 0.2, linha, "VERSÃO DO EVENTO", ev.versaoEvento);
  y += linha;
  // A status of 0 counts as no answer yet, and the box stays empty instead of showing "0 - ".
  p.Caixa(0, y, W * 0.5, linha, "STATUS", ret.cStat != 0 ? std::to_string(ret.cStat) + " - " + ret.xMotivo : "",
          rpt::HAlign::Left, "rllStatus");
  p.Caixa(W * 0.5, y, W * 0.25, linha, "PROTOCOLO", ret.nProt);
  // Without the test an unset date would print as a day in 1899.
  p.Caixa(W * 0.75, y, W * 0.25, linha, "DATA / HORA DO REGISTRO", Registrado(ret.dhRegEvento) ? FormatarDataHora(ret.dhRegEvento) : "",
         rpt::HAlign::Left, "rllRegistro");
  y += linha + 1;
  if (just) {
    p.Texto(0, y, W, 3.5, "JUSTIFICATIVA", 7, true, rpt::HAlign::Left, "rllJustificativa");
    y += 3.5;
    auto& tj = p.Texto(0, y, W, 5, textoJust, tv, false, rpt::HAlign::Left, "rlmJustificativa");
    // The cursor moves by the starting height of 5 plus 1. Longer text relies on canGrow here and
    // on the band's own canGrow, so the two belong together.
    tj.canGrow = true;
    tj.frame.setAll(true);
    y += 6;
  }
  if (n) {
    Partes(p, y, W, "EMITENTE", n->Emit.xNome, n->Emit.CNPJCPF, n->Emit.EnderEmit, n->Emit.IE);
    Partes(p, y, W, "DESTINATÁRIO / REMETENTE", n->Dest.xNome, n->Dest.CNPJCPF, n->Dest.EnderDest, n->Dest.IE);
  }
  if (cond) {
    p.Texto(0, y, W, 3.5, legendaCond, 7, true, rpt::HAlign::Left, "rllCondUso");
    y += 3.5;
    auto& tc = p.Texto(0, y, W, 5, textoCond, TamFonte(d.Fonte, 7), false, rpt::HAlign::Left, "rlmCondUso");
    tc.canGrow = true;
    tc.frame.setAll(true);
    y += 6;
  }
  if (corr) {
    // The caption must stay the last thing in this band: its text is in the Summary, which follows
    // directly because no data band lies between them.
    p.Texto(0, y, W, 3.5, "CORREÇÃO", 7, true, rpt::HAlign::Left, "rllCorrecao");
    y += 3.5;
  }
  // For a cancellation without the note the cursor ends at 59: 49.5 up to the protocol row, then
  // 3.5 for the caption and 6 for the reason.
  tit.height = y;
  if (corr) {
    auto& sum = r.addBand(rpt::BandKind::Summary, 6);
    sum.name = "rlbCorrecao";
    sum.canGrow = true;
    Pincel s{sum, familia, d.Fonte.Negrito, tv};
    auto& t = s.Texto(0, 0, W, 5, textoCorr, tv, false, rpt::HAlign::Left, "rlmCorrecao");
    t.canGrow = true;
    t.frame.setAll(true);
  }
  Rodape(r, d, W, d.Sistema, true);
  return mp;
}

// Uses one Title band for the whole sheet, laid out by the cursor y, plus the footer shared with
// the event print. The values come from the record in; nothing is looked up in a note.
std::unique_ptr<TLayoutMontado> MontarInutilizacao(TOrviNFeDANFeRL& d, const TInutilizacaoDANFE& in, const TNFe*) {
  auto mp = std::make_unique<TLayoutMontado>();
  auto& r = mp->relatorio;
  r.title = "Inutilização";
  r.page = rpt::PageSetup::a4Portrait();
  TDFeReportFortes::AjustarMargem(r, d);
  const double W = r.page.width - r.page.margins.left - r.page.margins.right;
  const std::string familia = NomeDaFonte(d.Fonte.Nome);
  const double tv = TamFonte(d.Fonte, 8);
  auto& tit = r.addBand(rpt::BandKind::Title, 10);
  tit.name = "rlb_01_Titulo";
  tit.canGrow = true;
  Pincel p{tit, familia, d.Fonte.Negrito, tv};
  double y = 0;
  p.Texto(0, y, W, 6, "INUTILIZAÇÃO DE NUMERAÇÃO DA NF-E", TamFonte(d.Fonte, 12), true, rpt::HAlign::Center);
  y += 7;
  p.Texto(0, y, W, 4, "Não possui valor fiscal, simples representação do fato indicado abaixo.", TamFonte(d.Fonte, 8), false,
          rpt::HAlign::Center);
  y += 4;
  p.Texto(0, y, W, 4, "CONSULTE A AUTENTICIDADE NO SITE DA SEFAZ AUTORIZADORA.", TamFonte(d.Fonte, 8), false,
          rpt::HAlign::Center);
  y += 6;
  p.Texto(0, y, W, 3.5, "INUTILIZAÇÃO DE NUMERAÇÃO", 7, true);
  y += 3.5;
  const double linha = 7.5;
  p.Caixa(0, y, W * 0.15, linha, "ORGÃO", std::to_string(in.cUF));
  p.Caixa(W * 0.15, y, W * 0.15, linha, "MODELO", std::to_string(in.modelo));
  // A receipt date of zero is left off, so that the protocol does not appear next to a day in
  // 1899.
  p.Caixa(W * 0.3, y, W * 0.35, linha, "Nº PROTOCOLO",
          in.nProt + " " + (in.dhRecbto == 0 ? std::string() : FormatarDataHora(in.dhRecbto)));
  p.Caixa(W * 0.65, y, W * 0.35, linha, "AMBIENTE", in.tpAmb == taProducao ? "PRODUÇÃO" : "HOMOLOGAÇÃO - SEM VALOR FISCAL");
  y += linha;
  p.Caixa(0, y, W * 0.15, linha, "SÉRIE", std::to_string(in.serie));
  p.Caixa(W * 0.15, y, W * 0.15, linha, "ANO", std::to_string(in.ano));
  p.Caixa(W * 0.3, y, W * 0.35, linha, "NÚMERAÇÃO INUTILIZADA",
          std::to_string(in.nNFIni) + " a " + std::to_string(in.nNFFin), rpt::HAlign::Left, "rllNumeracao");
  p.Caixa(W * 0.65, y, W * 0.35, linha, "STATUS", std::to_string(in.cStat) + " - " + in.xMotivo);
  y += linha;
  p.Texto(0, y, W, 3, "JUSTIFICATIVA", 5);
  y += 3;
  auto& tj = p.Texto(0, y, W, 6, Trocar(in.xJust, d.CaractereQuebraDeLinha(), "\n"), tv, false, rpt::HAlign::Left,
                     "rlmJustificativa");
  tj.canGrow = true;
  tj.frame.setAll(true);
  y += 7;
  tit.height = y;
  std::string credito = Trim(d.Sistema);
  // System and user are joined as "system - user"; if one is missing the other stands alone, and
  // with neither the default name is used. The footer's right side is thus filled from the first
  // source that has text.
  if (!credito.empty() && !d.Usuario.empty()) credito += " - " + d.Usuario;
  else if (credito.empty() && !d.Usuario.empty()) credito = d.Usuario;
  if (credito.empty()) credito = kSistemaPadrao;
  Rodape(r, d, W, credito, false);
  return mp;
}

}  // namespace fiscal::nfe::danfe

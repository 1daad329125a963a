// The layout rules of the built-in DANFE and the print settings they share.
#include "danferl.h"

#include "pastaaplicacao.h"

#include <fiscal/dfe/dfeutil.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#ifdef MV_DANFE_PREVIEW
#include <platform/report/preview/previewform.h>
#endif

namespace fiscal::nfe::danfe {

namespace rpt = platform::report;
using platform::util::Trim;

// An unlisted value falls back to Times New Roman, which is also the default family of Pincel.
std::string NomeDaFonte(TNomeFonte n) {
  switch (n) {
    case nfCourierNew: return "Courier New";
    case nfArial: return "Arial";
    default: return "Times New Roman";
  }
}

std::string NumeroMascarado(int nNF) { return platform::sys::FormatFloat("000,000,000", nNF); }

// Works in three passes whose order matters: the status code sets texts and visibility, the
// protocol box gets its usual caption and value, and the emission type then overrides both for
// contingency. The full-page layout draws from the result and does not look at the status code
// again.
TStatusDANFE StatusDANFE(const TOrviNFeDANFEClass& d, const TNFe& n) {
  TStatusDANFE s;
  const int cStat = n.procNFe.cStat;
  const auto tpEmis = n.Ide.tpEmis;
  // Set before the status is examined, because an unsent note replaces this mark with its own text
  // further down.
  if (n.Ide.tpAmb == taHomologacao) {
    s.MarcaVisivel = true;
    s.MarcaHomologacao = "AMBIENTE DE HOMOLOGAÇÃO - NF-E SEM VALOR FISCAL";
  }
  // The caller's flag wins over the status code, so a note still stored as authorised prints as
  // cancelled.
  if (d.Cancelada) {
    s.Texto = s.Faixa = "NF-e CANCELADA";
    s.TextoVisivel = s.FaixaVisivel = true;
  } else if (cStat <= 0) {
    if (tpEmis == teNormal || tpEmis == teSCAN) {
      s.Texto = "NF-E NÃO ENVIADA PARA SEFAZ";
      s.TextoVisivel = true;
      s.ProtocoloVisivel = false;
      s.MarcaVisivel = true;
      s.MarcaHomologacao = "NF-e NÃO PROTOCOLADA NA SEFAZ - SEM VALOR FISCAL";
    } else {
      // Other emission types without an answer are not reported as unsent. The flag is on with no
      // text, so a drawing routine must test the text as well.
      s.TextoVisivel = true;  // an empty text
    }
  } else if (cStat == 100 || cStat == 150) {
  } else if (cStat == 101 || cStat == 135 || cStat == 151 || cStat == 155) {
    // Codes 100 and 150, the authorised ones, matched the empty branch above and keep the starting
    // state, with no status text and no banner.
    s.Texto = s.Faixa = "NF-e CANCELADA";
    s.TextoVisivel = s.FaixaVisivel = true;
  } else if (cStat == 110 || cStat == 205 || cStat == 301 || cStat == 302) {
    s.Texto = s.Faixa = "NF-e DENEGADA";
    s.TextoVisivel = s.FaixaVisivel = true;
  } else {
    // For an unlisted code the received reason is shown as it came, and the protocol box is
    // hidden.
    s.Texto = n.procNFe.xMotivo;
    s.TextoVisivel = true;
    s.ProtocoloVisivel = false;
  }
  // Identification: caption and value of the protocol box.
  s.LegendaProtocolo = "PROTOCOLO DE AUTORIZAÇÃO DE USO";
  // A protocol given by the caller replaces the stored one, date included. Without either the
  // value is empty, not a lone date.
  s.ValorProtocolo = !d.Protocolo.empty() ? d.Protocolo
                     : n.procNFe.nProt.empty() ? std::string()
                                               : n.procNFe.nProt + " " + FormatarDataHora(n.procNFe.dhRecbto);
  s.ConsultaVisivel = cStat > 0 || tpEmis == teDPEC;
  // A general notice for any emission type but the normal one; the branches below refine or
  // withdraw it, so they must run after it.
  if (tpEmis != teNormal) {
    s.AvisoContingencia = true;
    s.TextoContingencia = "DANFE em Contingência - Impresso em decorrência de problemas técnicos";
  }
  if (tpEmis == teContingencia || tpEmis == teFSDA) {
    // The owning component generates the key when there is one; a layout used without it falls
    // back on the free function.
    s.ChaveContingencia = d.OrviNFe() ? d.OrviNFe()->GerarChaveContingencia(n) : ChaveContingenciaNFe(n);
    s.LegendaProtocolo = "DADOS DA NF-E";
    s.ValorProtocolo = dfe::FormatarChaveAcesso(s.ChaveContingencia);
  } else if (tpEmis == teDPEC) {
    // Once the note itself has a protocol the notice is withdrawn and the usual caption stays,
    // with the protocol as value. Until then the box shows the EPEC registration instead.
    s.AvisoContingencia = n.procNFe.nProt.empty();
    if (n.procNFe.nProt.empty()) {
      s.TextoContingencia =
          "DANFE impresso em contingência - EPEC regularmente recebido pela Receita Federal do Brasil";
      s.LegendaProtocolo = "NÚMERO DE REGISTRO DO EPEC";
      s.ValorProtocolo = d.Protocolo;
    } else {
      s.ValorProtocolo =
          n.procNFe.nProt + " " + (n.procNFe.dhRecbto == 0 ? std::string() : FormatarDataHora(n.procNFe.dhRecbto));
    }
  }
  // Appends to the text, so it has to stay after the last assignment to TextoContingencia. Date
  // and reason must both be present, otherwise neither prints.
  if (s.AvisoContingencia && n.Ide.dhCont > 0 && !n.Ide.xJust.empty())
    s.TextoContingencia += "\r\nData / Hora da entrada em contingência: " + FormatarDataHora(n.Ide.dhCont) +
                           " Motivo contingência: " + n.Ide.xJust;
  return s;
}

// Portrait with 6 duplicates: 2 rows of 4, a box of 27 + 13 = 40 and a section of 57. Landscape
// with 20: cut to 15, 3 rows of 5, a box of 51. With none the row count is 0 but the box keeps its
// minimum of 27.
TQuadroDuplicatas QuadroDuplicatas(int quantidade, bool paisagem) {
  TQuadroDuplicatas q;
  const int vagas = paisagem ? 15 : 60, porLinha = paisagem ? 5 : 4, passo = paisagem ? 12 : 13;
  q.Impressas = std::min(std::max(quantidade, 0), vagas);
  // Division rounded up, so a partly filled row counts; the clamp above keeps a negative quantity
  // out of it.
  q.Linhas = (q.Impressas + porLinha - 1) / porLinha;
  q.AlturaCaixa = q.Linhas <= 1 ? 27 : 27 + passo * (q.Linhas - 1);
  q.AlturaSecao = q.AlturaCaixa + (paisagem ? 1 : 17);
  q.Legenda = paisagem ? (q.Impressas < 6 ? "DUPL" : "DUPLICATA") : "DUPLICATAS";
  return q;
}

// Drops words from the end until cabe accepts the rest. If 7 characters fit, "AAA BBB CCC" is cut
// once: Visivel is "AAA BBB" and Continuacao "CCC". Text that fits at once leaves corte unset and
// has no continuation.
TDadosAdicionaisDivididos DividirDadosAdicionais(const std::string& texto,
                                                 const std::function<bool(const std::string&)>& cabe) {
  TDadosAdicionaisDivididos r;
  r.Visivel = texto;
  size_t corte = std::string::npos;
  while (!cabe(r.Visivel)) {
    const size_t p = r.Visivel.find_last_of(" \r\n");
    // Not even the first word fits, so nothing is split: the visible part is emptied and the whole
    // text moves to the continuation. This exit also ends the loop when cabe refuses everything.
    if (p == std::string::npos) {
      r.Visivel.clear();
      corte = std::string::npos;
      r.Continuacao = texto;
      r.TemContinuacao = true;
      return r;
    }
    corte = p;
    r.Visivel.erase(p);
  }
  if (corte != std::string::npos) {
    // Taken from the original text, because Visivel has already lost its tail; the separator at
    // the cut is dropped.
    r.Continuacao = texto.substr(corte + 1);
    r.TemContinuacao = true;
  }
  return r;
}

void TDFeReportFortes::AjustarReport(rpt::PrintOptions& o, const TOrviDFeReport& dfe) {
  // With a preview pending the print dialog stays off, even if the setup was asked for.
  o.showDialog = dfe.MostraSetup && !dfe.MostraPreview;
  if (dfe.NumCopias() > 0) {
    bool existe = false;
    // A lookup that throws counts as "printer not found": the options keep the printer they had,
    // and the number of copies still applies.
    try {
      existe = !dfe.Impressora.empty() && rpt::printerExists(dfe.Impressora);
    } catch (...) {
      existe = false;
    }
    if (existe) o.printer = dfe.Impressora;
    o.copies = dfe.NumCopias();
  }
}

void TDFeReportFortes::AjustarMargem(rpt::Report& r, const TOrviDFeReport& dfe) {
  r.page.margins.top = dfe.MargemSuperior;
  r.page.margins.bottom = dfe.MargemInferior;
  r.page.margins.left = dfe.MargemEsquerda;
  r.page.margins.right = dfe.MargemDireita;
}

// A preview goes to the caller's handler if one was given, otherwise to the built-in window when
// that is compiled in. Without both, a preview request ends in print().
void TDFeReportFortes::Mostrar(const TOrviDFeReport& dfe, const rpt::PreparedReport& job, const std::string& titulo,
                               const std::function<void(const rpt::PreparedReport&, const std::string&)>& onPreview,
                               [[maybe_unused]] const TPreviaDFe& previa) {
  rpt::PrintOptions opcoes;
  AjustarReport(opcoes, dfe);
  opcoes.documentName = titulo;
  if (dfe.MostraPreview) {
    if (onPreview) {
      onPreview(job, titulo);
      return;
    }
#ifdef MV_DANFE_PREVIEW
    rpt::PreviewOptions p;
    p.caption = titulo;
    p.print = opcoes;
    p.html = previa.html;
    p.pdf.creator = previa.criador;
    p.pdfFileName = previa.arquivo;
    rpt::showPreview(job, p);
    return;
#endif
  }
  rpt::print(job, opcoes);
}

// Returns a name whose folder exists or has just been created, and throws on a blank name or a
// folder that cannot be made. A bare file name is placed in the application's folder.
std::string TDFeReportFortes::AjustarFiltroPDF(const TOrviDFeReport&, const std::string& arquivo) {
  std::string nome = Trim(arquivo);
  if (nome.empty()) throw EOrviNFeException("Erro ao gerar PDF. Arquivo não informado");
  std::string pasta = platform::sys::ExtractFilePath(nome);
  if (pasta.empty()) {
    nome = PastaAplicacao() + nome;
  } else if (!DiretorioExiste(pasta) && !platform::sys::ForceDirectories(pasta)) {
    throw EOrviNFeException("Erro ao gerar PDF. Diretório: " + pasta + " não pode ser criado");
  }
  return nome;
}

// Clears the picture first, so a false result also means nothing from an earlier load is left in
// it. Callers use the result to decide how much room the text gets.
bool TDFeReportFortes::CarregarLogo(rpt::PictureObject& foto, const TOrviDFeReport& dfe) {
  foto.bytes.clear();
  foto.source.clear();
  if (dfe.Logo.empty()) return false;
  const auto bytes = dfe.LogoBytes();
  foto.bytes.assign(bytes.begin(), bytes.end());
  return !foto.bytes.empty();
}

void TDFeReportFortes::AjustarLogo(rpt::PictureObject& foto, const TExpandeLogoMarcaConfig& c) {
  foto.mode = c.Esticar ? rpt::PictureMode::Stretch : c.Dimensionar ? rpt::PictureMode::KeepAspect
                                                                   : rpt::PictureMode::Normal;
  // One positive value is enough to overwrite all four measures, zeros included: a height of 50
  // alone gives a width of 0. A configuration must therefore set height and width together; with
  // nothing set, the caller's position and size stay.
  if (c.Altura > 0 || c.Esquerda > 0 || c.Topo > 0 || c.Largura > 0) {
    foto.y = Un(c.Topo);
    foto.x = Un(c.Esquerda);
    foto.height = Un(c.Altura);
    foto.width = Un(c.Largura);
  }
}

}  // namespace fiscal::nfe::danfe

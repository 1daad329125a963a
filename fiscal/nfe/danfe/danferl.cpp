/*
 * Turns invoices, events and number voidings into prepared pages and sends them to the preview,
 * the printer, PDF files or a stream. A print request first selects its documents or events, then
 * has a layout built and prepared, and finally shows or exports the pages. Layouts are prepared
 * twice, because the page total printed on them is known only after a full pass. The document
 * pointers passed between the methods own nothing: they refer to data held by the caller or by the
 * component behind OrviNFe. Requests that write files leave the resulting names in arquivoPDF_.
 */
#include "danferl.h"
#include "danferl_layouts.h"

#include <platform/report/engine.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <ostream>
#include <sstream>

namespace fiscal::nfe::danfe {

namespace rpt = platform::report;

// The name is not used. Data sets are held through unique_ptr, so the returned reference stays
// valid when later additions make the vector grow; it lasts as long as the layout does.
platform::db::MemDataSet& TLayoutMontado::AdicionarDataSet(const std::string&) {
  dataSets.push_back(std::make_unique<platform::db::MemDataSet>());
  return *dataSets.back();
}

rpt::PreparedReport TLayoutMontado::Preparar(double agora) {
  rpt::Band* cab = nullptr;
  for (auto& b : relatorio.bands)
    if (b->kind == rpt::BandKind::PageHeader) cab = b.get();
  if (cab) {
    // The hook captures this, so the layout must outlive both preparations below. If there are
    // several page headers, the last one found gets it.
    cab->beforePrint = [this](rpt::Band& b) {
      const bool primeira = ++pagina == 1;
      for (auto* o : canhoto) o->visible = primeira;
      const double desloca = primeira ? alturaCanhoto : 0;
      // Positions come from the stored yEmitente and not from the current y, so repeated calls do
      // not add up. With a stub height of 20 and a stored y of 5, the object stands at 25 on page
      // 1 and at 5 afterwards. yEmitente needs an entry for each object in emitente.
      for (size_t i = 0; i < emitente.size(); ++i) emitente[i]->y = yEmitente[i] + desloca;
      if (!emitente.empty()) b.height = desloca + alturaEmitente;
      if (rodapeSoPrimeiraPagina) rodapeSoPrimeiraPagina->visible = primeira;
    };
  }
  rpt::PrepareOptions opcoes;
  opcoes.now = agora;
  // The first pass prints 1 as the total, and only its page count is kept.
  relatorio.setVariable("TOTALFL", rpt::Value(std::string("1")));
  pagina = contadorLinhas = 0;
  if (rodapeSoPrimeiraPagina) rodapeSoPrimeiraPagina->visible = true;
  const size_t paginas = rpt::prepare(relatorio, opcoes).pages.size();
  relatorio.setVariable("TOTALFL", rpt::Value(std::to_string(paginas)));
  // The counters must go back to zero, or the hook would take the first sheet of the second pass
  // for a later page and hide the stub. The footer is shown again because the hook leaves it
  // hidden after a pass of several pages.
  pagina = contadorLinhas = 0;
  if (rodapeSoPrimeiraPagina) rodapeSoPrimeiraPagina->visible = true;
  return rpt::prepare(relatorio, opcoes);
}

TOrviNFeDANFeRL::TOrviNFeDANFeRL() = default;

// Portrait forces the option off whatever is asked, so the DANFE type has to be set before it.
void TOrviNFeDANFeRL::SetExibeEAN(bool v) { exibeEAN_ = TipoDANFE() == tiRetrato ? false : v; }

void TOrviNFeDANFeRL::SetTipoDANFE(TOrviTipoImpressao v) {
  TOrviNFeDANFEClass::SetTipoDANFE(v);
  // The option is cleared, not suspended: going back to landscape leaves it off until it is set
  // again.
  if (v == tiRetrato) exibeEAN_ = false;
}

TLayoutDANFE TOrviNFeDANFeRL::LayoutEscolhido() const {
  // Landscape and simplified take precedence over Etiqueta, which selects the label only for the
  // remaining types.
  if (TipoDANFE() == tiPaisagem) return TLayoutDANFE::Paisagem;
  if (TipoDANFE() == tiSimplificado) return TLayoutDANFE::Simplificado;
  return Etiqueta ? TLayoutDANFE::Etiqueta : TLayoutDANFE::Retrato;
}

rpt::PreparedReport TOrviNFeDANFeRL::PrepararDANFE(const TNFe& nfe, bool pdf) {
  std::unique_ptr<TLayoutMontado> m;
  switch (LayoutEscolhido()) {
    case TLayoutDANFE::Paisagem: m = MontarPaginaCheia(*this, nfe, true, pdf); break;
    // Etiqueta does not change the choice of layout here but is handed on to the simplified one.
    case TLayoutDANFE::Simplificado: m = MontarSimplificado(*this, nfe, Etiqueta); break;
    case TLayoutDANFE::Etiqueta: m = MontarEtiqueta(*this, nfe); break;
    default: m = MontarPaginaCheia(*this, nfe, false, pdf); break;
  }
  auto r = m->Preparar(Agora);
  // ImprimirDANFE uses this title for its job and as the caption.
  r.title = ChaveDoId(nfe.infNFe.ID);
  return r;
}

rpt::PreparedReport TOrviNFeDANFeRL::PrepararEvento(const TInfEventoCollectionItem& ev, const TNFe* nfe) {
  return MontarEvento(*this, ev, nfe)->Preparar(Agora);
}

rpt::PreparedReport TOrviNFeDANFeRL::PrepararInutilizacao(const TInutilizacaoDANFE& in, const TNFe* nfe) {
  return MontarInutilizacao(*this, in, nfe)->Preparar(Agora);
}

std::vector<const TNFe*> TOrviNFeDANFeRL::Documentos(const TNFe* nfe) const {
  // A given document is enough by itself and needs no component. Otherwise all loaded documents
  // are returned, possibly none.
  if (nfe) return {nfe};
  if (!OrviNFe()) throw EOrviNFeException("Propriedade OrviNFe não assinalada.");
  std::vector<const TNFe*> r;
  for (int i = 0; i < OrviNFe()->NotasFiscaisCount(); ++i) r.push_back(&OrviNFe()->NotaFiscal(i));
  return r;
}

// Every event of the batch (all of them, unlike the template printer),
// each with the first document of its key, or with the document given.
std::vector<std::pair<const TInfEventoCollectionItem*, const TNFe*>> TOrviNFeDANFeRL::Eventos(const TNFe* nfe) const {
  if (!OrviNFe()) throw EOrviNFeException("Propriedade OrviNFe não assinalada.");
  const TEventoNFe* lote = OrviNFe()->EventoNFe();
  if (!lote) throw EOrviNFeException("Evento não foi assinalado.");
  std::vector<std::pair<const TInfEventoCollectionItem*, const TNFe*>> r;
  for (const auto& ev : lote->Evento) {
    // Both ids pass through ChaveDoId so that they compare in the same form. An event whose key
    // matches no loaded document keeps a null one and is still listed.
    const TNFe* doc = nfe;
    if (!nfe)
      for (int i = 0; i < OrviNFe()->NotasFiscaisCount(); ++i)
        if (ChaveDoId(OrviNFe()->NotaFiscal(i).infNFe.ID) == ChaveDoId(ev.InfEvento.chNFe)) {
          doc = &OrviNFe()->NotaFiscal(i);
          break;
        }
    r.push_back({&ev, doc});
  }
  return r;
}

const TInutilizacaoDANFE& TOrviNFeDANFeRL::Inutilizacao() const {
  if (!OrviNFe()) throw EOrviNFeException("Propriedade OrviNFe não assinalada.");
  if (!OrviNFe()->InutNFe()) throw EOrviNFeException("INUTILIZAÇÃO não foi assinalada.");
  return *OrviNFe()->InutNFe();
}

void TOrviNFeDANFeRL::Mostrar(const rpt::PreparedReport& job, const std::string& titulo) {
  TDFeReportFortes::Mostrar(*this, job, titulo, OnPreview);
}

rpt::PdfInfo TOrviNFeDANFeRL::InfoPDF(const std::string& titulo, const TNFe* nfe, bool sempreMascara) const {
  rpt::PdfInfo info;
  info.creator = Sistema;
  // Without a document the title stands alone and no keywords are set.
  if (!nfe) {
    info.title = titulo;
    return info;
  }
  // Number 1234 appears as 000.001.234 when masked and as 1234 otherwise. The voiding prints pass
  // sempreMascara and so ignore FormatarNumeroDocumento.
  const std::string numero = sempreMascara || FormatarNumeroDocumento ? NumeroMascarado(nfe->Ide.nNF)
                                                                      : std::to_string(nfe->Ide.nNF);
  info.title = titulo + numero;
  info.keywords = "Número:" + numero + "; Data de emissão: " + FormatarData(nfe->Ide.dEmi) +
                  "; Destinatário: " + nfe->Dest.xNome + "; CNPJ: " + nfe->Dest.CNPJCPF +
                  "; Valor total: " + FormatarNumero(nfe->Total.ICMSTot.vNF.ToDouble(), ",0.00");
  return info;
}

// A name set in NomeDocumento replaces the default. Folder and extension are added only when
// missing, so a full path is kept. PathPDF is prefixed as it stands, with no delimiter added here.
// AjustarFiltroPDF comes last because it needs the complete path.
std::string TOrviNFeDANFeRL::NomePDF(const std::string& padrao) {
  std::string nome = NomeDocumento().empty() ? padrao : NomeDocumento();
  if (platform::sys::ExtractFilePath(nome).empty()) nome = PathPDF() + nome;
  if (platform::sys::ExtractFileExt(nome).empty()) nome += ".pdf";
  return TDFeReportFortes::AjustarFiltroPDF(*this, nome);
}

void TOrviNFeDANFeRL::ImprimirDANFE(const TNFe* nfe) {
  rpt::PreparedReport job;
  for (const TNFe* doc : Documentos(nfe)) {
    auto r = PrepararDANFE(*doc);
    // The joined job takes title and margins from the first document that yields pages.
    if (job.pages.empty()) job.title = r.title, job.margins = r.margins;
    for (auto& p : r.pages) job.pages.push_back(std::move(p));
  }
  if (!job.pages.empty()) Mostrar(job, job.title);
}

void TOrviNFeDANFeRL::ImprimirDANFEPDF(const TNFe* nfe) {
  arquivoPDF_.clear();
  if (nfe) {
    const std::string nome = NomePDF(ChaveDoId(nfe->infNFe.ID) + "-nfe.pdf");
    rpt::exportPdf(PrepararDANFE(*nfe, true), nome, InfoPDF("DANFE - Nota fiscal nº ", nfe, false));
    arquivoPDF_ = nome;
    return;
  }
  const auto docs = Documentos(nullptr);
  // Puts the shared index back to 0 when the method is left, also through an exception from the
  // export.
  struct Volta {
    int& i;
    ~Volta() { i = 0; }
  } volta{FIndexImpressaoIndividual};
  for (size_t i = 0; i < docs.size(); ++i) {
    FIndexImpressaoIndividual = static_cast<int>(i);
    const std::string nome = NomePDF(ChaveDoId(docs[i]->infNFe.ID) + "-nfe.pdf");
    rpt::exportPdf(PrepararDANFE(*docs[i], true), nome, InfoPDF("DANFE - Nota fiscal nº ", docs[i], false));
    // The name is added after the export, so a failure leaves only completed files in the list.
    arquivoPDF_ += (arquivoPDF_.empty() ? "" : "\r\n") + nome;
  }
}

void TOrviNFeDANFeRL::ImprimirDANFEPDF(std::ostream& stream, const TNFe* nfe) {
  // The stream ends up holding the last document's PDF.
  std::string ultimo;
  for (const TNFe* doc : Documentos(nfe)) {
    std::ostringstream um;
    rpt::exportPdf(PrepararDANFE(*doc, true), um, InfoPDF("DANFE - Nota fiscal nº ", doc, false));
    // Rendering into a buffer keeps the caller's stream untouched until all exports have
    // succeeded.
    ultimo = um.str();
  }
  stream << ultimo;
}

void TOrviNFeDANFeRL::ImprimirEVENTO(const TNFe* nfe) {
  for (const auto& [ev, doc] : Eventos(nfe)) {
    auto r = PrepararEvento(*ev, doc);
    // Each event is shown as a job of its own, unlike ImprimirDANFE, which joins its documents.
    Mostrar(r, doc ? ChaveDoId(doc->infNFe.ID) : r.title);
  }
}

void TOrviNFeDANFeRL::ImprimirEVENTOPDF(const TNFe* nfe) {
  arquivoPDF_.clear();
  for (const auto& [ev, doc] : Eventos(nfe)) {
    const std::string nome = NomePDF(ChaveDoId(ev->InfEvento.id) + "-procEventoNFe.pdf");
    rpt::exportPdf(PrepararEvento(*ev, doc), nome, InfoPDF(doc ? "Evento - Nota fiscal nº " : "", doc, false));
    arquivoPDF_ += (arquivoPDF_.empty() ? "" : "\r\n") + nome;
  }
}

// With no document given and documents loaded, every event with its own document;
// otherwise one event: the first of the given document's key with it, or else the
// batch's first without a document.
std::vector<std::pair<const TInfEventoCollectionItem*, const TNFe*>> TOrviNFeDANFeRL::EventosDoFluxo(
    const TNFe* nfe) const {
  // Testing OrviNFe here lets a missing component reach the exception below instead of being
  // dereferenced.
  if (!nfe && OrviNFe() && OrviNFe()->NotasFiscaisCount() > 0) return Eventos(nullptr);
  if (!OrviNFe()) throw EOrviNFeException("Propriedade OrviNFe não assinalada.");
  const TEventoNFe* lote = OrviNFe()->EventoNFe();
  if (!lote) throw EOrviNFeException("Evento não foi assinalado.");
  if (nfe)
    for (const auto& ev : lote->Evento)
      if (ChaveDoId(ev.InfEvento.chNFe) == ChaveDoId(nfe->infNFe.ID)) return {{&ev, nfe}};
  // An empty batch yields no event, which the stream export takes as nothing to write; the check
  // also guards the access to entry 0.
  if (lote->Evento.Count() == 0) return {};
  return {{&lote->Evento[0], nullptr}};
}

// The renderings go into one PDF: PDFs written one after another in a stream
// would not read as a document.
void TOrviNFeDANFeRL::ImprimirEVENTOPDF(std::ostream& stream, const TNFe* nfe) {
  const auto eventos = EventosDoFluxo(nfe);
  if (eventos.empty()) return;
  rpt::PreparedReport job;
  for (const auto& [ev, doc] : eventos) {
    auto r = PrepararEvento(*ev, doc);
    for (auto& p : r.pages) job.pages.push_back(std::move(p));
    // The margins end up being those of the last event, while the document data in the PDF come
    // from the first.
    job.margins = r.margins;
  }
  const TNFe* doc = eventos.front().second;
  rpt::exportPdf(job, stream, InfoPDF(doc ? "Evento - Nota fiscal nº " : "", doc, false));
}

void TOrviNFeDANFeRL::ImprimirINUTILIZACAO(const TNFe* nfe) {
  auto r = PrepararInutilizacao(Inutilizacao(), nfe);
  Mostrar(r, r.title);
}

void TOrviNFeDANFeRL::ImprimirINUTILIZACAOPDF(const TNFe* nfe) {
  const auto& in = Inutilizacao();
  const std::string nome = NomePDF(ChaveDoId(in.IDInutilizacao) + "-procInutNFe.pdf");
  // nfe may be null, in which case InfoPDF gives the title without a number.
  rpt::exportPdf(PrepararInutilizacao(in, nfe), nome, InfoPDF("Inutilização - Nota fiscal nº ", nfe, true));
  arquivoPDF_ = nome;
}

void TOrviNFeDANFeRL::ImprimirINUTILIZACAOPDF(std::ostream& stream, const TNFe* nfe) {
  rpt::exportPdf(PrepararInutilizacao(Inutilizacao(), nfe), stream, InfoPDF("Inutilização - Nota fiscal nº ", nfe, true));
}

}  // namespace fiscal::nfe::danfe

/*
 * Takes a manifest or its events from a report template to a preview, a printer or a PDF. Each
 * print call reloads the template, copies the model into the datasets, binds them, sets the report
 * variables and lays out the pages; Mostrar or Exportar then consumes those pages. The order
 * matters, because loading replaces the report object together with the variables set on it.
 * Manifests and events have separate report and page members but share the datasets, the margins
 * and arquivoPDF_, the path of the last file written.
 */
#include "damdfefr.h"

#include <fiscal/nfe/danfe/danfereport.h>
#include <fiscal/nfe/danfe/pastaaplicacao.h>
#include <platform/report/engine.h>
#include <platform/report/printing.h>
#include <platform/report/render.h>
#include <platform/report/template.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#ifdef MV_DAMDFE_PREVIEW
#include <platform/report/preview/previewform.h>
#endif

#include <ostream>

namespace fiscal::mdfe {

namespace rpt = platform::report;
using platform::util::Trim;

// Defined in damdfefr_dados.cpp and declared here by hand, not in the class header; the two
// signatures must stay equal or the program will not link.
void CriarDataSetsMDFe(std::map<std::string, std::unique_ptr<platform::db::MemDataSet>>& sets);

namespace {

constexpr const char* kExtensao = ".rpt";
constexpr const char* kTituloPdf = "Manifesto de Documento Eletrônico";

// Compares without regard to case, so "modelo.RPT" counts as a file. The length test comes first
// because the subtraction would wrap around for a text shorter than the extension.
bool TerminaComExtensao(const std::string& s) {
  const std::string ext = kExtensao;
  return s.size() >= ext.size() &&
         platform::util::UpperCase(s.substr(s.size() - ext.size())) == platform::util::UpperCase(ext);
}

}  // namespace

// The datasets exist from construction on, so DataSet finds each name before a manifest has been
// loaded.
TOrviMDFeDAMDFEFR::TOrviMDFeDAMDFEFR() { CriarDataSetsMDFe(dataSets_); }

TOrviMDFeDAMDFEFR::~TOrviMDFeDAMDFEFR() = default;

namespace {

// A template file (".rpt", looked up in the program's Report folder when it
// has no folder) or the template's own text; `rotulo` names it in the errors.
rpt::Report Template(const std::string& texto, const std::string& rotulo) {
  // Trimmed first, so that blanks or a line break after ".rpt" do not turn a file name into
  // template text.
  const std::string nome = Trim(texto);
  if (nome.empty()) throw EOrviMDFeDAMDFEFR("Caminho do arquivo de impressão do " + rotulo + " não assinalado.");
  const std::string invalido = "Caminho do arquivo de impressão do " + rotulo + " \"%s\" inválido.";
  // Report errors are rethrown as EOrviMDFeDAMDFEFR, so callers have one exception type to handle.
  // The exception thrown inside this block is not a ReportError and passes through unchanged.
  try {
    if (!TerminaComExtensao(nome)) return rpt::parseTemplate(nome, "(texto)", rpt::reportFolder());
    // The existence test applies only to a name with a folder. A bare name is resolved by
    // loadTemplate, which receives the same message with its "%s" still in place.
    if (!platform::sys::ExtractFilePath(nome).empty() && !platform::sys::FileExists(nome))
      throw EOrviMDFeDAMDFEFR(nfe::danfe::Trocar(invalido, "%s", nome));
    return rpt::loadTemplate(nome, invalido);
  } catch (const rpt::ReportError& e) {
    throw EOrviMDFeDAMDFEFR(e.what());
  }
}

}  // namespace

namespace {

// Lays a portrait page down: the page turns and every object keeps its place
// across the wider line; texts, lines and boxes widen with it, pictures and
// bar codes (a QR code stays square) keep their size around their centre.
void DeitaPagina(rpt::Report& r) {
  // A page that is already wide, or square, is left alone, so a landscape template is not turned
  // back to portrait.
  if (r.page.width >= r.page.height) return;
  const rpt::Margins m = r.page.margins;
  // The printable width is measured before the swap, because the scale is the ratio of the new
  // width to this one.
  const double antes = r.page.width - m.left - m.right;
  std::swap(r.page.width, r.page.height);
  // For a 210 by 297 page with side margins of 10, the printable width goes from 190 to 277, so f
  // is about 1.46.
  const double f = (r.page.width - m.left - m.right) / antes;
  for (auto& band : r.bands)
    for (auto& obj : band->objects) {
      if (obj->kind() == rpt::ObjectKind::Barcode || obj->kind() == rpt::ObjectKind::Picture) {
        // Only the centre is scaled. With f = 1.5, a picture at x = 20 and 30 wide has its centre
        // moved from 35 to 52.5 and lands at x = 37.5, still 30 wide; a text in the same place
        // would go to x = 30 and become 45 wide.
        obj->x = (obj->x + obj->width / 2) * f - obj->width / 2;
      } else {
        obj->x *= f;
        obj->width *= f;
      }
    }
}

}  // namespace

// Runs again for each print, so changes to FastFile and Paisagem take effect and no variable or
// margin of the previous print survives.
void TOrviMDFeDAMDFEFR::CarregarTemplate() {
  report_ = Template(FastFile, "DAMDFe");
  if (Paisagem) DeitaPagina(report_);
}

void TOrviMDFeDAMDFEFR::CarregarTemplateEvento() { reportEvento_ = Template(FastFileEvento, "EVENTO"); }

void TOrviMDFeDAMDFEFR::SetDataSetsToFrxReport() { Vincular(report_); }

// Filling leaves a dataset on its last appended row, so each one is rewound before the report
// reads it. Empty datasets are bound too, since a template may name them.
void TOrviMDFeDAMDFEFR::Vincular(rpt::Report& r) {
  for (const auto& nome : NomesDataSets()) {
    auto& ds = DataSet(nome);
    if (!ds.Active()) ds.Open();
    ds.First();
    r.bindDataSet(nome, ds);
  }
}

bool TOrviMDFeDAMDFEFR::frxReportGetValue(const std::string& nome) const {
  const std::string n = platform::util::UpperCase(nome);
  // Either the Cancelada switch or status 101 in the manifest's own protocol marks the page as
  // cancelled. mdfe_ can be null, hence the test before it is read.
  if (n == "CANCELADO") return Cancelada || (mdfe_ && mdfe_->procMDFe.cStat == 101);
  if (n == "ENCERRADO") return Encerrado;
  return false;  // PREVISAO
}

// A margin of zero or less means "not set" and keeps the template's value.
void TOrviMDFeDAMDFEFR::AjustaMargensPaginas(rpt::Report& r) {
  auto& m = r.page.margins;
  if (MargemSuperior > 0) m.top = MargemSuperior;
  if (MargemInferior > 0) m.bottom = MargemInferior;
  if (MargemEsquerda > 0) m.left = MargemEsquerda;
  if (MargemDireita > 0) m.right = MargemDireita;
}

// Lays out the manifest now in the datasets. With limpar the pages replace the previous ones;
// without it they are added behind them, which is how several manifests become one report.
void TOrviMDFeDAMDFEFR::Preparar(bool limpar) {
  SetDataSetsToFrxReport();
  // The variables are stored as 1 or 0 and must be set before prepare, which evaluates the
  // template's expressions.
  for (const char* v : {"CANCELADO", "ENCERRADO", "PREVISAO"})
    report_.setVariable(v, rpt::Value(frxReportGetValue(v) ? 1 : 0));
  // The QR picture carries the manifest's own QR text; "[" would open an expression.
  const std::string qr = mdfe_ ? Trim(mdfe_->infMDFeSupl.qrCodMDFe) : std::string();
  for (const auto& band : report_.bands)
    for (const auto& obj : band->objects)
      if (obj->name == "ImgQrCode" && obj->kind() == rpt::ObjectKind::Barcode) {
        // The cast relies on the kind tested just above. The type and quiet zone are forced here,
        // whatever the template says.
        auto& bc = static_cast<rpt::BarcodeObject&>(*obj);
        bc.type = rpt::BarcodeType::QrCode;
        bc.quietZone = 1;
        bc.data = nfe::danfe::Trocar(qr, "[", "[[");
        // Without a QR text the object is hidden, so no bar code is built from empty data.
        bc.visible = !qr.empty();
      }
  AjustaMargensPaginas(report_);
  rpt::PreparedReport paginas = rpt::prepare(report_);
  if (limpar) {
    prepared_ = std::move(paginas);
  } else {
    for (auto& p : paginas.pages) prepared_.pages.push_back(std::move(p));
  }
}

// Returns whether there is at least one page. A given manifest is laid out alone; a null pointer
// means the whole list of the linked component.
bool TOrviMDFeDAMDFEFR::PreparaRelatorio(const TMDFe* mdfe) {
  CarregarTemplate();
  // Must follow CarregarTemplate, which replaces report_ and with it the title.
  if (!Trim(NomeDocumento()).empty()) report_.title = Trim(NomeDocumento());
  if (mdfe) {
    CarregaDados(*mdfe);
    Preparar(true);
    return !prepared_.pages.empty();
  }
  auto* link = OrviMDFe();
  if (!link) throw EOrviMDFeDAMDFEFR("Propriedade OrviMDFe não assinalada.");
  // Emptied first, so an empty list gives false and not the pages of an earlier print.
  prepared_ = {};
  for (int i = 0; i < link->Manifestos.Count(); ++i) {
    CarregaDados(link->Manifestos[i].MDFe);
    // The first manifest replaces and the others append: with three manifests, i = 0 starts the
    // report and i = 1 and 2 add to it. Each is laid out before the next CarregaDados empties the
    // datasets.
    Preparar(i == 0);
  }
  return !prepared_.pages.empty();
}

// The pointer refers to a member, so its content changes with the next preparation. It is null
// when no template is set or no page results.
const rpt::PreparedReport* TOrviMDFeDAMDFEFR::PreparedReport() {
  if (Trim(FastFile).empty()) return nullptr;
  return PreparaRelatorio(nullptr) ? &prepared_ : nullptr;
}

void TOrviMDFeDAMDFEFR::ImprimirDAMDFe(const TMDFe* mdfe) {
  if (PreparaRelatorio(mdfe)) Mostrar(prepared_);
}

// The preview (or OnPreview) when MostraPreview is on, else the printer.
void TOrviMDFeDAMDFEFR::Mostrar(const rpt::PreparedReport& paginas) {
  const std::string impressora = Impressora.empty() ? rpt::defaultPrinter() : Impressora;
  // At least one copy is requested, even when NumCopias is zero or negative.
  const int copias = NumCopias() > 0 ? NumCopias() : 1;
  if (MostraPreview) {
    // A callback takes precedence over the preview window and ends the call, so nothing is
    // printed.
    if (OnPreview) {
      OnPreview(paginas);
      return;
    }
#ifdef MV_DAMDFE_PREVIEW
    rpt::PreviewOptions opcoes;
    opcoes.caption = paginas.title;
    opcoes.print.printer = impressora;
    opcoes.print.copies = copias;
    rpt::showPreview(paginas, opcoes);
    return;
#endif
  }
  // Also reached with MostraPreview on when there is no callback and the build lacks
  // MV_DAMDFE_PREVIEW: the report then goes to the printer.
  rpt::PrintOptions opcoes;
  opcoes.printer = impressora;
  opcoes.copies = copias;
  opcoes.showDialog = MostraSetup;
  opcoes.documentName = paginas.title;
  rpt::print(paginas, opcoes);
}

void TOrviMDFeDAMDFEFR::Exportar(const TMDFe& mdfe, std::ostream* stream) {
  Exportar(prepared_, kTituloPdf, nfe::danfe::ChaveDoId(mdfe.infMDFe.Id) + "-mdfe.pdf", stream);
}

// Into the stream, or into PathPDF() as NomeDocumento (or the given name).
void TOrviMDFeDAMDFEFR::Exportar(const rpt::PreparedReport& paginas, const std::string& titulo,
                                 const std::string& nomePadrao, std::ostream* stream) {
  rpt::PdfInfo info;
  info.title = titulo;
  info.creator = Sistema;
  // Writing to a stream needs neither a file name nor a folder, so it returns before either is
  // worked out.
  if (stream) {
    rpt::exportPdf(paginas, *stream, info);
    return;
  }
  std::string nome = Trim(NomeDocumento());
  if (nome.empty()) nome = nomePadrao;
  const std::string pasta = nfe::danfe::IncluirBarraFinal(PathPDF());
  // The folder is created before the export, which opens a file inside it.
  platform::sys::ForceDirectories(pasta);
  arquivoPDF_ = pasta + nome;
  rpt::exportPdf(paginas, arquivoPDF_, info);
}

// Without a model every manifest of the list gets its own file, named by its
// own key, so no file holds another manifest's pages.
void TOrviMDFeDAMDFEFR::ImprimirDAMDFePDF(const TMDFe* mdfe) {
  if (mdfe) {
    // Cleared first, so that a print without pages does not leave the path of an earlier file
    // behind.
    arquivoPDF_.clear();
    if (PreparaRelatorio(mdfe)) Exportar(*mdfe, nullptr);
    return;
  }
  auto* link = OrviMDFe();
  if (!link) throw EOrviMDFeDAMDFEFR("Propriedade OrviMDFe não assinalada.");
  arquivoPDF_.clear();
  for (int i = 0; i < link->Manifestos.Count(); ++i) {
    const TMDFe& m = link->Manifestos[i].MDFe;
    // Prepared one at a time with its own pointer, so prepared_ holds just this manifest's pages
    // when it is exported. After the loop arquivoPDF_ names the last file written.
    if (PreparaRelatorio(&m)) Exportar(m, nullptr);
  }
}

void TOrviMDFeDAMDFEFR::ImprimirDAMDFePDF(std::ostream& stream, const TMDFe* mdfe) {
  if (!PreparaRelatorio(mdfe)) {
    arquivoPDF_.clear();
    return;
  }
  // Without a model the stream receives the pages of the whole list as one PDF; the first manifest
  // only supplies a default name. Indexing it is valid here, because a successful preparation
  // proves that the component is linked and its list is not empty.
  Exportar(mdfe ? *mdfe : OrviMDFe()->Manifestos[0].MDFe, &stream);
}

// --- events ---

bool TOrviMDFeDAMDFEFR::PreparaRelatorioEvento() {
  auto* link = OrviMDFe();
  if (!link) throw EOrviMDFeDAMDFEFR("Propriedade OrviMDFe não assinalada.");
  if (link->EventoMDFe.Evento.Count() == 0) throw EOrviMDFeDAMDFEFR("Evento não foi assinalado.");
  CarregarTemplateEvento();
  CarregaDadosEventos();
  if (link->Manifestos.Count() > 0) {
    CarregaDados(link->Manifestos[0].MDFe);
  } else {
    // Drops the pointer to a manifest printed earlier, which may no longer exist.
    mdfe_ = nullptr;
  }
  Vincular(reportEvento_);
  reportEvento_.setVariable("HOMOLOGACAO", rpt::Value(homologacao_ ? 1 : 0));
  AjustaMargensPaginas(reportEvento_);
  preparedEvento_ = rpt::prepare(reportEvento_);
  return !preparedEvento_.pages.empty();
}

// Same contract as PreparedReport: null without a template or pages, otherwise a member that the
// next event print overwrites.
const rpt::PreparedReport* TOrviMDFeDAMDFEFR::PreparedReportEvento() {
  if (Trim(FastFileEvento).empty()) return nullptr;
  return PreparaRelatorioEvento() ? &preparedEvento_ : nullptr;
}

void TOrviMDFeDAMDFEFR::ImprimirEVENTO(const TMDFe*) {
  if (PreparaRelatorioEvento()) Mostrar(preparedEvento_);
}

void TOrviMDFeDAMDFEFR::ExportarEvento(std::ostream* stream) {
  // Reading the first event is valid because PreparaRelatorioEvento throws when there are none,
  // and both callers run it first.
  Exportar(preparedEvento_, "Manifesto de Documento Eletrônico - Evento",
           platform::util::OnlyNumbers(OrviMDFe()->EventoMDFe.Evento[0].InfEvento.Id) + "-procEventoMDFe.pdf", stream);
}

void TOrviMDFeDAMDFEFR::ImprimirEVENTOPDF(const TMDFe*) {
  arquivoPDF_.clear();
  if (PreparaRelatorioEvento()) ExportarEvento(nullptr);
}

void TOrviMDFeDAMDFEFR::ImprimirEVENTOPDF(std::ostream& stream, const TMDFe*) {
  // Stays empty afterwards, since a stream export writes no file.
  arquivoPDF_.clear();
  if (PreparaRelatorioEvento()) ExportarEvento(&stream);
}

}  // namespace fiscal::mdfe

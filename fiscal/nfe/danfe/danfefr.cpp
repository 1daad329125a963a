/*
 * Turns NF-e notes, events and number voidings into prepared reports, then previews, prints or
 * exports them as PDF. The component sets the 1-based note and event indexes and calls its driver,
 * which loads a template into report_, fills the named datasets, applies margins and lays out
 * pages into prepared_. That order matters: loading replaces report_, so margins, variables and
 * band visibility must be set after it, and the layout must come last. Printing and export read
 * prepared_ and nfe_ as the latest preparation left them, so neither is meaningful before a
 * preparation succeeds.
 */
#include "danfefr.h"

#include "pastaaplicacao.h"

#include <platform/report/engine.h>
#include <platform/report/printing.h>
#include <platform/report/render.h>
#include <platform/report/template.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#ifdef MV_DANFE_PREVIEW
#include <platform/report/preview/previewform.h>
#endif

#include <filesystem>
#include <ostream>

namespace fiscal::nfe::danfe {

namespace rpt = platform::report;
using platform::util::Trim;

void CriarDataSets(std::map<std::string, std::unique_ptr<platform::db::MemDataSet>>& sets);

namespace {

// Compares without regard to case, so "danfe.RPT" counts as a file name. The size test comes first
// because a shorter text, such as "a" against the four characters of ".rpt", would wrap the
// unsigned subtraction and make substr throw.
bool TerminaComExtensao(const std::string& s) {
  const std::string ext = kExtensaoTemplate;
  if (s.size() < ext.size()) return false;
  return platform::util::UpperCase(s.substr(s.size() - ext.size())) == platform::util::UpperCase(ext);
}

// Resolves links and ".." so that two spellings of one folder compare equal as strings; the ending
// bar is added for the same reason. weakly_canonical accepts a path whose last parts do not exist.
// An error gives an empty string instead of an exception.
std::string Canonica(const std::string& pasta) {
  std::error_code ec;
  auto p = std::filesystem::weakly_canonical(std::filesystem::path(pasta), ec);
  return ec ? std::string() : IncluirBarraFinal(p.string());
}

struct Mensagens {
  const char* vazio;
  const char* invalido;
};

// The numbers follow the order of the driver's Tipo enum: DANFE is 0 and takes the default, Evento
// is 1, Inutilizacao is 2. Reordering that enum would pair templates with the wrong messages.
Mensagens MensagensDe(int tipo) {
  switch (tipo) {
    case 1: return {"Caminho do arquivo de impressão do EVENTO não assinalado.",
                    "Caminho do arquivo de impressão do EVENTO \"%s\" inválido."};
    case 2: return {"Caminho do arquivo de impressão de INUTILIZAÇÃO não assinalado.",
                    "Caminho do arquivo de impressão de INUTILIZAÇÃO \"%s\" inválido."};
    default: return {"Caminho do arquivo de impressão do DANFE não assinalado.",
                     "Caminho do arquivo de impressão do DANFE \"%s\" inválido."};
  }
}

std::string ComNome(const char* modelo, const std::string& nome) {
  return Trocar(modelo, "%s", nome);
}

}  // namespace

TOrviNFeFRClass::TOrviNFeFRClass(TOrviDFeDANFeReport* owner) : owner_(owner) {
  // The only check is for null; an owner of another report class is accepted, and Dono or DonoFR
  // then returns null. The owner is kept as a plain pointer and must outlive the driver.
  if (!owner_) throw EOrviNFeException("AOwner deve ser do tipo TOrviDFeDANFeReport");
  CriarDataSets(dataSets_);
}

TOrviNFeFRClass::~TOrviNFeFRClass() = default;

TOrviNFeDANFEClass* TOrviNFeFRClass::Dono() const { return dynamic_cast<TOrviNFeDANFEClass*>(owner_); }
TOrviNFeDANFEFR* TOrviNFeFRClass::DonoFR() const { return dynamic_cast<TOrviNFeDANFEFR*>(owner_); }

// Templates are read only from the program's Report folder or the folder
// the settings name, so a document can never point the printer elsewhere.
void TOrviNFeFRClass::CarregarTemplate(Tipo tipo) {
  const int k = static_cast<int>(tipo);
  const std::string& prop = tipo == Tipo::DANFE ? FastFile : tipo == Tipo::Evento ? FastFileEvento : FastFileInutilizacao;
  const Mensagens m = MensagensDe(k);
  const std::string nome = Trim(prop);
  // Thrown before the try block. Inside it only ReportError is translated, so callers receive
  // template failures as EOrviNFeDANFEFR with the engine's message.
  if (nome.empty()) throw EOrviNFeDANFEFR(m.vazio);
  try {
    // Without the extension the property is parsed as the template's own text and no file of that
    // name is looked for. The value was trimmed above, so "x.rpt " still counts as a file name.
    if (!TerminaComExtensao(nome)) {
      report_ = rpt::parseTemplate(nome, "(texto)", rpt::reportFolder());
      return;
    }
    const std::string pasta = platform::sys::ExtractFilePath(nome);
    // A bare file name is looked for first in PastaRelatorios, ignoring case, and goes to
    // loadTemplate without a folder when it is not found there or that setting is blank.
    if (pasta.empty()) {
      const auto* fr = DonoFR();
      const std::string propria = fr ? Trim(fr->PastaRelatorios) : std::string();
      if (!propria.empty() && !platform::sys::FindFileNoCase(propria, nome).empty())
        report_ = rpt::loadTemplate(IncluirBarraFinal(propria) + nome, m.invalido);
      else
        report_ = rpt::loadTemplate(nome, m.invalido);
      return;
    }
    // A name with a folder must lie directly in one of the two folders, because the test is
    // equality and not a prefix: "sub/x.rpt" under the Report folder is refused, since its folder
    // ends in "sub/".
    const std::string real = Canonica(pasta);
    const auto* fr = DonoFR();
    const bool permitida = real == Canonica(rpt::reportFolder()) ||
                           (fr && !Trim(fr->PastaRelatorios).empty() && real == Canonica(Trim(fr->PastaRelatorios)));
    if (!permitida || !platform::sys::FileExists(nome)) throw EOrviNFeDANFEFR(ComNome(m.invalido, nome));
    report_ = rpt::loadTemplate(nome, m.invalido);
  } catch (const rpt::ReportError& e) {
    throw EOrviNFeDANFEFR(e.what());
  }
}

// Copies the owner's print settings at preparation time, so changing them on the owner afterwards
// does not affect a report already prepared. A copy count of zero or less becomes 1.
void TOrviNFeFRClass::AjustarImpressora() {
  // The default printer is looked up without ever raising.
  printer_ = owner_->Impressora.empty() ? rpt::defaultPrinter() : owner_->Impressora;
  copias_ = owner_->NumCopias() > 0 ? owner_->NumCopias() : 1;
  dialogo_ = owner_->MostraSetup;
}

// A margin of zero or less on the owner means "keep the template's own": with MargemEsquerda at 0
// and MargemSuperior at 5, only the top changes.
void TOrviNFeFRClass::AjustarMargens() {
  auto& m = report_.page.margins;
  if (owner_->MargemSuperior > 0) m.top = owner_->MargemSuperior;
  if (owner_->MargemInferior > 0) m.bottom = owner_->MargemInferior;
  if (owner_->MargemEsquerda > 0) m.left = owner_->MargemEsquerda;
  if (owner_->MargemDireita > 0) m.right = owner_->MargemDireita;
}

// Final step before layout; the datasets must already be filled, since the visibility rules below
// read their current record. Each one is rewound so that the layout starts at its first record.
void TOrviNFeFRClass::AntesDeImprimir() {
  for (const auto& nome : NomesDataSets()) {
    auto& ds = DataSet(nome);
    if (!ds.Active()) ds.Open();
    ds.First();
    report_.bindDataSet(nome, ds);
  }
  // The default is set only when absent, because PrepareReportEvento stores "S" beforehand when it
  // has a note to go with the event.
  if (!report_.hasVariable("PossuiNFe")) report_.setVariable("PossuiNFe", rpt::Value(std::string("N")));
  if (nfe_) {
    const auto& par = DataSet("Parametros");
    const bool temImagem = !par.FieldByName("Imagem").AsString().empty();
    // The same name may belong to a band or to an object, so both are tried; a template that has
    // neither is simply left as it is.
    auto mostra = [&](const char* nome, bool on) {
      if (auto* b = report_.findBand(nome)) b->visible = on;
      if (auto* o = report_.findObject(nome)) o->visible = on;
    };
    if (nfe_->Ide.modelo == 55 && nfe_->Ide.tpImp == tiSimplificado) {
      mostra("PageHeader1", temImagem);
      mostra("ImgLogo", temImagem);
    } else if (nfe_->Ide.modelo == 65) {
      mostra("ReportTitle1", temImagem);
      mostra("ImgLogo", temImagem);
      // The QR text stored in the note comes first; the URL is built through the linked component
      // only when that text is blank and a link exists.
      std::string qr = Trim(nfe_->infNFeSupl.qrCode);
      if (qr.empty() && owner_->OrviNFe()) qr = owner_->OrviNFe()->GetURLQRCode(*nfe_);
      for (const auto& band : report_.bands)
        for (const auto& obj : band->objects)
          if (obj->name.rfind("ImgQrCode", 0) == 0 && obj->kind() == rpt::ObjectKind::Barcode) {
            auto& bc = static_cast<rpt::BarcodeObject&>(*obj);
            bc.type = rpt::BarcodeType::QrCode;
            bc.quietZone = 1;
            bc.data = Trocar(qr, "[", "[[");
          }
      mostra("Memo25", !par.FieldByName("Contingencia_Valor").AsString().empty());
      mostra("ValorTributos", DataSet("CalculoImposto").FieldByName("VTotTrib").AsFloat() > 0);
      mostra("ChildContingenciaCabecalho", nfe_->Ide.tpEmis != teNormal);
      mostra("ChildContingenciaIdentificacao", nfe_->Ide.tpEmis != teNormal);
    }
  }
  // Runs after the visibility rules, so the handler can override them. It is called once per
  // Preparar, hence once for each note when several are joined.
  if (const auto* fr = DonoFR(); fr && fr->OnReportPrint) fr->OnReportPrint(report_);
}

// Lays the report out into a local first, so an exception leaves prepared_ untouched. When
// appending, only the pages move over: title and other properties remain those of the first
// report.
void TOrviNFeFRClass::Preparar(bool limpar) {
  AntesDeImprimir();
  rpt::PreparedReport paginas = rpt::prepare(report_);
  if (limpar || prepared_.pages.empty()) {
    prepared_ = std::move(paginas);
  } else {
    for (auto& p : paginas.pages) prepared_.pages.push_back(std::move(p));
  }
}

bool TOrviNFeFRClass::PrepareReport(const TNFe* nfe) {
  CarregarTemplate(Tipo::DANFE);
  AjustarImpressora();
  // A note passed by the caller is prepared alone, without needing the link or looking at the note
  // index.
  if (nfe) {
    nfe_ = nfe;
    CarregaDadosNFe();
    AjustarMargens();
    Preparar(true);
    return !prepared_.pages.empty();
  }
  auto* link = owner_->OrviNFe();
  if (!link) throw EOrviNFeDANFEFR("Propriedade OrviNFe não assinalada.");
  const int indice = owner_->IndexImpressaoIndividual();
  bool ok = false;
  // An index of zero or less joins the linked notes into one report: the first clears the old
  // pages and the later ones append. With no notes the result is false.
  if (indice <= 0) {
    for (int i = 0; i < link->NotasFiscaisCount(); ++i) {
      // Reloaded for each note so that bands hidden, or changes made by OnReportPrint, for one
      // note do not carry over to the next.
      CarregarTemplate(Tipo::DANFE);
      nfe_ = &link->NotaFiscal(i);
      CarregaDadosNFe();
      AjustarMargens();
      Preparar(i == 0);
      ok = !prepared_.pages.empty();
    }
    return ok;
  }
  // The index counts from 1: with three notes, 3 picks NotaFiscal(2) and 4 returns false without
  // raising.
  if (indice > link->NotasFiscaisCount()) return false;
  nfe_ = &link->NotaFiscal(indice - 1);
  CarregaDadosNFe();
  AjustarMargens();
  Preparar(true);
  return !prepared_.pages.empty();
}

// Turns the 1-based event index into a position in the batch, so index 0 gives -1 and therefore
// null. The pointer refers to an item inside the batch and must not outlive it.
const TInfEventoCollectionItem* TOrviNFeFRClass::EventoAtual() const {
  const auto* link = owner_->OrviNFe();
  const TEventoNFe* lote = link ? link->EventoNFe() : nullptr;
  const int i = owner_->IndexImpressaoEventosIndividual() - 1;
  if (!lote || i < 0 || i >= lote->Evento.Count()) return nullptr;
  return &lote->Evento[i];
}

bool TOrviNFeFRClass::PrepareReportEvento(const TNFe* nfe) {
  if (owner_->IndexImpressaoEventosIndividual() == 0) owner_->setIndexImpressaoEventosIndividual(1);
  // Pages accumulate only when the note index is -2 and the event is past the first: -2 with event
  // 2 appends, while -1 with event 2 starts over.
  const bool limpar = !(owner_->IndexImpressaoIndividual() == -2 && owner_->IndexImpressaoEventosIndividual() > 1);
  CarregarTemplate(Tipo::Evento);
  AjustarImpressora();
  auto* link = owner_->OrviNFe();
  if (!link) throw EOrviNFeDANFEFR("Propriedade OrviNFe não assinalada.");
  if (!link->EventoNFe()) throw EOrviNFeDANFEFR("Evento não foi assinalado.");
  CarregaDadosEventos();
  const TNFe* doc = nfe;
  // Without a note from the caller, looks among the linked ones for the note whose key equals the
  // event's chNFe, ignoring case. Finding none is not an error: the event is laid out with
  // PossuiNFe at "N".
  if (!doc) {
    const auto* ev = EventoAtual();
    const std::string chave = ev ? platform::util::UpperCase(ev->InfEvento.chNFe) : std::string();
    for (int i = 0; ev && i < link->NotasFiscaisCount(); ++i)
      if (platform::util::UpperCase(ChaveDoId(link->NotaFiscal(i).infNFe.ID)) == chave) {
        doc = &link->NotaFiscal(i);
        owner_->setIndexImpressaoIndividual(i + 1);
        break;
      }
  }
  if (doc) {
    // Must follow CarregarTemplate, which replaces report_ with its variables, and precede
    // Preparar, which would otherwise fill in "N".
    report_.setVariable("PossuiNFe", rpt::Value(std::string("S")));
    nfe_ = doc;
    CarregaDadosNFe();
  }
  AjustarMargens();
  Preparar(limpar);
  return !prepared_.pages.empty();
}

bool TOrviNFeFRClass::PrepareReportInutilizacao() {
  CarregarTemplate(Tipo::Inutilizacao);
  AjustarImpressora();
  auto* link = owner_->OrviNFe();
  if (!link) throw EOrviNFeDANFEFR("Propriedade OrviNFe não assinalada.");
  if (!link->InutNFe()) throw EOrviNFeDANFEFR("INUTILIZAÇÃO não foi assinalada.");
  CarregaDadosInutilizacao();
  AjustarMargens();
  Preparar(true);
  return !prepared_.pages.empty();
}

// A blank template gives null here, where PrepareReport would raise. The result points at the
// driver's own prepared_, so the next preparation changes what it shows; the two getters below
// work alike.
const rpt::PreparedReport* TOrviNFeFRClass::GetPreparedReport() {
  if (Trim(FastFile).empty()) return nullptr;
  return PrepareReport(nullptr) ? &prepared_ : nullptr;
}
const rpt::PreparedReport* TOrviNFeFRClass::GetPreparedReportEvento() {
  if (Trim(FastFileEvento).empty()) return nullptr;
  return PrepareReportEvento(nullptr) ? &prepared_ : nullptr;
}
const rpt::PreparedReport* TOrviNFeFRClass::GetPreparedReportInutilizacao() {
  if (Trim(FastFileInutilizacao).empty()) return nullptr;
  return PrepareReportInutilizacao() ? &prepared_ : nullptr;
}

void TOrviNFeFRClass::Mostrar() {
  const std::string titulo = prepared_.title;
  // OnPreview wins over the built-in window. Without a handler, and in a build without
  // MV_DANFE_PREVIEW, control falls through and the report goes to the printer even though a
  // preview was asked for.
  if (owner_->MostraPreview) {
    if (const auto* fr = DonoFR(); fr && fr->OnPreview) {
      fr->OnPreview(prepared_, titulo);
      return;
    }
#ifdef MV_DANFE_PREVIEW
    rpt::PreviewOptions opcoes;
    opcoes.caption = titulo;
    opcoes.print.printer = printer_;
    opcoes.print.copies = copias_;
    rpt::showPreview(prepared_, opcoes);
    return;
#endif
  }
  rpt::PrintOptions opcoes;
  opcoes.printer = printer_;
  opcoes.copies = copias_;
  opcoes.showDialog = dialogo_;
  opcoes.documentName = titulo;
  rpt::print(prepared_, opcoes);
}

void TOrviNFeFRClass::ImprimirDANFE(const TNFe* nfe) {
  if (PrepareReport(nfe)) Mostrar();
}
// Takes the same path as ImprimirDANFE, so a summarised layout comes only from the template in
// FastFile.
void TOrviNFeFRClass::ImprimirDANFEResumido(const TNFe* nfe) {
  if (PrepareReport(nfe)) Mostrar();
}
void TOrviNFeFRClass::ImprimirEVENTO(const TNFe* nfe) {
  if (PrepareReportEvento(nfe)) Mostrar();
}
void TOrviNFeFRClass::ImprimirINUTILIZACAO(const TNFe*) {
  if (PrepareReportInutilizacao()) Mostrar();
}

std::string TOrviNFeFRClass::TituloPdf(Tipo tipo) const {
  switch (tipo) {
    case Tipo::Evento: return "Eventos Nota Fiscal Eletrônica";
    case Tipo::Inutilizacao: return "Inutilização de Numeração";
    default: return "Nota Fiscal Eletrônica";
  }
}

void TOrviNFeFRClass::Exportar(Tipo tipo, std::ostream* stream) {
  rpt::PdfInfo info;
  info.title = info.subject = info.keywords = TituloPdf(tipo);
  info.creator = info.author = owner_->Sistema;
  // Writing to a stream returns before any file name is formed, so arquivoExportado_ keeps its
  // earlier value.
  if (stream) {
    rpt::exportPdf(prepared_, *stream, info);
    return;
  }
  std::string nome = owner_->NomeDocumento();
  // NomeDocumento replaces the whole default name, suffix included. Otherwise the name comes from
  // the document's own id: the note's, the current event's or the voiding's.
  if (nome.empty()) {
    if (tipo == Tipo::DANFE) {
      nome = ChaveDoId(nfe_ ? nfe_->infNFe.ID : std::string()) + "-nfe.pdf";
    } else if (tipo == Tipo::Evento) {
      const auto* ev = EventoAtual();
      nome = ChaveDoId(ev ? ev->InfEvento.id : std::string()) + "-procEventoNFe.pdf";
    } else {
      const auto* inut = owner_->OrviNFe() ? owner_->OrviNFe()->InutNFe() : nullptr;
      nome = ChaveDoId(inut ? inut->IDInutilizacao : std::string()) + "-procInutNFe.pdf";
    }
  }
  const std::string pasta = IncluirBarraFinal(owner_->PathPDF());
  platform::sys::ForceDirectories(pasta);
  arquivoExportado_ = pasta + nome;
  rpt::exportPdf(prepared_, arquivoExportado_, info);
}

void TOrviNFeFRClass::ImprimirDANFEPDF(const TNFe* nfe, std::ostream* stream) {
  // Nothing prepared means nothing is written, and the cleared name tells the component that no
  // file came out. The event and voiding exports do the same.
  if (!PrepareReport(nfe)) {
    arquivoExportado_.clear();
    return;
  }
  Exportar(Tipo::DANFE, stream);
}

void TOrviNFeFRClass::ImprimirEVENTOPDF(const TNFe* nfe, std::ostream* stream) {
  if (!PrepareReportEvento(nfe)) {
    arquivoExportado_.clear();
    return;
  }
  Exportar(Tipo::Evento, stream);
}

void TOrviNFeFRClass::ImprimirINUTILIZACAOPDF(const TNFe*, std::ostream* stream) {
  if (!PrepareReportInutilizacao()) {
    arquivoExportado_.clear();
    return;
  }
  Exportar(Tipo::Inutilizacao, stream);
}

// --- the component ---

TOrviNFeDANFEFR::TOrviNFeDANFEFR() : dm_(std::make_unique<TOrviNFeFRClass>(this)) {}
TOrviNFeDANFEFR::~TOrviNFeDANFEFR() = default;

void TOrviNFeDANFEFR::ImprimirDANFE(const TNFe* nfe) {
  // Any value of zero or less makes PrepareReport join the linked notes, so with no note given
  // they come out as one print job.
  FIndexImpressaoIndividual = -1;
  dm_->ImprimirDANFE(nfe);
}

void TOrviNFeDANFEFR::ImprimirDANFEResumido(const TNFe* nfe) { dm_->ImprimirDANFEResumido(nfe); }

void TOrviNFeDANFEFR::ImprimirDANFEPDF(const TNFe* nfe) {
  if (nfe) {
    dm_->ImprimirDANFEPDF(nfe, nullptr);
    arquivoPDF_ = dm_->ArquivoExportado();
    return;
  }
  const int n = OrviNFe() ? OrviNFe()->NotasFiscaisCount() : 0;
  if (!OrviNFe()) throw EOrviNFeDANFEFR("Propriedade OrviNFe não assinalada.");
  // Unlike printing, a positive index is set on each pass, so each note is exported separately.
  // ArquivoPDF ends up with the name from the last pass.
  for (int i = 1; i <= n; ++i) {
    FIndexImpressaoIndividual = i;
    dm_->ImprimirDANFEPDF(nullptr, nullptr);
  }
  arquivoPDF_ = dm_->ArquivoExportado();
}

void TOrviNFeDANFEFR::ImprimirDANFEPDF(std::ostream& stream, const TNFe* nfe) { dm_->ImprimirDANFEPDF(nfe, &stream); }

void TOrviNFeDANFEFR::ImprimirEVENTO(const TNFe* nfe) {
  FIndexImpressaoIndividual = -2;
  if (nfe) {
    FIndexImpressaoEventosIndividual = 1;
    dm_->ImprimirEVENTO(nullptr);
  } else {
    const TEventoNFe* lote = OrviNFe() ? OrviNFe()->EventoNFe() : nullptr;
    const int n = lote ? lote->Evento.Count() : 0;
    if (n == 0) dm_->ImprimirEVENTO(nullptr);  // raises the missing link or batch
    for (int i = 1; i <= n; ++i) {
      FIndexImpressaoEventosIndividual = i;
      dm_->ImprimirEVENTO(nullptr);
    }
  }
  arquivoPDF_ = dm_->ArquivoExportado();
  FIndexImpressaoEventosIndividual = 0;
}

void TOrviNFeDANFEFR::ImprimirEVENTOPDF(const TNFe* nfe) {
  // Any value but -2 keeps limpar true in PrepareReportEvento, so each file holds one event and
  // not the pages of those before it.
  FIndexImpressaoIndividual = -1;
  if (nfe) {
    FIndexImpressaoEventosIndividual = 1;
    dm_->ImprimirEVENTOPDF(nfe, nullptr);
  } else {
    const TEventoNFe* lote = OrviNFe() ? OrviNFe()->EventoNFe() : nullptr;
    const int n = lote ? lote->Evento.Count() : 0;
    // Called with an empty count so that the driver raises its own message for a missing link or
    // batch.
    if (n == 0) dm_->ImprimirEVENTOPDF(nullptr, nullptr);
    for (int i = 1; i <= n; ++i) {
      FIndexImpressaoEventosIndividual = i;
      dm_->ImprimirEVENTOPDF(nullptr, nullptr);
    }
  }
  arquivoPDF_ = dm_->ArquivoExportado();
  // Back to 0, which PrepareReportEvento reads as "not chosen" and turns into event 1.
  FIndexImpressaoEventosIndividual = 0;
}

void TOrviNFeDANFEFR::ImprimirEVENTOPDF(std::ostream& stream, const TNFe* nfe) {
  dm_->ImprimirEVENTOPDF(nfe, &stream);
}

// The note is accepted for the shared interface but the driver ignores it: the data comes from the
// link's InutNFe.
void TOrviNFeDANFEFR::ImprimirINUTILIZACAO(const TNFe* nfe) { dm_->ImprimirINUTILIZACAO(nfe); }

void TOrviNFeDANFEFR::ImprimirINUTILIZACAOPDF(const TNFe* nfe) {
  dm_->ImprimirINUTILIZACAOPDF(nfe, nullptr);
  arquivoPDF_ = dm_->ArquivoExportado();
}

void TOrviNFeDANFEFR::ImprimirINUTILIZACAOPDF(std::ostream& stream, const TNFe* nfe) {
  dm_->ImprimirINUTILIZACAOPDF(nfe, &stream);
}

}  // namespace fiscal::nfe::danfe

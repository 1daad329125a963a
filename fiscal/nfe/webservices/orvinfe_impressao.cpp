// Printing through the linked DANFE printer and e-mail of documents and events.
#include "orvinfe.h"

#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <filesystem>
#include <ostream>
#include <sstream>

namespace fiscal::nfe {

// --- the printer link ---

TOrviNFeDANFEBase::~TOrviNFeDANFEBase() {
  // A component already relinked to another printer keeps that link: its pointer is cleared only
  // while it still names this object. Without this step a printer destroyed first would leave the
  // component with a dangling pointer.
  if (nfe_ && nfe_->danfe_ == this) nfe_->danfe_ = nullptr;
}

// Keeps the two pointers mutual: danfe_ here and nfe_ in the printer change together. The old
// printer is unlinked completely before the new one is linked, and each is told through
// VinculoOrviNFe only after its own nfe_ has its new value. Passing null just unlinks.
void TOrviNFe::SetDANFE(TOrviNFeDANFEBase* danfe) {
  if (danfe == danfe_) return;
  if (TOrviNFeDANFEBase* antigo = danfe_) {
    danfe_ = nullptr;
    if (antigo->nfe_ == this) {
      antigo->nfe_ = nullptr;
      antigo->VinculoOrviNFe(nullptr);
    }
  }
  // A printer serves one component at a time, so its former owner lets go through its own
  // SetDANFE, which also notifies the printer with null before the new link is made.
  if (danfe && danfe->nfe_ && danfe->nfe_ != this) danfe->nfe_->SetDANFE(nullptr);
  danfe_ = danfe;
  if (danfe) {
    danfe->nfe_ = this;
    danfe->VinculoOrviNFe(this);
  }
}

namespace {

// Turns a missing printer into an exception, so the calls below can use the reference without
// testing for null.
TOrviNFeDANFEBase& ComDANFE(TOrviNFeDANFEBase* danfe) {
  if (!danfe) throw EOrviNFeException("Componente DANFE não associado.");
  return *danfe;
}

}  // namespace

void TOrviNFe::ImprimirEvento() { ComDANFE(danfe_).ImprimirEVENTO(); }
void TOrviNFe::ImprimirEventoPDF() { ComDANFE(danfe_).ImprimirEVENTOPDF(); }
void TOrviNFe::ImprimirInutilizacao() { ComDANFE(danfe_).ImprimirINUTILIZACAO(); }
void TOrviNFe::ImprimirInutilizacaoPDF() { ComDANFE(danfe_).ImprimirINUTILIZACAOPDF(); }

// --- the document list ---

int TNotasFiscais::IndexOf(const NotaFiscal& nota) const {
  // Identity is the address, not the contents: two documents with equal data remain distinct, and
  // one held outside this list gives -1.
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i].get() == &nota) return static_cast<int>(i);
  return -1;
}

TOrviNFeDANFEBase& TNotasFiscais::VerificarDANFE() const { return ComDANFE(owner_.DANFE()); }

void TNotasFiscais::Imprimir() { VerificarDANFE().ImprimirDANFE(); }
void TNotasFiscais::ImprimirCancelado() { VerificarDANFE().ImprimirDANFECancelado(); }
void TNotasFiscais::ImprimirResumido() { VerificarDANFE().ImprimirDANFEResumido(); }
void TNotasFiscais::ImprimirPDF() { VerificarDANFE().ImprimirDANFEPDF(); }
void TNotasFiscais::ImprimirPDF(std::ostream& stream) { VerificarDANFE().ImprimirDANFEPDF(stream); }
void TNotasFiscais::ImprimirResumidoPDF() { VerificarDANFE().ImprimirDANFEResumidoPDF(); }
void TNotasFiscais::ImprimirResumidoPDF(std::ostream& stream) { VerificarDANFE().ImprimirDANFEResumidoPDF(stream); }

// --- one document ---

namespace {

TOrviNFeDANFEBase& DANFEDoModelo(TOrviNFe& nfe) {
  if (!nfe.DANFE()) throw EOrviNFeException("Componente DA" + nfe.GetNomeModeloDFe() + " não associado.");
  return *nfe.DANFE();
}

}  // namespace

// XML is generated only when no text is held yet. A text already there goes out as it stands,
// without being rebuilt from the NFe fields.
bool NotaFiscal::GravarStream(std::ostream& stream) {
  if (xmlOriginal_.empty()) GerarXML();
  stream << xmlOriginal_;
  return true;
}

void NotaFiscal::Imprimir() { DANFEDoModelo(owner_).ImprimirDANFE(&NFe); }

void NotaFiscal::ImprimirPDF() {
  TOrviNFeDANFEBase& d = DANFEDoModelo(owner_);
  // The template printers count documents from 1, the drawn layouts from 0.
  const std::string classe = d.NomeClasse();
  // The third document of the list has IndexOf 2, so a template printer is given 3 and a drawn
  // layout 2.
  const int base = classe == "TOrviNFeDANFCEFR" || classe == "TOrviNFeDANFEFR" ? 1 : 0;
  // The printer keeps this index as a setting, so it has to be in place before the print call that
  // follows.
  d.setIndexImpressaoIndividual(owner_.NotasFiscais.IndexOf(*this) + base);
  d.ImprimirDANFEPDF(&NFe);
}

bool NotaFiscal::ImprimirPDF(std::ostream& stream) {
  DANFEDoModelo(owner_).ImprimirDANFEPDF(stream, &NFe);
  return true;
}

// Sends the document's XML, with its PDF as a further attachment when asked for. The PDF is a file
// on disk that the mail refers to by path, so it can be removed only once sending has ended,
// whether that succeeded or threw.
void NotaFiscal::EnviarEmail(const std::string& sPara, const std::string& sAssunto, const std::string& sMensagem,
                             bool enviaPDF, const std::vector<std::string>* sCC,
                             const std::vector<std::string>* anexos, const std::vector<std::string>* sReplyTo,
                             bool manterPDFSalvo, const std::vector<std::string>* sBCC) {
  // Tested first, so that no PDF is produced when there is nothing to send it with.
  if (!owner_.MAIL()) throw EOrviNFeException("Componente OrviMail não associado");
  std::vector<std::string> lista;
  // A copy, because the PDF path is added below and the caller's own list must not change.
  if (anexos) lista = *anexos;
  std::ostringstream xml;
  GravarStream(xml);
  std::string pdf;
  try {
    // Without a linked printer the mail still goes out, only without the PDF; this path does not
    // raise as ImprimirPDF does.
    if (enviaPDF && owner_.DANFE()) {
      owner_.DANFE()->ImprimirDANFEPDF(&NFe);
      pdf = owner_.DANFE()->ArquivoPDF();
      if (!pdf.empty()) lista.push_back(pdf);
    }
    const std::string conteudo = xml.str();
    owner_.EnviarEmail(sPara, sAssunto, sMensagem, sCC, &lista, &conteudo, NumID() + "-nfe.xml", sReplyTo, sBCC);
  } catch (...) {
    std::error_code ec;
    // The error_code form does not throw when the file cannot be removed, so the exception passed
    // on is still the one that stopped the sending.
    if (!manterPDFSalvo && !pdf.empty()) std::filesystem::remove(pdf, ec);
    throw;
  }
  std::error_code ec;
  if (!manterPDFSalvo && !pdf.empty()) std::filesystem::remove(pdf, ec);
}

// --- component mail ---

void TOrviNFe::EnviarEmail(const std::string& sPara, const std::string& sAssunto, const std::string& sMensagem,
                           const std::vector<std::string>* sCC, const std::vector<std::string>* anexos,
                           const std::string* streamNFe, const std::string& nomeArq,
                           const std::vector<std::string>* sReplyTo, const std::vector<std::string>* sBCC) {
  // The status returns to stIdle on both ways out; without the catch a failed mail would leave the
  // component showing stNFeEmail.
  SetStatus(stNFeEmail);
  try {
    TOrviDFe::EnviarEmail(sPara, sAssunto, sMensagem, sCC, anexos, streamNFe, nomeArq, sReplyTo, sBCC);
  } catch (...) {
    SetStatus(stIdle);
    throw;
  }
  SetStatus(stIdle);
}

// The first event alone gives the attachment its name and, when registered, its content. The
// unregistered form is the whole request as GravarStream writes it.
void TOrviNFe::EnviarEmailEvento(const std::string& sPara, const std::string& sAssunto, const std::string& sMensagem,
                                 const std::vector<std::string>* sCC, const std::vector<std::string>* anexos,
                                 const std::vector<std::string>* sReplyTo) {
  std::vector<std::string> lista;
  if (anexos) lista = *anexos;
  std::ostringstream pedido;
  GravarStream(pedido);
  // A registered event goes as its distribution form (the request with the
  // authority's protocol); one not registered, as the request.
  std::string conteudo = pedido.str();
  std::string nome = "-procEventoNFe.xml";
  if (EventoNFe.Evento.Count() > 0) {
    // Only the digits of the id are kept: "ID110111" gives "110111-procEventoNFe.xml". With no
    // event in the list the name is just the suffix.
    nome = platform::util::OnlyNumbers(EventoNFe.Evento[0].InfEvento.id) + nome;
    if (!EventoNFe.Evento[0].RetInfEvento.XML.empty()) conteudo = EventoNFe.Evento[0].RetInfEvento.XML;
  }
  // Raises when no printer is linked, so danfe_ is not null in the line below.
  ImprimirEventoPDF();
  if (!danfe_->ArquivoPDF().empty()) lista.push_back(danfe_->ArquivoPDF());
  EnviarEmail(sPara, sAssunto, sMensagem, sCC, &lista, &conteudo, nome, sReplyTo, nullptr);
}

}  // namespace fiscal::nfe

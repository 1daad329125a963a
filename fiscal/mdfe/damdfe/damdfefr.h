#pragma once
// TOrviMDFeDAMDFEFR: the DAMDFE through report templates of our own format
// (Report/*.rpt). It copies a manifest into twenty in-memory datasets the
// template reads by name, lays the template out and previews, prints or
// exports it as PDF.

#include <fiscal/mdfe/orvimdfe.h>
#include <fiscal/nfe/danfe/dfereport.h>
#include <platform/db/memdataset.h>
#include <platform/report/model.h>
#include <platform/report/prepared.h>

#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace fiscal::mdfe {

class EOrviMDFeDAMDFEFR : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Upper case without accents, for municipality names: accented Latin
// letters lose their accent, ASCII letters, digits, blank and "-" stay,
// any other character becomes a blank.
std::string TextoMaiusculoSemAcento(const std::string& utf8);

class TOrviMDFeDAMDFEFR : public TOrviMDFeDAMDFeClass, public nfe::danfe::TOrviDFeReport {
 public:
  TOrviMDFeDAMDFEFR();
  ~TOrviMDFeDAMDFEFR() override;

  // The template: a file name ending in ".rpt" (looked up in the program's
  // Report folder when it has no folder), or the template's own text.
  std::string FastFile;
  std::string FastFileEvento;
  bool ExibirMunicipioDescarregamento = false;
  // The DAMDFE on an A4 page lying down: the template's bands widened to it.
  bool Paisagem = false;
  int EspessuraBorda = 1;
  bool SelecionaImpressora = false;
  double TamanhoCanhoto = 0;
  double AlturaEstampaFiscal = 0;
  // Shows a prepared report in place of the preview window.
  std::function<void(const platform::report::PreparedReport&)> OnPreview;

  using TOrviMDFeDAMDFeClass::ImprimirDAMDFePDF;
  void ImprimirDAMDFe(const TMDFe* mdfe = nullptr) override;
  void ImprimirDAMDFePDF(const TMDFe* mdfe = nullptr) override;
  void ImprimirDAMDFePDF(std::ostream& stream, const TMDFe* mdfe = nullptr);
  // The events of the linked component's request (FastFileEvento); the
  // model argument is not used: the list's first manifest, when there is one,
  // fills the manifest's datasets.
  void ImprimirEVENTO(const TMDFe* mdfe = nullptr) override;
  // "<digits of the first event's Id>-procEventoMDFe.pdf" (or NomeDocumento) in PathPDF().
  void ImprimirEVENTOPDF(const TMDFe* mdfe = nullptr) override;
  void ImprimirEVENTOPDF(std::ostream& stream, const TMDFe* mdfe = nullptr) override;
  // Empties "Eventos" and fills one row per event of the component's request.
  void CarregaDadosEventos();
  const platform::report::PreparedReport* PreparedReportEvento();

  // Empties every dataset but "Eventos", then fills them from the manifest.
  void CarregaDados(const TMDFe& mdfe);
  void LimpaDados();
  void SetDataSetsToFrxReport();
  // The report's values asked by name: CANCELADO, ENCERRADO, PREVISAO.
  bool frxReportGetValue(const std::string& nome) const;
  const platform::report::PreparedReport* PreparedReport();

  static const std::vector<std::string>& NomesDataSets();
  platform::db::MemDataSet& DataSet(const std::string& nome);
  std::string CaractereQuebraDeLinha() const;

 private:
  void CarregarTemplate();
  void CarregarTemplateEvento();
  bool PreparaRelatorioEvento();
  void ExportarEvento(std::ostream* stream);
  void AjustaMargensPaginas(platform::report::Report& r);
  void Vincular(platform::report::Report& r);
  void Mostrar(const platform::report::PreparedReport& paginas);
  bool PreparaRelatorio(const TMDFe* mdfe);
  void Preparar(bool limpar);
  void Exportar(const TMDFe& mdfe, std::ostream* stream);
  void Exportar(const platform::report::PreparedReport& paginas, const std::string& titulo,
                const std::string& nomePadrao, std::ostream* stream);

  platform::report::Report report_;
  platform::report::PreparedReport prepared_;
  platform::report::Report reportEvento_;
  platform::report::PreparedReport preparedEvento_;
  bool homologacao_ = false;
  std::map<std::string, std::unique_ptr<platform::db::MemDataSet>> dataSets_;
  const TMDFe* mdfe_ = nullptr;
};

}  // namespace fiscal::mdfe

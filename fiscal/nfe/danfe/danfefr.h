#pragma once
// TOrviNFeDANFEFR: the DANFE, event and voiding prints through report
// templates of our own format (Report/*.rpt). Its driver TOrviNFeFRClass
// fills the eighteen datasets the templates read by name, loads the
// template, prepares it, and previews, prints or exports it as PDF.

#include "danfereport.h"

#include <platform/db/memdataset.h>
#include <platform/report/model.h>
#include <platform/report/prepared.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace fiscal::nfe::danfe {

class EOrviNFeDANFEFR : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Extension of the template files; a template property without it is the
// template's own text.
inline constexpr const char* kExtensaoTemplate = ".rpt";

class TOrviNFeDANFEFR;

// Sets a text field, cut to the field's size in characters.
void TextoNoCampo(platform::db::MemDataSet& ds, const char* campo, const std::string& valor);

class TOrviNFeFRClass {
 public:
  explicit TOrviNFeFRClass(TOrviDFeDANFeReport* owner);
  ~TOrviNFeFRClass();

  // Options kept by the driver.
  bool ThreadSafe = false;
  bool IncorporarBackgroundPdf = true;
  bool IncorporarFontesPdf = true;
  bool OtimizaImpressaoPdf = true;
  bool ExibeCaptionButton = false;
  // Preview and print options of the report window; the engine here prints
  // whole pages in order, so they are kept for the settings only.
  enum TfrxPrintMode : uint8_t { pmDefault, pmSplit, pmJoin, pmScale };
  enum TfrxZoomMode : uint8_t { zmDefault, zmWholePage, zmPageWidth, zmManyPages };
  TfrxPrintMode PrintMode = pmDefault;
  int PrintOnSheet = 0;
  TfrxZoomMode ZoomModePadrao = zmDefault;
  std::string FastFile, FastFileEvento, FastFileInutilizacao;

  // The datasets in the order the templates get them.
  static const std::vector<std::string>& NomesDataSets();
  platform::db::MemDataSet& DataSet(const std::string& nome);

  void CarregaDadosNFe();
  void CarregaDadosEventos();
  void CarregaDadosInutilizacao();
  void CarregaParametros();
  void CarregaIdentificacao();
  void CarregaEmitente();
  void CarregaDestinatario();
  void CarregaDadosProdutos();
  void CarregaCalculoImposto();
  void CarregaTransportador();
  void CarregaVeiculo();
  void CarregaVolumes();
  void CarregaDuplicatas();
  void CarregaISSQN();
  void CarregaLocalRetirada();
  void CarregaLocalEntrega();
  void CarregaFatura();
  void CarregaPagamento();
  void CarregaInformacoesAdicionais();

  bool PrepareReport(const TNFe* nfe);
  bool PrepareReportEvento(const TNFe* nfe);
  bool PrepareReportInutilizacao();
  const platform::report::PreparedReport* GetPreparedReport();
  const platform::report::PreparedReport* GetPreparedReportEvento();
  const platform::report::PreparedReport* GetPreparedReportInutilizacao();

  void ImprimirDANFE(const TNFe* nfe);
  void ImprimirDANFEResumido(const TNFe* nfe);
  void ImprimirDANFEPDF(const TNFe* nfe, std::ostream* stream);
  void ImprimirEVENTO(const TNFe* nfe);
  void ImprimirEVENTOPDF(const TNFe* nfe, std::ostream* stream);
  void ImprimirINUTILIZACAO(const TNFe* nfe);
  void ImprimirINUTILIZACAOPDF(const TNFe* nfe, std::ostream* stream);

  // The file name of the last PDF export; empty when preparation failed.
  const std::string& ArquivoExportado() const { return arquivoExportado_; }
  const TNFe* NFe() const { return nfe_; }
  void setNFe(const TNFe* nfe) { nfe_ = nfe; }
  platform::report::Report& Relatorio() { return report_; }
  const platform::report::PreparedReport& Preparado() const { return prepared_; }

 private:
  enum class Tipo { DANFE, Evento, Inutilizacao };
  friend class TOrviNFeDANFEFR;
  TOrviNFeDANFEClass* Dono() const;
  TOrviNFeDANFEFR* DonoFR() const;
  void CarregarTemplate(Tipo tipo);
  void AjustarImpressora();
  void AjustarMargens();
  void Preparar(bool limpar);
  void AntesDeImprimir();
  void Mostrar();
  void Exportar(Tipo tipo, std::ostream* stream);
  const TInfEventoCollectionItem* EventoAtual() const;
  std::string TituloPdf(Tipo tipo) const;

  TOrviDFeDANFeReport* owner_;
  const TNFe* nfe_ = nullptr;
  platform::report::Report report_;
  platform::report::PreparedReport prepared_;
  std::map<std::string, std::unique_ptr<platform::db::MemDataSet>> dataSets_;
  std::string arquivoExportado_;
  std::string printer_;
  int copias_ = 1;
  bool dialogo_ = false;
};

class TOrviNFeDANFEFR : public TOrviNFeDANFEClass {
 public:
  TOrviNFeDANFEFR();
  ~TOrviNFeDANFEFR() override;

  // Templates: a file name ending in ".rpt", or the template's text.
  // Files are read only from the program's Report folder or PastaRelatorios.
  std::string& FastFile() { return dm_->FastFile; }
  std::string& FastFileEvento() { return dm_->FastFileEvento; }
  std::string& FastFileInutilizacao() { return dm_->FastFileInutilizacao; }
  std::string PastaRelatorios;
  int EspessuraBorda = 1;
  std::string MarcaDaguaMSG;
  bool& IncorporarBackgroundPdf() { return dm_->IncorporarBackgroundPdf; }
  bool& IncorporarFontesPdf() { return dm_->IncorporarFontesPdf; }
  bool& OtimizaImpressaoPdf() { return dm_->OtimizaImpressaoPdf; }
  bool& ThreadSafe() { return dm_->ThreadSafe; }
  bool& ExibeCaptionButton() { return dm_->ExibeCaptionButton; }

  // Runs after the datasets are filled and before the report is laid out
  // (the templates hold no code).
  std::function<void(platform::report::Report&)> OnReportPrint;
  // Shows a prepared report in place of the preview window.
  std::function<void(const platform::report::PreparedReport&, const std::string& caption)> OnPreview;

  TOrviNFeFRClass& Driver() { return *dm_; }
  const platform::report::PreparedReport* PreparedReport() { return dm_->GetPreparedReport(); }
  const platform::report::PreparedReport* PreparedReportEvento() { return dm_->GetPreparedReportEvento(); }
  const platform::report::PreparedReport* PreparedReportInutilizacao() {
    return dm_->GetPreparedReportInutilizacao();
  }

  using TOrviDFeDANFeReport::ImprimirDANFEPDF;
  using TOrviDFeDANFeReport::ImprimirEVENTOPDF;
  using TOrviDFeDANFeReport::ImprimirINUTILIZACAOPDF;
  void ImprimirDANFE(const TNFe* nfe = nullptr) override;
  void ImprimirDANFEResumido(const TNFe* nfe = nullptr) override;
  void ImprimirDANFEPDF(const TNFe* nfe = nullptr) override;
  void ImprimirDANFEPDF(std::ostream& stream, const TNFe* nfe = nullptr) override;
  void ImprimirEVENTO(const TNFe* nfe = nullptr) override;
  void ImprimirEVENTOPDF(const TNFe* nfe = nullptr) override;
  void ImprimirEVENTOPDF(std::ostream& stream, const TNFe* nfe = nullptr) override;
  void ImprimirINUTILIZACAO(const TNFe* nfe = nullptr) override;
  void ImprimirINUTILIZACAOPDF(const TNFe* nfe = nullptr) override;
  void ImprimirINUTILIZACAOPDF(std::ostream& stream, const TNFe* nfe = nullptr) override;

  std::string NomeClasse() const override { return "TOrviNFeDANFEFR"; }

 private:
  friend class TOrviNFeFRClass;
  std::unique_ptr<TOrviNFeFRClass> dm_;
};

}  // namespace fiscal::nfe::danfe

#pragma once
// TOrviNFeDANFeRL: the DANFE component whose layouts are built into the
// program (full page portrait and landscape, 90 mm simplified, 110 x 160 mm
// label, event and voiding prints), drawn in code on platform/report. It
// answers the same print requests as the template printer.
//
// The layout rules that decide what a page shows (status marks, the
// duplicates box, the cut of the additional information) are plain
// functions so that each can be checked row by row.

#include "danfereport.h"

#include <platform/report/model.h>
#include <platform/report/prepared.h>
#include <platform/report/printing.h>
#include <platform/report/render.h>

#include <functional>
#include <string>
#include <vector>

namespace fiscal::nfe::danfe {

enum TNomeFonte : uint8_t { nfTimesNewRoman, nfCourierNew, nfArial };
std::string NomeDaFonte(TNomeFonte n);

struct TFonte {
  TNomeFonte Nome = nfTimesNewRoman;
  bool Negrito = false;
  int TamanhoFonteRazaoSocial = 8;
  int TamanhoFonteEndereco = 0;  // 0 or less: 7
  int TamanhoFonteInformacoesComplementares = 8;
  int TamanhoFonteDemaisCampos = 8;
};

// Status marks of the full-page layouts. The identification rules run after
// the status table and prevail: the protocol caption is the one they give
// and the key bar code always prints.
struct TStatusDANFE {
  std::string Texto;          // large text over the key box
  bool TextoVisivel = false;
  std::string Faixa;          // cancelled or denied banner
  bool FaixaVisivel = false;
  bool ProtocoloVisivel = true;
  std::string LegendaProtocolo;
  std::string ValorProtocolo;
  std::string MarcaHomologacao;
  bool MarcaVisivel = false;
  bool ConsultaVisivel = false;  // national-portal lines
  bool AvisoContingencia = false;
  std::string TextoContingencia;
  std::string ChaveContingencia;  // second bar code (FS-DA, contingency)
};
TStatusDANFE StatusDANFE(const TOrviNFeDANFEClass& danfe, const TNFe& nfe);

// The duplicates section: slots printed, rows, box and section heights in
// layout units, and the (landscape) rotated caption.
struct TQuadroDuplicatas {
  int Impressas = 0, Linhas = 0, AlturaCaixa = 0, AlturaSecao = 0;
  std::string Legenda;
};
TQuadroDuplicatas QuadroDuplicatas(int quantidade, bool paisagem);

// The additional information split between the page-1 memo and the
// continuation section: cut before the last blank, CR or LF until the
// rest fits (the cut character dropped).
struct TDadosAdicionaisDivididos {
  std::string Visivel, Continuacao;
  bool TemContinuacao = false;
};
TDadosAdicionaisDivididos DividirDadosAdicionais(const std::string& texto,
                                                 const std::function<bool(const std::string&)>& cabe);

// What a layout's form adds to its preview window: its HTML filter beside the
// PDF one, the PDF's creator and the file name the save proposes.
struct TPreviaDFe {
  bool html = false;
  std::string criador;
  std::string arquivo;
};

// Print settings shared by the built-in prints (the receipt prints reuse them).
struct TDFeReportFortes {
  // The pages previewed when MostraPreview is on (the hook when given, else the
  // preview window when the build has one), else printed with the settings.
  static void Mostrar(const TOrviDFeReport& dfe, const platform::report::PreparedReport& job, const std::string& titulo,
                      const std::function<void(const platform::report::PreparedReport&, const std::string&)>& onPreview,
                      const TPreviaDFe& previa = {});
  // Printer, copies and dialog: a named printer that is not installed, or a
  // failing printer list, leaves the system default.
  static void AjustarReport(platform::report::PrintOptions& opcoes, const TOrviDFeReport& dfe);
  static void AjustarMargem(platform::report::Report& r, const TOrviDFeReport& dfe);
  // The PDF file name: trimmed; a bare name goes to the program folder; the
  // folder is created. Raises EOrviNFeException on an empty name or a folder
  // that cannot be created.
  static std::string AjustarFiltroPDF(const TOrviDFeReport& dfe, const std::string& arquivo);
  // Loads the checked logo bytes into the picture; false (picture cleared)
  // when there is none or it is refused.
  static bool CarregarLogo(platform::report::PictureObject& foto, const TOrviDFeReport& dfe);
  static void AjustarLogo(platform::report::PictureObject& foto, const TExpandeLogoMarcaConfig& cfg);
};

// Layout units of the designed forms (pixels at 96 per inch) in millimetres.
inline double Un(double unidades) { return unidades * 25.4 / 96.0; }

enum class TLayoutDANFE { Retrato, Paisagem, Simplificado, Etiqueta };

class TOrviNFeDANFeRL : public TOrviNFeDANFEClass {
 public:
  TOrviNFeDANFeRL();

  std::string MarcadAgua;
  int LarguraCodProd = 54;
  TFonte Fonte;
  int AltLinhaComun = 30;
  int EspacoEntreProdutos = 7;
  bool AlternaCoresProdutos = false;
  // Kept for the settings; alternate rows are shaded in light grey whatever its value.
  uint32_t CorDestaqueProdutos = 0xFFFFFF;
  int TamanhoLogoHeight = 0;
  int TamanhoLogoWidth = 0;
  int RecuoEndereco = 0;
  int RecuoEmpresa = 0;
  int RecuoLogo = 0;
  bool ImprimeContinuacaoDadosAdicionaisPrimeiraPagina = false;

  bool ExibeEAN() const { return exibeEAN_; }
  virtual void SetExibeEAN(bool v);
  void SetTipoDANFE(TOrviTipoImpressao v) override;

  // Shows a prepared job in place of the preview window.
  std::function<void(const platform::report::PreparedReport&, const std::string& caption)> OnPreview;
  // The clock of the printing date (tests); below 0: now.
  double Agora = -1;

  TLayoutDANFE LayoutEscolhido() const;
  // The layout of one document, prepared (what print and PDF draw).
  platform::report::PreparedReport PrepararDANFE(const TNFe& nfe, bool pdf = false);
  platform::report::PreparedReport PrepararEvento(const TInfEventoCollectionItem& evento, const TNFe* nfe);
  platform::report::PreparedReport PrepararInutilizacao(const TInutilizacaoDANFE& inut, const TNFe* nfe);

  using TOrviDFeDANFeReport::ImprimirDANFEPDF;
  using TOrviDFeDANFeReport::ImprimirEVENTOPDF;
  using TOrviDFeDANFeReport::ImprimirINUTILIZACAOPDF;
  void ImprimirDANFE(const TNFe* nfe = nullptr) override;
  void ImprimirDANFEPDF(const TNFe* nfe = nullptr) override;
  void ImprimirDANFEPDF(std::ostream& stream, const TNFe* nfe = nullptr) override;
  void ImprimirEVENTO(const TNFe* nfe = nullptr) override;
  void ImprimirEVENTOPDF(const TNFe* nfe = nullptr) override;
  void ImprimirEVENTOPDF(std::ostream& stream, const TNFe* nfe = nullptr) override;
  void ImprimirINUTILIZACAO(const TNFe* nfe = nullptr) override;
  void ImprimirINUTILIZACAOPDF(const TNFe* nfe = nullptr) override;
  void ImprimirINUTILIZACAOPDF(std::ostream& stream, const TNFe* nfe = nullptr) override;

  std::string NomeClasse() const override { return "TOrviNFeDANFeRL"; }

 private:
  std::vector<const TNFe*> Documentos(const TNFe* nfe) const;
  std::vector<std::pair<const TInfEventoCollectionItem*, const TNFe*>> Eventos(const TNFe* nfe) const;

 public:
  // The events ImprimirEVENTOPDF writes into a stream, each with its document.
  std::vector<std::pair<const TInfEventoCollectionItem*, const TNFe*>> EventosDoFluxo(const TNFe* nfe) const;

 private:
  const TInutilizacaoDANFE& Inutilizacao() const;
  std::string NomePDF(const std::string& padrao);
  void Mostrar(const platform::report::PreparedReport& job, const std::string& titulo);
  platform::report::PdfInfo InfoPDF(const std::string& titulo, const TNFe* nfe, bool sempreMascara) const;
  bool exibeEAN_ = false;
};

// Number mask of the PDF titles ("000.001.234").
std::string NumeroMascarado(int nNF);

}  // namespace fiscal::nfe::danfe

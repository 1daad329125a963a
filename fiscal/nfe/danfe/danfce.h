#pragma once
// The DANFCe: the 80 mm consumer receipt of an NFC-e (sale and cancellation
// receipts), drawn in code on platform/report, with its QR code.
#include "danferl.h"

#include <platform/report/measure.h>

#include <string>

namespace fiscal::nfe::danfe {

// A text whose columns are split by "|" justified to n characters: cut to n
// and trimmed, each "|" turned into a run of blanks so the whole is n wide
// (the rightmost separators take the blanks left over); without any "|" it
// is padded on the right.
std::string JustificaTexto(const std::string& texto, std::size_t n);
// The widest justification of the text narrower than `largura` (mm) in the
// font; one blank per "|" when even that is too wide. With no width, the
// text justified to one character less than its own length.
std::string EspacejarTextoGrafico(const std::string& texto, double largura, const platform::report::Font& fonte,
                                  const platform::report::TextMeasurer& medida);

enum TDescricaoPagamento : uint8_t { icaTipo, icaBandeira, icaAutorizacao };

// The options every DANFCe renderer reads.
class TOrviNFeDANFCEClass : public TOrviDFeDANFeReport {
 public:
  TOrviNFeDANFCEClass();

  int LarguraBobina = 302;  // pixels at 96 dpi: 80 mm
  bool ImprimeDescAcrescItem = true;
  bool ImprimeItens = true;
  bool ImprimeQRCodeLateral = false;
  bool ImprimeLogoLateral = false;
  int EspacoFinal = 38;
  TConjunto<TDescricaoPagamento> DescricaoPagamentos{icaTipo, icaBandeira};
  bool FormatarNumeroDocumento = true;
  bool ViaConsumidor = false;
  Currency vTroco;
  bool NFeCancelada = false;

  bool ImprimeEmUmaLinha() const { return umaLinha_; }
  bool ImprimeEmDuasLinhas() const { return duasLinhas_; }
  // Setting one on turns the other off; turning one off leaves the other.
  void SetImprimeEmUmaLinha(bool v);
  void SetImprimeEmDuasLinhas(bool v);

  // The text of one payment line.
  virtual std::string ManterDescricaoPagamentos(const TpagCollectionItem& pagto) const;

  std::string NomeClasse() const override { return "TOrviNFeDANFCEClass"; }

 private:
  bool umaLinha_ = false, duasLinhas_ = false;
};

// The description of a card brand of the layout ("01" Visa ... "99" Outros); "" for none.
std::string DescricaoBandeira(TpcnBandeiraCartao b);
// "CONSUMIDOR CPF: 999.999.999-99", "CONSUMIDOR CNPJ: ...", "CONSUMIDOR Id. Estrangeiro: ...",
// or "CONSUMIDOR NÃO IDENTIFICADO".
std::string IdentificacaoConsumidor(const TDest& dest);
// The consumer's address line: street, number, complement, district, city.
std::string EnderecoConsumidor(const TDest& dest);

// The receipt's outputs: printer or preview, a PDF file, an HTML file.
enum TOrviNFeDANFCeFiltro { fiNenhum, fiPDF, fiHTML };

class TOrviNFeDANFCeFortes : public TOrviNFeDANFCEClass {
 public:
  TOrviNFeDANFCeFortes();

  std::string FonteLinhaItem = "DejaVu Sans Mono";  // the item bands' fixed-pitch font
  double TamanhoFonteLinhaItem = 6.75;              // points (9 px)
  int TamanhoLogoHeight = 50;
  int TamanhoLogoWidth = 77;
  std::function<void(const platform::report::PreparedReport&, const std::string& titulo)> OnPreview;

  platform::report::PreparedReport PrepararVenda(const TNFe& nfe, bool resumido);
  platform::report::PreparedReport PrepararCancelamento(const TNFe& nfe);

  using TOrviDFeDANFeReport::ImprimirDANFEPDF;
  using TOrviDFeDANFeReport::ImprimirEVENTOPDF;
  void ImprimirDANFE(const TNFe* nfe = nullptr) override;
  void ImprimirDANFEResumido(const TNFe* nfe = nullptr) override;
  void ImprimirDANFEPDF(const TNFe* nfe = nullptr) override;
  void ImprimirDANFEPDF(std::ostream& stream, const TNFe* nfe = nullptr) override;
  void ImprimirDANFEResumidoPDF(const TNFe* nfe = nullptr) override;
  void ImprimirDANFECancelado(const TNFe* nfe = nullptr) override;
  void ImprimirEVENTO(const TNFe* nfe = nullptr) override { ImprimirDANFECancelado(nfe); }
  void ImprimirEVENTOPDF(const TNFe* nfe = nullptr) override;
  void ImprimirEVENTOPDF(std::ostream& stream, const TNFe* nfe = nullptr) override;
  // The sale receipt through the HTML filter: PathPDF() + NomeDocumento(), or the
  // key's digits + "-nfe.html" when it is empty; the file name in ArquivoPDF().
  void ImprimirDANFEHTML(const TNFe* nfe = nullptr);
  void ImprimirDANFEHTML(std::ostream& stream, const TNFe* nfe = nullptr);

  std::string NomeClasse() const override { return "TOrviNFeDANFCeFortes"; }

 private:
  const TNFe& Documento(const TNFe* nfe) const;
  // The preview when MostraPreview is on (OnPreview, else the preview window), else the printer.
  void Saida(const platform::report::PreparedReport& r, const TNFe& nfe, bool cancelamento);
  std::string ArquivoPDF_(const TNFe& nfe, TOrviNFeDANFCeFiltro filtro = fiPDF);
  std::string Titulo(const TNFe& nfe, bool cancelamento) const;
};

}  // namespace fiscal::nfe::danfe

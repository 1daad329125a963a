#pragma once
// What the NF-e component asks of the printer linked to it (TOrviNFe::SetDANFE).
// The printers themselves live in fiscal/nfe/danfe, which the NF-e core does
// not link; their base TOrviDFeDANFeReport implements this.

#include <fiscal/dfe/conversao.h>
#include <fiscal/nfe/nfe.h>

#include <iosfwd>
#include <string>

namespace fiscal::nfe {

class TOrviNFe;

class TOrviNFeDANFEBase {
 public:
  TOrviNFeDANFEBase() = default;
  TOrviNFeDANFEBase(const TOrviNFeDANFEBase&) = delete;
  TOrviNFeDANFEBase& operator=(const TOrviNFeDANFEBase&) = delete;
  // A printer that goes leaves its component without a printer.
  virtual ~TOrviNFeDANFEBase();

  // A document of none means every document of the component.
  virtual void ImprimirDANFE(const TNFe* nfe = nullptr) = 0;
  virtual void ImprimirDANFECancelado(const TNFe* nfe = nullptr) = 0;
  virtual void ImprimirDANFEResumido(const TNFe* nfe = nullptr) = 0;
  virtual void ImprimirDANFEPDF(const TNFe* nfe = nullptr) = 0;
  virtual void ImprimirDANFEPDF(std::ostream& stream, const TNFe* nfe = nullptr) = 0;
  virtual void ImprimirDANFEResumidoPDF(const TNFe* nfe = nullptr) = 0;
  virtual void ImprimirDANFEResumidoPDF(std::ostream& stream, const TNFe* nfe = nullptr) = 0;
  virtual void ImprimirEVENTO(const TNFe* nfe = nullptr) = 0;
  virtual void ImprimirEVENTOPDF(const TNFe* nfe = nullptr) = 0;
  virtual void ImprimirINUTILIZACAO(const TNFe* nfe = nullptr) = 0;
  virtual void ImprimirINUTILIZACAOPDF(const TNFe* nfe = nullptr) = 0;
  // The PDF file the last PDF print wrote.
  virtual const std::string& ArquivoPDF() const = 0;
  virtual TOrviTipoImpressao TipoDANFE() const = 0;
  virtual std::string NomeClasse() const = 0;
  virtual void setIndexImpressaoIndividual(int indice) = 0;

  // The component this printer is linked to; none when it is not linked.
  TOrviNFe* OrviNFeVinculado() const { return nfe_; }

 protected:
  // Told when the component links this printer (nfe) or drops it (none).
  virtual void VinculoOrviNFe(TOrviNFe* /*nfe*/) {}

 private:
  friend class TOrviNFe;
  TOrviNFe* nfe_ = nullptr;
};

}  // namespace fiscal::nfe

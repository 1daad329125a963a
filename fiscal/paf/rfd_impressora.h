#pragma once
// The two sides of the link between the RFD journal (TOrviRFD) and the
// fiscal printer that prints: what the printer tells the journal while it
// prints, and what the journal reads of the printer. Both live here so that
// fiscal/paf never reaches into devices/: the fiscal-printer component
// implements TOrviRFDImpressora and calls a TOrviRFDJornal.
#include <string>

#include <platform/sys/datetime.h>
#include <platform/sys/format_settings.h>

namespace fiscal::paf {

// What the printer component calls on its journal.
class TOrviRFDJornal {
 public:
  virtual ~TOrviRFDJornal() = default;
  virtual bool Ativo() const = 0;
  virtual bool IgnoraEcfMfd() const = 0;
  virtual void Ativar() = 0;
  virtual void Desativar() = 0;
  virtual void VerificaParametros() = 0;
  virtual void AbreCupom() = 0;
  virtual void VendeItem(const std::string& codigo, const std::string& descricao, double qtd, double valorUnitario,
                         const std::string& unidade, double valorDescAcres, const std::string& aliquota) = 0;
  virtual void CancelaItemVendido(int numItem) = 0;
  virtual void SubTotalizaCupom(double descontoAcrescimo) = 0;
  virtual void EfetuaPagamento(const std::string& descricaoFormaPagto, double valor) = 0;
  virtual void FechaCupom() = 0;
  virtual void CancelaCupom(int coo) = 0;
  virtual void Documento(const std::string& denominacao) = 0;
  virtual void ReducaoZ(const std::string& dadosReducaoZ) = 0;
};

// The consumer identified on the coupon, as the printer holds it.
struct TOrviRFDConsumidor {
  bool Atribuido = false;
  std::string Nome, Documento;
};

// What the journal reads of the printer it is linked with. The readings go
// straight to the printer's driver (no log label, no trimming) and throw as
// the driver does; the journal decides which failures it tolerates.
class TOrviRFDImpressora {
 public:
  virtual ~TOrviRFDImpressora() = default;
  virtual bool Ativo() const = 0;
  // The journal the printer feeds; a change is refused while the printer is active.
  virtual TOrviRFDJornal* RFD() const = 0;
  virtual void SetRFD(TOrviRFDJornal* rfd) = 0;
  // Numbers and dates in the journal's INI texts.
  virtual const platform::sys::FormatSettings& FormatoRFD() const = 0;
  // The printer rounds item totals (else it truncates them).
  virtual bool Arredonda() = 0;
  // The printer has a detail memory (the journal is then not its record).
  virtual bool MFDImpressora() = 0;
  // The printer reports the taxpayer's CNPJ and IE (one maker's does not).
  virtual bool ContribuinteNaImpressora() const = 0;
  // The maker code of the RFD files ("BE", ...).
  virtual std::string RFDIDImpressora() = 0;
  virtual std::string LeNumSerie() = 0;
  virtual std::string LeCNPJ() = 0;
  virtual std::string LeIE() = 0;
  virtual std::string LeNumCRO() = 0;
  virtual std::string LeNumCRZ() = 0;
  virtual std::string LeNumCupom() = 0;
  virtual std::string LeNumCCF() = 0;
  virtual std::string LeNumGNF() = 0;
  virtual std::string LeNumGRG() = 0;
  virtual std::string LeNumCDC() = 0;
  virtual std::string LeNumVersao() = 0;
  virtual std::string LeNumECF() = 0;
  virtual platform::sys::TDateTime LeDataMovimento() = 0;
  virtual double LeSubtotal() = 0;
  // The last Z's data as INI text.
  virtual std::string LeDadosUltimaReducaoZ() = 0;
  virtual TOrviRFDConsumidor LeConsumidor() = 0;
};

}  // namespace fiscal::paf

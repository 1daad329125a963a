#pragma once
// The NF-e component seen by the DANFE printers: its document list, event
// batch, last voiding answer, line-break marker, NFC-e addresses and file
// settings. A program links a printer to its component with
//   nfe.SetDANFE(&danfe);
// (the printer then reads the component through an adapter of its own), or
// keeps an adapter itself: TOrviNFeDANFEComponente link(nfe); danfe.setOrviNFe(&link);
#include "danfereport.h"

// The component's models have a member named emit, which Qt defines as a
// keyword macro: hide the macro while they are read, whatever came first.
#pragma push_macro("emit")
#undef emit
#include <fiscal/nfe/webservices/orvinfe.h>
#pragma pop_macro("emit")

#include <optional>

namespace fiscal::nfe::danfe {

class TOrviNFeDANFEComponente : public TOrviNFeDANFELink {
 public:
  explicit TOrviNFeDANFEComponente(TOrviNFe& nfe) : nfe_(nfe) {}

  int NotasFiscaisCount() const override { return nfe_.NotasFiscais.Count(); }
  const TNFe& NotaFiscal(int i) const override { return nfe_.NotasFiscais[i].NFe; }
  const TEventoNFe* EventoNFe() const override { return &nfe_.EventoNFe; }
  // The voiding the component last asked for; none before one was made.
  const TInutilizacaoDANFE* InutNFe() const override;
  std::string QuebradeLinha() const override { return nfe_.Configuracoes().WebServices().QuebradeLinha; }
  std::string GetNomeModeloDFe() const override { return nfe_.GetNomeModeloDFe(); }
  std::string GetURLConsultaNFCe(int cUF, dfe::TOrviTipoAmbiente amb, double versao) const override {
    return nfe_.GetURLConsultaNFCe(cUF, amb, versao);
  }
  std::string GerarChaveContingencia(const TNFe& nfe) const override { return nfe_.GerarChaveContingencia(nfe); }
  // A QR code that cannot be built (no CSC) prints none.
  std::string GetURLQRCode(const TNFe& nfe) const override;
  bool EmissaoPathNFe() const override { return nfe_.Configuracoes().Arquivos().EmissaoPathNFe; }
  bool AdicionarLiteral() const override { return nfe_.Configuracoes().Arquivos().AdicionarLiteral; }
  std::string GetPath(const std::string& pasta, const std::string& literal, const std::string& cnpj,
                      const std::string& ie, platform::sys::TDateTime data) const override {
    return nfe_.Configuracoes().Arquivos().GetPath(pasta, literal, cnpj, ie, data);
  }

 private:
  TOrviNFe& nfe_;
  mutable std::optional<TInutilizacaoDANFE> inut_;
};

}  // namespace fiscal::nfe::danfe

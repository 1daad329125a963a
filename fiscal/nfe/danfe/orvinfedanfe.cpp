/*
 * Adapts the NF-e component to the link the printers read, and manages the adapter a printer owns
 * when it is linked directly to a component.
 */
#include "orvinfedanfe.h"

namespace fiscal::nfe::danfe {

const TInutilizacaoDANFE* TOrviNFeDANFEComponente::InutNFe() const {
  if (!nfe_.WebServices) return nullptr;
  const auto& w = nfe_.WebServices->Inutilizacao;
  if (w.ID.empty() && w.cStat == 0) return nullptr;
  TInutilizacaoDANFE d;
  d.IDInutilizacao = w.ID;
  d.Id = w.ID;
  d.versao = w.versao;
  d.verAplic = w.verAplic;
  d.xMotivo = w.xMotivo;
  d.xJust = w.Justificativa();
  d.CNPJ = w.CNPJ;
  d.nProt = w.Protocolo;
  d.tpAmb = w.TpAmb;
  d.cStat = w.cStat;
  d.cUF = w.cUF;
  d.ano = w.Ano;
  d.modelo = w.Modelo;
  d.serie = w.Serie;
  d.nNFIni = w.NumeroInicial;
  d.nNFFin = w.NumeroFinal;
  d.dhRecbto = w.dhRecbto;
  // The copy lives in the adapter so the returned pointer outlasts this call; the next successful
  // call overwrites what it points to.
  inut_ = d;
  return &*inut_;
}

std::string TOrviNFeDANFEComponente::GetURLQRCode(const TNFe& nfe) const {
  try {
    return nfe_.GetURLQRCode(nfe);
  } catch (const std::exception&) {
    return {};
  }
}

void TOrviDFeDANFeReport::VinculoOrviNFe(fiscal::nfe::TOrviNFe* nfe) {
  if (!nfe) {
    // A link the program set itself is left in place.
    if (adaptador_ && orviNFe_ == adaptador_.get()) setOrviNFe(nullptr);
    adaptador_.reset();
    return;
  }
  auto novo = std::make_unique<TOrviNFeDANFEComponente>(*nfe);
  // The printer is switched before the move destroys the former adapter, so it never points to a
  // dead one.
  setOrviNFe(novo.get());
  adaptador_ = std::move(novo);
}

}  // namespace fiscal::nfe::danfe

#pragma once
// Agricultural products group and the NFC-e supplementary data.

#include "tipos.h"

namespace fiscal::nfe {

struct TdefensivoCollectionItem : TOrviGroup<TdefensivoCollectionItem> {
  std::string nReceituario;
  std::string CPFRespTec;
};
using TdefensivoCollection = TOrviCollection<TdefensivoCollectionItem>;

struct TguiaTransito : TOrviGroup<TguiaTransito> {
  std::string UFGuia;
  TtpGuia tpGuia = tpgNenhum;
  std::string serieGuia;
  std::string nGuia;
};

struct Tagropecuario : TOrviGroup<Tagropecuario> {
  TdefensivoCollection defensivo;
  TguiaTransito guiaTransito;
};

// Filled by signing for model 65.
struct TinfNFeSupl : TOrviGroup<TinfNFeSupl> {
  std::string qrCode;
  std::string urlChave;
};

}  // namespace fiscal::nfe

#pragma once
// Block H of the EFD ICMS/IPI file: the physical inventory (H005 per inventory, H010
// per item with its ICMS information H020 and amounts to refund H030).
#include <memory>
#include <string>

#include "fiscal/sped/efdicms/bloco.h"

namespace fiscal::sped::efdicms {

// The owner of an item is H010's COD_PART: the official layout has no H011, and
// the validator refuses a file holding one. These records are kept for the
// callers that fill them, but neither written nor counted.
struct TRegistroH011 {
  std::string CNPJ;
};
struct TRegistroH020 {
  std::string CST_ICMS;
  Currency BC_ICMS, VL_ICMS;
};
struct TRegistroH030 {
  double VL_ICMS_OP = 0, VL_BC_ICMS_ST = 0, VL_ICMS_ST = 0, VL_FCP = 0;
};
struct TRegistroH010 {
  std::string COD_ITEM, UNID;
  double QTD = 0, VL_UNIT = 0;
  Currency VL_ITEM;
  TOrviIndProp IND_PROP = TOrviIndProp::piInformante;
  std::string COD_PART, TXT_COMPL, COD_CTA;
  double VL_ITEM_IR = 0;
  RegistroList<TRegistroH011> RegistroH011;
  RegistroList<TRegistroH020> RegistroH020;
  RegistroList<TRegistroH030> RegistroH030;
};
struct TRegistroH005 {
  TDateTime DT_INV = 0;
  Currency VL_INV;
  TOrviMotInv MOT_INV = TOrviMotInv::miFinalPeriodo;
  RegistroList<TRegistroH010> RegistroH010;
};
struct TRegistroH001 : TOpenBlocos {
  RegistroList<TRegistroH005> RegistroH005;
};

// True when the list holds an H010 of exactly that item code.
bool LocalizaRegistroH010(const RegistroList<TRegistroH010>& lista, std::string_view codItem);

class TBloco_H : public TBlocoEFD {
 public:
  TBloco_H();

  TRegistroH001& RegistroH001() { return *h001_; }
  TRegistroH001& RegistroH001New() { return *h001_; }
  TRegistroH005& RegistroH005New() { return h001_->RegistroH005.New(); }
  TRegistroH010& RegistroH010New();
  TRegistroH011& RegistroH011New();
  TRegistroH020& RegistroH020New();
  TRegistroH030& RegistroH030New();

  TOpenBlocos& Abertura() override { return *h001_; }
  std::span<const std::string_view> OrdemRegistros() const override;

 protected:
  void CriaRegistros() override;
  void LiberaRegistros() override;
  void WriteRegistros() override;
  void WriteRegistroH005();
  void WriteRegistroH010(TRegistroH005& h005);
  void WriteRegistroH020(TRegistroH010& h010);
  void WriteRegistroH030(TRegistroH010& h010);

 private:
  TRegistroH010& UltimoH010(std::string_view filho) const;
  std::unique_ptr<TRegistroH001> h001_;
};

}  // namespace fiscal::sped::efdicms

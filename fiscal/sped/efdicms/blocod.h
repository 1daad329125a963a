/*
 * Lets a caller build block D as a tree of records and then writes it out as lines. Each New
 * method below the top level appends to the last parent added, so the tree is filled from the top
 * down, one document at a time, and these methods cannot reach back to an earlier parent. The tree
 * hangs from d001_, which the block owns. WriteRegistros starts the writers, which read that same
 * tree.
 */
#pragma once
// Block D of the EFD ICMS/IPI file: service documents. Transport bills and their
// complements (D100 tree), passenger transport (D300 to D420), communication bills
// (D500 to D697) and electronic communication bills (D700 to D761, layout 017 on;
// their lists are freed once written).
#include <memory>

#include "fiscal/sped/efdicms/bloco.h"
#include "fiscal/sped/efdicms/blocod_registros.h"

namespace fiscal::sped::efdicms {

// Callbacks, one group per register. The writers pick them up while running, so they have to be
// set before writing starts.
struct TEventsBloco_D {
  RegistroEvents RegistroD100, RegistroD110, RegistroD510;
};

// Cannot be copied, because it owns its tree through a unique_ptr. The references it hands out
// point into that tree and end with it.
class TBloco_D : public TBlocoEFD {
 public:
  TBloco_D();

  TEventsBloco_D Events;

  TRegistroD001& RegistroD001() { return *d001_; }
  // Creates nothing: a block has one D001, so this returns the same object as RegistroD001(), with
  // whatever it already holds.
  TRegistroD001& RegistroD001New() { return *d001_; }

  TRegistroD100& RegistroD100New() { return d001_->RegistroD100.New(); }
  // Needs a D100 first. After two calls of RegistroD100New, the new D101 belongs to the second
  // document.
  TRegistroD101& RegistroD101New() { return D100().RegistroD101.New(); }
  TRegistroD110& RegistroD110New();
  // Goes through two levels, the last D110 of the last D100. After a new D100 a new D110 has to
  // come first, because the items of the earlier document are out of reach.
  TRegistroD120& RegistroD120New() { return D100().RegistroD110.Last().RegistroD120.New(); }
  TRegistroD130& RegistroD130New() { return D100().RegistroD130.New(); }
  TRegistroD140& RegistroD140New() { return D100().RegistroD140.New(); }
  TRegistroD150& RegistroD150New() { return D100().RegistroD150.New(); }
  TRegistroD160& RegistroD160New() { return D100().RegistroD160.New(); }
  TRegistroD161& RegistroD161New() { return D100().RegistroD160.Last().RegistroD161.New(); }
  TRegistroD162& RegistroD162New() { return D100().RegistroD160.Last().RegistroD162.New(); }
  TRegistroD170& RegistroD170New() { return D100().RegistroD170.New(); }
  TRegistroD180& RegistroD180New() { return D100().RegistroD180.New(); }
  TRegistroD190& RegistroD190New() { return D100().RegistroD190.New(); }
  TRegistroD195& RegistroD195New() { return D100().RegistroD195.New(); }
  TRegistroD197& RegistroD197New() { return D100().RegistroD195.Last().RegistroD197.New(); }

  TRegistroD300& RegistroD300New() { return d001_->RegistroD300.New(); }
  TRegistroD301& RegistroD301New() { return d001_->RegistroD300.Last().RegistroD301.New(); }
  TRegistroD310& RegistroD310New() { return d001_->RegistroD300.Last().RegistroD310.New(); }
  TRegistroD350& RegistroD350New() { return d001_->RegistroD350.New(); }
  TRegistroD355& RegistroD355New() { return d001_->RegistroD350.Last().RegistroD355.New(); }
  // D360, D365 and D390 belong to the last D355 and not directly to D350, so a D355 must exist
  // before them; D370 needs a D365 as well.
  TRegistroD360& RegistroD360New() { return D355().RegistroD360.New(); }
  TRegistroD365& RegistroD365New() { return D355().RegistroD365.New(); }
  TRegistroD370& RegistroD370New() { return D355().RegistroD365.Last().RegistroD370.New(); }
  TRegistroD390& RegistroD390New() { return D355().RegistroD390.New(); }
  TRegistroD400& RegistroD400New() { return d001_->RegistroD400.New(); }
  TRegistroD410& RegistroD410New() { return d001_->RegistroD400.Last().RegistroD410.New(); }
  // Three levels deep: it lands in the last D410 of the last D400, so both must have been added,
  // in that order.
  TRegistroD411& RegistroD411New() { return d001_->RegistroD400.Last().RegistroD410.Last().RegistroD411.New(); }
  TRegistroD420& RegistroD420New() { return d001_->RegistroD400.Last().RegistroD420.New(); }

  TRegistroD500& RegistroD500New() { return d001_->RegistroD500.New(); }
  TRegistroD510& RegistroD510New() { return d001_->RegistroD500.Last().RegistroD510.New(); }
  TRegistroD530& RegistroD530New() { return d001_->RegistroD500.Last().RegistroD530.New(); }
  TRegistroD590& RegistroD590New() { return d001_->RegistroD500.Last().RegistroD590.New(); }
  TRegistroD600& RegistroD600New() { return d001_->RegistroD600.New(); }
  TRegistroD610& RegistroD610New() { return d001_->RegistroD600.Last().RegistroD610.New(); }
  TRegistroD690& RegistroD690New() { return d001_->RegistroD600.Last().RegistroD690.New(); }
  TRegistroD695& RegistroD695New() { return d001_->RegistroD695.New(); }
  TRegistroD696& RegistroD696New() { return d001_->RegistroD695.Last().RegistroD696.New(); }
  TRegistroD697& RegistroD697New() { return d001_->RegistroD695.Last().RegistroD696.Last().RegistroD697.New(); }

  TRegistroD700& RegistroD700New() { return d001_->RegistroD700.New(); }
  TRegistroD730& RegistroD730New() { return d001_->RegistroD700.Last().RegistroD730.New(); }
  TRegistroD731& RegistroD731New() { return d001_->RegistroD700.Last().RegistroD730.Last().RegistroD731.New(); }
  TRegistroD735& RegistroD735New() { return d001_->RegistroD700.Last().RegistroD735.New(); }
  TRegistroD737& RegistroD737New() { return d001_->RegistroD700.Last().RegistroD735.Last().RegistroD737.New(); }
  TRegistroD750& RegistroD750New() { return d001_->RegistroD750.New(); }
  TRegistroD760& RegistroD760New() { return d001_->RegistroD750.Last().RegistroD760.New(); }
  // The type is that of D731 because a D760 row keeps its FCP records in a list of the same name
  // and kind as a D730 row. That is what lets WriteAnaliticoFCP write both.
  TRegistroD731& RegistroD761New() { return d001_->RegistroD750.Last().RegistroD760.Last().RegistroD731.New(); }

  // The root of the tree is also the opening record, so the base class works on the same object
  // that RegistroD001() returns.
  TOpenBlocos& Abertura() override { return *d001_; }
  std::span<const std::string_view> OrdemRegistros() const override;

 protected:
  void CriaRegistros() override;
  void LiberaRegistros() override;
  void WriteRegistros() override;

  // Virtual so that a block of another file may write them its way.
  virtual void WriteRegistroD100();
  // WriteRegistroD100 calls this for each document, so an override of that method has to call it
  // too if D190 lines are wanted.
  virtual void WriteRegistroD190(TRegistroD100& d100);

  // D100 tree (blocod.cpp).
  void WriteRegistroD101(TRegistroD100& d100);
  void WriteRegistroD110(TRegistroD100& d100);
  void WriteRegistroD130(TRegistroD100& d100);
  void WriteRegistroD140(TRegistroD100& d100);
  void WriteRegistroD150(TRegistroD100& d100);
  void WriteRegistroD160(TRegistroD100& d100);
  void WriteRegistroD170(TRegistroD100& d100);
  void WriteRegistroD180(TRegistroD100& d100);
  void WriteRegistroD195(TRegistroD100& d100);
  std::string CamposAjusteD(const TRegistroD197& r) const;

  // D300 to D697 (blocod_servicos.cpp).
  void WriteRegistroD300();
  void WriteRegistroD350();
  void WriteRegistroD355(TRegistroD350& d350);
  void WriteRegistroD400();
  void WriteRegistroD500();
  void WriteRegistroD510(TRegistroD500& d500);
  void WriteRegistroD600();
  void WriteRegistroD695();
  std::string CamposAnaliticoUF(const TAnaliticoUFD& r) const;
  // D700 to D761 (blocod_eletronicos.cpp).
  void WriteRegistroD700();
  void WriteRegistroD730(TRegistroD700& d700);
  void WriteRegistroD735(TRegistroD700& d700);
  void WriteRegistroD750();
  // The names must fit the list that is passed, for example "D760" and "D761" for the rows of a
  // D750; nothing compares them.
  void WriteAnaliticoFCP(std::string_view reg, std::string_view regFcp, const RegistroList<TRegistroD730>& lista);
  // ALIQ_ICMS with size 6 (seen only without a currency mask).
  std::string Aliq(Currency v) const { return LFillNum(v, 6); }

 private:
  // Const, yet it returns a record that can be changed, since the constness of the block does not
  // pass through the unique_ptr.
  TRegistroD100& D100() const { return d001_->RegistroD100.Last(); }
  TRegistroD355& D355() const { return d001_->RegistroD350.Last().RegistroD355.Last(); }

  // Set from the constructor until LiberaRegistros. The accessors dereference it without a test,
  // so none may be called in between a release and the next CriaRegistros.
  std::unique_ptr<TRegistroD001> d001_;
};

}  // namespace fiscal::sped::efdicms

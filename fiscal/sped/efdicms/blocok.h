/*
 * Holds the registers of block K in memory as a tree and declares the class that turns that tree
 * into lines. The root K001 owns one K010 by value and a list of K100 periods. Each K100 owns the
 * lists of stock and production records, and some of those own child lists in turn. The tree is
 * filled top down: a parent is added first, and the New methods below it attach to a parent
 * already there. Writing starts at WriteRegistros, with one method per list of K100, each of which
 * receives the period it works on.
 */
#pragma once
// Block K of the EFD ICMS/IPI file: production and stock control. The writer checks
// dates and quantities as it goes; a failed check raises and stops the block.
#include <memory>
#include <string>

#include "fiscal/sped/efdicms/bloco.h"

namespace fiscal::sped::efdicms {

struct TRegistroK010 {
  TOrviIndTipoLeiaute IND_TIPO_LEIAUTE = TOrviIndTipoLeiaute::itlSimplificado;
};
// A date of 0 means that none was filled in. IND_EST starts at the first enumerator, so a caller
// that leaves it alone declares the informant's own stock in its own hands.
struct TRegistroK200 {
  TDateTime DT_EST = 0;
  std::string COD_ITEM;
  double QTD = 0;
  TOrviIndEstoque IND_EST = TOrviIndEstoque::estPropInformantePoder;
  std::string COD_PART;
};
struct TRegistroK215 {
  std::string COD_ITEM_DES;
  double QTD_DES = 0;
};
// The item of origin sits here and the destination items in the K215 list, so one service order
// can lead to several items.
struct TRegistroK210 {
  TDateTime DT_INI_OS = 0, DT_FIN_OS = 0;
  std::string COD_DOC_OS, COD_ITEM_ORI;
  double QTD_ORI = 0;
  RegistroList<TRegistroK215> RegistroK215;
};
struct TRegistroK220 {
  TDateTime DT_MOV = 0;
  std::string COD_ITEM_ORI, COD_ITEM_DEST;
  double QTD = 0, QTD_DEST = 0;
};
struct TRegistroK235 {
  TDateTime DT_SAIDA = 0;
  std::string COD_ITEM;
  double QTD = 0;
  std::string COD_INS_SUBST;
};
struct TRegistroK230 {
  TDateTime DT_INI_OP = 0, DT_FIN_OP = 0;
  std::string COD_DOC_OP, COD_ITEM;
  double QTD_ENC = 0;
  RegistroList<TRegistroK235> RegistroK235;
};
struct TRegistroK255 {
  TDateTime DT_CONS = 0;
  std::string COD_ITEM;
  double QTD = 0;
  std::string COD_INS_SUBST;
};
struct TRegistroK250 {
  TDateTime DT_PROD = 0;
  std::string COD_ITEM;
  double QTD = 0;
  RegistroList<TRegistroK255> RegistroK255;
};
// Unlike K235 and K255, this child has no date of its own; the exit and return dates stand on the
// K260 above it.
struct TRegistroK265 {
  std::string COD_ITEM;
  double QTD_CONS = 0, QTD_RET = 0;
};
struct TRegistroK260 {
  std::string COD_OP_OS, COD_ITEM;
  TDateTime DT_SAIDA = 0;
  double QTD_SAIDA = 0;
  TDateTime DT_RET = 0;
  double QTD_RET = 0;
  RegistroList<TRegistroK265> RegistroK265;
};
struct TRegistroK275 {
  std::string COD_ITEM;
  double QTD_COR_POS = 0, QTD_COR_NEG = 0;
  std::string COD_INS_SUBST;
};
// Positive and negative corrections are separate fields, here and in K275 and K280, so the
// direction is told by the field filled rather than by a sign.
struct TRegistroK270 {
  TDateTime DT_INI_AP = 0, DT_FIN_AP = 0;
  std::string COD_OP_OS, COD_ITEM;
  double QTD_COR_POS = 0, QTD_COR_NEG = 0;
  std::string ORIGEM;
  RegistroList<TRegistroK275> RegistroK275;
};
struct TRegistroK280 {
  TDateTime DT_EST = 0;
  std::string COD_ITEM;
  double QTD_COR_POS = 0, QTD_COR_NEG = 0;
  TOrviIndEstoque IND_EST = TOrviIndEstoque::estPropInformantePoder;
  std::string COD_PART;
};
// One type serves four registers, so a single WriteItens can take any of their lists. The aliases
// are the same type to the compiler: overloads cannot tell them apart, and nothing stops a K291
// list from going where a K292 list is meant.
struct TItemQtdK {  // K291, K292, K301, K302
  std::string COD_ITEM;
  double QTD = 0;
};
using TRegistroK291 = TItemQtdK;
using TRegistroK292 = TItemQtdK;
using TRegistroK301 = TItemQtdK;
using TRegistroK302 = TItemQtdK;
struct TRegistroK290 {
  TDateTime DT_INI_OP = 0, DT_FIN_OP = 0;
  std::string COD_DOC_OP;
  RegistroList<TRegistroK291> RegistroK291;
  RegistroList<TRegistroK292> RegistroK292;
};
struct TRegistroK300 {
  TDateTime DT_PROD = 0;
  RegistroList<TRegistroK301> RegistroK301;
  RegistroList<TRegistroK302> RegistroK302;
};
// The ten lists are siblings. Order of insertion is kept within a list but not between lists: a
// K220 added before a K200 leaves no trace of that order.
struct TRegistroK100 {
  TDateTime DT_INI = 0, DT_FIN = 0;
  RegistroList<TRegistroK200> RegistroK200;
  RegistroList<TRegistroK210> RegistroK210;
  RegistroList<TRegistroK220> RegistroK220;
  RegistroList<TRegistroK230> RegistroK230;
  RegistroList<TRegistroK250> RegistroK250;
  RegistroList<TRegistroK260> RegistroK260;
  RegistroList<TRegistroK270> RegistroK270;
  RegistroList<TRegistroK280> RegistroK280;
  RegistroList<TRegistroK290> RegistroK290;
  RegistroList<TRegistroK300> RegistroK300;
};
struct TRegistroK001 : TOpenBlocos {
  TRegistroK010 RegistroK010;
  RegistroList<TRegistroK100> RegistroK100;
};

class TBloco_K : public TBlocoEFD {
 public:
  TBloco_K();

  TRegistroK001& RegistroK001() { return *k001_; }
  // K001 exists once per block, so this hands back the same object as RegistroK001 and keeps
  // whatever was already set in it. RegistroK010New likewise returns the existing member.
  TRegistroK001& RegistroK001New() { return *k001_; }
  TRegistroK010& RegistroK010New() { return k001_->RegistroK010; }
  // Opens a new period. Records added afterwards go under it, so every record of one period must
  // be added before the next K100 is opened.
  TRegistroK100& RegistroK100New() { return k001_->RegistroK100.New(); }
  // The name passed to K100 is that of the child being added, which the parent-missing error has
  // to report.
  TRegistroK200& RegistroK200New() { return K100("K200").RegistroK200.New(); }
  TRegistroK210& RegistroK210New() { return K100("K210").RegistroK210.New(); }
  TRegistroK220& RegistroK220New() { return K100("K220").RegistroK220.New(); }
  TRegistroK230& RegistroK230New() { return K100("K230").RegistroK230.New(); }
  TRegistroK250& RegistroK250New() { return K100("K250").RegistroK250.New(); }
  TRegistroK260& RegistroK260New() { return K100("K260").RegistroK260.New(); }
  TRegistroK270& RegistroK270New() { return K100("K270").RegistroK270.New(); }
  TRegistroK280& RegistroK280New() { return K100("K280").RegistroK280.New(); }
  TRegistroK290& RegistroK290New() { return K100("K290").RegistroK290.New(); }
  TRegistroK300& RegistroK300New() { return K100("K300").RegistroK300.New(); }
  // Second-level children need a K210, K230 or similar parent besides the K100, so their lookup
  // takes two steps and they are defined out of line.
  TRegistroK215& RegistroK215New();
  TRegistroK235& RegistroK235New();
  TRegistroK255& RegistroK255New();
  TRegistroK265& RegistroK265New();
  TRegistroK275& RegistroK275New();
  TRegistroK291& RegistroK291New();
  TRegistroK292& RegistroK292New();
  TRegistroK301& RegistroK301New();
  TRegistroK302& RegistroK302New();

  TOpenBlocos& Abertura() override { return *k001_; }
  std::span<const std::string_view> OrdemRegistros() const override;

 protected:
  void CriaRegistros() override;
  void LiberaRegistros() override;
  void WriteRegistros() override;
  void WriteRegistroK100();
  void WriteRegistroK200(TRegistroK100& k100);
  void WriteRegistroK210(TRegistroK100& k100);
  void WriteRegistroK220(TRegistroK100& k100);
  void WriteRegistroK230(TRegistroK100& k100);
  void WriteRegistroK250(TRegistroK100& k100);
  void WriteRegistroK260(TRegistroK100& k100);
  void WriteRegistroK270(TRegistroK100& k100);
  void WriteRegistroK280(TRegistroK100& k100);
  void WriteRegistroK290(TRegistroK100& k100);
  void WriteRegistroK300(TRegistroK100& k100);
  // The list type is common to four registers, so the caller has to say which one is being
  // written.
  void WriteItens(std::string_view reg, const RegistroList<TItemQtdK>& lista);
  // Layout 018 on with K010 other than complete: the reduced registers are left out.
  bool Reduzido() const;
  // Quantities: 6 decimals from layout 013 on, 3 before (nulo: empty when zero).
  std::string Q(double v, bool nulo = false) const;

 private:
  // Const, yet it gives a mutable period: constness of the block does not extend to what the
  // unique_ptr points to.
  TRegistroK100& K100(std::string_view filho) const;
  // Root of the whole tree. The accessors dereference it without testing it, so it must hold an
  // object whenever they are called.
  std::unique_ptr<TRegistroK001> k001_;
};

}  // namespace fiscal::sped::efdicms

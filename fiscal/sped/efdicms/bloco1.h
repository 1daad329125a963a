/*
 * Declares block 1 as a tree of records under a single 1001 record, together with the calls that
 * fill and write it. The New methods add to the top-level lists or to the child list of the most
 * recently added parent, so records must be added in the order in which they nest. The write
 * methods take the opposite view: they visit every parent and receive it as an argument. Creation
 * and release of the tree go through the overrides of TBlocoEFD.
 */
#pragma once
// Block 1 of the EFD ICMS/IPI file, other information: the 1010 indicators, exports,
// credits, fuel stock and pumps, mills, added value, energy documents, card receipts,
// form control, air transport, other ICMS assessments and the appendices of Pernambuco.
#include <memory>

#include "fiscal/sped/efdicms/bloco.h"
#include "fiscal/sped/efdicms/bloco1_registros.h"

namespace fiscal::sped::efdicms {

class TBloco_1 : public TBlocoEFD {
 public:
  TBloco_1();

  TRegistro1001& Registro1001() { return *r1001_; }
  // Returns the one existing record, the same as Registro1001(), and does not clear what was
  // filled before.
  TRegistro1001& Registro1001New() { return *r1001_; }

  TRegistro1010& Registro1010New() { return r1001_->Registro1010.New(); }
  TRegistro1100& Registro1100New() { return r1001_->Registro1100.New(); }
  // A child goes to the latest 1100, so finish the documents of one declaration before adding the
  // next.
  TRegistro1105& Registro1105New();
  TRegistro1110& Registro1110New();
  TRegistro1200& Registro1200New() { return r1001_->Registro1200.New(); }
  TRegistro1210& Registro1210New();
  TRegistro1250& Registro1250New() { return r1001_->Registro1250.New(); }
  TRegistro1255& Registro1255New();
  TRegistro1300& Registro1300New() { return r1001_->Registro1300.New(); }
  TRegistro1310& Registro1310New();
  // Needs both a 1300 and, inside the last one, a 1310. After a new 1300, a nozzle cannot be added
  // until that day has its own tank.
  TRegistro1320& Registro1320New();
  TRegistro1350& Registro1350New() { return r1001_->Registro1350.New(); }
  TRegistro1360& Registro1360New();
  TRegistro1370& Registro1370New();
  TRegistro1390& Registro1390New() { return r1001_->Registro1390.New(); }
  TRegistro1391& Registro1391New();
  TRegistro1400& Registro1400New() { return r1001_->Registro1400.New(); }
  TRegistro1500& Registro1500New() { return r1001_->Registro1500.New(); }
  TRegistro1510& Registro1510New();
  TRegistro1600& Registro1600New() { return r1001_->Registro1600.New(); }
  TRegistro1601& Registro1601New() { return r1001_->Registro1601.New(); }
  TRegistro1700& Registro1700New() { return r1001_->Registro1700.New(); }
  TRegistro1710& Registro1710New();
  TRegistro1800& Registro1800New() { return r1001_->Registro1800.New(); }
  TRegistro1900& Registro1900New() { return r1001_->Registro1900.New(); }
  TRegistro1910& Registro1910New();
  // 1920 to 1926 hang under the last record of each level; an empty level raises the list error.
  TRegistro1920& Registro1920New() { return R1910().Registro1920.New(); }
  TRegistro1921& Registro1921New() { return R1910().Registro1920.Last().Registro1921.New(); }
  TRegistro1922& Registro1922New() { return R1910().Registro1920.Last().Registro1921.Last().Registro1922.New(); }
  // 1922 and 1923 are siblings under the last 1921, while 1925 and 1926 hang directly under the
  // last 1920. Adding a 1925 therefore does not close the current 1921, and a later 1923 still
  // goes there.
  TRegistro1923& Registro1923New() { return R1910().Registro1920.Last().Registro1921.Last().Registro1923.New(); }
  TRegistro1925& Registro1925New() { return R1910().Registro1920.Last().Registro1925.New(); }
  TRegistro1926& Registro1926New() { return R1910().Registro1920.Last().Registro1926.New(); }
  TRegistro1960& Registro1960New() { return r1001_->Registro1960.New(); }
  TRegistro1970& Registro1970New() { return r1001_->Registro1970.New(); }
  TRegistro1975& Registro1975New();
  TRegistro1980& Registro1980New() { return r1001_->Registro1980.New(); }

  // The 1001 record doubles as the opening record of the block, so the base class can reach it
  // without knowing its type.
  TOpenBlocos& Abertura() override { return *r1001_; }
  std::span<const std::string_view> OrdemRegistros() const override;

 protected:
  void CriaRegistros() override;
  void LiberaRegistros() override;
  void WriteRegistros() override;

  // 1010 to 1400 (bloco1.cpp).
  void WriteRegistro1010();
  void WriteRegistro1100();
  // Takes the parent explicitly, because during writing the current parent is the one being
  // visited and not the last one added.
  void WriteRegistro1105(TRegistro1100& r1100);
  void WriteRegistro1110(TRegistro1105& r1105);
  void WriteRegistro1200();
  void WriteRegistro1250();
  void WriteRegistro1300();
  void WriteRegistro1310(TRegistro1300& r1300);
  void WriteRegistro1320(TRegistro1310& r1310);
  void WriteRegistro1350();
  void WriteRegistro1390();
  void WriteRegistro1391(TRegistro1390& r1390);
  void WriteRegistro1400();
  // 1500 to 1980 (bloco1_outros.cpp).
  void WriteRegistro1500();
  void WriteRegistro1510(TRegistro1500& r1500);
  void WriteRegistro1600();
  void WriteRegistro1601();
  void WriteRegistro1700();
  void WriteRegistro1710(TRegistro1700& r1700);
  void WriteRegistro1800();
  void WriteRegistro1900();
  // Starts from a 1910 record and not from R1910(), which reaches only the last one.
  void WriteRegistro1920(TRegistro1910& r1910);
  void WriteRegistro1921(TRegistro1920& r1920);
  void WriteRegistro1960();
  void WriteRegistro1970();
  void WriteRegistro1980();
  // Trimmed and digits only, else the message goes to OnError (the line is written anyway).
  void CheckNumeracao(const std::string& valor, std::string_view msg);

 private:
  // Shortcut to the last 1910 of the last 1900; both must exist. It is const yet returns a
  // modifiable record, since the constness of the block does not extend through the unique_ptr.
  TRegistro1910& R1910() const { return r1001_->Registro1900.Last().Registro1910.Last(); }

  // Sole owner of the tree; references returned by the New methods stay valid at most until it is
  // reset.
  std::unique_ptr<TRegistro1001> r1001_;
};

}  // namespace fiscal::sped::efdicms

/*
 * Declares the block that owns the 0000 and 0001 records and, through 0001, the whole tree of data
 * records. Callers build the tree with the New methods, parents before children, because a child
 * goes to the parent added last. The writing methods then read the tree, and the Count methods
 * report the lines that came out of it. The inherited opening flag and line counters tie the steps
 * together.
 */
#pragma once
// Block 0 of the EFD Contribuições file: the header 0000, the company registers, the
// establishments (0140) with the participants, units and items their documents use.
#include <memory>

#include "fiscal/sped/efdcontrib/bloco0_registros.h"

namespace fiscal::sped::efdcontrib {

// Cannot be copied, since the records are held by unique_ptr. The inherited Bloco_0 pointer refers
// to the object itself.
class TBloco_0 : public TBlocoContrib {
 public:
  TBloco_0();

  // The accessors return references into records owned by the block; they end with LiberaRegistros
  // or the next CriaRegistros.
  TRegistro0000& Registro0000() { return *r0000_; }
  const TRegistro0000& Registro0000() const { return *r0000_; }
  TRegistro0001& Registro0001() { return *r0001_; }
  TRegistro0990& Registro0990() { return r0990_; }

  // For registers that occur once, New creates nothing: it returns the existing record, so a
  // second call continues filling the same one.
  TRegistro0000& Registro0000New() { return *r0000_; }
  TRegistro0001& Registro0001New() { return *r0001_; }
  TRegistro0110& Registro0110New() { return r0001_->Registro0110; }
  TRegistro0111& Registro0111New() { return r0001_->Registro0110.Registro0111; }
  // For registers held in a list, New adds a record on each call, and two calls give two lines.
  TRegistro0035& Registro0035New() { return r0001_->Registro0035.New(); }
  TRegistro0100& Registro0100New() { return r0001_->Registro0100.New(); }
  TRegistro0120& Registro0120New() { return r0001_->Registro0120.New(); }
  TRegistro0140& Registro0140New() { return r0001_->Registro0140.New(); }
  TRegistro0500& Registro0500New() { return r0001_->Registro0500.New(); }
  TRegistro0600& Registro0600New() { return r0001_->Registro0600.New(); }
  TRegistro0900& Registro0900New();
  TRegistro0145& Registro0145New();
  // Attaches the participant to the last 0140, so an establishment's children must be added before
  // the next establishment. Without a 0140 it raises an error naming both registers.
  TRegistro0150& Registro0150New() { return UltimoPai(r0001_->Registro0140, "0150", "0140").Registro0150.New(); }
  TRegistro0190& Registro0190New() { return UltimoPai(r0001_->Registro0140, "0190", "0140").Registro0190.New(); }
  TRegistro0200& Registro0200New() { return UltimoPai(r0001_->Registro0140, "0200", "0140").Registro0200.New(); }
  TRegistro0205& Registro0205New();
  TRegistro0206& Registro0206New();
  TRegistro0208& Registro0208New();
  TRegistro0400& Registro0400New() { return UltimoPai(r0001_->Registro0140, "0400", "0140").Registro0400.New(); }
  TRegistro0450& Registro0450New() { return UltimoPai(r0001_->Registro0140, "0450", "0140").Registro0450.New(); }

  // These counters tell the lines written, not the records held: they are 0 before writing, and
  // stay 0 for a register its version or period leaves out.
  int Registro0035Count() const { return RegistroCount("0035"); }
  int Registro0100Count() const { return RegistroCount("0100"); }
  int Registro0110Count() const { return RegistroCount("0110"); }
  int Registro0111Count() const { return RegistroCount("0111"); }
  int Registro0120Count() const { return RegistroCount("0120"); }
  int Registro0140Count() const { return RegistroCount("0140"); }
  int Registro0145Count() const { return RegistroCount("0145"); }
  int Registro0150Count() const { return RegistroCount("0150"); }
  int Registro0190Count() const { return RegistroCount("0190"); }
  int Registro0200Count() const { return RegistroCount("0200"); }
  int Registro0205Count() const { return RegistroCount("0205"); }
  int Registro0206Count() const { return RegistroCount("0206"); }
  int Registro0208Count() const { return RegistroCount("0208"); }
  int Registro0400Count() const { return RegistroCount("0400"); }
  int Registro0450Count() const { return RegistroCount("0450"); }
  int Registro0500Count() const { return RegistroCount("0500"); }
  int Registro0600Count() const { return RegistroCount("0600"); }
  int Registro0900Count() const { return RegistroCount("0900"); }

  // Writes the header on each call; WriteAbertura is the way in that writes it once per file.
  void WriteRegistro0000();
  // 0001 and, with data, every register of the block.
  void WriteRegistro0001();
  // Adds itself to the count, so it must be called after the last line of the block.
  void WriteRegistro0990();

  // Works because TRegistro0001 derives from TOpenBlocos: generic code can read or set IND_MOV
  // without knowing the register.
  TOpenBlocos& Abertura() override { return *r0001_; }
  void WriteAbertura() override;
  void WriteEncerramento() override { WriteRegistro0990(); }
  std::span<const std::string_view> CodigosContados() const override;

 protected:
  void CriaRegistros() override;
  void LiberaRegistros() override;
  // Reached from WriteRegistro0001 when IND_MOV says the block has data.
  void WriteRegistros() override;

 private:
  void WriteRegistro0035();
  void WriteRegistro0100();
  void WriteRegistro0110();
  void WriteRegistro0120();
  void WriteRegistro0140();
  // The registers below an establishment take it as a parameter, because WriteRegistro0140 writes
  // them one establishment at a time.
  void WriteRegistro0145(const TRegistro0140& r0140);
  void WriteRegistro0150(const TRegistro0140& r0140);
  void WriteRegistro0200(const TRegistro0140& r0140);
  void WriteRegistro0500();
  void WriteRegistro0600();
  void WriteRegistro0900();

  // Both are null between LiberaRegistros and CriaRegistros.
  std::unique_ptr<TRegistro0000> r0000_;
  std::unique_ptr<TRegistro0001> r0001_;
  // Filled while the closing line is written; before that its count is 0.
  TRegistro0990 r0990_;
};

}  // namespace fiscal::sped::efdcontrib

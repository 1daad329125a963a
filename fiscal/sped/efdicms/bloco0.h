/*
 * Keeps the records of block 0 in memory and declares the calls that fill and write them. It owns
 * three records directly, 0000, 0001 and 0002; the other tables live inside 0001 or inside one of
 * its records. Callers fill records through the references the New methods return, parents before
 * children, and the write overrides of TBlocoEFD then produce the lines.
 */
#pragma once
// Block 0 of the EFD ICMS/IPI file: the header 0000, the establishment, the accountant
// and the tables the documents of the other blocks refer to.
#include <memory>

#include "fiscal/sped/efdicms/bloco.h"
#include "fiscal/sped/efdicms/bloco0_registros.h"

namespace fiscal::sped::efdicms {

// Handlers of block 0 (before the list, on each line, after the list).
struct TEventsBloco_0 {
  // Registers without an entry here, such as 0150 or 0190, have no handler to hook.
  RegistroEvents Registro0000, Registro0200, Registro0206, Registro0500, Registro0600, Registro0990;
};

class TBloco_0 : public TBlocoEFD {
 public:
  TBloco_0();

  TEventsBloco_0 Events;

  TRegistro0000& Registro0000() { return *r0000_; }
  const TRegistro0000& Registro0000() const { return *r0000_; }
  TRegistro0001& Registro0001() { return *r0001_; }
  TRegistro0002& Registro0002() { return *r0002_; }

  // Adds nothing: the record exists once, so a second call returns the same object with the values
  // set earlier.
  TRegistro0000& Registro0000New() { return *r0000_; }
  TRegistro0001& Registro0001New() { return *r0001_; }
  TRegistro0002& Registro0002New() { return *r0002_; }
  // 0005 and 0100 are plain members of 0001, so repeated calls overwrite the one record instead of
  // appending.
  TRegistro0005& Registro0005New() { return r0001_->Registro0005; }
  TRegistro0100& Registro0100New() { return r0001_->Registro0100; }
  TRegistro0015& Registro0015New() { return r0001_->Registro0015.New(); }
  TRegistro0150& Registro0150New() { return r0001_->Registro0150.New(); }
  // 0175 records are stored inside a 0150, so the participant has to be added first.
  TRegistro0175& Registro0175New();
  TRegistro0190& Registro0190New() { return r0001_->Registro0190.New(); }
  TRegistro0200& Registro0200New() { return r0001_->Registro0200.New(); }
  // 0205, 0206, 0210, 0220 and 0221 are stored inside an item, so a 0200 has to exist first.
  TRegistro0205& Registro0205New();
  TRegistro0206& Registro0206New();
  TRegistro0210& Registro0210New();
  TRegistro0220& Registro0220New();
  TRegistro0221& Registro0221New();
  TRegistro0300& Registro0300New() { return r0001_->Registro0300.New(); }
  // An asset holds exactly one 0305, so this returns the member of the last 0300 and appends
  // nothing; a 0300 must have been added before.
  TRegistro0305& Registro0305New() { return r0001_->Registro0300.Last().Registro0305; }
  TRegistro0400& Registro0400New() { return r0001_->Registro0400.New(); }
  TRegistro0450& Registro0450New() { return r0001_->Registro0450.New(); }
  TRegistro0460& Registro0460New() { return r0001_->Registro0460.New(); }
  TRegistro0500& Registro0500New() { return r0001_->Registro0500.New(); }
  TRegistro0600& Registro0600New() { return r0001_->Registro0600.New(); }

  // 0001 can serve as the opening record because TRegistro0001 derives from TOpenBlocos.
  TOpenBlocos& Abertura() override { return *r0001_; }
  void WriteAbertura() override;
  void WriteEncerramento() override;
  std::span<const std::string_view> OrdemRegistros() const override;

 protected:
  void CriaRegistros() override;
  void LiberaRegistros() override;
  void WriteRegistros() override;

 private:
  void WriteRegistro0000();
  void WriteRegistro0002();
  void WriteRegistro0005();
  void WriteRegistro0015();
  void WriteRegistro0100();
  void WriteRegistro0150();
  void WriteRegistro0175(TRegistro0150& r0150);
  void WriteRegistro0190();
  void WriteRegistro0200();
  void WriteRegistro0205(TRegistro0200& r0200);
  void WriteRegistro0206(TRegistro0200& r0200);
  void WriteRegistro0210(TRegistro0200& r0200);
  void WriteRegistro0220(TRegistro0200& r0200);
  void WriteRegistro0221(TRegistro0200& r0200);
  void WriteRegistro0300();
  void WriteRegistro0305(TRegistro0300& r0300);
  void WriteRegistro0400();
  void WriteRegistro0450();
  void WriteRegistro0460();
  void WriteRegistro0500();
  void WriteRegistro0600();

  // The references handed out above point into these objects and dangle once they are released.
  std::unique_ptr<TRegistro0000> r0000_;
  std::unique_ptr<TRegistro0001> r0001_;
  std::unique_ptr<TRegistro0002> r0002_;
};

}  // namespace fiscal::sped::efdicms

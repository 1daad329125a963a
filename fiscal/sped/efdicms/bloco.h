#pragma once
// TBlocoEFD: what every block of the EFD ICMS/IPI file shares: the opening register
// X001 (written once per file, also when the block is written in parts), the registers
// below it when X001 says data, the closing register X990 with the block's line count,
// and the order in which block 9 lists the block's register codes.
//
// A new block derives from it, overrides Abertura, WriteRegistros and OrdemRegistros,
// and writes each register line through AddLinha (the counts follow by themselves).
#include <span>
#include <string>
#include <string_view>

#include "fiscal/sped/efdicms/tipos.h"
#include "fiscal/sped/sped.h"

namespace fiscal::sped::efdicms {

class TBloco_0;

class TBlocoEFD : public TOrviSPED {
 public:
  // letra: "0", "B", "C" ...; vigencia: first period start the block exists for (0: always).
  explicit TBlocoEFD(std::string letra, TDateTime vigencia = 0);

  const std::string& Letra() const { return letra_; }
  TBloco_0* Bloco_0 = nullptr;

  // False when the period starts before the block exists (B 2019, G 2011, K 2016).
  virtual bool Vigente() const;
  virtual TOpenBlocos& Abertura() = 0;
  // X001 (once per file) and, with data, every register held; top lists are freed after.
  virtual void WriteAbertura();
  // X990 with the lines of the block, itself included.
  virtual void WriteEncerramento();
  // Register codes in layout order, X001 first and X990 last, for block 9.
  virtual std::span<const std::string_view> OrdemRegistros() const;

  void LimpaRegistros() override;
  bool AberturaEscrita() const { return aberturaEscrita_; }
  // A new file starts: the opening line is due again.
  void ReiniciaArquivo() { aberturaEscrita_ = false; }

 protected:
  virtual void WriteRegistros() {}

  // Header values of block 0 that the writers test.
  TOrviVersaoLeiauteSPEDFiscal Versao() const;
  bool VersaoDesde(TOrviVersaoLeiauteSPEDFiscal v) const { return Ord(Versao()) >= Ord(v); }
  std::string UF() const;
  TOrviIndPerfil Perfil() const;
  bool PeriodoDesde(int year, int month, int day) const;

  // Field shorthands of the register tables (D = delimiter in front of each).
  // Each is formatted straight into the line it joins (TCampoLinha).
  TCampoLinha T(std::string_view s) const { return TCampoLinha::Texto(this, s); }
  TCampoLinha Z(std::string_view s, int n) const { return TCampoLinha::Texto(this, s, n, false, '0'); }
  TCampoLinha ZN(std::string_view s, int n) const { return TCampoLinha::Texto(this, s, n, true, '0'); }
  TCampoLinha Zi(std::int64_t v, int n) const { return TCampoLinha::Inteiro(this, v, n, false, '0'); }
  TCampoLinha ZiN(std::int64_t v, int n) const { return TCampoLinha::Inteiro(this, v, n, true, '0'); }
  // A numeric field held as text: digits only (empty stays empty), zero-filled to a
  // fixed width when one is given; anything else raises naming the register and field.
  TCampoLinha N(std::string_view s, std::string_view reg, std::string_view campo, int largura = 0) const {
    Numerico(s, reg, campo, largura);
    return largura > 0 && !s.empty() ? Z(s, largura) : T(s);
  }
  TCampoLinha I(std::int64_t v) const { return TCampoLinha::Inteiro(this, v); }
  TCampoLinha IN(std::int64_t v) const { return TCampoLinha::Inteiro(this, v, 0, true); }
  TCampoLinha V(Currency v) const { return TCampoLinha::Valor(this, v); }
  TCampoLinha V(double v) const { return TCampoLinha::Real(this, v); }
  TCampoLinha VN(Currency v) const { return TCampoLinha::Valor(this, v, true); }
  TCampoLinha VN(double v) const { return TCampoLinha::Real(this, v, true); }
  TCampoLinha VM(double v, std::string_view mask) const { return TCampoLinha::Real(this, v, false, mask); }
  TCampoLinha VM(Currency v, std::string_view mask) const { return TCampoLinha::Valor(this, v, false, mask); }
  TCampoLinha VMN(double v, std::string_view mask) const { return TCampoLinha::Real(this, v, true, mask); }
  TCampoLinha VMN(Currency v, std::string_view mask) const { return TCampoLinha::Valor(this, v, true, mask); }
  std::string VV(const Variant& v) const { return VLFill(v); }
  TCampoLinha Dt(TDateTime v) const { return TCampoLinha::Data(this, v, true); }
  TCampoLinha DtZ(TDateTime v) const { return TCampoLinha::Data(this, v, false); }
  std::string Dec(double v, int n) const { return DFill(v, n); }
  std::string Dec(Currency v, int n) const { return DFill(v.ToDouble(), n); }
  std::string DecN(double v, int n) const { return DFill(v, n, true); }
  std::string DecN(Currency v, int n) const { return DFill(v.ToDouble(), n, true); }
  std::string DecV(const Variant& v, int n) const { return VDFill(v, n); }
  // "|" + REG, the start of every register line.
  // A line of its own buffer, joined field by field (TLinha).
  TLinha Reg(std::string_view reg) const {
    TLinha l;
    l.Append(Delimitador).Append(reg);
    return l;
  }

  // The parent-missing error of the register framework.
  [[noreturn]] static void SemPai(std::string_view filho, std::string_view pai);
  static void Numerico(std::string_view s, std::string_view reg, std::string_view campo, int largura) {
    if (!NumericoValido(s, largura)) RecusaNumerico(s, reg, campo, largura);
  }
  [[noreturn]] static void RecusaNumerico(std::string_view s, std::string_view reg, std::string_view campo,
                                          int largura);

  bool aberturaEscrita_ = false;

 private:
  std::string letra_;
  TDateTime vigencia_;
};

}  // namespace fiscal::sped::efdicms

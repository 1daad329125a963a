#pragma once
// TBlocoContrib: what every block of the EFD Contribuições file shares: its letter, the
// opening register X001 (written once per file, also when the block goes in pieces),
// the closing X990 with the block's lines, the codes block 9 lists for it, and the
// field shorthands of the format kinds of the layout.
//
// Counting is the base's: each register's counter is the number of its lines really
// written (RegistroCount), so block 9 always matches the file.
#include <span>
#include <string>
#include <string_view>

#include "fiscal/sped/efdcontrib/tipos.h"
#include "fiscal/sped/sped.h"

namespace fiscal::sped::efdcontrib {

class TBloco_0;

// An opening register of this file holds data unless the caller (or the component) says not.
struct TOpenBlocos : fiscal::sped::TOpenBlocos {
  TOpenBlocos() { IND_MOV = TOrviIndMov::imComDados; }
  explicit TOpenBlocos(TOrviIndMov v) { IND_MOV = v; }
};

class TBlocoContrib : public TOrviSPED {
 public:
  explicit TBlocoContrib(std::string letra) : letra_(std::move(letra)) {}

  const std::string& Letra() const { return letra_; }
  TBloco_0* Bloco_0 = nullptr;

  virtual TOpenBlocos& Abertura() = 0;
  // X001 once per file and, with data, every register not yet written.
  virtual void WriteAbertura();
  // X990 with the block's lines, itself included.
  virtual void WriteEncerramento();
  // The data register codes block 9 lists for the block, in layout order.
  virtual std::span<const std::string_view> CodigosContados() const { return {}; }

  // Lines of the block written so far (the x990 counter once it is written).
  int QTD_LIN() const { return LinhasEscritas(); }
  bool AberturaEscrita() const { return aberturaEscrita_; }
  void ReiniciaArquivo() { aberturaEscrita_ = false; }
  void LimpaRegistros() override;

 protected:
  virtual void WriteRegistros() {}

  TOrviVersaoLeiauteSPEDContribuicoes Versao() const;
  bool VersaoDesde(TOrviVersaoLeiauteSPEDContribuicoes v) const { return Ord(Versao()) >= Ord(v); }
  bool PeriodoDesde(int year, int month, int day) const;

  // Field shorthands, one per format kind (each preceded by the delimiter).
  TCampoLinha T(std::string_view s) const { return TCampoLinha::Texto(this, s); }
  // text(n): cut or zero-filled to n, an empty value n zeros; ZN: empty stays empty.
  TCampoLinha Z(std::string_view s, int n) const { return TCampoLinha::Texto(this, s, n, false, '0'); }
  TCampoLinha ZN(std::string_view s, int n) const { return TCampoLinha::Texto(this, s, n, true, '0'); }
  TCampoLinha I(std::int64_t v) const { return TCampoLinha::Inteiro(this, v); }
  TCampoLinha Zi(std::int64_t v, int n) const { return TCampoLinha::Inteiro(this, v, n, false, '0'); }
  TCampoLinha ZiN(std::int64_t v, int n) const { return TCampoLinha::Inteiro(this, v, n, true, '0'); }
  // amount: the file's mask, always with the decimal comma.
  TCampoLinha V(Currency v) const { return TCampoLinha::Valor(this, v); }
  TCampoLinha V(double v) const { return TCampoLinha::Real(this, v); }
  TCampoLinha VN(Currency v) const { return TCampoLinha::Valor(this, v, true); }
  TCampoLinha VN(double v) const { return TCampoLinha::Real(this, v, true); }
  TCampoLinha V4(Currency v) const { return TCampoLinha::Valor(this, v, false, "#0.0000"); }
  TCampoLinha V4(double v) const { return TCampoLinha::Real(this, v, false, "#0.0000"); }
  TCampoLinha V4N(Currency v) const { return TCampoLinha::Valor(this, v, true, "#0.0000"); }
  TCampoLinha V4N(double v) const { return TCampoLinha::Real(this, v, true, "#0.0000"); }
  std::string Dec(double v, int n) const { return DFill(v, n); }
  std::string Dec(Currency v, int n) const { return DFill(v.ToDouble(), n); }
  std::string DecV(const Variant& v, int n) const { return VDFill(v, n); }
  std::string VV(const Variant& v) const { return VLFill(v); }
  TCampoLinha Dt(TDateTime v) const { return TCampoLinha::Data(this, v, true); }
  // A variant taken as a number (unassigned = 0), as amount or decimal(n); the N forms
  // write a zero empty when `vazio` holds.
  TCampoLinha VA(const Variant& v) const { return V(NumeroVariant(v)); }
  TCampoLinha VAN(const Variant& v, bool vazio) const { return TCampoLinha::Real(this, NumeroVariant(v), vazio); }
  std::string DecA(const Variant& v, int n) const { return Dec(NumeroVariant(v), n); }
  std::string DecAN(const Variant& v, int n, bool vazio) const {
    const double x = NumeroVariant(v);
    return vazio && x == 0 ? Delimitador : Dec(x, n);
  }
  static double NumeroVariant(const Variant& v);
  // A numeric field held as text: digits only (empty stays empty), zero-filled to a
  // fixed width when one is given; anything else raises naming the register and field.
  TCampoLinha N(std::string_view s, std::string_view reg, std::string_view campo, int largura = 0) const {
    Numerico(s, reg, campo, largura);
    return largura > 0 && !s.empty() ? Z(s, largura) : T(s);
  }
  TLinha Reg(std::string_view reg) const {
    TLinha l;
    l.Append(Delimitador).Append(reg);
    return l;
  }

  [[noreturn]] static void SemPai(std::string_view filho, std::string_view pai);
  static void Numerico(std::string_view s, std::string_view reg, std::string_view campo, int largura) {
    if (!NumericoValido(s, largura)) RecusaNumerico(s, reg, campo, largura);
  }
  [[noreturn]] static void RecusaNumerico(std::string_view s, std::string_view reg, std::string_view campo,
                                          int largura);

  bool aberturaEscrita_ = false;

 private:
  std::string letra_;
};

// The last record of a parent list, or the parent-missing error.
template <class L>
auto& UltimoPai(const L& list, std::string_view filho, std::string_view pai) {
  if (list.Empty())
    throw EOrviSPEDException("O registro " + std::string(filho) + " deve ser filho do registro " +
                             std::string(pai) + ", e não existe nenhum " + std::string(pai) + " pai!");
  return list.Last();
}

}  // namespace fiscal::sped::efdcontrib

/*
 * Writes the frame shared by the blocks: an opening line once per file, the registers when the
 * opening says there is data, and a closing line with the count. The header lookups read block 0
 * through Bloco_0 and fall back to fixed defaults while that pointer is null.
 */
#include "bloco.h"

#include <array>

#include "fiscal/sped/efdicms/bloco0.h"

namespace fiscal::sped::efdicms {

TBlocoEFD::TBlocoEFD(std::string letra, TDateTime vigencia) : letra_(std::move(letra)), vigencia_(vigencia) {}

bool TBlocoEFD::Vigente() const { return vigencia_ == 0 || DT_INI >= vigencia_; }

void TBlocoEFD::WriteAbertura() {
  TOpenBlocos& x001 = Abertura();
  if (!aberturaEscrita_) {
    AddLinha(Reg(letra_ + "001") + I(Ord(x001.IND_MOV)));
    aberturaEscrita_ = true;
  }
  // Outside the guard on purpose: a block written in parts calls this again, and later calls add
  // registers without a second opening line.
  if (x001.IND_MOV == TOrviIndMov::imComDados) WriteRegistros();
}

void TBlocoEFD::WriteEncerramento() {
  // The closing line is not yet counted when the number is read, hence the + 1: after 10 lines it
  // states 11.
  AddLinha(Reg(letra_ + "990") + I(LinhasEscritas() + 1));
}

std::span<const std::string_view> TBlocoEFD::OrdemRegistros() const { return {}; }

void TBlocoEFD::LimpaRegistros() {
  aberturaEscrita_ = false;
  TOrviSPED::LimpaRegistros();
}

TOrviVersaoLeiauteSPEDFiscal TBlocoEFD::Versao() const {
  return Bloco_0 ? Bloco_0->Registro0000().COD_VER : TOrviVersaoLeiauteSPEDFiscal::vlVersao119;
}

std::string TBlocoEFD::UF() const { return Bloco_0 ? Bloco_0->Registro0000().UF : std::string(); }

TOrviIndPerfil TBlocoEFD::Perfil() const {
  return Bloco_0 ? Bloco_0->Registro0000().IND_PERFIL : TOrviIndPerfil::pfNenhum;
}

bool TBlocoEFD::PeriodoDesde(int year, int month, int day) const {
  return DT_INI >= platform::sys::EncodeDate(year, month, day);
}

void TBlocoEFD::RecusaNumerico(std::string_view s, std::string_view reg, std::string_view campo, int largura) {
  throw EOrviSPEDFiscalException(MensagemNumerico(s, reg, campo, largura));
}

void TBlocoEFD::SemPai(std::string_view filho, std::string_view pai) {
  throw EOrviSPEDFiscalException("O registro " + std::string(filho) + " deve ser filho do registro " +
                                 std::string(pai) + ", e não existe nenhum " + std::string(pai) + " pai!");
}

}  // namespace fiscal::sped::efdicms

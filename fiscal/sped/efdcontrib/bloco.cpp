#include "bloco.h"

#include <platform/sys/datetime.h>

#include "fiscal/sped/efdcontrib/bloco0.h"

namespace fiscal::sped::efdcontrib {

void TBlocoContrib::WriteAbertura() {
  TOpenBlocos& x001 = Abertura();
  if (!aberturaEscrita_) {
    AddLinha(Reg(letra_ + "001") + I(Ord(x001.IND_MOV)));
    aberturaEscrita_ = true;
  }
  if (x001.IND_MOV == TOrviIndMov::imComDados) WriteRegistros();
}

void TBlocoContrib::WriteEncerramento() { AddLinha(Reg(letra_ + "990") + I(LinhasEscritas() + 1)); }

void TBlocoContrib::LimpaRegistros() {
  aberturaEscrita_ = false;
  TOrviSPED::LimpaRegistros();
}

TOrviVersaoLeiauteSPEDContribuicoes TBlocoContrib::Versao() const {
  return Bloco_0 ? Bloco_0->Registro0000().COD_VER : TOrviVersaoLeiauteSPEDContribuicoes::vlVersao320;
}

bool TBlocoContrib::PeriodoDesde(int year, int month, int day) const {
  return DT_INI >= platform::sys::EncodeDate(year, month, day);
}

double TBlocoContrib::NumeroVariant(const Variant& v) {
  if (std::holds_alternative<std::monostate>(v)) return 0;
  if (auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
  if (auto* d = std::get_if<double>(&v)) return *d;
  if (auto* c = std::get_if<Currency>(&v)) return c->ToDouble();
  throw EOrviTXTClassErro("Parâmetro \"Value\" não possui um valor numérico.");
}

void TBlocoContrib::RecusaNumerico(std::string_view s, std::string_view reg, std::string_view campo, int largura) {
  throw EOrviSPEDException(MensagemNumerico(s, reg, campo, largura));
}

void TBlocoContrib::SemPai(std::string_view filho, std::string_view pai) {
  throw EOrviSPEDException("O registro " + std::string(filho) + " deve ser filho do registro " + std::string(pai) +
                           ", e não existe nenhum " + std::string(pai) + " pai!");
}

}  // namespace fiscal::sped::efdcontrib

#include "pafregistros.h"

#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "fiscal/sped/txtvalidators.h"

namespace fiscal::paf {

int IfThenInt(bool flag, int a, int b) { return flag ? a : b; }
Currency IfThenCurr(bool flag, Currency a, Currency b) { return flag ? a : b; }

std::string TOrviPAFBloco::LinhaX1(std::string_view reg, const TRegistroX1& r, bool podeMarcar) const {
  return std::string(reg) + Z(r.CNPJ, 14) + A(r.IE, 14) + A(r.IM, 14) +
         AQ(r.RAZAOSOCIAL, 50, podeMarcar && r.InclusaoExclusao);
}

std::string SemPontuacao(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != '.' && c != '-' && c != '/' && c != ',') out += c;
  return out;
}

std::string TOrviPAFBloco::LinhaIdentificacao(std::string_view reg, const TRegistroX1& r, bool maiusculas) const {
  std::string nome = platform::util::RemoveAccents(r.RAZAOSOCIAL);
  if (maiusculas) nome = platform::util::UpperCase(nome);
  return std::string(reg) + Z(SemPontuacao(r.CNPJ), 14) + A(SemPontuacao(r.IE), 14) + A(SemPontuacao(r.IM), 14) +
         A(nome, 50);
}

std::string TOrviPAFBloco::LinhaX9(std::string_view reg, const TRegistroX1& cab, int totReg) const {
  return std::string(reg) + Z(cab.CNPJ, 14) + A(cab.IE, 14) + N(totReg, 6);
}

void TOrviPAFBloco::ChecaCNPJ(std::string_view prefixo, std::string_view cnpj) const {
  Check(fiscal::sped::TXTValidaCNPJ(cnpj), std::string(prefixo) + ": O CNPJ \"%s\" digitado é inválido!",
        {std::string(cnpj)});
}

void TOrviPAFBloco::ChecaIE(std::string_view prefixo, std::string_view ie, std::string_view uf) const {
  Check(fiscal::sped::TXTValidaIE(ie, uf), std::string(prefixo) + ": A Inscrição Estadual \"%s\" digitada é inválida!",
        {std::string(ie)});
}

std::string TOrviPAFBloco::KN(std::int64_t v, int digitos) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%0*lld", digitos, static_cast<long long>(v));
  return buf;
}

std::string TOrviPAFBloco::KS(std::string_view v, int largura) {
  std::string s(v);
  std::size_t n = platform::util::Length(s);
  if (n < static_cast<std::size_t>(largura)) s.append(static_cast<std::size_t>(largura) - n, ' ');
  return s;
}

std::string TOrviPAFBloco::KD(TDateTime v, const char* mascara) { return platform::sys::FormatDateTime(mascara, v); }

std::string TOrviPAFBloco::ChaveOrdem(const std::string& chave) { return platform::util::UpperCase(chave); }

}  // namespace fiscal::paf

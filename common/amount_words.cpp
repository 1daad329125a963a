#include "common/amount_words.h"

#include <platform/sys/error.h>

#include <array>
#include <cmath>
#include <cstdio>

namespace common {

namespace {

constexpr std::array<const char*, 10> kUnidades{"", "um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove"};
constexpr std::array<const char*, 10> kDezenas{"", "dez", "vinte", "trinta", "quarenta", "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
constexpr std::array<const char*, 10> kDezAteDezenove{"dez", "onze", "doze", "treze", "quatorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
constexpr std::array<const char*, 10> kCentenas{"", "cento", "duzentos", "trezentos", "quatrocentos", "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};

constexpr std::array<const char*, 10> kUnidadesM{"", "UM", "DOIS", "TRES", "QUATRO", "CINCO", "SEIS", "SETE", "OITO", "NOVE"};
constexpr std::array<const char*, 10> kDezenasM{"", "", "VINTE", "TRINTA", "QUARENTA", "CINQUENTA", "SESSENTA", "SETENTA", "OITENTA", "NOVENTA"};
constexpr std::array<const char*, 10> kDezAteDezenoveM{"DEZ", "ONZE", "DOZE", "TREZE", "QUATORZE", "QUINZE", "DEZESSEIS", "DEZESSETE", "DEZOITO", "DEZENOVE"};
constexpr std::array<const char*, 10> kCentenasM{"", "CEM", "DUZENTOS", "TREZENTOS", "QUATROCENTOS", "QUINHENTOS", "SEISCENTOS", "SETECENTOS", "OITOCENTOS", "NOVECENTOS"};

// The digit's value; anything else fails as the integer conversion does.
int Digito(char c) {
    if (c < '0' || c > '9') throw platform::sys::Exception("'" + std::string(1, c) + "' is not a valid integer value");
    return c - '0';
}

std::string U(char c) { return kUnidades[Digito(c)]; }
std::string H(char c) { return kCentenas[Digito(c)]; }
// "cem" stands alone for a hundreds digit 1 with nothing after it.
std::string K(char c) { return c == '1' ? "cem" : H(c); }
std::string D(std::string_view du) { return ExtensoDezena(du); }

std::string TresDigitos(std::string_view r) {
    if (r == "100") return "cem";
    if (r.substr(1) == "00") return H(r[0]);
    if (r[0] == '0') return D(r.substr(1));
    return H(r[0]) + " e " + D(r.substr(1));
}

// The hundreds-tens-units part after "mil". A zero hundreds digit before
// non-zero tens or units reads "mil e quarenta" (the word templates would
// leave an empty word there).
std::string RestoAposMil(std::string_view cdu, bool virgulaAntesDaCentena) {
    const char c = cdu[0];
    const std::string_view du = cdu.substr(1);
    if (cdu == "000") return "";
    if (du == "00") return " e " + K(c);
    if (c == '0') return " e " + D(du);
    return std::string(virgulaAntesDaCentena ? ", " : " ") + H(c) + " e " + D(du);
}

std::string QuatroDigitos(std::string_view r) {
    const char m = r[0];
    const std::string_view cdu = r.substr(1);
    const std::string mil = m == '1' ? "mil" : U(m) + " mil";
    if (cdu == "000" || cdu.substr(1) == "00" || cdu[0] == '0') return mil + RestoAposMil(cdu, false);
    if (r[3] == '0') {
        // Units digit 0: "e" before the hundreds, except for one thousand.
        return m == '1' ? mil + " " + H(cdu[0]) + " e " + D(cdu.substr(1))
                        : mil + " e " + H(cdu[0]) + " e " + D(cdu.substr(1));
    }
    return mil + (m == '1' ? " " : ", ") + H(cdu[0]) + " e " + D(cdu.substr(1));
}

std::string CincoDigitos(std::string_view r) {
    const std::string mil = D(r.substr(0, 2)) + " mil";
    const std::string_view cdu = r.substr(2);
    if (cdu.substr(1) == "00" && cdu[0] == '1') return mil + " e cem";
    return mil + RestoAposMil(cdu, true);
}

std::string SeisDigitos(std::string_view r) {
    const char h = r[0];
    const std::string_view dezenaMil = r.substr(1, 2);
    const std::string_view cdu = r.substr(3);
    std::string mil;
    if (dezenaMil == "00") mil = K(h) + " mil";
    else mil = H(h) + " e " + D(dezenaMil) + " mil";
    if (r.substr(1) == "00000") return h == '1' ? "cem mil" : H(h) + " mil";
    if (cdu.substr(1) == "00" && cdu[0] == '1') return mil + " e cem";
    return mil + RestoAposMil(cdu, true);
}

std::string PalavrasReais(std::string_view r) {
    switch (r.size()) {
    case 1:
    case 2: return D(r);
    case 3: return TresDigitos(r);
    case 4: return QuatroDigitos(r);
    case 5: return CincoDigitos(r);
    case 6: return SeisDigitos(r);
    default: return "";
    }
}

bool SoZeros(std::string_view s) { return s.find_first_not_of('0') == std::string_view::npos; }

}  // namespace

std::string ExtensoCentena(std::string_view digito) {
    if (digito.empty()) return "";
    return H(digito[0]);
}

std::string ExtensoDezena(std::string_view dezena) {
    if (dezena.empty()) return "";
    if (dezena.size() == 1) return U(dezena[0]);
    const int d1 = Digito(dezena[0]);
    const int d2 = Digito(dezena[1]);
    if (d1 == 1 && d2 != 0) return kDezAteDezenove[d2];
    if (d1 >= 1 && d2 == 0) return kDezenas[d1];
    if (d1 >= 2) return std::string(kDezenas[d1]) + " e " + kUnidades[d2];
    return kUnidades[d2];
}

std::string ExtensoMil() { return "mil"; }

std::string Extenso(std::string_view valor) {
    const auto virgula = valor.find(',');
    const std::string_view reais = valor.substr(0, virgula);
    const std::string_view centavos = virgula == std::string_view::npos ? std::string_view{} : valor.substr(virgula + 1);
    const std::string palavras = PalavrasReais(reais);
    // A single cents digit counts as tens ("2,5" is fifty cents); only two count.
    const std::string c = std::string(centavos.substr(0, 2)) + (centavos.size() < 2 ? "0" : "");
    if (centavos.empty() || SoZeros(c.substr(0, 2))) return palavras + " reais";
    return palavras + " reais e " + ExtensoDezena(c) + " centavos";
}

std::string ExtensoGrupoMaiusculo(std::string_view grupo) {
    if (grupo.size() < 3) return "";
    const int a = grupo[0] - '0', b = grupo[1] - '0', c = grupo[2] - '0';
    std::string s;
    if (a == 1) s = grupo == "100" ? "CEM" : "CENTO";
    else if (a > 1) s = kCentenasM[a];
    if (b == 1) {
        if (!s.empty()) s += " E ";
        s += kDezAteDezenoveM[c];
        return s;
    }
    if (b > 0 && !s.empty()) s += " E ";
    if (b > 1) s += kDezenasM[b];
    if (c > 0) {
        if (!s.empty()) s += " E ";
        s += kUnidadesM[c];
    }
    return s;
}

std::string ExtensoMaiusculo(double valor) {
    if (valor == 0) return "ZERO";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", std::fabs(valor));
    std::string s = buf;
    if (s.size() < 15) s.insert(0, 15 - s.size(), '0');
    else s = s.substr(s.size() - 15);
    const std::string bilhoes = s.substr(0, 3), milhoes = s.substr(3, 3), milhares = s.substr(6, 3),
                      unidades = s.substr(9, 3), cents = s.substr(13, 2);
    const bool temCentavos = cents != "00";

    std::string t;
    std::string w = ExtensoGrupoMaiusculo(bilhoes);
    if (!w.empty()) t = w + (bilhoes == "001" ? " BILHAO" : " BILHOES");
    w = ExtensoGrupoMaiusculo(milhoes);
    if (!w.empty()) t += (t.empty() ? "" : ", ") + w + (milhoes == "001" ? " MILHAO" : " MILHOES");
    w = ExtensoGrupoMaiusculo(milhares);
    if (!w.empty()) t += (t.empty() ? "" : ", ") + w + " MIL";
    w = ExtensoGrupoMaiusculo(unidades);
    if (!w.empty()) t += (t.empty() ? "" : (temCentavos ? ", " : " E ")) + w;

    const double inteiro = std::trunc(valor);
    if (SoZeros(s.substr(6, 6))) t += " DE REAIS";
    else t += inteiro == 1 ? " REAL" : " REAIS";
    if (inteiro == 0) t.clear();

    w = ExtensoGrupoMaiusculo("0" + cents);
    if (!w.empty()) t += (t.empty() ? "" : " E ") + w + " " + (w == "UM" ? "CENTAVO" : "CENTAVOS");
    return t;
}

}  // namespace common

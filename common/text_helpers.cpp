/*
 * Implements text padding, mask handling and the checks of Brazilian documents as free functions
 * that keep no state between calls. Searching and removing is done byte by byte, which is enough
 * for UTF-8 because the characters looked for are ASCII; padding counts characters through
 * platform::util, and accent removal goes through code points. The formatters strip an existing
 * mask first, so text already formatted comes out the same.
 */
#include "common/text_helpers.h"

#include <platform/sys/encoding.h>
#include <platform/sys/error.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <array>

namespace common {

namespace {

std::string RemoveChars(std::string_view texto, std::string_view chars) {
    std::string out;
    for (char c : texto)
        if (chars.find(c) == std::string_view::npos) out += c;
    return out;
}

// With "12", "6" and "0", falta is 6 - 2 = 4 and the left-padded result is 000012. When the text
// is long enough, falta is zero or negative, the loop does not run and the text is returned whole.
std::string Completa(std::string_view texto, std::string_view tamanho, std::string_view fill, bool esquerda) {
    const int n = platform::sys::StrToInt(tamanho);
    const long falta = static_cast<long>(n) - static_cast<long>(platform::util::Length(texto));
    std::string pad;
    for (long i = 0; i < falta; ++i) pad += fill;
    return esquerda ? pad + std::string(texto) : std::string(texto) + pad;
}

int DigitoCPF(char c) {
    if (c < '0' || c > '9') throw platform::sys::Exception("'" + std::string(1, c) + "' is not a valid integer value");
    return c - '0';
}

}  // namespace

void SeparaEndereco(std::string_view resposta, std::string& logradouro, std::string& bairro, std::string& cidade,
                    std::string& uf, std::string& codigoMunicipio) {
    std::array<std::string*, 5> saida{&logradouro, &bairro, &cidade, &uf, &codigoMunicipio};
    std::size_t campo = 0;
    for (char c : resposta) {
        if (c == ',') {
            // The fifth comma raises campo to 5, one past the last output, so the loop must stop
            // before indexing saida again.
            if (++campo >= saida.size()) break;
            continue;
        }
        *saida[campo] += c;
    }
    for (auto* s : saida) *s = platform::util::Trim(*s);
}

std::string FormataCEP(std::string_view cep) {
    std::string s = RetiraMascara(cep);
    if (platform::util::Length(s) <= 5) return s;
    return platform::util::Copy(s, 1, 5) + "-" + platform::util::Copy(s, 6, 1 << 20);
}

std::string CompletaEsquerda(std::string_view texto, std::string_view tamanho, std::string_view preenchimento) {
    return Completa(texto, tamanho, preenchimento, true);
}

std::string CompletaDireita(std::string_view texto, std::string_view tamanho, std::string_view preenchimento) {
    return Completa(texto, tamanho, preenchimento, false);
}

std::string TrocaPontoVirgula(std::string_view texto) {
    std::string out(texto);
    // A single pass with else is needed: two replacements in a row would turn the new commas back
    // into points.
    for (char& c : out) {
        if (c == '.') c = ',';
        else if (c == ',') c = '.';
    }
    return out;
}

std::string RetiraMascara(std::string_view texto) { return RemoveChars(texto, ".-,/:"); }
std::string RetiraPontuacao(std::string_view texto) { return RemoveChars(texto, "(),-./"); }

std::string RetiraQuebraLinha(std::string_view texto) {
    std::string out;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') {
            out += ' ';
            ++i;
        } else {
            out += texto[i];
        }
    }
    return out;
}

std::string RetiraAcentos(std::string_view texto) {
    // The two strings are matched by position, so a letter added to one needs its counterpart at
    // the same index in the other. The search runs on code points because each of these letters
    // takes two bytes in UTF-8.
    static const std::u32string com = U"àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ";
    static const std::u32string sem = U"aaeouaoaeioucuAAEOUAOAEIOUCU";
    std::u32string cps = platform::sys::Utf8ToCodePoints(texto);
    for (char32_t& c : cps) {
        const auto pos = com.find(c);
        if (pos != std::u32string::npos) c = sem[pos];
    }
    return platform::sys::CodePointsToUtf8(cps);
}

std::string PrimeiraMaiuscula(std::string_view texto) {
    std::string out(texto);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const bool inicio = i == 0 || texto[i - 1] == ' ';
        if (inicio && out[i] >= 'a' && out[i] <= 'z') out[i] = static_cast<char>(out[i] - 'a' + 'A');
    }
    return out;
}

bool ValidaCPF(std::string_view cpf) {
    if (platform::util::Trim(cpf).empty() || cpf.size() < 2) return false;
    // One repeated digit such as 11111111111 satisfies the check digits, so it is refused here
    // first.
    if (cpf.find_first_not_of(cpf[0]) == std::string_view::npos) return false;
    int d[9];
    for (std::size_t i = 0; i < 9; ++i) {
        if (i >= cpf.size()) return false;
        d[i] = DigitoCPF(cpf[i]);
    }
    if (cpf.size() < 11) return false;
    int s1 = 0, s2 = 0;
    for (int i = 0; i < 9; ++i) {
        // For 52998224725 s1 is 295, remainder 9, so the first digit is 11 - 9 = 2; s2 is 343 + 2
        // * 2 = 347, remainder 6, which gives 5. A remainder of 0 or 1 would give 11 or 10 and
        // becomes 0.
        s1 += (10 - i) * d[i];
        s2 += (11 - i) * d[i];
    }
    int dv1 = 11 - s1 % 11;
    if (dv1 >= 10) dv1 = 0;
    s2 += 2 * dv1;
    int dv2 = 11 - s2 % 11;
    if (dv2 >= 10) dv2 = 0;
    return cpf[9] == '0' + dv1 && cpf[10] == '0' + dv2;
}

bool ValidaCNPJ(std::string_view cnpj) {
    if (cnpj.empty() || cnpj == "  .   .   /    -  ") return true;
    std::string c;
    for (std::size_t i = 0; i < cnpj.size() && i < 18 && c.size() < 14; ++i)
        if (cnpj[i] != '.' && cnpj[i] != '/' && cnpj[i] != '-') c += cnpj[i];
    if (c.size() < 14) return false;
    // All zeros passes the check digits but names no company.
    if (c == "00000000000000") return false;
    auto v = [&](std::size_t i) { return c[i] >= '0' && c[i] <= '9' ? c[i] - '0' : 0; };
    static constexpr int p1[12] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static constexpr int p2[13] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    int r1 = 0;
    for (std::size_t i = 0; i < 12; ++i) r1 += p1[i] * v(i);
    r1 %= 11;
    const int dv1 = r1 < 2 ? 0 : 11 - r1;
    // The first check digit takes the thirteenth weight, 2, so the loop below covers just the
    // first twelve. For 11222333000181 r1 is 102, remainder 3, digit 8; r2 is 16 + 104 = 120,
    // remainder 10, digit 1.
    int r2 = 2 * dv1;
    for (std::size_t i = 0; i < 12; ++i) r2 += p2[i] * v(i);
    r2 %= 11;
    const int dv2 = r2 < 2 ? 0 : 11 - r2;
    return c[12] == '0' + dv1 && c[13] == '0' + dv2;
}

std::string FormataCPFCNPJ(std::string_view documento) {
    const std::string s = RetiraPontuacao(documento);
    if (s.size() == 11) return s.substr(0, 3) + "." + s.substr(3, 3) + "." + s.substr(6, 3) + "-" + s.substr(9, 2);
    if (s.size() == 14)
        return s.substr(0, 2) + "." + s.substr(2, 3) + "." + s.substr(5, 3) + "/" + s.substr(8, 4) + "-" + s.substr(12, 2);
    return "";
}

bool ValidaCST(std::string_view cst) {
    if (cst.size() < 3 || (cst[0] != '0' && cst[0] != '1' && cst[0] != '2')) return false;
    static constexpr std::array<std::string_view, 11> kSituacoes{"00", "10", "20", "30", "40", "41",
                                                                 "50", "51", "60", "70", "90"};
    const std::string_view s = cst.substr(1, 2);
    for (auto k : kSituacoes)
        if (k == s) return true;
    return false;
}

// 1900 is divisible by 100 but not by 400, so it is no leap year; 2000 is.
bool AnoBissexto(int ano) { return (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0; }

}  // namespace common

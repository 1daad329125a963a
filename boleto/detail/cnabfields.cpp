/*
 * Turns fixed-column text into dates, amounts and numbers, and formats title values as digits for
 * output. During a return read, a malformed field raises EOrviBoleto with its line and, where they
 * can be worked out, its columns; the line is found through the thread's tlLeitura, by asking
 * which line a view points into. The functions ending in Lento may work on a temporary copy, which
 * points into no line, so they pass the original line and columns to the refusal themselves.
 * Amounts and dates are refused only in detail records, and elsewhere an unreadable date becomes
 * 0.
 */
#include "boleto/detail/cnabfields.h"

#include <charconv>
#include <cstring>

#include <platform/util/text.h>

#include "boleto/detail/strings.h"
#include "boleto/titulo.h"
#include "boleto/types.h"

namespace boleto::detail {

namespace sys = platform::sys;

sys::TDateTime ReadDateLido(std::string_view digits, DateForm form) {
    const std::size_t n = form == DateForm::ddmmyyyy ? 8 : 6;
    // Tested before the length, so an empty or blank field of any width means no date and not an
    // invalid one.
    if (SoBrancos(digits)) return 0;
    if (digits.size() != n) return kDataInvalida;
    bool zeros = true;
    for (char ch : digits) {
        if (ch < '0' || ch > '9') return kDataInvalida;
        zeros = zeros && ch == '0';
    }
    if (zeros) return 0;
    auto d = [&](std::size_t i) { return digits[i] - '0'; };
    const int day = d(0) * 10 + d(1);
    const int month = d(2) * 10 + d(3);
    int year = n == 6 ? d(4) * 10 + d(5) : d(4) * 1000 + d(5) * 100 + d(6) * 10 + d(7);
    if (form == DateForm::ddmmyy) year += year < 70 ? 2000 : 1900;
    // This form has no 1900s: "010170" is 2070 here but 1970 under ddmmyy.
    if (form == DateForm::ddmmyy2000) year += 2000;
    sys::TDateTime out = 0;
    // Digits alone do not make a date: "310224" gets this far and fails as 31 February. The marker
    // is returned, not thrown, so that the caller decides whether to refuse the line or use 0.
    if (!sys::TryEncodeDate(year, month, day, out)) out = kDataInvalida;
    return out;
}

namespace {

// The line of the return being read that `p` points into (its index), or
// the last pass's line when `p` is in none (a copy of a line's field).
bool LinhaDe(const char* p, std::size_t& indice) {
    const std::vector<std::string_view>* linhas = tlLeitura.linhas;
    // Set before any return, so callers can use the index even when the result is false.
    indice = tlLeitura.atual;
    if (!linhas || linhas->empty() || !p) return false;
    // The lines are views into one text, in order.
    const auto u = reinterpret_cast<std::uintptr_t>(p);
    std::size_t de = 0, ate = linhas->size();
    // Binary search for the last line starting at or before p. With lines starting at offsets 0,
    // 402 and 804 and p at 500, de moves to 1, ate drops to 2, and line index 1 is left. It relies
    // on the lines being in address order.
    while (ate - de > 1) {
        const std::size_t m = de + (ate - de) / 2;
        if (reinterpret_cast<std::uintptr_t>((*linhas)[m].data()) <= u) de = m;
        else ate = m;
    }
    const std::string_view l = (*linhas)[de];
    const auto ini = reinterpret_cast<std::uintptr_t>(l.data());
    // The search also ends on a line when p lies outside the text, so the bounds are checked here.
    // The position just past the end counts as inside, which covers an empty view at the end of a
    // line.
    if (u < ini || u > ini + l.size()) return false;
    indice = de;
    return true;
}

// A detail record (a CNAB 240 segment, a CNAB 400 line after the header but
// the trailer): only their amounts and dates settle titles, and only theirs
// refuse a line; header fields are read as before.
bool DeDetalhe(std::string_view valor) {
    std::size_t i = 0;
    // The result is ignored on purpose: for a copied value the index is that of the last pass's
    // line, which is then the one judged. Index 0 is the header, never a detail.
    LinhaDe(valor.data(), i);
    if (i == 0 || !tlLeitura.linhas || i >= tlLeitura.linhas->size()) return false;
    return RegistroDeDetalhe((*tlLeitura.linhas)[i], tlLeitura.c240);
}

}  // namespace

std::string LinhaDoCampo(std::string_view linha) {
    std::size_t i = 0;
    LinhaDe(linha.data(), i);
    return "Linha " + std::to_string(i + 1) + " do retorno: ";
}

void RecusarCampoEm(std::string_view linha, long pos, long n, std::string_view valor, std::string_view oque,
                    std::string_view problema) {
    // The last column is inclusive: position 153 with width 13 gives "153-165", and a width of 1
    // gives a single number.
    const std::string colunas = n > 1 ? std::to_string(pos) + "-" + std::to_string(pos + n - 1) : std::to_string(pos);
    throw EOrviBoleto(LinhaDoCampo(linha) + std::string(oque) + (n > 1 ? " (colunas " : " (coluna ") + colunas +
                      ") \"" + std::string(valor) + "\" " + std::string(problema));
}

void RecusarCampo(std::string_view valor, std::string_view oque, std::string_view problema) {
    std::size_t i = 0;
    if (LinhaDe(valor.data(), i) && !valor.empty()) {
        const std::string_view l = (*tlLeitura.linhas)[i];
        // The offset within the line becomes a 1-based column: a value starting at byte 152 is at
        // column 153.
        RecusarCampoEm(l, static_cast<long>(valor.data() - l.data()) + 1, static_cast<long>(valor.size()), valor, oque,
                       problema);
    }
    throw EOrviBoleto("Linha " + std::to_string(i + 1) + " do retorno: " + std::string(oque) + " \"" +
                      std::string(valor) + "\" " + std::string(problema));
}

void RecusarTrecho(std::string_view valor, std::string_view oque, std::string_view problema) {
    // The value as a field of its own: no letter joined to it (a letter of a
    // name or a word is no field of that letter).
    const auto letra = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    // Returns only when nothing matches, since RecusarCampo throws at the first acceptable hit. It
    // passes a view into the line, not the caller's copy, so that the columns can be named.
    const auto procurar = [&](std::string_view l) {
        for (std::size_t p = l.find(valor); p != std::string_view::npos; p = l.find(valor, p + 1))
            if ((p == 0 || !letra(l[p - 1])) && (p + valor.size() >= l.size() || !letra(l[p + valor.size()])))
                RecusarCampo(l.substr(p, valor.size()), oque, problema);
    };
    // A view into its line names its own columns.
    std::size_t i = 0;
    if (!valor.empty() && LinhaDe(valor.data(), i)) RecusarCampo(valor, oque, problema);
    // The line being read first: a value a reader copied out of it.
    if (tlLeitura.linhas && !valor.empty()) {
        if (tlLeitura.atual < tlLeitura.linhas->size()) procurar((*tlLeitura.linhas)[tlLeitura.atual]);
        for (const std::string_view l : *tlLeitura.linhas) procurar(l);
    }
    // Reached when the value is empty or was found in no line; the message then carries no
    // columns.
    RecusarCampo(valor, oque, problema);
}

void ConferirNumeroDoCedente(std::string_view linha, long pos, long n, std::string_view oque) {
    if (!LendoRetorno() || pos < 1) return;
    std::string tmp;
    const std::string_view v = CopyView(linha, pos, n, tmp);
    const std::size_t ini = v.find_first_not_of(' ');
    // Only the outer blanks are dropped before the digit test: "  1234 " passes, while "12 34" is
    // refused.
    if (ini == std::string_view::npos || SoAlgarismos(v.substr(ini, v.find_last_not_of(' ') - ini + 1))) return;
    RecusarCampoEm(linha, pos, n, v, oque, "não é numérico");
}

sys::TDateTime DataRecusada(std::string_view digits) {
    if (SoBrancos(digits) || !LendoRetorno() || !DeDetalhe(digits)) return 0;
    RecusarCampo(digits, "data", "não é uma data válida");
}

namespace {

// Blanks then digits: a number a bank pads on the left with blanks, as it is.
bool PreenchidoComBrancos(std::string_view v) {
    const std::size_t p = v.find_first_not_of(' ');
    // Requires at least one leading blank and digits up to the end, so "  123" qualifies but "123
    // " does not.
    return p != std::string_view::npos && p > 0 && SoAlgarismos(v.substr(p));
}

}  // namespace

sys::Currency ValorRecusado(std::string_view digits) {
    if (SoBrancos(digits)) return sys::Currency();
    // The field counts cents and the raw currency unit is a hundredth of a cent, hence the factor:
    // "     12345" gives 12345, then raw 1234500, which is 123.45.
    if (PreenchidoComBrancos(digits)) return sys::Currency::FromRaw(ToInt(digits.substr(digits.find_first_not_of(' ')), 0) * 100);
    if (!LendoRetorno() || !DeDetalhe(digits)) return sys::Currency::FromRaw(ToInt(digits, 0) * 100);
    RecusarCampo(digits, "valor", "não é numérico");
}

sys::Currency ReadAmountDeLento(std::string_view linha, long pos, long n) {
    std::string tmp;
    const std::string_view v = CopyViewLento(linha, pos, n, tmp);
    // Checked here because v may live in tmp, where ReadAmount could not trace it back to its line
    // and columns.
    if (!SoAlgarismos(v) && !SoBrancos(v) && !PreenchidoComBrancos(v) && LendoRetorno() && DeDetalhe(linha))
        RecusarCampoEm(linha, pos, n, v, "valor", "não é numérico");
    return ReadAmount(v);
}

std::int64_t NumeroDeLento(std::string_view linha, long pos, long n, std::string_view oque) {
    std::string tmp;
    const std::string_view v = CopyViewLento(linha, pos, n, tmp);
    // Stricter than amounts and dates: a blank field is refused too, in any record and even when
    // no return is being read.
    if (v.empty() || !SoAlgarismos(v)) RecusarCampoEm(linha, pos, n, v, oque, "não é numérico");
    return ToInt(v, 0);
}

std::int64_t ToIntDeLento(std::string_view linha, long pos, long n, std::int64_t def) {
    std::string tmp;
    return ToInt(CopyViewLento(linha, pos, n, tmp), def);
}

std::string TrimDeLento(std::string_view linha, long pos, long n) {
    std::string tmp;
    // The trimmed view may point into tmp, so it is copied into a string before tmp goes away.
    return std::string(TrimView(CopyViewLento(linha, pos, n, tmp)));
}

sys::TDateTime ReadDateDeLento(std::string_view linha, long pos, long n, DateForm form) {
    std::string tmp;
    const std::string_view v = CopyViewLento(linha, pos, n, tmp);
    // Skips ReadDate, whose own refusal would work from v and could lose the line and columns when
    // v is a copy.
    const sys::TDateTime d = ReadDateLido(v, form);
    if (d != kDataInvalida) return d;
    if (LendoRetorno() && DeDetalhe(linha)) RecusarCampoEm(linha, pos, n, v, "data", "não é uma data válida");
    return 0;
}

std::string NumeroCampo(std::int64_t v, std::size_t n, std::string_view onde) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    const std::string_view digits(buf, static_cast<std::size_t>(r.ptr - buf));
    // For a negative value the text includes the minus sign, so it is refused whatever its length.
    // With n = 6, 1234 becomes "001234" and 1234567 throws.
    if (v < 0 || digits.size() > n)
        throw EOrviBoleto(std::string(onde) + ": o valor " + std::string(digits) + " não cabe em " + std::to_string(n) +
                          (n == 1 ? " posição" : " posições"));
    std::string out(n, '0');
    std::memcpy(out.data() + (n - digits.size()), digits.data(), digits.size());
    return out;
}

std::string ValorDoCodigoDeBarras(const TOrviTitulo& t) {
    // 123.45 becomes 12345 cents and then "0000012345"; the largest value that fits is
    // 99,999,999.99.
    return NumeroCampo(Cents(t.ValorDocumento()), 10, TituloCampo(t, "valor do documento"));
}

sys::TDateTime DataDaMulta(const TOrviTitulo& t) {
    // Does not look at whether the title has a fine, so a title without one still gets the day
    // after its due date; the interest and discount dates give 0 in that case.
    return t.DataMulta > 0 ? t.DataMulta : sys::IncDay(t.Vencimento(), 1);
}

sys::TDateTime DataDaMora(const TOrviTitulo& t) {
    if (t.DataMoraJuros > 0) return t.DataMoraJuros;
    return t.ValorMoraJuros > 0 ? sys::IncDay(t.Vencimento(), 1) : 0;
}

sys::TDateTime DataDoDesconto(const TOrviTitulo& t) {
    if (t.DataDesconto > 0) return t.DataDesconto;
    // Falls back to the due date itself, not the day after, since a discount ends where fines and
    // interest begin.
    return t.ValorDesconto > platform::sys::Currency() ? t.Vencimento() : 0;
}

std::string CepDigitos(const TOrviTitulo& t, std::string_view cep, const char* campo) {
    std::string digitos = DigitsOnly(cep);
    // Measured after the mask is removed, so "12345-678" fits as 8 digits. A shorter CEP is
    // returned as it is, without padding.
    if (digitos.size() > 8)
        throw EOrviBoleto(TituloCampo(t, campo) + ": o valor \"" + std::string(cep) + "\" não cabe em 8 posições");
    return digitos;
}

std::string TituloCampo(const TOrviTitulo& t, const char* campo) {
    // Trimmed first, so a document number made only of blanks also falls through to the next name.
    std::string nome = platform::util::Trim(t.NumeroDocumento);
    if (nome.empty()) nome = t.NossoNumero();
    if (nome.empty()) nome = "sem número";
    return "Título " + nome + ", " + campo;
}

}  // namespace boleto::detail

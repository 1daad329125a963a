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
    const std::size_t n = form == DateForm::ddmmyy ? 6 : 8;
    if (digits.size() != n) return 0;
    bool zeros = true;
    for (char ch : digits) {
        if (ch < '0' || ch > '9') return 0;
        zeros = zeros && ch == '0';
    }
    if (zeros) return 0;
    auto d = [&](std::size_t i) { return digits[i] - '0'; };
    const int day = d(0) * 10 + d(1);
    const int month = d(2) * 10 + d(3);
    int year = n == 6 ? d(4) * 10 + d(5) : d(4) * 1000 + d(5) * 100 + d(6) * 10 + d(7);
    if (form == DateForm::ddmmyy) year += year < 70 ? 2000 : 1900;
    sys::TDateTime out = 0;
    if (!sys::TryEncodeDate(year, month, day, out)) out = 0;
    return out;
}

std::int64_t ToIntDeLento(std::string_view linha, long pos, long n, std::int64_t def) {
    std::string tmp;
    return ToInt(CopyViewLento(linha, pos, n, tmp), def);
}

std::string TrimDeLento(std::string_view linha, long pos, long n) {
    std::string tmp;
    return std::string(TrimView(CopyViewLento(linha, pos, n, tmp)));
}

sys::TDateTime ReadDateDeLento(std::string_view linha, long pos, long n, DateForm form) {
    std::string tmp;
    return ReadDate(CopyViewLento(linha, pos, n, tmp), form);
}

std::string NumeroCampo(std::int64_t v, std::size_t n, std::string_view onde) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    const std::string_view digits(buf, static_cast<std::size_t>(r.ptr - buf));
    if (v < 0 || digits.size() > n)
        throw EOrviBoleto(std::string(onde) + ": o valor " + std::string(digits) + " não cabe em " + std::to_string(n) +
                          (n == 1 ? " posição" : " posições"));
    std::string out(n, '0');
    std::memcpy(out.data() + (n - digits.size()), digits.data(), digits.size());
    return out;
}

std::string CepDigitos(const TOrviTitulo& t, std::string_view cep, const char* campo) {
    std::string digitos = DigitsOnly(cep);
    if (digitos.size() > 8)
        throw EOrviBoleto(TituloCampo(t, campo) + ": o valor \"" + std::string(cep) + "\" não cabe em 8 posições");
    return digitos;
}

std::string TituloCampo(const TOrviTitulo& t, const char* campo) {
    std::string nome = platform::util::Trim(t.NumeroDocumento);
    if (nome.empty()) nome = t.NossoNumero();
    if (nome.empty()) nome = "sem número";
    return "Título " + nome + ", " + campo;
}

}  // namespace boleto::detail

#include "boleto/cedente.h"

#include <platform/util/text.h>
#include <platform/util/validators.h>

#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

namespace {

std::string Mascara(const std::string& digits, const char* mask) {
    std::string out;
    std::size_t i = 0;
    for (const char* m = mask; *m; ++m) out += (*m == '9' && i < digits.size()) ? digits[i++] : *m;
    return out;
}

// A return's agency or account: digits (blanks around them), else the line is
// refused naming it; read as a number, what is left would pass for another account.
void ConferirNumeroDoRetorno(const TOrviBoleto& b, const std::string& value, const char* oque) {
    if (b.ProcessamentoLeitura() == 0 || !LendoRetorno()) return;
    const std::string_view v = TrimView(value);
    if (!v.empty() && !SoAlgarismos(v)) RecusarTrecho(v, oque, "não é numérico");
}

}  // namespace

void TOrviCedente::SetCNPJCPF(const std::string& value) {
    if (value == cnpjcpf_) return;
    const std::string reduzido = LettersDigitsUpper(value);
    if (reduzido.empty()) {
        cnpjcpf_.clear();
        return;
    }
    const bool cpf = TipoInscricao == pFisica || (TipoInscricao == pJuridica && reduzido.size() == 11);
    const std::string doc = detail::RightStr(reduzido, cpf ? 11 : 14);
    if (cpf ? !util::ValidaCPF(doc) : !util::ValidaCNPJ(doc)) {
        const std::string motivo = (cpf ? "CPF inválido: " : "CNPJ inválido: ") + value;
        // One wrong check digit in a return's header does not refuse its titles.
        if (owner_->ProcessamentoLeitura() == 0) throw EOrviBoleto(motivo);
        CNPJCPFRecusado = reduzido;
        owner_->AnotarCampoNaoLido(reduzido, motivo);
        return;
    }
    cnpjcpf_ = Mascara(doc, cpf ? "999.999.999-99" : "99.999.999/9999-99");
}

void TOrviCedente::SetAgencia(const std::string& value) {
    if (value == agencia_) return;
    ConferirNumeroDoRetorno(*owner_, value, "agência");
    agencia_ = value;
    const std::int64_t n = ToInt(value, 0);
    if (n != 0) agencia_ = IntDigits(n, static_cast<std::size_t>(owner_->Banco().TamanhoAgencia()));
}

void TOrviCedente::SetConta(const std::string& value) {
    if (value == conta_) return;
    ConferirNumeroDoRetorno(*owner_, value, "conta");
    conta_ = value;
    const std::int64_t n = ToInt(value, 0);
    if (n != 0) conta_ = IntDigits(n, static_cast<std::size_t>(owner_->Banco().TamanhoConta()));
}

}  // namespace boleto

/*
 * Keeps one provider for the whole program behind a mutex and runs queries through it, turning
 * each outcome into a status text. A blank captcha is refused before the query type is looked at.
 */
#include "backoffice/products/consulta_receita.h"

#include <platform/util/text.h>

#include <mutex>

namespace backoffice::products {

namespace {
std::mutex& Trava() {
    static std::mutex m;
    return m;
}
std::shared_ptr<ProvedorReceita>& Atual() {
    static std::shared_ptr<ProvedorReceita> p;
    return p;
}
}  // namespace

void DefineProvedorReceita(std::shared_ptr<ProvedorReceita> p) {
    std::lock_guard<std::mutex> l(Trava());
    Atual() = std::move(p);
}

// Returns a shared copy, so the lock is not held during a query and a provider replaced meanwhile
// lives until that query ends.
std::shared_ptr<ProvedorReceita> ProvedorReceitaAtual() {
    std::lock_guard<std::mutex> l(Trava());
    return Atual();
}

RespostaReceita ConsultaReceita(TTipoConsultaReceita tipo, const std::string& cnpj, const std::string& captcha,
                                bool removerEspacosDuplos) {
    RespostaReceita r;
    if (platform::util::Trim(captcha).empty()) {
        r.status = "É necessário Digitar o Captcha!";
        return r;
    }
    r.status = "Consultando...";
    // A person's query only loads its captcha; nothing is asked.
    if (tipo == TTipoConsultaReceita::consCPF) return r;
    try {
        auto p = ProvedorReceitaAtual();
        if (p && p->Consulta(cnpj, captcha, removerEspacosDuplos, r.dados)) {
            r.ok = true;
            return r;
        }
    } catch (const std::exception&) {
    }
    // Reached with no provider, a false answer or a standard exception alike; ok stays false.
    r.status = "Erro na Consulta...";
    return r;
}

}  // namespace backoffice::products

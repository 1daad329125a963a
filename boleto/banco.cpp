#include "boleto/banco.h"

#include <platform/util/text.h>

#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"

namespace boleto {

TOrviBanco::TOrviBanco(TOrviBoleto& owner) : owner_(&owner), layout_(CriarBancoClass(cobNenhum, *this)) {}

TOrviBanco::~TOrviBanco() = default;

std::string TOrviBanco::MontarCodigoBarras(const TOrviTitulo& t) {
    // Every kind's bar code carries the value in 10 digits, whatever its layout composes.
    detail::ValorDoCodigoDeBarras(t);
    std::string barras = layout_->MontarCodigoBarras(t);
    // A payee field wider or narrower than its place moves every digit after it:
    // such a code would be read as another title, or not at all.
    if (barras.size() != 44 || barras.find_first_not_of("0123456789") != std::string::npos)
        throw EOrviBoleto(detail::TituloCampo(t, "código de barras") + ": \"" + barras + "\" não tem 44 dígitos");
    return barras;
}

const std::string& TOrviBanco::LocalPagamento() {
    if (localPagamento_.empty()) localPagamento_ = layout_->GetLocalPagamento();
    return localPagamento_;
}

void TOrviBanco::FixarLocalPagamentoDosTitulos() {
    TListadeBoletos& lista = owner_->ListadeBoletos();
    for (int i = 0; i < lista.Count(); ++i) lista[i].LocalPagamento();
}

void TOrviBanco::SetLocalPagamento(const std::string& v) {
    FixarLocalPagamentoDosTitulos();
    localPagamento_ = platform::util::TrimRight(v);
}

void TOrviBanco::SetTipoCobranca(TOrviTipoCobranca tipo) {
    if (tipo == tipo_) return;
    FixarLocalPagamentoDosTitulos();
    // A default location text follows the new bank; one the user wrote stays.
    if (localPagamento_ == layout_->GetLocalPagamento()) localPagamento_.clear();
    // The new layout is built before the old one is let go, so a failure keeps a valid one.
    std::unique_ptr<TOrviBancoClass> novo = CriarBancoClass(tipo, *this);
    layout_ = std::move(novo);
    tipo_ = tipo;
    if (owner_->OnQuandoAlterarBanco) owner_->OnQuandoAlterarBanco(*this);
}

}  // namespace boleto

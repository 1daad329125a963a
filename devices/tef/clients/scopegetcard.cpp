// The dial client that sends identification and capabilities and receives
// separate customer and establishment copies.
#include "devices/tef/clients/clientes.h"
#include "devices/tef/clients/identificacao.h"
#include "devices/tef/tefd.h"

namespace devices::tef {

void TOrviTEFDRespScopeGetcard::ConteudoToProperty() {
    TOrviTEFDRespTXT::ConteudoToProperty();
    detail::LerViasDiferenciadas(*this);
}

void TOrviTEFDRespScopeGetcard::ProcessarTipoInterno(const TOrviTEFLinha& linha) {
    if (!detail::LerValoresAdicionais(*this, linha)) TOrviTEFDRespTXT::ProcessarTipoInterno(linha);
}

TOrviTEFDDialScopeGetcard::TOrviTEFDDialScopeGetcard(TOrviTEFD* owner)
    : TOrviTEFDClassVariante(owner, gpTefDialScopeGetcard) {
    SetResp(NovaResposta());
}

std::unique_ptr<TOrviTEFDResp> TOrviTEFDDialScopeGetcard::NovaResposta() const {
    return std::make_unique<TOrviTEFDRespScopeGetcard>();
}

int TOrviTEFDDialScopeGetcard::Capacidades() const {
    const TOrviTEFD& o = Owner();
    if (o.AutoEfetuarPagamento()) {
        if (o.SuportaSaque && !o.SuportaDesconto) return 1;
        if (o.SuportaDesconto && !o.SuportaSaque) return 2;
        return 0;
    }
    int n = 4;
    if (o.SuportaSaque) n += 1;
    if (o.SuportaDesconto) n += 2;
    if (SuportaViasDiferenciadas) {
        n += 8;
        if (o.ImprimirViaClienteReduzida) n += 16;
    }
    return n;
}

void TOrviTEFDDialScopeGetcard::AdicionarIdentificacao() {
    detail::GravarIdentificacao(Req(), Owner().Identificacao, "210", Capacidades());
}

void TOrviTEFDDialScopeGetcard::FinalizarRequisicao() {
    VerificarRequisicaoIniciada();
    detail::GravarDataHoraReferencia(Req());
    TOrviTEFDClassTXT::FinalizarRequisicao();
}

void TOrviTEFDDialScopeGetcard::ProcessarResposta() {
    fSalvarBackup = Resp().Confirmar;
    TOrviTEFDClassTXT::ProcessarResposta();
}

}  // namespace devices::tef

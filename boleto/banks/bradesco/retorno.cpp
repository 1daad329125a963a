// Bradesco return reading: the base CNAB 400 reader (by the common return
// lists) with the full nosso número width on request and the type-4 PIX lines
// by their list; the occurrence codes.
#include <platform/util/text.h>

#include "boleto/banco.h"
#include "boleto/banks/bradesco/bancobradesco.h"
#include "boleto/banks/bradesco/bradescocomum.h"
#include "boleto/banks/bradesco/registros400.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

void TOrviBancoBradesco::LerRetorno400(const TLinhasRetorno& retorno) {
    if (!Boleto().LerNossoNumeroCompleto) {
        TOrviBancoClass::LerRetorno400(retorno);
        return;
    }
    // Eleven digits and the check digit, for the length of the reading only.
    struct Restaura {
        TOrviBanco& banco;
        int anterior;
        ~Restaura() { banco.SetTamanhoMaximoNossoNum(anterior); }
    } restaura{*fpAOwner, fpTamanhoMaximoNossoNum};
    fpAOwner->SetTamanhoMaximoNossoNum(fpTamanhoMaximoNossoNum + 1);
    TOrviBancoClass::LerRetorno400(retorno);
}

namespace {

// The type-4 PIX line: its location and transaction id, as the layout has them.
constexpr Posicao kUrlPix = Pos(bradesco400::kRetornoPix, "URL do QR code");
constexpr Posicao kTxIdPix = Pos(bradesco400::kRetornoPix, "identificador da transação");
constexpr CampoDeRegistro400 kFormas400[] = {
    {'4', kUrlPix.inicio, kUrlPix.tamanho, ConteudoDoCampo::Localizacao, "URL do QR code"},
    {'4', kTxIdPix.inicio, kTxIdPix.tamanho, ConteudoDoCampo::TxId, "identificador da transação"},
};

}  // namespace

Retorno400DoBanco TOrviBancoBradesco::Retorno400DoArquivo(std::string_view) const { return {fpTiposRetorno400, kFormas400}; }

void TOrviBancoBradesco::LerRetorno400Transacao4(TOrviTitulo* t, std::string_view linha) {
    if (!t) return;  // a PIX line before any title has nothing to attach to
    using bradesco400::kRetornoPix;
    constexpr Posicao kUrl = Pos(kRetornoPix, "URL do QR code");
    constexpr Posicao kTxId = Pos(kRetornoPix, "identificador da transação");
    const std::string url = TrimDe(linha, kUrl.inicio, kUrl.tamanho);
    const std::string txId = TrimDe(linha, kTxId.inicio, kTxId.tamanho);
    if (url.empty() || txId.empty()) return;
    t->QrCode().PIXQRCodeDinamico(url, txId, *t);
}

TOrviTipoOcorrencia TOrviBancoBradesco::CodOcorrenciaToTipo(int codigo) {
    return bradesco::CodOcorrenciaToTipo(bradesco::Variante::Bradesco, Boleto().LayoutRemessa, codigo);
}

std::string TOrviBancoBradesco::TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) {
    return bradesco::TipoOcorrenciaToCod(bradesco::Variante::Bradesco, Boleto().LayoutRemessa, tipo);
}

std::string TOrviBancoBradesco::TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) {
    return bradesco::TipoOcorrenciaToDescricao(bradesco::Variante::Bradesco, Boleto().LayoutRemessa, tipo);
}

std::string TOrviBancoBradesco::CodOcorrenciaToDescricao(int codigo) {
    return bradesco::CodOcorrenciaToDescricao(bradesco::Variante::Bradesco, Boleto().LayoutRemessa, codigo);
}

TOrviTipoOcorrencia TOrviBancoBradesco::CodOcorrenciaToTipoRemessa(int codigo) {
    return bradesco::CodOcorrenciaToTipoRemessa(codigo);
}

std::string TOrviBancoBradesco::TipoOcorrenciaToCodRemessa(TOrviTipoOcorrencia tipo) {
    return bradesco::TipoOcorrenciaToCodRemessa(Boleto().LayoutRemessa, tipo);
}

std::string TOrviBancoBradesco::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, const std::string& codigo) {
    return bradesco::Motivo(bradesco::Variante::Bradesco, tipo, codigo);
}

std::string TOrviBancoBradesco::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) {
    if (Boleto().LayoutRemessa != c400) return TOrviBancoClass::CodMotivoRejeicaoToDescricao(tipo, codigo);
    return CodMotivoRejeicaoToDescricao(tipo, ZeroLeft(std::to_string(codigo), 2));
}

}  // namespace boleto

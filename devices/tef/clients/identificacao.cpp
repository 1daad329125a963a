/*
 * Fills the identification fields of a request and interprets the receipt copies, card kinds and
 * extra amounts of a response. The two writing functions act on a request being built.
 * LerViasDiferenciadas must run after the common parser, because it falls back on the images that
 * parser left, while LerValoresAdicionais is offered single lines during parsing. No state is kept
 * between calls.
 */
#include "devices/tef/clients/identificacao.h"

#include <algorithm>

#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include "devices/tef/tefd.h"

namespace devices::tef::detail {

namespace sys = platform::sys;
namespace util = platform::util;

void GravarIdentificacao(TOrviTEFDReq& req, const TOrviTEFDIdentificacao& id, const std::string& versao,
                         int capacidades) {
    req.GravaInformacao(733, 0, versao);
    req.GravaInformacao(735, 0, id.NomeAplicacao());
    req.GravaInformacao(736, 0, id.VersaoAplicacao());
    req.GravaInformacao(738, 0, id.RegistroCertificacao());
    // The software house stands in when no company name was given.
    req.GravaInformacao(716, 0, id.RazaoSocial().empty() ? id.SoftwareHouse() : id.RazaoSocial());
    req.GravaInformacao(706, 0, sys::IntToStr(capacidades));
}

void GravarDataHoraReferencia(TOrviTEFDReq& req) {
    static const char* const kHeaders[] = {"CRT", "CHQ", "ADM", "CNC", "CNF", "NCN"};
    const std::string h = req.Header();
    const bool aceita = std::any_of(std::begin(kHeaders), std::end(kHeaders), [&](const char* x) { return h == x; });
    // A blank 022 counts as absent, so no reference is written for it.
    if (!aceita || util::Trim(req.Conteudo().LeInformacao(22, 0).AsString()).empty()) return;
    // In this format mm is the month and nn the minutes.
    req.GravaInformacao(717, 0, sys::FormatDateTime("yymmddhhnnss", req.DataHoraTransacaoComprovante()));
}

namespace {

// Sequences start at 1, and the result has exactly the requested number of entries; zero gives an
// empty list.
std::vector<std::string> Linhas(TOrviTEFArquivo& c, int id, int quantidade) {
    std::vector<std::string> out;
    for (int n = 1; n <= quantidade; ++n) out.push_back(SemAspas(c.LeInformacao(id, n).AsString()));
    return out;
}

}  // namespace

void LerViasDiferenciadas(TOrviTEFDRespTXT& r) {
    TOrviTEFArquivo& c = r.Conteudo;
    const std::string lido = util::Trim(c.LeInformacao(737, 0).AsString());
    const std::string vias = lido.empty() ? std::string(1, '3') : lido;

    // The shop copy is settled first because its fallback is the first image as the common parser
    // left it, which the customer block below may replace or clear.
    if (vias == "2" || vias == "3") {
        const int n = c.LeInformacao(714, 0).AsInteger();
        if (n > 0) r.ImagemComprovante2aVia = Linhas(c, 715, n);
        else r.ImagemComprovante2aVia = r.ImagemComprovante1aVia;
    } else {
        r.ImagemComprovante2aVia.clear();
    }

    if (vias == "1" || vias == "3") {
        const int reduzida = c.LeInformacao(710, 0).AsInteger();
        const int completa = c.LeInformacao(712, 0).AsInteger();
        // Prefers the kind the caller asked for and switches when it has no lines: reduced wanted,
        // 710 = 0 and 712 = 24 reads 24 lines from 713. With both at zero the parsed image stays.
        bool usarReduzida = r.ViaClienteReduzida;
        int n = usarReduzida ? reduzida : completa;
        if (n == 0) {
            usarReduzida = !usarReduzida;
            n = usarReduzida ? reduzida : completa;
        }
        if (n > 0) r.ImagemComprovante1aVia = Linhas(c, usarReduzida ? 711 : 713, n);
    } else {
        r.ImagemComprovante1aVia.clear();
    }

    r.QtdLinhasComprovante = static_cast<int>(std::max(r.ImagemComprovante1aVia.size(), r.ImagemComprovante2aVia.size()));

    const std::string cartao = util::Trim(c.LeInformacao(731, 0).AsString());
    // A blank 731 keeps the flags already set; a value other than "1" or "2" clears both.
    if (!cartao.empty()) {
        r.Credito = cartao == "1";
        r.Debito = cartao == "2";
    }
    const std::string parcelas = util::Trim(c.LeInformacao(732, 0).AsString());
    if (parcelas == "1") {
        r.TipoOperacao = opAvista;
        r.ParceladoPor = parcNenhum;
    } else if (parcelas == "2") {
        r.TipoOperacao = opParcelado;
        r.ParceladoPor = parcADM;
    } else if (parcelas == "3") {
        r.TipoOperacao = opParcelado;
        r.ParceladoPor = parcLoja;
    } else if (parcelas == "4" || parcelas == "5") {
        // ParceladoPor is left as it was for these two values.
        r.TipoOperacao = opPreDatado;
    }
    r.NFCeSAT.Autorizacao = r.NSU;
    const std::string confirmar = util::Trim(c.LeInformacao(729, 0).AsString());
    // Only "2" asks for confirmation; a blank field keeps the parser's decision.
    if (!confirmar.empty()) r.Confirmar = confirmar == "2";
}

// False tells the caller that the line is still to be handled, as for any sequence other than 0.
bool LerValoresAdicionais(TOrviTEFResp& r, const TOrviTEFLinha& linha) {
    if (linha.Sequencia() != 0) return false;
    const double v = linha.Informacao().AsFloat();
    switch (linha.Identificacao()) {
        case 707: r.ValorOriginal = v; return true;
        case 708: r.Saque = v; return true;
        case 709: r.Desconto = v; return true;
        case 727: r.TaxaServico = v; return true;
        default: return false;
    }
}

}  // namespace devices::tef::detail

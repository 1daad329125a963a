// Banco Inter occurrence tables; the code table of 81 kinds and the reason
// texts are in intercomum.cpp, shared.
#include "boleto/banks/inter/bancointer.h"
#include "boleto/banks/inter/intercomum.h"
#include "boleto/detail/strings.h"

namespace boleto {

using namespace detail;

namespace {

// The texts for the four codes this bank's return lists. An unlisted code gives an empty literal
// and not null, because callers turn the result straight into a std::string.
const char* Texto(int codigo) {
    switch (codigo) {
        case 2: return "02-Entrada Confirmada";
        case 3: return "03-Entrada Rejeitada";
        case 6: return "06-Liquidação Normal";
        case 7: return "07-Baixa Simples";
        default: return "";
    }
}

}  // namespace

// Keep these cases in line with Texto: a code added to only one of them would have a kind without
// a text, or the reverse.
TOrviTipoOcorrencia TOrviBancoInter::CodOcorrenciaToTipo(int codigo) {
    switch (codigo) {
        case 2: return toRetornoRegistroConfirmado;
        case 3: return toRetornoRegistroRecusado;
        case 6: return toRetornoLiquidado;
        case 7: return toRetornoBaixaSimples;
        default: return toTipoOcorrenciaNenhum;
    }
}

std::string TOrviBancoInter::TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) { return inter::TipoOcorrenciaToCod(tipo); }

std::string TOrviBancoInter::TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) {
    // Goes from kind to the shared two-digit code, then to a number and its text: "02" becomes 2
    // and gives "02-Entrada Confirmada". Codes outside the four give an empty text.
    return Texto(static_cast<int>(ToInt(TipoOcorrenciaToCod(tipo), 0)));
}

std::string TOrviBancoInter::CodOcorrenciaToDescricao(int codigo) { return Texto(codigo); }

std::string TOrviBancoInter::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) {
    return inter::Motivo(tipo, codigo);
}

TOrviTipoOcorrencia TOrviBancoInter::CodOcorrenciaToTipoRemessa(int codigo) {
    return inter::CodOcorrenciaToTipoRemessa(codigo);
}

}  // namespace boleto

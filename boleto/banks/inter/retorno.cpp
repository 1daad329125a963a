// Banco Inter CNAB 400 return. Without LeCedenteRetorno the file's agency and
// account are compared with the payee's, which is never changed; with it the
// payee is taken from the file. Checks run before anything changes.
#include <platform/util/text.h>

#include "boleto/banks/inter/bancointer.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

void TOrviBancoInter::LerRetorno240(const TLinhasRetorno&) {
    throw platform::sys::Exception("Não permitido para o layout deste banco.");
}

void TOrviBancoInter::LerRetorno400(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    const std::string_view h = retorno.empty() ? std::string_view() : retorno.front();
    if (ToIntDe(h, 77, 3, -1) != 77)
        throw platform::sys::Exception(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    const std::string nome = TrimDe(h, 47, 30);
    std::string_view primeiro;
    for (std::size_t i = 1; i + 1 < retorno.size() && primeiro.empty(); ++i)
        if (!retorno[i].empty() && retorno[i][0] == '1') primeiro = retorno[i];
    const std::string agencia = TrimDe(primeiro, 24, 4);
    const std::string conta = TrimDe(primeiro, 28, 10);
    if (!b.LeCedenteRetorno && !primeiro.empty()) ValidarDadosRetorno(agencia, Copy(conta, 1, 9), false, "");
    if (b.LeCedenteRetorno) {
        TOrviCedente novo = c;
        novo.Nome = nome;
        if (!agencia.empty()) novo.SetAgencia(agencia);
        if (!conta.empty()) novo.SetConta(conta);
        c = novo;
    }
    b.DataArquivo = ReadDateDe(h, 95, 6, DateForm::ddmmyy);
    b.ListadeBoletos().Clear();

    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view linha = retorno[i];
        if (linha.empty() || linha[0] != '1') continue;
        TOrviTitulo& t = b.CriarTituloNaLista();
        t.SeuNumero.assign(CampoDe(linha, 38, 25));
        t.SetCarteira(CampoDe(linha, 87, 3));
        const bool completo = b.LerNossoNumeroCompleto || util::Trim(t.Carteira()) == "112";
        t.SetNossoNumero(CampoDe(linha, 71, completo ? 11 : 10));
        const int codigo = static_cast<int>(ToIntDe(linha, 90, 2, 0));
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
        t.OcorrenciaOriginal.DefinirCodigoRetorno(codigo);
        t.DataOcorrencia = ReadDateDe(linha, 92, 6, DateForm::ddmmyy);
        t.NumeroDocumento = Copy(linha, 98, 10);
        if (DataPreenchidaDe(linha, 119, 6)) t.SetVencimento(ReadDateDe(linha, 119, 6, DateForm::ddmmyy));
        t.SetValorDocumento(ReadAmountDe(linha, 125, 13));
        t.ValorRecebido = ReadAmountDe(linha, 160, 13);
        if (DataPreenchidaDe(linha, 173, 6)) t.DataCredito = ReadDateDe(linha, 173, 6, DateForm::ddmmyy);
        // Name and document (the kind a new payer's): the small block, not a payer.
        t.SacadoDoRetorno(pFisica, TrimDe(linha, 227, 14), CampoDe(linha, 182, 40));
        t.EspecieDoc = "DM";
        if (t.OcorrenciaOriginal.Tipo == toRetornoRegistroRecusado) {
            const std::string motivo = TrimDe(linha, 241, 140);
            if (!motivo.empty()) t.DescricaoMotivoRejeicaoComando.push_back(motivo);
        }
    }
}

}  // namespace boleto

// Banco Rendimento CNAB 400 return: header naming 633, type-1 details with
// an eight-character reason. Every check runs before the payee or the titles
// change.
#include <platform/util/text.h>

#include "boleto/banks/rendimento/bancorendimento.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

// Takes the payee from the header and the second line, then rebuilds the title list from the
// type-1 lines. Both refusals come before the list is cleared, so a file of another bank or
// another payee leaves the current titles in place.
void TOrviBancoRendimento::LerRetorno400(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    const std::string_view h = retorno.empty() ? std::string_view() : retorno.front();
    // An empty return gets here as an empty header view and is refused by the same test, because
    // the default -1 is not 633.
    if (ToIntDe(h, 77, 3, -1) != 633)
        throw platform::sys::Exception(b.NomeArqRetorno + " não é um arquivo de retorno do " + fpNome);
    const std::string codigo = TrimDe(h, 27, 20);
    const std::string_view segunda = retorno.size() > 1 ? retorno[1] : std::string_view();
    // Type 1 is a person, whose 11 digits sit at the right of the 14 columns that start at 4,
    // hence the read from 4 + 3 = 7. Without a second line this is false.
    const bool fisica = ToIntDe(segunda, 2, 2, 0) == 1;
    const std::string inscricao = util::Trim(fisica ? Copy(segunda, 7, 11) : Copy(segunda, 4, 14));
    // The payee's code is zero-filled to 14 before comparing, so "123" matches "00000000000123" in
    // the header.
    if (!b.LeCedenteRetorno && ZeroLeft(util::Trim(c.CodigoCedente), 14) != codigo)
        throw platform::sys::Exception("Código da Empresa do arquivo inválido.");
    // The changes go to a copy that is assigned back in one step, so an exception from a setter
    // leaves the payee as it was.
    TOrviCedente novo = c;
    novo.TipoInscricao = fisica ? pFisica : pJuridica;
    if (b.LeCedenteRetorno) {
        // A file without a registration number keeps the one the payee already has.
        if (!inscricao.empty()) novo.SetCNPJCPF(inscricao);
        novo.CodigoCedente = codigo;
        novo.Nome = TrimDe(h, 47, 30);
        // Agency and account are slices of the same columns as the company code: 12345678901234
        // gives agency 1234 and account 5678901.
        novo.SetAgencia(TrimDe(h, 27, 4));
        novo.SetConta(TrimDe(h, 31, 7));
    }
    c = novo;
    b.NumeroArquivo = static_cast<int>(ToIntDe(h, 109, 5, 0));
    b.DataArquivo = ReadDateDe(h, 95, 6, DateForm::ddmmyy);
    b.ListadeBoletos().Clear();

    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view linha = retorno[i];
        // The empty test has to come first, because indexing an empty view is undefined.
        if (linha.empty() || linha[0] != '1') continue;
        TOrviTitulo& t = b.CriarTituloNaLista();
        auto valor = [&](long pos) { return ReadAmountDe(linha, pos, 13); };
        auto data = [&](long pos) { return ReadDateDe(linha, pos, 6, DateForm::ddmmyy); };
        t.SeuNumero.assign(CampoDe(linha, 38, 25));
        t.SetNossoNumero(CampoDe(linha, 63, 9));
        t.SetCarteira(CampoDe(linha, 108, 1));
        const int ocorrencia = static_cast<int>(NumeroDe(linha, 109, 2, "código de ocorrência"));
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(ocorrencia);
        t.OcorrenciaOriginal.DefinirCodigoRetorno(ocorrencia);
        t.DataOcorrencia = data(111);
        t.NumeroDocumento = TrimDe(linha, 117, 10);
        // Day "00" means no due date was sent, and the title's due date is then not set.
        if (!CampoIgual(linha, 147, 2, "00")) t.SetVencimento(data(147));
        t.SetValorDocumento(valor(153));
        t.ValorDespesaCobranca = valor(176);
        t.ValorIOF = valor(215);
        t.ValorAbatimento = valor(228);
        t.ValorDesconto = valor(241);
        t.ValorRecebido = valor(254);
        t.ValorMoraJuros = valor(267).ToDouble();
        t.ValorOutrosCreditos = valor(280);
        // The credit date at the common place, when present.
        if (DataPreenchidaDe(linha, 296, 6)) t.DataCredito = data(296);
        // The eight characters are kept as text while their number picks the description:
        // "00000012" is stored as it is and described as reason 12. Zero or a non-numeric text
        // adds nothing. Both lists grow together, so equal indexes belong to one reason.
        const std::string motivo = Copy(linha, 378, 8);
        if (const std::int64_t m = ToInt(motivo, 0); m > 0) {
            t.MotivoRejeicaoComando.push_back(motivo);
            t.DescricaoMotivoRejeicaoComando.push_back(
                CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, static_cast<int>(m)));
        }
    }
}

}  // namespace boleto

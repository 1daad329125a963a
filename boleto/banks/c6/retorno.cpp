// C6 Bank CNAB 400 return: header naming 336, type-1 details with four-digit
// reasons. Every header check runs before the payee or the titles change.
#include <platform/util/text.h>

#include "boleto/banks/c6/bancoc6.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

namespace {

// Turns the two-digit kind in a return into its short name. An unlisted code, or the 0 used for an
// unreadable field, gives an empty text.
std::string EspecieRetorno(int codigo) {
    switch (codigo) {
        case 1: return "DM";
        case 2: return "NP";
        case 3: return "CH";
        case 4: return "LC";
        case 5: return "RC";
        case 8: return "AS";
        case 12: return "DS";
        case 31: return "CC";
        case 99: return "OUT";
        default: return {};
    }
}

}  // namespace

void TOrviBancoC6::LerRetorno240(const TLinhasRetorno&) {
    throw platform::sys::Exception("Não permitido para o layout deste banco.");
}

// Works in three stages: check the header, replace the payee and file data, then clear the title
// list and fill it from the type-1 lines. A refused header leaves the earlier titles in place.
void TOrviBancoC6::LerRetorno400(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    const std::string_view h = retorno.empty() ? std::string_view() : retorno.front();
    // An empty return reaches this test as an empty line; the fallback -1 differs from 336, so it
    // is refused here.
    if (ToIntDe(h, 77, 3, -1) != 336)
        throw platform::sys::Exception(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    // The payee's document and account are taken from the first line after the header, as the
    // header supplies only name and code.
    const std::string_view segunda = retorno.size() > 1 ? retorno[1] : std::string_view();
    const std::string codigoArquivo = TrimDe(h, 39, 12);
    const std::string codigoCedente = b.LeCedenteRetorno ? codigoArquivo : c.CodigoCedente;
    // The configured code is padded before comparing, so "1234" matches "000000001234". With
    // LeCedenteRetorno the file's code is compared with its own padded form, which accepts only a
    // code that fills all 12 columns.
    if (ZeroLeft(util::Trim(codigoCedente), 12) != codigoArquivo)
        throw platform::sys::Exception("O Código de cedente do arquivo " + codigoArquivo +
                                       " não é o mesmo do componente " + c.CodigoCedente + ".");
    // Changes are made on a copy and assigned at the end, so an exception from a setter cannot
    // leave the payee half updated.
    TOrviCedente novo = c;
    if (b.LeCedenteRetorno) {
        novo.Nome = TrimDe(h, 47, 30);
        novo.SetCNPJCPF(TrimDe(segunda, 4, 14));
        novo.CodigoCedente = codigoArquivo;
        novo.SetAgencia("0001");
        novo.SetConta(TrimDe(segunda, 18, 11));
        novo.ContaDigito = TrimDe(segunda, 29, 1);
    }
    // Outside the condition above, so it changes even when the payee is not read from the file.
    // Anything but 1, a missing second line included, gives pJuridica.
    novo.TipoInscricao = ToIntDe(segunda, 2, 2, 0) == 1 ? pFisica : pJuridica;
    c = novo;
    if (DataPreenchidaDe(h, 125, 6)) b.DataArquivo = ReadDateDe(h, 125, 6, DateForm::ddmmyy);
    b.NumeroArquivo = static_cast<int>(ToIntDe(h, 22, 5, 0));
    b.ListadeBoletos().Clear();

    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view linha = retorno[i];
        // Only details start with '1'; the header and other records are passed over.
        if (linha.empty() || linha[0] != '1') continue;
        const std::string carac = Copy(linha, 108, 1);
        // Checked before the title is created, so a bad line adds no empty title. Titles from
        // earlier lines are already in the list by then.
        if (carac.size() != 1 || carac[0] < '0' || carac[0] > '9')
            throw platform::sys::Exception("'" + carac + "' is not a valid integer value");
        TOrviTitulo& t = b.CriarTituloNaLista();
        auto valor = [&](long pos) { return ReadAmountDe(linha, pos, 13); };
        auto data = [&](long pos) { return ReadDateDe(linha, pos, 6, DateForm::ddmmyy); };
        t.SeuNumero.assign(CampoDe(linha, 38, 25));
        t.SetNossoNumero(CampoDe(linha, 63, 10));
        t.SetCarteira(CampoDe(linha, 107, 2));
        // Column 108 is also the second digit of the Carteira read from 107. Digits other than 1
        // to 4 leave CaracTitulo as it was.
        switch (carac[0]) {
            case '1': t.CaracTitulo = tcSimples; break;
            case '2': t.CaracTitulo = tcVinculada; break;
            case '3': t.CaracTitulo = tcCaucionada; break;
            case '4': t.CaracTitulo = tcDescontada; break;
            default: break;
        }
        const int codigo = static_cast<int>(NumeroDe(linha, 109, 2, "código de ocorrência"));
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
        t.OcorrenciaOriginal.DefinirCodigoRetorno(codigo);
        t.DataOcorrencia = data(111);
        t.NumeroDocumento = Copy(linha, 117, 10);
        // A blank date is skipped, so the title keeps the value it was created with.
        if (DataPreenchidaDe(linha, 147, 6)) t.SetVencimento(data(147));
        t.SetValorDocumento(valor(153));
        t.EspecieDoc = EspecieRetorno(static_cast<int>(ToIntDe(linha, 174, 2, 0)));
        t.ValorDespesaCobranca = valor(176);
        t.ValorAbatimento = valor(228);
        t.ValorDesconto = valor(241);
        t.ValorRecebido = valor(254);
        t.ValorMoraJuros = valor(267).ToDouble();
        t.ValorOutrosCreditos = valor(280);
        if (DataPreenchidaDe(linha, 296, 6)) t.DataCredito = data(296);
        const TOrviTipoOcorrencia tipo = t.OcorrenciaOriginal.Tipo;
        if (tipo == toRetornoBaixaRejeitada || tipo == toRetornoInstrucaoRejeitada || tipo == toRetornoRegistroRecusado) {
            // Four reasons of four columns each, from 378 to 393; k = 1 reads 382 to 385.
            for (long k = 0; k < 4; ++k) {
                const std::string m = Copy(linha, 378 + 4 * k, 4);
                // Zeros or blanks: no reason.
                if (m == "0000" || util::Trim(m).empty()) continue;
                // Both lists grow together, so a code and its text share an index.
                t.MotivoRejeicaoComando.push_back(m);
                t.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao4(tipo, m));
            }
        }
    }
}

}  // namespace boleto

// Itaú CNAB 400 return reader (types 1 and 3); CNAB 240 returns go through
// the base reader with Itaú's positions.
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include "boleto/banks/itau/bancoitau.h"
#include "boleto/banks/itau/registros400.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

namespace {

// The type-3 line: the PIX code of the title before it.
constexpr CampoDeRegistro400 kFormas400[] = {{'3', 2, 390, ConteudoDoCampo::BrCode, "código PIX"}};

}  // namespace

// The text argument is ignored, so the answer is the same for whatever file is passed.
Retorno400DoBanco TOrviBancoItau::Retorno400DoArquivo(std::string_view) const { return {fpTiposRetorno400, kFormas400}; }

// Works in a fixed order: check the header's bank, read the header, check the payee against the
// first detail line, clear the title list, then build one title per type-1 line. The bank check
// comes before the first write to the Boleto object, so a file of another bank leaves it as it
// was.
void TOrviBancoItau::LerRetorno400(const TLinhasRetorno& retorno) {
    using itau400::kRetornoDetalhe;
    using itau400::kRetornoHeader;
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    // An empty file gives an empty header instead of a read past the list. The bank number then
    // falls back to -1, does not match, and the file is refused.
    const std::string_view header = retorno.empty() ? std::string_view() : retorno.front();
    auto doHeader = [&](Posicao p) { return Copy(header, p.inicio, p.tamanho); };
    if (ToInt(doHeader(Pos(kRetornoHeader, "número do banco")), -1) != fpNumero)
        throw EOrviBoleto(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    const std::string nome = util::Trim(doHeader(Pos(kRetornoHeader, "nome da empresa")));
    const std::string agencia = util::Trim(doHeader(Pos(kRetornoHeader, "agência")));
    const std::string conta = util::Trim(doHeader(Pos(kRetornoHeader, "conta")));
    const std::string contaDigito = doHeader(Pos(kRetornoHeader, "dígito da conta"));
    b.NumeroArquivo = static_cast<int>(ToInt(doHeader(Pos(kRetornoHeader, "número do arquivo")), 0));
    b.DataArquivo = ReadDate(doHeader(Pos(kRetornoHeader, "data de geração")), DateForm::ddmmyy);
    b.DataCreditoLanc = ReadDate(doHeader(Pos(kRetornoHeader, "data do crédito")), DateForm::ddmmyy);

    // The payee's document is read from the line after the header; a file with only a header gives
    // an empty line here.
    const std::string_view primeiro = retorno.size() > 1 ? retorno[1] : std::string_view();
    // Type 1 means a CPF, right-aligned in a field 14 wide that starts at 4. Its 11 digits
    // therefore start at 4 + 3 = 7 and end at 17, where a full CNPJ also ends.
    const bool cpf = ToInt(Copy(primeiro, 2, 2), 0) == 1;
    const std::string documento = cpf ? Copy(primeiro, 7, 11) : Copy(primeiro, 4, 14);
    // Called before the payee is overwritten and before the list is cleared, so an exception from
    // it leaves both untouched.
    ValidarDadosRetorno(agencia, conta, false, documento);
    // The payee is taken from the file only when asked to.
    if (b.LeCedenteRetorno) {
        c.TipoInscricao = cpf ? pFisica : pJuridica;
        c.Nome = nome;
        c.SetCNPJCPF(documento);
        c.SetAgencia(agencia);
        c.SetConta(conta);
        c.ContaDigito = contaDigito;
        c.AgenciaDigito = "0";
    }
    b.ListadeBoletos().Clear();

    // Carries the last title from one loop turn to the next, because a type-3 line holds no link
    // of its own that is read here. Null until the first type-1 line.
    TOrviTitulo* ultimo = nullptr;
    // Lines are visited in the order of the returned indexes, and a PIX line goes to whichever
    // title was created last, so that order must keep each type 3 behind its type 1.
    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view linha = retorno[i];
        // Must stay ahead of the tests on linha[0], which is undefined for an empty view.
        if (linha.empty()) continue;
        if (linha[0] == '3') {
            // The PIX code of the title just read; one before any title is skipped.
            if (ultimo) ultimo->QrCode().emv = TrimDe(linha, 2, 390);
            continue;
        }
        // Other record types, such as the header, are passed over without resetting ultimo.
        if (linha[0] != '1') continue;
        const LinhaAscii ascii(linha, b.LinhasAscii(retorno));
        CamposDaLinha campo(linha);
        auto de = [&](Posicao p) { return campo(p.inicio, p.tamanho); };
        auto valor = [&](Posicao p) { return ReadAmount(de(p)); };
        auto data = [&](Posicao p) { return ReadDate(de(p), DateForm::ddmmyy); };
        TOrviTitulo& t = b.CriarTituloNaLista();
        ultimo = &t;
        t.SeuNumero.assign(de(Pos(kRetornoDetalhe, "uso da empresa")));
        t.NumeroDocumento.assign(de(Pos(kRetornoDetalhe, "número do documento")));
        t.SetCarteira(de(Pos(kRetornoDetalhe, "carteira")));
        const int codigo =
            static_cast<int>(NumeroDoRetorno(de(Pos(kRetornoDetalhe, "ocorrência")), "código de ocorrência"));
        // The type has to be set before the reasons are read further down, since it selects both
        // the field they come from and their descriptions.
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
        t.OcorrenciaOriginal.DefinirCodigoRetorno(codigo);
        t.SacadoDoRetorno(pFisica, {}, de(Pos(kRetornoDetalhe, "nome do pagador")));  // the small block, not a payer
        t.DataOcorrencia = data(Pos(kRetornoDetalhe, "data de ocorrência"));
        t.EspecieDoc = CodToEspecieDoc(static_cast<int>(ToInt(de(Pos(kRetornoDetalhe, "espécie")), 0)));
        t.SetVencimento(data(Pos(kRetornoDetalhe, "vencimento")));
        t.SetValorDocumento(valor(Pos(kRetornoDetalhe, "valor do título")));
        t.ValorIOF = valor(Pos(kRetornoDetalhe, "valor do IOF"));
        t.ValorAbatimento = valor(Pos(kRetornoDetalhe, "abatimento"));
        t.ValorDesconto = valor(Pos(kRetornoDetalhe, "descontos"));
        t.ValorRecebido = valor(Pos(kRetornoDetalhe, "valor principal"));
        // The paid amount is the principal alone; interest and other credits stay in their own
        // fields and are not added in.
        t.ValorPago = t.ValorRecebido;
        t.ValorMoraJuros = valor(Pos(kRetornoDetalhe, "juros de mora")).ToDouble();
        t.ValorOutrosCreditos = valor(Pos(kRetornoDetalhe, "outros créditos"));
        t.ValorDespesaCobranca = valor(Pos(kRetornoDetalhe, "tarifa de cobrança"));
        // 8 digits, or 9 with the check digit: the title takes the read's width.
        const std::string nosso = DefineNossoNumeroRetorno(linha);
        {
            // Widens the bank's limit only for this one assignment. With a limit of 8 and a number
            // of 9 digits, the limit becomes 9 and then returns to 8; a number of 8 or fewer
            // leaves it at 8, as it is never lowered.
            const int anterior = fpTamanhoMaximoNossoNum;
            // Restores the limit in its destructor, so it is put back even when SetNossoNumero
            // throws. Without that, later titles would be checked against the wider limit.
            struct Restaura {
                TOrviBanco& banco;
                int anterior;
                ~Restaura() { banco.SetTamanhoMaximoNossoNum(anterior); }
            } restaura{*fpAOwner, anterior};
            fpAOwner->SetTamanhoMaximoNossoNum(static_cast<int>(nosso.size()) > anterior ? static_cast<int>(nosso.size())
                                                                                         : anterior);
            t.SetNossoNumero(nosso);
        }
        t.SetCarteira(de(Pos(kRetornoDetalhe, "carteira")));
        t.CodigoLiquidacao.assign(de(Pos(kRetornoDetalhe, "código de liquidação")));
        t.CodigoLiquidacaoDescricao = CodigoLiquidacao_Descricao(t.CodigoLiquidacao);
        t.Liquidacao.Banco = static_cast<int>(ToInt(de(Pos(kRetornoDetalhe, "banco cobrador")), -1));
        t.Liquidacao.Agencia.assign(de(Pos(kRetornoDetalhe, "agência cobradora")));
        t.Liquidacao.Origem.clear();
        // A field without a date is not assigned, so the title keeps the value it was created
        // with.
        if (DataPreenchida(de(Pos(kRetornoDetalhe, "data do crédito"))))
            t.DataCredito = data(Pos(kRetornoDetalhe, "data do crédito"));
        if (DataPreenchida(de(Pos(kRetornoDetalhe, "data de ocorrência"))))
            t.DataBaixa = data(Pos(kRetornoDetalhe, "data de ocorrência"));

        // Adds to both lists together, so an index in one matches the same index in the other. The
        // code is kept as text with its leading zero: "05" is stored as "05" but looked up as 5.
        auto motivo = [&](std::string_view cod) {
            const int n = static_cast<int>(ToInt(cod, 0));
            if (n == 0) return;  // a blank or zero reason is no reason
            t.MotivoRejeicaoComando.push_back(std::string(cod));
            t.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, n));
        };
        const TOrviTipoOcorrencia tipo = t.OcorrenciaOriginal.Tipo;
        // For these three types the reason is one code, taken whole from the cancelled-instruction
        // field; the error field is not read.
        if (tipo == toRetornoAlegacaoDoSacado || tipo == toRetornoInstrucaoCancelada ||
            tipo == toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente) {
            motivo(std::string(de(Pos(kRetornoDetalhe, "instrução cancelada"))));
        } else {
            const std::string erros(de(Pos(kRetornoDetalhe, "erros")));
            // Copy counts from 1, so k = 0 to 3 reads pairs at 1, 3, 5 and 7. "03050000" gives the
            // reasons "03" and "05", and the two "00" pairs are dropped.
            for (std::size_t k = 0; k < 4; ++k) motivo(Copy(erros, static_cast<long>(k * 2 + 1), 2));
        }
    }
}

}  // namespace boleto

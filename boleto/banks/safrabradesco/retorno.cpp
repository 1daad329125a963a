// Safra-Bradesco CNAB 400 return: Safra's header (bank 422) and type-1
// details. The payee is taken from the file only with LeCedenteRetorno.
#include <platform/util/text.h>

#include "boleto/banco.h"
#include "boleto/banks/safrabradesco/bancosafrabradesco.h"
#include "boleto/banks/safrabradesco/registros400.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;
using safrabradesco400::kRetornoDetalhe;
using safrabradesco400::kRetornoHeader;

// Checks the header first, then fills the payee if asked, and only then clears the title list and
// rebuilds it from the details. The bank test stands before the first assignment to the boleto
// object, so a file from another bank changes nothing in it.
void TOrviBancoSafraBradesco::LerRetorno400(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    // An empty file gives an empty header instead of a call to front() on an empty list; the bank
    // test below then decides.
    const std::string_view h = retorno.empty() ? std::string_view() : retorno.front();
    auto de = [](std::string_view l, Posicao p) { return Copy(l, p.inicio, p.tamanho); };
    // The comparison is with the correspondent number, not fpNumero. A bank number that cannot be
    // read counts as -1.
    if (ToInt(de(h, Pos(kRetornoHeader, "número do banco")), -1) != fpNumeroCorrespondente)
        throw platform::sys::Exception(b.NomeArqRetorno + " não é um arquivo de retorno do " + fpNome);
    const std::string codigoEmpresa = util::Trim(de(h, Pos(kRetornoHeader, "código da empresa")));
    const std::string nome = util::Trim(de(h, Pos(kRetornoHeader, "nome da empresa")));
    // Agency and account inside the company code.
    const std::string agencia = util::Trim(Copy(h, 27, fpAOwner->TamanhoAgencia()));
    // The starts are fixed while the lengths come from the owner. The account has columns 32 to 39
    // before its digit at 40, so a length above 8 would take in the digit.
    const std::string conta = util::Trim(Copy(h, 32, fpAOwner->TamanhoConta()));
    const std::string contaDigito = TrimDe(h, 40, 1);
    b.NumeroArquivo = static_cast<int>(ToInt(de(h, Pos(kRetornoHeader, "número do arquivo")), 0));
    b.DataArquivo = ReadDate(de(h, Pos(kRetornoHeader, "data de gravação")), DateForm::ddmmyy);
    // The payee's registration is not in the header, so it is read from the second line of the
    // file. A file with only a header gives an empty line here, and the person test below is then
    // false.
    const std::string_view primeira = retorno.size() > 1 ? retorno[1] : std::string_view();
    const bool fisica = ToInt(de(primeira, Pos(kRetornoDetalhe, "tipo de inscrição da empresa")), 0) == 1;
    // A CPF has 11 digits in a field of 14, so it starts three columns later, at 7 instead of 4.
    const std::string inscricao = fisica ? Copy(primeira, 7, 11) : Copy(primeira, 4, 14);

    ValidarDadosRetorno(agencia, conta, false, "");
    // The payee's code is zero-filled to the field's 14 characters before comparing: "123" matches
    // a header that holds "00000000000123". This stands before the list is cleared, so a refusal
    // keeps the titles already there.
    if (!b.LeCedenteRetorno && ZeroLeft(c.CodigoCedente, 14) != codigoEmpresa)
        throw platform::sys::Exception("Código da Empresa do arquivo inválido.");
    c.TipoInscricao = fisica ? pFisica : pJuridica;
    if (b.LeCedenteRetorno) {
        try {
            c.SetCNPJCPF(inscricao);
        } catch (const platform::sys::Exception&) {
            // A number the payee refuses leaves the payee's own.
        }
        c.CodigoCedente = codigoEmpresa;
        c.Nome = nome;
        c.SetAgencia(agencia);
        c.SetConta(conta);
        c.ContaDigito = contaDigito;
    }
    b.ListadeBoletos().Clear();

    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view linha = retorno[i];
        // The empty test must come first, as linha[0] on an empty view is undefined. Header,
        // trailer and other record types are passed over.
        if (linha.empty() || linha[0] != '1') continue;
        const LinhaAscii ascii(linha, b.LinhasAscii(retorno));
        CamposDaLinha campo(linha);
        TOrviTitulo& t = b.CriarTituloNaLista();
        // These three turn a table position into text, an amount or a date of the current line, so
        // the columns stay in kCamposRetornoDetalhe alone.
        auto f = [&](Posicao p) { return campo(p.inicio, p.tamanho); };
        auto valor = [&](Posicao p) { return ReadAmount(f(p)); };
        auto data = [&](Posicao p) { return ReadDate(f(p), DateForm::ddmmyy); };
        t.SeuNumero.assign(f(Pos(kRetornoDetalhe, "uso da empresa")));
        t.NumeroDocumento.assign(f(Pos(kRetornoDetalhe, "número do documento")));
        const int codigo =
            static_cast<int>(NumeroDoRetorno(f(Pos(kRetornoDetalhe, "ocorrência")), "código de ocorrência"));
        // Set before the reason is read, because the reason's description is looked up by this
        // kind.
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
        t.OcorrenciaOriginal.DefinirCodigoRetorno(codigo);
        const std::string motivo(f(Pos(kRetornoDetalhe, "motivo")));
        // 000 or blanks: no reason.
        if (const int m = static_cast<int>(ToInt(motivo, 0)); m > 0) {
            // Text and description are added together, so the same index in both lists speaks of
            // the same reason. The text keeps its leading zeros, as in "005".
            t.MotivoRejeicaoComando.push_back(motivo);
            t.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, m));
        }
        t.DataOcorrencia = data(Pos(kRetornoDetalhe, "data da ocorrência"));
        constexpr Posicao kVencimento = Pos(kRetornoDetalhe, "vencimento");
        // A day of 00 means no due date, and the title then keeps the one it was created with.
        // Only the first two columns, the day, are tested.
        if (campo(kVencimento.inicio, 2) != "00") t.SetVencimento(data(kVencimento));
        t.SetValorDocumento(valor(Pos(kRetornoDetalhe, "valor do documento")));
        t.ValorIOF = valor(Pos(kRetornoDetalhe, "IOF"));
        t.ValorAbatimento = valor(Pos(kRetornoDetalhe, "abatimento"));
        t.ValorDesconto = valor(Pos(kRetornoDetalhe, "desconto"));
        t.ValorMoraJuros = valor(Pos(kRetornoDetalhe, "juros de mora")).ToDouble();
        t.ValorOutrosCreditos = valor(Pos(kRetornoDetalhe, "outros créditos"));
        t.ValorRecebido = valor(Pos(kRetornoDetalhe, "valor pago"));
        // One column, "valor pago", feeds both the received and the paid amount.
        t.ValorPago = t.ValorRecebido;
        t.SetNossoNumero(std::string(f(Pos(kRetornoDetalhe, "nosso número"))));
        t.SetCarteira(f(Pos(kRetornoDetalhe, "carteira")));
        t.ValorDespesaCobranca = valor(Pos(kRetornoDetalhe, "despesas de cobrança"));
        t.ValorOutrasDespesas = valor(Pos(kRetornoDetalhe, "outras despesas"));
        // Being constexpr, the position is worked out by the compiler. An unfilled credit date
        // leaves DataCredito as it was.
        constexpr Posicao kCredito = Pos(kRetornoDetalhe, "data do crédito");
        if (DataPreenchida(f(kCredito))) t.DataCredito = data(kCredito);
    }
}

// Overrides the 240 reader to refuse: it throws whatever the lines hold, with the bank's number
// and name in the message.
void TOrviBancoSafraBradesco::LerRetorno240(const TLinhasRetorno&) {
    throw EOrviBoleto("Layout de retorno CNAB240 do banco " + IntDigits(fpNumero, 3) + " - " + fpNome +
                      " não disponível");
}

}  // namespace boleto

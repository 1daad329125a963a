// Banco Pefisa CNAB 400 return. Every check (bank, company code, reason
// columns) runs before the payee or the titles change; without
// LeCedenteRetorno the payee is compared, never modified. Two-digit years
// are 2000-2099.
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/pefisa/bancopefisa.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace {

// "ddmmyy" with the year in 2000-2099; 0 for zeros, blanks or no valid date.
TDateTime Data(std::string_view linha, long pos) { return ReadDateDe(linha, pos, 6, DateForm::ddmmyy2000); }

// A reason pair: two digits, or two blanks ("00").
bool MotivoValido(std::string_view par) {
    // The size test also refuses a pair with fewer than two characters, which DigitsOnly alone
    // would let through.
    return par == "  " || (par.size() == 2 && DigitsOnly(par) == par);
}

std::string Par(std::string_view linha, long pos) {
    const std::string par = Copy(linha, pos, 2);
    return par == "  " ? std::string("00") : par;
}

}  // namespace

void TOrviBancoPefisa::LerRetorno400(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    const TOrviCedente& c = Cedente();
    // An empty file gives an empty header here, which then fails the bank check instead of reading
    // a first line that does not exist.
    const std::string_view h = retorno.empty() ? std::string_view() : retorno.front();
    if (ToIntDe(h, 77, 3, -1) != 174)
        throw sys::Exception(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    const std::string codigo = TrimDe(h, 39, 12);
    const std::string conta = TrimDe(h, 27, 11);
    const std::string digito = Copy(h, 38, 1);
    // Account and digit joined form the company code, which is compared with CodigoTransmissao,
    // the value the remittance writes in each detail.
    const std::string empresa = conta + digito;
    // The payee's document is taken from the first detail, so there must be a line between header
    // and trailer, hence at least three lines.
    const std::string_view primeira = retorno.size() > 2 ? retorno[1] : std::string_view();
    const bool cpf = ToIntDe(primeira, 2, 2, 0) == 11;
    // Both forms end at column 17: the 14 digits of a CNPJ start at 4, the 11 of a CPF at 7, after
    // three filler columns.
    const std::string inscricao = util::Trim(cpf ? Copy(primeira, 7, 11) : Copy(primeira, 4, 14));

    // The accounts are padded to 12 digits before comparison, so "1234" and "00000001234" count as
    // the same account.
    if (!b.LeCedenteRetorno &&
        (empresa != util::Trim(c.CodigoTransmissao) || ZeroLeft(conta, 12) != ZeroLeft(c.Conta(), 12) ||
         digito != c.ContaDigito))
        throw sys::Exception("Código da Empresa do arquivo inválido");
    // Skips the header and the last line. Writing i + 1 < size avoids the unsigned wrap that size
    // - 1 would give on an empty list.
    for (std::size_t i = 1; i + 1 < retorno.size(); ++i) {
        const std::string_view linha = retorno[i];
        // Occurrence 19 is exempt because its answer is the flag at 295 and the reason columns are
        // not read for it.
        if (linha.empty() || linha[0] != '1' || NumeroDe(linha, 109, 2, "código de ocorrência") == 19) continue;
        for (long pos = 319; pos < 329; pos += 2)
            if (!MotivoValido(Copy(linha, pos, 2)))
                throw sys::Exception("Linha " + std::to_string(i + 1) + " do retorno: motivo \"" + Copy(linha, pos, 2) +
                                     "\" não é numérico");
    }

    if (b.LeCedenteRetorno) {
        // The changes are made on a copy that is assigned at the end, so an exception from a
        // setter leaves the payee as it was.
        TOrviCedente novo = c;
        novo.TipoInscricao = cpf ? pFisica : pJuridica;
        try {
            novo.SetCNPJCPF(inscricao);
        } catch (const std::exception&) {
            // A document the payee refuses is left as it was.
        }
        novo.CodigoCedente = codigo;
        novo.SetConta(conta);
        novo.ContaDigito = digito;
        novo.CodigoTransmissao = empresa;
        novo.Nome.clear();
        novo.SetAgencia("");
        novo.AgenciaDigito.clear();
        Cedente() = novo;
    }
    b.NumeroArquivo = static_cast<int>(ToIntDe(h, 109, 5, 0));
    // Data gives 0 for an absent or invalid date, and the earlier value is then kept; the title
    // dates below follow the same rule.
    if (const TDateTime d = Data(h, 95)) b.DataArquivo = d;
    if (const TDateTime d = Data(h, 380)) b.DataCreditoLanc = d;
    // Cleared only after the checks above, so a file they refuse leaves the titles already loaded
    // in place.
    b.ListadeBoletos().Clear();

    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view linha = retorno[i];
        if (linha.empty() || linha[0] != '1') continue;
        TOrviTitulo& t = b.CriarTituloNaLista();
        auto valor = [&](long pos) { return ReadAmountDe(linha, pos, 13); };
        t.SeuNumero.assign(CampoDe(linha, 38, 25));
        t.NumeroDocumento = Copy(linha, 117, 10);
        const int ocorrencia = static_cast<int>(ToInt(Par(linha, 109), 0));
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(ocorrencia);
        t.OcorrenciaOriginal.DefinirCodigoRetorno(ocorrencia);
        const TOrviTipoOcorrencia tipo = t.OcorrenciaOriginal.Tipo;
        if (ocorrencia == 19) {
            const std::string flag = Copy(linha, 295, 1);
            t.MotivoRejeicaoComando.push_back(flag);
            t.DescricaoMotivoRejeicaoComando.push_back(flag == "A" ? "A - Aceito" : "D - Desprezado");
        } else {
            for (long k = 0; k < 5; ++k) {
                const std::string par = Par(linha, 319 + 2 * k);
                const int motivo = static_cast<int>(ToInt(par, 0));
                // For these occurrences the first pair is looked up even when it is zero.
                // Occurrence 10 with "00" gives "0000-Baixa comandada cliente arquivo", while
                // occurrence 14 with "00" gets "Sem Motivo".
                const bool sempre = k == 0 && (ocorrencia == 2 || ocorrencia == 6 || ocorrencia == 9 ||
                                               ocorrencia == 10 || ocorrencia == 15 || ocorrencia == 17);
                // Zero pairs after the first are dropped, so list positions are not pair numbers:
                // "12", "00", "34" leaves two entries. The code and description lists grow
                // together and stay aligned.
                if (motivo != 0 || sempre) {
                    t.MotivoRejeicaoComando.push_back(par);
                    t.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(tipo, motivo));
                } else if (k == 0) {
                    t.MotivoRejeicaoComando.push_back("00");
                    t.DescricaoMotivoRejeicaoComando.push_back("Sem Motivo");
                }
            }
        }
        if (const TDateTime d = Data(linha, 111)) t.DataOcorrencia = d;
        if (const TDateTime d = Data(linha, 147)) t.SetVencimento(d);
        t.SetValorDocumento(valor(153));
        t.ValorIOF = valor(215);
        t.ValorAbatimento = valor(228);
        t.ValorDesconto = valor(241);
        t.ValorMoraJuros = valor(267).ToDouble();
        t.ValorOutrosCreditos = valor(280);
        t.ValorRecebido = valor(254);
        // The file has one amount for both fields, so the paid value repeats the received one.
        t.ValorPago = t.ValorRecebido;
        t.SetNossoNumero(CampoDe(linha, 71, 10));
        t.SetCarteira(CampoDe(linha, 22, 2));
        t.ValorDespesaCobranca = valor(176);
        t.ValorOutrasDespesas = valor(189);
        // A bank field that yields no number is stored as -1, which keeps it apart from a bank
        // code of 0.
        t.Liquidacao.Banco = static_cast<int>(ToIntDe(linha, 166, 3, -1));
        t.Liquidacao.Agencia = Copy(linha, 169, 4);
        t.Liquidacao.Origem.clear();
        if (const TDateTime d = Data(linha, 296)) t.DataCredito = d;
    }
}

}  // namespace boleto

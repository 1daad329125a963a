// Banestes CNAB 400 return: the bank, the payee's document and account are
// checked without LeCedenteRetorno, and the payee is taken from the file only
// with it. Codes and motives that must be numbers are checked on every detail
// before the list of titles changes.
#include <platform/sys/error.h>
#include <platform/util/text.h>

#include "boleto/banco.h"
#include "boleto/banks/banestes/bancobanestes.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

namespace {

Currency Valor(std::string_view l, long pos, long n) { return ReadAmount(Copy(l, pos, n)); }

TDateTime Data(std::string_view l, long pos) { return ReadDate(Copy(l, pos, 6), DateForm::ddmmyy); }

bool Numerico(const std::string& s) { return !s.empty() && DigitsOnly(s) == s; }

void ExigirNumero(std::size_t linha, const char* campo, const std::string& valor) {
    if (!Numerico(valor))
        throw platform::sys::Exception("Linha " + std::to_string(linha + 1) + " do retorno: " + campo + " \"" +
                                       valor + "\" não é numérico");
}

std::string Especie(std::string_view codigo) {
    if (util::Trim(std::string(codigo)).empty()) return "99";
    switch (ToInt(codigo, 0)) {
        case 1: case 21: return "DM";
        case 2: case 22: return "NP";
        case 3: case 23: return "NS";
        case 4: case 24: return "CS";
        case 5: case 25: return "RC";
        case 10: case 30: return "LC";
        case 11: case 31: return "DS";
        default: return "DV";
    }
}

}  // namespace

void TOrviBancoBanestes::LerRetorno400(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    const std::string_view h = retorno.empty() ? std::string_view() : retorno.front();
    if (ToInt(Copy(h, 77, 3), -1) != fpNumero)
        throw platform::sys::Exception(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    for (std::size_t i = 1; i + 1 < retorno.size(); ++i) {
        const std::string_view l = retorno[i];
        if (Copy(l, 1, 1) != "1") continue;
        ExigirNumero(i, "código de ocorrência (colunas 109-110)", Copy(l, 109, 2));
        for (long pos = 319; pos <= 327; pos += 2) {
            const std::string m = Copy(l, pos, 2);
            if (m != "  ") ExigirNumero(i, "motivo", m);
        }
    }
    const std::string_view d = retorno.size() > 1 ? retorno[1] : std::string_view();
    const std::string nome = util::Trim(Copy(h, 47, 30));
    const std::string conta = util::Trim(Copy(h, 27, 11));
    const int tipo = static_cast<int>(ToInt(Copy(d, 2, 2), 0));
    const std::string documento = tipo == 1 ? Copy(d, 7, 11) : Copy(d, 4, 14);
    if (!b.LeCedenteRetorno) {
        if (LettersDigitsUpper(documento) != LettersDigitsUpper(c.CNPJCPF()))
            throw platform::sys::Exception("CNPJ\\CPF do arquivo inválido");
        // The account as the payee holds it, or with its digit as the remittance header writes it.
        auto confere = [&conta](const std::string& minha) {
            return conta.size() <= minha.size() && minha.substr(minha.size() - conta.size()) == conta;
        };
        const std::string minha = DigitsOnly(c.Conta());
        const std::string comDigito = DigitsOnly((minha.empty() ? minha : minha.substr(1)) + c.ContaDigito);
        if (!confere(minha) && !confere(comDigito))
            throw platform::sys::Exception("Agencia\\Conta do arquivo inválido");
    } else {
        c.TipoInscricao = tipo == 1 ? pFisica : pJuridica;
        c.Nome = nome;
        c.SetCNPJCPF(documento);
        c.SetConta(conta);
    }
    b.DataArquivo = Data(h, 95);
    b.ListadeBoletos().Clear();

    for (std::size_t i = 1; i + 1 < retorno.size(); ++i) {
        const std::string_view l = retorno[i];
        if (Copy(l, 1, 1) != "1") continue;
        TOrviTitulo& t = b.CriarTituloNaLista();
        t.SeuNumero.assign(Copy(l, 38, 25));
        t.NumeroDocumento = Copy(l, 117, 10);
        const int codigo = static_cast<int>(ToInt(Copy(l, 109, 2), 0));
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
        t.OcorrenciaOriginal.DefinirCodigoRetorno(codigo);
        for (long pos = 319; pos <= 327; pos += 2) {
            std::string m = Copy(l, pos, 2);
            if (m == "  ") m = "00";
            t.MotivoRejeicaoComando.push_back(m);
            if (m != "00")
                t.DescricaoMotivoRejeicaoComando.push_back(
                    CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, static_cast<int>(ToInt(m, 0))));
        }
        t.DataOcorrencia = Data(l, 111);
        t.SetVencimento(Data(l, 147));
        t.EspecieDoc = Especie(Copy(l, 174, 2));
        t.SetValorDocumento(Valor(l, 156, 10));
        t.ValorDespesaCobranca = Valor(l, 176, 13);
        t.ValorIOF = Valor(l, 215, 13);
        t.ValorAbatimento = Valor(l, 228, 13);
        t.ValorDesconto = Valor(l, 241, 13);
        t.ValorPago = Valor(l, 254, 13);
        t.ValorMoraJuros = Valor(l, 267, 13).ToDouble();
        t.ValorOutrosCreditos = Valor(l, 280, 13);
        t.ValorRecebido = t.ValorPago - t.ValorDespesaCobranca;
        t.SetNossoNumero(Copy(l, 63, 8));
        t.SetCarteira(Copy(l, 108, 1));
        if (ToInt(Copy(l, 111, 6), 0) != 0) {
            t.DataCredito = Data(l, 111);
            t.DataBaixa = t.DataCredito;
        }
        t.CodigoLiquidacao = Copy(l, 83, 2);
    }
}

}  // namespace boleto

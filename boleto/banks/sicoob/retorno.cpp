// Sicoob return readers. CNAB 400: the bank and the payee are checked as the
// base reader checks them, the payee is taken from the file only with
// LeCedenteRetorno, and the layout version a line sets for its nosso número
// is given back after it (also on failure).
#include <platform/util/text.h>

#include "boleto/banco.h"
#include "boleto/banks/sicoob/bancosicoob.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

namespace {

Currency Valor(std::string_view l, long pos, long n) { return ReadAmount(Copy(l, pos, n)); }
TDateTime Data6(std::string_view l, long pos) { return ReadDate(Copy(l, pos, 6), DateForm::ddmmyy); }

struct Versao {
    TOrviBanco& banco;
    int antes;
    explicit Versao(TOrviBanco& b) : banco(b), antes(b.BancoClass().LayoutVersaoArquivo()) {}
    ~Versao() { banco.SetLayoutVersaoArquivo(antes); }
    Versao(const Versao&) = delete;
    Versao& operator=(const Versao&) = delete;
};

}  // namespace

void TOrviBancoSicoob::LerRetorno400(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    const std::string_view h = retorno.empty() ? std::string_view() : retorno[0];
    if (Copy(h, 1, 9) != "02RETORNO" || ToInt(Copy(h, 77, 3), -1) != fpNumero)
        throw EOrviBoleto(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    if (retorno.size() < 2)
        throw EOrviBoleto(b.NomeArqRetorno + ": arquivo de retorno incompleto, sem registros após o header");
    const std::string_view d = retorno[1];
    const bool detalhe = !d.empty() && d[0] == '1';
    const std::string agencia = util::Trim(Copy(d, 18, 4));
    const std::string conta = util::Trim(Copy(d, 23, 8));
    if (detalhe) ValidarDadosRetorno(agencia, conta, false, "");
    for (std::size_t i = 1; i + 1 < retorno.size(); ++i) {
        const std::string_view l = retorno[i];
        if (!l.empty() && l[0] == '1' && Length(l) != 400)
            throw EOrviBoleto(b.NomeArqRetorno + ": o registro da linha " + std::to_string(i + 1) + " tem " +
                              std::to_string(Length(l)) + " posições em vez de 400");
    }

    b.ListadeBoletos().Clear();
    for (std::size_t i = 1; i + 1 < retorno.size(); ++i) {
        const std::string_view l = retorno[i];
        if (l.empty() || l[0] != '1') continue;
        TOrviTitulo& t = b.CriarTituloNaLista();
        t.SeuNumero.assign(Copy(l, 38, 25));
        t.SetCarteira(Copy(l, 107, 2));
        {
            const Versao versao(*fpAOwner);
            const bool completo = b.LerNossoNumeroCompleto || fpLayoutVersaoArquivo == 810;
            fpAOwner->SetLayoutVersaoArquivo(completo ? 810 : 81);
            t.SetNossoNumero(Copy(l, 67, completo ? 8 : 7));
        }
        const int ocorrencia = static_cast<int>(ToInt(Copy(l, 109, 2), 0));
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(ocorrencia);
        t.OcorrenciaOriginal.DefinirCodigoRetorno(ocorrencia);
        t.DataOcorrencia = Data6(l, 111);
        t.NumeroDocumento = Copy(l, 117, 10);
        t.SetVencimento(Data6(l, 147));
        t.SetValorDocumento(Valor(l, 153, 13));
        if (ToInt(Copy(l, 176, 6), 0) != 0) t.DataCredito = Data6(l, 176);
        t.ValorDespesaCobranca = Valor(l, 182, 7);
        t.ValorOutrasDespesas = Valor(l, 189, 13);
        t.ValorIOF = Valor(l, 215, 13);
        t.ValorAbatimento = Valor(l, 228, 13);
        t.ValorDesconto = Valor(l, 241, 13);
        t.ValorRecebido = Valor(l, 254, 13);
        t.ValorPago = t.ValorRecebido;
        t.ValorMoraJuros = Valor(l, 267, 13).ToDouble();
        t.ValorOutrosCreditos = Valor(l, 280, 13);
    }

    b.DataArquivo = Data6(h, 95);
    b.NumeroArquivo = static_cast<int>(ToInt(Copy(h, 101, 7), 0));
    b.DataCreditoLanc = Data6(d, 111);
    if (b.LeCedenteRetorno && detalhe) {
        const TOrviPessoa antes = c.TipoInscricao;
        c.TipoInscricao = ToInt(Copy(d, 2, 2), 0) == 11 ? pFisica : pJuridica;
        try {
            c.SetCNPJCPF(util::Trim(Copy(d, 4, 14)));
        } catch (...) {
            c.TipoInscricao = antes;
            throw;
        }
        c.CodigoCedente = util::Trim(Copy(h, 32, 8));
        c.Nome = util::Trim(Copy(h, 47, 30));
        c.SetAgencia(agencia);
        c.AgenciaDigito = Copy(d, 22, 1);
        c.SetConta(conta);
        c.ContaDigito = Copy(d, 31, 1);
    }
}

}  // namespace boleto
